/*
 * Gives a scene without a camera a fixed view: a camera that also listens, a light, fog, a few
 * coloured shapes and a text caption. The camera is both the test and the first thing made, so a
 * scene that has one stays untouched and a second call changes nothing. The scene creates the
 * objects, and no pointer to them is kept after the call.
 */
#include "app/demo/DemoView.h"

#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace demo {

void addViewIfEmpty(engine::Scene& scene) {
    if (scene.findComponent<engine::Camera>()) return;
    engine::SceneObject& camera = scene.createObject("View Camera");
    // From height 3, a tilt of 12 degrees drops the view line about 2.1 over the 10 units to the
    // shapes, so it meets them near their centre height of 1.
    camera.transform().setPosition({0, 3, -10});
    camera.transform().setEulerAngles({12, 0, 0});
    camera.addComponent<engine::Camera>();
    camera.addComponent<engine::AudioListener>();
    engine::SceneObject& sun = scene.createObject("View Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<engine::Light>();
    engine::SceneObject& sky = scene.createObject("View Sky");
    auto* environment = sky.addComponent<engine::Environment>();
    environment->fog = true;
    // The ground reaches z 130 (30 plus half of 200), 140 from the camera, so its far edge lies
    // beyond full fog at 120.
    environment->fogStart = 20;
    environment->fogEnd = 120;
    auto shape = [&](const char* name, engine::MeshShape kind, engine::Vec3 at, engine::Vec3 size, engine::Color color) {
        engine::SceneObject& object = scene.createObject(name);
        object.transform().setPosition(at);
        auto* renderer = object.addComponent<engine::MeshRenderer>();
        renderer->shape = kind;
        renderer->size = size;
        renderer->color = color;
        renderer->isStatic = true;
        renderer->rebuildMesh();
    };
    shape("View Ground", engine::MeshShape::Plane, {0, 0, 30}, {200, 1, 200}, {0.45f, 0.55f, 0.35f, 1});
    // Half of the height 2 lies below the centre at y 1, so the shapes rest on the ground at 0.
    shape("View Box", engine::MeshShape::Box, {-2.5f, 1, 0}, {2, 2, 2}, {0.8f, 0.3f, 0.2f, 1});
    shape("View Sphere", engine::MeshShape::Sphere, {0.5f, 1, 1}, {2, 2, 2}, {0.9f, 0.9f, 0.85f, 1});
    shape("View Capsule", engine::MeshShape::Capsule, {3.5f, 1, 0}, {1, 2, 1}, {0.2f, 0.4f, 0.8f, 1});

    // A caption in the screen's top-left corner shows text drawing, Chinese included.
    engine::SceneObject& canvas = scene.createObject("View Canvas");
    canvas.addComponent<engine::ui::RectTransform>();
    auto* c = canvas.addComponent<engine::ui::Canvas>();
    c->referenceResolution = {1280, 720};
    engine::SceneObject& caption = scene.createObject("View Caption", &canvas);
    auto* rect = caption.addComponent<engine::ui::RectTransform>();
    rect->setAnchorMin({0, 1});
    rect->setAnchorMax({0, 1});
    rect->setPivot({0, 1});
    // Anchors and pivot share the top-left corner and y grows upwards, so -24 moves the caption
    // down into the screen.
    rect->setAnchoredPosition({24, -24});
    rect->setSizeDelta({600, 60});
    auto* label = caption.addComponent<engine::ui::Label>();
    label->text = "狙击手 演示 (demo)";
    label->fontSize = 36;
    label->color = {1, 1, 1, 1};
}

} // namespace demo
