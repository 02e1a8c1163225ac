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

const char* FormName(RoomValueForm form)
{
    switch (form)
    {
        case RoomValueForm::Real:
            return "real";
        case RoomValueForm::String:
            return "string";
        case RoomValueForm::Bool:
            return "bool";
        case RoomValueForm::Colour:
            return "colour";
        case RoomValueForm::Global:
            return "global copy";
    }
    return "?";
}

// What an entry leaves on its instance: the last assignment of each variable, in the order the
// variables are first assigned.
std::vector<const RoomAssign*> LastAssigns(const RoomEntryDecl& entry)
{
    std::vector<const RoomAssign*> last;
    for (uint32_t i = 0; i < entry.count; ++i)
    {
        const RoomAssign& a = entry.assigns[i];
        const auto same = std::find_if(last.begin(), last.end(), [&](const RoomAssign* b) {
            return std::strcmp(b->var.name(), a.var.name()) == 0;
        });
        if (same != last.end())
        {
            *same = &a;
        }
        else
        {
            last.push_back(&a);
        }
    }
    return last;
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
            if (row.roomEntry == nullptr)
            {
                continue;
            }
            EXPECT_TRUE(entries.emplace(row.entry, row.roomEntry).second)
                << room << ": two rows of entry " << row.entry;
        }
    }
    return entries;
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

// The values of an entry's instance in the running game against the entry; what differs is added
// to the problems (checks inside the running game report after the run, where they are seen).
void CheckValues(const char* room, const RoomEntryDecl& entry, int32_t id,
                 std::vector<std::string>* problems,
                 std::vector<std::pair<std::string, double>>* sounds)
{
    const std::string where = std::string(room) + " entry " + std::to_string(entry.entry);
    const std::vector<const RoomAssign*> assigns = LastAssigns(entry);
    if (entry.object == obj_sound_play_once.index && !instance_exists(id).truthy())
    {
        // The one-shot sound ends in its Create: its sfx_name is heard, not read.
        for (const RoomAssign* a : assigns)
        {
            if (std::strcmp(a->var.name(), "sfx_name") == 0)
            {
                sounds->emplace_back(where, a->number);
            }
        }
        return;
    }
    if (!instance_exists(id).truthy())
    {
        problems->push_back(where + ": its instance " + std::to_string(id) + " is not in the room");
        return;
    }
    for (const RoomAssign* a : assigns)
    {
        const std::string var = a->var.name();
        const Value v = variable_instance_get(id, var.c_str());
        bool same = false;
        uint32_t kind = runner::kKindReal;
        switch (a->form)
        {
            case RoomValueForm::Real:
                same = v.real() == a->number;
                break;
            case RoomValueForm::String:
                kind = runner::kKindString;
                same =
                    v.text() == a->text || (var == "door_obj_name" && v.text() == kFishHouseDoor);
                break;
            case RoomValueForm::Bool:
                kind = runner::kKindBool;
                same = v.truthy() == (a->number != 0);
                break;
            case RoomValueForm::Colour:
                // A built-in colour keeps its 32 bits, top byte included, and reads as a number.
                kind = var == "image_blend" ? v.kind() : runner::kKindInt64;
                same = var == "image_blend"
                           ? static_cast<uint32_t>(v.toInt64()) == static_cast<uint32_t>(a->bits)
                           : v.toInt64() == a->bits;
                break;
            case RoomValueForm::Global:
            {
                const Value from = variable_global_get(a->from.name());
                kind = from.kind();
                same = v.real() == from.real();
                break;
            }
        }
        if (!same || v.kind() != kind)
        {
            problems->push_back(where + " " + var + ": " + v.text() + " of kind " +
                                std::to_string(v.kind()) + ", not the entry's " +
                                FormName(a->form));
        }
    }
}

}  // namespace

void CheckRooms(std::span<const char* const> rooms)
{
    struct Visit
    {
        const char* room;
        int32_t index;
        std::map<int32_t, const RoomEntryDecl*> entries;
    };
    std::vector<Visit> visits;
    for (const char* room : rooms)
    {
        SCOPED_TRACE(room);
        Visit& v = visits.emplace_back();
        v.room = room;
        v.index = RoomIndex(room);
        v.entries = GameEntries(room);
        EXPECT_FALSE(v.entries.empty()) << room << " declares no creation entry";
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
                for (const auto& [n, entry] : v.entries)
                {
                    CheckValues(v.room, *entry, PlacedId(v.room, n, *entry), &problems, &sounds);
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
