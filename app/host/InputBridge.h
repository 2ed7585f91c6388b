#pragma once

#include "app/host/InputLayer.h"
#include "engine/input/Input.h"
#include "engine/platform/InputSink.h"
#include "engine/ui/PointerInput.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace app {

/// Joins the window to the game's input: window events go into the input system's queue, and
/// the UI reads its pointers back from the input system's state of the frame, so buttons, the
/// on-screen stick and game code all see the same presses. The window reports positions from
/// the bottom-left corner; input and UI count from the top-left, so heights are flipped here.
/// While the pointer is locked for looking around the mouse is no pointer for the UI: its
/// buttons belong to the game then, and the hidden cursor may rest on any control.
class InputBridge final : public engine::platform::InputSink, public engine::ui::PointerInput {
public:
    /// `screenHeight` gives the current window height in pixels; `pointerLocked` whether the
    /// pointer is locked now (none: never).
    InputBridge(engine::Input& input, std::function<float()> screenHeight, std::function<bool()> pointerLocked = {});

    // --- from the window ------------------------------------------------------------------
    void keyDown(engine::platform::Key key, bool repeat) override;
    void keyUp(engine::platform::Key key) override;
    void pointerDown(engine::platform::PointerButton button, engine::Vec2 position) override;
    void pointerUp(engine::platform::PointerButton button, engine::Vec2 position) override;
    void pointerMoved(engine::Vec2 position, engine::Vec2 delta) override;
    void wheel(engine::Vec2 steps) override;
    void touch(std::int64_t id, engine::platform::TouchPhase phase, engine::Vec2 position) override;
    void focusChanged(bool focused) override;
    void padConnected(bool connected) override;
    void padAxis(engine::platform::PadAxis axis, float value) override;
    void padButton(engine::platform::PadButton button, bool down) override;

    // --- to the UI ------------------------------------------------------------------------
    std::span<const engine::ui::PointerSample> pointers() const override;

    /// A layer over the game that takes its share of the input first (not owned; null: none).
    void setLayer(InputLayer* layer) { m_layer = layer; }

    /// The input key for a window key; None for keys the game has no use for.
    static engine::Key keyFor(engine::platform::Key key);

private:
    engine::Vec2 flip(engine::Vec2 position) const { return {position.x, m_screenHeight() - position.y}; }
    void press(engine::Key key);
    void release(engine::Key key);
    bool modal() const { return m_layer && m_layer->modal(); }
    /// True, handing the press to the layer, when the layer takes it.
    bool layerTakes(std::int64_t pointer, engine::Vec2 position);

    engine::Input& m_input;
    std::function<float()> m_screenHeight;
    std::function<bool()> m_pointerLocked;
    std::set<engine::Key> m_held;          // released when the window loses focus
    std::map<std::int64_t, int> m_fingers; // window finger ids to small input ids
    int m_nextFinger = 1;
    InputLayer* m_layer = nullptr;
    std::set<std::int64_t> m_layerPointers; // pressed on the layer: their moves and lifts are its own
    mutable std::vector<engine::ui::PointerSample> m_samples;
};

} // namespace app
