// Which SDL renderer draws a window. On a machine without a GPU, SDL's GL renderer runs on
// Mesa's CPU rasteriser: every frame then costs several times the CPU of SDL's software
// renderer, which blits the same pictures directly (and holds far less memory), so the
// software renderer is chosen there unless the player asked for GL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/app/App.h"

namespace engine {

/// Whether a GL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU:
/// Mesa's llvmpipe, softpipe or swrast.
bool IsCpuRasteriser(std::string_view glRenderer);

struct RendererChoice {
    bool software = false;
    /// Why, in words for the log and the summary.
    std::string why;
};

/// The choice for `request`, given what the GL renderer turned out to be: its GL_RENDERER
/// string, or nullopt when no GL renderer could be made (or, with `gpuDevice` false, was not
/// tried: there is no GPU to make one with). `driverHint` is SDL_RENDER_DRIVER
/// (empty when unset): with Auto a player who set it gets what SDL makes of it, and
/// `hintedSoftware` says whether that was SDL's software renderer.
RendererChoice ChooseRenderer(RendererRequest request, const std::optional<std::string>& glRenderer,
                              std::string_view driverHint = {}, bool hintedSoftware = false,
                              bool gpuDevice = true);

/// Whether this machine has a GPU device a GL driver could draw with; false only where that is
/// known without asking GL (desktop Linux with no /dev/dri/renderD* or /dev/nvidia* node: Mesa
/// can only rasterise on the CPU there). Asking GL itself loads the driver, tens of megabytes
/// that would stay in memory, and costs a twentieth of a second at start.
bool GpuDeviceMayExist();

/// "auto", "gl", "software" to a request; nullopt for anything else.
std::optional<RendererRequest> ParseRendererRequest(std::string_view name);

}  // namespace engine
