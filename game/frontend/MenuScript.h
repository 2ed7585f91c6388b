#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class Label;
class Slider;
} // namespace ui
} // namespace engine

namespace game::frontend {

class StoreScript;

/// The menu's states; the numbers are the ones the menu's panels are listed by in the scene.
enum class menuState { mainMenu = 0, levelMenu = 1, loadingMenu = 2, storeMenu = 3 };

/// Runs the menu scene: the main menu, level selection, rifle store and loading states, each
/// with its panel and (but loading) its spot to which the menu soldier glides, holding the rifle
/// in use (the one on display in the store). The back key leaves the level selection and the
/// store and quits from the main menu; the loading state fills its bar and then loads the
/// mission scene. The level selection and the store beside it switch states through
/// changePanel.
class MenuScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MenuScript>& type);

    /// Panel slots, as changePanel numbers them.
    static constexpr int kMainPanel = 0, kLevelPanel = 1, kStorePanel = 2, kLoadingPanel = 3;
    /// Seconds from opening the level selection or the store to the interstitial it asks for.
    static constexpr float kPanelAdvertDelay = 0.5f;
    /// Seconds the back key is not heeded after a press.
    static constexpr float kBackLockOut = 1.0f;

    /// The publisher's id, appended to storePageAddress by moreGame.
    std::string developerName = "YOUR_COMPANY";
    /// The publisher's page in the app store, up to the id.
    std::string storePageAddress = "https://apps.example.com/developer?id=";
    /// The four state panels: main, level selection, store, loading.
    std::vector<engine::Ref<engine::SceneObject>> panel;
    engine::Ref<engine::ui::Label> totalPoints;
    engine::Ref<engine::Transform> soldier;
    /// The level (0-based) the loading state starts; set by the level selection.
    int LoadingLevel = 0;
    engine::Ref<engine::Transform> mainTransform;
    engine::Ref<engine::Transform> storeTransform;
    engine::Ref<engine::Transform> levelTransform;
    /// Two sets of rifle models on the soldier, by catalogue index.
    std::vector<engine::Ref<engine::SceneObject>> soldierSniper;
    std::vector<engine::Ref<engine::SceneObject>> soldierSniper2;
    float speed = 0.3f;
    /// Game time of the last state change.
    float startTime = 0.0f;
    engine::Ref<engine::ui::Label> loadingLevelText;
    engine::Ref<engine::ui::Slider> loadingSlider;

    /// 0 main menu, 1 level selection, 2 store, 3 loading; anything else the main menu.
    void changePanel(int m);
    void quitButton();
    /// Loads the mission scene at once.
    void loadingLevelFunction();
    /// Opens the publisher's page in the browser.
    void moreGame();
    /// An exit confirmation's answer: quit at the next main-menu step.
    void setApplicationExit(bool ispress);
    void playButton() {}

    menuState state() const { return _menuState; }
    /// A screen over the menu (the settings) takes the back key up to and including frame
    /// `frame`: it neither leaves a panel nor quits meanwhile.
    void holdBackKey(std::uint64_t frame) { m_backHeldUntil = frame; }
    bool exitRequested() const { return applicationExit; }

    void onFirstUpdate() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onGui() override;

private:
    bool backWentDown();
    void backKey();
    void glide(const engine::Transform* spot, float t);
    void turnLike(const engine::Transform* spot);
    void showRifle(int index);
    void hideRifles();
    void showSoldier();
    void showPanel();
    StoreScript* store() const;
    int storedRifle();

    bool applicationExit = false;
    menuState _menuState = menuState::mainMenu;
    float backSpaceButtonRate = 2.0f;
    bool isBackClick = false;
    float journeyLength = 0.0f;

    // A back press seen by a frame that ran no physics step waits for the next step, and one
    // press is one press however many steps its frame runs.
    std::uint64_t m_backFrame = ~std::uint64_t{0};
    bool m_backPending = false;
    std::uint64_t m_backHeldUntil = 0;
    bool m_reportedRifle = false;
    bool m_missionRead = false;
};

} // namespace game::frontend
