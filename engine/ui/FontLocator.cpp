/*
 * Asks fontconfig for an installed font and returns its file path and face index. Each public
 * lookup builds a pattern from a charset, a family name or both, then hands it to match, which
 * runs the search, rejects a result lacking a required character and destroys the pattern.
 */
#include "engine/ui/FontLocator.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <initializer_list>

namespace engine::ui::fontLocator {

namespace {

bool ready() {
    // A failed start is remembered too, so later lookups return empty without another try.
    static const bool ok = [] {
        if (FcInit() != FcTrue) return false;
        // Hands fontconfig's caches back at exit, so leak checks see only real leaks.
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ok;
}

/// Matches `pattern` and accepts the result only when it covers every code point asked for;
/// fontconfig always answers with its nearest font, which may lack them.
std::optional<FontFile> match(FcPattern* pattern, std::initializer_list<char32_t> mustCover) {
    std::optional<FontFile> found;
    if (!ready() || !pattern) {
        // match owns the pattern on every path, so this early exit must free it as well.
        if (pattern) FcPatternDestroy(pattern);
        return found;
    }
    // fontconfig expects both substitutions before FcFontMatch: first the configuration's rules,
    // then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* best = FcFontMatch(nullptr, pattern, &result);
    if (best) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* charset = nullptr;
        bool covers = true;
        if (FcPatternGetCharSet(best, FC_CHARSET, 0, &charset) == FcResultMatch) {
            for (char32_t c : mustCover)
                if (!FcCharSetHasChar(charset, static_cast<FcChar32>(c))) covers = false;
        } else {
            covers = mustCover.size() == 0;
        }
        // The file string belongs to best, so the path is copied into the result before best is
        // destroyed.
        if (covers && FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch) {
            if (FcPatternGetInteger(best, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            found = FontFile{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(best);
    }
    FcPatternDestroy(pattern);
    return found;
}

FcPattern* withChars(std::initializer_list<char32_t> chars) {
    FcPattern* p = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    for (char32_t c : chars) FcCharSetAddChar(set, static_cast<FcChar32>(c));
    FcPatternAddCharSet(p, FC_CHARSET, set);
    // The pattern keeps its own reference to the set, so the local one is released here.
    FcCharSetDestroy(set);
    return p;
}

} // namespace

std::optional<FontFile> chinese() {
    // 关 卡 暂 停 瞄: characters the game's own texts use.
    const std::initializer_list<char32_t> sample{0x5173, 0x5361, 0x6682, 0x505C, 0x7784};
    FcPattern* p = withChars(sample);
    FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    auto found = match(p, sample);
    if (!found) log::error("no installed font covers Chinese text (fontconfig, lang zh-cn); Chinese labels show boxes");
    return found;
}

std::optional<FontFile> covering(char32_t c) { return match(withChars({c}), {c}); }

std::optional<FontFile> family(const std::string& name) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // No character is required here, so an unknown name can yield the nearest other font rather
    // than an empty result.
    return match(p, {});
}

} // namespace engine::ui::fontLocator
