#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class SceneObject;
namespace ui {
class Label;
}
} // namespace engine

namespace game::frontend {

/// Page turning of the level selection: the pages are the children of `levelPanel` named
/// "Panel", one shown at a time (the level selection shows the first with a locked level);
/// next and previous wrap round, and `pageLabel` reads "2 / 4".
class LevelPages : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LevelPages>& type);

    engine::Ref<engine::SceneObject> levelPanel;
    engine::Ref<engine::ui::Label> pageLabel;

    void nextPage();
    void previousPage();
    /// Index of the page shown (the first active one), 0 when none is.
    int shownPage() const;
    int pageCount() const;

    void onFrame() override;

private:
    std::vector<engine::SceneObject*> pages() const;
    void show(int page);
};

} // namespace game::frontend
