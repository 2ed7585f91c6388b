/*
 * Flips a group of scene objects between two displays. False and True go through showModel, which
 * sets the whole group from one boolean; the Logo operations touch back6 alone, and the next False
 * or True overrides what they set.
 */
#include "game/mission/MeshFalse.h"

#include "engine/scene/SceneObject.h"

#include <initializer_list>

namespace game::mission {

namespace {
void setActive(const engine::Ref<engine::SceneObject>& target, bool active) {
    if (engine::SceneObject* o = target.get()) o->setActive(active);
}
} // namespace

void MeshFalse::describe(engine::TypeBuilder<MeshFalse>& type) {
    type.field("mesh", &MeshFalse::mesh)
        .field("gun", &MeshFalse::gun)
        .field("back1", &MeshFalse::back1)
        .field("back2", &MeshFalse::back2)
        .field("back3", &MeshFalse::back3)
        .field("back4", &MeshFalse::back4)
        .field("back5", &MeshFalse::back5)
        .field("back6", &MeshFalse::back6)
        .operation("False", &MeshFalse::False)
        .operation("True", &MeshFalse::True)
        .operation("LogoFalse", &MeshFalse::LogoFalse)
        .operation("LogoTrue", &MeshFalse::LogoTrue);
}

// Every object is set outright instead of toggled, so repeating a call changes nothing and the
// state before it does not matter.
void MeshFalse::showModel(bool model) {
    setActive(mesh, model);
    setActive(gun, !model);
    // The list holds addresses, so the loop works on the members without copying the references.
    for (const auto* back : {&back1, &back2, &back3, &back4, &back5}) setActive(*back, !model);
    setActive(back6, model);
}

void MeshFalse::False() { showModel(false); }

void MeshFalse::True() { showModel(true); }

void MeshFalse::LogoFalse() { setActive(back6, false); }

void MeshFalse::LogoTrue() { setActive(back6, true); }

} // namespace game::mission
