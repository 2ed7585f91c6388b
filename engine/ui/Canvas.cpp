/*
 * Keeps a process-wide list of enabled canvases and works out a canvas's scale, root and camera.
 * Enabling adds a canvas to the list; disabling or destroying it goes through unlist(), with
 * m_listed recording membership. The UI system's screen size flows through currentScale() into
 * scaleFor(). Root and camera are found afresh on each call by walking parents or scanning the
 * scene, so changes to either need no notification.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ComponentCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

std::vector<Canvas*>& listed() {
    // Never freed: a canvas kept alive until the process ends may still unlist itself.
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

} // namespace

// Moves the count that CachedComponent compares, so a remembered "no canvas here" is looked up
// again.
Canvas::Canvas() { detail::uiComponentMade(); }

// A canvas freed while still listed (a scene torn down without disable callbacks) must not
// leave a dangling entry behind.
Canvas::~Canvas() { unlist(); }

const std::vector<Canvas*>& Canvas::enabledCanvases() { return listed(); }

void Canvas::onEnable() {
    // A second entry would outlive unlist(), which erases one, and leave a stale pointer in the
    // list.
    if (m_listed) return;
    listed().push_back(this);
    m_listed = true;
}

void Canvas::onDisable() { unlist(); }

void Canvas::unlist() {
    if (!m_listed) return;
    auto& all = listed();
    // m_listed guarantees that find succeeds; erasing the end iterator would be undefined.
    all.erase(std::find(all.begin(), all.end(), this));
    m_listed = false;
}

void Canvas::describe(TypeBuilder<Canvas>& type) {
    type.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("scaleMode", &Canvas::scaleMode)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder);
}

void Canvas::onCreate() {
    if (!object().getComponent<RectTransform>()) object().addComponent<RectTransform>();
}

float Canvas::scaleFor(Vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.0f;
    const Vec2 ref = referenceResolution;
    // The negated comparisons also reject NaN, which would pass a plain "<= 0" test and spoil the
    // logarithms below.
    if (!(ref.x > 0) || !(ref.y > 0) || !std::isfinite(ref.x) || !std::isfinite(ref.y) || !(screen.x > 0) ||
        !(screen.y > 0))
        return 1.0f;
    float match = std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f;
    match = match < 0 ? 0 : (match > 1 ? 1 : match);
    // Blending logarithms makes doubling one axis and halving the other cancel out at match 0.5.
    // For a 1600x600 screen and an 800x600 reference the logs are 1 and 0, so match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::screenSize() const {
    if (const UiSystem* ui = UiSystem::find(runtime())) return ui->screenSize();
    return UiSystem::kDefaultScreenSize;
}

float Canvas::currentScale() const { return scaleFor(screenSize()); }

bool Canvas::isRoot() const {
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

// Keeps walking after the first hit, so the topmost canvas wins over nearer ones; without a canvas
// above, the result is this one.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) root = c;
    return root;
}

// Repeats the walk of rootCanvas() because that method is not const. A nested canvas's own
// renderMode is ignored.
bool Canvas::isWorldSpace() const {
    const Canvas* root = this;
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    return root->renderMode == CanvasRenderMode::WorldSpace;
}

Camera* Canvas::viewCamera() const {
    if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
    return worldViewCamera(object().scene());
}

Camera* Canvas::worldViewCamera(Scene& scene) {
    Camera* best = nullptr;
    for (Camera* c : scene.findComponents<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        // Equal depths go to the lower serial, so the choice does not depend on the order in which
        // the scene lists its cameras.
        if (!best || c->depth < best->depth || (c->depth == best->depth && c->serial() < best->serial())) best = c;
    }
    return best;
}

} // namespace engine::ui
