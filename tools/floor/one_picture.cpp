// The floor of a frame on one renderer: a bare SDL program drawing what every frame of the game
// must draw at the least, one opaque picture over the whole window (the sky), or only a clear.
// It prints the CPU milliseconds a frame over steady frames, the figure scripts/frame-cost sets
// beside the game's: with a CPU rasteriser behind GL, any full-window picture costs its pixels
// whatever draws it.
//
//   yorunge_floor [--clear-only] [--size WxH] [--frames N]    (SDL_RENDER_DRIVER picks the
//   renderer)
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 1080, h = 2340, frames = 600;
    bool clearOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--clear-only") == 0) {
            clearOnly = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2) return 2;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--clear-only] [--size WxH] [--frames N]\n", argv[0]);
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          w, h, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    // A soft vertical gradient at the sky's raster size, magnified without filtering as the
    // game magnifies its sky.
    const int tw = 421, th = 749;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < th; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < tw; ++x)
            row[x] = 0xFF000000u | static_cast<Uint32>(120 + y * 100 / th) << 16 |
                     static_cast<Uint32>(90 + x * 40 / tw) << 8 | 200u;
    }
    SDL_Texture* sky = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_FreeSurface(pixels);
    SDL_SetTextureScaleMode(sky, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(sky, SDL_BLENDMODE_NONE);
    constexpr int kWarmUp = 60;
    double cpu0 = 0;
    for (int f = 0; f < kWarmUp + frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (f == kWarmUp) cpu0 = CpuSeconds();
        if (clearOnly) {
            SDL_SetRenderDrawColor(renderer, 40, 30, 80, 255);
            SDL_RenderClear(renderer);
        } else {
            SDL_RenderCopy(renderer, sky, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("{\"renderer\":\"%s\",\"cpu_ms_per_frame\":%.3f}\n", info.name,
                (CpuSeconds() - cpu0) * 1e3 / frames);
    SDL_DestroyTexture(sky);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
