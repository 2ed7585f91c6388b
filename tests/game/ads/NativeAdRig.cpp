/*
 * Builds the scene that the native advert tests run against and drives it frame by frame. The
 * constructor registers the download and UI systems with the runtime, writes the button picture to
 * disk and fills the loopback server, so these are ready before addPanel enables a panel. until
 * and settle then let real time pass along with the frames, because a download ends by the clock
 * and not after a set number of frames.
 */
#include "tests/game/ads/NativeAdRig.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace adtest {

// A file that cannot be opened yields an empty string rather than an error, so a mistyped name
// shows up later as a picture that does not decode.
std::string fixtureBytes(const std::string& relative) {
    std::ifstream in(test::fixturePath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

NativeAdRig::NativeAdRig(int adType) : AdRig(adType) {
    engine::platform::WebLimits limits;
    limits.connectSeconds = 2;
    limits.totalSeconds = 1;
    limits.maxBytes = 64 * 1024;
    // The runtime owns both systems; the rig keeps plain pointers, valid only as long as the
    // runtime holds them.
    pictures = &h.runtime().addSystem(std::make_unique<engine::platform::PictureDownloads>(h.folder().path(), limits));
    ui = &h.runtime().addSystem(std::make_unique<engine::ui::UiSystem>());
    ui->setScreenSize({1080, 1920});
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // panel looks for it. Its stem is the default btnbgname of addPanel.
    std::ofstream(h.folder() / "native-button.png", std::ios::binary) << fixtureBytes("render/pattern.png");
    server.set("/pattern.png", test::LoopbackServer::ok(fixtureBytes("render/pattern.png"), "image/png"));
    server.set("/pattern.jpg", test::LoopbackServer::ok(fixtureBytes("render/pattern.jpg"), "image/jpeg"));
    server.set("/pattern.webp", test::LoopbackServer::ok(fixtureBytes("render/pattern.webp"), "image/webp"));
}

namespace {

// Both anchors are the same point, so the size delta is the plain size and does not stretch with
// the parent.
engine::ui::RectTransform& place(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 pivot,
                                 engine::Vec2 position, engine::Vec2 size) {
    auto* rect = object.getComponent<engine::ui::RectTransform>();
    if (!rect) rect = object.addComponent<engine::ui::RectTransform>();
    rect->setAnchorMin(anchor);
    rect->setAnchorMax(anchor);
    rect->setPivot(pivot);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return *rect;
}

} // namespace

PanelParts NativeAdRig::addPanel(engine::Scene& scene, const std::string& name, engine::Vec2 topLeft, engine::Vec2 size,
                                 const std::string& btnbgname) {
    // Later panels share the first one's canvas.
    if (!canvas) {
        canvas = &scene.createObject("Canvas");
        auto* c = canvas->addComponent<engine::ui::Canvas>();
        c->scaleMode = engine::ui::CanvasScaleMode::ScaleWithScreenSize;
        c->referenceResolution = {540, 960};
    }
    PanelParts parts;
    engine::SceneObject& holder = scene.createObject(name, canvas);
    place(holder, {0, 0}, {0, 0}, {0, 0}, {540, 960});
    engine::SceneObject& area = scene.createObject("bg", &holder);
    // With the pivot at the top left, {50, 750} and {200, 100} cover x 50 to 250 and y 650 to 750.
    place(area, {0, 0}, {0, 1}, topLeft, size);
    parts.bg = area.addComponent<engine::ui::Image>();
    engine::SceneObject& logo = scene.createObject("logo", &area);
    place(logo, {0, 1}, {0, 1}, {4, -4}, {24, 24});
    parts.logo = logo.addComponent<engine::ui::Image>();
    engine::SceneObject& button = scene.createObject("clickBtn", &area);
    place(button, {1, 0}, {1, 0}, {-4, 4}, {60, 20});
    parts.button = button.addComponent<engine::ui::Image>();
    button.addComponent<engine::ui::Button>();
    engine::SceneObject& caption = scene.createObject("Text", &button);
    place(caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 20});
    parts.caption = caption.addComponent<engine::ui::Label>();
    // Settings first and the component last: its enable reads them.
    holder.setActive(false);
    parts.panel = holder.addComponent<game::ads::Native_Selfad>();
    parts.panel->adtext = parts.caption;
    parts.panel->logo = parts.logo;
    parts.panel->bg = parts.bg;
    parts.panel->clickBtn = button.ref();
    parts.panel->btnbgname = btnbgname;
    // The component was added to an inactive object, so its enable runs here, with the fields
    // filled.
    holder.setActive(true);
    return parts;
}

// The condition is tested before the first frame, so one that already holds runs none.
bool NativeAdRig::until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        h.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void NativeAdRig::settle(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        h.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace adtest
