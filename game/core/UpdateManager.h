// The game's one per-frame and per-physics-step dispatcher, and the relay components that
// subscribe their node's implementer while they are enabled.
#pragma once

#include "game/core/ObserverList.h"
#include "game/core/Singletons.h"

namespace Kivra {

class IUpdateManager {
  public:
    virtual ~IUpdateManager() = default;
    /// `deltaTime`: the frame's scaled delta in seconds (0 while the time scale is 0).
    virtual void OnUpdate(float deltaTime) = 0;
};

class IFixedStepManager {
  public:
    virtual ~IFixedStepManager() = default;
    virtual void OnFixedStep() = 0;
};

/// Calls its subscribers from the most recently subscribed to the first, every frame and every
/// physics step. A pass allocates nothing.
class UpdateManager : public SingletonComponentDontDestroy<UpdateManager> {
  public:
    void AddUpdate(IUpdateManager* um) { UpdateObserver.Add(um); }
    bool RemoveUpdate(IUpdateManager* um) { return UpdateObserver.Remove(um); }
    void AddFixedStep(IFixedStepManager* fum) { FixedStepObserver.Add(fum); }
    bool RemoveFixedStep(IFixedStepManager* fum) { return FixedStepObserver.Remove(fum); }

    ObserverList<IUpdateManager> UpdateObserver{0};
    ObserverList<IFixedStepManager> FixedStepObserver{0};

    /// One pass of each list; the engine's hooks call them, tests and benchmarks may too.
    void RunUpdate();
    void RunFixedStep();

  protected:
    void Update() override { RunUpdate(); }
    void FixedUpdate() override { RunFixedStep(); }
};

/// Subscribes the first IUpdateManager on its node while enabled.
class UpdateComponent : public engine::Component {
  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    IUpdateManager* um = nullptr;
};

/// Subscribes the first IFixedStepManager on its node while enabled.
class FixedStepComponent : public engine::Component {
  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    IFixedStepManager* fum = nullptr;
};

}  // namespace Kivra
