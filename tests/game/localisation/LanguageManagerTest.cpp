/*
 * Checks how the language manager brings a scene into the player's language: label texts and
 * fonts, images, and the pictures of picture-swap buttons. The translation tests build a scene
 * through LangRig, which fixes the market and the language of the screens, then call changeText or
 * changeTextPart and look at what changed. Log lines such as "1+2" name the player's language
 * first and the screens' second, with 1 for Chinese and 2 for English. The other tests cover
 * picture loading, picture keys, the single surviving manager and problems that are logged while
 * the rest goes on.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localisation/LanguageManager.h"
#include "tests/game/localisation/LocalisationRig.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::SceneObject;
using engine::ui::Label;
using game::ads::gnhw;
using game::localisation::LanguageManager;
using langtest::LangRig;

// Makes a sprite in memory, with no file behind it. The sprite's size is kept as floats beside the
// texture's whole pixels, so a test can change one without the other.
std::shared_ptr<engine::Sprite> named(const std::string& name, float w, float h) {
    auto texture = std::make_shared<engine::Texture>(name, static_cast<int>(w), static_cast<int>(h));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->width = w;
    sprite->height = h;
    return sprite;
}

Label& label(engine::Scene& s, const std::string& name, SceneObject* parent, const std::string& text) {
    auto* l = s.createObject(name, parent).addComponent<Label>();
    l->text = text;
    return *l;
}

TEST(LanguageManager, domesticPlayerOnEnglishScreensReadsChineseInTheManagersFont) {
    LangRig rig;
    Label *pause = nullptr, *other = nullptr, *hidden = nullptr;
    auto& manager = rig.start(gnhw::CN, false, [&](engine::Scene& s) {
        SceneObject& canvas = s.createObject("Canvas");
        pause = &label(s, "pause", &canvas, "PAUSE");
        // This text has no row in the table, so it shows what happens to a label that cannot be
        // translated.
        other = &label(s, "other", &canvas, "Score: 12");
        SceneObject& panel = s.createObject("panel", &canvas);
        panel.setActive(false);
        hidden = &label(s, "rifle", &panel, "Rifle");
    });
    rig.h.frames(1);
    manager.changeText();
    EXPECT_EQ(pause->text, "暂停");
    EXPECT_EQ(other->text, "Score: 12");
    EXPECT_EQ(hidden->text, "步枪") << "inactive objects are translated too";
    EXPECT_EQ(pause->font, manager.font);
    EXPECT_EQ(other->font, manager.font) << "an unmatched label still takes the font";
    EXPECT_EQ(rig.linesContaining("1+2"), 1);
    // The rig's host answers 0 by default, so the 1 follows from the Chinese market and not from
    // the host.
    EXPECT_EQ(LanguageManager::getLanguageType(), 1);
}

TEST(LanguageManager, leavesScreensAloneInTheirOwnLanguage) {
    LangRig rig;
    Label* pause = nullptr;
    std::shared_ptr<engine::ui::Font> own = engine::ui::Font::named("default");
    auto& manager = rig.start(gnhw::EN, false, [&](engine::Scene& s) {
        pause = &label(s, "pause", &s.createObject("Canvas"), "PAUSE");
        // Cleared so that any font the manager gave the label would show.
        pause->font = nullptr;
    });
    manager.changeText();
    EXPECT_EQ(pause->text, "PAUSE");
    EXPECT_EQ(pause->font, nullptr) << "nothing is touched, fonts included";
    EXPECT_EQ(rig.linesContaining("2+2"), 1);
    EXPECT_EQ(LanguageManager::getLanguageType(), 2);
}

/// Chinese screens with a label, a picture the last folder has a Chinese version of, one only an
/// earlier folder has, a plain image, and a picture-swap button whose pressed picture has one.
struct ChineseScreens {
    Label* pause = nullptr;
    engine::ui::Image *title = nullptr, *badge = nullptr, *plain = nullptr;
    engine::ui::Button* button = nullptr;

    // The pictures must be on disk before the rig starts, because the manager loads them while the
    // scene is being built.
    LanguageManager& start(LangRig& rig, gnhw area) {
        rig.picture("chinese/UI 2.0/2.0/title.png", 64, 32);
        rig.picture("chinese/Textures/badge.png", 16, 16); // not in the last folder: images never take it
        // The file name carries the size: a state picture named "btn_p" of 200 by 80 is looked up
        // as "btn_p_200_80".
        rig.picture("chinese/Textures/btn_p_200_80.png", 200, 80);
        return rig.start(area, true, [&](engine::Scene& s) {
            SceneObject& canvas = s.createObject("Canvas");
            pause = &label(s, "pause", &canvas, "暂停");
            pause->font = nullptr;
            title = s.createObject("title", &canvas).addComponent<engine::ui::Image>();
            title->sprite = named("title", 64, 32);
            badge = s.createObject("badge", &canvas).addComponent<engine::ui::Image>();
            badge->sprite = named("badge", 16, 16);
            // Has no sprite at all, so the pass also meets an image with nothing to look up.
            plain = s.createObject("plain", &canvas).addComponent<engine::ui::Image>();
            button = s.createObject("button", &canvas).addComponent<engine::ui::Button>();
            button->transition = engine::ui::Transition::SpriteSwap;
            // The states stand in the order highlighted, pressed, disabled; only the pressed one
            // is set.
            button->setSpriteState({nullptr, named("btn_p", 200, 80), nullptr});
        });
    }
};

TEST(LanguageManager, englishPlayerOnChineseScreensReadsEnglishAndNeverGetsTheChinesePictures) {
    LangRig rig;
    ChineseScreens screens;
    auto& manager = screens.start(rig, gnhw::EN);
    EXPECT_EQ(LanguageManager::changeType, 1);
    // Holding the shared pointers keeps the old sprites alive, so equality later means the very
    // same sprite and not a new one at a reused address.
    const auto title = screens.title->sprite, pressed = screens.button->spriteState().pressedSprite;
    manager.changeTextPart(*rig.h.scene().findByName("Canvas"));
    EXPECT_EQ(screens.pause->text, "PAUSE");
    EXPECT_EQ(screens.pause->font, manager.font);
    EXPECT_EQ(screens.title->sprite, title) << "the folders' pictures are Chinese";
    EXPECT_EQ(screens.button->spriteState().pressedSprite, pressed);
    EXPECT_EQ(screens.plain->sprite, nullptr);
    EXPECT_EQ(rig.linesContaining("2+1"), 1);

    // Again: the labels no longer match the screens' language and stay.
    manager.changeTextPart(*rig.h.scene().findByName("Canvas"));
    EXPECT_EQ(screens.pause->text, "PAUSE");
}

TEST(LanguageManager, chinesePlayerOnChineseScreensKeepsTheTextsAndGetsTheChinesePictures) {
    LangRig rig;
    ChineseScreens screens;
    auto& manager = screens.start(rig, gnhw::CN);
    manager.changeTextPart(*rig.h.scene().findByName("Canvas"));
    EXPECT_EQ(screens.pause->text, "暂停");
    EXPECT_EQ(screens.pause->font, nullptr) << "texts and fonts are left as written";
    ASSERT_TRUE(screens.title->sprite);
    // "title" is the only picture in the last folder, hence index 0.
    EXPECT_EQ(screens.title->sprite, manager.spriteArr.at(0));
    // The badge's own sprite and the Chinese picture are both 16 wide, so the width cannot tell
    // them apart; the pointer comparison below does.
    EXPECT_EQ(screens.badge->sprite->texture->width(), 16);
    EXPECT_NE(screens.badge->sprite, manager.ht.at("badge")) << "images take the last folder's pictures only";
    // Button states are looked up in ht, which covers all the folders, while images go by
    // spriteArr, which holds the last folder's pictures only.
    EXPECT_EQ(screens.button->spriteState().pressedSprite, manager.ht.at("btn_p_200_80"));
    EXPECT_EQ(screens.plain->sprite, nullptr);
    EXPECT_EQ(rig.linesContaining("1+1"), 1);
}

TEST(LanguageManager, loadsTheFourFoldersInOrderFirstOfANameWins) {
    // The host answers 5, which is neither language, so its answer can be told from the market's.
    // Each file has its own width, which shows which of two files with the same name was kept.
    LangRig rig(5);
    rig.picture("chinese/Textures/icon.png", 10, 10);
    rig.picture("chinese/UI 2.0/icon.png", 20, 20);
    rig.picture("chinese/Textures/LevelIcon/level1.png", 30, 30);
    rig.picture("chinese/UI 2.0/2.0/exit.png", 60, 60);
    rig.picture("chinese/UI 2.0/2.0/start.png", 50, 50);
    // A folder's load takes its subfolders, in path order: "UI 2.0/2.0/start" comes before
    // "UI 2.0/start", so the first of that name is the subfolder's.
    rig.picture("chinese/UI 2.0/start.png", 40, 40);
    auto& manager = rig.start(gnhw::CN, false);
    EXPECT_EQ(manager.languagType, 5) << "the host's answer at creation";
    // Only "exit" and "start" lie in the last folder, and they arrive in path order.
    ASSERT_EQ(manager.spriteArr.size(), 2u);
    EXPECT_EQ(manager.spriteArr[0]->name, "exit");
    EXPECT_EQ(manager.spriteArr[1]->name, "start");
    EXPECT_EQ(manager.spriteArr[1]->texture->width(), 50);
    // Six files share four names: "icon" and "start" each exist twice.
    ASSERT_EQ(manager.ht.size(), 4u);
    EXPECT_EQ(manager.ht.at("icon")->texture->width(), 10);
    EXPECT_EQ(manager.ht.at("level1")->texture->width(), 30);
    EXPECT_EQ(manager.ht.at("start")->texture->width(), 50);
    EXPECT_EQ(manager.ht.at("exit")->texture->width(), 60);
    EXPECT_EQ(manager.ht.at("exit"), manager.spriteArr[0]) << "one picture, one sprite";
    // Called for its effect on languagType; the returned value is not needed.
    LanguageManager::getLanguageType();
    EXPECT_EQ(manager.languagType, 1) << "replaced at every query";
}

TEST(LanguageManager, swapsPictureSwapButtonStatesByNameAndSize) {
    LangRig rig;
    rig.picture("chinese/UI 2.0/btn_p_200_80.png", 200, 80);
    rig.picture("chinese/UI 2.0/btn_h_100_40.png", 100, 40);
    engine::ui::Button *swap = nullptr, *tint = nullptr;
    // The highlighted sprite gives the key "btn_h_100_41", one pixel off the file "btn_h_100_40".
    // The disabled one has no file under any size.
    std::shared_ptr<engine::Sprite> highlighted = named("btn_h", 100, 41), disabled = named("btn_d", 200, 80);
    auto& manager = rig.start(gnhw::CN, false, [&](engine::Scene& s) {
        SceneObject& canvas = s.createObject("Canvas");
        // Walks over the addresses of the two pointers, so each new button lands in its own
        // variable. Both get the same states, and only the transition set afterwards tells them
        // apart.
        for (auto** b : {&swap, &tint}) {
            *b = s.createObject(b == &swap ? "swap" : "tint", &canvas).addComponent<engine::ui::Button>();
            (*b)->setSpriteState({highlighted, named("btn_p", 200, 80), disabled});
        }
        swap->transition = engine::ui::Transition::SpriteSwap;
    });
    manager.changeText();
    const auto state = swap->spriteState();
    EXPECT_EQ(state.pressedSprite, manager.ht.at("btn_p_200_80"));
    EXPECT_EQ(state.highlightedSprite, highlighted) << "41 pixels high: no Chinese picture of that size";
    EXPECT_EQ(state.disabledSprite, disabled);
    EXPECT_NE(tint->spriteState().pressedSprite, manager.ht.at("btn_p_200_80")) << "colour-tint buttons keep theirs";
}

// A key is the name, width and height joined by underscores, and it has to equal a file name
// exactly. Whole sizes therefore carry no decimal point, and 0.1f, which is not exactly a tenth,
// must still read "0.1" and not a longer run of digits.
TEST(LanguageManager, statePictureKeysWriteSizesAsTheirShortestText) {
    EXPECT_EQ(game::localisation::statePictureKey(*named("btn", 256, 128)), "btn_256_128");
    auto half = named("bar", 12, 40);
    // The texture stays 12 wide, so the 12.5 in the key can only come from the sprite's own width.
    half->width = 12.5f;
    EXPECT_EQ(game::localisation::statePictureKey(*half), "bar_12.5_40");
    half->width = 0.1f;
    EXPECT_EQ(game::localisation::statePictureKey(*half), "bar_0.1_40");
}

TEST(LanguageManager, aSecondManagerGoesButItsScreensLanguageStays) {
    LangRig rig;
    auto& first = rig.start(gnhw::CN, false);
    engine::Ref<LanguageManager> firstRef(&first);
    EXPECT_EQ(LanguageManager::_instance.get(), &first);
    // A later scene brings its own manager, for Chinese screens.
    rig.h.runtime().setSceneBuilder(1, "next", [](engine::Scene& s) {
        s.createObject("ADManager").addComponent<game::ads::ADManager>()->Locale_area = gnhw::CN;
        s.createObject("LanguageManager").addComponent<LanguageManager>()->isChinese = true;
    });
    ASSERT_TRUE(rig.h.runtime().loadSceneNow(1));
    // After this frame the later manager is gone and the first is the only one left.
    rig.h.frames(1);
    EXPECT_EQ(LanguageManager::_instance.get(), &first) << "the first survives the load";
    // The first scene had English screens, so this 1 comes from the second manager: it passes on
    // its screens' language although it does not stay.
    EXPECT_EQ(LanguageManager::changeType, 1);
    EXPECT_EQ(rig.h.scene().findComponents<LanguageManager>(true).size(), 1u);
}

TEST(LanguageManager, badPicturesAndMissingFoldersAreToldOnceEachAndTheRestLoads) {
    LangRig rig;
    rig.picture("chinese/UI 2.0/2.0/good.png", 8, 8);
    // Plain text under a .png name, so the file is found but cannot be decoded.
    rig.file("chinese/UI 2.0/2.0/broken.png", "not a picture at all");
    // "chinese/Textures/LevelIcon" and "chinese/UI 2.0" stay missing; "chinese/Textures" is
    // missing too, though its name is only reached through the others.
    auto& manager = rig.start(gnhw::CN, false);
    ASSERT_EQ(manager.spriteArr.size(), 1u);
    EXPECT_EQ(manager.spriteArr[0]->name, "good");
    EXPECT_EQ(manager.ht.count("broken"), 0u) << "a broken file's stand-in never replaces a picture";
    // The file lies below both "chinese/UI 2.0" and its subfolder "2.0", yet it is logged a single
    // time.
    EXPECT_EQ(rig.linesContaining("broken.png"), 1);
    EXPECT_EQ(rig.linesContaining("LevelIcon"), 1);
}

TEST(LanguageManager, aLabelThatIsNotUtf8OrAMissingFontLeavesLabelsAsTheyAre) {
    LangRig rig;
    Label *bad = nullptr, *good = nullptr;
    auto& manager = rig.start(gnhw::CN, false, [&](engine::Scene& s) {
        SceneObject& canvas = s.createObject("Canvas");
        // The byte FF never occurs in valid UTF-8. The escape ends there because "S" is not a hex
        // digit; a letter from A to F in its place would be read as part of the number.
        bad = &label(s, "bad", &canvas, std::string("PAU\xFFSE"));
        good = &label(s, "good", &canvas, "PAUSE");
    });
    auto own = engine::ui::Font::defaultFont();
    // The two labels start with different fonts, none and the default one, so a change to either
    // would be seen.
    bad->font = nullptr;
    good->font = own;
    // The rig gives the manager a font while loading, so it is taken away only now.
    manager.font = nullptr;
    manager.changeText();
    EXPECT_EQ(bad->text, std::string("PAU\xFFSE"));
    EXPECT_EQ(bad->font, nullptr);
    EXPECT_EQ(rig.linesContaining("not valid UTF-8"), 1);
    // The unreadable label is skipped and logged, and the pass goes on to translate this one.
    EXPECT_EQ(good->text, "暂停");
    EXPECT_EQ(good->font, own) << "without a font the labels keep theirs";
}

TEST(LanguageManager, aFontThatCannotBeFoundIsToldOnce) {
    LangRig rig;
    // Loads the scene by hand because LangRig::start would set a font on the manager.
    rig.h.load([](engine::Scene& s) {
        s.createObject("ADManager").addComponent<game::ads::ADManager>();
        s.createObject("LanguageManager").addComponent<LanguageManager>();
    });
    EXPECT_EQ(rig.linesContaining("no font for translated labels"), 1);
}

} // namespace
