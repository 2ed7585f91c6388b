/*
 * Describes a scene in code and registers it as a builder under a fixed build index, so it appears
 * only when the runtime is told to load that index. Once that scene runs, setLoadingProgress finds
 * the bar's fill in it by path and moves the fill's right edge. The change shows with the next
 * frame drawn, so the caller runs one after each step.
 */
#include "app/host/LoadingScreen.h"

#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SettingsKeys.h"
#include "game/core/ShownText.h"
#include "game/frontend/LoadingTip.h"

#include <algorithm>

#include <string>

namespace app {

namespace {

// Must match the object names and nesting that build creates; otherwise the lookup finds nothing
// and the bar silently stands still.
constexpr const char* kFillPath = "Loading Canvas/LoadingBar/Fill";

/// A UI object pinned at the middle of the screen, `y` reference pixels above it.
engine::ui::RectTransform& placed(engine::SceneObject& object, float y, float width, float height) {
    auto* rect = object.addComponent<engine::ui::RectTransform>();
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    rect->setAnchoredPosition({0, y});
    rect->setSizeDelta({width, height});
    return *rect;
}

// The box height follows the font size: size 28 gives 44.8 reference pixels.
void text(engine::Scene& scene, engine::SceneObject& canvas, const char* name, std::string words, float y, int size,
          engine::Color colour) {
    engine::SceneObject& object = scene.createObject(name, &canvas);
    placed(object, y, 1100, static_cast<float>(size) * 1.6f);
    auto* label = object.addComponent<engine::ui::Label>();
    label->text = std::move(words);
    label->fontSize = size;
    label->color = colour;
    label->alignment = engine::ui::TextAnchor::MiddleCenter;
}

void build(engine::Scene& scene, int level) {
    auto* camera = scene.createObject("Loading Camera").addComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = {0.05f, 0.06f, 0.07f, 1};

    engine::SceneObject& canvas = scene.createObject("Loading Canvas");
    canvas.addComponent<engine::ui::RectTransform>();
    canvas.addComponent<engine::ui::Canvas>()->referenceResolution = {1280, 720};
    const engine::Color gold{1, 0.85f, 0.3f, 1};
    text(scene, canvas, "Title", "狙击任务", 170, 76, gold);
    text(scene, canvas, "LoadingText", game::core::shownText("加载中..."), 20, 28, {0.8f, 0.8f, 0.75f, 1});

    // The bar moves as the load goes through its stages (see setLoadingProgress).
    engine::SceneObject& bar = scene.createObject("LoadingBar", &canvas);
    placed(bar, -40, 720, 30);
    bar.addComponent<engine::ui::Image>()->color = {0.1f, 0.1f, 0.1f, 0.9f};
    engine::SceneObject& fill = scene.createObject("Fill", &bar);
    auto* fillRect = fill.addComponent<engine::ui::RectTransform>();
    // Both anchors start on the bar's left edge; progress later moves only the right one.
    fillRect->setAnchorMin({0, 0});
    fillRect->setAnchorMax({0, 1});
    fillRect->setSizeDelta({-6, -6});
    fill.addComponent<engine::ui::Image>()->color = gold;

    text(scene, canvas, "Tip", game::frontend::LoadingTip::tipFor(level), -150, 28, {0.85f, 0.9f, 0.8f, 1});
}

} // namespace

void addLoadingScreen(engine::Runtime& runtime) {
    // Read now and captured by value, since the builder runs after this function has returned; a
    // level stored later does not change the tip.
    const int level =
        runtime.hasSettings() ? runtime.settings().getInt(game::core::kLevel, game::core::kLevelDefault) : 1;
    runtime.setSceneBuilder(kLoadingScene, "loading", [level](engine::Scene& scene) { build(scene, level); });
}

void setLoadingProgress(engine::Runtime& runtime, float done) {
    // Null when another scene is running, and the call then does nothing.
    engine::SceneObject* fill = runtime.scene().findByName(kFillPath);
    auto* rect = fill ? fill->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // At 0.7 the right anchor lies 504 pixels along the 720 wide bar; clamping keeps it within the
    // bar.
    rect->setAnchorMax({std::clamp(done, 0.0f, 1.0f), 1});
}

} // namespace app
