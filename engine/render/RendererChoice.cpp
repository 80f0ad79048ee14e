/*
 * Decides whether a window gets SDL's software renderer or an accelerated one, and words the
 * reason for the log. ChooseRenderer works purely from facts its caller gathers: the request, the
 * driver hint, the device probe and the GL renderer string. Only the probe looks at the system,
 * through the file system.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

namespace {
bool ContainsNoCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               // Plain char may be negative, which tolower does not accept, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}
}  // namespace

bool IsCpuRasteriser(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (ContainsNoCase(glRenderer, name)) return true;
    return false;
}

RendererChoice ChooseRenderer(RendererRequest request, const std::optional<std::string>& glRenderer,
                              std::string_view driverHint, bool hintedSoftware, bool gpuDevice) {
    switch (request) {
        case RendererRequest::Software:
            return {true, "asked for (--renderer software)"};
        case RendererRequest::Gl:
            if (!glRenderer) return {true, "GL asked for (--renderer gl) but none could be made"};
            // An explicit request stands even on a CPU rasteriser: "llvmpipe" here still gives
            // software = false.
            return {false, "asked for (--renderer gl), GL renderer '" + *glRenderer + "'"};
        case RendererRequest::Auto:
            break;
    }
    if (!driverHint.empty())
        return {hintedSoftware, "SDL_RENDER_DRIVER=" + std::string(driverHint)};
    // Tested before glRenderer, which is also nullopt when GL was not tried, so that the reason
    // names the missing device.
    if (!gpuDevice)
        return {true,
                "no GPU device (/dev/dri/renderD*, /dev/nvidia*): GL would rasterise on the CPU"};
    if (!glRenderer) return {true, "no GL renderer could be made"};
    if (IsCpuRasteriser(*glRenderer))
        return {true, "GL renderer '" + *glRenderer + "' rasterises on the CPU"};
    return {false, "GL renderer '" + *glRenderer + "'"};
}

bool GpuDeviceMayExist() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    // With ec, a missing or unreadable /dev/dri ends the loop instead of throwing, and the NVIDIA
    // nodes are still tried.
    for (auto it = std::filesystem::directory_iterator("/dev/dri", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().starts_with("renderD")) return true;
    for (const char* node : {"/dev/nvidia0", "/dev/nvidiactl"})
        if (std::filesystem::exists(node, ec)) return true;
    return false;
#else
    // Not known here, so GL gets tried and judged by its renderer string.
    return true;
#endif
}

std::optional<RendererRequest> ParseRendererRequest(std::string_view name) {
    if (name == "auto") return RendererRequest::Auto;
    if (name == "gl") return RendererRequest::Gl;
    if (name == "software") return RendererRequest::Software;
    return std::nullopt;
}

}  // namespace engine
