// The ghosts that come out of a destroyed heart: they stand on the ghost apparition, drift out to
// the point the heart gave them by a sixteenth of the way a step, face a random side, and fade in
// their Draw by 0.002 a drawn frame until they are gone (450 drawn frames from 0.9). Six human
// ghosts take one of six pictures and start no animation; the rabbit ghost wears one of its three
// skins; the others keep their own looks.
#include "game/villagers/Ghost.h"

namespace game
{

namespace ghost_in_heart_detail
{

constexpr double kEase = 16;
constexpr double kFade = 0.002;

}  // namespace ghost_in_heart_detail

GAME_INHERITED_PRECREATE(obj_ghostInHeart_parent)

GAME_EVENT(obj_ghostInHeart_parent, Create, 0)
{
    event_inherited();
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v];
    self["image_xscale"_v] = choose(-1, 1);
}

GAME_EVENT(obj_ghostInHeart_parent, Step, 0)
{
    namespace gh = ghost_in_heart_detail;
    event_inherited();
    self["first_x"_v] += (self["target_x"_v] - self["first_x"_v]) / Value(gh::kEase);
    self["first_y"_v] += (self["target_y"_v] - self["first_y"_v]) / Value(gh::kEase);
}

// The apparition's own Draw does not run: the ghost shows at its own opacity, which it spends.
GAME_EVENT(obj_ghostInHeart_parent, Draw, 0)
{
    self["now_ghost_alpha"_v] = self["ghost_alpha"_v];
    ghost::DrawApparition(self, self["now_ghost_alpha"_v]);
    self["ghost_alpha"_v] -= ghost_in_heart_detail::kFade;
    if (self["ghost_alpha"_v] <= Value(0))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_ghostInHeart_human, PreCreate, 0)
{
    event_inherited();
    self["is_sceleton"_v] = false;
}

GAME_EVENT(obj_ghostInHeart_human, Create, 0)
{
    event_inherited();
    self["sprite_index"_v] = choose(655, 412, 142, 231, 277, 42);
}

GAME_INHERITED_PRECREATE(obj_ghostInHeart_rabbit)

GAME_EVENT(obj_ghostInHeart_rabbit, Create, 0)
{
    event_inherited();
    skeleton_skin_set(choose("skin_default_1", "skin_default_2", "skin_default_3"));
}

}  // namespace game
