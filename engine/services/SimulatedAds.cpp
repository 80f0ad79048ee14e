#include "engine/services/SimulatedAds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/platform/Browser.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"

namespace engine {

namespace {

enum class AdState : std::uint8_t { New, Loading, Loaded, Showing, Done, Destroyed };
enum class EventKind : std::uint8_t { Initialized, Loaded, Failed, Earned, Closed };

}  // namespace

// What the SDK's thread, the advertisements and the screen share. Everything in it is guarded
// by `mutex`.
struct SimulatedAds::Core {
    struct Pending {
        double due;
        std::uint64_t seq;
        std::shared_ptr<Ad> ad;
        EventKind kind;
        std::function<void()> initialized;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable synced;
    std::vector<Pending> timeline;
    std::uint64_t nextSeq = 0;
    bool stop = false;
    Random fill;
    double loadDelay = 0;
    double fillRate = 1;
    // Lockstep: the frame's time (set by the main thread at the start of each frame), the
    // syncs asked for and the syncs done.
    bool lockstep = false;
    double frameTime = 0;
    double syncTarget = -std::numeric_limits<double>::infinity();
    std::uint64_t syncsAsked = 0;
    std::uint64_t syncsDone = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    int loadsAnswered = 0;

    /// The SDK's clock, in seconds (mutex held).
    double Now() const {
        if (lockstep) return frameTime;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    /// Queues an event (mutex held).
    void Post(double due, std::shared_ptr<Ad> ad, EventKind kind,
              std::function<void()> initialized = {}) {
        timeline.push_back({due, nextSeq++, std::move(ad), kind, std::move(initialized)});
        wake.notify_all();
    }
    /// The earliest event, or timeline.end() (mutex held).
    std::vector<Pending>::iterator Earliest() {
        return std::min_element(timeline.begin(), timeline.end(), [](const auto& a, const auto& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
    }
};

class SimulatedAds::Ad : public RewardedAd, public std::enable_shared_from_this<Ad> {
  public:
    Ad(std::string unitId, std::weak_ptr<Core> core, SimulatedAds* owner)
        : RewardedAd(std::move(unitId)), core_(std::move(core)), owner_(owner) {}

    void LoadAd(const AdRequest&) override {
        const std::shared_ptr<Core> core = core_.lock();
        if (!core) return;
        std::lock_guard lock(core->mutex);
        if (state_ != AdState::New) return;
        state_ = AdState::Loading;
        // Drawn when the load starts, in the order of the calls, so that which loads fill
        // does not depend on when the SDK's thread runs.
        const double v = core->fill.Value();
        willFill_ = core->fillRate >= 1 || (core->fillRate > 0 && v < core->fillRate);
        core->Post(core->Now() + core->loadDelay, shared_from_this(),
                   willFill_ ? EventKind::Loaded : EventKind::Failed);
    }

    bool IsLoaded() const override {
        const std::shared_ptr<Core> core = core_.lock();
        if (!core) return false;
        std::lock_guard lock(core->mutex);
        return state_ == AdState::Loaded;
    }

    void Show() override {
        const std::shared_ptr<Core> core = core_.lock();
        if (!core || !owner_) return;
        {
            std::lock_guard lock(core->mutex);
            if (state_ != AdState::Loaded) return;
            state_ = AdState::Showing;
        }
        owner_->OpenScreen(shared_from_this());
    }

    void Destroy() override {
        // Handlers first, outside the SDK's lock: a handler being raised finishes before this
        // returns, and none runs after it.
        RemoveAllHandlers();
        const std::shared_ptr<Core> core = core_.lock();
        if (!core) return;
        std::lock_guard lock(core->mutex);
        state_ = AdState::Destroyed;
        std::erase_if(core->timeline,
                      [this](const Core::Pending& p) { return p.ad.get() == this; });
    }

    /// The SDK's thread, mutex held: applies the event to the state; false when it is void.
    bool Apply(EventKind kind) {
        if (state_ == AdState::Destroyed) return false;
        switch (kind) {
            case EventKind::Loaded:
                state_ = AdState::Loaded;
                return true;
            case EventKind::Failed:
                state_ = AdState::Done;
                return true;
            case EventKind::Earned:
                return state_ == AdState::Showing;
            case EventKind::Closed:
                state_ = AdState::Done;
                return true;
            case EventKind::Initialized:
                return false;
        }
        return false;
    }

    void Raise(EventKind kind) {
        switch (kind) {
            case EventKind::Loaded:
                RaiseLoaded();
                break;
            case EventKind::Failed:
                RaiseFailedToLoad({.code = 3, .message = "No fill."});
                break;
            case EventKind::Earned:
                RaiseEarnedReward({.type = "coins", .amount = 1});
                break;
            case EventKind::Closed:
                RaiseClosed();
                break;
            case EventKind::Initialized:
                break;
        }
    }

    void Detach() { owner_ = nullptr; }

  private:
    std::weak_ptr<Core> core_;
    // Main thread only; cleared when the SDK goes.
    SimulatedAds* owner_;
    AdState state_ = AdState::New;
    bool willFill_ = false;
};

namespace {

void SdkThread(std::shared_ptr<SimulatedAds::Core> core);
void RaiseDue(SimulatedAds::Core& core, std::unique_lock<std::mutex>& lock, double until);

}  // namespace

// The SDK's own full-screen advertisement: a backdrop that takes every touch, a card with the
// advertiser's message, a countdown with a bar filling towards the reward, and a close button.
// It counts on the real (unscaled) clock, so a paused game does not stop it.
namespace {
constexpr Color kAdBackdrop = Color::Hex(0x0B0D1A, 0.96f);
}  // namespace

class SimulatedAds::Screen : public Component {
  public:
    SimulatedAds* sdk = nullptr;
    Label* title = nullptr;
    Label* subtitle = nullptr;
    Label* countdown = nullptr;
    Label* closeText = nullptr;
    Image* bar = nullptr;
    Button* close = nullptr;
    double left = 0;
    double total = 1;
    bool earned = false;
    int shownSeconds = -1;

    void Open(double seconds) {
        total = std::max(seconds, 0.001);
        left = seconds;
        earned = false;
        shownSeconds = -1;
        node().SetActive(true);
        Refresh();
    }

    void Refresh() {
        if (bar) bar->SetFillAmount(static_cast<float>(1.0 - left / total));
        if (earned) return;
        const int s = static_cast<int>(std::ceil(left));
        if (s == shownSeconds || !countdown) return;
        shownSeconds = s;
        countdown->SetText(sdk->Text("AD_COUNTDOWN", std::to_string(s)));
    }

  protected:
    void Update() override {
        // An advertisement covers the whole output: the sides beside a landscape column too.
        if (auto* render = App::Current().GetSystem<RenderSystem>())
            render->ShadeSides(kAdBackdrop);
        if (earned || !sdk) return;
        left -= App::Current().time().unscaledDeltaTime;
        if (left <= 0) {
            left = 0;
            earned = true;
            if (countdown) countdown->SetText(sdk->Text("AD_REWARDED", {}));
            sdk->ScreenEnded(true);
        }
        Refresh();
    }
};

SimulatedAds::SimulatedAds(App& app, SimulatedAdsDef def)
    : app_(app), def_(std::move(def)), core_(std::make_shared<Core>()) {
    core_->lockstep = def_.lockstep;
    core_->loadDelay = std::max(0.0, def_.loadDelaySeconds);
    core_->fillRate = std::clamp(def_.fillRate, 0.0, 1.0);
    core_->fill.Seed(def_.seed ^ 0xA5D1E5EEDull);
    if (def_.lockstep) {
        core_->frameTime = app_.time().realtimeSinceStartup;
        pollHook_ = app_.AddHook(Stage::Poll, [this] {
            std::lock_guard lock(core_->mutex);
            core_->frameTime = app_.time().realtimeSinceStartup;
        });
    }
    // After the frame's updates and tweens, before the dispatcher drains: what the SDK raises
    // for this frame reaches the main thread in the same frame. A page without threads raises
    // its events right here, on the main thread.
    if constexpr (kHasThreads) {
        if (def_.lockstep) syncHook_ = app_.AddHook(Stage::FrameTweens, [this] { Sync(); });
        thread_ = std::thread(SdkThread, core_);
    } else {
        syncHook_ = app_.AddHook(Stage::FrameTweens, [this] {
            std::unique_lock lock(core_->mutex);
            RaiseDue(*core_, lock, core_->Now());
        });
    }
}

SimulatedAds::~SimulatedAds() {
    if (pollHook_) app_.RemoveHook(pollHook_);
    if (syncHook_) app_.RemoveHook(syncHook_);
    {
        std::lock_guard lock(core_->mutex);
        core_->stop = true;
        core_->timeline.clear();
        core_->wake.notify_all();
        core_->synced.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    if (shownAd_) shownAd_->Detach();
}

void SimulatedAds::Sync() {
    std::unique_lock lock(core_->mutex);
    // With nothing due by this frame the SDK's thread would raise nothing, so it is not woken:
    // a round trip through it every frame cost a headless run two thirds of its time.
    const auto earliest = core_->Earliest();
    if (earliest == core_->timeline.end() || earliest->due > core_->frameTime) return;
    core_->syncTarget = core_->frameTime;
    const std::uint64_t ticket = ++core_->syncsAsked;
    core_->wake.notify_all();
    core_->synced.wait(lock, [&] { return core_->stop || core_->syncsDone >= ticket; });
}

void SimulatedAds::Initialize(std::function<void()> done) {
    std::lock_guard lock(core_->mutex);
    core_->Post(core_->Now(), nullptr, EventKind::Initialized, std::move(done));
}

std::shared_ptr<RewardedAd> SimulatedAds::CreateRewardedAd(const std::string& unitId) {
    return std::make_shared<Ad>(unitId, core_, this);
}

int SimulatedAds::loadsAnswered() const {
    std::lock_guard lock(core_->mutex);
    return core_->loadsAnswered;
}

bool SimulatedAds::showing() const {
    Screen* s = screen_.Get();
    return s && shownAd_ && s->node().activeSelf();
}

double SimulatedAds::secondsLeft() const {
    return showing() ? screen_.Get()->left : 0.0;
}

std::string SimulatedAds::Text(const std::string& key, const std::string& arg) const {
    if (def_.text) {
        std::string t = def_.text(key, arg);
        if (!t.empty()) return t;
    }
    if (key == "AD_TITLE") return "Advertisement";
    if (key == "AD_SUBTITLE") return "A simulated ad network's rewarded video";
    if (key == "AD_COUNTDOWN") return "Reward in " + arg + " s";
    if (key == "AD_REWARDED") return "Reward earned";
    if (key == "AD_CLOSE") return "Close";
    return key;
}

void SimulatedAds::OpenScreen(const std::shared_ptr<Ad>& ad) {
    // A second advertisement shown while one is open closes the first.
    if (shownAd_) ScreenEnded(false);
    shownAd_ = ad;
    ++shown_;
    if (!screen_.Get()) {
        Scene* active = app_.scenes().ActiveScene();
        Scene& scene = active ? *active : app_.scenes().PersistentScene();
        Node& canvas = CreateCanvas(scene, "SimulatedAdScreen", {.sortOrder = def_.sortOrder});
        canvas.DontDestroyOnLoad();
        Image& backdrop = CreateImage(canvas, "backdrop", Stretched(), kAdBackdrop);
        (void)backdrop;
        const bool sliced = static_cast<bool>(def_.panelSprite);
        Image& card = CreateImage(canvas, "card", AnchoredAt({0.5f, 0.55f}, {900, 1100}),
                                  Color::Hex(0x3A2E8C), def_.panelSprite);
        if (sliced) card.SetType(ImageType::Sliced);
        card.SetRaycastTarget(false);
        Image& glow = CreateImage(card.node(), "glow", AnchoredAt({0.5f, 0.62f}, {520, 520}),
                                  Color::Hex(0xFFC94D), def_.roundSprite);
        glow.SetRaycastTarget(false);
        Label& title = CreateLabel(card.node(), "title", AnchoredAt({0.5f, 0.25f}, {820, 130}), "",
                                   84, Color::White());
        title.SetOverflow(TextOverflow::ShrinkToFit);
        Label& sub = CreateLabel(card.node(), "subtitle", AnchoredAt({0.5f, 0.12f}, {820, 90}), "",
                                 42, Color::White().WithAlpha(0.8f));
        sub.SetOverflow(TextOverflow::ShrinkToFit);
        Image& track = CreateImage(canvas, "track", AnchoredAt({0.5f, 0.16f}, {900, 28}),
                                   Color::White().WithAlpha(0.2f), def_.panelSprite);
        if (sliced) track.SetType(ImageType::Sliced);
        track.SetRaycastTarget(false);
        Image& fill = CreateImage(track.node(), "fill", Stretched(), Color::Hex(0xFFC94D));
        fill.SetType(ImageType::Filled);
        fill.SetFillAmount(0);
        fill.SetRaycastTarget(false);
        Label& count = CreateLabel(canvas, "countdown", AnchoredAt({0.5f, 0.1f}, {900, 80}), "", 46,
                                   Color::White());
        count.SetOverflow(TextOverflow::ShrinkToFit);
        Image& closeImg =
            CreateImage(canvas, "CloseButton", AnchoredAt({1, 1}, {240, 110}, {-40, -60}),
                        Color::White().WithAlpha(0.18f), def_.panelSprite);
        if (sliced) closeImg.SetType(ImageType::Sliced);
        Label& closeText =
            CreateLabel(closeImg.node(), "text", Stretched({12, 6, 12, 6}), "", 44, Color::White());
        closeText.SetOverflow(TextOverflow::ShrinkToFit);
        Button& close = closeImg.node().AddComponent<Button>();
        close.onClick.AddListener([this] { CloseShown(); });
        Screen& s = canvas.AddComponent<Screen>();
        s.sdk = this;
        s.title = &title;
        s.subtitle = &sub;
        s.countdown = &count;
        s.closeText = &closeText;
        s.bar = &fill;
        s.close = &close;
        screen_ = &s;
    }
    Screen& s = *screen_.Get();
    s.title->SetText(Text("AD_TITLE", {}));
    s.subtitle->SetText(Text("AD_SUBTITLE", {}));
    s.closeText->SetText(Text("AD_CLOSE", {}));
    s.Open(def_.watchSeconds);
}

void SimulatedAds::ScreenEnded(bool earned) {
    if (!shownAd_) return;
    std::lock_guard lock(core_->mutex);
    if (earned) {
        ++rewarded_;
        core_->Post(core_->Now(), shownAd_, EventKind::Earned);
        return;
    }
    core_->Post(core_->Now(), shownAd_, EventKind::Closed);
    shownAd_.reset();
}

void SimulatedAds::CloseShown() {
    if (!shownAd_) return;
    ScreenEnded(false);
    if (Screen* s = screen_.Get()) s->node().SetActive(false);
}

namespace {

// Raises every event whose moment has come, oldest first (mutex held on entry and exit, let
// go while handlers run). Handlers may post new events; those due by `until` are raised too.
void RaiseDue(SimulatedAds::Core& core, std::unique_lock<std::mutex>& lock, double until) {
    for (;;) {
        auto it = core.Earliest();
        if (it == core.timeline.end() || it->due > until || core.stop) return;
        SimulatedAds::Core::Pending p = std::move(*it);
        core.timeline.erase(it);
        if (p.kind == EventKind::Initialized) {
            lock.unlock();
            if (p.initialized) p.initialized();
            lock.lock();
            continue;
        }
        if (!p.ad || !p.ad->Apply(p.kind)) continue;
        if (p.kind == EventKind::Loaded || p.kind == EventKind::Failed) ++core.loadsAnswered;
        lock.unlock();
        p.ad->Raise(p.kind);
        p.ad.reset();
        lock.lock();
    }
}

void SdkThread(std::shared_ptr<SimulatedAds::Core> core) {
    std::unique_lock lock(core->mutex);
    while (!core->stop) {
        if (core->lockstep) {
            core->wake.wait(lock, [&] { return core->stop || core->syncsAsked > core->syncsDone; });
            if (core->stop) break;
            const std::uint64_t asked = core->syncsAsked;
            RaiseDue(*core, lock, core->syncTarget);
            core->syncsDone = asked;
            core->synced.notify_all();
            continue;
        }
        auto it = core->Earliest();
        if (it == core->timeline.end()) {
            core->wake.wait(lock);
            continue;
        }
        const double wait = it->due - core->Now();
        if (wait > 0) {
            core->wake.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        RaiseDue(*core, lock, core->Now());
    }
}

}  // namespace

}  // namespace engine
