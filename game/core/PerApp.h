// State that belongs to one game (one engine::App), not to the process: made on first use,
// destroyed with its App, so the next App in the same process starts from the defaults.
#pragma once

#include <memory>

#include "engine/app/App.h"

namespace Kivra {

template <class T>
struct PerAppSlot final : engine::AppSystem {
    T value{};
};

/// The current App's T, made on first use. Outside any App (rule tests that build no game),
/// one process-wide T. Main thread only.
template <class T>
T& PerApp() {
    engine::App* app = engine::App::TryCurrent();
    if (!app) {
        static T outside{};
        return outside;
    }
    if (auto* slot = app->GetSystem<PerAppSlot<T>>()) return slot->value;
    return app->AddSystem(std::make_unique<PerAppSlot<T>>()).value;
}

namespace per_app_detail {
template <class M>
struct Member;
template <class S, class V>
struct Member<V S::*> {
    using Owner = S;
    using Value = V;
};
}  // namespace per_app_detail

/// A static of the game's interface (`Manager::CameraSize`) whose value is the field `Field` of
/// the current App's state: reads and writes go to that App, and a new App sees the default.
/// Not copyable, so that `auto x = Manager::CameraSize` cannot keep a live view by mistake.
template <auto Field>
class PerAppValue {
    using Owner = typename per_app_detail::Member<decltype(Field)>::Owner;
    using Value = typename per_app_detail::Member<decltype(Field)>::Value;

  public:
    PerAppValue() = default;
    PerAppValue(const PerAppValue&) = delete;
    PerAppValue& operator=(const PerAppValue&) = delete;

    operator Value() const { return PerApp<Owner>().*Field; }  // NOLINT: reads like the value
    Value get() const { return PerApp<Owner>().*Field; }
    PerAppValue& operator=(Value v) {
        PerApp<Owner>().*Field = v;
        return *this;
    }
};

}  // namespace Kivra
