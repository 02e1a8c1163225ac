// The kinds of danger a playing room may hold: its hazards and the creatures that hurt the player
// or turn into something that does.
#pragma once

#include "game/core/Objects.h"
#include "game/core/Register.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLinks.h"

#include <algorithm>
#include <iterator>

namespace gametest
{

inline constexpr game::Obj kRoomDangers[] = {
    game::obj_npc_sawTrap,
    game::obj_thornFlower,
    game::obj_monsterSpowner,
    game::obj_foxSpowner,
    game::obj_npc_fleshMonster_spowner,
    game::obj_npc_catGuard,
    game::obj_npc_fish,
    game::obj_npc_rabbit,
    game::obj_npc_catBiter,
    game::obj_npc_foxBiter,
    game::obj_npc_foxPolice,
    game::obj_npc_foxWitch,
    game::obj_npc_foxScreamer,
    game::obj_npc_rabbit_monster,
    game::obj_npc_rabbitWalker,
    game::obj_npc_rabbitArcher,
    game::obj_npc_rabbit_babyMonster,
    game::obj_npc_fishMonster,
    game::obj_npc_franken,
    game::obj_npc_franken_sick,
    game::obj_npc_thornSnail,
    game::obj_npc_fleshMonster_small,
    game::obj_npc_fleshMonster_big,
    game::obj_npc_sawHuman,
    game::obj_npc_waterMouth_creater,
    game::obj_npc_waterMouth,
    game::obj_npc_monster_teeth,
    game::obj_npc_corn_teeth,
};

// How dark the room comes to as a player plays it: its darkness target, deepened by every darkness
// adder its levers drive and every lit toggle flower its switches put out. At 1 or more the room
// comes to night.
inline double RoomDarkness(const game::RoomPlacement& placement)
{
    using namespace game;
    double darkness = 0;
    for (const RoomPlacedInstance& i : placement.instances)
    {
        darkness += i.object == obj_light_manager.index
                        ? RoomNumberOf(GameRows(), i, "target_shadow_alpha", 0)
                    : i.object == obj_shadowAdd.index
                        ? RoomNumberOf(GameRows(), i, "target_shadow_alpha_add", 0.2)
                    : i.object == obj_toggleFlower.index
                        ? RoomNumberOf(GameRows(), i, "shadow_alpha_add", 0.5)
                        : 0;
    }
    return darkness;
}

// The creatures that hurt no one by day and turn into their monsters at full night (a fish into
// a fish monster, a rabbit villager into a rabbit monster), and the corn teeth, which is dead corn
// short of full night.
inline constexpr game::Obj kNightDangers[] = {game::obj_npc_fish, game::obj_npc_rabbit,
                                              game::obj_npc_corn_teeth};

// How many blood flowers a player may pick in the room: its blood flowers, the guarded flowers and
// the switched flowers that count as one, its hearts, the meat shrine's scene, and the boxes and
// chests that hold one.
inline int BloodFlowersOf(const game::RoomPlacement& placement)
{
    using namespace game;
    int flowers = 0;
    for (const RoomPlacedInstance& i : placement.instances)
    {
        const RoomAssign* holds = RoomAssignOf(GameRows(), i, "item_obj_index");
        for (const Obj type : {obj_bloodFlower, obj_protectedFlower, obj_toggleFlower, obj_heart,
                               obj_humanHouse_shrine_meat_text})
        {
            flowers += IsRoomObjectOf(i.object, type.index) ? 1 : 0;
        }
        flowers += holds != nullptr && holds->number == obj_bloodFlower.index ? 1 : 0;
    }
    return flowers;
}

// The creatures of kRoomDangers that hunt a player but never hurt one: the rabbit archer, whose
// bow shoots nothing and strikes nothing.
inline constexpr game::Obj kHarmless[] = {game::obj_npc_rabbitArcher};

// Whether the placed instance is a danger of its room as a player plays it: one of its dangers
// that can hurt (none of kHarmless), but of the night's, one in a room that comes to night (in any
// other they trade and talk), and of the thorn flowers, one that opens at a count of blood flowers
// the room holds (one that never opens hurts no one).
inline bool IsRoomDanger(const game::RoomPlacement& placement, const game::RoomPlacedInstance& i)
{
    using namespace game;
    const auto of = [&](Obj type) { return IsRoomObjectOf(i.object, type.index); };
    return i.placed && std::any_of(std::begin(kRoomDangers), std::end(kRoomDangers), of) &&
           std::none_of(std::begin(kHarmless), std::end(kHarmless), of) &&
           (RoomDarkness(placement) >= 1 ||
            std::none_of(std::begin(kNightDangers), std::end(kNightDangers), of)) &&
           (!of(obj_thornFlower) ||
            RoomNumberOf(GameRows(), i, "bloomNumb", 1) <= BloodFlowersOf(placement));
}

}  // namespace gametest
