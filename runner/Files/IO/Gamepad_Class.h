// CGamepad: one pad slot's record, with the rules by which game logic reads its buttons and
// axes. Button values run 0 to 1 and count as down at or above the pad's threshold; axis values
// run -1 to 1 and are rescaled past the pad's dead zone. Element codes below 32768 address the
// pad's arrays: for buttons, n is button n, 4096 + n the positive half of axis n and
// 4096 + 8192 + n its negative half (bit 14 ignored); for axes, n is axis n, 32768 + n axis n
// inverted and 4096 + n button n's value.
//
// When the connected state changes the pad posts an asynchronous System event (Other event 75)
// with "event_type" "gamepad discovered" or "gamepad lost" and "pad_index"; a lost pad reads 0.
//
// Thread: main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

struct CGamepadMapping;

constexpr float kGamepadDefaultThreshold = 0.5f;
constexpr size_t kGamepadDescriptionMax = 512;
constexpr int32_t kGamepadAxisAsButton = 4096;
constexpr int32_t kGamepadNegativeHalf = 8192;
constexpr int32_t kGamepadIgnoredBit = 16384;
constexpr int32_t kGamepadInvertedAxis = 32768;

class CGamepad
{
public:
    CGamepad(int buttons, int axes, int hats = 0);
    ~CGamepad();
    CGamepad(const CGamepad&) = delete;
    CGamepad& operator=(const CGamepad&) = delete;

    int GetButtonCount() const;
    int GetAxisCount() const;
    int GetHatCount() const;
    int32_t GetHatValue(int hat) const;

    bool ButtonDown(int32_t code) const;
    bool ButtonPressed(int32_t code) const;
    bool ButtonReleased(int32_t code) const;
    float GetButtonValue(int32_t code) const;
    float GetAxisValue(int32_t code) const;

    bool connected() const { return connected_; }
    // slot: the pad's index in the slot table (-1 when in none), reported by the event.
    void SetConnected(bool connected, int slot);
    void SetDescription(const char* text);
    const std::string& description() const { return description_; }
    // Both clamped to 0 to 1.
    void SetVibration(float left, float right);
    float leftMotor() const { return leftMotor_; }
    float rightMotor() const { return rightMotor_; }
    float threshold = kGamepadDefaultThreshold;
    float deadZone = 0.0f;

    // The product GUID as 32 lowercase hex digits; the database mapping for it (tried as given,
    // then with the name-checksum bytes 2 and 3 zeroed, as mapping files store SDL GUIDs) replaces
    // any mapping of the pad's own.
    void SetGUID(const std::array<uint8_t, 16>& guid);
    // A mapping of the pad's own, parsed from one line (none when it does not parse).
    void SetMappingFromString(const char* line);
    void RemoveMapping();
    // "" with hasGUID() false for controller slots.
    bool hasGUID() const { return hasGuid_; }
    const std::string& GetGUID() const { return guid_; }
    const CGamepadMapping* mapping() const { return mapping_; }
    // The mapping as one line; "" with no mapping.
    std::string GetMappingText() const;
    // Pad colours and named options do not exist on this platform: nothing is set or found.
    void SetColour(uint32_t) {}
    bool FindOption(const char*) const { return false; }
    bool SetOption(const char*, double) { return false; }

    // Reallocate the arrays whose count changes (Resize keeps the hat arrays).
    void Resize(int buttons, int axes);
    void ResizeWithHats(int buttons, int axes, int hats);
    // Current values become the previous ones, then the new values are current (Update leaves
    // the hat arrays alone).
    void Update(const std::vector<float>& buttons, const std::vector<float>& axes);
    void UpdateWithHats(const std::vector<float>& buttons, const std::vector<float>& axes,
                        const std::vector<int32_t>& hats);

private:
    float ButtonAmount(int32_t code, bool previous) const;

    bool connected_ = false;
    std::vector<float> previousButtons_;
    std::vector<float> buttons_;
    std::vector<float> axes_;
    std::vector<float> previousAxes_;
    std::vector<int32_t> hats_;
    std::vector<int32_t> previousHats_;
    std::string description_;
    float leftMotor_ = 0.0f;
    float rightMotor_ = 0.0f;
    bool hasGuid_ = false;
    std::string guid_;
    const CGamepadMapping* mapping_ = nullptr;     // the database's, or ownMapping_
    std::unique_ptr<CGamepadMapping> ownMapping_;  // one made for this pad alone
};

// The System event's map for a pad that became connected or lost, at the slot.
void Gamepad_PostConnectionEvent(bool connected, int slot);
// The dead-zone rule for one axis value.
float Gamepad_ApplyDeadZone(float value, float deadZone);
// The hat bit set of a point-of-view reading in hundredths of a degree (0xFFFF low word: centred):
// sectors of 45 degrees from up give 1, 3, 2, 6, 4, 12, 8, 9.
int32_t Gamepad_HatFromAngle(uint32_t value);

}  // namespace runner
