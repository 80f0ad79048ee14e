// Base of the components that place their node's children (grids, vertical lists).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// On a UI node (after its RectTransform). Each layout pass calls FitContent before the
/// node's rectangle is computed and Arrange after, then lays out the children it placed.
/// Inactive children take no place. Placed children are anchored at the top-left corner.
class LayoutGroup : public Component {
  public:
    /// Space inside the node's rectangle, canvas units.
    Sides padding() const { return padding_; }
    void SetPadding(Sides p) { padding_ = p; }
    /// When on, the node's height follows its content (a scroll view's content).
    bool fitsContentHeight() const { return fitHeight_; }
    void SetFitsContentHeight(bool on) { fitHeight_ = on; }

    /// Sets the node's height from its children when asked to.
    virtual void FitContent(RectTransform& self) = 0;
    /// Places the active children inside the laid-out rectangle.
    virtual void Arrange(RectTransform& self) = 0;

  protected:
    /// Puts `child`'s rectangle of `size` with its top-left corner at `topLeft`, measured
    /// from the parent's top-left corner (x right, y down).
    static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);
    void Awake() override {
        if (RectTransform* rt = RectOf(node())) {
            rect_ = rt;
            rt->layout_ = this;
        }
    }
    void OnDestroy() override {
        if (RectTransform* rt = rect_.Get(); rt && rt->layout_ == this) rt->layout_ = nullptr;
    }
    Sides padding_{};
    bool fitHeight_ = false;

  private:
    Handle<RectTransform> rect_;
};

/// Cells of one size in rows of a fixed number of columns, filled left to right and top to
/// bottom in child order.
class GridLayout final : public LayoutGroup {
  public:
    Vec2 cellSize() const { return cell_; }
    void SetCellSize(Vec2 s) { cell_ = s; }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) { spacing_ = s; }
    int columns() const { return columns_; }
    /// At least 1.
    void SetColumns(int n) { columns_ = n < 1 ? 1 : n; }
    /// Centres the rows in the width left over by the padding.
    bool centred() const { return centred_; }
    void SetCentred(bool on) { centred_ = on; }

    void FitContent(RectTransform& self) override;
    void Arrange(RectTransform& self) override;

  private:
    int ActiveChildren() const;
    Vec2 cell_{100, 100};
    Vec2 spacing_{};
    int columns_ = 3;
    bool centred_ = false;
};

/// Children stacked top to bottom in child order, each at its own height; their widths
/// stretch to the node's inner width unless told otherwise.
class VerticalLayout final : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    bool controlsChildWidth() const { return controlWidth_; }
    void SetControlsChildWidth(bool on) { controlWidth_ = on; }

    void FitContent(RectTransform& self) override;
    void Arrange(RectTransform& self) override;

  private:
    float spacing_ = 0;
    bool controlWidth_ = true;
};

}  // namespace engine
