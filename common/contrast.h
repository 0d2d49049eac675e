#pragma once

// Contrast between colours as the WCAG defines it: text reads well at 4.5:1
// or more against what it is drawn on, marks and outlines at 3:1.
struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr double TextContrast = 4.5;
inline constexpr double MarkContrast = 3.0;
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};

// A colour as the settings keep it (0xBBGGRR).
Rgb RgbOfStored(int color);
// 0 for black to 1 for white.
double RelativeLuminance(const Rgb &color);
// From 1:1 (the same light) to 21:1 (black and white); the order does not matter.
double ContrastRatio(const Rgb &a, const Rgb &b);
// Whether a background is darker than the text meant for it.
bool IsDarkScheme(const Rgb &background, const Rgb &text);
// The wanted text colour where it reads on the fill, else black or white,
// whichever reads better.
Rgb ReadableOn(const Rgb &fill, const Rgb &wanted, double least = TextContrast);
// The colour itself where it reads on the background, else the colour moved
// the least way towards black or white that reads (its hue kept as far as
// it can be); black or white where no mix reads.
Rgb WithContrast(const Rgb &color, const Rgb &background, double least = TextContrast);
// A colour part of the way (0 to 1) from one colour to another.
Rgb Mix(const Rgb &from, const Rgb &to, double part);
