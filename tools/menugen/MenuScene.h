#pragma once

#include "tools/missiongen/SceneJson.h"

namespace menugen {

/// What the menu scene holds of the advertising layer.
struct AdParts {
    /// The ad helper with its notice box, and the buttons that show only with adverts.
    bool helper = true;
};

/// The menu scene (build index 0): the stage with the soldier, the menu object carrying the
/// main menu, the level selection and the store, and the canvas with the four state panels.
missiongen::Json menuScene(const AdParts& ads = {});

} // namespace menugen
