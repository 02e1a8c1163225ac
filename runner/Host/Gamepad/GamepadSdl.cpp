/*
 * Keeps SDL's device handles in three file-level tables (controllers by user index, joysticks by
 * instance id, two legacy slots) and turns their readings into the runtime's layouts. A start
 * counter guards the tables: the first start brings SDL up, the last stop closes every handle and
 * shuts it down. In between, a rescan fills the controller table and joysticks are opened on
 * request, while the legacy read opens its own handles as needed. The state reads return what SDL
 * last gathered, so updateGamepads, or SDL's own event handling, has to run before them.
 */
#include "Host/Gamepad/Gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace runner::host
{

namespace
{

// How long one rumble request lasts; the runtime sends one every step, well inside it.
constexpr Uint32 kRumbleMilliseconds = 250;

// Starts not yet matched by a stop; zero means SDL's joystick support is down and the tables are
// empty.
int g_starts = 0;
// Which subsystem the first start brought up: true for game controllers, false for joysticks
// alone. stopGamepads quits the matching one.
bool g_controllerSupport = false;
// Indexed by user; null marks a free index. An entry never moves, so a player keeps the index
// while others come and go.
SDL_GameController* g_controllers[kControllerUsers] = {};
// Keyed by instance id, because SDL's device indices shift when a device is removed.
std::map<int32_t, SDL_Joystick*> g_joysticks;
// Handles separate from the two tables above, even for the same device: SDL counts opens, so each
// table closes its own without disturbing the others.
SDL_Joystick* g_legacy[2] = {};

bool Attached(SDL_GameController* c)
{
    return c != nullptr && SDL_GameControllerGetAttached(c) == SDL_TRUE;
}

// Must run while the SDL subsystem is still up. Entries are nulled or erased as well as closed, so
// a later start begins with empty tables.
void CloseAll()
{
    for (SDL_GameController*& c : g_controllers)
    {
        if (c != nullptr)
        {
            SDL_GameControllerClose(c);
            c = nullptr;
        }
    }
    for (auto& [id, joystick] : g_joysticks)
    {
        SDL_JoystickClose(joystick);
    }
    g_joysticks.clear();
    for (SDL_Joystick*& j : g_legacy)
    {
        if (j != nullptr)
        {
            SDL_JoystickClose(j);
            j = nullptr;
        }
    }
}

// Raw SDL value: sticks use the full signed range with down positive, triggers start at 0.
int16_t Axis(SDL_GameController* c, SDL_GameControllerAxis axis)
{
    return SDL_GameControllerGetAxis(c, axis);
}

// SDL's -32768..32767 with up negative, as up positive.
int16_t Up(int16_t v)
{
    // Negated in 32 bits because -(-32768) does not fit 16: full up, -32768, becomes 32768 and is
    // clamped to 32767.
    return static_cast<int16_t>(std::clamp(-static_cast<int32_t>(v), -32768, 32767));
}

// SDL triggers run 0..32767.
uint8_t Trigger(int16_t v)
{
    // Multiplies before dividing to keep precision; the largest product, 32767 * 255, fits 32
    // bits. 32767 gives 255 and 16384 gives 127, rounded down.
    return static_cast<uint8_t>(std::clamp(static_cast<int32_t>(v), 0, 32767) * 255 / 32767);
}

}  // namespace

bool startGamepads()
{
    // Later starts only raise the count and repeat the first one's answer.
    if (g_starts++ > 0)
    {
        return g_controllerSupport;
    }
    // The runtime decides when the window's focus matters; SDL must keep the state current.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    g_controllerSupport = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!g_controllerSupport)
    {
        // Falls back to plain joysticks. The start still counts and still needs its stop, even
        // though false is returned.
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    }
    return g_controllerSupport;
}

void stopGamepads()
{
    // A stop without a start is ignored, so the count never goes below zero.
    if (g_starts == 0 || --g_starts > 0)
    {
        return;
    }
    CloseAll();
    SDL_QuitSubSystem(g_controllerSupport ? SDL_INIT_GAMECONTROLLER : SDL_INIT_JOYSTICK);
    g_controllerSupport = false;
}

bool gamepadsStarted()
{
    return g_starts > 0 && g_controllerSupport;
}

int addControllerMappings(std::string_view text)
{
    if (g_starts == 0 || text.empty())
    {
        return 0;
    }
    // Wraps the caller's bytes without copying them; they are read before this function returns.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // The 1 makes SDL close the stream itself, on failure too. SDL reports errors as -1, which
    // becomes 0 below.
    const int added = rw != nullptr ? SDL_GameControllerAddMappingsFromRW(rw, 1) : 0;
    return std::max(added, 0);
}

void updateGamepads()
{
    if (g_starts > 0)
    {
        SDL_JoystickUpdate();
    }
}

void refreshControllers()
{
    if (!gamepadsStarted())
    {
        return;
    }
    // Departed controllers go first, so an arrival in the same rescan can take the freed index: if
    // user 0 left and user 1 stayed, the newcomer becomes user 0.
    for (SDL_GameController*& c : g_controllers)
    {
        if (c != nullptr && !Attached(c))
        {
            SDL_GameControllerClose(c);
            c = nullptr;
        }
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
    {
        if (SDL_IsGameController(i) != SDL_TRUE)
        {
            continue;
        }
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // Compares instance ids, since the device index i says nothing about which user holds the
        // device.
        const bool known = std::any_of(
            std::begin(g_controllers), std::end(g_controllers), [id](SDL_GameController* c) {
                return c != nullptr &&
                       SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
            });
        // Lowest free index. If the open below fails it stores null, and the index stays free for
        // the next rescan.
        auto free = std::find(std::begin(g_controllers), std::end(g_controllers), nullptr);
        if (known || free == std::end(g_controllers))
        {
            continue;
        }
        *free = SDL_GameControllerOpen(i);
    }
}

bool controllerState(int user, ControllerState* out)
{
    if (user < 0 || user >= kControllerUsers || !Attached(g_controllers[user]))
    {
        return false;
    }
    SDL_GameController* c = g_controllers[user];
    struct Bit
    {
        SDL_GameControllerButton button;
        uint16_t bit;
    };
    static constexpr Bit kBits[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kControllerPadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kControllerPadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kControllerPadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kControllerPadRight},
        {SDL_CONTROLLER_BUTTON_START, kControllerStart},
        {SDL_CONTROLLER_BUTTON_BACK, kControllerBack},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, kControllerLeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kControllerRightStick},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kControllerLeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kControllerRightShoulder},
        {SDL_CONTROLLER_BUTTON_A, kControllerA},
        {SDL_CONTROLLER_BUTTON_B, kControllerB},
        {SDL_CONTROLLER_BUTTON_X, kControllerX},
        {SDL_CONTROLLER_BUTTON_Y, kControllerY},
    };
    // Built locally and copied out at the end, so the caller's state is untouched when false is
    // returned.
    ControllerState s;
    for (const Bit& b : kBits)
    {
        if (SDL_GameControllerGetButton(c, b.button) != 0)
        {
            s.buttons |= b.bit;
        }
    }
    s.leftTrigger = Trigger(Axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    s.rightTrigger = Trigger(Axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    s.thumbLeftX = Axis(c, SDL_CONTROLLER_AXIS_LEFTX);
    s.thumbLeftY = Up(Axis(c, SDL_CONTROLLER_AXIS_LEFTY));
    s.thumbRightX = Axis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    s.thumbRightY = Up(Axis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    *out = s;
    return true;
}

int controllerSubtype(int user)
{
    if (user < 0 || user >= kControllerUsers || !Attached(g_controllers[user]))
    {
        return kSubtypeUnknown;
    }
    // The kind comes from the joystick beneath the controller; kinds with no number here, such as
    // throttles, fall to unknown.
    switch (SDL_JoystickGetType(SDL_GameControllerGetJoystick(g_controllers[user])))
    {
        case SDL_JOYSTICK_TYPE_GAMECONTROLLER:
            return kSubtypeGamepad;
        case SDL_JOYSTICK_TYPE_WHEEL:
            return kSubtypeWheel;
        case SDL_JOYSTICK_TYPE_ARCADE_STICK:
            return kSubtypeArcadeStick;
        case SDL_JOYSTICK_TYPE_FLIGHT_STICK:
            return kSubtypeFlightStick;
        case SDL_JOYSTICK_TYPE_DANCE_PAD:
            return kSubtypeDancePad;
        case SDL_JOYSTICK_TYPE_GUITAR:
            return kSubtypeGuitar;
        case SDL_JOYSTICK_TYPE_DRUM_KIT:
            return kSubtypeDrumKit;
        case SDL_JOYSTICK_TYPE_ARCADE_PAD:
            return kSubtypeArcadePad;
        default:
            return kSubtypeUnknown;
    }
}

void setControllerRumble(int user, uint16_t left, uint16_t right)
{
    if (user >= 0 && user < kControllerUsers && Attached(g_controllers[user]))
    {
        // Each request replaces the one before: zero speeds stop the motors at once, and without
        // further calls they stop when the duration runs out.
        SDL_GameControllerRumble(g_controllers[user], left, right, kRumbleMilliseconds);
    }
}

std::vector<JoystickInfo> listJoysticks()
{
    std::vector<JoystickInfo> list;
    if (g_starts == 0)
    {
        return list;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
    {
        if (SDL_IsGameController(i) == SDL_TRUE)
        {
            continue;
        }
        JoystickInfo info;
        // Readable without opening the device; this is the id openJoystick expects.
        info.instanceId = SDL_JoystickGetDeviceInstanceID(i);
        const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
        std::copy(std::begin(guid.data), std::end(guid.data), info.productGuid.begin());
        // SDL may have no name and return null, which a std::string cannot be built from.
        const char* name = SDL_JoystickNameForIndex(i);
        info.name = name != nullptr ? name : "";
        info.productName = info.name;
        list.push_back(std::move(info));
    }
    return list;
}

bool openJoystick(int32_t instanceId)
{
    if (g_starts == 0)
    {
        return false;
    }
    // A second open takes no further SDL reference, so one closeJoystick is enough.
    if (g_joysticks.count(instanceId) != 0)
    {
        return true;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
    {
        // SDL opens by device index, so the id is looked up among the devices attached now; an id
        // that has gone is not found.
        if (SDL_JoystickGetDeviceInstanceID(i) == instanceId)
        {
            if (SDL_Joystick* j = SDL_JoystickOpen(i))
            {
                g_joysticks[instanceId] = j;
                return true;
            }
            return false;
        }
    }
    return false;
}

void closeJoystick(int32_t instanceId)
{
    auto it = g_joysticks.find(instanceId);
    if (it != g_joysticks.end())
    {
        SDL_JoystickClose(it->second);
        g_joysticks.erase(it);
    }
}

bool joystickState(int32_t instanceId, JoystickState* out)
{
    // An unplugged joystick keeps its entry until closeJoystick, so attachment is checked as well
    // as presence.
    auto it = g_joysticks.find(instanceId);
    if (it == g_joysticks.end() || SDL_JoystickGetAttached(it->second) != SDL_TRUE)
    {
        return false;
    }
    SDL_Joystick* j = it->second;
    // Sized from the device at each read; SDL's negative error counts become empty lists.
    out->buttons.assign(static_cast<size_t>(std::max(SDL_JoystickNumButtons(j), 0)), 0);
    out->axes.assign(static_cast<size_t>(std::max(SDL_JoystickNumAxes(j), 0)), 0);
    out->hats.assign(static_cast<size_t>(std::max(SDL_JoystickNumHats(j), 0)), 0);
    for (size_t i = 0; i < out->buttons.size(); ++i)
    {
        out->buttons[i] = SDL_JoystickGetButton(j, static_cast<int>(i)) != 0 ? 1 : 0;
    }
    for (size_t i = 0; i < out->axes.size(); ++i)
    {
        out->axes[i] = SDL_JoystickGetAxis(j, static_cast<int>(i));
    }
    for (size_t i = 0; i < out->hats.size(); ++i)
    {
        out->hats[i] = SDL_JoystickGetHat(j, static_cast<int>(i));
    }
    return true;
}

bool legacyJoystickPosition(int id, LegacyJoystickPosition* out)
{
    if (g_starts == 0 || id < 0 || id > 1)
    {
        return false;
    }
    SDL_Joystick*& j = g_legacy[id];
    // The device now at this index, or -1 for none; real instance ids are never negative.
    const SDL_JoystickID wanted =
        id < SDL_NumJoysticks() ? SDL_JoystickGetDeviceInstanceID(id) : -1;
    // Indices shift on removal: when device 0 leaves, the old device 1 moves to index 0. A handle
    // whose id no longer matches is dropped and the right device opened below.
    if (j != nullptr &&
        (SDL_JoystickGetAttached(j) != SDL_TRUE || SDL_JoystickInstanceID(j) != wanted))
    {
        SDL_JoystickClose(j);
        j = nullptr;
    }
    if (j == nullptr && wanted >= 0)
    {
        j = SDL_JoystickOpen(id);
    }
    if (j == nullptr)
    {
        return false;
    }
    const auto position = [j](int axis) {
        // Shifts the signed range to unsigned: -32768 gives 0 and 32767 gives 65535.
        return static_cast<uint32_t>(SDL_JoystickGetAxis(j, axis) + 32768);
    };
    LegacyJoystickPosition p;
    // A missing axis reads as centred rather than as 0, which would mean fully left or up.
    p.x = SDL_JoystickNumAxes(j) > 0 ? position(0) : 32767u;
    p.y = SDL_JoystickNumAxes(j) > 1 ? position(1) : 32767u;
    // The mask has 32 bits, and shifting by 32 or more would be undefined; further buttons are not
    // reported.
    const int buttons = std::min(SDL_JoystickNumButtons(j), 32);
    for (int b = 0; b < buttons; ++b)
    {
        if (SDL_JoystickGetButton(j, b) != 0)
        {
            p.buttons |= 1u << b;
        }
    }
    *out = p;
    return true;
}

}  // namespace runner::host
