// obj_lever: a switch the player pulls through its handle. Each pull inverts the lever and every
// linked target, sounds, leaves a noise trace and squashes the sprite, which then settles by an
// eighth of the remaining gap per step; the lever is mirrored and white while on, unmirrored and
// dark grey while off.
#include "game/framework/sc_search.h"
#include "game/items/sc_hand.h"
#include "game/world/ActivationLink.h"

namespace game
{

namespace obj_lever_detail
{

constexpr double kHandleDy = -100;
constexpr double kPullSound = 82;
constexpr double kWhite = 16777215;
constexpr double kDarkGrey = 4210752;

}  // namespace obj_lever_detail

GAME_EVENT(obj_lever, PreCreate, 0)
{
    event_inherited();
    self["activate"_v] = false;
    link_clear_slots(self);
}

GAME_EVENT(obj_lever, Create, 0)
{
    event_inherited();
    self["handle_id"_v] = handle_create(self["id"_v], 0, obj_lever_detail::kHandleDy);
    self["target_x_scale"_v] = 1;
    self["target_y_scale"_v] = 1;
    link_build_targets(self);
}

GAME_EVENT(obj_lever, Step, 0)
{
    using namespace obj_lever_detail;
    const Value vol = global["sfx_vol"_v];
    const Value handle = self["handle_id"_v];
    if (instance_exists(handle).truthy() && handle_get(handle) == Value(true))
    {
        self["activate"_v] = self["activate"_v].get().truthy() ? 0.0 : 1.0;
        self["image_xscale"_v] = self["activate"_v] == Value(true) ? -0.5 : 0.5;
        self["image_yscale"_v] = 1.5;
        audio_play_sound(kPullSound, 0, false);
        audio_sound_gain(kPullSound, vol, 0);
        audio_trace_create(self["x"_v].get(), self["y"_v].get(), 1);
        link_toggle_targets(self);
    }
    const bool on = self["activate"_v] == Value(true);
    self["image_blend"_v] = on ? kWhite : kDarkGrey;
    self["target_x_scale"_v] = on ? -1 : 1;
    self["image_xscale"_v] += (self["target_x_scale"_v] - self["image_xscale"_v]) / 8;
    self["image_yscale"_v] += (self["target_y_scale"_v] - self["image_yscale"_v]) / 8;
}

GAME_EVENT(obj_lever, CleanUp, 0)
{
    link_free_list(self, "activate_inst_list"_v);
}

}  // namespace game
