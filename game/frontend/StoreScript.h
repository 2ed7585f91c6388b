#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class Label;
}
} // namespace engine

namespace game::frontend {

/// The rifle store of the menu scene: five rifles with a name, three feature lines and a price
/// in points. Left and right flip through them while a turntable spins; an owned rifle offers
/// the select button, another the buy panel with its price. Buying takes the price from the
/// points (only when the points exceed it) and makes the rifle the one in use; selecting makes
/// an owned rifle the one in use and returns to the main menu. Flipping stores nothing. The
/// menu enables this component only in its store state.
class StoreScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<StoreScript>& type);
    StoreScript();

    /// Degrees per second the turntable turns about its own up axis.
    static constexpr float kTurnRate = 20.0f;

    engine::Ref<engine::ui::Label> _textSniperName;
    engine::Ref<engine::ui::Label> _textSniperFeature;
    engine::Ref<engine::ui::Label> _textSniperFeature2;
    engine::Ref<engine::ui::Label> _textSniperFeature3;
    /// Owned flags by catalogue index, as stored under "sniperAlinmismi".
    std::vector<bool> sniperCheck;
    /// The buy panel; its second child carries the price label.
    engine::Ref<engine::SceneObject> buyPanel;
    engine::Ref<engine::SceneObject> selectButton;
    /// Prices in points, by catalogue index.
    std::vector<int> sniperPay{0, 1000, 2500, 4000, 5000};
    /// The turntable, shown while the store is open.
    engine::Ref<engine::Transform> parentTransform;
    /// The rifle on display.
    int showSniper = 0;
    /// The rifle in use when the store started.
    int currentSniper = 0;

    void buttonRLClick(bool isRight);
    void buyButton();
    void selectButtonClick();

    /// Whether the rifle at `index` is owned (false past the stored flags).
    bool owned(int index) const;
    /// The catalogue's texts, by catalogue index.
    static const std::vector<std::string>& names();

    void onEnable() override;
    void onDisable() override;
    void onFirstUpdate() override;
    void onFrame() override;

private:
    void refreshPanels();
    void writeLines();
    int price(int index) const;

    std::vector<std::string> sniperList;
    std::vector<std::string> sniperFea;
    std::vector<std::string> sniperFea2;
    std::vector<std::string> sniperFea3;
    bool m_reportedRifle = false;
    mutable bool m_reportedPrice = false;
};

} // namespace game::frontend
