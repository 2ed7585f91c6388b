#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>

namespace engine::ui::detail {

/// Counts the UI components (layouts, canvases, graphics, controls) made so far. A new one can
/// become the first of its kind on an object, so remembered look-ups start over when it moves.
/// Main thread only.
std::uint64_t uiComponentsMade();
/// Called from the constructors of those classes.
void uiComponentMade();

/// What `object.getComponent<T>()` returns, remembered between calls: the answer stands while
/// no UI component has been made since and the remembered one is still alive (a destroyed one
/// reads empty through its weak handle). Only for T among the classes that call
/// uiComponentMade(); the object asked about must stay the same.
template <class T>
class CachedComponent {
public:
    T* get(const SceneObject& object) {
        if (m_known && m_made == uiComponentsMade()) {
            if (m_found.id().empty()) return nullptr;
            if (T* t = m_found.get(); t && !t->isDestroyed()) return t;
        }
        T* t = object.getComponent<T>();
        m_found = Ref<T>(t);
        m_made = uiComponentsMade();
        m_known = true;
        return t;
    }
    void forget() { m_known = false; }

private:
    Ref<T> m_found;
    std::uint64_t m_made = 0;
    bool m_known = false;
};

} // namespace engine::ui::detail
