// A rising, fading notice in the world ("YETERSİZ ANAHTAR"): made from its template at a point,
// it rises a quarter unit, fades and is gone after a second.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"

class FloatingTextKod : public engine::Component {
  public:
    /// Makes the notice's text under `parent` (the template).
    std::function<engine::WorldText&(engine::Node& parent)> floatingTextPref;

    void FloatingTextOlustur(engine::Node& parent, engine::Vec2 floatingKonum);

  private:
    std::string yetersizAnahtarText = "YETERSİZ ANAHTAR";
};
