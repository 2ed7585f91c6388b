#include "tools/missiongen/MissionScene.h"

#include "tools/missiongen/AdContent.h"
#include "tools/missiongen/LanguageContent.h"
#include "tools/missiongen/LevelBlasts.h"
#include "tools/missiongen/MissionHud.h"
#include "tools/missiongen/MissionLevels.h"
#include "tools/missiongen/MissionSounds.h"
#include "tools/missiongen/PlayerRig.h"
#include "tools/missiongen/RifleModels.h"
#include "tools/missiongen/SettingsScreen.h"
#include "tools/missiongen/ShotContent.h"
#include "tools/missiongen/SoldierContent.h"

namespace missiongen {

namespace {

/// The object named "Game": the mission controller, the health bar, the level set-up, the
/// fade and the per-level scenery switch. The panel control joins it here.
Node gameObject(const std::vector<LevelRow>& rows) {
    Node game("Game");
    game.id("game")
        .add("GameScript", {{"soundImage", objectRef("soundOn")},
                            {"gameTimeText", objectRef("timeText")},
                            {"gamePointText", objectRef("pointsText")},
                            {"levelTransform", objectRef("levels")},
                            {"asc", componentRef("actionCameraComponent")},
                            {"missionButton", objectRef("missionButton")}})
        .add("PanelControl", {{"levelFailedPanel", objectRef("failedPanel")},
                              {"levelCompletePanel", objectRef("completePanel")},
                              {"levelPausePanel", objectRef("pausePanel")},
                              {"levelDescPanel", objectRef("levelDescPanel")},
                              {"oyunPanelleri", Json::array({objectRef("gamePanel"), objectRef("unscopedPanel"),
                                                             objectRef("scopedPanel")})}})
        .add("HPSliderScript", {{"criticalAudio", objectRef("criticalAudio")}, {"_sliderHP", objectRef("hpSlider")}})
        .add("LevelGameScript", {{"canvas", objectRef("canvas")}})
        .add("SceneFadeInOut", {{"panel", objectRef("fadePanel")}});
    Json levels = Json::array(), scenery = Json::array();
    for (const LevelRow& row : rows) {
        if (row.level > 32) break;
        levels.push_back(objectRef("level" + std::to_string(row.level)));
        scenery.push_back(objectRef("backdrop" + std::to_string(row.level)));
    }
    game.add("MissionMeshClose", {{"Levels", levels}, {"LvlMesh", scenery}});
    return game;
}

Node sun() {
    Node light("Directional Light");
    light.rotated(50, -30, 0).add("Light", {{"type", 1}, {"color", colour(1, 0.96f, 0.88f)}, {"intensity", 1.0f}});
    return light;
}

/// The bullet-time camera's object: its own camera and listener, off until an action takes
/// the view, the spot light that goes with it and the five styles in a fixed order (the squad
/// missions always play the second). The rifle switches its HUD panels by whether this camera
/// shows.
Node actionCamera() {
    Node camera("AS_ActionCamera");
    camera.id("actionCamera")
        .layer(11)
        .at(0, 2, 0)
        .addDisabled(
            "Camera",
            {{"fieldOfView", 40}, {"nearClipPlane", 0.05f}, {"farClipPlane", 1500}, {"depth", 2}, {"clearFlags", 1}})
        .addDisabled("AudioListener");
    const char* styles[] = {"AP_BulletFollowPreset", "AP_FastHit", "AP_HitSlowPreset", "AP_SlowHitPreset",
                            "AP_Slowmotion"};
    const float zoom[] = {1.5f, 1.0f, 1.0f, 1.0f, 1.2f};
    Json presets = Json::array();
    for (int i = 0; i < 5; ++i) {
        const std::string id = std::string("preset") + std::to_string(i);
        camera.add(styles[i], {{"ZoomMulti", zoom[i]}}, id);
        presets.push_back(componentRef(id));
    }
    // The distance multiplier starts at 1 so that a style that never set it still keeps the
    // camera `Length` metres off its target.
    camera.add("AS_ActionCamera",
               {{"ActionPresets", presets}, {"SpotLight", componentRef("actionSpotLight")}, {"LengthMult", 1.0f}},
               "actionCameraComponent");
    Node spot("Spot Light");
    spot.id("actionSpot").layer(11);
    // A soft fill on what the camera watches, in the sun's warm white: bright enough to lift the
    // target out of a dusk or fog level, never so bright that the ground under it burns white.
    spot.add("Light",
             {{"type", 0}, {"color", colour(1, 0.95f, 0.85f)}, {"intensity", 0.35f}, {"range", 30}, {"spotAngle", 45}},
             "actionSpotLight");
    camera.child(std::move(spot));
    return camera;
}

/// Scene-wide sounds found by path ("AUDIO/PickupHp").
Node audio() {
    Node root("AUDIO");
    root.child(
        Node("PickupHp").add("AudioSource", {{"clip", sounds::pickup()}, {"playOnAwake", false}, {"spatial", false}}));
    return root;
}

/// A level left out: its root and start point, so that the controller still finds 36 roots.
Node bareLevelRoot(const LevelRow& row) {
    Node root(numbered("Level", row.level));
    root.id("level" + std::to_string(row.level)).inactive();
    root.child(Node("StartPoint").at(row.startX, 0.05f, row.startZ));
    return root;
}

Node bareBackdrop(const LevelRow& row) {
    Node group(numbered("Backdrop", row.level));
    group.id("backdrop" + std::to_string(row.level)).inactive();
    return group;
}

} // namespace

Json missionScene(const std::vector<LevelRow>& rows, LevelRange full) {
    Json scene;
    scene["format"] = "sniper-scene";
    scene["version"] = 1;
    scene["name"] = "mission";
    Json& objects = scene["objects"];
    objects.push_back(gameObject(rows).json());
    objects.push_back(playerRig().json());
    objects.push_back(sun().json());
    objects.push_back(audio().json());
    objects.push_back(actionCamera().json());
    objects.push_back(physicsSetup().json());

    Node levels("Levels");
    levels.id("levels");
    for (const LevelRow& row : rows) levels.child(full.holds(row.level) ? levelRoot(row) : bareLevelRoot(row));
    objects.push_back(levels.json());

    Node scenery("Backdrops");
    for (const LevelRow& row : rows)
        if (row.level <= 32) scenery.child(full.holds(row.level) ? backdrop(row) : bareBackdrop(row));
    objects.push_back(scenery.json());

    objects.push_back(missionCanvas().json());

    Json& templates = scene["templates"];
    templates.push_back(pointsPopUpTemplate().json());
    templates.push_back(bestDistancePopUpTemplate().json());
    templates.push_back(shellTemplate().json());
    templates.push_back(gunSmokeTemplate().json());
    for (const Node& node : shotTemplates()) templates.push_back(node.json());
    for (const Node& node : blastTemplates()) templates.push_back(node.json());
    for (const Node& node : soldierTemplates()) templates.push_back(node.json());
    addAdvertContent(scene);
    addMissionSettings(scene);
    addLanguageContent(scene);
    return scene;
}

} // namespace missiongen
