/*
 * Decodes one sequence by taking its length and top bits from the lead byte, adding six bits per
 * continuation byte, then refusing overlong and out-of-range results.
 */
#include "engine/core/Utf8.h"

namespace engine {

std::size_t decodeUtf8Sequence(std::string_view text, char32_t& code) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC. A later refusal leaves a partial value in
        // `code`.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Two-byte overlong forms need no test here, as leads C0 and C1 were refused above.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000)) return 0;
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

} // namespace engine
