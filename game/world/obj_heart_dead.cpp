// obj_heart_dead: what a destroyed heart leaves: it stands, lit red, for the rest of the room.
#include "game/world/HeartLight.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_heart_dead)

// The parent's Create does not run.
GAME_EVENT(obj_heart_dead, Create, 0)
{
    self["activate"_v] = true;
    self["light"_v] = heart_light::Make(self, 3.6);
}

}  // namespace game
