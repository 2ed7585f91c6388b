/*
 * Turns a widget's corners and size into the four-number text for the host, flipping y to run
 * downwards and scaling canvas units to pixels.
 */
#include "game/ads/AreaText.h"

#include <charconv>
#include <cmath>

namespace game::ads {

std::string generalNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // to_chars ignores the C locale, so a comma locale never turns 0.5 into "0,5".
    char buffer[32];
    // Seven significant digits with sign and exponent fit well within 32 bytes, so the result
    // needs no error check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

std::string areaText(const std::array<engine::Vec2, 4>& corners, engine::Vec2 size, engine::Vec2 screen, float sw,
                     float sh) {
    const engine::Vec2 topLeft = corners[1];
    const double x = topLeft.x;
    // On a 1080-pixel-high screen, a top edge at 1000 gives 80.
    const double y = static_cast<double>(screen.y) - topLeft.y;
    const double w = static_cast<double>(screen.x) / sw * size.x;
    const double h = static_cast<double>(screen.y) / sh * size.y;
    return generalNumber(x) + ";" + generalNumber(y) + ";" + generalNumber(w) + ";" + generalNumber(h);
}

} // namespace game::ads
