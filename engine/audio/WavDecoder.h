#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

/// The outcome of reading a WAV file: a clip, or the reason there is none. `warning` notes
/// a file that was read despite a fault (a data chunk shorter than its header says).
struct WavResult {
    AudioClipRef clip;
    std::string error;
    std::string warning;
};

/// Reads RIFF/WAVE PCM with 8-bit (unsigned) or 16-bit samples, mono or stereo, including
/// the extensible header when its sub-format is PCM. Never throws; anything else is an error.
WavResult decodeWav(std::span<const std::uint8_t> bytes, const std::string& name, const std::string& key = {});
/// decodeWav on the contents of `file`; a file that cannot be read is an error.
WavResult loadWavFile(const std::filesystem::path& file, const std::string& key = {});

} // namespace engine
