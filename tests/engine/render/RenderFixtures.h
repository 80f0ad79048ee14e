// Helpers shared by the render tests: a temporary folder of SVG files and an App whose render
// system draws with SDL's software renderer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/app/App.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"

namespace rendertest {

/// A fresh folder under the system temp dir, removed at the end of the test.
class TempFolder {
  public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("yorunge-render-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

/// A solid rectangle SVG of w × h source pixels in `fill` (for example "#ff0000").
inline std::string RectSvg(int w, int h, const std::string& fill, const std::string& extra = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" " + extra + "><rect x=\"0\" y=\"0\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill +
           "\"/></svg>";
}

/// Headless options with a screen of `w` × `h`.
inline engine::AppOptions HeadlessOptions(int w = 450, int h = 800) {
    engine::AppOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    return o;
}

/// An App (headless clocks) whose render system draws into a software surface of `w` × `h`.
struct SoftwareApp {
    explicit SoftwareApp(int w, int h) : app(HeadlessOptions(w, h)) {
        auto device = engine::SdlRenderDevice::Software({w, h});
        render = &app.AddSystem(std::make_unique<engine::RenderSystem>(app, std::move(device)));
    }
    /// ARGB of the drawn frame at (x, y), top-left origin.
    Uint32 Pixel(int x, int y) {
        render->Draw();
        SDL_Surface* s = render->device().ReadPixels();
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_FreeSurface(s);
        return p;
    }
    engine::App app;
    engine::RenderSystem* render = nullptr;
};

/// Channels of an ARGB pixel, for readable expectations.
struct Rgb {
    int r, g, b;
};
inline Rgb Channels(Uint32 argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

}  // namespace rendertest
