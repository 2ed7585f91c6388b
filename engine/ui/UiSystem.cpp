#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::ui {

namespace {

float distanceFrom(const Camera& camera, const Canvas& canvas) {
    const Vec3 d = canvas.transform().position() - camera.transform().position();
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

/// Pictures need an area; text may overflow an empty rectangle, but not an inside-out one.
bool drawable(Graphic& g) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return false;
    const UiRect r = rt->rect();
    if (!g.needsArea()) return r.width >= 0 && r.height >= 0;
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
    m_worldGraphics = 0;
    std::vector<Canvas*>& roots = m_roots;
    roots.clear();
    Scene& scene = runtime.scene();
    for (Canvas* c : Canvas::enabledCanvases())
        if (&c->scene() == &scene && c->isActiveAndEnabled() && c->isRoot()) roots.push_back(c);
    detail::sortInSceneOrder(roots);
    struct WorldPanel {
        Canvas* canvas;
        const Camera* camera;
    };
    std::vector<std::pair<float, WorldPanel>> world;
    bool defaultKnown = false;
    const Camera* defaultCam = nullptr;
    std::erase_if(roots, [&](Canvas* c) {
        if (c->renderMode != CanvasRenderMode::WorldSpace) return false;
        const Camera* cam = c->worldCamera.get();
        if (!cam || !cam->isActiveAndEnabled()) {
            if (!defaultKnown) defaultCam = Canvas::worldViewCamera(scene);
            defaultKnown = true;
            cam = defaultCam;
        }
        if (cam) world.emplace_back(distanceFrom(*cam, *c), WorldPanel{c, cam});
        return true;
    });
    // Panels in the level come first, farthest first, so nearer captions cover farther ones
    // and the overlay covers them all; they never take pointer hits.
    std::stable_sort(world.begin(), world.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    m_cameras.clear();
    m_worldControls.clear();
    for (const auto& entry : world) {
        detail::walk(entry.second.canvas->object(), m_graphics, m_worldControls);
        m_cameras.resize(m_graphics.size(), entry.second.camera);
    }
    m_worldGraphics = m_graphics.size();
    // Controls on world panels still show their state; only overlay controls are hit.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : roots) detail::walk(c->object(), m_graphics, m_controls);
    m_cameras.resize(m_graphics.size(), nullptr);
}

Graphic* UiSystem::topHit(Vec2 p) const {
    for (auto it = m_graphics.rbegin(); it != m_graphics.rend() - static_cast<std::ptrdiff_t>(m_worldGraphics); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        if (RectTransform* rt = g->rectTransform(); rt && rt->containsScreenPoint(p)) return g;
    }
    return nullptr;
}

Selectable* UiSystem::controlOf(Graphic* top) {
    if (!top) return nullptr; // the topmost graphic blocks what is under it
    for (const SceneObject* o = &top->object(); o; o = o->parent())
        if (Selectable* s = detail::firstControl(*o)) return s->isActiveAndEnabled() ? s : nullptr;
    return nullptr;
}

std::vector<Graphic*> UiSystem::raycast(Runtime& runtime, Vec2 point) {
    collect(runtime);
    const RectTransform::TrustedPass pass;
    const Vec2 p{point.x, m_screen.y - point.y};
    std::vector<Graphic*> hits;
    for (auto it = m_graphics.rbegin(); it != m_graphics.rend() - static_cast<std::ptrdiff_t>(m_worldGraphics); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        if (RectTransform* rt = g->rectTransform(); rt && rt->containsScreenPoint(p)) hits.push_back(g);
    }
    return hits;
}

Selectable* UiSystem::controlAt(Runtime& runtime, Vec2 point) {
    collect(runtime);
    const RectTransform::TrustedPass pass;
    return controlOf(topHit({point.x, m_screen.y - point.y}));
}

void UiSystem::deliver(Runtime& runtime) {
    const auto samples = m_input->pointers();
    // One walk of the UI serves every pointer, until a control's callback may have run game
    // code (a listener, or a control class from outside this module), which can open, close,
    // move or destroy anything.
    bool walked = false;
    const auto controlUnder = [&](Vec2 position) {
        if (!walked) collect(runtime);
        walked = true;
        const RectTransform::TrustedPass pass;
        return controlOf(topHit({position.x, m_screen.y - position.y}));
    };
    std::uint64_t eventsBefore = 0;
    bool callingOwn = false;
    // Asked before the call: afterwards the control itself may be gone.
    const auto calling = [&](const Selectable& c) {
        eventsBefore = detail::uiEventsSent();
        callingOwn = detail::kindOf(c).ownControl;
    };
    const auto called = [&] {
        if (!callingOwn || detail::uiEventsSent() != eventsBefore) walked = false;
    };
    // A pointer that vanished without a release (input lost) ends its press without a click.
    std::erase_if(m_captures, [&](const Capture& c) {
        const bool present = std::any_of(samples.begin(), samples.end(), [&](const PointerSample& s) { return s.id == c.pointer; });
        if (!present)
            if (Selectable* s = c.control.get()) s->cancelPress();
        return !present || !c.control;
    });
    // A control made non-interactable (or switched off) under a held finger lets go of it
    // at once, so a held flag such as "reload" never outlives the control that set it.
    std::erase_if(m_captures, [](const Capture& c) {
        Selectable* s = c.control.get();
        if (!s || (s->interactable && s->isActiveAndEnabled())) return false;
        s->cancelPress();
        s->applyTransition();
        return true;
    });
    Selectable* hovered = nullptr;
    for (const PointerSample& s : samples) {
        Selectable* over = controlUnder(s.position);
        if (s.hovers && !hovered) hovered = over;
        auto capture = std::find_if(m_captures.begin(), m_captures.end(), [&](const Capture& c) { return c.pointer == s.id; });
        if (s.pressed && capture == m_captures.end() && over && over->interactable && !captured(over)) {
            m_captures.push_back({s.id, Ref<Selectable>(over)});
            calling(*over);
            over->pointerDown(s);
            called();
            capture = m_captures.end() - 1;
        } else if (capture != m_captures.end() && s.held) {
            if (Selectable* c = capture->control.get()) {
                calling(*c);
                c->pointerDrag(s, over == c);
                called();
            }
        }
        if (s.released && capture != m_captures.end()) {
            const Ref<Selectable> control = capture->control;
            m_captures.erase(capture);
            if (Selectable* c = control.get()) {
                calling(*c);
                if (s.cancelled) {
                    c->cancelPress();
                    c->applyTransition();
                } else {
                    c->pointerUp(s, controlUnder(s.position) == c);
                }
                called();
            }
        }
    }
    if (m_hovered.get() != hovered) {
        if (Selectable* old = m_hovered.get()) old->setHovered(false);
        if (hovered) hovered->setHovered(true);
        m_hovered = Ref<Selectable>(hovered);
    }
}

bool UiSystem::captured(const Selectable* control) const {
    // A control follows the one finger that pressed it; a second finger landing on a held
    // stick or button must not take it over or press it twice.
    return std::any_of(m_captures.begin(), m_captures.end(), [&](const Capture& c) { return c.control.get() == control; });
}

void UiSystem::beginFrame(Runtime& runtime) {
    if (m_input) deliver(runtime);
    navigate(runtime);
}

Selectable* UiSystem::focused() const { return m_focused.get(); }

void UiSystem::setPadNavigation(bool on) {
    m_padNavigation = on;
    if (!on) setFocus(nullptr);
}

void UiSystem::setFocus(Selectable* control) {
    if (Selectable* old = m_focused.get(); old && old != control) {
        old->setHovered(false);
        old->applyTransition();
    }
    m_focused = control;
}

namespace {

Vec2 centreOf(Selectable& control) {
    auto* rt = control.object().getComponent<RectTransform>();
    if (!rt) return {};
    const auto c = rt->worldCorners();
    return (c[0] + c[2]) * 0.5f;
}

} // namespace

void UiSystem::navigate(Runtime& runtime) {
    const auto* input = runtime.system<Input>();
    if (!input || !m_padNavigation) return;
    // Screen directions with y up, as the layout counts.
    Vec2 step{};
    if (input->keyWentDown(Key::PadUp)) step = {0, 1};
    if (input->keyWentDown(Key::PadDown)) step = {0, -1};
    if (input->keyWentDown(Key::PadLeft)) step = {-1, 0};
    if (input->keyWentDown(Key::PadRight)) step = {1, 0};
    const float sx = input->padAxis(PadAxis::LeftX), sy = input->padAxis(PadAxis::LeftY);
    const float push = std::max(std::fabs(sx), std::fabs(sy));
    if (push > 0.6f && !m_stickLatched) {
        step = std::fabs(sx) > std::fabs(sy) ? Vec2{sx > 0 ? 1.0f : -1.0f, 0} : Vec2{0, sy > 0 ? -1.0f : 1.0f};
        m_stickLatched = true;
    } else if (push < 0.3f) {
        m_stickLatched = false;
    }
    const bool press = input->keyWentDown(Key::PadA);
    if (step == Vec2{} && !press) return;

    collect(runtime);
    Button* chosen = nullptr;
    {
        const RectTransform::TrustedPass pass;
        std::vector<std::pair<Button*, Vec2>> reachable;
        for (Selectable* s : m_controls) {
            auto* b = dynamic_cast<Button*>(s);
            if (!b || !b->interactable || !b->isActiveAndEnabled()) continue;
            const Vec2 c = centreOf(*b);
            // A button under a screen drawn over it (the settings over the menu) is skipped.
            if (controlOf(topHit(c)) == b) reachable.emplace_back(b, c);
        }
        Selectable* current = m_focused.get();
        const auto here = std::find_if(reachable.begin(), reachable.end(), [&](const auto& r) { return r.first == current; });
        if (here == reachable.end()) {
            // The first step (or press) only shows where the focus starts: the topmost button.
            Button* top = nullptr;
            Vec2 best{};
            for (const auto& [b, c] : reachable)
                if (!top || c.y > best.y + 1 || (std::fabs(c.y - best.y) <= 1 && c.x < best.x)) top = b, best = c;
            setFocus(top);
            return;
        }
        if (step != Vec2{}) {
            float bestScore = 0;
            Button* next = nullptr;
            for (const auto& [b, c] : reachable) {
                const Vec2 d = c - here->second;
                const float along = d.x * step.x + d.y * step.y;
                if (b == here->first || along <= 1.0f) continue;
                const float across = std::fabs(d.x * step.y - d.y * step.x);
                const float score = along + 2.0f * across;
                if (!next || score < bestScore) next = b, bestScore = score;
            }
            if (next) setFocus(next);
        } else {
            chosen = here->first;
        }
    }
    // Last: the click runs game code, which may change anything collected above.
    if (chosen) chosen->click();
}

void UiSystem::drawFocus() {
    Selectable* focus = m_focused.get();
    if (!focus || !focus->isActiveAndEnabled()) return;
    auto* rt = focus->object().getComponent<RectTransform>();
    if (!rt) return;
    const auto c = rt->worldCorners(); // lower left, upper left, upper right, lower right; y up
    const float h = m_screen.y;
    const float left = c[0].x, right = c[2].x, top = h - c[2].y, bottom = h - c[0].y;
    const float t = 3.0f;
    const Color gold{1.0f, 0.85f, 0.3f, 1.0f};
    const DrawList2D::Rect uv{0, 0, 1, 1};
    DrawList2D& list = drawList();
    list.addQuad({left - t, top - t, right - left + 2 * t, t}, uv, gold, nullptr);
    list.addQuad({left - t, bottom, right - left + 2 * t, t}, uv, gold, nullptr);
    list.addQuad({left - t, top, t, bottom - top}, uv, gold, nullptr);
    list.addQuad({right, top, t, bottom - top}, uv, gold, nullptr);
}

void UiSystem::render(Runtime& runtime) {
    if (!m_target) m_own.clear();
    collect(runtime);
    // Nothing below runs game code, so each layout is checked once for the whole drawing.
    const RectTransform::TrustedPass pass;
    for (Selectable* s : m_worldControls) s->applyTransition();
    for (Selectable* s : m_controls) s->applyTransition();
    if (Selectable* focus = m_focused.get()) {
        focus->setHovered(true);
        focus->applyTransition();
    }
    const auto contextOf = [&](std::size_t i) { return DrawContext{drawList(), m_screen, m_cameras[i]}; };
    // Text is laid out (and new glyphs rasterised) before the first quad, so the atlas can
    // still grow without invalidating coordinates already in the list.
    for (std::size_t i = 0; i < m_graphics.size(); ++i) m_graphics[i]->prepare(contextOf(i));
    GlyphAtlas::holdSizes(true);
    for (std::size_t i = 0; i < m_graphics.size(); ++i)
        if (drawable(*m_graphics[i])) m_graphics[i]->draw(contextOf(i));
    drawFocus();
    m_gui.color = Color::white();
}

void UiSystem::endFrame(Runtime&) { GlyphAtlas::holdSizes(false); }

void UiSystem::sceneEnding(Runtime&, Scene&) {
    // Controls kept across the load would otherwise stay pressed with no finger left to
    // release them (a stick that keeps walking, a button that stays held).
    const std::vector<Capture> captures = std::move(m_captures);
    m_captures.clear();
    for (const Capture& c : captures)
        if (Selectable* s = c.control.get()) s->cancelPress();
    m_hovered.reset();
    m_focused.reset();
    m_graphics.clear();
    m_controls.clear();
    m_worldControls.clear();
    m_roots.clear();
    m_cameras.clear();
    m_worldGraphics = 0;
}

} // namespace engine::ui
