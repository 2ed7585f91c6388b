#pragma once

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/frontend/LevelPages.h"
#include "game/frontend/LevelScript.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/StoreScript.h"
#include "tests/support/Headless.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Label;
} // namespace engine::ui

namespace menutest {

/// A menu scene built in code with what the menu meets in the game: "Menu" with the real main
/// menu, level selection and store; the soldier with two sets of five rifle models and three
/// spots a few metres apart; a turntable; four state panels with the points box, the store's
/// labels, buy panel (button, price) and select button; four pages of nine level buttons (each
/// with a Button, an Image and a caption first) and page turning; a loading bar of maximum 2.
/// Scene 1 is a one-object mission scene whose builds are counted. One frame is one 0.02 s
/// physics step. The ad helper (`myadmanager`) with its notice panel is there too, without an
/// ad manager.
class MenuScene {
public:
    explicit MenuScene(test::HeadlessOptions options = {});

    /// Loads the menu now and runs its first frame.
    void start();
    game::frontend::MenuScript& menu();
    game::frontend::StoreScript& store();
    game::frontend::LevelScript& levels();
    game::frontend::LevelPages& pages();
    /// Any object of the scene by name, inactive ones included.
    engine::SceneObject& find(std::string_view name);
    engine::ui::Label& label(std::string_view objectName);
    /// Clicks the button on `objectName` as a player's click would.
    void click(std::string_view objectName);
    /// Clicks level button `index` (0..35) on its page.
    void clickLevel(int index);
    /// The ad helper's notice while it shows, else empty.
    std::string notice();
    /// The ad helper's countdown to a delayed interstitial.
    float insertdelay();
    /// Which of the four state panels are shown: "main", "levels", "store", "loading", joined by blanks.
    std::string panelsShown();
    /// The rifle models shown, by set: "body 2 top 2".
    std::string riflesShown();
    /// Presses the back key for one frame (and runs it).
    void pressBack();
    void frames(int n) { h.frames(n); }
    /// Every key of the store with its value, one "key=value" line each, for comparing stores.
    std::string storeSnapshot();

    test::Headless h;
    engine::Input* input = nullptr;
    int missionBuilds = 0;
};

/// A store snapshot without the unlock and owned flags' lines.
std::string withoutFlags(const std::string& snapshot);

} // namespace menutest
