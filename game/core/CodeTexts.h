#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game::core {

/// A text the game's code writes in Chinese and what an English reader sees instead. A text
/// holding "{}" is a pattern: the code puts a number in its place.
struct CodeText {
    std::string_view chinese;
    std::string_view english;
};

/// English for the texts the code sets: the 36 briefings, the objective and level captions, the
/// notices, the points suffix and the store's price, rifle names and feature lines. Apart from the interface text table, which the screens' own
/// labels are looked up in. Fixed data; every Chinese text appears once.
std::span<const CodeText> codeTexts();
/// The English of `chinese` (a text or a pattern, as the code writes it), or none.
std::optional<std::string_view> englishFor(std::string_view chinese);

} // namespace game::core
