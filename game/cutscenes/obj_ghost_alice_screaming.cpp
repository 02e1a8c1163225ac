// obj_ghost_alice_screaming: the screaming ghost. A skeleton figure in the ghost family's look
// (anim_id kept playing, the face spr_face, tinted ghost_color) that fades in to ghost_alpha
// while its own activate is true and out while it is false, by a toggle_duration-th of the
// remaining way each drawn frame. Chained, and while target_obj names an instance that exists, a
// chain is drawn from it to that instance and the ghost is pulled towards it whenever they stand
// 400 pixels or more apart: each step it closes half the distance beyond 400 (at least a pixel),
// so that it trails a walking target by about a step beyond the chain's length.
#include "game/villagers/Ghost.h"
#include "game/villagers/HumanVillager.h"

#include <algorithm>

namespace game
{

namespace obj_ghost_alice_screaming_detail
{

constexpr double kChainLength = 400;
constexpr double kPull = 2;
constexpr double kChainWidth = 3;
constexpr double kChainGrey = 8421504;
constexpr double kTargetPlayer = 497;

bool Held(Inst self)
{
    return self["chained"_v].get().truthy() && instance_exists(self["target_obj"_v]).truthy();
}

}  // namespace obj_ghost_alice_screaming_detail

GAME_EVENT(obj_ghost_alice_screaming, PreCreate, 0)
{
    event_inherited();
    ghost::Defaults(self);
    self["anim_id"_v] = "float";
    self["chained"_v] = false;
    self["target_obj"_v] = obj_ghost_alice_screaming_detail::kTargetPlayer;
    self["activate"_v] = true;
}

GAME_EVENT(obj_ghost_alice_screaming, Create, 0)
{
    skeleton_animation_set(self["anim_id"_v]);
    self["now_ghost_alpha"_v] = 0;
}

GAME_EVENT(obj_ghost_alice_screaming, Step, 0)
{
    using namespace obj_ghost_alice_screaming_detail;
    ghost::KeepLook(self);
    if (!Held(self))
    {
        return;
    }
    const Value target = self["target_obj"_v];
    const double tx = of(target)["x"_v].get().real();
    const double ty = of(target)["y"_v].get().real();
    const double x = self["x"_v].get().real();
    const double y = self["y"_v].get().real();
    const double apart = point_distance(x, y, tx, ty).real();
    if (apart < kChainLength)
    {
        return;
    }
    const double step = std::min(apart, std::max(1.0, (apart - kChainLength) / kPull));
    self["x"_v] = x + (tx - x) / apart * step;
    self["y"_v] = y + (ty - y) / apart * step;
}

GAME_EVENT(obj_ghost_alice_screaming, Draw, 0)
{
    using namespace obj_ghost_alice_screaming_detail;
    const Value target = self["activate"_v].get().truthy() ? self["ghost_alpha"_v].get() : Value(0);
    self["now_ghost_alpha"_v] += (target - self["now_ghost_alpha"_v]) / self["toggle_duration"_v];
    const Value a = self["now_ghost_alpha"_v];
    if (Held(self))
    {
        const Value other = self["target_obj"_v];
        draw_set_alpha(a);
        draw_line_width_color(self["x"_v], self["y"_v], of(other)["x"_v], of(other)["y"_v],
                              kChainWidth, kChainGrey, kChainGrey);
        draw_set_alpha(1);
    }
    self["image_blend"_v] = self["ghost_color"_v];
    self["image_alpha"_v] = a;
    human_villager::DrawFigure(self);
}

}  // namespace game
