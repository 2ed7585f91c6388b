#pragma once

#include "engine/core/Vec.h"
#include "engine/platform/InputSink.h"

#include <cstdint>

namespace app {

/// Something drawn over the game that takes window input before the game sees it, as the
/// phone's own windows (the host's dialogs and adverts) sit over the game's surface. Positions
/// are screen pixels from the top-left corner. Main thread only.
class InputLayer {
public:
    /// The pointer id of the mouse.
    static constexpr std::int64_t kMousePointer = 0;

    virtual ~InputLayer() = default;
    /// True while the layer covers the game: every key, wheel step and new press goes to it.
    virtual bool modal() const = 0;
    /// True when a press at this point lands on the layer rather than on the game.
    virtual bool takesPress(engine::Vec2 position) const = 0;

    /// `pointer` is 0 for the mouse, a finger's own id otherwise. A press the layer took comes
    /// back here until that pointer lifts.
    virtual void pressed(std::int64_t pointer, engine::Vec2 position) = 0;
    virtual void released(std::int64_t pointer, engine::Vec2 position, bool cancelled) = 0;
    /// The mouse moved (hover), whoever holds it.
    virtual void hovered(engine::Vec2 position) = 0;
    /// A key went down; true when the layer took it (a modal layer takes every key), so the
    /// game never sees it.
    virtual bool key(engine::platform::Key key) = 0;
};

} // namespace app
