// artgen FOLDER: draws the game's interface pictures (crosshairs, the scope, the target marker,
// the menu's buttons, panels, level tiles, title banner and word buttons) and the ground pictures
// the levels tile over their terrain into FOLDER/textures as PNG files, and the Chinese versions
// of the pictures that carry words into the language manager's folders under FOLDER/chinese,
// listed in FOLDER/chinese/drawn.txt. Exits 1 when a file cannot be written, 2 on wrong usage.
#include "engine/render/ImageLoader.h"
#include "engine/ui/Font.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/GroundPictures.h"
#include "tools/artgen/HudPictures.h"
#include "tools/artgen/MenuPictures.h"
#include "tools/artgen/WordArt.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using artgen::Picture;

constexpr Picture::Colour kWhite{1, 1, 1, 1};
constexpr Picture::Colour kShadow{0, 0, 0, 0.6f};
constexpr Picture::Colour kBlack{0, 0, 0, 1};
constexpr Picture::Colour kRed{0.95f, 0.15f, 0.1f, 1};
constexpr int kGroundSize = 1024;

/// Four strokes around a gap, outlined so they read on sky and on ground alike.
Picture crosshair(Picture::Colour colour) {
    Picture p(64, 64);
    const float c = 32, gap = 6, reach = 22;
    for (int pass = 0; pass < 2; ++pass) {
        const Picture::Colour ink = pass == 0 ? kShadow : colour;
        const float width = pass == 0 ? 4.0f : 2.0f;
        p.line(c - reach, c, c - gap, c, width, ink);
        p.line(c + gap, c, c + reach, c, width, ink);
        p.line(c, c - reach, c, c - gap, width, ink);
        p.line(c, c + gap, c, c + reach, width, ink);
    }
    p.disc(c, c, 1.5f, colour);
    return p;
}

/// A ring with a centre dot: the alternative crosshair.
Picture ringSight() {
    Picture p(64, 64);
    p.ring(32, 32, 14, 4, kShadow);
    p.ring(32, 32, 14, 2, kWhite);
    p.disc(32, 32, 2.5f, kShadow);
    p.disc(32, 32, 1.5f, kWhite);
    return p;
}

/// The scope: black outside a round lens with a dark rim, fine cross-hairs with mil dots and
/// thicker posts towards the edge.
Picture scope() {
    const int size = 1024;
    const float c = size * 0.5f, lens = size * 0.47f;
    Picture p(size, size);
    p.outsideDisc(c, c, lens, kBlack);
    p.ring(c, c, lens - 6, 14, Picture::Colour{0, 0, 0, 0.55f});
    p.ring(c, c, lens - 22, 18, Picture::Colour{0, 0, 0, 0.2f});
    const Picture::Colour ink{0, 0, 0, 0.9f};
    p.line(c - lens, c, c + lens, c, 2.0f, ink);
    p.line(c, c - lens, c, c + lens, 2.0f, ink);
    const float post = lens * 0.55f;
    p.line(c - lens, c, c - post, c, 9.0f, ink);
    p.line(c + post, c, c + lens, c, 9.0f, ink);
    p.line(c, c + post, c, c + lens, 9.0f, ink);
    for (int i = 1; i <= 4; ++i) {
        const float step = static_cast<float>(i) * lens * 0.11f;
        for (const auto& [dx, dy] : {std::pair{step, 0.0f}, {-step, 0.0f}, {0.0f, step}, {0.0f, -step}})
            p.disc(c + dx, c + dy, 4.0f, ink);
    }
    p.disc(c, c, 2.5f, kRed);
    return p;
}

/// A red diamond with a white rim over the target's position.
Picture marker() {
    Picture p(64, 64);
    auto diamond = [](float inset) {
        return [inset](float x, float y) { return (std::abs(x - 32) + std::abs(y - 32)) * 0.7071f - (20 - inset); };
    };
    p.fill(kWhite, diamond(0));
    p.fill(kRed, diamond(3));
    p.fill(Picture::Colour{0, 0, 0, 0}, diamond(8));
    return p;
}

/// A round on-screen button: a filled disc with a brighter rim, tinted by the scene.
Picture roundButton() {
    Picture p(128, 128);
    p.disc(64, 64, 60, Picture::Colour{1, 1, 1, 0.55f});
    p.ring(64, 64, 58, 5, kWhite);
    return p;
}

/// The walking stick's base: a faint disc inside a ring.
Picture stickBase() {
    Picture p(256, 256);
    p.disc(128, 128, 120, Picture::Colour{1, 1, 1, 0.25f});
    p.ring(128, 128, 120, 6, Picture::Colour{1, 1, 1, 0.8f});
    return p;
}

/// The stick's knob.
Picture stickKnob() {
    Picture p(128, 128);
    p.disc(64, 64, 58, Picture::Colour{1, 1, 1, 0.85f});
    p.ring(64, 64, 56, 4, Picture::Colour{0, 0, 0, 0.25f});
    return p;
}

namespace fs = std::filesystem;

bool write(const fs::path& file, const Picture& p) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const bool ok = engine::image::writePng(file, p.width(), p.height(), p.rgba());
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
    return ok;
}

/// The title banner and the word buttons in English beside the other pictures, and in Chinese in
/// the language manager's folders: the plain pictures under their own names, the buttons' state
/// pictures under their names and sizes. Returns the number of files that could not be written.
int drawWordPictures(const fs::path& assets) {
    auto& font = *engine::ui::Font::defaultFont();
    const fs::path english = assets / "textures", chinese = assets;
    std::vector<std::string> drawn;
    int failed = 0;
    const auto chineseFile = [&](const std::string& folder, const std::string& name, const Picture& p) {
        const std::string relative = folder + "/" + name + ".png";
        if (write(chinese / relative, p))
            drawn.push_back(relative);
        else
            ++failed;
    };
    failed += !write(english / (std::string(artgen::kTitleBanner.name) + ".png"),
                     artgen::titleBanner(artgen::kTitleBanner.english, font));
    chineseFile(artgen::kChineseImages, artgen::kTitleBanner.name,
                artgen::titleBanner(artgen::kTitleBanner.chinese, font));
    for (const artgen::WordPicture& b : artgen::kWordButtons) {
        const std::string name = b.name;
        const std::pair<const char*, artgen::ButtonLook> states[] = {
            {artgen::kPressedEnding, artgen::ButtonLook::Pressed},
            {artgen::kHighlightedEnding, artgen::ButtonLook::Highlighted}};
        failed += !write(english / (name + ".png"), artgen::wordButton(b, b.english, artgen::ButtonLook::Normal, font));
        chineseFile(artgen::kChineseImages, name, artgen::wordButton(b, b.chinese, artgen::ButtonLook::Normal, font));
        for (const auto& [ending, look] : states) {
            failed += !write(english / (name + ending + ".png"), artgen::wordButton(b, b.english, look, font));
            chineseFile(b.stateFolder, artgen::sizedName(name + ending, b.width, b.height),
                        artgen::wordButton(b, b.chinese, look, font));
        }
    }
    std::error_code ec;
    fs::create_directories(chinese / artgen::kChineseLevelIcons, ec);
    std::ofstream list(chinese / "chinese" / "drawn.txt", std::ios::trunc);
    for (const std::string& file : drawn) list << file << '\n';
    if (!list.good()) ++failed;
    return failed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "textures";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::vector<std::pair<std::string, std::function<Picture()>>> pictures{
        {"crosshair", [] { return crosshair(kWhite); }},
        {"crosshair_ring", ringSight},
        {"crosshair_red", [] { return crosshair(kRed); }},
        {"scope", scope},
        {"target_marker", marker},
        {"button_round", roundButton},
        {"stick_base", stickBase},
        {"stick_knob", stickKnob},
        {"hit_edge_left", [] { return artgen::hitEdge(artgen::Edge::Left); }},
        {"hit_edge_right", [] { return artgen::hitEdge(artgen::Edge::Right); }},
        {"hit_edge_top", [] { return artgen::hitEdge(artgen::Edge::Top); }},
        {"hit_edge_bottom", [] { return artgen::hitEdge(artgen::Edge::Bottom); }},
        {"menu_button", artgen::menuButton},
        {"menu_panel", artgen::menuPanel},
        {"level_open", artgen::levelOpen},
        {"level_locked", artgen::levelLocked},
        {"arrow_left", artgen::arrowLeft},
        {"arrow_right", artgen::arrowRight},
        // Seamless, so a level can lay them edge to edge; 1024 pixels over a tile of about 40 m
        // keeps the ground at the player's feet sharp.
        {"ground_grass", [] { return artgen::grassGround(kGroundSize); }},
        {"ground_sand", [] { return artgen::sandGround(kGroundSize); }},
        {"ground_snow", [] { return artgen::snowGround(kGroundSize); }},
        {"ground_asphalt", [] { return artgen::asphaltGround(kGroundSize); }},
        {"ground_earth", [] { return artgen::earthGround(kGroundSize); }},
    };
    int failed = 0;
    for (const auto& [name, draw] : pictures) {
        const Picture p = draw();
        if (!engine::image::writePng(folder / (name + ".png"), p.width(), p.height(), p.rgba())) ++failed;
    }
    std::printf("artgen: %zu pictures written to %s\n", pictures.size() - static_cast<std::size_t>(failed),
                folder.c_str());
    failed += drawWordPictures(argv[1]);
    return failed == 0 ? 0 : 1;
}
