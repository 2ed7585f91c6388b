#include "game/frontend/AdHelperCalls.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <string_view>

namespace game::frontend::adhelper {

namespace {

engine::Component* find(const engine::Scene& scene) {
    engine::Component* inactive = nullptr;
    for (engine::SceneObject* object : scene.allObjects(true))
        for (const auto& component : object->components()) {
            if (component->isDestroyed() || component->type().name() != kClassName) continue;
            // The registered helper is the live one; a copy left on an inactive object only
            // stands in when there is no other.
            if (component->isActiveAndEnabled()) return component.get();
            if (!inactive) inactive = component.get();
        }
    return inactive;
}

bool call(engine::Scene& scene, std::string_view operation) {
    engine::Component* helper = find(scene);
    if (!helper) return false;
    const engine::OperationInfo* op = helper->type().operation(operation);
    if (!op || op->arg != engine::ArgKind::None) return false;
    op->call(*helper, engine::Value{});
    return true;
}

} // namespace

bool notEnoughPoints(engine::Scene& scene) { return call(scene, "text1"); }

bool levelLocked(engine::Scene& scene) { return call(scene, "text2"); }

bool requestInterstitial(engine::Scene& scene, float seconds) {
    engine::Component* helper = find(scene);
    if (!helper) return false;
    const engine::FieldInfo* field = helper->type().field("insertdelay");
    if (!field || field->type != &engine::fieldTypeOf<float>()) return false;
    *static_cast<float*>(field->address(*helper)) = seconds;
    return true;
}

bool present(const engine::Scene& scene) { return find(scene) != nullptr; }

} // namespace game::frontend::adhelper
