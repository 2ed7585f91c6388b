/*
 * Damages encoded flag arrays at random and compares the decoders' answers with rules worked out
 * separately here. Each round encodes random flags, proves that the intact text decodes, applies
 * one to three mutations, then passes the result to the Base64 check and the flag array check. A
 * checker returns an empty string when content and a description otherwise, so the assertion shows
 * the reason. One generator feeds every choice in a test, so adding or reordering draws changes
 * all later rounds.
 */
#include "game/core/StoredValues.h"

#include "engine/core/Base64.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// Seeded mutation fuzzing of the save-file decoders: damaged values must never crash them,
// trip a sanitizer or allocate without bound, and every answer must follow the format's rules.
// SNIPER_FUZZ_ROUNDS raises the round count for a longer local run; the seed is fixed so a
// failure reproduces.

namespace {

using Bytes = std::vector<std::uint8_t>;
using Flags = std::vector<bool>;
using Rng = std::mt19937_64;

constexpr std::uint64_t kSeed = 0x5EED'2026'1223ull;
constexpr int kDefaultRounds = 20000;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kKey = "fuzzKey";

// An unset or empty variable gives the default. Text that atoi reads as 0, and negative numbers,
// are raised to 1 so that the loop runs at least once.
int rounds() {
    if (const char* text = std::getenv("SNIPER_FUZZ_ROUNDS"); text && *text) return std::max(1, std::atoi(text));
    return kDefaultRounds;
}

// Gives a number from 0 to bound - 1. A bound of 0 is answered with 0, because bound - 1 would
// wrap round to the largest size_t; callers must therefore still check for empty text before
// indexing.
std::size_t below(Rng& rng, std::size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(rng); }

// Up to 299 flags, so some counts need a second byte. The density is drawn once per array, which
// yields nearly clear and nearly full arrays as well as even mixtures.
Flags randomFlags(Rng& rng) {
    Flags flags(below(rng, 300));
    const double density = std::uniform_real_distribution<double>(0, 1)(rng);
    std::bernoulli_distribution on(density);
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = on(rng);
    return flags;
}

Bytes randomBytes(Rng& rng, std::size_t maxSize) {
    Bytes bytes(below(rng, maxSize + 1));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// Writes the count into bytes 1 to 4, lowest byte first, so 300 becomes 2C 01 00 00. The caller
// must supply at least five bytes.
void setCount(Bytes& bytes, std::uint32_t count) {
    for (int i = 0; i < 4; ++i) bytes[1 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
}

// Picks counts near the edges of the rules: around the sign bit (0x80000000 is negative once read
// as a signed count), just past the limit for flags without bytes, and around the number of bits
// really stored.
std::uint32_t hugeCount(Rng& rng, std::size_t flagBytes) {
    const std::uint32_t stored = static_cast<std::uint32_t>(flagBytes * 8);
    switch (below(rng, 9)) {
    case 0: return 0x7FFF'FFFFu;
    case 1: return 0x8000'0000u;
    case 2: return 0xFFFF'FFFFu;
    case 3: return game::core::kMaxUnstoredFlagCount + 1;
    case 4: return stored + 1;
    case 5: return stored + static_cast<std::uint32_t>(below(rng, 64));
    case 6: return stored > 0 ? stored - 1 : 0;
    // The largest believed count costs a megabit; keep it rare so the loop stays quick.
    case 7: return below(rng, 50) == 0 ? game::core::kMaxUnstoredFlagCount : stored;
    default: return static_cast<std::uint32_t>(rng());
    }
}

// Applies one of ten kinds of damage. Some leave the text unchanged, for instance when it is empty
// or when a mutation that edits decoded bytes meets text that no longer decodes.
std::string mutateOnce(Rng& rng, std::string text) {
    const std::size_t at = below(rng, text.size());
    switch (below(rng, 10)) {
    case 0:
        if (!text.empty()) text[at] = static_cast<char>(text[at] ^ (1 << below(rng, 8)));
        break;
    case 1: text.resize(below(rng, text.size() + 1)); break;
    case 2: text.insert(text.begin() + static_cast<std::ptrdiff_t>(below(rng, text.size() + 1)), static_cast<char>(rng())); break;
    case 3:
        if (!text.empty()) text.erase(at, 1);
        break;
    case 4:
        if (!text.empty()) text[at] = kAlphabet[below(rng, kAlphabet.size())];
        break;
    case 5:
        if (!text.empty()) text[at] = '=';
        break;
    case 6: {
        // A count that lies about the bytes behind it.
        auto bytes = engine::decodeBase64(text);
        if (bytes && bytes->size() >= 5) {
            setCount(*bytes, hugeCount(rng, bytes->size() - 5));
            text = engine::encodeBase64(*bytes);
        }
        break;
    }
    // Type bytes run from 0 to 3, so about one in four is the valid 2 and the others exercise the
    // wrong type answer.
    case 7: {
        auto bytes = engine::decodeBase64(text);
        if (bytes && !bytes->empty()) {
            (*bytes)[0] = static_cast<std::uint8_t>(below(rng, 4));
            text = engine::encodeBase64(*bytes);
        }
        break;
    }
    case 8: text = engine::encodeBase64(randomBytes(rng, 24)); break;
    default: {
        text.assign(below(rng, 24), 'A');
        for (char& c : text) c = below(rng, 8) == 0 ? '=' : kAlphabet[below(rng, kAlphabet.size())];
        break;
    }
    }
    return text;
}

// Returns what is wrong with the Base64 decoder's answer, or an empty string.
std::string checkBase64(const std::string& text) {
    const auto decoded = engine::decodeBase64(text);
    // Empty text counts as plain too: it has length 0 and no foreign character, so it must decode.
    const bool plain = text.size() % 4 == 0 && text.find_first_not_of(kAlphabet) == std::string::npos;
    if (plain && !decoded) return "rejected text made only of alphabet characters";
    if (!decoded) return {};
    if (text.size() % 4 != 0) return "accepted a length that is not a multiple of 4";
    // For text that is empty or all '=', find_last_not_of gives npos and adding 1 wraps to 0,
    // making the whole length padding. For "AgAAAAA=" the padding is 1 and the size must be 8 / 4
    // * 3 - 1 = 5.
    const std::size_t padding = text.size() - std::min(text.size(), text.find_last_not_of('=') + 1);
    if (decoded->size() != text.size() / 4 * 3 - padding) return "decoded size does not match the text";
    // Bytes are compared, not text, since different texts may stand for the same bytes.
    if (engine::decodeBase64(engine::encodeBase64(*decoded)) != decoded) return "re-encoding changed the bytes";
    return {};
}

// Checks a decoded array against the format's rules, reading the bytes independently.
std::string checkBoolArray(const std::string& text, engine::log::Capture& log) {
    // Cleared first, so that the lines counted below come from this one decode.
    log.clear();
    const Flags flags = game::core::decodeBoolArray(text, kKey);
    const auto expectOnly = [&](const std::string& line) -> std::string {
        if (!flags.empty()) return "a damaged value gave flags";
        if (log.lines().size() != 1 || log.lines()[0].text != line) return "expected exactly the line: " + line;
        return {};
    };
    const std::string corrupt = "Corrupt preference file for " + std::string(kKey);
    const auto bytes = engine::decodeBase64(text);
    // Five bytes are the type byte and the four count bytes. This test must precede the reads
    // below, and it ranks first in the format: a short value is corrupt whatever its type byte
    // says.
    if (!bytes || bytes->size() < 5) return expectOnly(corrupt);
    if ((*bytes)[0] != 2) return expectOnly(std::string(kKey) + " is not a boolean array");
    // The top byte is widened to unsigned before its shift, so a set high bit does not overflow an
    // int; the cast then makes FF FF FF FF read as -1.
    const auto count = static_cast<std::int32_t>((*bytes)[1] | (*bytes)[2] << 8 | (*bytes)[3] << 16 |
                                                 static_cast<std::uint32_t>((*bytes)[4]) << 24);
    const std::size_t stored = (bytes->size() - 5) * 8;
    // A count may exceed the stored bits as long as it stays within the limit. Negative counts are
    // caught first, which keeps the conversion to size_t meaningful.
    if (count < 0 || (static_cast<std::size_t>(count) > stored && count > game::core::kMaxUnstoredFlagCount)) {
        return expectOnly(corrupt);
    }
    if (!log.lines().empty()) return "logged for a readable value";
    if (flags.size() != static_cast<std::size_t>(count)) return "flag count differs from the stored count";
    const std::size_t readable = std::min(flags.size(), stored);
    for (std::size_t i = 0; i < readable; ++i) {
        // Flags fill each byte from its lowest bit: flag 9 is bit 1 of byte 6.
        if (flags[i] != (((*bytes)[5 + i / 8] >> (i % 8)) & 1)) return "flag differs from its stored bit";
    }
    if (std::find(flags.begin() + static_cast<std::ptrdiff_t>(readable), flags.end(), true) != flags.end()) {
        return "a flag past the stored bytes read true";
    }
    return {};
}

TEST(StoredValuesFuzz, DamagedTextNeverBreaksTheDecoders) {
    Rng rng(kSeed);
    engine::log::Capture log;
    const int total = rounds();
    for (int round = 0; round < total; ++round) {
        // The undamaged round trip comes first, so a failure there points to the codec and not to
        // a mutation.
        const Flags flags = randomFlags(rng);
        std::string text = game::core::encodeBoolArray(flags);
        log.clear();
        ASSERT_EQ(game::core::decodeBoolArray(text, kKey), flags) << "round " << round;
        ASSERT_TRUE(log.lines().empty()) << "round " << round;

        const std::size_t mutations = 1 + below(rng, 3);
        for (std::size_t m = 0; m < mutations; ++m) text = mutateOnce(rng, std::move(text));
        ASSERT_EQ(checkBase64(text), "") << "round " << round << " text " << testing::PrintToString(text);
        ASSERT_EQ(checkBoolArray(text, log), "") << "round " << round << " text " << testing::PrintToString(text);
    }
}

TEST(StoredValuesFuzz, RandomBytesRoundTripThroughBase64) {
    Rng rng(kSeed + 1);
    for (int round = 0; round < 5000; ++round) {
        const Bytes bytes = randomBytes(rng, 64);
        const std::string text = engine::encodeBase64(bytes);
        ASSERT_EQ(engine::decodeBase64(text), bytes) << "round " << round;
        // Raw bytes are almost never Base64; whatever the decoder says must still be consistent.
        const std::string raw(bytes.begin(), bytes.end());
        ASSERT_EQ(checkBase64(raw), "") << "round " << round;
    }
}

} // namespace
