/*
 * Converts between the engine's UTF-8 and Java strings by way of UTF-16, so malformed text in
 * either direction becomes U+FFFD instead of failing the call.
 */
#include "engine/platform/jni/internal/JniText.h"

#include "engine/platform/jni/Utf16.h"

namespace engine::platform::jni {

jstring newString(JNIEnv* env, std::string_view text, std::u16string& scratch, bool& repaired) {
    utf8ToUtf16(text, scratch, repaired);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env->NewString(reinterpret_cast<const jchar*>(scratch.data()), static_cast<jsize>(scratch.size()));
}

std::string readString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    // A copy of the units rather than GetStringChars: nothing stays pinned while we convert.
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    // The converter needs this flag, but it ends here: callers cannot tell that a lone surrogate
    // was replaced.
    bool repaired = false;
    utf16ToUtf8(units, out, repaired);
    return out;
}

} // namespace engine::platform::jni
