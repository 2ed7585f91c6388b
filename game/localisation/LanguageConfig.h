#pragma once

#include <array>
#include <string_view>

namespace game::localisation {

/// The interface texts in Chinese and English, one row per text: column 0 the table's version
/// ("1.0"), column 1 the Chinese wording, column 2 the English one. A language number (1
/// Chinese, 2 English) is also the column it reads. The rows are fixed data, exactly as the
/// screens' authors listed them, oddities included: some texts appear in more than one row,
/// and a lookup always takes the first.
class LanguageConfig {
public:
    using Row = std::array<std::string_view, 3>;
    static constexpr int kRows = 155;
    static constexpr int kChinese = 1;
    static constexpr int kEnglish = 2;

    static const std::array<Row, kRows> languageArray;
    /// A slot for a third language, indexed by row; no language fills it yet.
    static const std::array<std::string_view, 0> arlarr;

    /// The first row whose `column` (1 or 2) equals `text` exactly, or -1 (also for a column
    /// other than 1 or 2).
    static int findRow(std::string_view text, int column);
    /// `text` taken from column `from` to column `to`: the first matching row's text in `to`,
    /// or `text` itself when no row matches.
    static std::string_view translate(std::string_view text, int from, int to);
};

} // namespace game::localisation
