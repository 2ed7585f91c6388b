#pragma once

#include <string>
#include <string_view>

namespace game::core {

/// Tells whether the player reads English; installed by the localisation module. Without
/// one, every player reads the texts as the code writes them (Chinese).
using EnglishReader = bool (*)();
void setEnglishReader(EnglishReader reader);
bool readsEnglish();

/// `chinese` as the player reads it: its English from codeTexts() when the player reads
/// English and there is one; otherwise `chinese` exactly.
std::string shownText(std::string_view chinese);
/// The same for a pattern holding "{}": the chosen wording with `value` in place of "{}".
std::string shownText(std::string_view chinesePattern, std::string_view value);

} // namespace game::core
