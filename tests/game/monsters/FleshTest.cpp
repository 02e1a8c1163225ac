// The creatures fused into flesh and the ship doctor through the running game: every hit box
// within a margin around the body hurts them (30 pixels, 40 for the fox trainee, 50 for the fish),
// one a step, with a bleed effect above them; they regrow a point every 15 steps with a heal
// effect; they pulse along the squash curve (not the fish); and their deaths release a fox police
// hunter, a damage flash or a fish monster. The ship doctor dies by a hit or at its patience and
// then deepens the night by 0.1 and may release the ship undertaker.
#include "game/monsters/MonsterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace flesh_test
{

using namespace monstertest;

constexpr double kX = 1000, kY = 600;

// A creature at (kX, kY) with a 16 x 16 box for a body (its origin at the box's top left).
Value MakeCreature(Obj type)
{
    const Value id = instance_create_layer(kX, kY, "Instances_obj", type);
    of(id)["mask_index"_v] = kBoxSprite;
    return id;
}

// A hit box 20 x 20 whose left edge stands gap pixels right of the creature's body.
Value HitBoxRightOf(const Value& creature, double gap, double damage, const char* target)
{
    const double left = of(creature)["bbox_right"_v].get().real() + gap;
    return HitBox(left + 10, kY + 8, 20, 20, damage, target);
}

struct Spot
{
    double x, y;
};

// The instances of type that are new since the last look, with where they were made.
struct NewOnes
{
    std::set<double> seen;
    std::vector<Spot> spots;
    void look(Obj type)
    {
        for (Inst i : with(type))
        {
            const double id = i["id"_v].get().real();
            if (seen.insert(id).second)
            {
                spots.push_back({i["x"_v].get().real(), i["y"_v].get().real()});
            }
        }
    }
};

struct Kind
{
    const char* name;
    Obj type;
    double hp;      // at Create
    double margin;  // reach of a hit around the body
    double bleed;   // the bleed effect's height above the origin
    double heal;    // the heal effect's height above the origin
};
const Kind kKinds[] = {
    {"rabbit", obj_npc_rabbit_flesh, 6, 30, 150, 150},
    {"baby rabbit", obj_npc_rabbitBaby_flesh, 6, 30, 150, 150},
    {"sheep doctor", obj_npc_sheepDoctor_flesh, 6, 30, 150, 150},
    {"sheep worker", obj_npc_sheepWorker_flesh, 6, 30, 150, 150},
    {"fox witch", obj_npc_foxWitch_flesh, 6, 30, 150, 150},
    {"police fox", obj_npc_foxPolice_flesh, 6, 30, 150, 150},
    {"fox trainee", obj_npc_foxTraineeInFlesh, 10, 40, 150, 100},
    {"fish", obj_npc_fish_inFlesh, 10, 50, 50, 100},
};

// A box just out of reach leaves the creature alone; one at its margin hurts it once, whatever it
// is aimed at, with one bleed effect; from 1 hit point it regrows one point every 15 steps, each
// with a heal effect, back to its maximum.
TEST(Flesh, TakesHitsWithinItsMarginAndRegrowsAPointEvery15Steps)
{
    for (const Kind& k : kKinds)
    {
        SCOPED_TRACE(k.name);
        Value creature, far, near;
        double hpAtStart = 0, hpAfterFar = 0, hpAfterNear = 0;
        bool farLeft = false, nearUsed = false;
        NewOnes bleeds, heals;
        int regrownAt = 0;
        constexpr int kLowered = 4;  // the frame that drops the creature to 1 hit point
        GameRun run;
        run.smallWindow().noPixels();
        Stage(run, {}, [&] {
            creature = MakeCreature(k.type);
            far = HitBoxRightOf(creature, k.margin + 1, 2, "player");
        });
        run.at(1, [&](Frame&) { hpAtStart = of(creature)["hp"_v].get().real(); });
        run.at(2, [&](Frame&) {
            hpAfterFar = of(creature)["hp"_v].get().real();
            farLeft = instance_exists(far).truthy();
            instance_destroy(far);
            near = HitBoxRightOf(creature, k.margin, 2, "enemy");
        });
        run.at(3, [&](Frame&) {
            hpAfterNear = of(creature)["hp"_v].get().real();
            nearUsed = !instance_exists(near).truthy();
        });
        run.at(kLowered, [&](Frame&) {
            of(creature)["hp"_v] = 1;
            of(creature)["hp_heal_timer"_v] = 0;
        });
        run.every([&](Frame& f) {
            bleeds.look(obj_effect_npcBleed);
            if (f.number() > kLowered)
            {
                heals.look(obj_effect_heal);
                if (regrownAt == 0 && of(creature)["hp"_v] == Value(k.hp))
                {
                    regrownAt = f.number() - kLowered;
                }
            }
        });
        run.frames(kLowered + 160);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_EQ(hpAtStart, k.hp);
        EXPECT_EQ(hpAfterFar, k.hp);
        EXPECT_TRUE(farLeft);
        EXPECT_EQ(hpAfterNear, k.hp - 2);
        EXPECT_TRUE(nearUsed);
        ASSERT_EQ(bleeds.spots.size(), 1u);
        EXPECT_EQ(bleeds.spots[0].x, kX);
        EXPECT_EQ(bleeds.spots[0].y, kY - k.bleed);
        EXPECT_EQ(regrownAt, 15 * (k.hp - 1));
        ASSERT_EQ(heals.spots.size(), static_cast<size_t>(k.hp - 1));
        EXPECT_EQ(heals.spots[0].x, kX);
        EXPECT_EQ(heals.spots[0].y, kY - k.heal);
    }
}

// Two boxes over a creature in one step: one is used up that step, the other the next.
TEST(Flesh, TakesOneHitAStep)
{
    std::vector<double> hp;
    std::vector<int> boxes;
    Value creature;
    GameRun run;
    Stage(run, {}, [&] {
        creature = MakeCreature(obj_npc_rabbit_flesh);
        HitBoxRightOf(creature, -10, 1, "player");
        HitBoxRightOf(creature, -10, 1, "all");
    });
    run.every([&](Frame&) {
        hp.push_back(of(creature)["hp"_v].get().real());
        boxes.push_back(instance_number(obj_damage_collision).toInt());
    });
    run.frames(3);
    const GameResult result = run.start();
    ExpectClean(result);
    EXPECT_EQ(hp, (std::vector<double>{5, 4, 4}));
    EXPECT_EQ(boxes, (std::vector<int>{1, 0, 0}));
}

// The squash: the first Draw shows the placed scales, each later one the curve at cur_pos, which
// runs on by the type's speed (0.06, or 0.09 for the ship doctor) and wraps at 1; the horizontal
// scale keeps the placed facing, the vertical one is the curve's alone. The fish does not pulse.
TEST(Flesh, PulsesAlongTheSquashCurveKeepingItsFacing)
{
    struct Case
    {
        const char* name;
        Obj type;
        double speed;  // 0: no squash
    };
    const Case cases[] = {{"rabbit", obj_npc_rabbit_flesh, 0.06},
                          {"fox trainee", obj_npc_foxTraineeInFlesh, 0.06},
                          {"ship doctor", obj_npc_shipDortor, 0.09},
                          {"fish", obj_npc_fish_inFlesh, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value creature;
        std::vector<double> pos, xscale, yscale;
        GameRun run;
        run.atStart([] { SetGlobals(); });
        run.place(obj_grid_manager);
        run.place(c.type, kX, kY, [] {
            Inst self{Context::self()};
            self["image_xscale"_v] = -1;
            self["image_yscale"_v] = 2;
        });
        run.at(
            1, [&](Frame&) { creature = instance_find(c.type, 0); }, When::BeginStep);
        run.every(
            [&](Frame& f) {
                if (f.number() >= 2)
                {
                    pos.push_back(c.speed > 0 ? of(creature)["cur_pos"_v].get().real() : 0);
                    xscale.push_back(of(creature)["image_xscale"_v].get().real());
                    yscale.push_back(of(creature)["image_yscale"_v].get().real());
                }
            },
            When::BeginStep);
        run.frames(26);
        const GameResult result = run.start();
        ExpectClean(result);
        ASSERT_EQ(pos.size(), 25u);
        for (size_t n = 0; n < pos.size(); ++n)
        {
            SCOPED_TRACE(testing::Message() << "after draw " << n + 1);
            if (c.speed == 0)
            {
                EXPECT_EQ(xscale[n], -1);
                EXPECT_EQ(yscale[n], 2);
                continue;
            }
            EXPECT_NEAR(pos[n], std::fmod(c.speed * static_cast<double>(n + 1), 1.0), 1e-9);
            // The game's curve 5 rests at 1 on both channels.
            EXPECT_EQ(xscale[n], -1);
            EXPECT_EQ(yscale[n], 1);
        }
    }
}

// Brought to 0 hit points, the police fox releases one fox police hunter where it stood, the fox
// trainee sets off one damage flash of scale 3, the fish releases one fish monster, and the plain
// creatures release nothing; the health bar goes at its own next step.
TEST(Flesh, DeathReleasesWhatItsKindHolds)
{
    struct Case
    {
        const char* name;
        Obj type;
        Obj released;  // -1: nothing
        double scale;  // of what is released (the flash's), 0: not read
    };
    const Case cases[] = {
        {"rabbit", obj_npc_rabbit_flesh, Obj{-1}, 0},
        {"police fox", obj_npc_foxPolice_flesh, obj_npc_foxPolice, 0},
        {"fox trainee", obj_npc_foxTraineeInFlesh, obj_light_damageFlash, 3},
        {"fish", obj_npc_fish_inFlesh, obj_npc_fishMonster, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value creature, bar;
        bool goneAt2 = false, barAt2 = false, barAt3 = true;
        int released = 0, monsters = 0;
        Spot at{};
        double scale = 0;
        GameRun run;
        Stage(run, {.grids = true}, [&] {
            creature = MakeCreature(c.type);
            bar = of(creature)["hpBar_id"_v];
        });
        run.at(1, [&](Frame&) { HitBoxRightOf(creature, -10, 10, "player"); });
        run.at(2, [&](Frame&) {
            goneAt2 = !instance_exists(creature).truthy();
            barAt2 = instance_exists(bar).truthy();
            monsters = instance_number(obj_npc_foxPolice).toInt() +
                       instance_number(obj_npc_fishMonster).toInt() +
                       instance_number(obj_light_damageFlash).toInt();
            if (c.released.index >= 0)
            {
                released = instance_number(c.released).toInt();
                for (Inst i : with(c.released))
                {
                    at = {i["x"_v].get().real(), i["y"_v].get().real()};
                    scale = i["image_xscale"_v].get().real();
                }
            }
        });
        run.at(3, [&](Frame&) { barAt3 = instance_exists(bar).truthy(); });
        run.frames(3);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_TRUE(goneAt2);
        EXPECT_FALSE(barAt3);
        (void)barAt2;
        if (c.released.index < 0)
        {
            EXPECT_EQ(monsters, 0);
            continue;
        }
        EXPECT_EQ(monsters, 1);
        EXPECT_EQ(released, 1);
        EXPECT_EQ(at.x, kX);
        EXPECT_EQ(at.y, kY);
        if (c.scale > 0)
        {
            EXPECT_EQ(scale, c.scale);
        }
    }
}

// The fish in flesh's own rules: on "veryVery_easy" a marked fish leaves at its first step and
// releases nothing; its link to another instance kills it the step after that instance is gone
// (at once when it names none), releasing a fish monster; a death by hit and by a lost link in one
// step releases one monster.
TEST(Flesh, FishInFleshFollowsItsLinkAndTheDifficultyRule)
{
    struct Case
    {
        const char* name;
        const char* difficulty;
        bool marked;
        int link;     // 0: none; 1: a box destroyed at frame 3; 2: an id of nothing
        bool hitAt3;  // a killing hit lands in frame 4 along with the link's loss
        int goneAt;   // the frame whose step removed it, 0: alive after 6 frames
        int monsters;
    };
    const Case cases[] = {
        {"marked, veryVery_easy", "veryVery_easy", true, 0, false, 1, 0},
        {"marked, veryVery_easy, killed", "veryVery_easy", true, 0, true, 1, 0},
        {"unmarked, veryVery_easy, killed", "veryVery_easy", false, 0, true, 4, 1},
        {"marked, normal, killed", "normal", true, 0, true, 4, 1},
        {"marked, normal", "normal", true, 0, false, 0, 0},
        {"link lost", "normal", false, 1, false, 4, 1},
        {"link lost and killed", "normal", false, 1, true, 4, 1},
        {"link to nothing", "normal", false, 2, false, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value fish;
        int goneAt = 0, monsters = -1;
        GameRun run;
        run.atStart([&] { SetGlobals(c.difficulty); });
        run.place(obj_grid_manager);
        run.place(obj_wall_unbreakable, 200, 200);
        run.place(obj_npc_fish_inFlesh, kX, kY, [&] {
            Inst self{Context::self()};
            self["difficulty_destroy"_v] = c.marked;
            if (c.link == 1)
            {
                self["target_id"_v] = instance_find(obj_wall_unbreakable, 0);
            }
            else if (c.link == 2)
            {
                self["target_id"_v] = 123456789;
            }
            self["mask_index"_v] = kBoxSprite;
        });
        run.at(
            1, [&](Frame&) { fish = instance_find(obj_npc_fish_inFlesh, 0); }, When::BeginStep);
        run.at(3, [&](Frame&) {
            if (c.link == 1)
            {
                instance_destroy(instance_find(obj_wall_unbreakable, 0));
            }
            if (c.hitAt3 && instance_exists(obj_npc_fish_inFlesh).truthy())
            {
                HitBoxRightOf(fish, -10, 10, "player");
            }
        });
        run.every([&](Frame& f) {
            if (goneAt == 0 && !instance_exists(obj_npc_fish_inFlesh).truthy())
            {
                goneAt = f.number();
            }
        });
        run.at(6, [&](Frame&) { monsters = instance_number(obj_npc_fishMonster).toInt(); });
        run.frames(6);
        const GameResult result = run.start();
        ExpectClean(result);
        EXPECT_EQ(goneAt, c.goneAt);
        EXPECT_EQ(monsters, c.monsters);
    }
}

}  // namespace flesh_test
