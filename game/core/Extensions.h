// Shared helpers: random picks, rounding up to one decimal, transparency.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "engine/app/Random.h"

struct Extensions {
    /// Extra draws GetRandomDifferentItem may make after the first.
    static constexpr std::uint8_t _maxRandomLoop = 10;

    /// A uniformly drawn element when there are several; otherwise the first.
    template <class T>
    static T& GetRandomItem(std::span<T> items) {
        if (items.size() > 1)
            return items[static_cast<std::size_t>(
                engine::Random::Global().Range(0, static_cast<int>(items.size())))];
        return items[0];
    }

    /// Draws an index different from `lastRastNo` (at most 11 draws in all; after 11 equal
    /// draws the repeated element is returned) and stores it in `lastRastNo`. With one element
    /// returns it and leaves `lastRastNo` alone.
    template <class T>
    static T& GetRandomDifferentItem(std::span<T> items, int& lastRastNo) {
        if (items.size() == 1) return items[0];
        engine::Random& rng = engine::Random::Global();
        const int n = static_cast<int>(items.size());
        int index = rng.Range(0, n);
        for (int extra = 0; index == lastRastNo && extra < _maxRandomLoop; ++extra)
            index = rng.Range(0, n);
        lastRastNo = index;
        return items[static_cast<std::size_t>(index)];
    }

    /// Rounds up to one decimal in single precision: ceiling(f × 10) / 10.
    static float FloatOndalikYuvarla(float f) { return std::ceil(f * 10.0f) / 10.0f; }

    /// Keeps the colour of an image or sprite renderer and sets its alpha.
    template <class Colored>
    static void SetAlfa(Colored& target, float alfa) {
        auto c = target.color();
        c.a = alfa;
        target.SetColor(c);
    }
};
