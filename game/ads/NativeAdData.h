#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::ads {

/// The host's native advert data, one line of entries "key,value" joined by ";": the button
/// caption, the logo's address and the main picture's ("img", or "icon" when "img" is empty).
/// A value is the text between an entry's first and second ","; entries with an empty key (the
/// one after a final ";") are skipped; a value ending in ".short.webp" loses every occurrence
/// of it, so the picture's full-size address is fetched. A missing key reads as empty.
struct NativeAdData {
    std::string clickBnText;
    std::string logo;
    std::string img;
    std::string icon;
    /// Entries read (with a key), used or not.
    int entries = 0;
    /// Malformed entries, in a few words each: an entry without "," (skipped) and a key given
    /// twice (the first counts). At most kMaxProblems are kept; `moreProblems` counts the rest.
    std::vector<std::string> problems;
    int moreProblems = 0;

    static constexpr int kMaxProblems = 4;
    static NativeAdData parse(std::string_view data);
};

} // namespace game::ads
