// The object tags that gameplay compares, and the physics layers of the play field.
#pragma once

namespace Tags {
inline constexpr const char* gezegenTag = "gezegenTag";  // landing circles
inline constexpr const char* engelTag = "engelTag";      // obstacles
inline constexpr const char* atisTag = "atisTag";        // great-shot zones
inline constexpr const char* starTag = "starTag";        // star coins
inline constexpr const char* Player = "Player";
inline constexpr const char* managerTag = "managerTag";  // the run manager's object
}  // namespace Tags

/// Which colliders touch which: the character's body meets circles, obstacles and coins; its
/// detectors meet obstacles, circles and the great-shot zones; nothing else meets anything.
namespace Layers {
inline constexpr int Player = 1;
inline constexpr int Gezegen = 2;
inline constexpr int Engel = 3;
inline constexpr int AtisZone = 4;
inline constexpr int Star = 5;
inline constexpr int Detector = 6;
}  // namespace Layers

/// Draw order of the play field, back to front.
namespace SortLayers {
inline constexpr int Background = 0;
inline constexpr int Parallax = 1;
inline constexpr int Field = 2;
inline constexpr int Obstacles = 3;
inline constexpr int Coins = 4;
inline constexpr int Player = 5;
inline constexpr int Effects = 6;
inline constexpr int Text = 7;
inline constexpr int Flash = 8;
}  // namespace SortLayers
