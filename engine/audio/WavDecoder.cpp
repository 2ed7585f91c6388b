/*
 * Turns the bytes of a WAV file into a clip of 16-bit samples. The file loader reads everything
 * into memory and hands it to the decoder, which checks the 12-byte header, walks the chunks to
 * find the format and the sample data, and converts the samples once both are known. Failures come
 * back as text in the result; nothing is logged here. Multi-byte numbers are assembled byte by
 * byte as little-endian, so neither host byte order nor alignment matters.
 */
#include "engine/audio/WavDecoder.h"

#include "engine/core/Log.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 384000;

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool tagIs(const std::uint8_t* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

struct Format {
    bool found = false;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
};

// Returns the problem, or an empty string on success. `found` is set last, so a rejected chunk
// never counts as a format. The byte rate and block size at offsets 8 to 13 are not read; the
// decoder works out the frame size from channels and bits, which is why only the combinations
// accepted here may pass.
std::string readFormat(const std::uint8_t* p, std::uint32_t size, Format& out) {
    if (size < 16) return "the format chunk is too short";
    std::uint16_t format = u16(p);
    out.channels = u16(p + 2);
    out.sampleRate = u32(p + 4);
    out.bits = u16(p + 14);
    if (format == kFormatExtensible) {
        // The sub-format GUID starts with the plain format code.
        if (size < 40) return "the extensible format chunk is too short";
        // The extension's length, valid bits and channel mask fill bytes 16 to 23, so the 16-byte
        // GUID starts at 24 and the chunk needs 40 bytes.
        format = u16(p + 24);
    }
    if (format != kFormatPcm) return cat("sample format ", format, " is not PCM");
    if (out.channels != 1 && out.channels != 2) return cat(out.channels, " channels (only mono and stereo are played)");
    if (out.bits != 8 && out.bits != 16) return cat(out.bits, "-bit samples (only 8 and 16 bits are read)");
    if (out.sampleRate == 0 || out.sampleRate > kMaxSampleRate) return cat("sample rate ", out.sampleRate, " Hz");
    out.found = true;
    return {};
}

} // namespace

WavResult decodeWav(std::span<const std::uint8_t> bytes, const std::string& name, const std::string& key) {
    WavResult result;
    // The length test must come first, since the tag tests read up to byte 11. The RIFF size in
    // bytes 4 to 7 is ignored.
    if (bytes.size() < 12 || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE")) {
        result.error = "not a RIFF/WAVE file";
        return result;
    }
    Format format;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = u32(chunk + 4);
        const std::size_t available = bytes.size() - (at + 8);
        if (tagIs(chunk, "fmt ")) {
            // readFormat() checks only the size it is given, so that size must first be known to
            // lie inside the buffer.
            if (size > available) {
                result.error = "the format chunk runs past the end of the file";
                return result;
            }
            if (std::string e = readFormat(chunk + 8, size, format); !e.empty()) {
                result.error = e;
                return result;
            }
        } else if (tagIs(chunk, "data")) {
            data = chunk + 8;
            dataSize = size;
            if (size > available) {
                // Recorders that were cut off leave the header's size larger than the file.
                result.warning = cat("the data chunk claims ", size, " bytes but ", available, " remain; read what is there");
                dataSize = available;
            }
            // With the format already known the walk can stop. If the data came first, it goes on
            // looking for the format, so either order works.
            if (format.found) break;
        }
        // Chunks are padded to an even size.
        const std::size_t step = 8 + static_cast<std::size_t>(size) + (size & 1u);
        // Comparing with the bytes left keeps `at` within the buffer. A last chunk that is cut
        // short or lacks its pad byte ends the walk, and the checks below judge what was found.
        if (step > bytes.size() - at) break;
        at += step;
    }
    if (!format.found) {
        result.error = "no format chunk";
        return result;
    }
    if (!data) {
        result.error = "no data chunk";
        return result;
    }
    const std::size_t bytesPerFrame = static_cast<std::size_t>(format.channels) * (format.bits / 8u);
    // The division drops a partial last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, give
    // 2 frames. The divisor cannot be zero, because readFormat() accepts only 1 or 2 channels and
    // 8 or 16 bits.
    const std::size_t frames = dataSize / bytesPerFrame;
    if (frames == 0) {
        result.error = "no samples";
        return result;
    }
    std::vector<std::int16_t> samples(frames * format.channels);
    // Unsigned 8-bit samples are centred on 128, so 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if (format.bits == 8) {
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
    } else {
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(u16(data + 2 * i));
    }
    result.clip = std::make_shared<AudioClip>(name, static_cast<int>(format.sampleRate), format.channels,
                                              std::move(samples), key);
    return result;
}

WavResult loadWavFile(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        WavResult result;
        result.error = "cannot be opened";
        return result;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The clip is named after the file without folder or extension, so "sounds/shot.wav" gives
    // "shot". An empty file fails the decoder's header check.
    return decodeWav(bytes, file.stem().string(), key);
}

} // namespace engine
