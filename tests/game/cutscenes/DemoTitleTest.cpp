// The title screen's "press any key" through the running game: nothing happens until a key goes
// down, then the game moves to the title's target room (room 7 by default, or the one its room
// gives it).
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace demo_title_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

TEST(DemoTitle, AnyKeySendsTheGameToItsTargetRoom)
{
    struct Case
    {
        const char* what;
        int key;      // pressed in frame 4; 0: none
        double room;  // the room data's target_room; negative: none given
        int expected;
    };
    const Case cases[] = {
        {"no key", 0, -1, -1},
        {"a letter, by default to room 7", 'Q', -1, 7},
        {"space, to the room it was given", ' ', 83, 83},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<int> rooms;  // the room at frames 3 and 6
        int start = -1;
        GameRun run;
        // The game manager, persistent, sets up the rooms entered as it does in the game.
        run.place(obj_game_manager, 960, 540);
        if (c.room >= 0)
        {
            run.place(demo_title, 100, 100,
                      [room = c.room] { Inst(Context::self())["target_room"_v] = room; });
        }
        else
        {
            run.place(demo_title, 100, 100);
        }
        if (c.key != 0)
        {
            run.key(c.key, 4, 5);
        }
        run.frames(6).every([&](Frame& f) {
            if (f.number() == 1)
            {
                start = global["room"_v].get().toInt();
            }
            if (f.number() == 3 || f.number() == 6)
            {
                rooms.push_back(global["room"_v].get().toInt());
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        ASSERT_EQ(rooms.size(), 2u);
        EXPECT_EQ(rooms[0], start);
        EXPECT_EQ(rooms[1], c.expected < 0 ? start : c.expected);
    }
}

}  // namespace demo_title_test
