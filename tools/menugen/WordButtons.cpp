/*
 * Builds a menu button as two nodes: an outer one that handles the click and names the state
 * pictures, and a stretched child that draws the plain picture. The two are tied by the face's id,
 * which must be the same on both.
 */
#include "tools/menugen/WordButtons.h"

namespace menugen {

using missiongen::colour;
using missiongen::componentRef;
using missiongen::Json;
using missiongen::Node;
using missiongen::uiNode;
using missiongen::UiPlace;

namespace {

// The engine's picture-swap transition.
constexpr int kSpriteSwap = 2;

} // namespace

std::string generatedPicture(const std::string& name) { return "generated/textures/" + name; }

Node wordButton(std::string name, const UiPlace& place, const artgen::WordPicture& picture, const std::string& faceId,
                Json onClick) {
    const std::string base = picture.name;
    Node button = uiNode(std::move(name), place);
    // All three pictures share one base name, so artgen's endings must match the files it draws.
    button.add("Button", {{"onClick", std::move(onClick)},
                          {"transition", kSpriteSwap},
                          {"targetGraphic", componentRef(faceId)},
                          {"highlightedSprite", generatedPicture(base + artgen::kHighlightedEnding)},
                          {"pressedSprite", generatedPicture(base + artgen::kPressedEnding)}});
    Node face = uiNode("Face", UiPlace::stretch());
    face.add("Image", {{"color", colour(1, 1, 1)}, {"sprite", generatedPicture(base)}}, faceId);
    button.child(std::move(face));
    return button;
}

} // namespace menugen
