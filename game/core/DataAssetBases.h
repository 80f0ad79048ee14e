// Bases of the game's designer data: identities, reset to designer defaults, and the manager
// base that keeps its items by id.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/DataAsset.h"
#include "game/core/Collections.h"

namespace Kivra {

/// A data asset with an editor-set identity.
class DataAssetWithID : public engine::DataAsset {
  public:
    using DataAsset::DataAsset;
    int ID() const { return id; }
    int id = 0;
};

/// The base of shop items and countdowns.
class DataAssetItemBase : public DataAssetWithID {
  public:
    using DataAssetWithID::DataAssetWithID;
};

}  // namespace Kivra

/// A data asset with state that can be put back to its designer defaults (the game itself
/// never calls it; tools and tests do).
class DataAssetDefaultMethod : public engine::DataAsset {
  public:
    using DataAsset::DataAsset;
    virtual void SO_ResetDefaultValues() = 0;
};

class DataAssetOnWill : public DataAssetDefaultMethod {
  public:
    using DataAssetDefaultMethod::DataAssetDefaultMethod;
};

namespace Kivra::SO {

/// Keeps items of type T by id and in a run-time list (items are owned elsewhere, by the
/// data-asset registry).
template <class T>
class SOManagerBase : public DataAssetOnWill {
  public:
    using DataAssetOnWill::DataAssetOnWill;
    GenericDictionary<int, T*> soTypesDictionary;
    std::vector<T*> SoListRuntime;
    int SoListLength() const { return static_cast<int>(SoListRuntime.size()); }
};

}  // namespace Kivra::SO
