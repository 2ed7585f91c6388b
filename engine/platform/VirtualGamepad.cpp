/*
 * Registers a virtual joystick with SDL and drives it through SDL's own joystick calls. attach()
 * builds the object first, because SDL is given its address for the rumble callback, then fills in
 * the subsystem, handle and instance id step by step. A failed step just returns null, and the
 * destructor undoes what was reached so far. Afterwards input flows out through the setters, and
 * rumble flows back into the counters.
 */
#include "engine/platform/VirtualGamepad.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>

#include <cmath>

namespace engine::platform {

struct VirtualGamepadCallbacks {
    static int SDLCALL rumble(void* self, Uint16 low, Uint16 /*high*/) {
        auto* pad = static_cast<VirtualGamepad*>(self);
        // SDL sends a zero rumble to stop one that ran out; only the asked-for ones count.
        if (low == 0) return 0;
        ++pad->m_rumbles;
        pad->m_lastRumble = static_cast<float>(low) / 65535.0f;
        return 0;
    }
};

std::unique_ptr<VirtualGamepad> VirtualGamepad::attach() {
    std::unique_ptr<VirtualGamepad> pad(new VirtualGamepad());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::error(cat("virtual gamepad: no game-controller support: ", SDL_GetError()));
        return nullptr;
    }
    // Set only once the init has succeeded, so each later early return gives the subsystem back
    // exactly once.
    pad->m_ownsSubsystem = true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.name = "Virtual pad";
    desc.userdata = pad.get();
    desc.Rumble = &VirtualGamepadCallbacks::rumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        log::error(cat("virtual gamepad: cannot attach: ", SDL_GetError()));
        return nullptr;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        log::error(cat("virtual gamepad: cannot open: ", SDL_GetError()));
        SDL_JoystickDetachVirtual(index);
        return nullptr;
    }
    pad->m_joystick = joystick;
    pad->m_instance = SDL_JoystickInstanceID(joystick);
    // Sticks at rest, triggers let go.
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) pad->setAxis(static_cast<PadAxis>(a), 0.0f);
    return pad;
}

VirtualGamepad::~VirtualGamepad() {
    if (m_joystick) SDL_JoystickClose(static_cast<SDL_Joystick*>(m_joystick));
    // Device indices shift as other controllers come and go, so the pad's present index is looked
    // up by its instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == m_instance) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualGamepad::setAxis(PadAxis axis, float value) {
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    // NaN and infinities count as 0, since lround has no useful result for them. A stick maps -1
    // to -32768 and 1 to 32767, each half with its own scale; a trigger maps 0 to -32768 and 1 to
    // 32767.
    const float v = std::clamp(std::isfinite(value) ? value : 0.0f, trigger ? 0.0f : -1.0f, 1.0f);
    // SDL reads a trigger over the axis's whole travel: let go at its lowest, pulled at its highest.
    const long raw = trigger ? std::lround(-32768.0f + v * 65535.0f) : std::lround(v < 0 ? v * 32768.0f : v * 32767.0f);
    SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(m_joystick), static_cast<int>(axis),
                               static_cast<Sint16>(raw));
}

void VirtualGamepad::setButton(PadButton button, bool down) {
    SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(m_joystick), static_cast<int>(button), down ? 1 : 0);
}

} // namespace engine::platform
