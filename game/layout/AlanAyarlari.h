// The play field's template sizes, in world units (100 pixels per unit), in one place. The
// character lands 0.9 from a circle's centre; everything else is tuned around that.
#pragma once

namespace AlanAyarlari {

// Circles.
inline constexpr float kGezegenYaricap = 0.85f;       // landing collider and picture radius
inline constexpr float kGezegenResimYaricap = 0.72f;  // radius drawn in the planet pictures
inline constexpr float kAtisZoneMesafe = 1.05f;       // great-shot zone: distance from the centre
inline constexpr float kAtisZoneYaricap = 0.24f;

// Obstacles: balls orbit outside the turning character (its head reaches 0.9 + 0.48).
inline constexpr float kTopEngelYorunge = 1.6f;
inline constexpr float kTopEngelYaricap = 0.15f;
// Arcs: the pictures are drawn at radius 1.3 (220 × 64 px, circle centre 1.05 below the
// picture's centre, spanning 40° to 140°); they are scaled to lie on the ball orbit.
inline constexpr float kYayResimYaricap = 1.3f;
inline constexpr float kYayResimMerkezAltta = 1.05f;
inline constexpr float kYayOlcek = kTopEngelYorunge / kYayResimYaricap;
inline constexpr float kYayBaslangicDerece = 40.0f;
inline constexpr float kYayBitisDerece = 140.0f;

// The character (40 × 48 px pictures standing on the node's origin).
inline constexpr float kKarakterGenislikPx = 40.0f;
inline constexpr float kKarakterYukseklikPx = 48.0f;
inline constexpr float kKarakterOrta = 0.24f;  // half its height
inline constexpr float kHarikaAtisDedektorYaricap = 0.08f;
inline constexpr float kTegetDedektorYaricap = 0.55f;  // reaches obstacles passed without a touch
inline constexpr float kDeliksizCizgiYariGenislik = 0.75f;

// Star coins.
inline constexpr float kStarYaricap = 0.3f;
inline constexpr float kStarResimOlcek = 0.9f;

// Guide dots: drawn smaller than their 24 px picture.
inline constexpr float kDotBoyut = 0.13f;

}  // namespace AlanAyarlari
