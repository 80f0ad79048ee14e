// Observers registered by message type and notified all at once per type.
#pragma once

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Kivra {

template <class T = void>
class IObserver;

/// The notification without a message. `IObserver<>` is its name in code.
template <>
class IObserver<void> {
  public:
    virtual ~IObserver() = default;
    virtual void OnNotify() = 0;
};

/// A notification carrying a message of type T. It is an IObserver<> as well (a virtual base),
/// so a class that takes both kinds derives from IObserver<T> alone.
template <class T>
class IObserver : public virtual IObserver<void> {
  public:
    using IObserver<void>::OnNotify;
    virtual void OnNotify(T data) = 0;
};

/// The message types an observer class registers under, in the order its observer interfaces
/// are listed; `void` is the no-message key. A class declares
/// `using ObserverMessages = Kivra::ObserverMessages<bool, void>;`. Listing stops at the
/// first type that is not a message (NotAnObserver), the way the interface walk stops at the
/// first interface that is not an observer.
struct NotAnObserver {};
template <class... Ms>
struct ObserverMessages {};

/// Keeps observers by message type. Adding or removing observers during a notification is
/// safe: the walk runs over a copy, and an observer removed before its turn is not called.
class Observable {
  public:
    template <class C>
    void AddObserver(C* observer) {
        if (!observer) return;
        const std::type_index cls(typeid(*observer));
        auto known = _argsByDerivedObserver.find(cls);
        if (known != _argsByDerivedObserver.end()) {
            for (const std::type_index& t : known->second) Insert(t, observer);
            return;
        }
        std::vector<std::type_index>& list = _argsByDerivedObserver[cls];
        Register(observer, list, typename C::ObserverMessages{});
    }

    template <class C>
    void RemoveObserver(C* observer) {
        if (!observer) return;
        auto known = _argsByDerivedObserver.find(std::type_index(typeid(*observer)));
        if (known == _argsByDerivedObserver.end()) return;
        IObserver<>* base = observer;
        for (const std::type_index& t : known->second) {
            auto set = _genericObserverDict.find(t);
            if (set == _genericObserverDict.end()) continue;
            std::erase(set->second, base);
        }
    }

    /// Calls OnNotify(message) on every observer registered under T.
    template <class T>
    void Notify(T message) {
        Walk(std::type_index(typeid(T)), [&](IObserver<>* o) {
            if (auto* typed = dynamic_cast<IObserver<T>*>(o)) typed->OnNotify(message);
        });
    }
    /// Calls OnNotify() on every observer registered under the no-message key.
    void Notify() {
        Walk(std::type_index(typeid(void)), [](IObserver<>* o) { o->OnNotify(); });
    }

  private:
    template <class C>
    void Register(C*, std::vector<std::type_index>&, ObserverMessages<>) {}
    template <class C, class M, class... Rest>
    void Register(C* observer, std::vector<std::type_index>& list, ObserverMessages<M, Rest...>) {
        if constexpr (std::is_same_v<M, NotAnObserver>) {
            return;
        } else {
            const std::type_index t(typeid(M));
            Insert(t, observer);
            list.push_back(t);
            Register(observer, list, ObserverMessages<Rest...>{});
        }
    }
    void Insert(const std::type_index& t, IObserver<>* observer) {
        std::vector<IObserver<>*>& set = _genericObserverDict[t];
        if (std::find(set.begin(), set.end(), observer) == set.end()) set.push_back(observer);
    }
    template <class F>
    void Walk(const std::type_index& t, F&& call) {
        auto it = _genericObserverDict.find(t);
        if (it == _genericObserverDict.end() || it->second.empty()) return;
        std::vector<IObserver<>*> snapshot = it->second;
        for (IObserver<>* o : snapshot) {
            auto& live = _genericObserverDict[t];
            if (std::find(live.begin(), live.end(), o) != live.end()) call(o);
        }
    }

    std::unordered_map<std::type_index, std::vector<IObserver<>*>> _genericObserverDict;
    std::unordered_map<std::type_index, std::vector<std::type_index>> _argsByDerivedObserver;
};

}  // namespace Kivra
