/*
 * Picks the wording a player reads: the Chinese passed in, or its English when the installed
 * reader says so and a translation exists.
 */
#include "game/core/ShownText.h"

#include "game/core/CodeTexts.h"

namespace game::core {

namespace {
EnglishReader g_reader = nullptr;
} // namespace

void setEnglishReader(EnglishReader reader) { g_reader = reader; }

bool readsEnglish() { return g_reader && g_reader(); }

std::string shownText(std::string_view chinese) {
    if (readsEnglish())
        if (auto english = englishFor(chinese)) return std::string(*english);
    return std::string(chinese);
}

std::string shownText(std::string_view chinesePattern, std::string_view value) {
    std::string text = shownText(chinesePattern);
    // Only the first "{}" is filled, after translation, so `value` itself appears untranslated.
    if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

} // namespace game::core
