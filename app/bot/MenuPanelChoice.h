#pragma once

#include "engine/scene/System.h"

namespace app {

/// Opens one panel of the menu (0 main, 1 level selection, 2 store, 3 loading, 4 the settings
/// screen over the main menu) the first time the menu scene runs, as its buttons would: for
/// screenshots of each menu state.
class MenuPanelChoice : public engine::System {
public:
    static constexpr int kSettingsScreen = 4;

    explicit MenuPanelChoice(int panel) : m_panel(panel) {}

    void endFrame(engine::Runtime& runtime) override;

private:
    static constexpr int kSettleFrames = 10;
    int m_panel;
    int m_frames = 0;
    bool m_done = false;
};

} // namespace app
