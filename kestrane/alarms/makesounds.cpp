// Writes the program's built-in wave sounds (mono, 8-bit PCM) into a folder:
// alarm.wav, DURIZEVOZ.wav (hour chime) and CHIMES.wav (half-hour chime).
#include "wavewriter.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {
// Times count from the start of the whole sound, so a stroke may begin while earlier ones still
// ring; strokes() adds them up.
struct Stroke
{
    double start;     // seconds
    double frequency; // Hz of the fundamental
    double decay;     // seconds to fall to about a third
};

// A bell: a few inharmonic partials that die away.
double bell(double t, const Stroke &stroke)
{
    // Silent until struck. Without this test age would be negative and the envelope wrong.
    if (t < stroke.start)
        return 0.0;
    const double age = t - stroke.start;
    // The stroke swells over its first 4 ms instead of starting at full strength: at an age of 2
    // ms the factor is 0.5.
    const double attack = std::min(1.0, age / 0.004);
    const double envelope = attack * std::exp(-age / stroke.decay);
    const double partials[][2] = {{1.0, 1.0}, {2.0, 0.5}, {2.76, 0.3}, {5.4, 0.12}};
    double sum = 0.0;
    for (const auto &partial : partials)
        sum += partial[1] * std::sin(2 * std::numbers::pi * stroke.frequency * partial[0] * age);
    // 1.92 is the sum of the partials' weights, 1.0 + 0.5 + 0.3 + 0.12, so one bell stays within
    // -1 to 1.
    return envelope * sum / 1.92;
}

std::vector<double> strokes(int rate, double seconds, const std::vector<Stroke> &list)
{
    // The fraction of a sample is cut off: 11127 * 1.6 = 17803.2 gives 17803 samples.
    std::vector<double> samples(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double sum = 0.0;
        for (const Stroke &stroke : list)
            sum += bell(t, stroke);
        // The factor leaves room for strokes that overlap; a sum that still passes 1 is cut by the
        // clamp in writeWave.
        samples[i] = 0.8 * sum;
    }
    return samples;
}

// Three short beeps and a pause: loops without a click.
std::vector<double> alarmTone(int rate)
{
    std::vector<double> samples(static_cast<std::size_t>(rate * 1.0));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double inBeep = std::fmod(t, 0.2);
        // Beeps begin at 0, 0.2 and 0.4 s and last 0.12 s each. At 0.45 s inBeep is 0.05, so it
        // sounds; at 0.65 s the sample keeps its initial 0, which is silence.
        if (t < 0.6 && inBeep < 0.12) {
            // Fades each beep in and out over 5 ms: 2.5 ms after its start or before its end the
            // edge is 0.5.
            const double edge = std::min({1.0, inBeep / 0.005, (0.12 - inBeep) / 0.005});
            samples[i] = 0.9 * edge * std::sin(2 * std::numbers::pi * 1760.0 * t);
        }
    }
    return samples;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: makesounds <folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    const int hourRate = 11025;
    const std::vector<Stroke> hour = {{0.0, 659.3, 0.9}, {0.8, 523.3, 0.9}, {1.6, 587.3, 0.9},
                                      {2.4, 392.0, 1.4}, {3.6, 392.0, 1.0}, {4.4, 587.3, 1.0},
                                      {5.2, 659.3, 1.0}, {6.0, 523.3, 0.35}};
    const int halfRate = 11127;
    const std::vector<Stroke> half = {{0.0, 784.0, 0.35}, {0.5, 659.3, 0.4}};
    // The first file that fails ends the chain, and the ones after it are not written.
    const bool ok = writeWave(folder + "/alarm.wav", 22050, alarmTone(22050)) &&
                    writeWave(folder + "/DURIZEVOZ.wav", hourRate, strokes(hourRate, 6.8, hour)) &&
                    writeWave(folder + "/CHIMES.wav", halfRate, strokes(halfRate, 1.6, half));
    if (!ok)
        std::cerr << "makesounds: cannot write to " << folder << "\n";
    return ok ? 0 : 1;
}
