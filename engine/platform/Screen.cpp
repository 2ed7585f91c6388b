/*
 * Keeps screen sizes at 1 pixel or more and orientations within the enum; only the orientation
 * change bumps the revision here.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine::platform {

void Screen::setSize(int width, int height) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
}

void Screen::setOrientation(ScreenOrientation orientation) {
    // A cast integer such as 0 or 9 ends up as AutoRotation.
    if (orientation < ScreenOrientation::Portrait || orientation > ScreenOrientation::AutoRotation)
        orientation = ScreenOrientation::AutoRotation;
    m_orientation = orientation;
    ++m_revision;
}

} // namespace engine::platform
