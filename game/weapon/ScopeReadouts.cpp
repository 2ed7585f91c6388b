/*
 * While the scope picture is up, each read-out is set back to its stored place every frame,
 * measured there in screen pixels, then moved sideways by the shortfall in its own units. m_home
 * and m_moved run parallel to readouts, and a set flag means the stored place is valid and still
 * has to be restored. Once the picture goes or the component is disabled, the places are restored
 * and the flags cleared, so the next scoping records them afresh.
 */
#include "game/weapon/ScopeReadouts.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/weapon/WeaponZoom.h"

#include <algorithm>

#include <cmath>

namespace game::weapon {

void ScopeReadouts::describe(engine::TypeBuilder<ScopeReadouts>& type) {
    type.field("scope", &ScopeReadouts::scope)
        .field("readouts", &ScopeReadouts::readouts)
        .field("lensShare", &ScopeReadouts::lensShare)
        .field("margin", &ScopeReadouts::margin);
}

float ScopeReadouts::shiftInto(engine::ui::RectTransform& readout, engine::Vec2 centre, float radius) {
    const auto corners = readout.worldCorners();
    const float left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
    const float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
    // The corner farthest from the middle line decides how narrow the lens is at that height.
    const float dy = std::max(std::abs(top - centre.y), std::abs(bottom - centre.y));
    if (dy >= radius) return 0.0f; // no sideways move brings it in; leave it where the layout put it
    // Half the lens's width at that height: radius 300 and dy 180 give 240. With the centre at x
    // 640 the lens spans 400 to 880, so a box starting at 350 moves right by 50.
    const float halfWidth = std::sqrt(radius * radius - dy * dy);
    const float lensLeft = centre.x - halfWidth, lensRight = centre.x + halfWidth;
    // A box wider than the lens at this height cannot fit, so it is not moved.
    if (right - left > lensRight - lensLeft) return 0.0f;
    if (left < lensLeft) return lensLeft - left;
    if (right > lensRight) return lensRight - right;
    return 0.0f;
}

void ScopeReadouts::onFrame() {
    const WeaponZoom* picture = scope.get();
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::find(runtime());
    const bool covered = picture && ui && picture->IsZoom && picture->CrosshairZoom;
    if (!covered) {
        putBack();
        return;
    }
    m_home.resize(readouts.size());
    m_moved.resize(readouts.size(), false);
    const engine::Vec2 screen = ui->screenSize();
    const engine::Vec2 centre = screen * 0.5f;
    // The scope picture is a square of WeaponZoom::kOverlayScale screen heights on the middle.
    const float radius = screen.y * WeaponZoom::kOverlayScale * lensShare - margin;
    for (std::size_t i = 0; i < readouts.size(); ++i) {
        engine::ui::RectTransform* readout = readouts[i].get();
        if (!readout) continue;
        if (!m_moved[i]) {
            m_home[i] = readout->anchoredPosition();
            m_moved[i] = true;
        }
        // Without this, last frame's shift would be part of the measurement, while the result is
        // added to m_home, which does not include it.
        readout->setAnchoredPosition(m_home[i]);
        const float pixels = shiftInto(*readout, centre, radius);
        if (pixels == 0.0f) continue;
        // Screen pixels to the read-out's own units, which the canvas scales.
        const float width = readout->rect().width;
        const auto corners = readout->worldCorners();
        const float onScreen = std::abs(corners[2].x - corners[0].x);
        // A read-out 200 units wide that covers 400 pixels turns a 50 pixel shift into 25 units;
        // without a usable width, pixels count as units.
        const float units = width > 0.0f && onScreen > 0.0f ? pixels * width / onScreen : pixels;
        readout->setAnchoredPosition(m_home[i] + engine::Vec2{units, 0.0f});
    }
}

void ScopeReadouts::onDisable() { putBack(); }

// Runs on every uncovered frame, so the flag check matters: a read-out already restored is not
// written again.
void ScopeReadouts::putBack() {
    for (std::size_t i = 0; i < m_moved.size() && i < readouts.size(); ++i) {
        if (!m_moved[i]) continue;
        if (engine::ui::RectTransform* readout = readouts[i].get()) readout->setAnchoredPosition(m_home[i]);
        m_moved[i] = false;
    }
}

} // namespace game::weapon
