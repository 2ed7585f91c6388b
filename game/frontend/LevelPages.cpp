/*
 * Turns the level pages by switching the active flags of the children of `levelPanel`. The page
 * list and the shown index are worked out from the scene on each call, so a page activated by
 * other code is picked up without any notice to this class. onFrame then brings the read-out into
 * line.
 */
#include "game/frontend/LevelPages.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

#include <string>

namespace game::frontend {

void LevelPages::describe(engine::TypeBuilder<LevelPages>& type) {
    type.field("levelPanel", &LevelPages::levelPanel)
        .field("pageLabel", &LevelPages::pageLabel)
        .operation("nextPage", &LevelPages::nextPage)
        .operation("previousPage", &LevelPages::previousPage);
}

// Keeps child order, which is therefore the page order; children with other names are skipped and
// take no number.
std::vector<engine::SceneObject*> LevelPages::pages() const {
    std::vector<engine::SceneObject*> out;
    if (engine::SceneObject* parent = levelPanel.get())
        for (engine::SceneObject* child : parent->children())
            if (child->name() == "Panel") out.push_back(child);
    return out;
}

int LevelPages::pageCount() const { return static_cast<int>(pages().size()); }

int LevelPages::shownPage() const {
    const auto all = pages();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->activeSelf()) return static_cast<int>(i);
    return 0;
}

// Switches off all pages but the given one, which also tidies up a scene where several were
// active.
void LevelPages::show(int page) {
    const auto all = pages();
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->setActive(static_cast<int>(i) == page);
}

void LevelPages::nextPage() {
    const int count = pageCount();
    // The last page leads to the first: with four pages, (3 + 1) % 4 is 0. The count test keeps
    // the remainder from dividing by zero.
    if (count > 0) show((shownPage() + 1) % count);
}

void LevelPages::previousPage() {
    const int count = pageCount();
    // Adding the count first keeps the sum from going negative: from page 0 of four, (0 + 4 - 1) %
    // 4 is 3.
    if (count > 0) show((shownPage() + count - 1) % count);
}

void LevelPages::onFrame() {
    // The level selection picks its page when it starts; the read-out follows whatever is shown.
    if (engine::ui::Label* label = pageLabel.get()) {
        const int count = pageCount();
        // Pages count from 1 for the player, so index 3 of four reads "4 / 4"; with no pages the
        // label is blank.
        std::string text = count ? std::to_string(shownPage() + 1) + " / " + std::to_string(count) : std::string();
        if (label->text != text) label->text = std::move(text);
    }
}

} // namespace game::frontend
