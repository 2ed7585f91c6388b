#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::ads {

/// The scene's advert helper for the front end: a host-drawn native icon advert that comes back
/// every `icontimecd` seconds, two one-off delayed interstitials (`insertdelay` in game time,
/// `insertdelay1` in unscaled time; each fires once when it runs out), and the short notices
/// "积分不足" and "关卡未解锁" shown on `tishi` for 1.5 s. It lives with its scene; the first one
/// created while none is registered becomes `_instance`.
class myadmanager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<myadmanager>& type);

    static constexpr float kIconStartDelay = 2.5f;
    static constexpr float kNoticeSeconds = 1.5f;

    /// Seconds (unscaled) until the next native icon advert; inactive at or below 0.
    float icontime = 0.0f;
    /// Repeat period of the native icon advert, seconds.
    float icontimecd = 0.0f;
    /// Where and how big the host draws the icon advert.
    int x = 0;
    int y = 0;
    int s = 0;
    /// Seconds of game time until one interstitial is asked for; inactive at or below 0.
    float insertdelay = 0.0f;
    /// The same in unscaled time.
    float insertdelay1 = 0.0f;
    /// The notice panel; its text widget (on it or below it) shows the notice.
    engine::Ref<engine::SceneObject> tishi;
    /// Carried for the scenes; nothing reads them.
    bool isads = false;
    engine::Ref<engine::SceneObject> qianruicon;

    /// The registered helper; empty when none is alive.
    static engine::Ref<myadmanager> _instance;

    /// Starts the native icon advert (when the ad manager allows more adverts).
    void text();
    /// "积分不足": the player lacks the points for a rifle.
    void text1();
    /// "关卡未解锁": the level pressed is still locked.
    void text2();

    void onCreate() override;
    void onFirstUpdate() override;
    void onFrame() override;

private:
    void notice(const char* text, const char* hideName, bool& pendingWithoutManager);
    void hideNotice();

    // Without an ad manager the hide is an engine call; these stop a second one restarting it.
    bool m_hide1Pending = false;
    bool m_hide2Pending = false;
};

} // namespace game::ads
