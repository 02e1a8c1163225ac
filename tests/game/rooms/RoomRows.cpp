#include "game/rooms/RoomRows.h"

#include "game/GameFixture.h"
#include "game/core/Table.h"

#include "Files/Code/RValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace roomtest
{

namespace
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The room the global `saved_room` holds when a room is entered: the game-over room's exit copies
// it.
constexpr double kSavedRoom = 27;
// The value that the fish-house door controller's Create event gives `door_obj_name`, in place of
// any entry's.
constexpr const char* kFishHouseDoor = "obj_fishHouse_door";

enum class Form
{
    Real,
    String,
    Bool,
    Colour,
    Global,
};

struct Expected
{
    std::string var;
    Form form = Form::Real;
    double number = 0;
    int64_t bits = 0;
    std::string text;
};

struct ExpectedEntry
{
    bool creationCode = false;
    std::vector<Expected> assigns;
};

const char* FormName(Form form)
{
    switch (form)
    {
        case Form::Real:
            return "real";
        case Form::String:
            return "string";
        case Form::Bool:
            return "bool";
        case Form::Colour:
            return "colour";
        case Form::Global:
            return "global copy";
    }
    return "?";
}

Form FormOf(RoomValueForm form)
{
    switch (form)
    {
        case RoomValueForm::Real:
            return Form::Real;
        case RoomValueForm::String:
            return Form::String;
        case RoomValueForm::Bool:
            return Form::Bool;
        case RoomValueForm::Colour:
            return Form::Colour;
        case RoomValueForm::Global:
            return Form::Global;
    }
    return Form::Real;
}

// One assignment as the tables write it.
Expected ParseAssign(const std::string& text)
{
    Expected e;
    const size_t space = text.find(' ');
    e.var = text.substr(0, space);
    const std::string value = text.substr(space + 1);
    if (value.front() == '"')
    {
        e.form = Form::String;
        e.text = value.substr(1, value.size() - 2);
    }
    else if (value == "true" || value == "false")
    {
        e.form = Form::Bool;
        e.number = value == "true" ? 1 : 0;
    }
    else if (value.rfind("0x", 0) == 0)
    {
        e.form = Form::Colour;
        e.bits = static_cast<int64_t>(std::strtoull(value.c_str() + 2, nullptr, 16));
    }
    else if (value.rfind("global ", 0) == 0)
    {
        e.form = Form::Global;
        e.text = value.substr(7);
    }
    else if (value.back() == ')')
    {
        // An object type: its name and index.
        const size_t open = value.find(" (");
        e.text = value.substr(0, open);
        e.number = std::strtod(value.c_str() + open + 2, nullptr);
        const ObjectDecl* object = FindObject(static_cast<int32_t>(e.number));
        EXPECT_TRUE(object != nullptr && e.text == object->name)
            << value << ": the table's object type " << e.number << " is "
            << (object != nullptr ? object->name : "none");
    }
    else
    {
        char* end = nullptr;
        e.number = std::strtod(value.c_str(), &end);
        EXPECT_EQ(*end, '\0') << "cannot read the value of " << text;
    }
    return e;
}

// The entries of a room by number, from its rows.
std::map<int32_t, ExpectedEntry> ParseRows(const RoomRows& room)
{
    std::map<int32_t, ExpectedEntry> entries;
    for (const Row& row : room.rows)
    {
        ExpectedEntry entry;
        entry.creationCode = std::strstr(row.entries, "(Create)") != nullptr;
        const std::string list = row.assignments;
        size_t start = 0;
        while (start < list.size())
        {
            size_t end = list.find(", ", start);
            if (end == std::string::npos)
            {
                end = list.size();
            }
            entry.assigns.push_back(ParseAssign(list.substr(start, end - start)));
            start = end + 2;
        }
        char* dash = nullptr;
        const long first = std::strtol(row.entries, &dash, 10);
        const long last = *dash == '-' ? std::strtol(dash + 1, nullptr, 10) : first;
        for (long n = first; n <= last; ++n)
        {
            EXPECT_TRUE(entries.emplace(static_cast<int32_t>(n), entry).second)
                << room.room << ": entry " << n << " has two rows";
        }
    }
    return entries;
}

int32_t RoomIndex(const char* name)
{
    for (const RoomDecl& r : RoomTable())
    {
        if (std::strcmp(r.name, name) == 0)
        {
            return r.index;
        }
    }
    ADD_FAILURE() << name << " is no room of the table";
    return -1;
}

// The game's own entries of a room, by number.
std::map<int32_t, const RoomEntryDecl*> GameEntries(const char* room)
{
    std::map<int32_t, const RoomEntryDecl*> entries;
    for (const RowDecl& row : GameRows())
    {
        if (row.kind == RowKind::RoomEntry && std::strcmp(row.room, room) == 0)
        {
            EXPECT_NE(row.roomEntry, nullptr) << row.name << " is no entry of the room's table";
            EXPECT_TRUE(entries.emplace(row.entry, row.roomEntry).second)
                << room << ": two rows of entry " << row.entry;
        }
    }
    return entries;
}

// The entry's own list against the row: the variables in order, each in its form.
void CheckOrder(const char* room, int32_t n, const ExpectedEntry& expected,
                const RoomEntryDecl& entry)
{
    EXPECT_EQ(entry.creationCode, expected.creationCode) << room << " entry " << n;
    std::string want;
    std::string have;
    for (const Expected& e : expected.assigns)
    {
        want += e.var + ":" + FormName(e.form) + " ";
    }
    for (uint32_t i = 0; i < entry.count; ++i)
    {
        have += std::string(entry.assigns[i].var.name()) + ":" +
                FormName(FormOf(entry.assigns[i].form)) + " ";
    }
    EXPECT_EQ(have, want) << entry.name;
}

// The id of the placed instance that entry n of a room runs on.
int32_t PlacedId(const char* room, int32_t n, const RoomEntryDecl& entry)
{
    const int32_t override = entry.creationCode ? entry.host : n;
    for (const RoomPlacement& p : RoomPlacements())
    {
        if (std::strcmp(p.room, room) != 0)
        {
            continue;
        }
        for (const RoomPlacedInstance& i : p.instances)
        {
            if (i.entry == override)
            {
                return i.id;
            }
        }
    }
    return -1;
}

// The values of an entry's instance in the running game against the row; what differs is added
// to the problems (checks inside the running game report after the run, where they are seen).
void CheckValues(const char* room, int32_t n, const ExpectedEntry& expected, int32_t id,
                 int32_t object, std::vector<std::string>* problems,
                 std::vector<std::pair<std::string, double>>* sounds)
{
    const std::string where = std::string(room) + " entry " + std::to_string(n);
    if (object == obj_sound_play_once.index && !instance_exists(id).truthy())
    {
        // The one-shot sound ends in its Create: its sfx_name is heard, not read.
        for (const Expected& e : expected.assigns)
        {
            if (e.var == "sfx_name")
            {
                sounds->emplace_back(where, e.number);
            }
        }
        return;
    }
    if (!instance_exists(id).truthy())
    {
        problems->push_back(where + ": its instance " + std::to_string(id) + " is not in the room");
        return;
    }
    for (const Expected& e : expected.assigns)
    {
        const Value v = variable_instance_get(id, e.var.c_str());
        bool same = false;
        uint32_t kind = runner::kKindReal;
        switch (e.form)
        {
            case Form::Real:
                same = v.real() == e.number;
                break;
            case Form::String:
                kind = runner::kKindString;
                same =
                    v.text() == e.text || (e.var == "door_obj_name" && v.text() == kFishHouseDoor);
                break;
            case Form::Bool:
                kind = runner::kKindBool;
                same = v.truthy() == (e.number != 0);
                break;
            case Form::Colour:
                // A built-in colour keeps its 32 bits, top byte included, and reads as a number.
                kind = e.var == "image_blend" ? v.kind() : runner::kKindInt64;
                same = e.var == "image_blend"
                           ? static_cast<uint32_t>(v.toInt64()) == static_cast<uint32_t>(e.bits)
                           : v.toInt64() == e.bits;
                break;
            case Form::Global:
                same = v.real() == kSavedRoom;
                break;
        }
        if (!same || v.kind() != kind)
        {
            problems->push_back(where + " " + e.var + ": " + v.text() + " of kind " +
                                std::to_string(v.kind()) + ", not the row's " + FormName(e.form));
        }
    }
}

}  // namespace

void CheckRooms(std::span<const RoomRows> rooms)
{
    struct Visit
    {
        const char* room;
        int32_t index;
        std::map<int32_t, ExpectedEntry> expected;
        std::map<int32_t, const RoomEntryDecl*> entries;
    };
    std::vector<Visit> visits;
    for (const RoomRows& room : rooms)
    {
        SCOPED_TRACE(room.room);
        Visit& v = visits.emplace_back();
        v.room = room.room;
        v.index = RoomIndex(room.room);
        v.expected = ParseRows(room);
        v.entries = GameEntries(room.room);
        std::string want;
        std::string have;
        for (const auto& [n, e] : v.expected)
        {
            want += std::to_string(n) + " ";
        }
        for (const auto& [n, e] : v.entries)
        {
            have += std::to_string(n) + " ";
        }
        EXPECT_EQ(have, want) << room.room << ": the entries of the room";
        for (const auto& [n, e] : v.expected)
        {
            const auto entry = v.entries.find(n);
            if (entry != v.entries.end())
            {
                CheckOrder(room.room, n, e, *entry->second);
            }
        }
    }

    // Room k is entered at the end of frame 2k + 1 and read at the start of frame 2k + 2, before
    // any of its Step events.
    std::vector<std::string> problems;
    std::vector<std::pair<std::string, double>> sounds;
    // The game manager comes along from the first room, as it does in the game. The rooms' Draw
    // events stay off: the values are read before any of them, and whether a room draws with no
    // script error is the every-room test's to tell.
    GameRun run;
    run.place(obj_game_manager).frames(static_cast<int>(2 * visits.size() + 1));
    run.at(
        1, [](Frame&) { call(BuiltinFn<"draw_enable_drawevent">(), false); }, When::BeginStep);
    for (size_t k = 0; k < visits.size(); ++k)
    {
        const Visit& v = visits[k];
        run.at(static_cast<int>(2 * k + 1), [&v](Frame&) {
            global["saved_room"_v] = kSavedRoom;
            room_goto(v.index);
        });
        run.at(
            static_cast<int>(2 * k + 2),
            [&v, &problems, &sounds](Frame&) {
                const int32_t now = global["room"_v].get().toInt();
                if (now != v.index)
                {
                    if (now != RoomOnceStarted(v.room, v.index))
                    {
                        problems.push_back(std::string(v.room) + " was left at once");
                    }
                    return;
                }
                for (const auto& [n, e] : v.expected)
                {
                    const auto entry = v.entries.find(n);
                    if (entry != v.entries.end())
                    {
                        CheckValues(v.room, n, e, PlacedId(v.room, n, *entry->second),
                                    entry->second->object, &problems, &sounds);
                    }
                }
            },
            When::BeginStep);
    }
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (const auto& [where, sound] : sounds)
    {
        const bool heard =
            std::any_of(result.sounds.begin(), result.sounds.end(),
                        [&](const gametest::PlayedSound& p) { return p.sound == sound; });
        if (!heard)
        {
            problems.push_back(where + ": its sound " + std::to_string(sound) + " was not heard");
        }
    }
    std::string all;
    for (const std::string& p : problems)
    {
        all += p + "\n";
    }
    EXPECT_TRUE(problems.empty()) << all;
}

}  // namespace roomtest
