#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace engine::ui {
class RectTransform;
}

namespace game::ads {

/// A native advert drawn with the game's own widgets: the main picture `bg` (whose object is
/// the panel area shown or hidden), a `logo` and a button `clickBtn` with the caption `adtext`.
/// When enabled it hides its area and, 0.01 s later (unscaled), tells the host through the ad
/// manager where the area and the button sit on screen; the host answers with the advert's
/// caption and picture addresses, and the panel shows itself, hides every other panel, and
/// downloads the pictures. The button's background is a picture of the packaged assets folder,
/// `btnbgname`.png. A click on the button is reported to the host and hides the area.
///
/// Picture addresses are taken only when they are http or https; anything else, and a download
/// that fails, is one log line and the widget keeps the picture it had. The ad manager keeps one
/// receiver: with several panels enabled together, the one that asked last gets every answer.
class Native_Selfad : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Native_Selfad>& type);

    static constexpr float kRequestDelay = 0.01f;

    // --- settings (scene data) ---------------------------------------------------------------
    engine::Ref<engine::ui::Label> adtext;
    engine::Ref<engine::ui::Image> logo;
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::SceneObject> clickBtn;
    std::string posid{"0"};
    int adIndex = 0;
    /// File name, without ".png", of the button's background in the packaged assets folder.
    std::string btnbgname;

    // --- state -------------------------------------------------------------------------------
    /// The root canvas's size in its own units, read on enable.
    float sw = 0.0f;
    float sh = 0.0f;
    /// The area texts last sent: the panel's, and the button's followed by ";" and `btnbgname`.
    std::string adstr;
    std::string btnstr;

    /// Every panel ever enabled, by its object; destroyed ones stay and are skipped.
    struct ObjectOrder {
        bool operator()(engine::HandleId a, engine::HandleId b) const {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        }
    };
    static std::map<engine::HandleId, engine::Ref<Native_Selfad>, ObjectOrder> allAd;

    void onEnable() override;
    /// Sends the request for advert data.
    void iv();
    /// The same as iv(); a scene binds it to refresh the advert.
    void flushAd();
    /// The button: reports the click to the host and hides the area.
    void onAdClick();
    /// What the host answered; nothing (or empty) shows nothing.
    void receive(std::optional<std::string_view> data);

    /// Puts the packaged picture `btnname`.png into `image` once it is read.
    engine::Routine loadBtnbg(engine::Ref<engine::ui::Image> image, std::string btnname);
    /// Puts the picture at `url` into `image` once it has arrived.
    engine::Routine loadImg(engine::Ref<engine::ui::Image> image, std::string url, std::string field);
    /// The rectangle's centre and size in screen pixels (x, y, width, height), logged.
    static engine::Vec4 GetScreenCoordinates(engine::ui::RectTransform& uiElement);

    /// The area text of `element` for this panel's canvas size.
    std::string areaOf(engine::SceneObject& element);

private:
    bool canvasSizeUsable();
};

} // namespace game::ads
