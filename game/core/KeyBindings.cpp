/*
 * Turns the key choices in the settings store into one KeyBindings table and hands the walking,
 * jump and pause keys to the input system. The kActions table supplies the order, stored names and
 * defaults that reading, binding and resetting share. bindKey re-reads the store to test a wanted
 * key against the current holders before it writes. Neither it nor resetKeyBindings touches the
 * input system; a change arrives there when applyKeyBindings runs with freshly read bindings.
 */
#include "game/core/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/ComfortSettings.h"
#include "game/core/InputAxes.h"
#include "game/core/ShownText.h"

#include <set>

namespace game::core {

namespace {

using engine::Key;

// Rows must stay in Action order, because info() indexes by the enum value. The order also settles
// clashes: of two actions stored with the same key, the earlier row wins. The defaults all differ,
// so a full reset leaves no clash.
const std::array<ActionInfo, kActionCount> kActions = {{
    {Action::Fire, "fire", "开火", Key::MouseLeft},
    {Action::Scope, "scope", "开镜", Key::MouseRight},
    {Action::Reload, "reload", "装弹", Key::R},
    {Action::Run, "run", "奔跑", Key::LeftShift},
    {Action::HoldBreath, "holdBreath", "屏息", Key::F},
    {Action::ZoomIn, "zoomIn", "放大", Key::E},
    {Action::ZoomOut, "zoomOut", "缩小", Key::C},
    {Action::Jump, "jump", "跳", Key::Space},
    {Action::SwitchRifle, "switchRifle", "换枪", Key::Q},
    {Action::Pause, "pause", "暂停 / 返回", Key::Escape},
    {Action::WalkForward, "walkForward", "前进", Key::W},
    {Action::WalkBack, "walkBack", "后退", Key::S},
    {Action::WalkLeft, "walkLeft", "向左", Key::A},
    {Action::WalkRight, "walkRight", "向右", Key::D},
}};

// Action::Fire gives "option.key.fire"; changing a name in the table would orphan what players
// have stored under it.
std::string storedKey(const ActionInfo& a) { return std::string("option.key.") + std::string(a.name); }

// The set lasts for the whole run and joins key and problem, so a different problem under the same
// key still gets its own line.
void reportBindingOnce(const std::string& key, std::string_view problem) {
    static std::set<std::string, std::less<>> reported;
    std::string entry = key + '=' + std::string(problem);
    if (!reported.insert(entry).second) return;
    engine::log::warning(engine::cat("settings: \"", key, "\" ", problem, "; the action keeps its default key"));
}

} // namespace

const std::array<ActionInfo, kActionCount>& actions() { return kActions; }
const ActionInfo& info(Action action) { return kActions[static_cast<std::size_t>(action)]; }

// None marks an action without a key, so asking who holds it must not return the first such
// action.
std::optional<Action> KeyBindings::holder(Key key) const {
    if (key == Key::None) return std::nullopt;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<Action>(i);
    return std::nullopt;
}

KeyBindings defaultKeyBindings() {
    KeyBindings b;
    for (const ActionInfo& a : kActions) b.keys[static_cast<std::size_t>(a.action)] = a.defaultKey;
    return b;
}

bool reservedKey(Key key) {
    return key == Key::None || key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right ||
           key == Key::M;
}

KeyBindings readKeyBindings(const engine::Settings& settings) {
    KeyBindings b;
    b.keys.fill(Key::None);
    // First the keys the player chose, then the defaults where they are free.
    for (const ActionInfo& a : kActions) {
        const std::string key = storedKey(a);
        if (!settings.hasKey(key)) continue;
        // The fallback marks a value that is not text, so the log line can tell it from text that
        // names no key.
        const std::string name = settings.getString(key, "\x01");
        const std::optional<Key> chosen = name == "\x01" ? std::nullopt : engine::keyFromName(name);
        if (!chosen) {
            reportBindingOnce(key, engine::cat("holds no key name (\"", name == "\x01" ? "not text" : name, "\")"));
        } else if (reservedKey(*chosen)) {
            reportBindingOnce(key, engine::cat("holds ", name, ", a key no action may take"));
        } else if (const auto other = b.holder(*chosen)) {
            reportBindingOnce(key, engine::cat("holds ", name, ", which ", info(*other).name, " has already"));
        } else {
            b.keys[static_cast<std::size_t>(a.action)] = *chosen;
        }
    }
    // Runs after every stored choice is placed, so a chosen key beats a default whatever the row
    // order. With "R" stored for fire and nothing for reload, fire holds R; reload finds its
    // default taken and stays at None.
    for (const ActionInfo& a : kActions) {
        Key& k = b.keys[static_cast<std::size_t>(a.action)];
        if (k != Key::None) continue;
        if (!b.holder(a.defaultKey)) {
            k = a.defaultKey;
        } else {
            reportBindingOnce(storedKey(a), "cannot have its default key, which another action holds; it has none");
        }
    }
    return b;
}

BindRefusal bindKey(engine::Settings& settings, Action action, Key key, std::optional<Action>* holder) {
    if (reservedKey(key)) return BindRefusal::Reserved;
    KeyBindings b = readKeyBindings(settings);
    if (const auto other = b.holder(key); other && *other != action) {
        if (holder) *holder = other;
        return BindRefusal::Taken;
    }
    const ActionInfo& a = info(action);
    // A default is written only over an earlier entry: reload stored as "T" and set back to R must
    // store "R", while reload never changed and given R stores nothing.
    if (settings.hasKey(storedKey(a)) || key != a.defaultKey) settings.setString(storedKey(a), engine::keyName(key));
    noteOptionsChanged();
    return BindRefusal::None;
}

void resetKeyBindings(engine::Settings& settings) {
    for (const ActionInfo& a : kActions)
        if (settings.hasKey(storedKey(a))) settings.setString(storedKey(a), engine::keyName(a.defaultKey));
    noteOptionsChanged();
}

std::string keyCaption(Key key) {
    switch (key) {
        case Key::MouseLeft:
            return shownText("鼠标左键");
        case Key::MouseRight:
            return shownText("鼠标右键");
        case Key::MouseMiddle:
            return shownText("鼠标中键");
        case Key::Space:
            return shownText("空格");
        case Key::LeftShift:
            return shownText("左 Shift");
        case Key::RightShift:
            return shownText("右 Shift");
        case Key::Escape:
            return "Esc";
        case Key::None:
            return "-";
        default:
            break;
    }
    return std::string(engine::keyName(key));
}

// Starts from the fixed table and replaces only the main keys, so the arrows, mouse look and pad
// bindings stay. An action without a key puts None here.
engine::InputMapping desktopInputMapping(const KeyBindings& b) {
    engine::InputMapping m = desktopInputMapping();
    for (engine::AxisBinding& axis : m.axes) {
        if (axis.name == kAxisHorizontal) {
            axis.positive = b.key(Action::WalkRight);
            axis.negative = b.key(Action::WalkLeft);
        } else if (axis.name == kAxisVertical) {
            axis.positive = b.key(Action::WalkForward);
            axis.negative = b.key(Action::WalkBack);
        }
    }
    for (engine::ButtonBinding& button : m.buttons)
        if (button.name == kButtonJump) button.key = b.key(Action::Jump);
    return m;
}

// Pause travels as the back key, not as a mapped button.
void applyKeyBindings(engine::Input& input, const KeyBindings& b) {
    input.setMapping(desktopInputMapping(b));
    input.setBackKey(b.key(Action::Pause));
}

} // namespace game::core
