// The player's movement through the running game with scripted keys: the stance speeds with the
// friction of 0.7 on open ground and in shallow water, coasting after the keys are released, the
// eight directions and the facing, the locked movement of a scripted scene, hiding in cover, and a
// walk recorded by the runner's input recorder and replayed from its file.
#include "game/player/PlayerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace movement_test
{

using namespace game;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using playertest::Animation;
using playertest::Num;

constexpr double kNear = 0.0001;

struct Seen
{
    double x = 0, speed = 0, angle = 0, imageSpeed = 0, detection = 0;
    std::string state, animation;
};

// Right held from frame 2 to 9; run added in frames 4 and 5, crouch in 6 and 7.
TEST(PlayerMovement, StanceSpeedsOnOpenGroundAndInShallowWater)
{
    Value dry;
    Value wet;
    std::map<int, Seen> seenDry;
    std::map<int, Seen> seenWet;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        dry = playertest::MakePlayer(300, 300);
        wet = playertest::MakePlayer(300, 700);
        // Shallow water around the second player, wide enough for every step it takes.
        MakeBox(obj_water_slowCollition, 200, 600, 800, 200);
    });
    run.key(playertest::kRight, 2, 10)
        .key(playertest::kRun, 4, 6)
        .key(playertest::kCrouch, 6, 8)
        .frames(11)
        .every([&](Frame& f) {
            for (auto& [id, seen] : {std::pair{dry, &seenDry}, std::pair{wet, &seenWet}})
            {
                Seen s;
                s.x = Num(id, "x"_v);
                s.speed = Num(id, "move_speed"_v);
                s.angle = Num(id, "move_angle"_v);
                s.imageSpeed = Num(id, "image_speed"_v);
                s.detection = Num(id, "detection_scale"_v);
                s.state = of(id)["move_state"_v].get().text();
                s.animation = Animation(id);
                (*seen)[f.number()] = s;
            }
        });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;

    struct Case
    {
        int frame;
        const char* state;
        double dryStep, wetStep;
        const char* animation;
        double imageSpeed, detection;
    };
    const Case cases[] = {
        {2, "walk", 7.3, 5.3, "run", 1, 1},
        {3, "walk", 7.3, 5.3, "run", 1, 1},
        {4, "run", 12.3, 9.05, "run", 1.3, 1},
        {5, "run", 12.3, 9.05, "run", 1.3, 1},
        {6, "crouch", 5.3, 3.8, "run_crouch", 1, 0.5},
        {7, "crouch", 5.3, 3.8, "run_crouch", 1, 0.5},
        {8, "walk", 7.3, 5.3, "run", 1, 1},
        // Right released: the momentum runs down by 0.7 a step (and by a quarter in water).
        {10, "walk", 6.6, 3.275, "idle", 1, 1},
        {11, "walk", 5.9, 3.275 * 0.75 - 0.7, "idle", 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        ASSERT_TRUE(seenDry.count(c.frame) && seenDry.count(c.frame - 1));
        const Seen& d = seenDry[c.frame];
        const Seen& w = seenWet[c.frame];
        EXPECT_EQ(d.state, c.state);
        EXPECT_NEAR(d.x - seenDry[c.frame - 1].x, c.dryStep, kNear);
        EXPECT_NEAR(w.x - seenWet[c.frame - 1].x, c.wetStep, kNear);
        EXPECT_EQ(d.animation, c.animation);
        EXPECT_EQ(w.animation, c.animation);
        EXPECT_NEAR(d.imageSpeed, c.imageSpeed, 1e-6);  // kept as a float
        EXPECT_DOUBLE_EQ(d.detection, c.detection);
        // The heading stays right after the keys are released.
        EXPECT_DOUBLE_EQ(d.angle, 0);
    }
    // Frame 1: no key, no motion.
    EXPECT_DOUBLE_EQ(seenDry[1].x, 300);
    EXPECT_EQ(seenDry[1].animation, "idle");
}

// Each combination of direction keys held alone in one frame, with a frame of no key after it.
TEST(PlayerMovement, EightDirectionsAndTheFacing)
{
    struct Case
    {
        std::vector<int> keys;
        double angle;
        double xscale;  // the facing after the frame
    };
    using namespace playertest;
    const Case cases[] = {
        {{kLeft}, 180, -1},
        {{kUp}, 90, -1},  // no horizontal key: the facing stays
        {{kRight}, 0, 1},
        {{kDown}, 270, 1},
        {{kUp, kLeft}, 135, -1},
        {{kUp, kRight}, 45, 1},
        {{kDown, kLeft}, 225, -1},
        {{kDown, kRight}, 315, 1},
        {{kLeft, kRight}, 0, 1},
        {{kLeft}, 180, -1},
        {{kUp, kDown}, 270, -1},
        {{kUp, kDown, kLeft}, 225, -1},
        {{kUp, kDown, kRight}, 315, 1},
        {{kLeft, kRight, kUp}, 45, 1},
        {{kLeft, kRight, kDown}, 315, 1},
    };
    const int count = static_cast<int>(std::size(cases));
    Value player;
    std::map<int, std::pair<double, double>> seen;  // frame -> angle, facing
    std::map<int, bool> moved;
    GameRun run;
    Stage(run, {}, [&] { player = MakePlayer(900, 500); });
    for (int i = 0; i < count; ++i)
    {
        for (const int k : cases[i].keys)
        {
            run.key(k, 2 + 2 * i, 3 + 2 * i);
        }
    }
    run.frames(2 + 2 * count).every([&](Frame& f) {
        seen[f.number()] = {Num(player, "move_angle"_v), Num(player, "image_xscale"_v)};
        moved[f.number()] = of(player)["move_triger"_v].get().truthy();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE(i);
        const int frame = 2 + 2 * i;
        EXPECT_TRUE(moved[frame]);
        EXPECT_DOUBLE_EQ(seen[frame].first, cases[i].angle);
        EXPECT_DOUBLE_EQ(seen[frame].second, cases[i].xscale);
        // With no key held the heading and the facing stay as they were.
        EXPECT_FALSE(moved[frame + 1]);
        EXPECT_DOUBLE_EQ(seen[frame + 1].first, cases[i].angle);
        EXPECT_DOUBLE_EQ(seen[frame + 1].second, cases[i].xscale);
    }
}

// A scripted scene's lock: the keys still turn the player, but it stands, idles and cannot dash;
// the stance still follows the keys.
TEST(PlayerMovement, ALockedPlayerTurnsButStands)
{
    Value player;
    std::map<int, Seen> seen;
    std::map<int, int> jumpers;
    GameRun run;
    playertest::Stage(run, {"normal", 1, 1}, [&] {
        player = playertest::MakePlayer(900, 500);
        of(player)["move_lock"_v] = true;
    });
    run.key(playertest::kLeft, 2)
        .key(playertest::kUp, 3)
        .key(playertest::kJump, 2)
        .key(playertest::kCrouch, 4)
        .frames(4)
        .every([&](Frame& f) {
            Seen s;
            s.x = Num(player, "x"_v);
            s.speed = Num(player, "move_speed"_v);
            s.angle = Num(player, "move_angle"_v);
            s.state = of(player)["move_state"_v].get().text();
            s.animation = Animation(player);
            s.detection = Num(player, "image_xscale"_v);
            seen[f.number()] = s;
            jumpers[f.number()] = instance_number(obj_player_jumper).toInt();
        });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (int frame = 2; frame <= 4; ++frame)
    {
        SCOPED_TRACE(frame);
        EXPECT_DOUBLE_EQ(seen[frame].x, 900);
        EXPECT_DOUBLE_EQ(seen[frame].speed, 0);
        EXPECT_DOUBLE_EQ(seen[frame].detection, -1);
        EXPECT_EQ(jumpers[frame], 0);
    }
    EXPECT_DOUBLE_EQ(seen[2].angle, 180);
    EXPECT_DOUBLE_EQ(seen[3].angle, 135);
    EXPECT_EQ(seen[3].animation, "idle");
    EXPECT_EQ(seen[4].state, "crouch");
    EXPECT_EQ(seen[4].animation, "idle_crouch");
}

// Crouching with the position point in cover hides the player: detection 0, a dark tint and no
// detection volume; standing in cover, or crouching in the open, does not.
TEST(PlayerMovement, CrouchingInCoverHidesThePlayer)
{
    struct Look
    {
        double detection = 0, blend = 0, volumeX = 0, volumeY = 0;
        bool volume = false;
        Value volumeId;
    };
    Value hidden;
    Value open;
    std::map<int, Look> seenHidden;
    std::map<int, Look> seenOpen;
    GameRun run;
    playertest::Stage(run, {}, [&] {
        hidden = playertest::MakePlayer(400, 400);
        open = playertest::MakePlayer(1200, 400);
        MakeBox(obj_hideCollision, 300, 300, 200, 200);
    });
    // Crouch in frames 3 and 4 while facing left (left held in frame 2 only: the player moves a
    // few pixels, still inside the cover).
    run.key(playertest::kLeft, 2, 3).key(playertest::kCrouch, 3, 5).frames(6).every([&](Frame& f) {
        for (auto& [id, seen] : {std::pair{hidden, &seenHidden}, std::pair{open, &seenOpen}})
        {
            Look l;
            l.detection = Num(id, "detection_scale"_v);
            l.blend = Num(id, "image_blend"_v);
            l.volumeId = of(id)["player_collision_id"_v];
            l.volume = instance_exists(l.volumeId).truthy();
            if (l.volume)
            {
                l.volumeX = Num(l.volumeId, "image_xscale"_v);
                l.volumeY = Num(l.volumeId, "image_yscale"_v);
            }
            (*seen)[f.number()] = l;
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    struct Case
    {
        int frame;
        double hiddenDetection, hiddenBlend;
        bool hiddenVolume;
        double openScale;
    };
    const Case cases[] = {
        {2, 1, 16777215, true, 1},  // standing in cover
        {3, 0, 4210752, false, 0.5},
        {4, 0, 4210752, false, 0.5},
        {5, 1, 16777215, true, 1},  // up again: a new volume
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        const Look& h = seenHidden[c.frame];
        const Look& o = seenOpen[c.frame];
        EXPECT_DOUBLE_EQ(h.detection, c.hiddenDetection);
        EXPECT_DOUBLE_EQ(h.blend, c.hiddenBlend);
        EXPECT_EQ(h.volume, c.hiddenVolume);
        if (h.volume)
        {
            EXPECT_DOUBLE_EQ(h.volumeX, -c.hiddenDetection);  // facing left: mirrored
            EXPECT_DOUBLE_EQ(h.volumeY, c.hiddenDetection);
        }
        EXPECT_DOUBLE_EQ(o.detection, c.openScale);
        EXPECT_DOUBLE_EQ(o.blend, 16777215);
        ASSERT_TRUE(o.volume);
        EXPECT_DOUBLE_EQ(o.volumeX, -c.openScale);
        EXPECT_DOUBLE_EQ(o.volumeY, c.openScale);
    }
    EXPECT_NE(seenHidden[2].volumeId, seenHidden[5].volumeId);
}

// A walk recorded with "-record" and replayed with "-playback" and no keys at all: the replayed
// player ends where the recorded one did, on every frame of the way.
TEST(PlayerMovement, ARecordedWalkReplaysToTheSamePlace)
{
    using namespace playertest;
    const std::string file = testing::TempDir() + "player_walk.rec";
    std::filesystem::remove(file);
    const auto walk = [&](bool record, std::vector<std::pair<double, double>>& path) {
        Value player;
        GameRun run;
        Stage(run, {}, [&] { player = MakePlayer(900, 500); });
        if (record)
        {
            run.key(kRight, 2, 20).key(kUp, 8, 14).key(kRun, 10, 16).key(kLeft, 24, 30);
        }
        run.option(record ? "-record" : "-playback").option(file);
        run.frames(34).every(
            [&](Frame&) { path.emplace_back(Num(player, "x"_v), Num(player, "y"_v)); });
        return run.start();
    };
    std::vector<std::pair<double, double>> recorded, replayed;
    const GameResult first = walk(true, recorded);
    ASSERT_TRUE(first.ranClean()) << first.printed << first.errors;
    ASSERT_TRUE(std::filesystem::exists(file));
    const GameResult second = walk(false, replayed);
    ASSERT_TRUE(second.ranClean()) << second.printed << second.errors;
    ASSERT_EQ(recorded.size(), 34u);
    // The recording went right, up and back left.
    EXPECT_GT(recorded[20].first, 900 + 100);
    EXPECT_LT(recorded[20].second, 500 - 20);
    EXPECT_LT(recorded.back().first, recorded[20].first);
    EXPECT_EQ(replayed, recorded);
}

}  // namespace movement_test
