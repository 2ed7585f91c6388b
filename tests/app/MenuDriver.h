#pragma once

#include "app/host/GameHost.h"
#include "engine/scene/Value.h"

#include <string_view>

namespace engine {
class Scene;
namespace ui {
class Button;
}
} // namespace engine

namespace game::frontend {
class MenuScript;
class StoreScript;
class LevelScript;
} // namespace game::frontend

namespace test {

/// A player at the generated menu: finds the shown button that does what he wants and clicks
/// it at its place on the screen, through the window's pointer, as a player would.
class MenuDriver {
public:
    explicit MenuDriver(app::GameHost& host) : m_host(host) {}

    /// A shown, pressable button bound to `operation` (and `argument` when given); null if none.
    engine::ui::Button* button(std::string_view operation, const engine::Value& argument = {});
    /// Clicks `button` at its centre: down, a frame, up, and frames until the menu has answered.
    void click(engine::ui::Button& button);
    /// Clicks the button bound to `operation`; fails the test when none is shown.
    void press(std::string_view operation, const engine::Value& argument = {});
    /// Opens the page of level `index` (0..35) with the page buttons and clicks its button.
    void chooseLevel(int index);
    /// Flips the store to rifle `index`.
    void flipTo(int index);
    /// Whether level button `index` shows the open picture.
    bool levelLooksOpen(int index);
    /// The ad helper's notice, when shown; empty otherwise.
    std::string notice();
    /// Runs frames until `done` holds or `frames` ran; whether it held.
    template <class Done>
    bool runUntil(Done done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            m_host.run(1);
        }
        return done();
    }

    game::frontend::MenuScript* menu();
    game::frontend::StoreScript* store();
    game::frontend::LevelScript* levels();

private:
    app::GameHost& m_host;
};

} // namespace test
