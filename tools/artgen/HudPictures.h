#pragma once

#include "tools/artgen/Canvas.h"

/// Pictures of the mission HUD's effects, drawn white and tinted by the scene.
namespace artgen {

enum class Edge { Left, Right, Top, Bottom };

/// The glow a hit lights along one edge of the screen: opaque at that edge, fading smoothly to
/// nothing inwards and towards both ends, so two glows meet softly in a corner.
Picture hitEdge(Edge edge);

} // namespace artgen
