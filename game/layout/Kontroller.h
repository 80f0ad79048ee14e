// The controls a person could press right now, named by their path of node names from their
// canvas ("AnaMenu/PlayButton"), for the state dump and for replay lines that name a control
// instead of a point, so that checks from outside survive layout changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/App.h"
#include "engine/math/Vector.h"

namespace yorunge {

struct Kontrol {
    /// Node names from the canvas down to the control, joined by '/'.
    std::string path;
    /// The control's rectangle in screen pixels (origin bottom-left, y up).
    engine::Rect rect;
    /// Reacts to a press now (its canvas takes touches, it and its groups are interactable).
    bool interactable = false;
};

/// Every shown control (canvas enabled, node active) of every loaded scene, canvases in draw
/// order, controls in tree order.
std::vector<Kontrol> GosterilenKontroller(engine::App& app);
/// The shown control at `path`, if any.
std::optional<Kontrol> KontrolBul(engine::App& app, std::string_view path);

}  // namespace yorunge
