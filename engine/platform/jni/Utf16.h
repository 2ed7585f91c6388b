#pragma once

#include <string>
#include <string_view>

namespace engine::platform {

/// `text` as UTF-16, the text of a Java string. A byte that does not start a well-formed UTF-8
/// sequence (stray continuation bytes, overlong forms, encoded surrogates, past U+10FFFF, cut
/// short) becomes one U+FFFD, as repairUtf8 does; `repaired` says whether any did. Code points
/// past U+FFFF become surrogate pairs. `out` is overwritten (callers reuse its storage).
void utf8ToUtf16(std::string_view text, std::u16string& out, bool& repaired);

/// UTF-16 from a Java string as UTF-8. A surrogate without its partner becomes U+FFFD;
/// `repaired` says whether any did. `out` is overwritten.
void utf16ToUtf8(std::u16string_view text, std::string& out, bool& repaired);

} // namespace engine::platform
