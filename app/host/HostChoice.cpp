/*
 * Turns text from the environment or from options into the host's language code and kind. The
 * locale functions always give an answer, with English as the fallback, while the parsers return
 * empty for text they do not know.
 */
#include "app/host/HostChoice.h"

#include <cstdlib>

namespace app {

namespace {
bool set(const char* value) { return value && *value; }
} // namespace

int hostLanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : "";
    // "zh_CN.UTF-8", "zh_TW", "zh": every Chinese locale reads the Chinese screens.
    const std::string_view name(locale);
    // The character after "zh" must end the language part, so "zh_TW" is Chinese but "zhx" is
    // English. The size is tested first, which keeps name[2] within bounds.
    const bool chinese =
        name.starts_with("zh") && (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
    return chinese ? kHostLanguageChinese : kHostLanguageEnglish;
}

int hostLanguageFromEnvironment() {
    // getenv gives null for an unset variable, which set() treats like an empty one.
    return hostLanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::optional<int> parseHostLanguage(std::string_view text) {
    if (text == "zh" || text == "1") return kHostLanguageChinese;
    if (text == "en" || text == "0") return kHostLanguageEnglish;
    return std::nullopt;
}

std::optional<HostKind> parseHostKind(std::string_view text) {
    if (text == "desktop") return HostKind::Desktop;
    if (text == "none") return HostKind::None;
    return std::nullopt;
}

} // namespace app
