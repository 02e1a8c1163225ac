// obj_grass_1: grass to hide in. Its hiding volume comes two steps after it (so that it copies the
// sprite the room's creation code gave it), and from the first full night on it shows its
// night_sprite (the sprite it was made with, unless a child type chose another).
#include "game/lighting/lighting_shared.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_grass_1)

GAME_EVENT(obj_grass_1, Create, 0)
{
    event_inherited();
    alarm_set(0, 2);
    self["night_sprite"_v] = self["sprite_index"_v];
    self["hideCollision_id"_v] = noone;
}

GAME_EVENT(obj_grass_1, Alarm, 0)
{
    props::MakeHideVolume(self);
}

GAME_EVENT(obj_grass_1, Step, 0)
{
    if (lighting_shared::FullNight())
    {
        self["sprite_index"_v] = self["night_sprite"_v];
    }
}

// A plant whose night look has no sprite shows nothing, as the default drawing would.
GAME_EVENT(obj_grass_1, Draw, 0)
{
    props::DrawSelfIfShown(self);
}

}  // namespace game
