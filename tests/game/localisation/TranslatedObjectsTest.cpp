/*
 * Builds small scenes through LangRig and checks how the localisation components rewrite labels
 * and pictures or switch their own objects on and off. Each test hands rig.start an area, a flag
 * and a lambda that creates the objects and leaves raw pointers to them in locals; the test then
 * runs frames or toggles objects and reads the results back through those pointers. The pointers
 * only borrow from the rig's scene, so they must not outlive the rig. Table-driven tests build a
 * new rig for each row, which keeps one row's scene out of the next.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localisation/Chinese_show.h"
#include "game/localisation/ItemTransalte.h"
#include "game/localisation/TranslateObject.h"
#include "game/localisation/TranslateObject_enable.h"
#include "game/localisation/guoneishow.h"
#include "tests/game/localisation/LocalisationRig.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using engine::ui::Label;
using game::ads::gnhw;
using namespace game::localisation;
using langtest::LangRig;

// The same text is placed once below the component's object and once beside it, so the test shows
// both that the label below is translated and that the search stops at the component's own
// subtree.
TEST(TranslateObject, translatesItsPartOnceAtFirstUpdate) {
    LangRig rig;
    Label *inside = nullptr, *outside = nullptr;
    rig.start(gnhw::EN, true, [&](engine::Scene& s) {
        SceneObject& canvas = s.createObject("Canvas");
        SceneObject& part = s.createObject("part", &canvas);
        part.addComponent<TranslateObject>();
        inside = s.createObject("a", &part).addComponent<Label>();
        inside->text = "暂停";
        outside = s.createObject("b", &canvas).addComponent<Label>();
        outside->text = "暂停";
    });
    // The second frame matters: a component that translated at every update would write its log
    // line twice, and the count of 1 below would fail.
    rig.h.frames(2);
    EXPECT_EQ(inside->text, "PAUSE");
    EXPECT_EQ(outside->text, "暂停");
    EXPECT_EQ(rig.linesContaining("2+1"), 1);
}

// Here the label sits on the same object as the component, so the translation has to cover the
// object itself and not just its children.
TEST(TranslateObject_enable, translatesAtEveryEnablingAndLogsItsLabel) {
    LangRig rig;
    SceneObject* part = nullptr;
    Label* own = nullptr;
    rig.start(gnhw::EN, true, [&](engine::Scene& s) {
        part = &s.createObject("notice");
        own = part->addComponent<Label>();
        own->text = "暂停";
        part->addComponent<TranslateObject_enable>();
    });
    rig.h.frames(1);
    EXPECT_EQ(own->text, "PAUSE");
    part->setActive(false);
    own->text = "升级"; // code sets a new text while the notice is hidden
    part->setActive(true);
    // No frame runs after setActive(true), so the translation has to be finished by the time that
    // call returns.
    EXPECT_EQ(own->text, "LEVEL UP");
    // The first enabling logged a different text, so one line with this text means that the second
    // enabling logged the label before overwriting it.
    EXPECT_EQ(rig.linesContaining("升级"), 1) << "its text as it was enabled";
}

struct ShowCase {
    gnhw area;
    showType kind;
    // Expected state after the first frame; once the market flips, the test expects the opposite.
    bool shown;
};

TEST(Chinese_show, showsItsObjectForOneLanguageAtStartAndAtEachEnabling) {
    for (const ShowCase& c :
         {ShowCase{gnhw::CN, showType::chinese_show, true}, ShowCase{gnhw::CN, showType::english_show, false},
          ShowCase{gnhw::EN, showType::chinese_show, false}, ShowCase{gnhw::EN, showType::english_show, true},
          ShowCase{gnhw::APP, showType::chinese_show, true}}) {
        // Area times ten plus kind gives a failing row a number to recognise it by.
        SCOPED_TRACE(static_cast<int>(c.area) * 10 + static_cast<int>(c.kind));
        LangRig rig;
        SceneObject* item = nullptr;
        rig.start(c.area, false, [&](engine::Scene& s) {
            item = &s.createObject("item");
            item->addComponent<Chinese_show>()->chinaShow = c.kind;
        });
        rig.h.frames(1);
        EXPECT_EQ(item->activeSelf(), c.shown);
        // The market changes while it is away; enabling it again follows the new one.
        item->setActive(false);
        // The flag is inverted rather than set, so one line serves rows that start in either
        // market.
        game::ads::ADManager::_instance.get()->isGuoNei = !game::ads::ADManager::_instance.get()->isGuoNei;
        // In a row that was shown at first, the component switches its own object off again inside
        // this call.
        item->setActive(true);
        EXPECT_EQ(item->activeSelf(), !c.shown);
    }
}

TEST(guoneishow, showsDomesticOnlyAndRevealsTheLoadingNoticeOnce) {
    LangRig rig;
    SceneObject *first = nullptr, *second = nullptr, *loading = nullptr;
    rig.start(gnhw::CN, false, [&](engine::Scene& s) {
        loading = &s.createObject("loading");
        // The notice starts hidden, so finding it active later proves that a component revealed
        // it.
        loading->setActive(false);
        first = &s.createObject("first");
        first->addComponent<guoneishow>()->loading = loading->ref();
        second = &s.createObject("second");
        second->addComponent<guoneishow>()->loading = loading->ref();
    });
    rig.h.frames(1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    // hasshow is static and shared by all three components, so the check says something only if
    // the flag was false when the test began.
    EXPECT_TRUE(guoneishow::hasshow);
    // The notice is hidden by hand while hasshow stays true; the third component has to leave it
    // hidden although its own object is shown.
    loading->setActive(false);
    SceneObject* third = &rig.h.scene().createObject("third");
    third->addComponent<guoneishow>()->loading = loading->ref();
    rig.h.frames(1);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_FALSE(loading->activeSelf()) << "revealed at most once a run";
}

TEST(guoneishow, hidesItselfAndTheNoticeOverseas) {
    LangRig rig;
    SceneObject *item = nullptr, *loading = nullptr;
    rig.start(gnhw::EN, false, [&](engine::Scene& s) {
        // Unlike in the domestic test, the notice is left active here, so finding it inactive
        // proves that the component hid it.
        loading = &s.createObject("loading");
        item = &s.createObject("item");
        item->addComponent<guoneishow>()->loading = loading->ref();
    });
    rig.h.frames(1);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(guoneishow::hasshow);
}

struct ItemCase {
    gnhw area;
    bool chineseScreens;
    // True exactly when area and screens disagree: EN with Chinese screens, or CN without them.
    bool replaced;
};

TEST(ItemTransalte, replacesTextAndPictureOnlyWhenThePlayersLanguageDiffers) {
    for (const ItemCase& c : {ItemCase{gnhw::EN, true, true}, ItemCase{gnhw::CN, false, true},
                              ItemCase{gnhw::CN, true, false}, ItemCase{gnhw::EN, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.area) * 10 + c.chineseScreens);
        LangRig rig;
        Label* caption = nullptr;
        engine::ui::Image* image = nullptr;
        engine::ui::RawImage* raw = nullptr;
        auto english = std::make_shared<engine::Sprite>();
        english->name = "title_en";
        // The sprite needs a texture of its own because the RawImage is compared with the texture,
        // while the Image is compared with the sprite.
        english->texture = std::make_shared<engine::Texture>("title_en", 4, 4);
        auto& manager = rig.start(c.area, c.chineseScreens, [&](engine::Scene& s) {
            SceneObject& text = s.createObject("caption");
            caption = text.addComponent<Label>();
            // The caption's font is left unset, so a null font afterwards shows that an unreplaced
            // label was not touched at all.
            caption->text = "开始游戏";
            text.addComponent<ItemTransalte>()->transstr = "Start";
            SceneObject& pic = s.createObject("picture");
            image = pic.addComponent<engine::ui::Image>();
            pic.addComponent<ItemTransalte>()->trancsprite = english;
            SceneObject& rawPic = s.createObject("raw");
            raw = rawPic.addComponent<engine::ui::RawImage>();
            rawPic.addComponent<ItemTransalte>()->trancsprite = english;
        });
        rig.h.frames(1);
        EXPECT_EQ(caption->text, c.replaced ? "Start" : "开始游戏");
        // Replacing the text also switches the label to the manager's font.
        EXPECT_EQ(caption->font, c.replaced ? manager.font : nullptr);
        EXPECT_EQ(image->sprite, c.replaced ? english : nullptr);
        EXPECT_EQ(raw->texture, c.replaced ? english->texture : nullptr);
    }
}

} // namespace
