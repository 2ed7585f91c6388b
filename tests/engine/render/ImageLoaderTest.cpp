/*
 * Drives picture decoding, PNG writing and the cached lookup of pictures by path, using real files
 * in a temporary folder. The byte helpers copy fixtures, or only the first part of them, so that
 * each broken picture is derived from a good one. A log capture is opened just before the calls
 * under test, because the number of errors or warnings is checked as strictly as the result. The
 * loader tests call the image functions directly, while the fixture class builds a small folder
 * tree and asks a resource root for its contents.
 */
#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode matters: a text-mode read may translate line endings on some platforms and corrupt a
// picture. A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first, so callers can name a deep path in a fresh temporary folder.
// The stream closes on return, so the bytes are on file before the caller loads them.
void writeAll(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The kept length is rounded down: 101 bytes at 0.5 leave 50. The fraction must not exceed 1,
// since resize would then pad with zeros instead of cutting.
std::vector<std::uint8_t> firstBytes(const fs::path& file, double fraction) {
    auto bytes = readAll(file);
    bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * fraction));
    return bytes;
}

// Returns the first of four RGBA bytes in row order. In an 8-wide picture, (6, 4) starts at byte
// (4 * 8 + 6) * 4 = 152. Coordinates are not checked, and the pointer is good only while the
// texture keeps its pixels.
const std::uint8_t* pixel(const engine::Texture& t, int x, int y) {
    return &t.pixels()[static_cast<std::size_t>(y * t.width() + x) * 4];
}

// The fixtures are 8 x 8: the left half red, the right half blue.
TEST(ImageLoader, DecodesEachFormatBySignature) {
    for (const char* name : {"pattern.png", "pattern.jpg", "pattern.webp"}) {
        SCOPED_TRACE(name);
        engine::log::Capture log;
        auto texture = engine::image::load(test::fixturePath(std::string("render/") + name), "pattern");
        ASSERT_TRUE(texture);
        EXPECT_FALSE(texture->placeholder);
        EXPECT_EQ(log.count(engine::log::Level::Error), 0);
        ASSERT_EQ(texture->width(), 8);
        ASSERT_EQ(texture->height(), 8);
        // The samples sit at x = 1 and x = 6, away from the colour edge between 3 and 4, and the
        // limits are loose because JPEG does not keep exact values.
        EXPECT_GT(pixel(*texture, 1, 4)[0], 180);
        EXPECT_LT(pixel(*texture, 1, 4)[2], 80);
        EXPECT_GT(pixel(*texture, 6, 4)[2], 180);
        EXPECT_LT(pixel(*texture, 6, 4)[0], 80);
        EXPECT_EQ(pixel(*texture, 6, 4)[3], 255);
    }
    // A PNG saved under a JPEG name still decodes: the bytes decide, not the name.
    test::TempDir dir;
    writeAll(dir / "misnamed.jpg", readAll(test::fixturePath("render/pattern.png")));
    auto texture = engine::image::load(dir / "misnamed.jpg", "misnamed");
    EXPECT_FALSE(texture->placeholder);
}

TEST(ImageLoader, BrokenPicturesGiveOneErrorAndThePlaceholder) {
    test::TempDir dir;
    struct Case {
        const char* label;
        fs::path file;
        std::vector<std::uint8_t> bytes;
        // Tells a missing file from an empty one, as both cases carry no bytes.
        bool create;
    };
    const fs::path fixtures = test::fixturePath("render");
    const std::string text = "hello, not a picture";
    const Case cases[] = {
        {"missing", dir / "missing.png", {}, false},
        {"empty", dir / "empty.png", {}, true},
        {"text", dir / "text.png", std::vector<std::uint8_t>(text.begin(), text.end()), true},
        {"png cut in half", dir / "half.png", firstBytes(fixtures / "pattern.png", 0.5), true},
        {"png missing its end", dir / "end.png", firstBytes(fixtures / "pattern.png", 0.9), true},
        {"jpeg cut in half", dir / "half.jpg", firstBytes(fixtures / "pattern.jpg", 0.5), true},
        {"jpeg missing its end", dir / "end.jpg", firstBytes(fixtures / "pattern.jpg", 0.97), true},
        {"webp cut in half", dir / "half.webp", firstBytes(fixtures / "pattern.webp", 0.5), true},
        {"png header only", dir / "header.png", firstBytes(fixtures / "pattern.png", 0.12), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.create) writeAll(c.file, c.bytes);
        // A new capture for each case, opened after the file is written, so the count of one below
        // belongs to this load alone.
        engine::log::Capture log;
        auto texture = engine::image::load(c.file, "broken");
        ASSERT_TRUE(texture);
        EXPECT_TRUE(texture->placeholder);
        EXPECT_FALSE(texture->smooth);
        ASSERT_EQ(log.count(engine::log::Level::Error), 1);
        // The error must name the file, or a broken picture could not be traced from the log.
        EXPECT_NE(log.lines().back().text.find(c.file.string()), std::string::npos) << log.lines().back().text;
        // Magenta and black check, 4-pixel cells.
        ASSERT_GE(texture->width(), 8);
        // (0, 0) lies in a magenta cell, and (4, 0) is the first pixel of the next cell, which is
        // black but still opaque.
        EXPECT_EQ(pixel(*texture, 0, 0)[0], 255);
        EXPECT_EQ(pixel(*texture, 0, 0)[1], 0);
        EXPECT_EQ(pixel(*texture, 0, 0)[2], 255);
        EXPECT_EQ(pixel(*texture, 4, 0)[0], 0);
        EXPECT_EQ(pixel(*texture, 4, 0)[3], 255);
    }
}

TEST(ImageLoader, WritesPngThatReadsBack) {
    test::TempDir dir;
    std::vector<std::uint8_t> rgba(3 * 2 * 4, 0);
    rgba[0] = 255, rgba[3] = 255;                  // top-left red
    // Pixel (2, 1) is number 5, so its green is byte 21 and its alpha byte 23 of the 24.
    rgba[(1 * 3 + 2) * 4 + 1] = 200, rgba[(1 * 3 + 2) * 4 + 3] = 128; // bottom-right green, half clear
    ASSERT_TRUE(engine::image::writePng(dir / "out.png", 3, 2, rgba));
    auto back = engine::image::load(dir / "out.png", "out");
    ASSERT_FALSE(back->placeholder);
    // Exact equality is fair because PNG is lossless. It also rules out flipped rows and colour
    // multiplied by alpha, which would turn the green of 200 into about 100.
    EXPECT_EQ(back->pixels(), rgba);

    engine::log::Capture log;
    // The writer does not create the missing parent folder; it returns false and logs once.
    EXPECT_FALSE(engine::image::writePng(dir / "no-such-folder" / "out.png", 3, 2, rgba));
    EXPECT_EQ(log.count(engine::log::Level::Error), 1);
}

class ResourcesTest : public ::testing::Test {
protected:
    // Lays out the traps the tests rely on: a six-byte picture that fails to decode, a text file
    // that listings must skip, a sibling folder whose name begins with "UI", and a good picture
    // one level above the resource root.
    void SetUp() override {
        const auto png = readAll(test::fixturePath("render/pattern.png"));
        writeAll(m_dir / "chinese/UI/start.png", png);
        writeAll(m_dir / "chinese/UI/deep/back_120_40.webp", readAll(test::fixturePath("render/pattern.webp")));
        writeAll(m_dir / "chinese/UI/broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2});
        writeAll(m_dir / "chinese/UI/notes.txt", {'h', 'i'});
        writeAll(m_dir / "chinese/UIX/other.png", png);
        writeAll(m_dir / "outside.png", png);
    }
    test::TempDir m_dir;
};

TEST_F(ResourcesTest, LoadsEveryPictureUnderAFolderInPathOrder) {
    engine::Resources resources(m_dir / "chinese");
    engine::log::Capture log;
    const auto sprites = resources.loadAllSprites("UI");
    ASSERT_EQ(sprites.size(), 3u);
    // Order follows the path, not the bare name: "broken.jpg" comes before
    // "deep/back_120_40.webp", although "back_120_40" would sort first by name.
    EXPECT_EQ(sprites[0].name, "broken");
    EXPECT_TRUE(sprites[0].texture->placeholder);
    EXPECT_EQ(sprites[1].name, "back_120_40");
    EXPECT_EQ(sprites[2].name, "start");
    EXPECT_FALSE(sprites[2].texture->placeholder);
    EXPECT_EQ(sprites[2].width, 8);
    EXPECT_EQ(sprites[2].height, 8);
    EXPECT_EQ(log.count(engine::log::Level::Error), 1);

    // Cached: the same texture again, and no second error.
    EXPECT_EQ(resources.loadAllSprites("UI/")[2].texture, sprites[2].texture);
    // With or without its extension, a path reaches the same cached texture.
    EXPECT_EQ(resources.texture("UI/start").get(), sprites[2].texture.get());
    EXPECT_EQ(resources.texture("UI/start.png").get(), sprites[2].texture.get());
    EXPECT_EQ(log.count(engine::log::Level::Error), 1);
}

// Swapping interface pictures by name needs one sprite object per file: the one a scene's image
// holds and the one found in a loaded folder must be the same, or an image would be "changed"
// to an equal picture.
TEST_F(ResourcesTest, SharedSpritesAreOnePerFileWhicheverWayTheyAreAskedFor) {
    engine::Resources resources(m_dir / "chinese");
    engine::log::Capture log;
    const auto start = resources.sprite("UI/start");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->name, "start");
    EXPECT_EQ(start->width, 8);
    EXPECT_EQ(start->height, 8);
    EXPECT_EQ(start->x, 0);
    EXPECT_EQ(start->texture, resources.texture("UI/start.png"));
    EXPECT_EQ(resources.sprite("UI/start.png"), start);
    // The path is normalised before the lookup, so a "." step does not create a second sprite.
    EXPECT_EQ(resources.sprite("UI/./start"), start);

    const auto all = resources.loadAllSharedSprites("UI");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2], start);
    EXPECT_EQ(all[1]->name, "back_120_40");
    // The plain and the shared listings hold different sprite objects but draw on one texture
    // cache.
    EXPECT_EQ(all[1]->texture, resources.loadAllSprites("UI")[1].texture);
    EXPECT_EQ(resources.loadAllSharedSprites("UI/deep")[0], all[1]); // a picture reached twice is one sprite
    EXPECT_TRUE(all[0]->texture->placeholder);
    EXPECT_EQ(resources.sprite("UI/broken.jpg"), all[0]);

    // A missing picture still gives something to draw, reported once.
    const auto missing = resources.sprite("UI/none");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->texture->placeholder);
    EXPECT_EQ(missing->name, "none");
    EXPECT_EQ(resources.sprite("UI/none"), missing);
    EXPECT_EQ(log.count(engine::log::Level::Error), 2); // broken.jpg and none
}

TEST_F(ResourcesTest, RefusesPathsOutsideItsRootAndReportsMissingOnes) {
    engine::Resources resources(m_dir / "chinese");
    engine::log::Capture log;
    EXPECT_TRUE(resources.loadAllSprites("../").empty());
    // Enters UI, returns to the root, then climbs one above it, so the check must look at the
    // resolved path and not just at how it begins.
    EXPECT_TRUE(resources.loadAllSprites("UI/../../").empty());
    EXPECT_TRUE(resources.loadAllSprites(m_dir.path().string()).empty());
    EXPECT_TRUE(resources.loadAllSprites("Nowhere").empty());
    EXPECT_EQ(log.count(engine::log::Level::Warning), 4);
    // The picture does exist there, so a placeholder proves refusal and not a failed search.
    // Single textures report errors, while folder listings report warnings.
    EXPECT_TRUE(resources.texture("../outside").get()->placeholder);
    EXPECT_TRUE(resources.texture("UI/none").get()->placeholder);
    EXPECT_EQ(log.count(engine::log::Level::Error), 2);
}

} // namespace

namespace {

TEST_F(ResourcesTest, AMountedPrefixReadsFromItsOwnFolderAndStaysInside) {
    engine::Resources resources(m_dir / "chinese");
    resources.mount("made", m_dir / "chinese/UIX");
    engine::log::Capture log;
    EXPECT_FALSE(resources.texture("made/other")->placeholder);
    EXPECT_EQ(resources.loadAllSprites("made").size(), 1u);
    // Two steps up from the mounted folder is where outside.png really lies, so only the
    // containment rule can produce the placeholder.
    EXPECT_TRUE(resources.texture("made/../../outside")->placeholder) << "no climbing out";
    EXPECT_FALSE(resources.texture("UI/start")->placeholder) << "other paths keep the root";
    EXPECT_TRUE(resources.texture("madeup/start")->placeholder) << "only the whole first folder name matches";
}

} // namespace
