// Places a child of the camera at a height given as a fraction of the view's half-height, once
// the view has been fitted; or stretches its picture to the full view as a flat colour.
#pragma once

#include "engine/scene/Component.h"

class EkranCapasi : public engine::Component {
  public:
    /// −1 the bottom edge, 0 the centre, +1 the top edge.
    float dikey = 0;
    float ofset = 0;
    /// Give the picture the theme's flat-colour sprite and stretch it over the view instead.
    bool tamEkranDuzRenk = false;

    /// Places (or stretches) it for the current view.
    void Yerlestir();
    /// Gives the picture the current theme's flat-colour sprite (a theme change calls it again).
    void DuzRenkAta();

  protected:
    void Start() override;
};
