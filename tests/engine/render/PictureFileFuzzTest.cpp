// Seeded mutation fuzzing of picture files: PNG and JPEG (stb_image) and lossy and lossless WebP
// (libwebp), damaged the way a broken download or a bad copy damages them, are read through the
// loader the game reads every picture with. Each must give a whole picture or the placeholder
// with one error line that names the file, and never crash or trip a sanitizer.
#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace picture_file_fuzz_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Values that sit on the edges decoders test: sizes, counts and lengths.
constexpr std::array<std::uint32_t, 10> kEdges = {0,          1,          0x7F,  0x80,  0xFF,
                                                  0x3FFF,     0x4000,     0xFFFF, 0x7FFFFFFF,
                                                  0xFFFFFFFF};

Bytes mutate(std::mt19937& rng, Bytes bytes) {
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    if (bytes.empty()) return {static_cast<std::uint8_t>(pick(256))};
    const std::size_t at = pick(bytes.size());
    switch (pick(8)) {
        case 0:
            bytes[at] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1:
            bytes[at] = static_cast<std::uint8_t>(kEdges[pick(kEdges.size())]);
            break;
        case 2: {
            // A length, size or checksum field: four bytes, either byte order.
            const std::uint32_t v = kEdges[pick(kEdges.size())];
            const bool big = pick(2) == 0;
            for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
                bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * (big ? 3 - i : i)));
            break;
        }
        case 3:
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + pick(64))));
            break;
        case 4:
            for (std::size_t n = 1 + pick(16); n > 0; --n)
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(pick(256)));
            break;
        case 5: {
            // A stretch copied elsewhere, as a chunk repeated by a bad copy.
            const std::size_t from = pick(bytes.size());
            const Bytes piece(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                              bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), from + 1 + pick(96))));
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
            break;
        }
        case 6:
            bytes.resize(at);
            break;
        default:
            for (std::size_t n = 1 + pick(32); n > 0; --n) bytes.push_back(static_cast<std::uint8_t>(pick(256)));
            break;
    }
    return bytes;
}

struct Seed {
    const char* name;
    Bytes bytes;
};

TEST(PictureFileFuzz, DamagedPicturesGiveAWholePictureOrThePlaceholderWithOneLine) {
    const fs::path fixtures = fs::path(SNIPER_SOURCE_DIR) / "tests/fixtures/render";
    std::vector<Seed> seeds;
    for (const char* name : {"pattern.png", "pattern.jpg", "pattern.webp", "native-512.webp"})
        seeds.push_back({name, readAll(fixtures / name)});
    seeds.push_back({"native-button.png", readAll(fs::path(SNIPER_SOURCE_DIR) / "assets/packaged/native-button.png")});
    for (const Seed& seed : seeds) {
        ASSERT_FALSE(seed.bytes.empty()) << seed.name;
        std::string error;
        ASSERT_TRUE(engine::image::decode(seed.name, seed.bytes, error)) << seed.name << ": " << error;
    }

    test::TempDir dir;
    engine::log::setPrinting(false);
    std::mt19937 rng(20261230);
    int whole = 0;
    int refused = 0;
    for (int round = 0; round < 1500; ++round) {
        const Seed& seed = seeds[static_cast<std::size_t>(round) % seeds.size()];
        Bytes bytes = seed.bytes;
        for (int m = 1 + static_cast<int>(rng() % 4); m > 0; --m) bytes = mutate(rng, std::move(bytes));
        // Named after the seed and the round, so a failure can be replayed by hand.
        const fs::path file = dir.path() / (std::to_string(round) + "-" + seed.name);
        writeAll(file, bytes);

        engine::log::Capture log;
        const auto texture = engine::image::load(file, seed.name);
        ASSERT_TRUE(texture) << file;
        if (texture->placeholder) {
            ++refused;
            ASSERT_EQ(log.count(engine::log::Level::Error), 1) << file;
            EXPECT_NE(log.lines().back().text.find(file.string()), std::string::npos) << log.lines().back().text;
        } else {
            ++whole;
            EXPECT_EQ(log.count(engine::log::Level::Error), 0) << file;
            ASSERT_GT(texture->width(), 0) << file;
            ASSERT_GT(texture->height(), 0) << file;
            EXPECT_EQ(texture->pixels().size(),
                      static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4)
                << file;
        }
        fs::remove(file);
    }
    // Both ends are reached: damage a decoder shrugs off, and damage it refuses.
    EXPECT_GT(whole, 0);
    EXPECT_GT(refused, 0);
}

} // namespace picture_file_fuzz_test
