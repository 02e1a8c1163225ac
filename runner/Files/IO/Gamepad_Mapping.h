// The gamepad mapping database: which raw element of a joystick plays which part of a standard
// pad. A mapping is one text line "GUID,name,key:value,...": keys are the 21 names of
// GamepadMappingKeys (case ignored) and "platform"; values are "a<n>" (raw axis, "+"/"-" for a
// half, "~" after a one-digit index for inverted), "b<n>" (raw button) or "h<n>.<mask>" (hat
// bits). Sources in order, each added at the head so later ones win for the same GUID: the
// built-in text, "gamecontrollerdb.txt" (save area, else the program folder), and the variable
// SDL_GAMECONTROLLERCONFIG.
//
// Raw joysticks here report their elements in Linux's order, so a device matches a mapping of
// the Linux platform (6) only; the Windows rows of the built-in text never match.
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

constexpr int kMappingBindingCount = 21;
constexpr char kMappingFile[] = "gamecontrollerdb.txt";
constexpr int32_t kMappingPlatformWindows = 0;
constexpr int32_t kMappingPlatformMac = 1;
constexpr int32_t kMappingPlatformAndroid = 4;
constexpr int32_t kMappingPlatformLinux = 6;
// The platform whose mappings raw devices match.
constexpr int32_t kRunningMappingPlatform = kMappingPlatformLinux;
// Standard buttons and axes a mapping builds.
constexpr int kMappedButtons = 17;
constexpr int kMappedAxes = 4;

enum MappingKind : int32_t
{
    kMappingUnbound = 0,
    kMappingAxis = 1,
    kMappingButton = 2,
    kMappingHat = 3,
};

struct MappingBinding
{
    int32_t kind = kMappingUnbound;
    int32_t index = -1;
    int32_t hatMask = -1;
    int32_t flags = 0;  // 1 positive half, 2 negative half, 4 inverted
};

// The binding keys in binding order ("back" is binding 20, after the axes).
extern const char* const GamepadMappingKeys[kMappingBindingCount];

struct CGamepadMapping
{
    CGamepadMapping* next = nullptr;
    std::string guid;
    std::string name;
    int32_t platform = kRunningMappingPlatform;
    bool ownedByDatabase = false;
    MappingBinding bindings[kMappingBindingCount];

    std::string ToString() const;
};

// One line into a new mapping that is not added anywhere; null without two commas.
std::unique_ptr<CGamepadMapping> Gamepad_ParseMapping(std::string_view line);
// Every line of a block (CR and LF runs separate lines, "#" starts a comment) added at the head;
// a bad line logs "Unable to parse mapping string - %s\n". The number added.
int32_t Gamepad_ParseMappings(const char* text, int32_t length);
// The whole file from the save area when it is there, else from the program folder.
std::optional<std::string> Gamepad_ReadMappingFile(const char* fileName);
int32_t Gamepad_AddMappingsFromFile(const char* fileName);
void Gamepad_AddMappingFromString(std::string_view line);
// The newest mapping with this GUID text (case ignored) and the running platform, or null.
const CGamepadMapping* Gamepad_FindMapping(std::string_view guidText);
// Every mapping from the head, one line each ending in "\n"; "" when there is none.
std::string Gamepad_MappingsToString();
// The three sources in their order (start-up), and the end of the database.
void Gamepad_InitMappings();
void Gamepad_FreeMappings();

// The standard layout of one poll: 17 buttons (bindings 0 to 15, then "back") and every raw
// button no binding used, 4 axes (leftx, lefty, rightx, righty) and every raw axis not used.
struct MappedInput
{
    std::vector<double> buttons;
    std::vector<double> axes;
};
MappedInput Gamepad_ApplyMapping(const CGamepadMapping& mapping, std::span<const double> buttons,
                                 std::span<const double> axes, std::span<const int32_t> hats);

}  // namespace runner
