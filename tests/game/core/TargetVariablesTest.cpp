// Variables read through an instance id or an object type: built-in variables (position, scale,
// layer) are read through their getters from the instance the target picks, as user variables
// are from its slots; noone reads undefined.
#include "game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace target_variables_test
