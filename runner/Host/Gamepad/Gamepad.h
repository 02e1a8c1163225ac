// Host/Gamepad: the raw game controllers and joysticks the runtime's pad slots read, over SDL2.
//
// Two kinds of device, as the runtime sees them:
// - Controllers: devices SDL recognises as game controllers. The first four SDL opens take user
//   indices 0 to 3 (a departed controller frees its index for the next arrival) and are read in
//   the fixed controller layout below: sixteen button bits, two triggers 0..255 and four stick
//   values with Y positive upward.
// - Joysticks: every other SDL joystick, listed with an instance id, a 16-byte product GUID and
//   its names, opened and closed by the runtime, and read as raw buttons, axes and hats.
// The first two SDL joysticks of either kind also answer the legacy position read.
//
// SDL's own controller database takes extra mapping lines before devices open; it also reads
// SDL_GAMECONTROLLERCONFIG itself. Device arrival and removal reach the runtime as the window's
// DevicesChanged event; the runtime then rescans.
//
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runner::host
{

constexpr int kControllerUsers = 4;

// Button bits of ControllerState::buttons.
enum ControllerButton : uint16_t
{
    kControllerPadUp = 0x0001,
    kControllerPadDown = 0x0002,
    kControllerPadLeft = 0x0004,
    kControllerPadRight = 0x0008,
    kControllerStart = 0x0010,
    kControllerBack = 0x0020,
    kControllerLeftStick = 0x0040,
    kControllerRightStick = 0x0080,
    kControllerLeftShoulder = 0x0100,
    kControllerRightShoulder = 0x0200,
    kControllerA = 0x1000,
    kControllerB = 0x2000,
    kControllerX = 0x4000,
    kControllerY = 0x8000,
};

struct ControllerState
{
    uint16_t buttons = 0;     // ControllerButton bits
    uint8_t leftTrigger = 0;  // 0..255
    uint8_t rightTrigger = 0;
    int16_t thumbLeftX = 0;  // -32768..32767, right positive
    int16_t thumbLeftY = 0;  // up positive
    int16_t thumbRightX = 0;
    int16_t thumbRightY = 0;
};

// Controller kinds, numbered as the runtime's description table numbers them.
enum ControllerSubtype : int
{
    kSubtypeUnknown = 0,
    kSubtypeGamepad = 1,
    kSubtypeWheel = 2,
    kSubtypeArcadeStick = 3,
    kSubtypeFlightStick = 4,
    kSubtypeDancePad = 5,
    kSubtypeGuitar = 6,
    kSubtypeDrumKit = 8,
    kSubtypeArcadePad = 19,
};

struct JoystickInfo
{
    int32_t instanceId = -1;                // unique for one connection of one device
    std::array<uint8_t, 16> productGuid{};  // SDL's joystick GUID bytes
    std::string name;                       // the device's own name
    std::string productName;                // the product's name (SDL gives one name for both)
};

struct JoystickState
{
    std::vector<uint8_t> buttons;  // 1 while down
    std::vector<int16_t> axes;     // -32768..32767
    std::vector<uint8_t> hats;     // bits 1 up, 2 right, 4 down, 8 left
};

// The legacy position read: both axes 0..65535 (centre 32767), bit n of buttons for button n + 1.
struct LegacyJoystickPosition
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t buttons = 0;
};

// Starts SDL's joystick and game-controller support (counted: each start needs a stop). False
// when the controller support could not start; the joystick calls then answer "nothing there".
bool startGamepads();
void stopGamepads();
bool gamepadsStarted();

// Lines of a mapping text added to SDL's own controller database; the number SDL took.
int addControllerMappings(std::string_view text);

// Brings SDL's device state up to date (events are not needed for the reads below).
void updateGamepads();

// Opens newly attached controllers into free user indices and forgets departed ones.
void refreshControllers();
// False when no controller holds the user index.
bool controllerState(int user, ControllerState* out);
int controllerSubtype(int user);
// Motor speeds 0..65535; SDL needs a duration, so the runtime sends them at every poll.
void setControllerRumble(int user, uint16_t left, uint16_t right);

// The attached devices that are not game controllers, in SDL's device order.
std::vector<JoystickInfo> listJoysticks();
bool openJoystick(int32_t instanceId);
void closeJoystick(int32_t instanceId);
// False when the device is not open or has gone.
bool joystickState(int32_t instanceId, JoystickState* out);

// SDL joystick device index 0 or 1, of either kind. False when there is none.
bool legacyJoystickPosition(int id, LegacyJoystickPosition* out);

}  // namespace runner::host
