#include "tools/missiongen/MissionHud.h"

#include "tools/missiongen/EndPanels.h"
#include "tools/missiongen/HitFlash.h"
#include "tools/missiongen/MissionSounds.h"

namespace missiongen {

namespace {

// Built during static initialisation, as are the tints below, so nothing here may be called from
// another file's static initialiser: these values might not exist yet.
const Json kWhite = colour(1, 1, 1);
const Json kPanelTint = colour(0.05f, 0.07f, 0.05f, 0.8f);
// The on-screen controls: round pictures drawn at build time, tinted dark and see-through.
const Json kControlTint = colour(0.2f, 0.24f, 0.2f, 0.7f);
// Shared by pressButton() and the jump button, which is built by hand, so that the round controls
// look alike.
const std::string kRoundButton = "generated/textures/button_round";

Node countdown() {
    // Pinned to the middle of the top edge. The id goes on the label and not on the box, because
    // the text is the part that changes; "02:00" is only what it shows until then.
    Node box = imageNode("TimePanel", UiPlace::pinned(0.5f, 1, 0, -12, 160, 48), kPanelTint);
    box.child(labelNode("Text_time", UiPlace::stretch(), "02:00", 32, kMiddleCenter, kWhite).id("timeText"));
    return box;
}

Node points() {
    Node box = imageNode("PointsPanel", UiPlace::pinned(1, 1, -100, -12, 220, 48), kPanelTint);
    box.child(labelNode("Text_points", UiPlace::stretch(), "0", 30, kMiddleCenter, colour(1, 0.85f, 0.3f)).id("pointsText"));
    return box;
}

/// The objective: its label first, a frame, then the leader's picture third (shown in leader
/// missions only).
Node objectiveButton() {
    // Besides the leader's picture, the child order matters to whoever looks children up by
    // position, so add new children after the third.
    Node button = imageNode("MissionButton", UiPlace::pinned(0, 1, 12, -12, 300, 56), kPanelTint);
    // The click is bound to the button's own id, so the id and the binding must change together.
    // Neither clip plays by itself: the button stays put until one of them is asked for by name.
    button.id("missionButton")
        .add("Button", {{"onClick", Json::array({binding("missionButton", "missionShowHide")})}})
        .add("AnimationPlayer", {{"clips", Json::array({{{"name", "buttonHide"}, {"length", 0.3}},
                                                        {{"name", "buttonShow"}, {"length", 0.3}}})},
                                 {"playAutomatically", false}})
        .add("missionAnimContro");
    button.child(labelNode("Text_mission", {0, 0, 1, 1, 64, 0, -72, 0, 0.5f, 0.5f}, "", 26, kMiddleLeft, kWhite));
    button.child(imageNode("Frame", {0, 0, 1, 1, 0, 0, 0, 0, 0.5f, 0.5f}, colour(0.8f, 0.75f, 0.5f, 0.35f)));
    Node leader = imageNode("LeaderPicture", UiPlace::pinned(0, 0.5f, 6, 0, 48, 48), colour(0.85f, 0.2f, 0.15f));
    leader.inactive();
    leader.child(labelNode("Mark", UiPlace::stretch(), "★", 34, kMiddleCenter, kWhite));
    button.child(std::move(leader));
    return button;
}

/// The health bar: a slider whose fill takes the band colour, and the warning sound that
/// plays while health is in the red.
Node healthBar() {
    Node bar = uiNode("HPSlider", UiPlace::pinned(0, 0, 24, 24, 320, 28));
    // Not interactable, so the player cannot drag it: it only shows a value from 0 to 100 and
    // starts full. The fill is named by id here although its node is added further down.
    bar.id("hpSlider").add("Slider", {{"interactable", false}, {"transition", 0}, {"fillRect", objectRef("hpFill")},
                                      {"minValue", 0}, {"maxValue", 100}, {"value", 100}});
    // First child, so that the fill and the caption are drawn over it.
    bar.child(imageNode("Background", UiPlace::stretch(), colour(0.1f, 0.1f, 0.1f, 0.8f)));
    // Six units less than the bar in width and height leaves a rim of 3 on each side: 314 by 22
    // inside 320 by 28.
    Node area = uiNode("Fill Area", {0, 0, 1, 1, 0, 0, -6, -6, 0.5f, 0.5f});
    area.child(imageNode("Fill", UiPlace::stretch(), colour(0, 1, 0)).id("hpFill"));
    bar.child(std::move(area));
    bar.child(labelNode("Caption", UiPlace::stretch(), "HP", 20, kMiddleCenter, kWhite));
    Node alarm("CriticalAudio");
    // Inactive, yet set to play on awake and to loop: activating the object is what starts the
    // alarm, and deactivating it is what stops it.
    alarm.id("criticalAudio").inactive().add(
        "AudioSource", {{"clip", sounds::warning()}, {"loop", true}, {"playOnAwake", true}, {"spatial", false}});
    bar.child(std::move(alarm));
    return bar;
}

Node soundButton() {
    Node button = imageNode("SoundButton", UiPlace::pinned(1, 1, -350, -12, 80, 48), kPanelTint);
    button.add("Button", {{"onClick", Json::array({binding("game", "gameSound")})}});
    // The "on" icon is opaque and covers the "off" caption while sound is on.
    button.child(labelNode("SoundOff", UiPlace::stretch(), "静音", 22, kMiddleCenter, colour(0.6f, 0.6f, 0.6f)));
    Node on = imageNode("SoundOn", UiPlace::stretch(), colour(0.1f, 0.3f, 0.12f));
    // Only the upper icon has an id. Hiding it is enough to show the "off" caption, which is
    // itself never switched.
    on.id("soundOn").child(labelNode("Text", UiPlace::stretch(), "声音", 22, kMiddleCenter, kWhite));
    button.child(std::move(on));
    return button;
}

/// A round on-screen button reporting press and release to a handler of the control handlers.
Node pressButton(std::string name, const UiPlace& place, const std::string& caption, const std::string& handler) {
    Node button = imageNode(std::move(name), place, kControlTint, kRoundButton);
    // The handler is a method name passed as text, so the compiler does not catch a misspelt one.
    // The object "cnControl" is made in addCommonControls().
    button.add("Button", {{"onPressChanged", Json::array({binding("cnControl", handler)})}});
    button.child(labelNode("Text", UiPlace::stretch(), caption, 24, kMiddleCenter, colour(1, 1, 1, 0.9f)));
    return button;
}

/// Always there while playing: the look pad under everything, fire, scope and reload, the
/// ammunition read-out, and the object holding the control handlers.
void addCommonControls(Node& panel) {
    Node look = imageNode("LookPad", {0.45f, 0.12f, 1, 0.85f, 0, 0, 0, 0, 0.5f, 0.5f}, colour(1, 1, 1, 0));
    look.add("Joystick", {{"transition", 0}, {"horizontalAxis", "sagsol"}, {"verticalAxis", "yukariasa"},
                          {"mode", 1}, {"sensitivity", 0.03f}});
    panel.child(std::move(look));
    Node controls("Controls");
    controls.id("cnControl")
        .add("CNcontrol", {{"_player_fps", objectRef("player")},
                           {"zoomPanel", objectRef("scopedPanel")},
                           {"controlPanel", objectRef("unscopedPanel")},
                           {"fps_main_panel", objectRef("gamePanel")}})
        .add("OpenZoomValue", {{"zoomClose", objectRef("zoomSlider")}});
    panel.child(std::move(controls));
    panel.child(
        pressButton("FireButton", UiPlace::pinned(1, 0, -150, 150, 170, 170), "开火", "fire_Button").id("fireButton"));
    panel.child(pressButton("ScopeButton", UiPlace::pinned(1, 0, -330, 110, 120, 120), "瞄准", "open_zoom_Button")
                    .id("scopeButton"));
    panel.child(pressButton("ReloadButton", UiPlace::pinned(1, 0, -120, 330, 110, 110), "装弹", "reload_Button")
                    .id("reloadButton"));
    panel.child(labelNode("AmmoText", UiPlace::pinned(1, 0, -260, 250, 120, 40), "1", 30, kMiddleCenter,
                          colour(1, 0.85f, 0.3f))
                    .id("ammoText"));
}

/// Unscoped: walking, running, jumping and switching rifles.
Node unscopedPanel() {
    Node panel = uiNode("UnscopedPanel", UiPlace::stretch());
    panel.id("unscopedPanel");
    Node stick = imageNode("WalkStick", UiPlace::pinned(0, 0, 160, 160, 220, 220), colour(1, 1, 1, 0.6f),
                           "generated/textures/stick_base");
    stick.id("walkStick")
        .add("Joystick", {{"transition", 0},
                          {"horizontalAxis", "Horizontal"},
                          {"verticalAxis", "Vertical"},
                          {"radius", 80},
                          {"deadZone", 0.15f},
                          {"handleRect", objectRef("walkKnob")}});
    stick.child(imageNode("Knob", UiPlace::pinned(0.5f, 0.5f, 0, 0, 90, 90), colour(1, 1, 1, 0.6f),
                          "generated/textures/stick_knob")
                    .id("walkKnob"));
    panel.child(std::move(stick));
    panel.child(
        pressButton("RunButton", UiPlace::pinned(0, 0, 400, 80, 110, 110), "奔跑", "run_Button").id("runButton"));
    Node jump = imageNode("JumpButton", UiPlace::pinned(0, 0, 400, 215, 100, 100), kControlTint, kRoundButton);
    jump.id("jumpButton").add("VirtualButton", {{"transition", 0}, {"buttonName", "Jump"}});
    jump.child(labelNode("Text", UiPlace::stretch(), "跳", 24, kMiddleCenter, colour(1, 1, 1, 0.9f)));
    panel.child(std::move(jump));
    // The switch flag alone changes nothing; the click asks the holder for the next rifle.
    Node change = imageNode("SwitchButton", UiPlace::pinned(1, 1, -460, -36, 100, 48), colour(0.1f, 0.12f, 0.1f, 0.55f));
    change.id("switchButton")
        .add("Button", {{"onPressChanged", Json::array({binding("cnControl", "switch_gun_Button")})},
                        {"onClick", Json::array({binding("player", "SwitchGun")})}});
    change.child(labelNode("Text", UiPlace::stretch(), "换枪", 24, kMiddleCenter, colour(1, 1, 1, 0.9f)));
    panel.child(std::move(change));
    return panel;
}

/// Scoped: the zoom slider (its value is the field of view, degrees; the top closes the scope),
/// its magnification read-out and the hold-breath button.
Node scopedPanel() {
    Node panel = uiNode("ScopedPanel", UiPlace::stretch());
    panel.id("scopedPanel").inactive();
    Node slider = uiNode("ZoomSlider", UiPlace::pinned(1, 0.5f, -470, 20, 56, 420));
    slider.id("zoomSlider")
        .add("Image", {{"color", colour(0, 0, 0, 0.35f)}})
        .add("Slider", {{"transition", 0}, {"handleRect", objectRef("zoomHandle")}, {"direction", 2},
                        {"minValue", 5}, {"maxValue", 40}, {"value", 28.5f},
                        {"onValueChanged", Json::array({binding("cnControl", "zoomCountChange")})}})
        .add("ZoomClose", {{"zooom", objectRef("scopedPanel")},
                           {"fpsmain", objectRef("unscopedPanel")},
                           {"_player_fps", objectRef("player")},
                           {"zoomX", objectRef("zoomText")}});
    Node area = uiNode("Handle Slide Area", UiPlace::stretch());
    area.child(imageNode("Handle", UiPlace::pinned(0.5f, 0.5f, 0, 0, 70, 36), colour(0.9f, 0.8f, 0.3f, 0.9f)).id("zoomHandle"));
    slider.child(std::move(area));
    panel.child(std::move(slider));
    panel.child(labelNode("ZoomText", UiPlace::pinned(1, 0.5f, -470, 260, 120, 40), "5x", 30, kMiddleCenter, kWhite)
                    .id("zoomText"));
    panel.child(pressButton("BreathButton", UiPlace::pinned(0, 0, 160, 160, 150, 150), "屏息", "focus_Button")
                    .id("breathButton"));
    panel.child(labelNode("AmmoText", UiPlace::pinned(1, 0, -260, 250, 120, 40), "1", 30, kMiddleCenter,
                          colour(1, 0.85f, 0.3f))
                    .id("ammoTextScoped"));
    return panel;
}

Node gamePanel() {
    Node panel = uiNode("GamePanel", UiPlace::stretch());
    // The scope picture covers the corners: the objective and the health bar move into its lens.
    panel.id("gamePanel")
        .add("ScopeReadouts", {{"scope", objectRef("rifle")},
                               {"readouts", Json::array({objectRef("missionButton"), objectRef("hpSlider")})}});
    addCommonControls(panel);
    panel.child(countdown());
    panel.child(points());
    panel.child(labelNode("BestDistance", UiPlace::pinned(1, 1, -100, -66, 220, 30), "0 M.", 22, kUpperCenter, kWhite)
                    .id("bestDistance"));
    panel.child(objectiveButton());
    panel.child(healthBar());
    panel.child(soundButton());
    return panel;
}

/// The typed briefing, closed four seconds after the last character.
Node briefingPanel() {
    Node panel = imageNode("LevelDescPanel", UiPlace::pinned(0.5f, 0.5f, 0, 40, 760, 300), colour(0.03f, 0.05f, 0.03f, 0.85f));
    panel.id("levelDescPanel");
    panel.child(labelNode("Text_game_level", UiPlace::pinned(0.5f, 1, 0, -16, 700, 48), "", 36, kUpperCenter,
                          colour(1, 0.85f, 0.3f)));
    Node text = labelNode("Text_levelDesc", UiPlace::pinned(0.5f, 1, 0, -80, 680, 170), "", 28, kUpperLeft, kWhite);
    // The typing sound loops but does not start by itself; it shares the node with TextTyping. The
    // object named as root is the whole panel, not this label, so closing the briefing takes the
    // title and the hint with it.
    text.add("AudioSource", {{"clip", sounds::typing()}, {"loop", true}, {"playOnAwake", false}, {"spatial", false}})
        .add("TextTyping", {{"isMissionDesc", true},
                            {"rootObj", objectRef("levelDescPanel")},
                            {"finishObj", Json::array({objectRef("briefingHint")})}});
    panel.child(std::move(text));
    panel.child(labelNode("Hint", UiPlace::pinned(0.5f, 0, 0, 14, 700, 30), "准备行动", 22, kMiddleCenter,
                          colour(0.7f, 0.9f, 0.7f))
                    .id("briefingHint"));
    return panel;
}

// A full-screen panel that darkens the game behind it and starts hidden. `buttons` pairs a node
// name with the operation called on "game"; the name also picks the caption.
Node endPanel(const char* name, const char* id, const char* title, const Json& titleColour,
              const std::vector<std::pair<const char*, const char*>>& buttons) {
    Node panel = imageNode(name, UiPlace::stretch(), colour(0, 0, 0, 0.6f));
    panel.id(id).inactive();
    panel.child(labelNode("Title", UiPlace::pinned(0.5f, 0.5f, 0, 110, 700, 80), title, 56, kMiddleCenter, titleColour));
    const float width = 220, gap = 30;
    // Centres the row: three buttons start at -(3 - 1) * 250 / 2 = -250 and stand at -250, 0 and
    // 250; two stand at -125 and 125. The size becomes a float before 1 is taken off, so an empty
    // list cannot wrap round; it simply gives no buttons.
    float x = -(static_cast<float>(buttons.size()) - 1) * (width + gap) * 0.5f;
    for (const auto& [button, operation] : buttons) {
        // Wrapping the literal in std::string makes this compare characters; two plain char
        // pointers would compare addresses. A name not listed here gets the menu caption, so a new
        // kind of button needs its own branch.
        panel.child(buttonNode(button, UiPlace::pinned(0.5f, 0.5f, x, -40, width, 70),
                               button == std::string("NextButton")     ? "下一关"
                               : button == std::string("RetryButton")  ? "重试"
                               : button == std::string("ResumeButton") ? "继续"
                                                                       : "菜单",
                               Json::array({binding("game", operation)})));
        x += width + gap;
    }
    return panel;
}

} // namespace

/// The score keeper and the place its pop-ups rise from. It sits outside the rifle's panels:
/// kills happen in bullet time, while those panels are hidden, and a hidden keeper pays nothing.
Node scoreKeeper() {
    Node keeper = uiNode("ScoreKeeper", UiPlace::pinned(0.5f, 0.5f, 0, 120, 10, 10));
    keeper.id("scoreKeeper").add("ScoreManager", {{"bestDistanceTextObj", objectRef("bestDistance")},
                                {"showDistanceObj", objectRef("pointsPopUp")},
                                {"bestDistanceTextPrefab", objectRef("bestPopUp")},
                                {"bestText", objectRef("bestDistance")}});
    return keeper;
}

Node missionCanvas() {
    Node canvas = uiNode("Canvas", UiPlace::stretch());
    canvas.id("canvas").add("Canvas", {{"renderMode", 0},
                                       {"scaleMode", 1},
                                       {"referenceResolution", vec(1280, 720)},
                                       {"matchWidthOrHeight", 0.5f}});
    // The phone's sticks and round buttons step aside while the mouse and keys are used.
    canvas.add("TouchControls",
               {{"controls", Json::array({objectRef("fireButton"), objectRef("scopeButton"), objectRef("reloadButton"),
                                          objectRef("walkStick"), objectRef("runButton"), objectRef("jumpButton"),
                                          objectRef("switchButton"), objectRef("breathButton")})}});
    canvas.child(gamePanel());
    canvas.child(unscopedPanel());
    canvas.child(scopedPanel());
    Node action = uiNode("ActionPanel", UiPlace::stretch());
    action.id("actionPanel").inactive();
    action.child(labelNode("Caption", UiPlace::pinned(0.5f, 0, 0, 120, 400, 50), "子弹时间", 34, kMiddleCenter,
                           colour(1, 0.85f, 0.3f, 0.9f)));
    canvas.child(std::move(action));
    canvas.child(scoreKeeper());
    canvas.child(hitFlashPanel());
    canvas.child(briefingPanel());
    canvas.child(endPanel("PausePanel", "pausePanel", "暂停", colour(1, 1, 1),
                          {{"ResumeButton", "unPause"}, {"RetryButton", "retryButton"}, {"MenuButton", "menuButton"}}));
    canvas.child(completePanel());
    canvas.child(failedPanel());
    // The fade only darkens: it must not take the clicks meant for the panels below it, which a
    // mission won before the fade is through (game time then all but stops) would otherwise lose.
    canvas.child(uiNode("FadePanel", UiPlace::stretch())
                     .id("fadePanel")
                     .add("Image", {{"color", colour(0, 0, 0)}, {"raycastTarget", false}}));
    return canvas;
}

namespace {

/// A pop-up shows `above` canvas units over the middle of the screen (below it when negative).
Node popUp(const char* name, const char* id, float above, float width, float height, int fontSize,
           const Json& textColour) {
    Node node =
        labelNode(name, UiPlace::pinned(0.5f, 0.5f, 0, above, width, height), "", fontSize, kMiddleCenter, textColour);
    node.id(id)
        .add("AnimationPlayer", {{"clips", Json::array({{{"name", "rise"}, {"length", 1.5}, {"wrap", "clamp"}}})},
                                 {"defaultClip", "rise"},
                                 {"playAutomatically", false}})
        .add("killEnemyTextScript", {{"lifeTime", 3}});
    return node;
}

} // namespace

// A kill at a new best distance shows both pop-ups at once: the points over the aim point, the
// new best under it, so they never print over each other or over the target.
Node pointsPopUpTemplate() { return popUp("PointsPopUp", "pointsPopUp", 150, 300, 90, 34, colour(1, 0.85f, 0.3f)); }

Node bestDistancePopUpTemplate() {
    return popUp("BestDistancePopUp", "bestPopUp", -150, 520, 110, 32, colour(0.5f, 1, 0.5f));
}

} // namespace missiongen
