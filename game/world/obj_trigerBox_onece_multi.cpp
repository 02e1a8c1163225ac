// obj_trigerBox_onece_multi: a one-shot switch for up to ten targets. The first step an instance
// of its `interaction_obj` overlaps it, it inverts every listed target and removes itself.
#include "game/world/ActivationLink.h"

namespace game
{

namespace obj_trigerBox_onece_multi_detail
{

constexpr double kWhite = 16777215;
constexpr double kDarkGrey = 4210752;

}  // namespace obj_trigerBox_onece_multi_detail

GAME_EVENT(obj_trigerBox_onece_multi, PreCreate, 0)
{
    event_inherited();
    self["interaction_obj"_v] = obj_player;
    link_clear_slots(self);
}

GAME_EVENT(obj_trigerBox_onece_multi, Create, 0)
{
    event_inherited();
    self["activate"_v] = false;
    link_build_targets(self);
}

GAME_EVENT(obj_trigerBox_onece_multi, Step, 0)
{
    using namespace obj_trigerBox_onece_multi_detail;
    const Value who = self["interaction_obj"_v];
    if (instance_exists(who).truthy() && place_meeting(self["x"_v], self["y"_v], who).truthy())
    {
        self["activate"_v] = self["activate"_v].get().truthy() ? 0.0 : 1.0;
        link_toggle_targets(self);
        instance_destroy();
    }
    self["image_blend"_v] = self["activate"_v] == Value(true) ? kWhite : kDarkGrey;
}

GAME_EVENT(obj_trigerBox_onece_multi, CleanUp, 0)
{
    link_free_list(self, "activate_inst_list"_v);
}

}  // namespace game
