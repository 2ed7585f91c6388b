/*
 * Builds a scene in code: a dark camera background and one line of white text. addLoadingScreen()
 * only hands build() to the runtime under kLoadingScene, and the objects are made when that index
 * is loaded, so registration has to come before the load. The layout needs no scene file.
 */
#include "app/host/LoadingScreen.h"

#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

void build(engine::Scene& scene) {
    auto* camera = scene.createObject("Loading Camera").addComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = {0.05f, 0.06f, 0.07f, 1};

    engine::SceneObject& canvas = scene.createObject("Loading Canvas");
    canvas.addComponent<engine::ui::RectTransform>();
    canvas.addComponent<engine::ui::Canvas>()->referenceResolution = {1280, 720};
    engine::SceneObject& notice = scene.createObject("LoadingText", &canvas);
    auto* rect = notice.addComponent<engine::ui::RectTransform>();
    // Both anchors sit in the middle of the bottom edge, and the offset lifts the notice 60 units
    // from there.
    rect->setAnchorMin({0.5f, 0});
    rect->setAnchorMax({0.5f, 0});
    rect->setAnchoredPosition({0, 60});
    rect->setSizeDelta({400, 40});
    auto* label = notice.addComponent<engine::ui::Label>();
    // The mission scene's own loading notice says the same.
    label->text = "加载中...";
    label->fontSize = 26;
    label->color = {1, 1, 1, 1};
    label->alignment = engine::ui::TextAnchor::MiddleCenter;
}

} // namespace

void addLoadingScreen(engine::Runtime& runtime) { runtime.setSceneBuilder(kLoadingScene, "loading", build); }

} // namespace app
