#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class SceneObject;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace game::frontend {

/// The menu's level selection: 36 level buttons on four pages of nine, read once when the menu
/// scene starts. An open level's button starts loading that level; a locked one only shows the
/// "level locked" notice. Level 1 is always open, and the page of the first locked level is
/// the one shown.
class LevelScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LevelScript>& type);

    static constexpr int kPages = 4;
    static constexpr int kButtonsPerPage = 9;

    /// Where a locked and an open button's label sits in its button (anchors).
    engine::Ref<engine::ui::RectTransform> textHold;
    engine::Ref<engine::ui::RectTransform> textOpen;
    /// The level buttons by page and place on the page, filled when the component starts.
    std::array<std::array<engine::Ref<engine::SceneObject>, kButtonsPerPage>, kPages> buttonObj;
    /// Parent of the four pages, children named "Panel".
    engine::Ref<engine::SceneObject> levelPanel;
    /// Button pictures: 0 locked, 1 open.
    std::vector<std::shared_ptr<engine::Sprite>> openCloseSprite;
    /// Unlock flags as stored under "levelControl".
    std::vector<bool> levelList;
    /// Index of the first locked level; its page is shown.
    int levelCount = 0;

    /// Level index `t` (0..35) chosen: the menu loads it.
    void openLevelButton(int t);
    /// A locked level chosen.
    void holdLevelButton();

    void onFirstUpdate() override;

private:
    void setUpButton(engine::SceneObject& button, int index);

    engine::Ref<engine::ui::RectTransform> tH;
    engine::Ref<engine::ui::RectTransform> tO;
};

} // namespace game::frontend
