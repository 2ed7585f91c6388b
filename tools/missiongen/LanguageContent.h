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

/// The English of a fixed label's text, or null when it needs none.
using EnglishOf = const char* (*)(std::string_view);
/// Adds an ItemTransalte with its English to every label below `object` (itself included)
/// whose text `englishOf` knows.
void addItemTranslations(Json& object, EnglishOf englishOf);
/// The root "LanguageManager": screens authored in Chinese, the Chinese-capable default font.
Json languageManagerObject();
/// Moves the scene's "ADManager" root to the front and puts a language manager before it, so
/// both exist before anything that writes a text at creation.
void putManagersFirst(Json& scene);

} // namespace missiongen
