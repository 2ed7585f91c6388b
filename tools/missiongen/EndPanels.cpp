/*
 * Builds the two panels that close a mission, both from one base: a shade over the whole screen, a
 * title, a summary box and a row of buttons. Each panel then gets its own summary component and
 * text lines. The component finds its lines by id, so an id changed on a label must be changed in
 * the component's fields too. Both panels start hidden.
 */
#include "tools/missiongen/EndPanels.h"

#include <utility>
#include <vector>

namespace missiongen {

namespace {

const Json kEndGold = colour(1, 0.85f, 0.3f);
const Json kEndWhite = colour(1, 1, 1);

struct PanelButton {
    const char* name;
    const char* caption;
    const char* operation;
};

// The children are added back to front: title, box, buttons. Callers add their text lines
// afterwards, which puts them over the box.
Node panelBase(const char* name, const char* id, const char* title, const Json& titleColour,
               const std::vector<PanelButton>& buttons) {
    Node panel = imageNode(name, UiPlace::stretch(), colour(0, 0, 0, 0.6f));
    panel.id(id).inactive();
    panel.child(
        labelNode("Title", UiPlace::pinned(0.5f, 0.5f, 0, 200, 900, 80), title, 56, kMiddleCenter, titleColour));
    // The summary sits on a box of its own, so it reads over a bright sky or snow.
    panel.child(
        imageNode("SummaryBox", UiPlace::pinned(0.5f, 0.5f, 0, 60, 680, 200), colour(0.04f, 0.06f, 0.04f, 0.75f)));
    const float width = 220, gap = 30;
    // Centres the row on the screen: with a step of 250, three buttons stand at -250, 0 and 250,
    // and two at -125 and 125.
    float x = -(static_cast<float>(buttons.size()) - 1) * (width + gap) * 0.5f;
    for (const PanelButton& button : buttons) {
        panel.child(buttonNode(button.name, UiPlace::pinned(0.5f, 0.5f, x, -110, width, 70), button.caption,
                               Json::array({binding("game", button.operation)})));
        x += width + gap;
    }
    return panel;
}

// The text starts empty, to be filled through the id. Lines at 120, 62 and 4, each 46 high, stay
// inside the summary box, which reaches from -40 to 160.
Node line(const char* name, const std::string& id, float y, int fontSize, const Json& tint) {
    return labelNode(name, UiPlace::pinned(0.5f, 0.5f, 0, y, 640, 46), "", fontSize, kMiddleCenter, tint).id(id);
}

// Both ids belong to objects built elsewhere in the mission scene, so the panels depend on those
// names.
Json putAway() { return Json::array({objectRef("actionPanel"), objectRef("levelDescPanel")}); }

} // namespace

Node completePanel() {
    Node panel = panelBase("CompletePanel", "completePanel", "任务完成", colour(0.5f, 1, 0.5f),
                           {{"NextButton", "下一关", "gameNextButton"},
                            {"RetryButton", "重试", "retryButton"},
                            {"MenuButton", "菜单", "menuButton"}});
    panel.add("MissionSummary", {{"game", objectRef("game")},
                                 {"scoreKeeper", objectRef("scoreKeeper")},
                                 {"pointsText", objectRef("completePoints")},
                                 {"shotText", objectRef("completeShot")},
                                 {"newBest", objectRef("completeNewBest")},
                                 {"timeText", objectRef("completeTime")},
                                 {"putAway", putAway()}});
    panel.child(line("Points", "completePoints", 120, 36, kEndGold));
    panel.child(line("LongestShot", "completeShot", 62, 30, kEndWhite));
    // A stamp at the end of the shot's line, shown only for a new best distance.
    panel.child(labelNode("NewBest", UiPlace::pinned(0.5f, 0.5f, 262, 62, 140, 40), "新纪录！", 26, kMiddleCenter,
                          colour(0.5f, 1, 0.5f))
                    .id("completeNewBest")
                    .inactive());
    panel.child(line("TimeLeft", "completeTime", 4, 28, colour(0.8f, 0.9f, 0.8f)));
    return panel;
}

Node failedPanel() {
    Node panel = panelBase("FailedPanel", "failedPanel", "任务失败", colour(1, 0.4f, 0.35f),
                           {{"RetryButton", "重试", "retryButton"}, {"MenuButton", "菜单", "menuButton"}});
    // A failed mission gives a reason in place of the time left and has no stamp for a new best,
    // so those two fields are left out.
    panel.add("MissionSummary", {{"game", objectRef("game")},
                                 {"scoreKeeper", objectRef("scoreKeeper")},
                                 {"pointsText", objectRef("failedPoints")},
                                 {"shotText", objectRef("failedShot")},
                                 {"reasonText", objectRef("failedReason")},
                                 {"putAway", putAway()}});
    panel.child(line("Reason", "failedReason", 120, 36, colour(1, 0.55f, 0.5f)));
    panel.child(line("Points", "failedPoints", 62, 30, kEndGold));
    panel.child(line("LongestShot", "failedShot", 4, 28, kEndWhite));
    return panel;
}

} // namespace missiongen
