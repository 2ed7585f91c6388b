#include "tools/missiongen/AdContent.h"

namespace missiongen {

namespace {

// Drawn above the HUD canvas (0): the notices, and above them the start logo.
constexpr int kNoticeCanvasOrder = 10;
constexpr int kAdCanvasOrder = 20;

Node canvasNode(std::string name, int sortOrder) {
    Node canvas = uiNode(std::move(name), UiPlace::stretch());
    canvas.add("Canvas", {{"renderMode", 0},
                          {"scaleMode", 1},
                          {"referenceResolution", vec(1280, 720)},
                          {"matchWidthOrHeight", 0.5f},
                          {"sortOrder", sortOrder}});
    return canvas;
}

/// A picture that pointer hits pass through.
Node noTapImage(std::string name, const UiPlace& place, const Json& tint) {
    Node node = uiNode(std::move(name), place);
    node.add("Image", {{"color", tint}, {"raycastTarget", false}});
    return node;
}

Json* findById(Json& node, const std::string& id) {
    if (node.is_object() && node.contains("id") && node["id"] == id) return &node;
    if (!node.is_structured()) return nullptr;
    for (Json& child : node)
        if (Json* found = findById(child, id)) return found;
    return nullptr;
}

} // namespace

Node adManagerObject() {
    Node root("ADManager");
    // Domestic build: the host's ad type as it is, Chinese toasts, the start logo; the first
    // panel-triggered interstitial comes at the second result panel of a run.
    root.add("ADManager", {{"Locale_area", 1}, {"hasMore", true}, {"startAdtime", 2}});
    Node canvas = canvasNode("Canvas_AD", kAdCanvasOrder);
    // The logo takes no taps: its 2.5 s count game time, and a mission that ends before they are
    // over freezes the clock, which must not leave the end panel's buttons under a dead cover.
    Node logo = noTapImage("Image", UiPlace::stretch(), colour(0.04f, 0.06f, 0.04f));
    logo.inactive();
    logo.child(labelNode("Title", UiPlace::pinned(0.5f, 0.5f, 0, 20, 900, 110), "狙击任务", 80, kMiddleCenter,
                         colour(1, 0.85f, 0.3f)));
    canvas.child(std::move(logo));
    // Placeholders the host's adverts are lined up with; never drawn by the game.
    Node test = uiNode("ADTest", UiPlace::stretch());
    test.inactive();
    for (const char* name : {"native", "nativeImg", "InsertTest"})
        test.child(uiNode(name, UiPlace::pinned(0.5f, 0.5f, 0, 0, 400, 300)));
    // A banner across the bottom edge: centred on half its height above it.
    test.child(uiNode("bannerTest", {0.5f, 0, 0.5f, 0, 0, 50, 640, 100, 0.5f, 0.5f}));
    for (const char* name : {"videoTest", "InsertVideo", "gameCenterDialog"})
        test.child(uiNode(name, UiPlace::pinned(0.5f, 0.5f, 0, 0, 400, 300)));
    canvas.child(std::move(test));
    root.child(std::move(canvas));
    return root;
}

Node adNoticeCanvas() {
    Node canvas = canvasNode("AdNoticeCanvas", kNoticeCanvasOrder);
    // The icon advert sits below the objective button, clear of the controls.
    canvas.add("myadmanager",
               {{"icontimecd", 30}, {"x", 20}, {"y", 100}, {"s", 100}, {"tishi", objectRef("adNotice")}});
    // A notice never eats the tap meant for the button under it.
    Node notice = noTapImage("NoticePanel", UiPlace::pinned(0.5f, 0.5f, 0, 160, 520, 80), colour(0, 0, 0, 0.75f));
    notice.id("adNotice").inactive();
    notice.child(labelNode("Text", UiPlace::stretch(), "", 34, kMiddleCenter, colour(1, 1, 1)));
    canvas.child(std::move(notice));
    return canvas;
}

void addAdvertContent(Json& scene) {
    for (const char* panel : {"completePanel", "failedPanel"})
        if (Json* found = findById(scene["objects"], panel))
            (*found)["components"].push_back({{"type", "showinertad"}, {"fields", {{"isdelay", false}}}});
    scene["objects"].push_back(adNoticeCanvas().json());
    scene["objects"].push_back(adManagerObject().json());
}

} // namespace missiongen
