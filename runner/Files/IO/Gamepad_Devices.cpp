/*
 * Keeps one table of pad slots and refreshes its records from two back ends, controllers and plain
 * joysticks. The records belong to g_controllerPads and g_pool, while g_slots, g_freePool and the
 * devices hold bare pointers that die with them. Gamepad_CreateDInputPool has to run before
 * Gamepad_InitDirectInput, which opens the joysticks and builds the slot table. From then on
 * Gamepad_Poll copies device state into the records, and the two rescan functions deal with
 * devices that come and go. Gamepad_Shutdown undoes all of it.
 */
#include "Files/IO/Gamepad_Devices.h"

#include "Files/Code/GameFormat.h"
#include "Files/IO/Gamepad_Mapping.h"
#include "Host/Gamepad/Gamepad.h"
#include "Platform/AppWindow.h"
#include "Platform/Console.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

namespace
{

constexpr int kControllerButtons = 16;
constexpr int kControllerAxes = 4;
// Starting sizes of a pool record; PollJoysticks resizes it to what the device or its mapping
// delivers.
constexpr int kPoolButtons = 128;
constexpr int kPoolAxes = 40;
// A mask, not a bit number: it tests bit 2 of the game's classification mask.
constexpr uint64_t kUsesGamepads = 4;
constexpr float kAxisScale = 32768.0f;
// Dividing by 256 keeps a full trigger just below one: 255 / 256 is about 0.996.
constexpr float kTriggerScale = 256.0f;
// The code logged for a device that stopped answering (input lost).
constexpr uint32_t kInputLost = 0x8007001Eu;

// One opened joystick of the pool back end.
struct DInputDevice
{
    int32_t instance = -1;
    // Used to choose the mapping. Rescans tell devices apart by instance instead, since two
    // joysticks of one model can share a product GUID.
    std::array<uint8_t, 16> productGuid{};
    std::string instanceName;
    std::string productName;
    CGamepad* pad = nullptr;  // null when the pool was empty
};

bool g_xinputLoaded = false;
bool g_directInput = false;  // the joystick back end is running
std::unique_ptr<CGamepad> g_controllerPads[kControllerSlots];
std::unique_ptr<CGamepad> g_pool[kJoystickPoolSize];
std::vector<CGamepad*> g_freePool;  // back: the next record taken
// Does not own its records; a position in this table is the slot number the rest of the program
// uses.
std::vector<CGamepad*> g_slots;
// Newest first: enumeration pushes at the head.
std::vector<DInputDevice> g_devices;

bool UsesGamepads()
{
    return (g_functionClassificationMask & kUsesGamepads) != 0;
}

bool GameWindowActive()
{
    return AppWindow() != nullptr && AppWindowFocused();
}

const char* SubtypeDescription(int subtype)
{
    switch (subtype)
    {
        case 1:
            return "XInput STANDARD GAMEPAD";
        case 2:
            return "XInput WHEEL";
        case 3:
            return "XInput ARCADE STICK";
        case 4:
            return "XInput FLIGHT STICK";
        case 5:
            return "XInput DANCE PAD";
        case 6:
        case 7:
        case 11:
            return "XInput GUITAR";
        case 8:
            return "XInput DRUM KIT";
        case 19:
            return "XInput ARCADE PAD";
        default:
            return "XInput device";
    }
}

void Connect(CGamepad* pad, bool connected)
{
    // The slot is looked up at the moment of the change, so the record must already be in g_slots;
    // otherwise the number passed on is -1.
    pad->SetConnected(connected, Gamepad_SlotOf(pad));
}

// A device given its record: its GUID and mapping, and the mapping's name or the product's.
void GivePad(DInputDevice& device)
{
    // With no record left the device stays open and listed, but its pad remains null and
    // PollJoysticks discards its readings.
    if (g_freePool.empty())
    {
        return;
    }
    device.pad = g_freePool.back();
    g_freePool.pop_back();
    // The GUID goes in first because the mapping asked for on the next line is the one that
    // belongs to it.
    device.pad->SetGUID(device.productGuid);
    const CGamepadMapping* mapping = device.pad->mapping();
    device.pad->SetDescription(mapping != nullptr ? mapping->name.c_str()
                                                  : device.productName.c_str());
}

// The joysticks attached now, newest first, each opened; those that do not open are dropped.
std::vector<DInputDevice> Enumerate(const std::vector<DInputDevice>* known)
{
    std::vector<DInputDevice> found;
    for (const host::JoystickInfo& info : host::listJoysticks())
    {
        DInputDevice device;
        device.instance = info.instanceId;
        device.productGuid = info.productGuid;
        device.instanceName = info.name;
        device.productName = info.productName;
        // A device in the known list is already open, so a rescan must not open it a second time.
        // At start-up known is null and each device is opened.
        const bool isKnown = known != nullptr &&
                             std::any_of(known->begin(), known->end(), [&](const DInputDevice& d) {
                                 return d.instance == info.instanceId;
                             });
        if (!isKnown && !host::openJoystick(info.instanceId))
        {
            continue;
        }
        // Inserting at the front reverses the host's order: joysticks listed as 5, 6, 7 end up as
        // 7, 6, 5.
        found.insert(found.begin(), std::move(device));
    }
    return found;
}

void PollJoysticks()
{
    host::JoystickState state;
    for (DInputDevice& device : g_devices)
    {
        // A failed read marks the record as disconnected but keeps the device and its record. Only
        // Gamepad_RescanDirectInput takes it off the list, so the log line repeats on each poll
        // until then.
        if (!host::joystickState(device.instance, &state))
        {
            if (device.pad != nullptr)
            {
                Connect(device.pad, false);
            }
            GetDebugConsole().Output("Lost device -> %s - %08x\n", device.instanceName.c_str(),
                                     kInputLost);
            continue;
        }
        if (device.pad == nullptr)
        {
            continue;
        }
        std::vector<float> buttons(state.buttons.size());
        std::vector<float> axes(state.axes.size());
        std::vector<int32_t> hats(state.hats.begin(), state.hats.end());
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            buttons[i] = state.buttons[i] != 0 ? 1.0f : 0.0f;
        }
        for (size_t i = 0; i < axes.size(); ++i)
        {
            // Scales a signed 16-bit reading to -1 up to just under 1: 16384 becomes 0.5 and
            // -32768 becomes -1.
            axes[i] = static_cast<float>(state.axes[i]) / kAxisScale;
        }
        CGamepad* pad = device.pad;
        // With a mapping, hats are turned into standard buttons and not passed on separately;
        // without one, the raw elements and hats go to the record as they are. In both branches
        // the record is resized before the update so that it fits the new lists.
        if (const CGamepadMapping* mapping = pad->mapping())
        {
            const std::vector<double> rawButtons(buttons.begin(), buttons.end());
            const std::vector<double> rawAxes(axes.begin(), axes.end());
            const MappedInput mapped = Gamepad_ApplyMapping(*mapping, rawButtons, rawAxes, hats);
            const std::vector<float> mappedButtons(mapped.buttons.begin(), mapped.buttons.end());
            const std::vector<float> mappedAxes(mapped.axes.begin(), mapped.axes.end());
            pad->Resize(static_cast<int>(mappedButtons.size()),
                        static_cast<int>(mappedAxes.size()));
            pad->Update(mappedButtons, mappedAxes);
        }
        else
        {
            pad->ResizeWithHats(static_cast<int>(buttons.size()), static_cast<int>(axes.size()),
                                static_cast<int>(hats.size()));
            pad->UpdateWithHats(buttons, axes, hats);
        }
        // Connecting comes after the update, so a newly found joystick counts as connected only
        // once a read has succeeded and its record holds real values.
        Connect(pad, true);
    }
}

void PollControllers()
{
    if (!g_xinputLoaded || !UsesGamepads() || !GameWindowActive())
    {
        return;
    }
    for (int user = 0; user < kControllerSlots; ++user)
    {
        CGamepad* pad = g_controllerPads[user].get();
        // Unconnected users are left to Gamepad_ScanXInput; this loop can notice a loss but never
        // an arrival.
        if (pad == nullptr || !pad->connected())
        {
            continue;
        }
        host::ControllerState state;
        if (!host::controllerState(user, &state))
        {
            pad->SetDescription("");
            Connect(pad, false);
            continue;
        }
        std::vector<float> buttons(kControllerButtons);
        for (int b = 0; b < kControllerButtons; ++b)
        {
            // Bit b becomes element b: a state of 0x1010 sets elements 4 and 12 to 1 and leaves
            // the others at 0.
            buttons[static_cast<size_t>(b)] = (state.buttons & (1u << b)) != 0 ? 1.0f : 0.0f;
        }
        // Must follow the loop, since the analogue trigger values replace whatever bits 10 and 11
        // put there.
        buttons[10] = static_cast<float>(state.leftTrigger) / kTriggerScale;
        buttons[11] = static_cast<float>(state.rightTrigger) / kTriggerScale;
        const std::vector<float> axes = {
            static_cast<float>(state.thumbLeftX) / kAxisScale,
            static_cast<float>(state.thumbLeftY) / kAxisScale,
            static_cast<float>(state.thumbRightX) / kAxisScale,
            static_cast<float>(state.thumbRightY) / kAxisScale,
        };
        pad->Update(buttons, axes);
        // Motor strengths are fractions of full power, cut down to a whole number: 0.5 * 65535 is
        // sent as 32767. They go out only after a successful read, so an inactive window or a lost
        // pad gets no new value.
        host::setControllerRumble(user, static_cast<uint16_t>(pad->leftMotor() * 65535.0f),
                                  static_cast<uint16_t>(pad->rightMotor() * 65535.0f));
    }
}

void CreateSlots(int joystickSlots)
{
    const int count = joystickSlots + kControllerSlots;
    GetDebugConsole().Output("Attempting to set gamepadcount to %d\n", count);
    // The table is emptied before the controller records are replaced, because assigning a new
    // record deletes the one an old entry points to.
    g_slots.clear();
    for (int user = 0; user < kControllerSlots; ++user)
    {
        g_controllerPads[user] = std::make_unique<CGamepad>(kControllerButtons, kControllerAxes);
        g_slots.push_back(g_controllerPads[user].get());
    }
    if (g_directInput)
    {
        int given = 0;
        for (DInputDevice& device : g_devices)
        {
            // The count is tested before it grows, so devices 1 to 8 get a record and the ninth
            // ends the loop. Devices beyond that stay open without one.
            if (given++ == kJoystickPoolSize)
            {
                break;
            }
            GivePad(device);
        }
        // All pool records enter the table, whether or not a device holds them, so pool record i
        // is always slot 4 + i and never moves when joysticks come and go.
        for (const std::unique_ptr<CGamepad>& pad : g_pool)
        {
            g_slots.push_back(pad.get());
        }
    }
    // Runs last because it connects pads, and Connect needs the finished table to find their slot
    // numbers.
    Gamepad_ScanXInput();
}

}  // namespace

bool Gamepad_LoadXInput()
{
    if (!g_xinputLoaded)
    {
        // Started at most once while it is running; a later call skips this but still hands over
        // the mapping file again.
        g_xinputLoaded = host::startGamepads();
        if (!g_xinputLoaded)
        {
            host::stopGamepads();
        }
    }
    if (g_xinputLoaded)
    {
        // SDL's own controller database learns the mapping file before any device opens.
        if (const std::optional<std::string> text = Gamepad_ReadMappingFile(kMappingFile))
        {
            host::addControllerMappings(*text);
        }
    }
    return g_xinputLoaded;
}

bool Gamepad_IsXInputLoaded()
{
    return g_xinputLoaded;
}

void Gamepad_CreateDInputPool()
{
    // The old entries would point at records that the loop below deletes.
    g_freePool.clear();
    for (int i = 0; i < kJoystickPoolSize; ++i)
    {
        g_pool[i] = std::make_unique<CGamepad>(kPoolButtons, kPoolAxes);
    }
    // Pushed from the highest record down, so that record 0 lies at the back, where GivePad takes
    // from.
    for (int i = kJoystickPoolSize - 1; i >= 0; --i)
    {
        g_freePool.push_back(g_pool[i].get());
    }
}

int Gamepad_InitDirectInput(bool directInput)
{
    g_devices.clear();
    g_directInput = false;
    // The pool is filled and emptied as a whole, so its first record tells whether it exists.
    // Without it, or with the back end switched off, the table gets the controller slots alone.
    if (!directInput || g_pool[0] == nullptr)
    {
        CreateSlots(0);
        return -1;
    }
    // The joystick back end shares SDL's joystick support with the controllers; it runs even
    // when the controller support could not start.
    host::startGamepads();
    // Has to be set before CreateSlots, which reads it to decide whether to hand out records and
    // add the pool slots.
    g_directInput = true;
    g_devices = Enumerate(nullptr);
    // Counts each opened joystick, including those for which the pool has no record.
    const int opened = static_cast<int>(g_devices.size());
    CreateSlots(kJoystickPoolSize);
    return opened;
}

void Gamepad_ScanXInput()
{
    // Unlike PollControllers this does not ask for an active window, so arrivals and removals are
    // noticed in the background too.
    if (!g_xinputLoaded || !UsesGamepads())
    {
        return;
    }
    host::refreshControllers();
    for (int user = 0; user < kControllerSlots; ++user)
    {
        CGamepad* pad = g_controllerPads[user].get();
        if (pad == nullptr)
        {
            continue;
        }
        host::ControllerState state;
        if (!host::controllerState(user, &state))
        {
            // Acts on changes only: a user that was absent before, or is still present, causes no
            // new connection call.
            if (pad->connected())
            {
                pad->SetDescription("");
                Connect(pad, false);
            }
        }
        else if (!pad->connected())
        {
            Connect(pad, true);
            pad->SetDescription(SubtypeDescription(host::controllerSubtype(user)));
        }
    }
}

void Gamepad_RescanDirectInput()
{
    if (!g_directInput)
    {
        return;
    }
    // The list holds both known and new devices. Known ones keep their existing entry in
    // g_devices, and with it their record and slot.
    std::vector<DInputDevice> found = Enumerate(&g_devices);
    // Known devices not found again give their records back.
    for (auto it = g_devices.begin(); it != g_devices.end();)
    {
        const bool again = std::any_of(found.begin(), found.end(), [&](const DInputDevice& d) {
            return d.instance == it->instance;
        });
        if (again)
        {
            ++it;
            continue;
        }
        if (it->pad != nullptr)
        {
            // The record is disconnected and its description cleared before it returns to the free
            // stack, so the next device does not inherit them. Being on top, it is the first to be
            // given out again.
            Connect(it->pad, false);
            it->pad->SetDescription("");
            g_freePool.push_back(it->pad);
        }
        host::closeJoystick(it->instance);
        it = g_devices.erase(it);
    }
    // Truly new devices join at the head, in enumeration order.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
    {
        const bool known =
            std::any_of(g_devices.begin(), g_devices.end(),
                        [&](const DInputDevice& d) { return d.instance == it->instance; });
        if (known)
        {
            continue;
        }
        g_devices.insert(g_devices.begin(), std::move(*it));
        // The entry has been moved into g_devices, so the record is given to that copy and not to
        // the emptied one in found.
        GivePad(g_devices.front());
    }
}

void Gamepad_Poll()
{
    // No table means nothing was set up yet or everything was shut down.
    if (g_slots.empty())
    {
        return;
    }
    // One host update serves both back ends, so it comes before either reads its state.
    host::updateGamepads();
    if (g_directInput)
    {
        PollJoysticks();
    }
    PollControllers();
}

void Gamepad_PostDiscoveredEvents()
{
    for (size_t i = 0; i < g_slots.size(); ++i)
    {
        if (g_slots[i]->connected())
        {
            Gamepad_PostConnectionEvent(true, static_cast<int>(i));
        }
    }
}

void Gamepad_Shutdown()
{
    // Joysticks are closed while the host's gamepad support is still running.
    for (const DInputDevice& device : g_devices)
    {
        host::closeJoystick(device.instance);
    }
    // The lists of bare pointers go before the records they point to.
    g_devices.clear();
    g_slots.clear();
    g_freePool.clear();
    for (std::unique_ptr<CGamepad>& pad : g_controllerPads)
    {
        pad.reset();
    }
    for (std::unique_ptr<CGamepad>& pad : g_pool)
    {
        pad.reset();
    }
    // The joystick and controller back ends each made their own start call, so each set flag is
    // matched by one stop. Clearing the flags keeps a second shutdown from stopping again.
    if (g_directInput)
    {
        host::stopGamepads();
        g_directInput = false;
    }
    if (g_xinputLoaded)
    {
        host::stopGamepads();
        g_xinputLoaded = false;
    }
}

int Gamepad_SlotCount()
{
    return static_cast<int>(g_slots.size());
}

CGamepad* Gamepad_Slot(int index)
{
    return index >= 0 && index < Gamepad_SlotCount() ? g_slots[static_cast<size_t>(index)]
                                                     : nullptr;
}

int Gamepad_SlotOf(const CGamepad* pad)
{
    // Searches by address; the table is at most twelve entries long, so a linear search is enough.
    const auto it = std::find(g_slots.begin(), g_slots.end(), pad);
    return it == g_slots.end() ? -1 : static_cast<int>(it - g_slots.begin());
}

}  // namespace runner
