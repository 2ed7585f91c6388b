#include "game/frontend/SettingsPanel.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/core/KeyBindings.h"
#include "game/core/SettingsKeys.h"
#include "game/core/ShownText.h"
#include "game/core/StoredValues.h"
#include "game/frontend/KeyBindingsPanel.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/PanelControl.h"
#include "game/mission/GameScript.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <string>

namespace game::frontend {

namespace {

/// A number the screen shows: sensitivities to one decimal, the rest as a percentage.
std::string decimal(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

std::string percent(float value) { return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%"; }

/// `value` moved by `steps` steps of `size`, kept in [lo, hi] and on the step grid, so a value
/// reached by many presses shows (and stores) what the player read.
float stepped(float value, int steps, float size, float lo, float hi) {
    const float moved = std::round(value / size + static_cast<float>(steps)) * size;
    return std::clamp(moved, lo, hi);
}

template <class E>
E cycled(E value, int direction, int count) {
    return static_cast<E>((static_cast<int>(value) + direction + count) % count);
}

std::string onOff(bool on) { return core::shownText(on ? "开" : "关"); }

} // namespace

void SettingsPanel::describe(engine::TypeBuilder<SettingsPanel>& type) {
    type.field("screen", &SettingsPanel::screen)
        .field("values", &SettingsPanel::values)
        .field("hud", &SettingsPanel::hud)
        .field("under", &SettingsPanel::under)
        .operation("open", &SettingsPanel::open)
        .operation("close", &SettingsPanel::close)
        .operation("lower", &SettingsPanel::lower)
        .operation("raise", &SettingsPanel::raise)
        .operation("restoreDefaults", &SettingsPanel::restoreDefaults);
}

void SettingsPanel::onFirstUpdate() {
    if (runtime().hasSettings()) m_comfort = core::readComfort(settings());
    if (const engine::ui::Canvas* canvas = hud.get()) {
        m_referenceWidth = canvas->referenceResolution.x;
        m_referenceHeight = canvas->referenceResolution.y;
    }
    apply();
}

bool SettingsPanel::isOpen() const {
    const engine::SceneObject* s = screen.get();
    return s && s->activeSelf();
}

void SettingsPanel::open() {
    if (!runtime().hasSettings()) return;
    // Read afresh: the store is the one truth, whichever scene changed it last.
    m_comfort = core::readComfort(settings());
    showValues();
    if (engine::SceneObject* s = screen.get()) s->setActive(true);
    if (engine::SceneObject* u = under.get()) u->setActive(false);
    m_wasOpen = true;
    holdBackKey();
}

void SettingsPanel::close() {
    if (!isOpen()) return;
    if (engine::SceneObject* s = screen.get()) s->setActive(false);
    // In the mission the panel control decides what comes back: the pause panel, or the end
    // panel of a mission that ended meanwhile.
    if (auto* panels = scene().findComponent<PanelControl>(); panels && scene().findComponent<mission::GameScript>())
        panels->checkGamePanelControl();
    else if (engine::SceneObject* u = under.get())
        u->setActive(true);
    m_wasOpen = false;
    holdBackKey();
}

void SettingsPanel::holdBackKey() {
    // Through the next frame: the press that closes the screen may reach the menu or the
    // mission controller later in this frame or in the next one's physics steps.
    const std::uint64_t until = time().frameCount() + 1;
    if (auto* game = scene().findComponent<mission::GameScript>()) game->holdBackKey(until);
    if (auto* menu = scene().findComponent<MenuScript>()) menu->holdBackKey(until);
}

void SettingsPanel::onFrame() {
    // Keys changed on the key page (or anywhere) are put to use at once.
    if (m_keysRevision != core::comfortRevision()) {
        m_keysRevision = core::comfortRevision();
        apply();
    }
    scaleHud();
    if (!isOpen()) {
        // Something else hid the screen (a scene change under way, a panel switch).
        m_wasOpen = false;
        return;
    }
    holdBackKey();
    const auto* input = runtime().system<engine::Input>();
    if (input && input->backPressed()) close();
}

void SettingsPanel::lower(int row) { step(row, -1); }
void SettingsPanel::raise(int row) { step(row, 1); }

void SettingsPanel::step(int row, int direction) {
    if (!runtime().hasSettings()) return;
    core::ComfortSettings& c = m_comfort;
    switch (row) {
        case LookSensitivity:
            c.lookSensitivity = stepped(c.lookSensitivity, direction, core::kSensitivityStep, core::kSensitivityMin,
                                        core::kSensitivityMax);
            break;
        case ScopeSensitivity:
            c.scopeSensitivity = stepped(c.scopeSensitivity, direction, core::kSensitivityStep, core::kSensitivityMin,
                                         core::kSensitivityMax);
            break;
        case InvertLook:
            c.invertLook = !c.invertLook;
            break;
        case KillCamera:
            c.killCamera = cycled(c.killCamera, direction, 3);
            break;
        case MasterVolume:
            c.masterVolume = stepped(c.masterVolume, direction, core::kVolumeStep, 0.0f, 1.0f);
            break;
        case Sound:
            setSound(!soundOn());
            break;
        case HudScale:
            c.hudScale = stepped(c.hudScale, direction, core::kHudScaleStep, core::kHudScaleMin, core::kHudScaleMax);
            break;
        case HealthColours:
            c.colourBlindHealth = !c.colourBlindHealth;
            break;
        case FrameRate:
            c.frameRate = cycled(c.frameRate, direction, 3);
            break;
        default:
            return;
    }
    store();
}

void SettingsPanel::restoreDefaults() {
    if (!runtime().hasSettings()) return;
    m_comfort = {};
    if (!soundOn()) setSound(true);
    store();
}

void SettingsPanel::store() {
    core::storeComfort(settings(), m_comfort);
    apply();
    showValues();
}

void SettingsPanel::apply() {
    if (auto* audio = runtime().system<engine::AudioSystem>()) audio->setMasterVolume(m_comfort.masterVolume);
    // The keys the player chose, in both scenes: walking, jumping and the back key are read
    // through the input system.
    if (auto* input = runtime().system<engine::Input>(); input && runtime().hasSettings())
        core::applyKeyBindings(*input, core::readKeyBindings(settings()));
    scaleHud();
}

void SettingsPanel::scaleHud() {
    engine::ui::Canvas* canvas = hud.get();
    if (!canvas || !(m_referenceWidth > 0.0f) || !(m_referenceHeight > 0.0f)) return;
    // The settings screen and the key page sit on the HUD's canvas too: while one shows the
    // canvas keeps its authored size, so the screen always fits and stays still under the
    // pointer as the size changes; the HUD takes its size as the screen closes.
    const auto* keys = scene().findComponent<KeyBindingsPanel>();
    const float scale = isOpen() || (keys && keys->isOpen()) ? 1.0f : m_comfort.hudScale;
    // A larger HUD is a smaller reference layout scaled up to the same screen.
    canvas->referenceResolution = {m_referenceWidth / scale, m_referenceHeight / scale};
}

bool SettingsPanel::soundOn() {
    if (const auto* game = scene().findComponent<mission::GameScript>()) return game->sound;
    return core::getBool(settings(), core::kGameSound, core::kGameSoundDefault);
}

void SettingsPanel::setSound(bool on) {
    // In the mission the sound button's own handler, so its icon and the listener follow.
    if (auto* game = scene().findComponent<mission::GameScript>()) {
        if (game->sound != on) game->gameSound();
        return;
    }
    core::setBool(settings(), core::kGameSound, on);
}

void SettingsPanel::showValues() {
    const core::ComfortSettings& c = m_comfort;
    auto show = [this](int row, const std::string& text) {
        if (row < static_cast<int>(values.size()))
            if (engine::ui::Label* label = values[static_cast<std::size_t>(row)].get()) label->text = text;
    };
    show(LookSensitivity, decimal(c.lookSensitivity));
    show(ScopeSensitivity, decimal(c.scopeSensitivity));
    show(InvertLook, onOff(c.invertLook));
    show(KillCamera, core::shownText(c.killCamera == core::KillCamera::On         ? "开"
                                     : c.killCamera == core::KillCamera::LastKill ? "仅最后一击"
                                                                                  : "关"));
    show(MasterVolume, percent(c.masterVolume));
    show(Sound, onOff(soundOn()));
    show(HudScale, percent(c.hudScale));
    show(HealthColours, core::shownText(c.colourBlindHealth ? "色盲友好" : "标准"));
    show(FrameRate, core::shownText(c.frameRate == core::FrameRate::Fixed60   ? "60 帧"
                                    : c.frameRate == core::FrameRate::Display ? "显示器刷新率"
                                                                              : "不限"));
}

} // namespace game::frontend
