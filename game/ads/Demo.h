#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "game/ads/AdAction.h"

#include <string>

namespace game::ads {

/// The advert test scene's panel: one button for each request of the ad manager, so the host
/// SDK can be tried without playing. The game's own scenes never hold it. The button panel
/// `menu` hides 2 s after start and comes back at 4 s (game time), which shows the host's
/// adverts staying put while the game's own widgets come and go.
class Demo : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Demo>& type);

    static constexpr float kHideAt = 2.0f;
    static constexpr float kShowAt = 4.0f;

    /// The panel holding the test buttons.
    engine::Ref<engine::SceneObject> menu;
    /// A native advert panel (Native_Selfad), shown by showNativeImg().
    engine::Ref<engine::SceneObject> nativeImg;
    /// Carried for the scene; nothing reads it.
    engine::Ref<engine::ui::Label> btnName;

    void onCreate() override;
    void onFirstUpdate() override;
    void hide();
    void show();

    // --- the buttons -------------------------------------------------------------------------
    void showInsert();
    void showInsertid(const std::string& id);
    void showInsertSize();
    void showInsertVideo();
    void showVideo();
    void showBanner();
    void hideBanner();
    void showNative();
    void hidNative();
    void showNativeImg();
    void nativeImageBtnClicked();
    void onEvent();
    void haoping();
    void slts();
    void more();
    void yszc();
    void exitgame();
    void enterGameCenter();

private:
    void reward();
    void bannerClosed();
    void gameCentreEntered();

    // Made on first use and handed over again at every press.
    AdAction m_bannerClosed;
    AdAction m_gameCentre;
};

} // namespace game::ads
