#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Where scene data's sound clips come from, and the cache that makes each one once.
///
/// A clip is asked for by a key, the same one scene files hold:
///   - a WAV file path, relative to the sound folder unless absolute: "sounds/shot.wav";
///   - a generator description, a JSON object:
///       {"generate": "tone", "wave": "sine"|"square"|"triangle"|"sawtooth", "frequency": Hz,
///        "endFrequency": Hz, "seconds": s, "volume": 0..1, "sampleRate": Hz,
///        "attack": s, "decay": s, "sustain": 0..1, "release": s}
///       {"generate": "noise", "seconds": s, "volume": 0..1, "seed": n, "sampleRate": Hz,
///        "attack": s, "decay": s, "sustain": 0..1, "release": s}
///     (every member but "generate" optional; defaults as in ToneSpec and NoiseSpec).
/// A key that cannot be made into a clip (a missing or malformed file, values out of range)
/// gives an empty clip, logged once per key with the file and the reason; the game plays
/// silence there. Main thread only.
class ClipLibrary {
public:
    static ClipLibrary& global();

    /// Folder relative file keys are read from. Default: $SNIPER_ASSETS_DIR when set, else
    /// the working folder.
    void setFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return m_folder; }

    /// The clip for `key`, made on first use; null when it cannot be made.
    AudioClipRef get(std::string_view key);
    /// Forgets every cached clip (clips still held elsewhere stay valid).
    void clear() { m_cache.clear(); }

    /// Checks the shape of a generator description without making the clip. Empty when
    /// sound, else the problem.
    static std::string checkDescription(std::string_view json);

private:
    ClipLibrary();
    AudioClipRef make(const std::string& key);

    std::filesystem::path m_folder;
    std::map<std::string, AudioClipRef, std::less<>> m_cache;
};

} // namespace engine
