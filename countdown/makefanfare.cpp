// Writes Hourvane's built-in fanfare (mono, 8-bit PCM wave) into a folder as
// fanfare.wav: the sound of a count that ends with the default media file
// when no fanfare.wav lies beside the program.
#include "wavewriter.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {
struct Note
{
    double start;     // seconds
    double length;    // seconds
    double frequency; // Hz
};

// A brass-like tone: a swell at the start, a few harmonics, a short fade.
double horn(double t, const Note &note)
{
    const double age = t - note.start;
    if (age < 0.0 || age > note.length)
        return 0.0;
    const double envelope =
        std::min({1.0, age / 0.03, (note.length - age) / 0.06}) * (1.0 - 0.25 * age / note.length);
    double sum = 0.0;
    for (int harmonic = 1; harmonic <= 5; ++harmonic)
        sum += std::sin(2 * std::numbers::pi * note.frequency * harmonic * age) / harmonic;
    return envelope * sum / 2.28;
}

std::vector<double> fanfare(int rate)
{
    // Three short calls rising to a held top note: G4, C5, E5, G5.
    const std::vector<Note> notes = {
        {0.00, 0.16, 392.0}, {0.20, 0.16, 523.3}, {0.40, 0.16, 659.3}, {0.60, 1.10, 784.0}};
    std::vector<double> samples(static_cast<std::size_t>(rate * 1.9));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double sum = 0.0;
        for (const Note &note : notes)
            sum += horn(t, note);
        samples[i] = 0.85 * sum;
    }
    return samples;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: makefanfare <folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    const int rate = 22050;
    const bool ok = writeWave(folder + "/fanfare.wav", rate, fanfare(rate));
    if (!ok)
        std::cerr << "makefanfare: cannot write to " << folder << "\n";
    return ok ? 0 : 1;
}
