#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <string>

namespace game::ads {

/// The game's side of the network the phone build draws adverts for (AdNetwork::Admob). One
/// instance lives for the whole run: the first one created while that network is chosen keeps its
/// object across scene loads, and the copies later scenes bring destroy their objects. The
/// phone's SDK shows the adverts itself, so the operations here ask nothing of the game.
class AdmobControl : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AdmobControl>& type);

    std::string bannerID = "YOUR_BANNER_ID";
    std::string interstitialID = "YOUR_INTERSTITIAL_ID";
    bool testMode = false;
    std::string testDeviceID = "YOURT_DEVICE_ID";

    /// The registered instance; empty before the first one is created and once it is destroyed.
    static engine::Ref<AdmobControl> instance;

    /// Process-wide requests; safe to call with or without an instance, from any game code on
    /// the main thread.
    static void ShowBanner();
    static void HideBanner();
    static void ShowInsterstitial();

    void GetBannerAd();
    void GetInterstitialAd();
    /// Called back when an interstitial closes; `sender` and `args` describe the event.
    void InterstitialDelegate(const std::string& sender, const std::string& args);

    void onCreate() override;
};

} // namespace game::ads
