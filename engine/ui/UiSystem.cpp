#include "engine/ui/UiSystem.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

void walk(SceneObject& o, std::vector<Graphic*>& graphics, std::vector<Selectable*>& controls) {
    if (!o.activeInScene()) return;
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) graphics.push_back(g);
        else if (auto* s = dynamic_cast<Selectable*>(c.get())) controls.push_back(s);
    }
    for (Transform* child : o.transform().children()) walk(child->object(), graphics, controls);
}

/// Pictures need an area; text may overflow an empty rectangle, but not an inside-out one.
bool drawable(Graphic& g) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return false;
    const UiRect r = rt->rect();
    if (dynamic_cast<Label*>(&g)) return r.width >= 0 && r.height >= 0;
    return r.width > 0 && r.height > 0;
}

} // namespace

UiSystem::UiSystem() : m_gui(*this) {}
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::find(Runtime& runtime) { return runtime.system<UiSystem>(); }

void UiSystem::setScreenSize(Vec2 pixels) {
    m_screen = {std::isfinite(pixels.x) ? std::max(pixels.x, 1.0f) : kDefaultScreenSize.x,
                std::isfinite(pixels.y) ? std::max(pixels.y, 1.0f) : kDefaultScreenSize.y};
}

void UiSystem::collect(Runtime& runtime) {
    m_graphics.clear();
    m_controls.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : runtime.scene().findComponents<Canvas>())
        if (c->isActiveAndEnabled() && c->isRoot()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : roots) walk(c->object(), m_graphics, m_controls);
}

std::vector<Graphic*> UiSystem::raycast(Runtime& runtime, Vec2 point) {
    collect(runtime);
    const Vec2 p{point.x, m_screen.y - point.y};
    std::vector<Graphic*> hits;
    for (auto it = m_graphics.rbegin(); it != m_graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        if (RectTransform* rt = g->rectTransform(); rt && rt->containsScreenPoint(p)) hits.push_back(g);
    }
    return hits;
}

Selectable* UiSystem::controlAt(Runtime& runtime, Vec2 point) {
    const std::vector<Graphic*> hits = raycast(runtime, point);
    if (hits.empty()) return nullptr; // the topmost graphic blocks what is under it
    Selectable* s = hits.front()->object().getComponentInParent<Selectable>();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}

void UiSystem::deliver(Runtime& runtime) {
    const auto samples = m_input->pointers();
    // A pointer that vanished without a release (input lost) ends its press without a click.
    std::erase_if(m_captures, [&](const Capture& c) {
        const bool present = std::any_of(samples.begin(), samples.end(), [&](const PointerSample& s) { return s.id == c.pointer; });
        if (!present)
            if (Selectable* s = c.control.get()) s->cancelPress();
        return !present || !c.control;
    });
    Selectable* hovered = nullptr;
    for (const PointerSample& s : samples) {
        Selectable* over = controlAt(runtime, s.position);
        if (s.hovers && !hovered) hovered = over;
        auto capture = std::find_if(m_captures.begin(), m_captures.end(), [&](const Capture& c) { return c.pointer == s.id; });
        if (s.pressed && capture == m_captures.end() && over && over->interactable) {
            m_captures.push_back({s.id, Ref<Selectable>(over)});
            over->pointerDown(s);
            capture = m_captures.end() - 1;
        } else if (capture != m_captures.end() && s.held) {
            if (Selectable* c = capture->control.get()) c->pointerDrag(s, over == c);
        }
        if (s.released && capture != m_captures.end()) {
            const Ref<Selectable> control = capture->control;
            m_captures.erase(capture);
            if (Selectable* c = control.get()) c->pointerUp(s, controlAt(runtime, s.position) == c);
        }
    }
    if (m_hovered.get() != hovered) {
        if (Selectable* old = m_hovered.get()) old->setHovered(false);
        if (hovered) hovered->setHovered(true);
        m_hovered = Ref<Selectable>(hovered);
    }
}

void UiSystem::beginFrame(Runtime& runtime) {
    if (m_input) deliver(runtime);
}

void UiSystem::render(Runtime& runtime) {
    if (!m_target) m_own.clear();
    collect(runtime);
    for (Selectable* s : m_controls) s->applyTransition();
    DrawContext context{drawList(), m_screen};
    // Text is laid out (and new glyphs rasterised) before the first quad, so the atlas can
    // still grow without invalidating coordinates already in the list.
    for (Graphic* g : m_graphics) g->prepare(context);
    GlyphAtlas::holdSizes(true);
    for (Graphic* g : m_graphics)
        if (drawable(*g)) g->draw(context);
    m_gui.color = Color::white();
}

void UiSystem::endFrame(Runtime&) { GlyphAtlas::holdSizes(false); }

void UiSystem::sceneEnding(Runtime&, Scene&) {
    m_captures.clear();
    m_hovered.reset();
    m_graphics.clear();
    m_controls.clear();
}

} // namespace engine::ui
