/*
 * Turns mapping text into binding records, keeps them in a linked list and uses them to rearrange
 * a joystick's raw readings into a standard pad layout. Text from the start-up sources passes
 * through Gamepad_ParseMapping, and PushHead puts each result at the front of g_database.
 * Gamepad_FindMapping walks from that front, so a newer mapping hides an older one for the same
 * GUID without removing it. The list owns its entries until Gamepad_FreeMappings, after which
 * pointers from a lookup are no longer valid. Gamepad_ApplyMapping works only on its arguments and
 * does not touch the list.
 */
#include "Files/IO/Gamepad_Mapping.h"

#include "Files/Support/LoadSave.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace runner
{

// The position of a key is its binding index: the parser stores a value where it finds the key,
// and Gamepad_ApplyMapping reads by number. Moving an entry would silently assign it to another
// button or axis.
const char* const GamepadMappingKeys[kMappingBindingCount] = {
    "a",
    "b",
    "x",
    "y",
    "leftshoulder",
    "rightshoulder",
    "lefttrigger",
    "righttrigger",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "leftx",
    "lefty",
    "rightx",
    "righty",
    "back",
};

namespace
{

// The built-in rows: common DirectInput controllers, all for the Windows platform.
constexpr char kGamepadMappingDatabase[] =
    "# Windows - DINPUT\n"
    "6d0416c2000000000000504944564944,Generic DirectInput Controller,a:b1,b:b2,back:b8,"
    "dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,leftshoulder:b4,leftstick:b10,"
    "lefttrigger:b6,leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b11,righttrigger:b7,"
    "rightx:a2,righty:a3,start:b9,x:b0,y:b3,platform:Windows,\n";

constexpr char kMappingVariable[] = "SDL_GAMECONTROLLERCONFIG";
// This and the next constant depend on the order of GamepadMappingKeys and must change with it.
constexpr int kBackBinding = 20;
constexpr int kFirstAxisBinding = 16;

// Head of the list, newest entry first; null when the database is empty.
CGamepadMapping* g_database = nullptr;

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can have for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
        {
            return false;
        }
    }
    return true;
}

int32_t PlatformFromWord(std::string_view word)
{
    if (EqualNoCase(word, "mac os x"))
    {
        return kMappingPlatformMac;
    }
    if (EqualNoCase(word, "linux"))
    {
        return kMappingPlatformLinux;
    }
    if (EqualNoCase(word, "android"))
    {
        return kMappingPlatformAndroid;
    }
    // Any unknown word counts as Windows, and such a mapping is then not matched by
    // Gamepad_FindMapping, which looks for the running platform.
    return kMappingPlatformWindows;
}

const char* PlatformWord(int32_t platform)
{
    switch (platform)
    {
        case kMappingPlatformMac:
            return "Mac OS X";
        case kMappingPlatformAndroid:
            return "android";
        case kMappingPlatformLinux:
            return "linux";
        default:
            return "Windows";
    }
}

// A decimal number at text[at...] within the value, as a C integer conversion reads it
// (optional sign, digits); 0 when none is there. Never reads past the value.
int32_t NumberAt(std::string_view text, size_t at)
{
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    {
        negative = text[at] == '-';
        ++at;
    }
    // The wider type lets the loop overshoot by one digit without overflow. For 3000000000 the
    // value passes INT32_MAX at the last digit, the loop stops and the result is cut to
    // 2147483647.
    int64_t value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
           value < INT32_MAX)
    {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    if (value > INT32_MAX)
    {
        value = INT32_MAX;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

void ParseValue(std::string_view value, MappingBinding& binding)
{
    size_t at = 0;
    int32_t flags = 0;
    // A leading sign shifts the remaining positions by one, which is why they are all counted from
    // at. In "-a1~" the sign gives 2, the letter is at 1, the index at 2 and the tilde at 3 adds
    // 4, so flags becomes 6.
    if (at < value.size() && (value[at] == '+' || value[at] == '-'))
    {
        flags = value[at] == '+' ? 1 : 2;
        ++at;
    }
    // An empty rest, such as a lone sign, yields a zero character and ends in the default branch,
    // where the binding keeps the kind it had.
    const char letter = at < value.size() ? value[at] : '\0';
    switch (letter)
    {
        case 'a':
        case 'b':
            binding.kind = letter == 'a' ? kMappingAxis : kMappingButton;
            binding.index = NumberAt(value, at + 1);
            if (letter == 'a' && at + 2 < value.size() && value[at + 2] == '~')
            {
                flags |= 4;
            }
            break;
        case 'h':
            binding.kind = kMappingHat;
            binding.index = NumberAt(value, at + 1);
            // The mask is read from a fixed place, after one digit and a dot: "h0.4" gives hat 0
            // from position 1 and mask 4 from position 3.
            binding.hatMask = NumberAt(value, at + 3);
            break;
        default:
            GetDebugConsole().Output("Unable to parse gamepad mapping value - %.*s",
                                     static_cast<int>(value.size()), value.data());
            break;
    }
    binding.flags = flags;
}

void PushHead(std::unique_ptr<CGamepadMapping> mapping)
{
    mapping->ownedByDatabase = true;
    mapping->next = g_database;
    // From here the list owns the mapping, and Gamepad_FreeMappings is the place that deletes it.
    g_database = mapping.release();
}

// A binding's reading as a standard button or axis; marks the raw element it consumes.
double Read(const MappingBinding& b, std::span<const double> buttons, std::span<const double> axes,
            std::span<const int32_t> hats, bool asAxis, std::vector<bool>& usedButtons,
            std::vector<bool>& usedAxes)
{
    // Covers an index below zero as well as a mapping that names more elements than the device
    // has; such a binding reads as 0.
    const auto inRange = [&](size_t count) {
        return b.index >= 0 && static_cast<size_t>(b.index) < count;
    };
    switch (b.kind)
    {
        case kMappingAxis:
            if (!inRange(axes.size()))
            {
                return 0.0;
            }
            // An element is marked as used only when read as its own kind. An axis that drives a
            // button is therefore still listed among the extra axes, and a button that drives an
            // axis among the extra buttons.
            if (asAxis)
            {
                usedAxes[static_cast<size_t>(b.index)] = true;
                return axes[static_cast<size_t>(b.index)];
            }
            // Moves the range -1 to 1 onto 0 to 1 for a button: -1 gives 0, a centred axis gives
            // 0.5 and 1 gives 1.
            return (axes[static_cast<size_t>(b.index)] + 1.0) * 0.5;
        case kMappingButton:
            if (!inRange(buttons.size()))
            {
                return 0.0;
            }
            if (!asAxis)
            {
                usedButtons[static_cast<size_t>(b.index)] = true;
            }
            return buttons[static_cast<size_t>(b.index)];
        case kMappingHat:
            if (!inRange(hats.size()))
            {
                return 0.0;
            }
            // Any shared bit counts as pressed, so a diagonal presses two directions: a hat value
            // of 6 gives 1 for mask 4 and for mask 2, but 0 for mask 8.
            return (hats[static_cast<size_t>(b.index)] & b.hatMask) != 0 ? 1.0 : 0.0;
        default:
            return 0.0;
    }
}

}  // namespace

std::string CGamepadMapping::ToString() const
{
    // The platform is written straight after the name, then the bound keys in binding order;
    // unbound keys are left out. A hat binding for "dpdown" with index 0 and mask 4 becomes
    // "dpdown:h0.4,".
    std::string s = guid + "," + name + ",platform:" + PlatformWord(platform) + ",";
    for (int i = 0; i < kMappingBindingCount; ++i)
    {
        const MappingBinding& b = bindings[i];
        switch (b.kind)
        {
            case kMappingAxis:
                s += std::string(GamepadMappingKeys[i]) + ":a" + std::to_string(b.index) + ",";
                break;
            case kMappingButton:
                s += std::string(GamepadMappingKeys[i]) + ":b" + std::to_string(b.index) + ",";
                break;
            case kMappingHat:
                s += std::string(GamepadMappingKeys[i]) + ":h" + std::to_string(b.index) + "." +
                     std::to_string(b.hatMask) + ",";
                break;
            default:
                break;
        }
    }
    return s;
}

std::unique_ptr<CGamepadMapping> Gamepad_ParseMapping(std::string_view line)
{
    const size_t first = line.find(',');
    if (first == std::string_view::npos)
    {
        return nullptr;
    }
    const size_t second = line.find(',', first + 1);
    if (second == std::string_view::npos)
    {
        return nullptr;
    }
    auto mapping = std::make_unique<CGamepadMapping>();
    mapping->guid = std::string(line.substr(0, first));
    mapping->name = std::string(line.substr(first + 1, second - first - 1));
    size_t at = second + 1;
    // A comma at the end of the line leaves at equal to the length, so no empty last field is
    // read.
    while (at < line.size())
    {
        size_t end = line.find(',', at);
        if (end == std::string_view::npos)
        {
            end = line.size();
        }
        const std::string_view field = line.substr(at, end - at);
        const size_t colon = field.find(':');
        // A field without a colon ends the parsing, but the mapping is still returned with the
        // bindings read up to that point.
        if (colon == std::string_view::npos)
        {
            break;
        }
        const std::string_view key = field.substr(0, colon);
        const std::string_view value = field.substr(colon + 1);
        // A line without this field keeps the default, the running platform, and so can be found
        // by a lookup.
        if (EqualNoCase(key, "platform"))
        {
            mapping->platform = PlatformFromWord(value);
        }
        else if (!value.empty())
        {
            // Field "a:b1" splits into key "a", which is binding 0, and value "b1", which makes it
            // button 1. A repeated key overwrites the earlier binding, and a key not in the table
            // is ignored without a message.
            for (int i = 0; i < kMappingBindingCount; ++i)
            {
                if (EqualNoCase(key, GamepadMappingKeys[i]))
                {
                    ParseValue(value, mapping->bindings[i]);
                    break;
                }
            }
        }
        at = end + 1;
    }
    return mapping;
}

int32_t Gamepad_ParseMappings(const char* text, int32_t length)
{
    if (text == nullptr || length <= 0)
    {
        return 0;
    }
    const std::string_view all(text, static_cast<size_t>(length));
    int32_t added = 0;
    size_t at = 0;
    while (at < all.size())
    {
        const size_t end = all.find_first_of("\r\n", at);
        const std::string_view line =
            all.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // Skips the whole run of line breaks, so CR LF pairs and blank lines count as one
        // separator: in "A\r\n\r\nB" the next line starts at 5. It is moved on before the checks
        // below, so that the continue cannot repeat a line.
        at = end == std::string_view::npos ? all.size() : all.find_first_not_of("\r\n", end);
        // Only line breaks were left, so the position is set to the end to finish the loop.
        if (at == std::string_view::npos)
        {
            at = all.size();
        }
        // An empty line occurs when the text begins with a line break; it is tested first because
        // line[0] needs at least one character.
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        if (auto mapping = Gamepad_ParseMapping(line))
        {
            PushHead(std::move(mapping));
            ++added;
        }
        else
        {
            GetDebugConsole().Output("Unable to parse mapping string - %.*s\n",
                                     static_cast<int>(line.size()), line.data());
        }
    }
    return added;
}

std::optional<std::string> Gamepad_ReadMappingFile(const char* fileName)
{
    int size = 0;
    ManagedText text;
    if (LoadSave_SaveFileExists(fileName))
    {
        text = LoadSave_ReadSaveFile(fileName, &size);
    }
    // Also reached when the save file exists but gives no text, so the program folder serves as a
    // fallback for a failed read.
    if (!text)
    {
        text = LoadSave_ReadBundleFile(fileName, &size);
    }
    if (!text)
    {
        return std::nullopt;
    }
    // Copies by length and not up to a zero byte, and treats a negative size as empty. An empty
    // file therefore gives an empty string, while nullopt means no file was read.
    return std::string(text.get(), static_cast<size_t>(std::max(size, 0)));
}

int32_t Gamepad_AddMappingsFromFile(const char* fileName)
{
    const std::optional<std::string> text = Gamepad_ReadMappingFile(fileName);
    // A missing file is not an error here; it simply adds nothing.
    return text ? Gamepad_ParseMappings(text->data(), static_cast<int32_t>(text->size())) : 0;
}

void Gamepad_AddMappingFromString(std::string_view line)
{
    if (auto mapping = Gamepad_ParseMapping(line))
    {
        PushHead(std::move(mapping));
        return;
    }
    GetDebugConsole().Output("Unable to parse mapping string - %.*s\n",
                             static_cast<int>(line.size()), line.data());
}

const CGamepadMapping* Gamepad_FindMapping(std::string_view guidText)
{
    // The first match is the newest one. Later additions do not move or delete entries, so the
    // returned pointer stays valid until the database is freed.
    for (const CGamepadMapping* m = g_database; m != nullptr; m = m->next)
    {
        if (m->platform == kRunningMappingPlatform && EqualNoCase(m->guid, guidText))
        {
            return m;
        }
    }
    return nullptr;
}

std::string Gamepad_MappingsToString()
{
    std::string all;
    // Newest first, the reverse of the order of adding. Parsing this text again would push the
    // newest line first and so turn the precedence round for duplicate GUIDs.
    for (const CGamepadMapping* m = g_database; m != nullptr; m = m->next)
    {
        all += m->ToString() + "\n";
    }
    return all;
}

void Gamepad_InitMappings()
{
    // The 1 taken off is the terminating zero of the array, which is not part of the text.
    Gamepad_ParseMappings(kGamepadMappingDatabase,
                          static_cast<int32_t>(sizeof kGamepadMappingDatabase - 1));
    Gamepad_AddMappingsFromFile(kMappingFile);
    if (const char* line = std::getenv(kMappingVariable))
    {
        // The variable's text is parsed as one single mapping, not split at line breaks like the
        // file.
        if (auto mapping = Gamepad_ParseMapping(line))
        {
            PushHead(std::move(mapping));
        }
    }
}

void Gamepad_FreeMappings()
{
    while (g_database != nullptr)
    {
        // The link has to be saved before the entry that holds it is deleted. The loop leaves the
        // head null, so the database can be filled again.
        CGamepadMapping* next = g_database->next;
        delete g_database;
        g_database = next;
    }
}

MappedInput Gamepad_ApplyMapping(const CGamepadMapping& mapping, std::span<const double> buttons,
                                 std::span<const double> axes, std::span<const int32_t> hats)
{
    // These marks are shared by both loops of standard elements and then decide which raw elements
    // are left over. They depend on the bindings and element counts, not on the readings, so a
    // device gets lists of the same length on each poll.
    std::vector<bool> usedButtons(buttons.size(), false);
    std::vector<bool> usedAxes(axes.size(), false);
    MappedInput out;
    for (int i = 0; i < kMappedButtons; ++i)
    {
        // Bindings 16 to 19 are axes, so outputs 0 to 15 take the binding of the same number and
        // output 16 takes binding 20. An unbound button still adds a 0, which keeps the later
        // positions fixed.
        const int binding = i < kMappedButtons - 1 ? i : kBackBinding;
        out.buttons.push_back(
            Read(mapping.bindings[binding], buttons, axes, hats, false, usedButtons, usedAxes));
    }
    for (int i = 0; i < kMappedAxes; ++i)
    {
        out.axes.push_back(Read(mapping.bindings[kFirstAxisBinding + i], buttons, axes, hats, true,
                                usedButtons, usedAxes));
    }
    // Leftover buttons follow the standard 17 in raw order. If a mapping uses raw buttons 0 to 11
    // of a device with 14, buttons 12 and 13 become outputs 17 and 18.
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        if (!usedButtons[i])
        {
            out.buttons.push_back(buttons[i]);
        }
    }
    for (size_t i = 0; i < axes.size(); ++i)
    {
        if (!usedAxes[i])
        {
            out.axes.push_back(axes[i]);
        }
    }
    return out;
}

}  // namespace runner
