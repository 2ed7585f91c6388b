#pragma once

#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// The mission's screens are authored in Chinese; this makes them readable in English: the root
/// "LanguageManager" (Chinese screens, the Chinese-capable default font), a TranslateObject on
/// the HUD canvas, and an ItemTransalte with its English on every fixed Chinese label that the
/// interface text table does not hold. Labels whose text the code sets are left to the code.
void addLanguageContent(Json& scene);

/// The English of a fixed Chinese label of the mission's screens, or null.
const char* englishLabel(std::string_view chinese);

} // namespace missiongen
