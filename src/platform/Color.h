#pragma once
// The platform colour: one 32-bit value, 0xAARRGGBB (red in bits 16-23,
// green 8-15, blue 0-7, an alpha byte on top).  Colours made from channels
// carry alpha 0; what the alpha byte means is up to the drawing layer, which
// ignores it (opacities of retained objects are given in percent instead).
#include <cstdint>

struct Color {
  std::uint32_t value = 0;

  constexpr Color() = default;
  constexpr explicit Color(std::uint32_t v) : value(v) {}

  // Channels outside 0..255 are clamped.
  static Color RGB(int r, int g, int b, int alpha = 0);
  // c, m, y in [0, 1] (clamped): red = round((1 - c) * 255) and so on;
  // alpha 0.
  static Color CMY(double c, double m, double y);

  int Red() const { return static_cast<int>((value >> 16) & 255u); }
  int Green() const { return static_cast<int>((value >> 8) & 255u); }
  int Blue() const { return static_cast<int>(value & 255u); }
  int Alpha() const { return static_cast<int>((value >> 24) & 255u); }

  // Subtractive complements of the channels: 1 - channel / 255.
  double Cyan() const { return 1.0 - Red() / 255.0; }
  double Magenta() const { return 1.0 - Green() / 255.0; }
  double Yellow() const { return 1.0 - Blue() / 255.0; }

  // All 32 bits count, alpha included.
  friend constexpr bool operator==(Color a, Color b) { return a.value == b.value; }
};
