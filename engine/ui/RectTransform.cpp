#include "engine/ui/RectTransform.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::ui {

namespace {

// The current trusted pass (0: none) and the last mark handed out.
std::uint64_t g_trusted = 0;
std::uint64_t g_passes = 0;

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Bit for bit, so a sign of zero or a NaN written from outside counts as a change.
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }
bool same(const UiRect& a, const UiRect& b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.width, b.width) && same(a.height, b.height);
}

HandleId handleOf(const Component* c) { return c ? c->handle() : HandleId{}; }

} // namespace

RectTransform::RectTransform() { detail::uiComponentMade(); }

void RectTransform::describe(TypeBuilder<RectTransform>& type) {
    type.field("anchorMin", &RectTransform::m_anchorMin)
        .field("anchorMax", &RectTransform::m_anchorMax)
        .field("anchoredPosition", &RectTransform::m_anchoredPosition)
        .field("sizeDelta", &RectTransform::m_sizeDelta)
        .field("pivot", &RectTransform::m_pivot)
        // Where the layout last put the transform: copies of a template carry it, so a copy
        // placed somewhere else can tell that it was moved.
        .field("layoutSynced", &RectTransform::m_synced)
        .field("layoutPosition", &RectTransform::m_written);
}

void RectTransform::sanitise() {
    struct Entry {
        Vec2* value;
        const char* name;
        float fallback;
    };
    const Entry entries[] = {{&m_anchorMin, "anchorMin", 0.0f},
                             {&m_anchorMax, "anchorMax", 0.0f},
                             {&m_anchoredPosition, "anchoredPosition", 0.0f},
                             {&m_sizeDelta, "sizeDelta", 0.0f},
                             {&m_pivot, "pivot", 0.5f}};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        Vec2& v = *entries[i].value;
        if (std::isfinite(v.x) && std::isfinite(v.y)) continue;
        if (!std::isfinite(v.x)) v.x = entries[i].fallback;
        if (!std::isfinite(v.y)) v.y = entries[i].fallback;
        const auto bit = static_cast<std::uint8_t>(1u << i);
        if (!(m_reported & bit)) {
            m_reported |= bit;
            log::error(cat("RectTransform on \"", object().name(), "\": ", entries[i].name,
                           " is not a finite number; ", entries[i].fallback, " used instead"));
        }
    }
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* parent = object().parent();
    if (parent != m_parentObject) {
        m_parentObject = parent;
        m_parentRect.forget();
    }
    return parent ? m_parentRect.get(*parent) : nullptr;
}

Canvas* RectTransform::ownCanvas() { return m_canvas.get(object()); }

Vec2 RectTransform::anchorReference(const UiRect& parent) const {
    const Vec2 fraction = lerp2(m_anchorMin, m_anchorMax, m_pivot);
    return parent.min() + mul(parent.size(), fraction);
}

void RectTransform::writeLocal(Vec2 local) {
    Transform& t = transform();
    const Vec3 now = t.localPosition();
    if (now.x != local.x || now.y != local.y) t.setLocalPosition({local.x, local.y, now.z});
    m_written = local;
    m_synced = true;
}

void RectTransform::sync() {
    if (m_checkedIn != 0 && m_checkedIn == g_trusted) return;
    if (!upToDate()) layout();
    m_checkedIn = g_trusted;
}

bool RectTransform::upToDate() {
    if (!m_remembered || !m_synced) return false;
    const Vec2 fields[5] = {m_anchorMin, m_anchorMax, m_anchoredPosition, m_sizeDelta, m_pivot};
    for (std::size_t i = 0; i < 5; ++i)
        if (!same(fields[i], m_fieldsSeen[i])) return false;
    // Which canvas the object has does not matter, only whether it is a root and its settings.
    Canvas* canvas = ownCanvas();
    const bool root = canvas && canvas->isRoot();
    switch (m_mode) {
    case Mode::Element: {
        if (root) return false;
        RectTransform* parent = parentRect();
        if (handleOf(parent) != m_parentSeen) return false;
        if (parent && !same(parent->rect(), m_parentRectSeen)) return false;
        // Someone moved the transform: the layout takes the new position on.
        const Vec3 lp = transform().localPosition();
        return Vec2{lp.x, lp.y} == m_written;
    }
    case Mode::WorldCanvas: {
        if (!root || canvas->renderMode != CanvasRenderMode::WorldSpace) return false;
        const Vec3 lp = transform().localPosition();
        return same(Vec2{lp.x, lp.y}, m_written);
    }
    case Mode::ScreenCanvas:
        if (!root || canvas->renderMode == CanvasRenderMode::WorldSpace) return false;
        return same(canvas->screenSize(), m_screenSeen) && static_cast<int>(canvas->scaleMode) == m_scaleModeSeen &&
               same(canvas->scaleFactor, m_scaleFactorSeen) && same(canvas->referenceResolution, m_referenceSeen) &&
               same(canvas->matchWidthOrHeight, m_matchSeen) && transform().poseVersion() == m_poseSeen;
    }
    return false;
}

void RectTransform::remember(Mode mode, const Canvas* canvas, const RectTransform* parent, const UiRect& parentRect) {
    m_mode = mode;
    m_fieldsSeen = {m_anchorMin, m_anchorMax, m_anchoredPosition, m_sizeDelta, m_pivot};
    // A root canvas with absurd scale settings can leave a field that is not a number; such a
    // layout is redone (and its field reported) on every read, as it always was.
    m_remembered = std::all_of(m_fieldsSeen.begin(), m_fieldsSeen.end(),
                               [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); });
    m_parentSeen = handleOf(parent);
    m_parentRectSeen = parentRect;
    if (mode == Mode::ScreenCanvas && canvas) {
        m_screenSeen = canvas->screenSize();
        m_scaleModeSeen = static_cast<int>(canvas->scaleMode);
        m_scaleFactorSeen = canvas->scaleFactor;
        m_referenceSeen = canvas->referenceResolution;
        m_matchSeen = canvas->matchWidthOrHeight;
        m_poseSeen = transform().poseVersion();
    }
}

void RectTransform::layout() {
    sanitise();
    Canvas* canvas = ownCanvas();
    if (canvas && canvas->isRoot() && canvas->renderMode == CanvasRenderMode::WorldSpace) {
        // A panel in the level: its transform is placed by the game, the layout only sizes it.
        m_rect = {-m_pivot.x * m_sizeDelta.x, -m_pivot.y * m_sizeDelta.y, m_sizeDelta.x, m_sizeDelta.y};
        const Vec3 lp = transform().localPosition();
        m_written = {lp.x, lp.y};
        m_synced = true;
        remember(Mode::WorldCanvas, canvas, nullptr, {});
        return;
    }
    if (canvas && canvas->isRoot()) {
        // A root canvas covers the screen: its units are the screen's pixels over the scale.
        const Vec2 screen = canvas->screenSize();
        const float scale = canvas->currentScale();
        m_anchorMin = m_anchorMax = {0, 0};
        m_anchoredPosition = {0, 0};
        m_sizeDelta = screen / scale;
        m_rect = {-m_pivot.x * m_sizeDelta.x, -m_pivot.y * m_sizeDelta.y, m_sizeDelta.x, m_sizeDelta.y};
        Transform& t = transform();
        const Vec3 wanted{screen.x * m_pivot.x, screen.y * m_pivot.y, 0.0f};
        if (!(t.position() == wanted)) t.setPosition(wanted);
        const Quat r = t.rotation();
        if (r.x != 0 || r.y != 0 || r.z != 0 || r.w != 1) t.setRotation(Quat::identity());
        const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one();
        const auto safe = [](float s) { return std::fabs(s) > 1e-12f ? s : 1.0f; };
        const Vec3 local{scale / safe(parentScale.x), scale / safe(parentScale.y), 1.0f};
        if (!(t.localScale() == local)) t.setLocalScale(local);
        const Vec3 lp = t.localPosition();
        m_written = {lp.x, lp.y};
        m_synced = true;
        remember(Mode::ScreenCanvas, canvas, nullptr, {});
        return;
    }
    RectTransform* parent = parentRect();
    const UiRect parentRect = parent ? parent->rect() : UiRect{};
    const Vec2 size = mul(parentRect.size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    m_rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    const Vec2 reference = anchorReference(parentRect);
    const Vec3 lp = transform().localPosition();
    const Vec2 local{lp.x, lp.y};
    // The transform wins when someone moved it since the last layout (or placed a fresh
    // copy); otherwise the layout fields do.
    const bool moved = m_synced ? !(local == m_written)
                                : !(local == Vec2{0, 0}) && !(local == reference + m_anchoredPosition);
    if (moved) {
        m_anchoredPosition = local - reference;
        sanitise();
    }
    writeLocal(reference + m_anchoredPosition);
    remember(Mode::Element, canvas, parent, parentRect);
}

void RectTransform::changed() {
    m_checkedIn = 0;
    // Children of this element were checked against its old rectangle.
    if (g_trusted != 0) g_trusted = ++g_passes;
}

RectTransform::TrustedPass::TrustedPass() : m_outer(g_trusted) { g_trusted = ++g_passes; }

RectTransform::TrustedPass::~TrustedPass() {
    // An outer pass goes on with a fresh mark: checks made in here may predate changes made in here.
    g_trusted = m_outer != 0 ? ++g_passes : 0;
}

UiRect RectTransform::rect() {
    sync();
    return m_rect;
}

Vec2 RectTransform::offsetMin() {
    sync();
    return m_anchoredPosition - mul(m_sizeDelta, m_pivot);
}

Vec2 RectTransform::offsetMax() {
    sync();
    return m_anchoredPosition + mul(m_sizeDelta, Vec2{1, 1} - m_pivot);
}

void RectTransform::setAnchorMin(Vec2 v) { sync(); m_anchorMin = v; changed(); sync(); }
void RectTransform::setAnchorMax(Vec2 v) { sync(); m_anchorMax = v; changed(); sync(); }
void RectTransform::setPivot(Vec2 v) { sync(); m_pivot = v; changed(); sync(); }
void RectTransform::setAnchoredPosition(Vec2 v) { sync(); m_anchoredPosition = v; changed(); sync(); }
void RectTransform::setSizeDelta(Vec2 v) { sync(); m_sizeDelta = v; changed(); sync(); }

void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += mul(offset, Vec2{1, 1} - m_pivot);
    changed();
    sync();
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += mul(offset, m_pivot);
    changed();
    sync();
}

std::array<Vec3, 4> RectTransform::worldCorners3() {
    const UiRect r = rect();
    const Transform& t = transform();
    // Most elements hold still: the corners stand until the pose or the rectangle changes.
    const std::uint64_t pose = t.poseVersion();
    if (m_cornersKnown && pose == m_cornersPose && same(r, m_cornersRect)) return m_corners;
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) m_corners[static_cast<std::size_t>(i)] = t.transformPoint({local[i].x, local[i].y, 0.0f});
    m_cornersKnown = true;
    m_cornersPose = pose;
    m_cornersRect = r;
    return m_corners;
}

std::array<Vec2, 4> RectTransform::worldCorners() {
    const auto c = worldCorners3();
    return {Vec2{c[0].x, c[0].y}, Vec2{c[1].x, c[1].y}, Vec2{c[2].x, c[2].y}, Vec2{c[3].x, c[3].y}};
}

Vec2 RectTransform::screenToLocal(Vec2 point) {
    sync();
    const Vec3 l = transform().inverseTransformPoint({point.x, point.y, transform().position().z});
    return {l.x, l.y};
}

bool RectTransform::containsScreenPoint(Vec2 point) {
    const UiRect r = rect();
    if (!(r.width > 0) || !(r.height > 0)) return false;
    const Vec2 l = screenToLocal(point);
    return l.x >= r.x && l.x <= r.x + r.width && l.y >= r.y && l.y <= r.y + r.height;
}

} // namespace engine::ui
