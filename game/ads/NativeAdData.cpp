/*
 * Parses the host's advert text in a single pass. Each entry is cut out as a view, its key is
 * matched against a small table of member pointers, and the value is copied into the matching
 * field after its address is cleaned up. Malformed entries never stop the parse; they become
 * problem lines for the caller to log.
 */
#include "game/ads/NativeAdData.h"

#include <array>

namespace game::ads {

namespace {

constexpr std::string_view kShortSuffix = ".short.webp";

std::string fullSizeAddress(std::string_view value) {
    // Only the ending decides, yet the loop then drops every occurrence:
    // "a.short.webp/b.short.webp" becomes "a/b", while "a.short.webp/b.png" is returned whole.
    if (!value.ends_with(kShortSuffix)) return std::string(value);
    std::string out;
    out.reserve(value.size());
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t found = value.find(kShortSuffix, at);
        if (found == std::string_view::npos) {
            out.append(value.substr(at));
            break;
        }
        out.append(value.substr(at, found - at));
        at = found + kShortSuffix.size();
    }
    return out;
}

// Keys cut short in problem lines: a key may be a megabyte of anything.
std::string shownKey(std::string_view key) {
    std::string out(key.substr(0, 40));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"') c = '?';
    if (key.size() > 40) out += "...";
    return out;
}

} // namespace

NativeAdData NativeAdData::parse(std::string_view data) {
    NativeAdData out;
    struct Slot {
        std::string_view key;
        std::string NativeAdData::*value;
        bool seen = false;
    };
    std::array<Slot, 4> slots{{{"clickBnText", &NativeAdData::clickBnText},
                               {"logo", &NativeAdData::logo},
                               {"img", &NativeAdData::img},
                               {"icon", &NativeAdData::icon}}};
    auto problem = [&out](std::string text) {
        if (static_cast<int>(out.problems.size()) < kMaxProblems)
            out.problems.push_back(std::move(text));
        else
            ++out.moreProblems;
    };
    int index = 0;
    for (std::size_t at = 0; at <= data.size();) {
        std::size_t end = data.find(';', at);
        if (end == std::string_view::npos) end = data.size();
        const std::string_view entry = data.substr(at, end - at);
        // On the last entry this becomes size + 1, which ends the loop even when a continue skips
        // the break at the bottom. After a final ";" one empty entry is still read.
        at = end + 1;
        // Counts empty entries too, so reported numbers are positions in the text: in "a,1;;b" the
        // entry "b" is number 3, though only 2 are counted in `entries`.
        ++index;
        const std::size_t comma = entry.find(',');
        // With no comma the whole entry becomes the key, so the problem line can show it.
        const std::string_view key = entry.substr(0, comma);
        if (key.empty()) continue;
        ++out.entries;
        if (comma == std::string_view::npos) {
            problem("entry " + std::to_string(index) + " (\"" + shownKey(key) +
                    "\"): no \",\" between key and value; skipped");
            continue;
        }
        std::string_view value = entry.substr(comma + 1);
        value = value.substr(0, value.find(','));
        // A key that matches no slot is passed over without a problem line.
        for (Slot& slot : slots) {
            if (slot.key != key) continue;
            if (slot.seen) {
                problem("entry " + std::to_string(index) + " (\"" + shownKey(key) +
                        "\"): given again; the first counts");
                break;
            }
            slot.seen = true;
            out.*slot.value = fullSizeAddress(value);
            break;
        }
        if (end == data.size()) break;
    }
    return out;
}

} // namespace game::ads
