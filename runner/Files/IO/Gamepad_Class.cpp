/*
 * Holds the state of one pad and answers button and axis queries from it. Update moves the current
 * values into the previous arrays before storing new ones, and the pressed and released tests
 * compare the two through ButtonAmount. It should therefore run once per input step, since a
 * second call before the queries discards the first call's edges. Connection changes clear the
 * values and post an event, while the GUID or a mapping line decides which mapping the pad points
 * to.
 */
#include "Files/IO/Gamepad_Class.h"

#include "Files/IO/Gamepad_Mapping.h"

#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

constexpr int32_t kSystemEvent = 75;
constexpr int32_t kHatSectors[9] = {1, 3, 2, 6, 4, 12, 8, 9, 1};

// Reads outside the array give zero, so an element code the pad does not have reads as not pressed
// or centred.
template <typename T>
T At(const std::vector<T>& values, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < values.size()
               ? values[static_cast<size_t>(index)]
               : T{};
}

}  // namespace

// Rescales what lies past the dead zone so that output starts at 0 there and still reaches 1. With
// a dead zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives -0.5.
float Gamepad_ApplyDeadZone(float value, float deadZone)
{
    if (deadZone <= 0.0f)
    {
        return value;
    }
    const float magnitude = std::fabs(value);
    if (magnitude < deadZone)
    {
        return 0.0f;
    }
    const float sign = value < 0.0f ? -1.0f : 1.0f;
    // A dead zone of 1 would make the divisor below zero, so a value that reaches it counts as
    // full deflection.
    if (deadZone >= 1.0f)
    {
        return sign;
    }
    return sign * (magnitude - deadZone) / (1.0f - deadZone);
}

int32_t Gamepad_HatFromAngle(uint32_t value)
{
    if ((value & 0xFFFFu) == 0xFFFFu)
    {
        return 0;
    }
    // Adding half a sector centres each sector on its direction: 9000 gives 11250 / 4500 = 2, and
    // 35000 wraps to 1250, sector 0, which is up again.
    const uint32_t sector = std::min<uint32_t>(((value + 2250u) % 36000u) / 4500u, 8u);
    return kHatSectors[sector];
}

CGamepad::CGamepad(int buttons, int axes, int hats)
{
    ResizeWithHats(buttons, axes, hats);
}

CGamepad::~CGamepad() = default;

void CGamepad::SetGUID(const std::array<uint8_t, 16>& guid)
{
    static const char kHex[] = "0123456789abcdef";
    const auto text = [](const std::array<uint8_t, 16>& bytes) {
        std::string out;
        for (uint8_t b : bytes)
        {
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
        return out;
    };
    // mapping_ may point into the object freed here, so it must not be read until the lookup below
    // replaces it.
    ownMapping_.reset();
    guid_ = text(guid);
    hasGuid_ = true;
    mapping_ = Gamepad_FindMapping(guid_);
    if (mapping_ == nullptr)
    {
        // The zeroed bytes go into a copy; guid_ keeps the digits as given.
        std::array<uint8_t, 16> plain = guid;
        plain[2] = 0;
        plain[3] = 0;
        mapping_ = Gamepad_FindMapping(text(plain));
    }
}

void CGamepad::SetMappingFromString(const char* line)
{
    ownMapping_ = line != nullptr ? Gamepad_ParseMapping(line) : nullptr;
    // A null or unparsable line leaves the pad with no mapping at all; the database's is not
    // restored.
    mapping_ = ownMapping_.get();
}

void CGamepad::RemoveMapping()
{
    ownMapping_.reset();
    mapping_ = nullptr;
}

std::string CGamepad::GetMappingText() const
{
    return mapping_ != nullptr ? mapping_->ToString() : std::string();
}

int CGamepad::GetButtonCount() const
{
    // The arrays keep their size while the pad is disconnected, so the count has to be masked
    // here.
    return connected_ ? static_cast<int>(buttons_.size()) : 0;
}

int CGamepad::GetAxisCount() const
{
    return connected_ ? static_cast<int>(axes_.size()) : 0;
}

int CGamepad::GetHatCount() const
{
    return connected_ ? static_cast<int>(hats_.size()) : 0;
}

int32_t CGamepad::GetHatValue(int hat) const
{
    return At(hats_, hat);
}

float CGamepad::ButtonAmount(int32_t code, bool previous) const
{
    if (code < 0)
    {
        return 0.0f;
    }
    // Removed first, or it would remain in the index and push it out of range.
    code &= ~kGamepadIgnoredBit;
    if ((code & kGamepadAxisAsButton) == 0)
    {
        return At(previous ? previousButtons_ : buttons_, code);
    }
    const bool negative = (code & kGamepadNegativeHalf) != 0;
    const int32_t axis = code & ~(kGamepadAxisAsButton | kGamepadNegativeHalf);
    const float v = At(previous ? previousAxes_ : axes_, axis);
    if (negative)
    {
        // Half-axis values past the dead zone are returned unscaled, unlike GetAxisValue: code
        // 12289 with axis 1 at -0.7 and a dead zone of 0.2 gives 0.7.
        return v < -deadZone ? std::fabs(v) : 0.0f;
    }
    return v > deadZone ? v : 0.0f;
}

bool CGamepad::ButtonDown(int32_t code) const
{
    // The sign test matters when the threshold is 0, because the 0 read for a negative code would
    // then count as down.
    return code >= 0 && ButtonAmount(code, false) >= threshold;
}

bool CGamepad::ButtonPressed(int32_t code) const
{
    return code >= 0 && ButtonAmount(code, false) >= threshold &&
           ButtonAmount(code, true) < threshold;
}

bool CGamepad::ButtonReleased(int32_t code) const
{
    return code >= 0 && ButtonAmount(code, false) < threshold &&
           ButtonAmount(code, true) >= threshold;
}

float CGamepad::GetButtonValue(int32_t code) const
{
    return ButtonAmount(code, false);
}

float CGamepad::GetAxisValue(int32_t code) const
{
    if (code < 0)
    {
        return 0.0f;
    }
    if ((code & kGamepadInvertedAxis) != 0)
    {
        // The flag is cleared before the call, so this recurses once: 32769 gives axis 1 negated,
        // after its dead zone.
        return -GetAxisValue(code & ~kGamepadInvertedAxis);
    }
    if ((code & kGamepadAxisAsButton) != 0)
    {
        return At(buttons_, code & ~kGamepadAxisAsButton);
    }
    if (static_cast<size_t>(code) >= axes_.size())
    {
        return 0.0f;
    }
    return Gamepad_ApplyDeadZone(axes_[static_cast<size_t>(code)], deadZone);
}

void CGamepad::SetConnected(bool connected, int slot)
{
    if (connected == connected_)
    {
        return;
    }
    connected_ = connected;
    if (!connected)
    {
        // Previous values are cleared too, so with a threshold above 0 losing a pad does not
        // report its held buttons as released.
        for (std::vector<float>* v : {&previousButtons_, &buttons_, &axes_, &previousAxes_})
        {
            std::fill(v->begin(), v->end(), 0.0f);
        }
        std::fill(hats_.begin(), hats_.end(), 0);
        std::fill(previousHats_.begin(), previousHats_.end(), 0);
    }
    Gamepad_PostConnectionEvent(connected, slot);
}

void Gamepad_PostConnectionEvent(bool connected, int slot)
{
    const DSMapPair pairs[] = {
        {"event_type", 0.0, connected ? "gamepad discovered" : "gamepad lost"},
        {"pad_index", static_cast<double>(slot), nullptr},
    };
    Async_PostEvent(DS_MapCreateFromPairs(pairs), kSystemEvent);
}

void CGamepad::SetDescription(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    // Keeps at most 511 characters; a longer text is cut.
    std::string copy(text,
                     std::min(std::char_traits<char>::length(text), kGamepadDescriptionMax - 1));
    if (copy != description_)
    {
        description_ = std::move(copy);
    }
}

void CGamepad::SetVibration(float left, float right)
{
    leftMotor_ = std::clamp(left, 0.0f, 1.0f);
    rightMotor_ = std::clamp(right, 0.0f, 1.0f);
}

void CGamepad::Resize(int buttons, int axes)
{
    ResizeWithHats(buttons, axes, static_cast<int>(hats_.size()));
}

// Surviving elements keep their values and added ones start at 0; a negative count is treated as
// 0. Current and previous arrays must stay the same length.
void CGamepad::ResizeWithHats(int buttons, int axes, int hats)
{
    const auto size = [](int n) { return static_cast<size_t>(std::max(n, 0)); };
    previousButtons_.resize(size(buttons), 0.0f);
    buttons_.resize(size(buttons), 0.0f);
    axes_.resize(size(axes), 0.0f);
    previousAxes_.resize(size(axes), 0.0f);
    hats_.resize(size(hats), 0);
    previousHats_.resize(size(hats), 0);
}

// The pad's own sizes decide what is stored: missing inputs become 0 and surplus ones are ignored.
void CGamepad::Update(const std::vector<float>& buttons, const std::vector<float>& axes)
{
    previousButtons_ = buttons_;
    previousAxes_ = axes_;
    for (size_t i = 0; i < buttons_.size(); ++i)
    {
        buttons_[i] = i < buttons.size() ? buttons[i] : 0.0f;
    }
    for (size_t i = 0; i < axes_.size(); ++i)
    {
        axes_[i] = i < axes.size() ? axes[i] : 0.0f;
    }
}

void CGamepad::UpdateWithHats(const std::vector<float>& buttons, const std::vector<float>& axes,
                              const std::vector<int32_t>& hats)
{
    Update(buttons, axes);
    previousHats_ = hats_;
    for (size_t i = 0; i < hats_.size(); ++i)
    {
        hats_[i] = i < hats.size() ? hats[i] : 0;
    }
}

}  // namespace runner
