/*
 * Keeps a list of pointer samples that code edits between frames: a call finds or creates the
 * sample for its id and sets flags on it, and endFrame drops lifted fingers and clears the
 * one-frame edges.
 */
#include "engine/ui/PointerInput.h"

#include <algorithm>

namespace engine::ui {

// The reference points into the vector, so a later call that adds a new id can invalidate it.
PointerSample& ScriptedPointers::sample(int id) {
    for (PointerSample& s : m_samples)
        if (s.id == id) return s;
    PointerSample& s = m_samples.emplace_back();
    s.id = id;
    return s;
}

void ScriptedPointers::press(int id, Vec2 position, bool mouse) {
    PointerSample& s = sample(id);
    s.position = position;
    s.held = true;
    s.pressed = true;
    // Sticky: after hover(), a press without the mouse flag still counts as the mouse.
    s.hovers = mouse || s.hovers;
}

void ScriptedPointers::move(int id, Vec2 position) { sample(id).position = position; }

void ScriptedPointers::release(int id) {
    PointerSample& s = sample(id);
    s.held = false;
    s.released = true;
}

void ScriptedPointers::cancel(int id) {
    release(id);
    sample(id).cancelled = true;
}

void ScriptedPointers::tap(int id, Vec2 position) {
    press(id, position);
    release(id);
}

void ScriptedPointers::hover(Vec2 position, int id) {
    PointerSample& s = sample(id);
    s.position = position;
    s.hovers = true;
}

void ScriptedPointers::endFrame(Runtime&) {
    // Fingers that lifted are gone; a mouse stays where it is.
    std::erase_if(m_samples, [](const PointerSample& s) { return s.released && !s.hovers; });
    // Runs after the erase, which still needs `released`.
    for (PointerSample& s : m_samples) s.pressed = s.released = s.cancelled = false;
}

} // namespace engine::ui
