/*
 * Decodes the "OPTN" chunk into a GameOptions and resets that struct beforehand. Option_Load picks
 * the layout by the sign of the first word, lets the matching reader fill a copy from fixed
 * offsets, checks the image offset, has ReadConstants walk the pairs behind the header, and
 * commits the copy last. The fixed-offset helpers give 0 when a read fails and report nothing, so
 * the size checks in Option_Load have to come first. The two number parsers turn constant values
 * into integers and report no errors.
 */
#include "Files/Option/GameOptions.h"

#include "Platform/ByteReader.h"

#include <cctype>
#include <limits>
#include <string>
#include <string_view>

namespace runner
{

namespace
{

constexpr size_t kNewerHeaderSize = 64;  // up to and including the constant count
constexpr size_t kOlderHeaderSize = 144;
constexpr size_t kConstantSize = 8;
constexpr size_t kTexturePageItemSize = 22;
constexpr int32_t kRequiredLayoutVersion = 2;

// The six characters that isspace accepts in the C locale, compared directly, so the result
// depends on neither the locale nor the sign of char.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The i32 at a fixed offset of a chunk already known to be long enough.
int32_t WordAt(std::span<const std::byte> data, size_t offset)
{
    ByteReader in(data);
    in.seek(offset);
    return in.i32().value_or(0);
}

bool FlagAt(std::span<const std::byte> data, size_t offset)
{
    return WordAt(data, offset) != 0;
}

// Offset 0 stands for an empty text; any other offset counts from the start of the file, not of
// the chunk. `at` is only the position an error reports.
Result<std::string> ConstantText(std::span<const std::byte> file, uint32_t offset, size_t at,
                                 std::string_view field)
{
    if (offset == 0)
    {
        return std::string{};
    }
    const auto text = ByteReader(file).cstringAt(offset);
    if (!text)
    {
        return Error{"OPTN: constant " + std::string(field) + " at offset " +
                         std::to_string(offset) + " is not a text inside the file",
                     at};
    }
    return std::string(*text);
}

// The newer layout's fields, from the option word and the value fields.
void ReadNewerLayout(GameOptions& o, std::span<const std::byte> data, unsigned formatVersion,
                     const OptionSwitches& switches)
{
    ByteReader in(data);
    in.seek(8);
    const uint64_t bits = in.u64().value_or(0);
    // Option n is bit n of the word: 0x8004 has bits 2 and 15 set, which turns on audioEngine and
    // freezeWhileInactive.
    const auto bit = [bits](int n) { return (bits >> n) & 1; };
    o.fullScreen = bit(0) && !switches.inAWindow;
    o.optionBit1 = bit(1);
    o.audioEngine = bit(2);
    o.optionBit3 = bit(3);
    o.cursorShown = bit(4);
    o.optionBit5 = bit(5);
    o.optionBit6 = bit(6);
    o.optionBit8 = bit(8);
    o.fullScreenSwitchKey = bit(9);
    o.optionBit10 = bit(10);
    o.optionBit11 = bit(11);
    o.optionBit12 = bit(12);
    o.optionBit13 = bit(13);
    o.optionBit14 = bit(14);
    o.freezeWhileInactive = bit(15);
    o.optionBit16 = bit(16);
    o.optionBit17 = bit(17);
    o.optionBit18 = bit(18);
    o.optionBit20 = bit(20);
    o.alwaysAbortOnErrors = bit(21);
    o.optionBit22 = bit(22);
    // Below that version the bit is not looked at, and the field keeps the value it came in with.
    if (formatVersion >= kOptionBit23FormatVersion)
    {
        o.optionBit23 = bit(23);
    }
    o.optionBit24 = bit(24);
    o.optionBit25 = bit(25);
    o.collisionOption = bit(27);
    o.sandboxOff = bit(28);
    o.copyOnWriteArrays = bit(29);

    o.optionValueA = WordAt(data, 16);
    o.windowColour = static_cast<uint32_t>(WordAt(data, 20));
    o.optionValueB = WordAt(data, 36);
    o.optionValueC = WordAt(data, 40);
    o.optionImage = static_cast<uint32_t>(WordAt(data, 52));
    o.optionFlagD = WordAt(data, 56) != 0 ? 1 : 0;
    o.applyWindowColour = true;
}

// The older layout: one i32 per option. Bits 24 and 25 do not exist there and become off;
// the collision, sandbox and copy-on-write options keep their values.
void ReadOlderLayout(GameOptions& o, std::span<const std::byte> data, unsigned formatVersion,
                     const OptionSwitches& switches)
{
    o.fullScreen = FlagAt(data, 0) && !switches.inAWindow;
    o.optionBit1 = FlagAt(data, 4);
    o.audioEngine = FlagAt(data, 8);
    o.optionBit3 = FlagAt(data, 12);
    o.cursorShown = FlagAt(data, 16);
    o.optionValueA = WordAt(data, 20);
    o.optionBit5 = FlagAt(data, 24);
    o.optionBit6 = FlagAt(data, 28);
    o.windowColour = static_cast<uint32_t>(WordAt(data, 32));
    o.optionBit8 = FlagAt(data, 52);
    o.optionValueB = WordAt(data, 56);
    o.fullScreenSwitchKey = FlagAt(data, 60);
    o.optionBit10 = FlagAt(data, 64);
    o.optionBit11 = FlagAt(data, 68);
    o.optionBit12 = FlagAt(data, 72);
    o.optionBit13 = FlagAt(data, 76);
    o.optionBit14 = FlagAt(data, 80);
    o.optionValueC = WordAt(data, 84);
    o.freezeWhileInactive = FlagAt(data, 88);
    o.optionBit16 = FlagAt(data, 92);
    o.optionImage = static_cast<uint32_t>(WordAt(data, 104));
    o.optionBit17 = FlagAt(data, 108);
    o.optionFlagD = FlagAt(data, 112) ? 1 : 0;
    o.optionBit18 = FlagAt(data, 116);
    o.optionBit20 = FlagAt(data, 124);
    o.alwaysAbortOnErrors = FlagAt(data, 128);
    o.optionBit22 = FlagAt(data, 132);
    if (formatVersion >= kOptionBit23FormatVersion)
    {
        o.optionBit23 = FlagAt(data, 136);
    }
    o.optionBit24 = false;
    o.optionBit25 = false;
}

// The constants: the two special ones are acted on, every other one is kept.
Result<void> ReadConstants(GameOptions& o, std::span<const std::byte> file, size_t dataOffset,
                           std::span<const std::byte> data, size_t countAt)
{
    ByteReader in(data);
    in.seek(countAt);
    const int32_t count = in.i32().value_or(0);
    // The sign is tested before the cast, which would turn a negative count into a huge one. The
    // fit check covers the unchecked reads in the loop: 3 constants need 24 bytes after the count.
    if (count < 0 || !in.fits(static_cast<uint64_t>(count), kConstantSize))
    {
        return Error{"OPTN: " + std::to_string(count) + " constants do not fit the chunk",
                     dataOffset + countAt};
    }
    std::vector<OptionConstant> kept;
    for (int32_t i = 0; i < count; ++i)
    {
        // Taken before the reads move on, so that an error names the file position of the word at
        // fault; the value's word lies 4 bytes after the name's.
        const size_t at = dataOffset + in.offset();
        const uint32_t nameOffset = *in.u32();
        const uint32_t valueOffset = *in.u32();
        auto name = ConstantText(file, nameOffset, at, "name");
        if (!name)
        {
            return name.error();
        }
        auto value = ConstantText(file, valueOffset, at + 4, "value");
        if (!value)
        {
            return value.error();
        }
        // The two special names skip the push_back below; when one is repeated, the last value
        // stands.
        if (*name == "@@SleepMargin")
        {
            o.sleepMargin = ParseLeadingInt(*value);
            continue;
        }
        if (*name == "@@DrawColour")
        {
            o.drawColour = ParseUnsignedCNotation(*value);
            continue;
        }
        // No continue here: the version constants fall through and are kept as well. Their number
        // is parsed before the push_back moves the text away.
        if (*name == "VersionMajor")
        {
            o.versionMajor = ParseLeadingInt(*value);
        }
        else if (*name == "VersionMinor")
        {
            o.versionMinor = ParseLeadingInt(*value);
        }
        kept.push_back({std::move(*name), std::move(*value)});
    }
    // Replaces the whole list, so constants of an earlier load do not pile up.
    o.constants = std::move(kept);
    return {};
}

}  // namespace

void Option_SetDefaults(GameOptions& options, const OptionSwitches& switches)
{
    // The four options the reset leaves as they are.
    const bool audioEngine = options.audioEngine;
    const bool collisionOption = options.collisionOption;
    const bool sandboxOff = options.sandboxOff;
    const bool copyOnWriteArrays = options.copyOnWriteArrays;

    // Also empties the constants and the optional values and clears applyWindowColour, so a reset
    // after Option_Load would discard what was read.
    options = GameOptions{};
    options.audioEngine = audioEngine;
    options.collisionOption = collisionOption;
    options.sandboxOff = sandboxOff;
    options.copyOnWriteArrays = copyOnWriteArrays;
    options.errorDialogs = !switches.noErrors;
}

Result<bool> Option_Load(GameOptions& options, std::span<const std::byte> file, size_t dataOffset,
                         uint32_t length, unsigned formatVersion, const OptionSwitches& switches)
{
    const auto data = ByteReader(file).slice(dataOffset, length);
    if (!data)
    {
        return Error{"OPTN: the chunk does not lie inside the file", dataOffset};
    }
    ByteReader in(*data);
    const auto first = in.i32();
    if (!first)
    {
        return Error{"OPTN: the chunk is empty", dataOffset};
    }

    // Work on a copy so that a refused or damaged chunk changes nothing.
    GameOptions read = options;
    size_t countAt = 0;
    if (*first < 0)
    {
        // Tested before any field beyond the first word is read. With 64 bytes present, the
        // constant count at offset 60 lies inside the chunk too.
        if (data->size() < kNewerHeaderSize)
        {
            return Error{"OPTN: the chunk is too short for its layout", dataOffset};
        }
        // A refused version is a plain false, not an error, so the caller can tell it from a
        // damaged chunk.
        if (WordAt(*data, 4) != kRequiredLayoutVersion)
        {
            return false;
        }
        ReadNewerLayout(read, *data, formatVersion, switches);
        // The count is the last word of the header: offset 60 here, 140 in the older layout.
        countAt = kNewerHeaderSize - 4;
    }
    else
    {
        if (data->size() < kOlderHeaderSize)
        {
            return Error{"OPTN: the chunk is too short for its layout", dataOffset};
        }
        ReadOlderLayout(read, *data, formatVersion, switches);
        countAt = kOlderHeaderSize - 4;
    }
    // The offset counts from the start of the file, and the whole 22-byte item has to fit, not
    // just its first byte. 0 means no image and passes.
    if (read.optionImage != 0 && !ByteReader(file).slice(read.optionImage, kTexturePageItemSize))
    {
        return Error{"OPTN: the option image at offset " + std::to_string(read.optionImage) +
                         " does not lie inside the file",
                     dataOffset};
    }
    if (auto constants = ReadConstants(read, file, dataOffset, *data, countAt); !constants)
    {
        return constants.error();
    }
    // The only write to the caller's options, placed after the last check that can fail.
    options = std::move(read);
    return true;
}

// The position after the leading blanks and an optional sign of text; *negative tells the sign.
static size_t SkipBlanksAndSign(std::string_view text, bool* negative)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
    {
        ++i;
    }
    *negative = false;
    // Takes one sign at most: "  -12" gives position 3 with *negative true, while "+-5" stops at
    // the minus, where the callers find no digit and return 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        *negative = text[i] == '-';
        ++i;
    }
    return i;
}

uint32_t ParseUnsignedCNotation(std::string_view text)
{
    bool negative = false;
    size_t i = SkipBlanksAndSign(text, &negative);
    unsigned base = 10;
    // The prefix counts only when a hexadecimal digit follows: "0x1F" gives 31, but "0xg" goes to
    // the octal branch, reads the 0 and stops at the x. The cast is needed because isxdigit is
    // undefined for negative char values other than EOF.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2])))
    {
        base = 16;
        i += 2;
    }
    else if (i < text.size() && text[i] == '0')
    {
        // The zero is not skipped, being a valid octal digit itself: "017" gives 15 and a lone "0"
        // gives 0.
        base = 8;
    }
    uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
        {
            digit = static_cast<unsigned>(c - '0');
        }
        else if (c >= 'a' && c <= 'f')
        {
            digit = static_cast<unsigned>(c - 'a' + 10);
        }
        else if (c >= 'A' && c <= 'F')
        {
            digit = static_cast<unsigned>(c - 'A' + 10);
        }
        else
        {
            break;
        }
        // A digit too large for the base ends the number like any other character: "12a" gives 12,
        // and "089" gives 0.
        if (digit >= base)
        {
            break;
        }
        value = value * base + digit;
        // Pinning the value keeps the next multiplication well inside 64 bits however long the
        // text is. The flag tells a pinned value from a genuine 0xFFFFFFFF, which a minus sign
        // turns into 1.
        if (value > std::numeric_limits<uint32_t>::max())
        {
            overflow = true;
            value = std::numeric_limits<uint32_t>::max();
        }
    }
    // Overflow wins over the sign: "-4294967296" gives 0xFFFFFFFF, not 0.
    if (overflow)
    {
        return std::numeric_limits<uint32_t>::max();
    }
    const auto result = static_cast<uint32_t>(value);
    return negative ? static_cast<uint32_t>(0u - result) : result;
}

int32_t ParseLeadingInt(std::string_view text)
{
    bool negative = false;
    size_t i = SkipBlanksAndSign(text, &negative);
    int64_t value = 0;
    // 2^31, one more than the largest int32, because the negative side reaches that far:
    // "-2147483648" comes out exact, while "2147483648" becomes 2147483647 in the last return.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i] - '0');
        // Clamped inside the loop, so that a long run of digits cannot overflow the int64.
        if (value > kLimit)
        {
            value = kLimit;
        }
    }
    if (negative)
    {
        return static_cast<int32_t>(-value);
    }
    return static_cast<int32_t>(value > kLimit - 1 ? kLimit - 1 : value);
}

}  // namespace runner
