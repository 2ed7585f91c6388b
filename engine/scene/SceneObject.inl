#pragma once

// Template members of SceneObject; included at the end of SceneObject.h.

#include "engine/scene/Registry.h"

namespace engine {

template <class T>
T* SceneObject::addComponent() {
    return static_cast<T*>(addComponent(Registry::global().typeFor<T>()));
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    forEachInChildren(includeInactive, [&](const SceneObject& o) {
        found = o.getComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    forEachInChildren(includeInactive, [&](const SceneObject& o) {
        for (T* t : o.getComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace engine
