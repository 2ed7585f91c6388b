#include "game/ads/AdmobControl.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdNetworkControl.h"

namespace game::ads {

engine::Ref<AdmobControl> AdmobControl::instance;

void AdmobControl::describe(engine::TypeBuilder<AdmobControl>& type) {
    type.field("bannerID", &AdmobControl::bannerID)
        .field("interstitialID", &AdmobControl::interstitialID)
        .field("testMode", &AdmobControl::testMode)
        .field("testDeviceID", &AdmobControl::testDeviceID)
        .operation("GetBannerAd", &AdmobControl::GetBannerAd)
        .operation("GetInterstitialAd", &AdmobControl::GetInterstitialAd);
}

void AdmobControl::onCreate() {
    // With the plug-in network chosen this component stays inert where the scene put it.
    if (AdNetworkControl::DefaultAdNetwork != AdNetwork::Admob) return;
    if (!instance) {
        instance = this;
        if (object().parent())
            engine::log::warning(
                engine::cat("AdmobControl on \"", object().name(),
                            "\": only root objects survive scene loads; this one goes with its scene"));
        object().keepAcrossLoads();
        return;
    }
    if (instance.get() != this) scene().destroy(object());
}

// The phone build's SDK shows and hides these adverts by itself; the desktop game has none.
void AdmobControl::ShowBanner() {}
void AdmobControl::HideBanner() {}
void AdmobControl::ShowInsterstitial() {}
void AdmobControl::GetBannerAd() {}
void AdmobControl::GetInterstitialAd() {}
void AdmobControl::InterstitialDelegate(const std::string&, const std::string&) {}

} // namespace game::ads
