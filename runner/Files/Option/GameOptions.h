// GameOptions: the game's options from the options chunk "OPTN", with the defaults they start
// from, and the constants the chunk carries.
//
// The chunk has two layouts, told apart by its first i32:
//   negative   the newer layout: marker, layout version (must be 2), a u64 word of option bits
//              and a few value fields, then the constants
//   0 or more  the older layout: one i32 per option (non-zero meaning on), the first being full
//              screen, then the constants at offset 140
// Constants are pairs of string offsets {name, value}. "@@SleepMargin" and "@@DrawColour" are
// acted on and not kept; every other constant is kept, and "VersionMajor" / "VersionMinor" also
// give the game's version numbers.
//
// Option_SetDefaults runs before the chunk pass, Option_Load when the pass meets "OPTN". Both
// only fill the struct: applying the window colour, the sleep margin and the draw colour is the
// caller's, as each belongs to its own subsystem. Main thread only.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace runner
{

// Bits of the newer layout's option word.
constexpr uint64_t kOptionFullScreen = 1ull << 0;
constexpr uint64_t kOptionAudioEngine = 1ull << 2;
constexpr uint64_t kOptionCursorShown = 1ull << 4;
constexpr uint64_t kOptionFullScreenSwitchKey = 1ull << 9;
constexpr uint64_t kOptionFreezeWhileInactive = 1ull << 15;
constexpr uint64_t kOptionAlwaysAbortOnErrors = 1ull << 21;
constexpr uint64_t kOptionBit23 = 1ull << 23;
constexpr uint64_t kOptionCollision = 1ull << 27;  // whole-pixel bounding boxes
constexpr uint64_t kOptionSandboxOff = 1ull << 28;
constexpr uint64_t kOptionCopyOnWriteArrays = 1ull << 29;

// The format version from which option bit 23 is read.
constexpr unsigned kOptionBit23FormatVersion = 5;

// A constant of the options chunk that the game keeps.
struct OptionConstant
{
    std::string name;
    std::string value;
};

// The game options. The member initialisers are the values at process start; Option_SetDefaults
// resets every option except the four it leaves unchanged (audio engine, collision option,
// sandbox off, copy-on-write arrays). The options marked "kept" are stored and read nowhere else.
struct GameOptions
{
    bool fullScreen = false;
    bool optionBit1 = false;   // kept
    bool audioEngine = false;  // audio groups and the sound built-ins work only when on
    bool optionBit3 = false;   // kept
    bool cursorShown = true;
    int32_t optionValueA = 100;        // kept
    bool optionBit5 = false;           // kept
    bool optionBit6 = false;           // kept
    uint32_t windowColour = 0xFFFFFF;  // 0xBBGGRR; the window background, shown with alpha 0xFF
    bool optionBit8 = false;           // kept
    int32_t optionValueB = 0;          // kept
    bool fullScreenSwitchKey = true;   // Alt+Enter switches full screen
    bool optionBit10 = true;           // kept, as are bits 11 to 14
    bool optionBit11 = true;
    bool optionBit12 = true;
    bool optionBit13 = true;
    bool optionBit14 = true;
    int32_t optionValueC = 0;  // kept
    bool freezeWhileInactive = false;
    bool optionBit16 = true;    // kept
    uint32_t optionImage = 0;   // kept: file offset of a texture-page item, 0 for none
    bool optionBit17 = false;   // kept
    int32_t optionFlagD = 255;  // kept; the chunk stores 0 or 1
    bool optionBit18 = true;    // kept
    bool optionBit20 = false;   // kept
    bool alwaysAbortOnErrors = false;
    bool optionBit22 = false;      // kept
    bool optionBit23 = false;      // kept; read from format version 5 on
    bool optionBit24 = false;      // kept
    bool optionBit25 = false;      // kept
    bool collisionOption = false;  // whole-pixel bounding boxes in the collision tests
    bool sandboxOff = false;       // turns the file-location sandbox off
    bool copyOnWriteArrays = true;
    bool errorDialogs = true;
    std::vector<OptionConstant> constants;

    // What the chunk's constants asked for; the loader hands each to its owner.
    std::optional<int32_t> sleepMargin;   // "@@SleepMargin": the timed waits' margin in ms
    std::optional<uint32_t> drawColour;   // "@@DrawColour": current and game-start draw colour
    std::optional<int32_t> versionMajor;  // a kept "VersionMajor" constant
    std::optional<int32_t> versionMinor;  // a kept "VersionMinor" constant

    // Set by a newer-layout chunk: its window colour is to be applied to the window at once.
    bool applyWindowColour = false;
};

// Command-line switches the options depend on.
struct OptionSwitches
{
    bool inAWindow = false;  // "-inawindow": full screen stays off
    bool noErrors = false;   // "-noerrors": error dialogs stay off after the reset
};

// Resets the options to their defaults before the chunk pass.
void Option_SetDefaults(GameOptions& options, const OptionSwitches& switches);

// Reads the options chunk whose data lies at `dataOffset` (`length` bytes) in `file`, the whole
// data file. True when read; false when a newer-layout chunk has a layout version other than 2,
// which is refused and changes nothing. A chunk that is too short or whose constants point
// outside the file is an error, and changes nothing either.
Result<bool> Option_Load(GameOptions& options, std::span<const std::byte> file, size_t dataOffset,
                         uint32_t length, unsigned formatVersion, const OptionSwitches& switches);

// An unsigned integer in C notation ("0x" hexadecimal, leading-zero octal, else decimal), as
// "@@DrawColour" is written: leading blanks skipped, an optional sign, trailing text ignored;
// a value too large for 32 bits gives 0xFFFFFFFF, and a minus sign negates modulo 2^32.
uint32_t ParseUnsignedCNotation(std::string_view text);

// A decimal integer: leading blanks skipped, an optional sign, trailing text ignored, 0 when no
// digit follows; values beyond the int32 range are clamped to it.
int32_t ParseLeadingInt(std::string_view text);

}  // namespace runner
