// The instance built-ins over the collision, movement, query and game-flow cores: place_*,
// instance_place / position / nearest / furthest / number, position_*, collision_*, move_*,
// room_goto and its relatives, game_end and game_restart. Each front end reads its arguments,
// calls the core and writes the result: instances as their ids, noone (-4) for none, tests as
// booleans. The *_list forms (Function_CollisionLists.h) are registered with them.
//
// Thread: main thread.
#pragma once

namespace runner
{

void RegisterInstanceFunctions();

}  // namespace runner
