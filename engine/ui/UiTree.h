#pragma once

#include <vector>

namespace engine {
class Component;
class SceneObject;
} // namespace engine

namespace engine::ui {
class Canvas;
class Graphic;
class Selectable;
} // namespace engine::ui

namespace engine::ui::detail {

/// What a component class is to the UI, found once per class with a cast and then looked up by
/// its type record (which lives as long as the process), so per-frame walks compare pointers.
struct UiKind {
    bool graphic = false;
    bool control = false;
    /// One of this module's own controls (button, slider, stick, virtual button): its pointer
    /// callbacks run nothing from outside except through the UI events it sends.
    bool ownControl = false;
};

UiKind kindOf(const Component& c);

/// The object's first control, as getComponent<Selectable>() finds it.
Selectable* firstControl(const SceneObject& o);

/// Appends the enabled graphics and controls of an active object and its active descendants,
/// depth first in child order (the draw order: later ones on top). A component that is both a
/// graphic and a control counts as a graphic.
void walk(SceneObject& o, std::vector<Graphic*>& graphics, std::vector<Selectable*>& controls);

/// Puts canvases in the order a depth-first walk of their scene meets them (on one object, in
/// component order): the order equal sort orders and equal distances keep.
void sortInSceneOrder(std::vector<Canvas*>& canvases);

} // namespace engine::ui::detail
