// Base of everything the render system draws in the world: sprites, text, particles, trails.
#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

/// Drawn while active and enabled, ordered by sorting layer, then sorting order, then the
/// order in which renderers were enabled. Renderers read their state in Draw; game code
/// changes that state in its own hooks and never draws.
class Renderer : public Component {
  public:
    /// Lower layers are drawn first (further back).
    int sortingLayer() const { return layer_; }
    void SetSortingLayer(int layer) { layer_ = layer; }
    /// Within a layer, lower orders are drawn first.
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    /// Appends this renderer's triangles; called by the render system only.
    virtual void Draw(DrawList& list) = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    int layer_ = 0;
    int order_ = 0;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
