/*
 * Assembles the whole menu scene as one JSON document: a short head, then an array of objects
 * taken from the stage, the soldier, the menu object, the two canvases and the ad manager. The
 * parts are built independently and refer to each other by id. Settings and language are then
 * worked into the finished JSON, so both steps depend on what has already been pushed.
 */
#include "tools/menugen/MenuScene.h"

#include "tools/menugen/MenuLanguage.h"
#include "tools/menugen/MenuPanels.h"
#include "tools/menugen/MenuStage.h"
#include "tools/menugen/SettingsPanel.h"
#include "tools/missiongen/AdContent.h"

namespace menugen {

using missiongen::componentRef;
using missiongen::objectRef;

namespace {

// `id` turns an index into an object id. Entry i of both sets belongs to the same rifle, and the
// count of five has to match `kRifles` and the loops in `menuSoldier()`.
Json rifleSet(std::string (*id)(int)) {
    Json set = Json::array();
    for (int i = 0; i < 5; ++i) set.push_back(objectRef(id(i)));
    return set;
}

/// The object carrying the main menu, the level selection and the store.
Node menuObject() {
    Node menu("Menu");
    // The order of `panel` gives the numbers used by `changePanel`: 0 main, 1 levels, 2 store, 3
    // loading.
    menu.id(kMenu)
        .add("MenuScript", {{"panel", Json::array({objectRef(kMainPanel), objectRef(kLevelPanel),
                                                   objectRef(kStorePanel), objectRef(kLoadingPanel)})},
                            {"totalPoints", objectRef(kPoints)},
                            {"soldier", objectRef(kSoldier)},
                            {"mainTransform", objectRef(kMainSpot)},
                            {"storeTransform", objectRef(kStoreSpot)},
                            {"levelTransform", objectRef(kLevelSpot)},
                            {"soldierSniper", rifleSet(rifleBodyId)},
                            {"soldierSniper2", rifleSet(rifleTopId)},
                            {"loadingLevelText", objectRef(kLoadingText)},
                            {"loadingSlider", objectRef(kLoadingBar)}})
        .add("LevelScript",
             {{"textHold", objectRef(kTextHold)},
              {"textOpen", objectRef(kTextOpen)},
              {"levelPanel", objectRef(kLevelPages)},
              {"openCloseSprite", Json::array({"generated/textures/level_locked", "generated/textures/level_open"})}})
        .add("StoreScript", {{"_textSniperName", objectRef(kRifleName)},
                             {"_textSniperFeature", objectRef(kRifleZoom)},
                             {"_textSniperFeature2", objectRef(kRifleClip)},
                             {"_textSniperFeature3", objectRef(kRifleReload)},
                             {"buyPanel", objectRef(kBuyPanel)},
                             {"selectButton", objectRef(kSelectButton)},
                             {"parentTransform", objectRef(kTurntable)}});
    return menu;
}

} // namespace

Json menuScene() {
    Json scene;
    scene["format"] = "sniper-scene";
    scene["version"] = 1;
    scene["name"] = "menu";
    Json& objects = scene["objects"];
    for (const Node& node : stageLook()) objects.push_back(node.json());
    for (const Node& node : stageProps()) objects.push_back(node.json());
    objects.push_back(menuSoldier().json());
    objects.push_back(menuObject().json());
    objects.push_back(menuCanvas().json());
    // `back()` is the menu's canvas only because it was pushed just before; another push in
    // between would send the settings into the wrong object.
    addMenuSettings(objects.back());
    objects.push_back(adNoticeCanvas().json());
    objects.push_back(missiongen::adManagerObject().json());
    // Comes last because it walks every object and may reorder the array; an object pushed later
    // would get no translation.
    addMenuLanguage(scene);
    return scene;
}

} // namespace menugen
