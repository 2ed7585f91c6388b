/*
 * Turns a wish such as "press the button that calls this operation" into pointer events on the
 * running host, so the menu is worked through its real input path. press() looks a button up by
 * its binding and chooseLevel() by its level index, and both end in click(), which runs the frames
 * the menu needs to react. The menu, store and level scripts are looked up in the current scene on
 * each call, so no pointer goes stale when a scene is reloaded.
 */
#include "tests/app/MenuDriver.h"

#include "engine/platform/InputSink.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/LevelPages.h"
#include "game/frontend/LevelScript.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/StoreScript.h"

#include <gtest/gtest.h>

namespace test {

// An argument holding monostate matches any binding of the operation. Disabled or inactive buttons
// are passed over, and the first match wins.
engine::ui::Button* MenuDriver::button(std::string_view operation, const engine::Value& argument) {
    for (engine::ui::Button* b : m_host.runtime().scene().findComponents<engine::ui::Button>())
        for (const engine::ui::UiBinding& binding : b->onClick.bindings)
            if (binding.operation == operation &&
                (std::holds_alternative<std::monostate>(argument) || binding.argument == argument))
                if (b->interactable && b->isActiveAndEnabled()) return b;
    return nullptr;
}

void MenuDriver::click(engine::ui::Button& button) {
    auto* place = button.object().getComponent<engine::ui::RectTransform>();
    ASSERT_NE(place, nullptr);
    // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 50) and (300,
    // 110) give (200, 80).
    const auto corners = place->worldCorners();
    // Screen pixels from the lower left, as the window reports its pointer.
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // controlAt() takes y from the top, so on a screen 720 high a centre at y 80 is looked up at
    // 640. A covered button fails the test, but the click is still sent.
    if (auto* ui = engine::ui::UiSystem::find(m_host.runtime())) {
        EXPECT_EQ(ui->controlAt(m_host.runtime(), {centre.x, ui->screenSize().y - centre.y}), &button)
            << "something covers " << button.object().name() << " where a player would press it";
    }
    m_host.inputBridge().pointerDown(engine::platform::PointerButton::Left, centre);
    m_host.run(1);
    m_host.inputBridge().pointerUp(engine::platform::PointerButton::Left, centre);
    // The click lands in this frame, the menu switches its panels at the next physics step.
    m_host.run(3);
}

void MenuDriver::press(std::string_view operation, const engine::Value& argument) {
    engine::ui::Button* b = button(operation, argument);
    // The assertion leaves only press(); the calling test runs on.
    ASSERT_NE(b, nullptr) << "no shown button calls " << operation;
    click(*b);
}

game::frontend::MenuScript* MenuDriver::menu() {
    return m_host.runtime().scene().findComponent<game::frontend::MenuScript>();
}
game::frontend::StoreScript* MenuDriver::store() {
    return m_host.runtime().scene().findComponent<game::frontend::StoreScript>(true);
}
game::frontend::LevelScript* MenuDriver::levels() {
    return m_host.runtime().scene().findComponent<game::frontend::LevelScript>();
}

bool MenuDriver::levelLooksOpen(int index) {
    const auto* l = levels();
    if (!l) return false;
    // Nine buttons to a page: index 14 is page 1, button 5.
    const engine::SceneObject* b =
        l->buttonObj[static_cast<std::size_t>(index / 9)][static_cast<std::size_t>(index % 9)].get();
    return b && b->getComponent<engine::ui::Image>()->sprite == l->openCloseSprite[1];
}

void MenuDriver::chooseLevel(int index) {
    auto* pages = m_host.runtime().scene().findComponent<game::frontend::LevelPages>();
    ASSERT_NE(pages, nullptr) << "the level selection is not shown";
    // Only nextPage is pressed, at most four times, so a page that is never reached ends in the
    // assertion below and not in an endless loop.
    for (int i = 0; i < 4 && pages->shownPage() != index / 9; ++i) press("nextPage");
    ASSERT_EQ(pages->shownPage(), index / 9);
    engine::SceneObject* b =
        levels()->buttonObj[static_cast<std::size_t>(index / 9)][static_cast<std::size_t>(index % 9)].get();
    ASSERT_NE(b, nullptr);
    // Unlike button(), this does not ask whether the button is interactable, so tests can click
    // locked levels too.
    click(*b->getComponent<engine::ui::Button>());
}

void MenuDriver::flipTo(int index) {
    for (int i = 0; i < 5 && store()->showSniper != index; ++i) press("buttonRLClick", engine::Value(true));
    ASSERT_EQ(store()->showSniper, index);
}

std::string MenuDriver::notice() {
    engine::SceneObject* box = m_host.runtime().scene().findByName("AdNoticeCanvas/NoticePanel");
    if (!box || !box->activeInScene()) return {};
    const auto* label = box->getComponentInChildren<engine::ui::Label>();
    return label ? label->text : std::string();
}

} // namespace test
