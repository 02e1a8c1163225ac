// The hunters met as a player meets them: the game starts in a table room that holds the family,
// as the shipped data file lays it out, with the real player at the room's spawn, at full night.
// The player plays the room as the world walk does (through the doors of the walls across it)
// until no wall stands between it and a hunter of the family, then walks with the keys towards
// the nearest such until it is a few cells away and stands there; the hunter sees it, comes and
// hurts it (the rabbit archer, whose bow never hurts, runs at it), at the slowest and at the
// fastest of the chase speeds. The room's other creatures and hazards are taken out once the player
// walks at the hunter, so that the hurt is the hunter's. Franken is met where a sick franken
// sleeps: the player plays the room as the world walk does, picking its night flowers with the
// keys, and the franken that one wakes comes and lands on it.
#include "game/monsters/HunterStage.h"
#include "game/walk/Walker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace hunter_meet_test
{

using namespace huntertest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

struct Level
{
    const char* difficulty;
    double chaseSpeed;
};
constexpr Level kLevels[] = {{"veryVery_easy", 0.77}, {"hard", 1.3}};

struct Meet
{
    const char* name;
    const char* room;
    Obj type;
    bool hurts = true;
};

void PrintTo(const Meet& meet, std::ostream* out)
{
    *out << meet.name << " in " << meet.room;
}

void Press(int key, bool down)
{
    call(down ? BuiltinFn<"keyboard_key_press">() : BuiltinFn<"keyboard_key_release">(), key);
}

// The keys a player holds to walk towards a point: each axis's key while the point is farther than
// kNear along it; none once the player has come within `stand` of it (it stands from then on).
// With `toDoorways`, a player held back across by a wall goes down to the floor, where the walls
// across a room have their doorways, and on through.
class Approach
{
public:
    explicit Approach(double stand, bool toDoorways = false)
        : stand_(stand), toDoorways_(toDoorways)
    {}

    // Lets go of the keys that whoever played before it may hold: a walking key held the other
    // way would cancel the one it presses, the use key holds the player to a handle, and the run
    // and crouch keys change its pace.
    void TakeOver()
    {
        for (Held& held : held_)
        {
            Press(held.key, false);
            held.down = false;
        }
        for (const int key : {int{' '}, int{'E'}, 162})
        {
            Press(key, false);
        }
    }

    void Step(double px, double py, double tx, double ty)
    {
        constexpr double kNear = 60;
        constexpr int kHeldBack = 10;  // frames without a step across while keys ask for one
        stood_ = stood_ || std::hypot(tx - px, ty - py) < stand_;
        const bool across = !stood_ && std::abs(tx - px) > kNear;
        heldBack_ = across && std::abs(px - lastX_) < 0.5 ? heldBack_ + 1 : 0;
        lastX_ = px;
        const bool toFloor = toDoorways_ && heldBack_ >= kHeldBack;
        const bool want[] = {!stood_ && !toFloor && ty - py < -kNear, across && tx - px < 0,
                             !stood_ && (toFloor || ty - py > kNear), across && tx - px > 0};
        for (size_t k = 0; k < std::size(held_); ++k)
        {
            if (held_[k].down != want[k])
            {
                Press(held_[k].key, want[k]);
                held_[k].down = want[k];
            }
        }
    }

private:
    struct Held
    {
        int key;
        bool down;
    };
    Held held_[4] = {{'W', false}, {'A', false}, {'S', false}, {'D', false}};
    double stand_;
    bool toDoorways_;
    bool stood_ = false;
    double lastX_ = 0;
    int heldBack_ = 0;
};

class HunterMeet : public testing::TestWithParam<Meet>
{};

// The nearest of the room's hunters of the type with no wall between it and the player, who can
// walk straight at it across open floor; else noone.
Value InView(Obj type, double px, double py)
{
    Value best = noone;
    double nearest = 1e9;
    for (Inst h : with(type))
    {
        const double hx = h["x"_v].get().real(), hy = h["y"_v].get().real();
        const double d = std::hypot(hx - px, hy - py);
        // No wall between them at the body's height nor at the feet.
        if (d < nearest &&
            collision_line(px, py - 40, hx, hy - 40, obj_wall, false, true) == Value(noone) &&
            collision_line(px, py - 10, hx, hy - 10, obj_wall, false, true) == Value(noone))
        {
            nearest = d;
            best = h["id"_v].get();
        }
    }
    return best;
}

TEST_P(HunterMeet, ThePlayerWalksFromTheSpawnTowardsTheHunterWhichComesAndHurtsIt)
{
    const Meet& m = GetParam();
    constexpr int kLimit = 900;     // frames from the first step towards it to the hurt
    constexpr double kStand = 320;  // the player stops this far from the hunter
    const RoomDecl* room = roomwalk::RoomNamed(m.room);
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(m.room);
    ASSERT_FALSE(exits.empty());
    for (const Level& level : kLevels)
    {
        SCOPED_TRACE(level.difficulty);
        const std::string verdict = roomwalk::RunApart(
            std::string("meet_") + m.name, [&](const std::filesystem::path& output) -> std::string {
                Value hunter = noone;
                int frame = 0, metAt = 0, hurtAt = 0;
                bool ranAt = false;
                double hpBefore = 0;
                std::string trace;
                Approach approach(kStand);
                const std::string played = roomwalk::PlayExit(
                    *room, -1, exits.front(), output, roomwalk::Light::Night, [&] {
                        if (++frame == 1)
                        {
                            global["difficulty"_v] = level.difficulty;
                            global["chase_speed"_v] = level.chaseSpeed;
                        }
                        const Value player = instance_find(obj_player, 0);
                        const double px = Num(player, "x"_v), py = Num(player, "y"_v);
                        if (metAt == 0)
                        {
                            hunter = InView(m.type, px, py);
                            if (hunter == Value(noone))
                            {
                                return roomwalk::Watch::Walk;
                            }
                            TakeOutAllBut(hunter);
                            hpBefore = Num(player, "hp"_v);
                            metAt = frame;
                            // The keys let go of in one frame, pressed anew from the next.
                            approach.TakeOver();
                            return roomwalk::Watch::Stand;
                        }
                        if (frame - metAt > kLimit)
                        {
                            return roomwalk::Watch::End;
                        }
                        const double hx = Num(hunter, "x"_v), hy = Num(hunter, "y"_v);
                        approach.Step(px, py, hx, hy);
                        if (instance_exists(hunter).truthy())
                        {
                            const Value state = of(hunter)["state"_v].get();
                            ranAt = ranAt || state == Value("chase") || state == Value("attack");
                            if ((frame - metAt) % 20 == 0)
                            {
                                trace += std::to_string(frame - metAt) + " " + state.text() +
                                         " h " + std::to_string(std::lround(hx)) + "," +
                                         std::to_string(std::lround(hy)) + " p " +
                                         std::to_string(std::lround(px)) + "," +
                                         std::to_string(std::lround(py)) + "\n";
                            }
                        }
                        if (Num(player, "hp"_v) < hpBefore)
                        {
                            hurtAt = frame - metAt;
                            return roomwalk::Watch::End;
                        }
                        return roomwalk::Watch::Stand;
                    });
                if (metAt == 0)
                {
                    return std::string("the player never saw a ") + m.name + ": " + played;
                }
                if (!ranAt)
                {
                    return "the hunter never ran at the player\n" + trace;
                }
                // A blow that takes the last heart ends the room before the watch sees it:
                // the game over follows, and once met, only the hunter is left to strike it.
                const bool killed = played.find("the player was killed") != std::string::npos;
                if (m.hurts && hurtAt == 0 && !killed)
                {
                    return "the player was not hurt in " + std::to_string(kLimit) + " frames\n" +
                           trace;
                }
                if (!m.hurts && (hurtAt != 0 || killed))
                {
                    return std::string("hurt by something else");
                }
                return killed ? roomwalk::kClean : played;
            });
        EXPECT_EQ(verdict, roomwalk::kClean);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, HunterMeet,
    testing::Values(Meet{"fox_biter", "map_foxPolice_3_1", obj_npc_foxBiter},
                    Meet{"rabbit_monster", "map_market_3", obj_npc_rabbit_monster},
                    Meet{"rabbit_archer", "map_rabbitVill_4", obj_npc_rabbitArcher, false},
                    Meet{"teeth_monster", "map_rabbitVill_4_3", obj_npc_monster_teeth},
                    Meet{"cat_biter", "map_heartLake_9_1", obj_npc_catBiter},
                    Meet{"fish_monster", "map_heartLake_3", obj_npc_fishMonster},
                    Meet{"ship_undertaker", "map_market_hospital_2_4", obj_npc_shipUndertaker}),
    [](const testing::TestParamInfo<Meet>& info) { return std::string(info.param.name); });

// The franken of a room whose sick frankens wake at its first night flower, met by a player who
// plays the room at full night as the world walk plays it, from the spawn towards its night gate,
// until the flower has woken a franken (the room's other creatures, the dead humans too, then taken
// out); it then walks towards the franken with the keys until it is well within its sight and
// stands there: the franken comes and lands on it.
TEST(HunterMeetFranken, ThePlayerWhoPicksTheFlowersThatWakeAFrankenIsLandedOn)
{
    constexpr const char* kRoom = "map_foxPolice_8_2";
    const RoomDecl* room = roomwalk::RoomNamed(kRoom);
    ASSERT_NE(room, nullptr);
    const std::vector<roomwalk::Exit> exits = roomwalk::WalkableExits(kRoom);
    ASSERT_FALSE(exits.empty());
    const std::string verdict =
        roomwalk::RunApart("meet_franken", [&](const std::filesystem::path& output) -> std::string {
            double hp = -1;
            bool landed = false;
            Approach approach(400, true);
            std::string woke;
            const std::string played =
                roomwalk::PlayExit(*room, -1, exits.front(), output, roomwalk::Light::Night, [&] {
                    const Value player = instance_find(obj_player, 0);
                    const double now = Num(player, "hp"_v);
                    if (woke.empty() && instance_exists(obj_npc_franken).truthy())
                    {
                        woke = "woken by night flower " + global["nightFlower"_v].get().text();
                        TakeOutAllBut(instance_find(obj_npc_franken, 0));
                        // The dead humans too, which wake as saw humans beside a player on its
                        // way to the franken.
                        for (Inst dead : with(obj_npc_deadHuman_parent))
                        {
                            call(BuiltinFn<"instance_destroy">(), dead["id"_v].get(), false);
                        }
                    }
                    // A hurt while a franken stands over the player: its landing's box reaches
                    // 119 to each side of its foot and 32 below.
                    if (hp >= 0 && now < hp && instance_exists(obj_npc_franken).truthy())
                    {
                        const Value f = instance_nearest(Num(player, "x"_v), Num(player, "y"_v),
                                                         obj_npc_franken);
                        landed = std::abs(Num(f, "x"_v) - Num(player, "x"_v)) < 119 + 30 + 40 &&
                                 std::abs(Num(f, "y"_v) - Num(player, "y"_v)) < 120;
                    }
                    hp = now;
                    // Once a franken is awake the player walks towards it with the keys until it
                    // is well within its sight, and stands there.
                    if (!woke.empty() && !landed)
                    {
                        const Value f = instance_find(obj_npc_franken, 0);
                        approach.Step(Num(player, "x"_v), Num(player, "y"_v), Num(f, "x"_v),
                                      Num(f, "y"_v));
                    }
                    return landed         ? roomwalk::Watch::End
                           : woke.empty() ? roomwalk::Watch::Walk
                                          : roomwalk::Watch::Stand;
                });
            if (landed)
            {
                return roomwalk::kClean;
            }
            return "no franken landed on the player (" + (woke.empty() ? "none woke" : woke) +
                   "): " + played;
        });
    EXPECT_EQ(verdict, roomwalk::kClean);
}

}  // namespace hunter_meet_test
