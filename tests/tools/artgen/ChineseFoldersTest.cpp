// The Chinese picture folders as the build draws them, loaded by a language manager as the game
// creates it: every picture with words has its Chinese version where a Chinese player's screens
// look for it, of the size of the picture it replaces.
#include "engine/render/ImageLoader.h"
#include "engine/render/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/localisation/LanguageManager.h"
#include "tools/artgen/WordPictures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using game::localisation::LanguageManager;

// Compares the sprites held by the manager with the English PNG files on disk, and for the plain
// pictures also with the sizes in the artgen tables.
TEST(ChineseFolders, holdEveryPictureWithWordsUnderItsNameAndItsStatePicturesUnderTheirSizes) {
    const std::filesystem::path assets = SNIPER_GENERATED_ASSETS_DIR;
    engine::Runtime runtime;
    runtime.addSystem(std::make_unique<engine::Resources>(assets));
    runtime.setSceneBuilder(0, "folders", [](engine::Scene& s) {
        s.createObject("LanguageManager").addComponent<LanguageManager>()->isChinese = true;
    });
    // Loading runs the builder above, which creates the manager, so the instance can be read only
    // after this.
    ASSERT_TRUE(runtime.loadSceneNow(0));
    const LanguageManager* manager = LanguageManager::_instance.get();
    ASSERT_NE(manager, nullptr);

    const auto sizeOf = [&](const std::string& englishName) {
        const auto picture = engine::image::load(assets / "textures" / (englishName + ".png"), englishName);
        // EXPECT rather than ASSERT, since a lambda that returns a value cannot use the ASSERT
        // macros. The name in the message tells which file is missing.
        EXPECT_FALSE(picture->placeholder) << englishName << " was not drawn";
        return std::pair{static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    };
    // Returns the first sprite of that name in spriteArr, or null when there is none. The manager
    // keeps ownership.
    const auto inLastFolder = [&](const std::string& name) -> const engine::Sprite* {
        for (const auto& sprite : manager->spriteArr)
            if (sprite->name == name) return sprite.get();
        return nullptr;
    };
    std::vector<artgen::WordPicture> plain(artgen::kWordButtons.begin(), artgen::kWordButtons.end());
    // The banner is checked with the plain pictures only; the state loop further down goes through
    // kWordButtons alone.
    plain.push_back(artgen::kTitleBanner);
    for (const artgen::WordPicture& p : plain) {
        SCOPED_TRACE(p.name);
        const engine::Sprite* chinese = inLastFolder(p.name);
        ASSERT_NE(chinese, nullptr) << "an image finds its Chinese picture in the last folder only";
        // Checked against the English file and then against the table, so a failure shows which of
        // the two the Chinese picture disagrees with.
        EXPECT_EQ(std::pair(chinese->width, chinese->height), sizeOf(p.name));
        EXPECT_EQ(std::pair(chinese->width, chinese->height),
                  std::pair(static_cast<float>(p.width), static_cast<float>(p.height)));
    }
    for (const artgen::WordPicture& b : artgen::kWordButtons)
        for (const char* ending : {artgen::kPressedEnding, artgen::kHighlightedEnding}) {
            const std::string name = std::string(b.name) + ending;
            SCOPED_TRACE(name);
            // The size is measured from the English state picture, because it is part of what the
            // lookup below depends on.
            const auto [w, h] = sizeOf(name);
            // Only the name, width and height are filled in, to form the same key as a real
            // English state sprite of that size.
            engine::Sprite english{name, nullptr, 0, 0, w, h};
            const auto it = manager->ht.find(game::localisation::statePictureKey(english));
            ASSERT_NE(it, manager->ht.end()) << "no Chinese state picture under its name and size";
            EXPECT_EQ(std::pair(it->second->width, it->second->height), std::pair(w, h));
        }
    // Only the folder's existence is checked here, not what it holds.
    EXPECT_TRUE(std::filesystem::is_directory(assets / artgen::kChineseLevelIcons)) << "all four folders are there";
}

} // namespace
