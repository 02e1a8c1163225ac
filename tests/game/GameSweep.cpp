/*
 * Carries verdicts out of child processes that may die at any run: each child appends to one
 * shared file, and the parent rereads it after the child ends to find the index to go on from. The
 * replayed test in a child computes that same index from the same file, so parent and child must
 * take identical steps up to the death test. Apart from this, one function schedules room changes
 * by frame arithmetic within a single game, and the rest sort rooms into areas by name prefix.
 */
#include "game/GameSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace gametest
{

namespace fs = std::filesystem;

namespace
{

// A file that is missing or empty gives an empty string.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The verdicts the children have written: records "<index> <length>\n<verdict>\n".
void ReadVerdicts(const fs::path& path, std::vector<std::optional<std::string>>* verdicts)
{
    std::ifstream in(path, std::ios::binary);
    size_t index = 0;
    size_t length = 0;
    // Exactly one newline is eaten after the length, so a verdict that itself starts with blanks
    // or holds several lines comes back whole: "3 5", newline, "clean" gives index 3 and five
    // characters.
    while (in >> index >> length && in.get() == '\n')
    {
        std::string text(length, '\0');
        if (!in.read(text.data(), static_cast<std::streamsize>(length)) || in.get() != '\n')
        {
            break;  // cut short as the child ended
        }
        if (index < verdicts->size())
        {
            (*verdicts)[index] = std::move(text);
        }
    }
}

}  // namespace

std::vector<std::string> RunEachApart(
    const std::string& name, size_t count,
    const std::function<std::string(size_t, const fs::path&)>& run)
{
    const fs::path base = ApartFiles(name);
    const fs::path verdictFile = base.string() + ".verdicts";
    const auto output = [&](size_t i) { return fs::path(base.string() + "." + std::to_string(i)); };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only the parent clears the files. Verdicts are appended, so old ones would pass for this
    // sweep's; a child that cleared them would lose the index it has to start from.
    if (!testing::internal::InDeathTestChild())
    {
        fs::remove(verdictFile);
        for (size_t i = 0; i < count; ++i)
        {
            fs::remove(output(i));
        }
    }
    // A death test starts the test program again and runs the test up to the death test it is
    // for: each child goes through the loop as the parent did, reading the same verdicts (those
    // of the children before it), until it comes to its own.
    std::vector<std::optional<std::string>> verdicts(count);
    size_t from = 0;
    // Each pass settles at least one index, by a verdict read or by the mark below, so `count`
    // children are enough.
    for (size_t child = 0; child < count && from < count; ++child)
    {
        EXPECT_EXIT(
            {
                std::ofstream out(verdictFile, std::ios::binary | std::ios::app);
                for (size_t i = from; i < count; ++i)
                {
                    const std::string said = run(i, output(i));
                    out << i << ' ' << said.size() << '\n' << said << '\n';
                    // Flushed after each run, since a later run may end the process without
                    // closing the stream.
                    out.flush();
                }
                out.close();
                std::fflush(nullptr);
                std::_Exit(0);
            },
            [](int) { return true; }, "");
        ReadVerdicts(verdictFile, &verdicts);
        // With five runs of which run 2 ends the child, the file holds 0 and 1: `from` stops at 2,
        // which is marked below, and the next child starts at 3. The mark lives in memory only,
        // and rereading the file leaves it alone.
        while (from < count && verdicts[from])
        {
            ++from;
        }
        if (from < count)
        {
            // The run that ended the child.
            verdicts[from] = "the game ended the process";
            ++from;
        }
    }
    std::vector<std::string> said;
    for (size_t i = 0; i < count; ++i)
    {
        std::string verdict = verdicts[i].value_or("never run");
        if (verdict != kClean)
        {
            // What the runner printed goes with what went wrong.
            verdict += "\n" + ReadText(output(i));
        }
        said.push_back(std::move(verdict));
    }
    if (!testing::internal::InDeathTestChild())
    {
        fs::remove(verdictFile);
        for (size_t i = 0; i < count; ++i)
        {
            fs::remove(output(i));
        }
    }
    return said;
}

// `framesPerRoom` must be at least 2: with 1 the entering frame is also the last, and `settled` is
// not called.
void EnterInTurn(GameRun& run, const std::vector<int32_t>& rooms, int framesPerRoom,
                 const std::function<void(size_t)>& settled)
{
    // Three rooms of 10 frames make 31: rooms are entered in frames 1, 11 and 21 and settled in
    // 10, 20 and 30. Frame 31 gives index 3, past the list, and does nothing.
    run.frames(static_cast<int>(rooms.size()) * framesPerRoom + 1);
    // Captured by value, because the callback runs after this function, and the index list of the
    // overload below, are gone.
    run.every([rooms, framesPerRoom, settled](Frame& f) {
        const auto at = static_cast<size_t>((f.number() - 1) / framesPerRoom);
        const int step = (f.number() - 1) % framesPerRoom;
        if (at >= rooms.size())
        {
            return;
        }
        if (step == 0)
        {
            game::room_goto(rooms[at]);
        }
        else if (step == framesPerRoom - 1)
        {
            settled(at);
        }
    });
}

void EnterInTurn(GameRun& run, const std::vector<game::RoomDecl>& rooms, int framesPerRoom,
                 const std::function<void(size_t)>& settled)
{
    std::vector<int32_t> indices;
    for (const game::RoomDecl& room : rooms)
    {
        indices.push_back(room.index);
    }
    EnterInTurn(run, indices, framesPerRoom, settled);
}

std::string AreaOf(const char* room)
{
    static const char* const kAreas[] = {"foxPolice", "heartLake", "humanHouse", "market",
                                         "rabbitVill"};
    for (const char* area : kAreas)
    {
        const size_t n = std::strlen(area);
        // The character after the area must end the name or be an underscore: "map_market_2" is
        // "market", while "map_marketplace" would be "others".
        if (std::strncmp(room, "map_", 4) == 0 && std::strncmp(room + 4, area, n) == 0 &&
            (room[4 + n] == '_' || room[4 + n] == '\0'))
        {
            return area;
        }
    }
    return "others";
}

std::vector<std::string> AreasOf(const std::vector<game::RoomDecl>& rooms)
{
    std::vector<std::string> areas;
    for (const game::RoomDecl& room : rooms)
    {
        const std::string area = AreaOf(room.name);
        if (std::find(areas.begin(), areas.end(), area) == areas.end())
        {
            areas.push_back(area);
        }
    }
    return areas;
}

std::vector<game::RoomDecl> RoomsOf(const std::vector<game::RoomDecl>& rooms,
                                    const std::string& area)
{
    std::vector<game::RoomDecl> of;
    // Grouping goes through the same function as the list of areas, so each room falls into
    // exactly one of them, "others" included.
    std::copy_if(rooms.begin(), rooms.end(), std::back_inserter(of),
                 [&](const game::RoomDecl& room) { return AreaOf(room.name) == area; });
    return of;
}

}  // namespace gametest
