#include "app/bot/MenuPanelChoice.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/SettingsPanel.h"

namespace app {

void MenuPanelChoice::endFrame(engine::Runtime& runtime) {
    if (m_done) return;
    // A few steps of the main menu first, as a player's first click would come after them.
    if (++m_frames < kSettleFrames) return;
    if (auto* menu = runtime.scene().findComponent<game::frontend::MenuScript>()) {
        m_done = true;
        if (m_panel == kSettingsScreen) {
            if (auto* settings = runtime.scene().findComponent<game::frontend::SettingsPanel>()) settings->open();
            return;
        }
        menu->changePanel(m_panel);
    }
}

} // namespace app
