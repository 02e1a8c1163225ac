// Hiding cover through the running game: the grass's hiding volume made on its second step with
// the sprite the grass then shows, the crouching player hidden in grass so that a hunting fox
// loses sight of it, the volume ending after its owner, and the dust cloud thinning at its
// difficulty's rate, losing its volume and growing back after 160 steps with the player away.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"
#include "game/framework/sc_search.h"
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace props_hiding_test
{

using namespace game;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// The grass sprite of the data file: 128 x 64 with its origin at the top left.
constexpr double kGrassSprite = 873;

bool Exists(const Value& id)
{
    return instance_exists(id).truthy();
}

// A player without its carried light, which has no sprite in the data file yet and would be drawn.
Value MakeUnlitPlayer(double x, double y)
{
    const Value player = playertest::MakePlayer(x, y);
    instance_destroy(of(player)["player_light_id"_v].get(), false);
    return player;
}

// The volume comes on the grass's second step, with the sprite the grass shows then (the room's
// creation code may have changed it after the Create), unscaled, owned by the grass; it ends in
// the step after the grass is gone.
TEST(PropsHiding, GrassMakesItsVolumeOnItsSecondStep)
{
    struct Seen
    {
        bool volume = false;
        double sprite = 0, xscale = 0, target = 0, grass = 0;
    };
    std::map<int, Seen> seen;
    bool volumeAfterGrass = true;
    Value grass;
    Value volume;
    GameRun run;
    run.frames(5);
    run.at(
        1,
        [&](Frame&) {
            grass = instance_create_layer(300, 300, "Instances_obj", obj_grass_1);
            // As a room's creation code would, after the Create.
            of(grass)["sprite_index"_v] = kGrassSprite;
            of(grass)["image_xscale"_v] = 2;
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        if (!Exists(grass))
        {
            return;
        }
        Seen s;
        const Value v = of(grass)["hideCollision_id"_v];
        s.volume = Exists(v);
        if (s.volume)
        {
            volume = v;
            s.sprite = Num(v, "sprite_index"_v);
            s.xscale = Num(v, "image_xscale"_v);
            s.target = Num(v, "target_id"_v);
            s.grass = Num(grass, "id"_v);
        }
        seen[f.number()] = s;
    });
    run.at(3, [&](Frame&) { instance_destroy(grass); });
    run.at(4, [&](Frame&) { volumeAfterGrass = Exists(volume); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_FALSE(seen[1].volume);
    ASSERT_TRUE(seen[2].volume);
    EXPECT_DOUBLE_EQ(seen[2].sprite, kGrassSprite);
    EXPECT_DOUBLE_EQ(seen[2].xscale, 1);
    EXPECT_DOUBLE_EQ(seen[2].target, seen[2].grass);
    EXPECT_FALSE(volumeAfterGrass);
}

// A player crouching with its position in grass loses its detection volume, so the hunters' sight
// ray (looking for the detection volume along the row through its middle) finds nothing; standing
// up, or crouching a pixel outside the grass, it is seen again.
TEST(PropsHiding, ACrouchingPlayerInGrassIsHiddenFromAHunter)
{
    struct Case
    {
        const char* name;
        double playerX;  // the grass covers x 300 to 427
        bool hidden;
    };
    const Case cases[] = {
        {"inside the grass", 360, true},
        {"a pixel outside", 428, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::map<int, bool> seenPlayer;
        std::map<int, double> detection;
        Value player;
        GameRun run;
        playertest::Stage(run, {}, [&] {
            global["chase_speed"_v] = 1;
            instance_create_layer(300, 300, "Instances_obj", obj_grass_1);
            of(instance_find(obj_grass_1, 0))["sprite_index"_v] = kGrassSprite;
            player = MakeUnlitPlayer(c.playerX, 330);
        });
        run.key(playertest::kCrouch, 4, 6).frames(7).every([&](Frame& f) {
            const Value targets = ds_list_create();
            ds_list_add(targets, obj_player_collision);
            const Value found = search_raycast(targets, c.playerX - 500, 300, 1300, 0);
            ds_list_destroy(targets);
            seenPlayer[f.number()] =
                found != Value(noone) && found == of(player)["player_collision_id"_v].get();
            detection[f.number()] = Num(player, "detection_scale"_v);
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        // Standing, then crouching in frames 4 and 5, then up again.
        EXPECT_TRUE(seenPlayer[3]);
        EXPECT_DOUBLE_EQ(detection[3], 1);
        for (int frame : {4, 5})
        {
            SCOPED_TRACE(frame);
            EXPECT_EQ(seenPlayer[frame], !c.hidden);
            EXPECT_DOUBLE_EQ(detection[frame], c.hidden ? 0 : 0.5);
        }
        EXPECT_TRUE(seenPlayer[7]);
    }
}

// From an opacity of 0.01 the dust thins at 0.001 a step on "veryVery_easy", 0.0015 on
// "very_easy" and 0.002 otherwise while the player stands in it, and loses its volume in the step
// its opacity reaches 0.
TEST(PropsHiding, DustThinsAtItsDifficultysRateAndLosesItsVolume)
{
    struct Case
    {
        const char* difficulty;
        int goneAt;  // the step in which the volume goes
    };
    const Case cases[] = {{"veryVery_easy", 10}, {"very_easy", 7}, {"normal", 5}, {"hard", 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        Value dust;
        int goneAt = 0;
        GameRun run;
        playertest::Globals g;
        g.difficulty = c.difficulty;
        playertest::Stage(run, g, [&] {
            MakeUnlitPlayer(360, 330);
            dust = instance_create_layer(300, 300, "Instances_obj", obj_dust);
            of(dust)["image_alpha"_v] = 0.01;
        });
        run.frames(c.goneAt + 1).every([&](Frame& f) {
            if (goneAt == 0 && of(dust)["hideCollision_id"_v].get() == Value(noone))
            {
                goneAt = f.number();
            }
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(goneAt, c.goneAt);
    }
}

// Gone dust grows its volume back on the 160th step in a row with the player outside, with hp 1,
// and fades in by 0.01 a step; a player inside holds the count at 0.
TEST(PropsHiding, GoneDustReturnsAfterOneHundredSixtyStepsWithThePlayerAway)
{
    struct Case
    {
        const char* name;
        double playerX;  // the dust covers x 300 to 427
        bool returns;
    };
    const Case cases[] = {{"player away", 600, true}, {"player inside", 360, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value dust;
        std::map<int, bool> volume;
        std::map<int, double> alpha;
        GameRun run;
        playertest::Stage(run, {}, [&] {
            MakeUnlitPlayer(c.playerX, 330);
            dust = instance_create_layer(300, 300, "Instances_obj", obj_dust);
            // Knocked out: gone in its first step.
            of(dust)["hp"_v] = 0;
        });
        // Gone after step 1, with the count cleared; 157 steps on, three more make 160.
        run.at(1, [&](Frame&) { of(dust)["alpha_timer"_v] = 157; });
        run.frames(6).every([&](Frame& f) {
            volume[f.number()] = Exists(of(dust)["hideCollision_id"_v]);
            alpha[f.number()] = Num(dust, "image_alpha"_v);
        });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_FALSE(volume[1]);
        EXPECT_FALSE(volume[3]);
        EXPECT_EQ(volume[4], c.returns);
        EXPECT_EQ(volume[6], c.returns);
        EXPECT_DOUBLE_EQ(alpha[4], 0);
        EXPECT_NEAR(alpha[6], c.returns ? 0.02 : 0, 1e-9);
    }
}

}  // namespace props_hiding_test
