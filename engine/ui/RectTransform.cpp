#include "engine/ui/RectTransform.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine::ui {

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

} // namespace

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
    return parent ? parent->getComponent<RectTransform>() : nullptr;
}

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
    sanitise();
    Canvas* canvas = object().getComponent<Canvas>();
    if (canvas && canvas->isRoot() && canvas->renderMode == CanvasRenderMode::WorldSpace) {
        // A panel in the level: its transform is placed by the game, the layout only sizes it.
        m_rect = {-m_pivot.x * m_sizeDelta.x, -m_pivot.y * m_sizeDelta.y, m_sizeDelta.x, m_sizeDelta.y};
        const Vec3 lp = transform().localPosition();
        m_written = {lp.x, lp.y};
        m_synced = true;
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

void RectTransform::setAnchorMin(Vec2 v) { sync(); m_anchorMin = v; sync(); }
void RectTransform::setAnchorMax(Vec2 v) { sync(); m_anchorMax = v; sync(); }
void RectTransform::setPivot(Vec2 v) { sync(); m_pivot = v; sync(); }
void RectTransform::setAnchoredPosition(Vec2 v) { sync(); m_anchoredPosition = v; sync(); }
void RectTransform::setSizeDelta(Vec2 v) { sync(); m_sizeDelta = v; sync(); }

void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += mul(offset, Vec2{1, 1} - m_pivot);
    sync();
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += mul(offset, m_pivot);
    sync();
}

std::array<Vec3, 4> RectTransform::worldCorners3() {
    const UiRect r = rect();
    const Transform& t = transform();
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = t.transformPoint({local[i].x, local[i].y, 0.0f});
    return out;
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
