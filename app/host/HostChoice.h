#pragma once

#include "engine/platform/DesktopHost.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

/// The host SDK the desktop game talks to: the desktop host, or none at all (every host call
/// fails, so the game plays without adverts, pages or dialogs).
enum class HostKind { Desktop, None };

/// The host's language codes, as the phone's activity answers "getLanguageType".
inline constexpr int kHostLanguageEnglish = 0;
inline constexpr int kHostLanguageChinese = 1;

/// The language code for the player's locale: Chinese for a Chinese locale, English for any
/// other. The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as
/// POSIX programs choose their message language.
int hostLanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
/// The same, read from this process's environment.
int hostLanguageFromEnvironment();

/// "zh", "en" or the codes themselves ("1", "0"); empty for anything else.
std::optional<int> parseHostLanguage(std::string_view text);
/// "desktop" or "none"; empty for anything else.
std::optional<HostKind> parseHostKind(std::string_view text);

} // namespace app
