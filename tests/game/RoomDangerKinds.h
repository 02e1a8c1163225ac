// The kinds of danger a playing room may hold: its hazards and the creatures that hurt the player
// or turn into something that does.
#pragma once

#include "game/core/Objects.h"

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

}  // namespace gametest
