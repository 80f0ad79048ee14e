// On the global scene, woken after the game manager has read the save file: hands the saved
// theme and character selection to the catalogues and starts rastering the selected theme.
#pragma once

#include "engine/scene/Component.h"

class SecimYukleyici : public engine::Component {
  protected:
    void Awake() override;
};
