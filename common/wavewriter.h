#pragma once

// Writes a mono 8-bit PCM wave file: what the build-time sound makers of both
// programs produce. Plain C++, so that those tools need no Qt.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Samples run from -1 to 1; louder ones are clipped.
inline bool writeWave(const std::string &fileName, int rate, const std::vector<double> &samples)
{
    std::ofstream out(fileName, std::ios::binary);
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    const auto size = static_cast<std::uint32_t>(samples.size());
    out << "RIFF";
    put32(36 + size);
    out << "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate)); // bytes a second
    put16(1);                                // block align
    put16(8);                                // bits a sample
    out << "data";
    put32(size);
    for (const double s : samples) {
        const long value = std::lround(128.0 + 110.0 * std::clamp(s, -1.0, 1.0));
        out.put(static_cast<char>(static_cast<unsigned char>(value)));
    }
    return static_cast<bool>(out);
}
