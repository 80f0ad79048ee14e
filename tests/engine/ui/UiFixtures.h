// Helpers shared by the UI tests: an App with input (and, when asked, SDL's software renderer)
// and a canvas to build on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

inline AppOptions Headless(int w, int h) {
    AppOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    return o;
}

/// An App of `w` × `h` pixels with input; `draws` adds a software renderer of that size.
struct UiApp {
    explicit UiApp(int w = 1080, int h = 1920, bool draws = false) : app(Headless(w, h)) {
        if (draws)
            render = &app.AddSystem(
                std::make_unique<RenderSystem>(app, SdlRenderDevice::Software({w, h})));
        input = &app.AddSystem(std::make_unique<Input>(app));
        scene = &app.scenes().CreateScene("ui-test");
        canvasNode = &CreateCanvas(*scene, "Canvas");
        canvas = canvasNode->GetComponent<Canvas>();
        ui = UiSystem::Current();
        ui->Layout();
    }
    /// ARGB of the drawn frame at screen point (x, y) with y up.
    Uint32 Pixel(int x, int y) {
        render->Draw();
        SDL_Surface* s = render->device().ReadPixels();
        int row = s->h - 1 - y;
        Uint32 p = static_cast<Uint32*>(s->pixels)[row * (s->pitch / 4) + x];
        SDL_FreeSurface(s);
        return p;
    }
    void Down(Vec2 p, int id = 0) {
        input->PointerDown(id, p);
        app.RunFrame();
    }
    void Move(Vec2 p, int id = 0) {
        input->PointerMove(id, p);
        app.RunFrame();
    }
    void Up(Vec2 p, int id = 0) {
        input->PointerUp(id, p);
        app.RunFrame();
    }

    App app;
    RenderSystem* render = nullptr;
    Input* input = nullptr;
    Scene* scene = nullptr;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    UiSystem* ui = nullptr;
};

/// Writes the events it receives as short words: "down", "enter", "exit", "up", "click".
class Recorder : public PointerHandler {
  public:
    std::vector<std::string> events;
    void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
    void OnPointerEnter(const PointerEvent&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
    void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
    int Count(const std::string& word) const {
        int n = 0;
        for (const auto& e : events) n += e == word;
        return n;
    }
};

/// Red, green and blue of an ARGB pixel.
struct Rgb {
    int r, g, b;
};
inline Rgb Channels(Uint32 argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

}  // namespace uitest
