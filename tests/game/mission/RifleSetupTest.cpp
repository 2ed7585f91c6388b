/*
 * Checks how gameSniperActive equips the rifle chosen by the stored index, and how LevelMis
 * chooses the crosshair picture. RifleScene puts the index into the settings and builds the gun
 * with lists taken from a RifleTable; the tests then run frames and compare the rifle's fields,
 * the models, the zoom slider and the read-outs with the entries at that index. The first frame
 * does the set-up, and later frames refresh the read-outs and fill a clip that has dropped below
 * ten. Bad data is judged by the number of errors logged as well as by the values left behind.
 */
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/RifleFields.h"
#include "game/mission/LevelMis.h"
#include "game/mission/gameSniperActive.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::mission::gameSniperActive;

// Stands in for the player's rifle: only the values the mission set-up reads and writes.
class StandInRifle : public game::core::RifleFields {};

// Each rifle's values differ from every other rifle's and from the rifle's own defaults, so a
// wrong index or a missed write shows.
struct RifleTable {
    // Entry i of each list belongs to rifle i. Index 3, used by several tests, means rate 1.4,
    // sensitivity 2.4, cooldown 3.4, lowest zoom 12 and 5 cartridges.
    std::vector<float> rate{1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    std::vector<float> sensitivity{2.1f, 2.2f, 2.3f, 2.4f, 2.5f};
    std::vector<float> cooldown{3.1f, 3.2f, 3.3f, 3.4f, 3.5f};
    std::vector<int> zoomMin{5, 8, 10, 12, 15};
    std::vector<int> ammo{2, 3, 4, 5, 6};
    int models = 5;
};

// The rifle object "M24_Gun" with its set-up, five inactive models, the zoom slider and the
// two read-outs.
class RifleScene {
public:
    explicit RifleScene(std::optional<int> storedIndex, RifleTable table = {}, bool withRifle = true) {
        // Stored before the scene exists, so the set-up finds it whenever it reads it. Without a
        // value the key is not written at all, which is a different case from storing 0.
        if (storedIndex) h.settings().setInt("currentSniper", *storedIndex);
        h.load([&](engine::Scene& s) {
            engine::SceneObject& gun = s.createObject("M24_Gun");
            // This class is local to the tests, so the mission code can reach it only through its
            // RifleFields base.
            if (withRifle) gun.addComponent<StandInRifle>();
            auto* setup = gun.addComponent<gameSniperActive>();
            for (int i = 0; i < table.models; ++i) {
                engine::SceneObject& model = s.createObject("model" + std::to_string(i), &gun);
                // Models start switched off, so one found active later was switched on by the
                // set-up.
                model.setActive(false);
                setup->sniper.emplace_back(&model);
            }
            setup->rateList = table.rate;
            setup->sensvity = table.sensitivity;
            setup->cooldown = table.cooldown;
            setup->zoomint = table.zoomMin;
            setup->ammo = table.ammo;
            auto* slider = s.createObject("Zoom").addComponent<engine::ui::Slider>();
            // The maximum is set first so that 9 lies inside the range when the value is set. The
            // 9 is above the lowest zoom of the first two rifles and below that of the other
            // three, which gives both outcomes.
            slider->setMaxValue(40.0f);
            slider->setValue(9.0f);
            setup->zoom = slider;
            setup->gunammo = s.createObject("Ammo").addComponent<engine::ui::Label>();
            setup->gunammo2 = s.createObject("Ammo2").addComponent<engine::ui::Label>();
        });
    }

    // These helpers look the objects up on each call and keep no pointers. rifle() must not be
    // called on a scene built without a rifle, because it dereferences what it finds.
    engine::SceneObject& gun() { return *h.scene().findByName("M24_Gun"); }
    StandInRifle& rifle() { return *gun().getComponent<StandInRifle>(); }
    gameSniperActive& setup() { return *gun().getComponent<gameSniperActive>(); }
    engine::ui::Slider& slider() { return *setup().zoom; }
    // Returns list indices and not names, so a test sees at once both a wrong model and a second
    // one left on.
    std::vector<int> activeModels() {
        std::vector<int> out;
        for (std::size_t i = 0; i < setup().sniper.size(); ++i)
            if (setup().sniper[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    std::string readOut(int which) { return (which == 1 ? setup().gunammo : setup().gunammo2)->text; }

    test::Headless h;
};

TEST(RifleSetup, TheStoredRifleGetsOnlyItsOwnModelAndEntries) {
    struct Case {
        const char* label;
        std::optional<int> stored;
        int index;
    };
    const Case cases[] = {{"nothing stored", std::nullopt, 0}, {"fourth rifle", 3, 3}, {"last rifle", 4, 4}};
    // Equal to the table RifleScene uses by default, so the expected values can be read from here.
    const RifleTable table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RifleScene scene(c.stored);
        const auto i = static_cast<std::size_t>(c.index);
        scene.h.frames(1);
        EXPECT_EQ(scene.setup().currentSniper, c.index);
        EXPECT_EQ(scene.activeModels(), std::vector<int>{c.index});
        EXPECT_FLOAT_EQ(scene.rifle().FireRate, table.rate[i]);
        EXPECT_FLOAT_EQ(scene.rifle().MouseSensitive, table.sensitivity[i]);
        EXPECT_FLOAT_EQ(scene.rifle().CooldownTime, table.cooldown[i]);
        EXPECT_EQ(scene.rifle().AmmoIn, table.ammo[i]);
        EXPECT_EQ(scene.rifle().Clip, 10);
        EXPECT_FLOAT_EQ(scene.slider().minValue(), static_cast<float>(table.zoomMin[i]));
        // The zoom starts at 9. Rifle 0 has a lowest zoom of 5 and keeps 9, rifle 3 moves it to 12
        // and rifle 4 to 15.
        EXPECT_FLOAT_EQ(scene.slider().value(), std::max(9.0f, static_cast<float>(table.zoomMin[i])))
            << "a raised minimum pulls the zoom up with it";
        EXPECT_EQ(scene.readOut(1), std::to_string(table.ammo[i])) << "shown in the first frame already";
        EXPECT_EQ(scene.readOut(2), std::to_string(table.ammo[i]));
        EXPECT_EQ(scene.h.log().count(engine::log::Level::Error), 0);
    }
}

// After the last cartridge the bolt cycle takes the clip to 9, a requested reload empties it:
// either way the rifle is full again in the next frame. A full clip is left alone.
TEST(RifleSetup, AClipBelowTenIsToppedUpTheNextFrame) {
    struct Case {
        const char* label;
        int clip;
        bool refilled;
    };
    const Case cases[] = {{"bolt worked", 9, true}, {"reload asked for", 0, true}, {"still full", 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RifleScene scene(3);
        scene.h.frames(1);
        // Ammo and rate are set to values that rifle 3 does not have, so a refill shows as 5 and
        // 1.4, and a full clip must leave both zeros alone.
        scene.rifle().AmmoIn = 0;
        scene.rifle().Clip = c.clip;
        scene.rifle().FireRate = 0.0f;
        scene.h.frames(1);
        // The read-out is written before the refill within a frame. It therefore shows 0 while
        // AmmoIn is already 5, and the 5 appears one frame later.
        EXPECT_EQ(scene.readOut(1), "0") << "the read-out shows the count the frame began with";
        EXPECT_EQ(scene.rifle().Clip, c.refilled ? 10 : c.clip);
        EXPECT_EQ(scene.rifle().AmmoIn, c.refilled ? 5 : 0);
        EXPECT_FLOAT_EQ(scene.rifle().FireRate, c.refilled ? 1.4f : 0.0f);
        scene.h.frames(1);
        EXPECT_EQ(scene.readOut(2), c.refilled ? "5" : "0");
        EXPECT_EQ(scene.activeModels(), std::vector<int>{3});
    }
}

// A store written by an older game or by hand, or a scene whose arrays stop short, never reads
// out of bounds: a bad stored index plays the rifle every player owns, a missing entry leaves
// that value as it was. Each fault is reported once, however often the rifle is topped up.
TEST(RifleSetup, BadIndexOrShortArraysAreReportedOnceAndNeverReadPastTheEnd) {
    struct Case {
        const char* label;
        int stored;
        RifleTable table;
        int expectIndex;
        const char* field;
    };
    // Each of these tables falls short in one list only, so the one expected error can be tied to
    // that field and the other lists must still be applied.
    RifleTable shortAmmo;
    shortAmmo.ammo = {2, 3};
    RifleTable fewModels;
    fewModels.models = 3;
    RifleTable noRates;
    noRates.rate.clear();
    const Case cases[] = {
        {"index past the catalogue", 7, {}, 0, "currentSniper"}, {"negative index", -1, {}, 0, "currentSniper"},
        {"ammo array too short", 3, shortAmmo, 3, "ammo"},       {"model missing", 3, fewModels, 3, "sniper"},
        {"rates not filled", 4, noRates, 4, "rateList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RifleScene scene(c.stored, c.table);
        scene.h.frames(1);
        // Three refills after the set-up give a repeated fault three more chances to be logged;
        // the error count below must still be 1.
        for (int bolt = 0; bolt < 3; ++bolt) {
            scene.rifle().Clip = 9;
            scene.h.frames(1);
        }
        const auto i = static_cast<std::size_t>(c.expectIndex);
        EXPECT_EQ(scene.setup().currentSniper, c.expectIndex);
        EXPECT_EQ(scene.rifle().Clip, 10);
        const StandInRifle defaults;
        // Two ammo entries do not reach index 3, so AmmoIn must equal that of an untouched rifle,
        // while the rate at index 3 is still written as 1.4. With the rates missing it is the
        // other way round.
        EXPECT_EQ(scene.rifle().AmmoIn, i < c.table.ammo.size() ? c.table.ammo[i] : defaults.AmmoIn);
        EXPECT_FLOAT_EQ(scene.rifle().FireRate, i < c.table.rate.size() ? c.table.rate[i] : defaults.FireRate);
        EXPECT_FLOAT_EQ(scene.rifle().CooldownTime, c.table.cooldown[i]);
        // Three models end at index 2, so choice 3 leaves none active; no other model takes its
        // place.
        EXPECT_EQ(scene.activeModels(),
                  i < static_cast<std::size_t>(c.table.models) ? std::vector<int>{c.expectIndex} : std::vector<int>{});
        EXPECT_EQ(scene.h.log().count(engine::log::Level::Error), 1);
        EXPECT_EQ(scene.h.log().count(std::string("M24_Gun: component gameSniperActive: field ") + c.field), 1);
    }
}

TEST(RifleSetup, WithoutARifleTheModelAndSliderStillFollowTheChoice) {
    // Index 2 means a lowest zoom of 10. Only the set-up, slider and models are looked at here, as
    // there is no rifle to read.
    RifleScene scene(2, {}, false);
    scene.h.frames(3);
    EXPECT_EQ(scene.activeModels(), std::vector<int>{2});
    EXPECT_FLOAT_EQ(scene.slider().minValue(), 10.0f);
    EXPECT_EQ(scene.readOut(1), "");
    EXPECT_EQ(scene.h.log().count(engine::log::Level::Error), 0);
}

// The crosshair follows the watched object's state in the scene, parents included, frame by
// frame.
TEST(Crosshair, ZoomCrosshairWhileTheWatchedObjectIsActiveInTheScene) {
    test::Headless h;
    // Pictures are compared by pointer, so two separate textures are needed even though their size
    // is the same.
    auto zoomPicture = std::make_shared<engine::Texture>("zoom", 4, 4);
    auto altPicture = std::make_shared<engine::Texture>("alt", 4, 4);
    h.load([&](engine::Scene& s) {
        engine::SceneObject& panel = s.createObject("Panel");
        engine::SceneObject& watched = s.createObject("Watched", &panel);
        engine::SceneObject& gun = s.createObject("M24_Gun");
        auto* rifle = gun.addComponent<StandInRifle>();
        rifle->CrosshairZoom = zoomPicture;
        rifle->CrosshairImg2 = altPicture;
        auto* swap = s.createObject("Crosshair").addComponent<game::mission::LevelMis>();
        swap->game = &watched;
        swap->cross = &gun;
    });
    engine::SceneObject& panel = *h.scene().findByName("Panel");
    engine::SceneObject& watched = *panel.child(0);
    auto& rifle = *h.scene().findByName("M24_Gun")->getComponent<StandInRifle>();

    struct Step {
        const char* label;
        bool panelActive;
        bool watchedActive;
        std::shared_ptr<engine::Texture> drawn;
    };
    // The third step shows that the swap also works in the zoom direction after it has gone the
    // other way. In the last step the watched object's own flag is on, so a test of that flag
    // alone would wrongly keep the zoom picture.
    const Step steps[] = {
        {"both active", true, true, zoomPicture},
        {"watched object off", true, false, altPicture},
        {"back on", true, true, zoomPicture},
        {"only its parent off", false, true, altPicture},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        panel.setActive(step.panelActive);
        watched.setActive(step.watchedActive);
        h.frames(1);
        EXPECT_EQ(rifle.CrosshairImg, step.drawn);
    }
    // Only CrosshairImg may be written. If a swap overwrote one of the two source pictures, later
    // swaps would have nothing to return to.
    EXPECT_EQ(rifle.CrosshairZoom, zoomPicture) << "the pictures themselves stay where they were";
    EXPECT_EQ(rifle.CrosshairImg2, altPicture);
}

} // namespace
