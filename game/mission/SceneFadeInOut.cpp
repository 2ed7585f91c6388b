/*
 * Fades a full-screen image toward transparent while a flag is up, then hides the panel and lowers
 * the flag itself.
 */
#include "game/mission/SceneFadeInOut.h"

#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game::mission {

namespace {
// At or below this alpha the panel no longer darkens anything worth keeping it up for.
constexpr float kClearEnough = 0.05f;

engine::Color blend(engine::Color from, engine::Color to, float t) {
    return {engine::lerp(from.r, to.r, t), engine::lerp(from.g, to.g, t), engine::lerp(from.b, to.b, t),
            engine::lerp(from.a, to.a, t)};
}
} // namespace

void SceneFadeInOut::describe(engine::TypeBuilder<SceneFadeInOut>& type) {
    type.field("fadeSpeed", &SceneFadeInOut::fadeSpeed)
        .field("sceneStarting", &SceneFadeInOut::sceneStarting)
        .field("panel", &SceneFadeInOut::panel);
}

void SceneFadeInOut::onFrame() {
    if (!sceneStarting) return;
    engine::SceneObject* screen = panel.get();
    auto* image = screen ? screen->getComponent<engine::ui::Image>() : nullptr;
    if (!image) return;
    // Each frame removes a share of what remains: at speed 1.5 and a 0.02 s frame, alpha goes 1,
    // 0.97, 0.9409. The steps keep shrinking, so the threshold below is what ends the fade.
    image->color = blend(image->color, engine::Color::clear(), fadeSpeed * time().unscaledDelta());
    if (image->color.a <= kClearEnough) {
        // A later fade needs more than the flag: the panel must be active and dark again.
        image->color = engine::Color::clear();
        screen->setActive(false);
        sceneStarting = false;
    }
}

} // namespace game::mission
