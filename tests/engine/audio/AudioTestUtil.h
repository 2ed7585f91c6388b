/*
 * Helpers for the audio tests: one builds WAV bytes to feed the decoder, the others measure
 * samples that come out. Both measuring functions take interleaved samples, read the first channel
 * only (left in stereo) and need a channel count of at least 1.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

/// A RIFF/WAVE file in memory; `payload` is the raw data chunk.
inline std::vector<std::uint8_t> wav(int channels, int bits, int rate, const std::vector<std::uint8_t>& payload,
                                     std::uint16_t format = 1, std::uint32_t claimedDataSize = 0) {
    // A claimedDataSize of 0 means the payload's real size; another value goes into the data
    // header alone, which is how a truncated recording is imitated.
    std::vector<std::uint8_t> out;
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::uint32_t v) {
        // Low half first gives the little-endian order WAV uses: 0x12345678 is written as 78 56 34
        // 12.
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    u32(0); // patched below
    tag("WAVE");
    tag("LIST"); // an unrelated chunk with odd size first, to exercise padding
    u32(3);
    out.insert(out.end(), {'a', 'b', 'c', 0});
    tag("fmt ");
    u32(16);
    u16(format);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz 16-bit stereo gives 88200 and 4.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint32_t>(channels * bits / 8));
    u16(static_cast<std::uint32_t>(bits));
    tag("data");
    u32(claimedDataSize ? claimedDataSize : static_cast<std::uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    // The RIFF size leaves out its own 8-byte head, and is known only now that everything is
    // written.
    const std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
    return out;
}

/// Frequency of the loudest tone in one channel of interleaved samples, from zero crossings.
inline double frequency(const std::vector<float>& interleaved, int channels, int rate, std::size_t skipFrames = 0) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    float previous = 0.0f;
    bool havePrevious = false;
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    for (std::size_t i = skipFrames; i < frames; ++i) {
        const float v = interleaved[i * static_cast<std::size_t>(channels)];
        // Only upward crossings count, one per period of a plain tone. A sample of exactly 0
        // counts once, since it is not below 0 when the next one is compared.
        if (havePrevious && previous < 0.0f && v >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
        previous = v;
        havePrevious = true;
    }
    // One crossing spans no period, and last - first would be 0.
    if (crossings < 2) return 0.0;
    // n crossings enclose n - 1 periods: 3 crossings over 200 frames at 44100 Hz give 2 * 44100 /
    // 200 = 441 Hz.
    return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

/// Root mean square of one channel over frames [from, to).
inline double rms(const std::vector<float>& interleaved, int channels, std::size_t from, std::size_t to) {
    double sum = 0.0;
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    to = to < frames ? to : frames;
    // An empty range, or one past the end, reads as 0, the same as silence.
    if (to <= from) return 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double v = interleaved[i * static_cast<std::size_t>(channels)];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

} // namespace audiotest
