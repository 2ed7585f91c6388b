#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/System.h"

#include <span>
#include <vector>

namespace engine::ui {

/// One pointer as the UI reads it at the start of a frame: the mouse (id 0 by convention) or a
/// finger. Positions are screen pixels from the top-left corner, y down, as windows report them.
struct PointerSample {
    int id = 0;
    Vec2 position;
    bool held = false;      // down now
    bool pressed = false;   // went down since the last frame
    bool released = false;  // went up since the last frame
    bool hovers = false;    // a mouse: highlights what it is over without being pressed
    /// With `released`: the system took the finger away (a call, a gesture), so the press
    /// ends without a click.
    bool cancelled = false;
};

/// What the UI system reads pointers from; the input module implements it, tests feed it.
class PointerInput {
public:
    virtual ~PointerInput() = default;
    /// Every pointer known this frame; fingers that went up this frame are still listed, with
    /// `released` set.
    virtual std::span<const PointerSample> pointers() const = 0;
};

/// Pointers driven by code (tests, tools, replays). Changes made between frames are what the
/// next frame sees; the pressed and released edges clear at the end of that frame. Add it to
/// the runtime as a system (before the UI system) and hand it to the UI system.
class ScriptedPointers final : public PointerInput, public System {
public:
    void press(int id, Vec2 position, bool mouse = false);
    void move(int id, Vec2 position);
    void release(int id);
    /// The finger is taken away without lifting: the press ends without a click.
    void cancel(int id);
    /// A press and a release in the same frame.
    void tap(int id, Vec2 position);
    /// The mouse moves without a button down (hover).
    void hover(Vec2 position, int id = 0);

    std::span<const PointerSample> pointers() const override { return m_samples; }
    void endFrame(Runtime&) override;

private:
    PointerSample& sample(int id);
    std::vector<PointerSample> m_samples;
};

} // namespace engine::ui
