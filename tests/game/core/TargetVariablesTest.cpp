// Variables read through an instance id or an object type: built-in variables (position, scale,
// layer) are read through their getters from the instance the target picks, as user variables
// are from its slots; noone reads undefined. Built-in global variables go through the global
// scope.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace target_variables_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

TEST(TargetVariables, BuiltInAndUserVariablesThroughAnIdOrAType)
{
    std::string seen;
    GameRun run;
    run.place(obj_sign_metal, 40, 60);
    run.at(1, [&](Frame&) {
        const Value id = instance_find(obj_sign_metal, 0);
        of(id)["image_xscale"_v] = 3;
        of(id)["note"_v] = "kept";
        seen = of(id)["x"_v].get().text() + " " + of(obj_sign_metal)["y"_v].get().text() + " " +
               of(id)["image_xscale"_v].get().text() + " " + of(id)["note"_v].get().text() + " " +
               std::to_string(of(id)["x"_v].exists()) + " " +
               std::to_string(of(obj_sign_metal)["depth"_v].exists()) + " " +
               of(noone)["x"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "40 60 3 kept 1 1 undefined");
}

TEST(TargetVariables, BuiltInVariablesOfTheGameThroughSelfOrTheGlobalObject)
{
    // Room size, views: variables of the game rather than of an instance, named as on self.
    wadgen::GameRoom room;
    room.name = "room_wide";
    room.width = 3000;
    room.height = 1200;
    std::string seen;
    GameRun run;
    run.room(room).place(obj_sign_metal, 40, 60);
    run.at(1, [&](Frame&) {
        for (Inst self : with(instance_find(obj_sign_metal, 0)))
        {
            self["view_camera"_v][3] = 7;
            self["view_enabled"_v] = true;
            seen = self["room_width"_v].get().text() + " " + global["room_height"_v].get().text() +
                   " " + call(BuiltinFn<"view_get_camera">(), 3).text() + " " +
                   self["view_camera"_v][3].get().text() + " " +
                   self["view_enabled"_v].get().text() + " " +
                   std::to_string(self["room_width"_v].exists());
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(seen, "3000 1200 7 7 1 1");
}

// The built-in global variables (the room, the score, the last key) through the global scope:
// read from their getters, written through their setters, alongside the game's own globals.
TEST(TargetVariables, BuiltInGlobalVariablesThroughTheGlobalScope)
{
    std::vector<std::string> seen;
    wadgen::GameRoom room;
    room.name = "map_endingCredits";
    // The game manager starts as in the game: room 83 places instances that read its globals.
    GameRun run;
    run.room(room).place(obj_game_manager, 960, 540).frames(3).key('Q', 2);
    run.at(1, [&](Frame&) {
        global["score"_v] = 25;
        global["difficulty"_v] = "hard";
        seen.push_back(global["room"_v].get().text() + " " + global["score"_v].get().text() + " " +
                       global["difficulty"_v].get().text() + " " +
                       std::to_string(global["room"_v].exists()));
        global["room"_v] = 83;  // a room change, as room_goto makes it
    });
    run.at(2, [&](Frame&) {
        seen.push_back(global["room"_v].get().text() + " " + global["score"_v].get().text() + " " +
                       global["keyboard_lastkey"_v].get().text());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {"14 25 hard 1", "83 25 81"};
    EXPECT_EQ(seen, expected);
}

}  // namespace target_variables_test
