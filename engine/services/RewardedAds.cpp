#include "engine/services/RewardedAds.h"

#include <algorithm>

namespace engine {

RewardedAd::HandlerId RewardedAd::Add(Entry e) {
    std::lock_guard lock(handlersMutex_);
    e.id = nextId_++;
    handlers_.push_back(std::move(e));
    return handlers_.back().id;
}

RewardedAd::HandlerId RewardedAd::AddLoaded(std::function<void()> fn) {
    return Add({.id = 0, .kind = Kind::Loaded, .plain = std::move(fn), .failed = {}, .earned = {}});
}

RewardedAd::HandlerId RewardedAd::AddFailedToLoad(std::function<void(const AdError&)> fn) {
    return Add({.id = 0, .kind = Kind::Failed, .plain = {}, .failed = std::move(fn), .earned = {}});
}

RewardedAd::HandlerId RewardedAd::AddEarnedReward(std::function<void(const AdReward&)> fn) {
    return Add({.id = 0, .kind = Kind::Earned, .plain = {}, .failed = {}, .earned = std::move(fn)});
}

RewardedAd::HandlerId RewardedAd::AddClosed(std::function<void()> fn) {
    return Add({.id = 0, .kind = Kind::Closed, .plain = std::move(fn), .failed = {}, .earned = {}});
}

void RewardedAd::RemoveHandler(HandlerId id) {
    std::lock_guard lock(handlersMutex_);
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void RewardedAd::RemoveAllHandlers() {
    std::lock_guard lock(handlersMutex_);
    handlers_.clear();
}

std::size_t RewardedAd::handlerCount() const {
    std::lock_guard lock(handlersMutex_);
    return handlers_.size();
}

namespace {

// Calls the handlers of one kind that are attached when the event is raised, in the order
// they were attached. A handler may change the list (detach itself, attach another): each is
// looked up again by id before it runs, so one detached meanwhile does not run.
template <class Entries, class Kind, class Call>
void RaiseEach(Entries& handlers, Kind kind, Call&& call) {
    std::vector<std::uint64_t> ids;
    for (const auto& e : handlers)
        if (e.kind == kind) ids.push_back(e.id);
    for (const std::uint64_t id : ids) {
        auto it = std::find_if(handlers.begin(), handlers.end(),
                               [id](const auto& e) { return e.id == id; });
        if (it == handlers.end()) continue;
        // A copy: the handler may detach itself, which would destroy the one in the list.
        auto entry = *it;
        call(entry);
    }
}

}  // namespace

void RewardedAd::RaiseLoaded() {
    std::lock_guard lock(handlersMutex_);
    RaiseEach(handlers_, Kind::Loaded, [](Entry& e) {
        if (e.plain) e.plain();
    });
}

void RewardedAd::RaiseFailedToLoad(const AdError& error) {
    std::lock_guard lock(handlersMutex_);
    RaiseEach(handlers_, Kind::Failed, [&error](Entry& e) {
        if (e.failed) e.failed(error);
    });
}

void RewardedAd::RaiseEarnedReward(const AdReward& reward) {
    std::lock_guard lock(handlersMutex_);
    RaiseEach(handlers_, Kind::Earned, [&reward](Entry& e) {
        if (e.earned) e.earned(reward);
    });
}

void RewardedAd::RaiseClosed() {
    std::lock_guard lock(handlersMutex_);
    RaiseEach(handlers_, Kind::Closed, [](Entry& e) {
        if (e.plain) e.plain();
    });
}

}  // namespace engine
