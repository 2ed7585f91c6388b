#pragma once

#include "engine/core/Settings.h"
#include "engine/input/InputMapping.h"
#include "engine/input/Key.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Input;
}

/// Which key does what on the desktop, as the player chose on the settings screen's key page.
/// Every action has one key; two actions never share one. The arrows (walking, beside the keys
/// chosen here) and M (the sound) are fixed. Kept under "option.key.<action>" as the key's name.
namespace game::core {

enum class Action : std::size_t {
    Fire,
    Scope,
    Reload,
    Run,
    HoldBreath,
    ZoomIn,
    ZoomOut,
    Jump,
    SwitchRifle,
    Pause,
    WalkForward,
    WalkBack,
    WalkLeft,
    WalkRight,
};
inline constexpr std::size_t kActionCount = 14;

struct ActionInfo {
    Action action;
    /// The key it is stored under: "option.key." and this.
    std::string_view name;
    /// What the screen calls it, in Chinese (English through the code's text table).
    std::string_view caption;
    engine::Key defaultKey;
};

/// Every action, in Action order.
const std::array<ActionInfo, kActionCount>& actions();
const ActionInfo& info(Action action);

struct KeyBindings {
    std::array<engine::Key, kActionCount> keys{};

    engine::Key key(Action a) const { return keys[static_cast<std::size_t>(a)]; }
    /// The action holding `key`, if any.
    std::optional<Action> holder(engine::Key key) const;
    bool operator==(const KeyBindings&) const = default;
};

KeyBindings defaultKeyBindings();

/// True for keys no action may take: the arrows and M.
bool reservedKey(engine::Key key);

/// The stored bindings. A stored name that is no key, a reserved key, or a key an earlier action
/// already holds reads as the action's default, with one log line the first time this run meets
/// it; so do any further clashes that leaves, by which the later action gets no key.
KeyBindings readKeyBindings(const engine::Settings& settings);

/// Why a key was not given to an action.
enum class BindRefusal { None, Reserved, Taken };

/// Gives `key` to `action` and stores it, unless it is reserved or another action holds it
/// (then nothing changes and the refusal says why; `holder` names the other action).
BindRefusal bindKey(engine::Settings& settings, Action action, engine::Key key,
                    std::optional<Action>* holder = nullptr);
/// Every action back to its default key. Keys never changed stay absent from the store.
void resetKeyBindings(engine::Settings& settings);

/// The key as the screen shows it, in Chinese (English through the code's text table).
std::string keyCaption(engine::Key key);

/// The walk and jump axes on the bound keys (the arrows walk too), the look on the mouse.
engine::InputMapping desktopInputMapping(const KeyBindings& bindings);
/// Puts the bindings into the input system: its mapping, and the key read as "back".
void applyKeyBindings(engine::Input& input, const KeyBindings& bindings);

} // namespace game::core
