#include "tools/artgen/HudPictures.h"

#include <algorithm>

#include <cmath>

namespace artgen {

Picture hitEdge(Edge edge) {
    // Long along the edge, short across it; the game stretches it, and the smooth ramps stay
    // smooth under the stretch.
    const int along = 128, across = 64;
    const bool vertical = edge == Edge::Left || edge == Edge::Right;
    Picture p(vertical ? across : along, vertical ? along : across);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const float u = (static_cast<float>(vertical ? y : x) + 0.5f) / static_cast<float>(along);
            const float a = (static_cast<float>(vertical ? x : y) + 0.5f) / static_cast<float>(across);
            // Distance from the lit edge, 0 at it and 1 at the inner side (pictures run top down).
            const float inward = edge == Edge::Left    ? a
                                 : edge == Edge::Right ? 1.0f - a
                                 : edge == Edge::Top   ? a
                                                       : 1.0f - a;
            const float depth = std::pow(1.0f - inward, 1.6f);
            const float ends = std::sqrt(std::max(0.0f, std::sin(u * 3.14159265f)));
            p.set(x, y, Picture::Colour{1, 1, 1, depth * ends});
        }
    return p;
}

} // namespace artgen
