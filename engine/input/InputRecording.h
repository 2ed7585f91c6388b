#pragma once

#include "engine/input/InputEvent.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Input events by frame, for replaying a session into a headless runtime.
///
/// File format (JSON):
///   {"format": "sniper-input", "version": 1,
///    "frames": [{"frame": 0, "events": [EVENT, ...]}, ...]}
/// "frame" counts frames from the start of the recording (0 is the first frame recorded);
/// frames without events are left out; frames are in increasing order. Each EVENT is an
/// object with exactly these members:
///   {"keyDown": "Q"}  {"keyUp": "Escape"}                key names as keyName() spells them
///   {"pointer": [x, y]}                                   mouse cursor position, pixels
///   {"mouseMotion": [dx, dy]}                              relative mouse movement, pixels
///   {"wheel": [x, y]}                                      mouse wheel steps
///   {"touchBegan": id, "at": [x, y]}   {"touchMoved": id, "at": [x, y]}
///   {"touchEnded": id, "at": [x, y]}   {"touchCancelled": id}
///   {"axis": "sagsol", "value": 0.5}                      on-screen stick value
///   {"button": "Jump", "held": true}                      on-screen button
struct InputRecording {
    struct Frame {
        std::uint64_t frame = 0;
        std::vector<InputEvent> events;
    };
    std::vector<Frame> frames;

    std::string toJson() const;
    /// False, with the reason logged, when the file cannot be written.
    bool save(const std::filesystem::path& file) const;

    /// Parses a recording. A broken file (not JSON, wrong format or version, frames out of
    /// order) gives nothing; a bad event is skipped. Every problem is logged as one line naming
    /// `fileName`, the frame and the event.
    static std::optional<InputRecording> parse(std::string_view text, const std::string& fileName);
    static std::optional<InputRecording> load(const std::filesystem::path& file);
};

} // namespace engine
