#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The least part of the way towards the end that reads; -1 where none does.
double leastPartThatReads(const Rgb &color, const Rgb &end, const Rgb &background, double least)
{
    if (ContrastRatio(end, background) < least)
        return -1;
    // Contrast grows steadily on the way towards black or white once it
    // passes the background's own light, so halving finds the edge.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 16; ++step) {
        const double middle = (low + high) / 2;
        if (ContrastRatio(Mix(color, end, middle), background) >= least)
            high = middle;
        else
            low = middle;
    }
    return high;
}

} // namespace

Rgb RgbOfStored(int color)
{
    return {color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff};
}

double RelativeLuminance(const Rgb &color)
{
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

double ContrastRatio(const Rgb &a, const Rgb &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkScheme(const Rgb &background, const Rgb &text)
{
    return RelativeLuminance(background) < RelativeLuminance(text);
}

Rgb ReadableOn(const Rgb &fill, const Rgb &wanted, double least)
{
    if (ContrastRatio(fill, wanted) >= least)
        return wanted;
    return ContrastRatio(fill, Black) >= ContrastRatio(fill, White) ? Black : White;
}

Rgb WithContrast(const Rgb &color, const Rgb &background, double least)
{
    if (ContrastRatio(color, background) >= least)
        return color;
    // Away from the background's light: a light background darkens the colour.
    const bool darken = ContrastRatio(background, Black) >= ContrastRatio(background, White);
    const Rgb end = darken ? Black : White;
    const double part = leastPartThatReads(color, end, background, least);
    return part < 0 ? end : Mix(color, end, part);
}

Rgb Mix(const Rgb &from, const Rgb &to, double part)
{
    const auto channel = [part](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * std::clamp(part, 0.0, 1.0)));
    };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}
