// obj_npc_fish_inFlesh: a fish fused into flesh, which does not pulse. It may be tied to another
// instance (target_id) and dies once that is gone; on "veryVery_easy" an instance marked with
// difficulty_destroy removes itself and releases nothing. Otherwise its death releases a fish
// monster where it stood.
#include "game/core/Creatures.h"
#include "game/monsters/Flesh.h"

namespace game
{

namespace obj_npc_fish_inFlesh_detail
{
const flesh::Config kFlesh{.hp = stats::obj_npc_fish_inFlesh.hp,
                           .barY = 40,
                           .squash = 0,
                           .margin = 50,
                           .bleedY = 50,
                           .healY = 100,
                           .shadowX = 4,
                           .shadowY = 2};

bool Spared(Inst self)
{
    return global["difficulty"_v] == Value("veryVery_easy") &&
           self["difficulty_destroy"_v] == Value(true);
}
}  // namespace obj_npc_fish_inFlesh_detail

GAME_EVENT(obj_npc_fish_inFlesh, PreCreate, 0)
{
    event_inherited();
    self["target_id"_v] = noone;
    self["difficulty_destroy"_v] = false;
}

GAME_EVENT(obj_npc_fish_inFlesh, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    flesh::Create(self, obj_npc_fish_inFlesh_detail::kFlesh);
}

GAME_EVENT(obj_npc_fish_inFlesh, Step, 0)
{
    using namespace obj_npc_fish_inFlesh_detail;
    flesh::Hurt(self, kFlesh);
    const Value link = self["target_id"_v];
    if (link != Value(noone) && !instance_exists(link).truthy())
    {
        instance_destroy();
    }
    flesh::Regrow(self, kFlesh);
    if (Spared(self))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_npc_fish_inFlesh, Draw, 0)
{
    flesh::Draw(self, obj_npc_fish_inFlesh_detail::kFlesh);
}

GAME_EVENT(obj_npc_fish_inFlesh, Destroy, 0)
{
    event_inherited();
    if (global["difficulty"_v] != Value("veryVery_easy") ||
        self["difficulty_destroy"_v] == Value(false))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_fishMonster);
    }
}

}  // namespace game
