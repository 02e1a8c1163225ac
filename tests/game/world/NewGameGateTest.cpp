// The night gate that ends the game in play and begins a new one (map_foxPolice_4_1's gate to the
// language select, as the shipped data file lays it out): it looks unlike a way on or back, and a
// player who takes it keeps the saved game, which Load Game plays again.
#include "game/GameFixture.h"
#include "game/RoomWalk.h"
#include "game/menus/MenuStage.h"
#include "game/walk/Walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace new_game_gate_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
namespace fs = std::filesystem;

// The placeholder colours (0xAABBGGRR): the gate to a new game's pink, the exit gate's blue.
constexpr uint32_t kNewGamePink = 0xFF9060FF;
constexpr uint32_t kExitBlue = 0xFFFFB040;

// The gates that end the game in play, to the language select (a new game) and to the loader (the
// start menu), and one on to room 83, side by side on the floor of a lit room, all open: the first
// two show the pink diamond where the last shows the exit gate's open frame, a blue frame around a
// dim inside.
TEST(NewGameGate, TheGatesThatEndTheGameInPlayLookUnlikeAWayOn)
{
    constexpr int kFeet = 700;
    struct Gate
    {
        int x;
        int target;
        bool ends;
    };
    constexpr Gate kGates[] = {{400, 4, true}, {800, 68, true}, {1300, 83, false}};
    GameRun run;
    run.atStart([] {
        global["nightFlower"_v] = 0;
        global["bloodFlower"_v] = 0;
    });
    for (const Gate& gate : kGates)
    {
        run.place(obj_nightDoor, gate.x, kFeet, [target = gate.target] {
            Inst(Context::self())["target_room"_v] = target;
            Inst(Context::self())["key_numb"_v] = 0;
        });
    }
    run.frames(3);
    // 30 above the middle of each gate's 128 x 128 box, clear of a label across its middle; and
    // 3 in from the left edge, on the open frame's band.
    uint32_t inside[3] = {}, edge[3] = {};
    run.at(
        3,
        [&](Frame& f) {
            for (size_t i = 0; i < std::size(kGates); ++i)
            {
                inside[i] = f.surfacePixel(kGates[i].x, kFeet - 64 - 30);
                edge[i] = f.surfacePixel(kGates[i].x - 64 + 3, kFeet - 64);
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(kGates); ++i)
    {
        SCOPED_TRACE(kGates[i].target);
        if (kGates[i].ends)
        {
            EXPECT_EQ(inside[i], kNewGamePink);
            EXPECT_NE(edge[i], kExitBlue) << "the diamond leaves its box's corners clear";
        }
        else
        {
            EXPECT_EQ(edge[i], kExitBlue);
            EXPECT_NE(inside[i], kNewGamePink);
        }
    }
}

const char* RoomName(int32_t room)
{
    return RoomTable()[static_cast<size_t>(room)].name;
}

// A later start with the save folder a game left: the title's key, then Game Start and slot 1's
// Load Game clicked; the room played a few frames after the click, with its player count.
std::string LoadSlot1(const std::map<std::string, std::string>& files)
{
    using namespace menutest;
    constexpr int kTitleKey = 2;
    constexpr int kGameStartClick = 3 + 11;  // the start menu draws first in frame 3
    constexpr int kSlotClick = kGameStartClick + 12;
    GameRun run;
    run.titleStart().noPixels().smallWindow();
    for (const auto& [path, contents] : files)
    {
        run.saveFile(path, contents);
    }
    run.frames(kSlotClick + 6);
    run.key('K', kTitleKey, kTitleKey + 2);
    ClickWidget(run, kGameStartClick, 0, kStartMenu);
    ClickWidget(run, kSlotClick, 1, kSaveSlot);  // slot 1's load
    std::string played;
    run.at(kSlotClick + 4, [&](Frame&) {
        played = room_get_name(global["room"_v]).text() + " with " +
                 std::to_string(instance_number(obj_player).toInt()) + " player";
    });
    const GameResult result = run.start();
    return result.ranClean() ? played : "a script error: " + result.printed + result.errors;
}

// A game in map_foxPolice_4 (its checkpoint saved to slot 1) played as a player plays it: through
// its way in to map_foxPolice_4_1, through that room's gates into its gate to the language select,
// and on through the English gate into room 83, where a new game begins. The save folder the game
// leaves still holds map_foxPolice_4_1 in slot 1: Load Game at the next start plays it again.
TEST(NewGameGate, APlayerWhoTakesItFromPlayLoadsTheSavedGameAgain)
{
    const std::vector<roomwalk::WalkStep> all = roomwalk::WorldRoute();
    const auto wayIn = std::find_if(all.begin(), all.end(), [](const roomwalk::WalkStep& s) {
        return s.exit.wayIn && s.from == map_foxPolice_4.index;
    });
    ASSERT_NE(wayIn, all.end());
    ASSERT_NE(wayIn, all.begin());
    ASSERT_EQ(wayIn->exit.target, map_foxPolice_4_1.index);
    const auto newGame = std::find_if(all.begin(), all.end(), [](const roomwalk::WalkStep& s) {
        return s.from == map_foxPolice_4_1.index && s.exit.target == map_demoLanguageSelect.index;
    });
    ASSERT_NE(newGame, all.end()) << "map_foxPolice_4_1's gate to the language select";
    const std::vector<roomwalk::Exit> gates = roomwalk::WalkableExits("map_demoLanguageSelect");
    ASSERT_FALSE(gates.empty());
    ASSERT_EQ(gates.front().target, 83) << "the English gate, the first of the two";
    roomwalk::WalkStep night = *newGame;
    night.arrivedFrom = map_foxPolice_4.index;
    const roomwalk::WalkStep english{map_demoLanguageSelect.index, gates.front(),
                                     map_foxPolice_4_1.index};
    // The first step only names the room before map_foxPolice_4: the game starts there.
    const std::vector<roomwalk::WalkStep> route = {*(wayIn - 1), *wayIn, night, english};

    const fs::path log = fs::path(testing::TempDir()) / "new_game_gate.log";
    fs::remove(log);
    const std::string verdict =
        roomwalk::RunApart("new_game_gate", [&](const fs::path& output) -> std::string {
            std::map<std::string, std::string> files;
            roomwalk::PlayWorld(route, 1, roomwalk::CarefulPace, output, log, roomwalk::Use::Needed,
                                {}, {}, &files);
            // One game: only the first step's is started in its room.
            const std::vector<roomwalk::StepResult> results = roomwalk::ReadStepLog(log);
            std::string steps;
            for (const roomwalk::StepResult& r : results)
            {
                if (r.fault != roomwalk::kClean || r.fresh != (r.step == 1))
                {
                    steps += "step " + std::to_string(r.step) + " from " +
                             RoomName(route[r.step].from) + (r.fresh ? " (a new game)" : "") +
                             ": " + r.fault + "\n";
                }
            }
            if (!steps.empty() || results.size() != 3)
            {
                return "the walk to room 83 did not pass:\n" + steps;
            }
            // The room slot 1 names, and the one Load Game plays from it.
            const std::string file = files.count("save_1") != 0 ? files.at("save_1") : "";
            const size_t at = file.find("saved_room=");
            const std::string saved =
                at == std::string::npos ? "no room" : file.substr(at, file.find('\r', at) - at);
            const std::string played = LoadSlot1(files);
            return saved == "saved_room=\"map_foxPolice_4_1\"" &&
                           played == "map_foxPolice_4_1 with 1 player"
                       ? std::string(roomwalk::kClean)
                       : "slot 1 after room 83: " + saved + "; Load Game played " + played;
        });
    fs::remove(log);
    EXPECT_EQ(verdict, roomwalk::kClean);
}

}  // namespace new_game_gate_test
