// obj_humanHouse_shrine_flesh_Alice: the flesh shrine with Alice in it; it plays "idle" until a
// scene sets "shake".
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_humanHouse_shrine_flesh_Alice)

GAME_EVENT(obj_humanHouse_shrine_flesh_Alice, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
}

}  // namespace game
