#pragma once

#include "tools/artgen/WordPictures.h"
#include "tools/missiongen/SceneJson.h"

#include <string>

/// Menu buttons whose words are in their pictures (drawn by tools/artgen in English, with Chinese
/// versions in the language manager's folders): a button in picture-swap mode, lit while the
/// mouse is over it and sunk while pressed, showing its picture on a child "Face". The button's
/// own object holds no picture, so the language manager reaches its state pictures, and the face's
/// picture, as the two kinds of picture they are.
namespace menugen {

/// "generated/textures/<name>": where the scenes find a picture artgen drew.
std::string generatedPicture(const std::string& name);

/// A button showing `picture`; `faceId` (unique in the scene) names its face's image, the
/// transition's target.
missiongen::Node wordButton(std::string name, const missiongen::UiPlace& place, const artgen::WordPicture& picture,
                            const std::string& faceId, missiongen::Json onClick);

} // namespace menugen
