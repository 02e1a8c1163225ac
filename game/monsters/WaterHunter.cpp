// The water hunters' shared methods (WaterHunter.h).
#include "game/monsters/WaterHunter.h"

#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_pathFunction.h"

namespace game::water_hunter
{

namespace water_hunter_detail
{
// The frame's state switch with both hearing states.
const hunter::Config kSwitch{.hears = true};

void HoldBodyLight(Inst self, const Config& c, const Value& scale, const Value& alpha)
{
    // A height of 0 means the states leave the light alone, so the call is skipped and
    // main_light_id is not read.
    if (c.bodyLight > 0)
    {
        call_method(self["view_light_set"_v], self["main_light_id"_v], self["x"_v],
                    self["y"_v] - Value(c.bodyLight), scale, alpha);
    }
}

Value Route(Inst self, const Config& c, Var path, const Value& speed, double tolX, double tolY)
{
    // The result goes back unchanged through the state methods to whoever called them. The
    // caller's path variable keeps wander, search and chase routes apart.
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self[path], GridOf(c), speed, tolX, tolY, undefined);
}
}  // namespace water_hunter_detail
using namespace water_hunter_detail;

Value GridOf(const Config& c)
{
    return c.swims ? global["unbreakable_swim_grid"_v] : global["nomal_grid"_v];
}

void Dispatch(Inst self, const Value& seen)
{
    // kSwitch is shared by both hunters and never changes; what differs between them lies in the
    // methods bound to self.
    hunter::Dispatch(self, kSwitch, seen);
}

Value WanderTargetPosSet(Inst self, const Config& c)
{
    // A configured half-size wins over the instance's own range. Otherwise half the range is taken
    // and truncated, so a wander_range_x of 301 gives 150.
    const Value rx = c.wanderX > 0 ? Value(c.wanderX) : IntDivide(self["wander_range_x"_v], 2);
    const Value ry = c.wanderY > 0 ? Value(c.wanderY) : IntDivide(self["wander_range_y"_v], 2);
    // Goals are drawn around the creation point, not the current place, so repeated wandering does
    // not drift away from home.
    const Value tx = self["first_x"_v] + irandom_range(-rx, rx);
    const Value ty = self["first_y"_v] + irandom_range(-ry, ry);
    // The border of 200 can pull a goal in: with first_x 300 and a draw of -250, the sum of 50
    // becomes 200.
    self["target_x"_v] = clamp(tx, 200, self["room_width"_v] - Value(200));
    self["target_y"_v] = clamp(ty, 200, self["room_height"_v] - Value(200));
    return undefined;
}

Value StateWander(Inst self, const Config& c)
{
    // The goal method is passed by its variable name, so the one that CreateStates stored under
    // that name must stay in step with this string.
    hunter::PickGoalAtStart(self, "wander_target_pos_set"_v, GridOf(c), c.wanderTries);
    hunter::Animate("run");
    HoldBodyLight(self, c, 1, 0.3);
    return Route(self, c, "path_wander"_v, c.wanderSpeed, 20, 20);
}

Value SearchTargetPosSet(Inst self, const Config& c)
{
    const Value inset = c.searchInset;
    // The goal is the last heard place, held inside the room: with an inset of 100 in a room 2000
    // wide, a trace at 1990 gives 1900.
    self["target_x"_v] = clamp(self["audio_trace_x"_v], inset, self["room_width"_v] - inset);
    self["target_y"_v] = clamp(self["audio_trace_y"_v], inset, self["room_height"_v] - inset);
    return undefined;
}

Value StateSearchArea(Inst self, const Config& c)
{
    hunter::PickGoalAtStart(self, "search_target_pos_set"_v, GridOf(c), 3);
    hunter::Animate(c.moveAnimation);
    HoldBodyLight(self, c, 1, 0.3);
    return Route(self, c, "path_search"_v, c.searchSpeed, 20, 20);
}

Value StateChase(Inst self, const Config& c, const Value& seen)
{
    // The timer is 0 only on the state's first step, which keeps the cry from starting again on
    // every step of the chase.
    if (c.chaseCry >= 0 && self["state_timer"_v] == Value(0))
    {
        hunter::PlayOn(self["sfx_emitter"_v], c.chaseCry, Value(0.1) * global["sfx_vol"_v]);
    }
    const bool present = instance_exists(seen).truthy();
    // Once the quarry is gone, the hunter's own position stands in for it, so of(seen) is never
    // read for a missing instance and the route has a goal at hand.
    const Value gx = present ? of(seen)["x"_v].get() : self["x"_v].get();
    const Value gy = present ? of(seen)["y"_v].get() : self["y"_v].get();
    // A goal in a usable cell is taken as it is. Otherwise target_x and target_y are not written
    // here, and the blocked position is handed to check_freeCell_on_path.
    if (check_cell(gx, gy, GridOf(c)).truthy())
    {
        self["target_x"_v] = gx;
        self["target_y"_v] = gy;
    }
    else
    {
        check_freeCell_on_path(gx, gy, GridOf(c));
    }
    hunter::Animate(c.moveAnimation);
    // A new random opacity each step makes the light flicker, at three times the scale it has in
    // the wander and the search.
    HoldBodyLight(self, c, 3, random_range(0.1, 0.9));
    // Touching the quarry only raises the flag; the chase still plans its route in this step.
    // Nothing here lowers the flag again.
    if (present && place_meeting(self["x"_v], self["y"_v], seen).truthy())
    {
        self["state_attack_check"_v] = true;
    }
    // The global factor is read every step, so a change takes effect during a running chase: a
    // chaseSpeed of 4 at a factor of 1.5 gives 6.
    const Value speed =
        c.chaseScaled ? Value(c.chaseSpeed) * global["chase_speed"_v] : Value(c.chaseSpeed);
    return Route(self, c, "path_chase"_v, speed, c.chaseTolX, c.chaseTolY);
}

Value StateAttack(Inst self)
{
    bool run = true;
    hunter::Animate("attack");
    if (self["attack_end"_v] == Value(true))
    {
        // The flag is used up here. Left true, it would end the next attack on its first step.
        self["attack_end"_v] = false;
        run = false;
    }
    // The timer gets the same answer as the caller: true while the attack goes on, false on the
    // step that ends it.
    timer_reset(run);
    return run;
}

Value StateAlert(Inst self)
{
    bool run = true;
    if (self["state_timer"_v] == Value(0))
    {
        self["path_speed"_v] = 0;
        hunter::PlayOn(self["sfx_emitter"_v], 42, Value(0.1) * global["sfx_vol"_v]);
    }
    // With the timer counting 0, 1, 2, the first two steps return true and the third returns
    // false.
    if (self["state_timer"_v] >= Value(2))
    {
        run = false;
    }
    timer_reset(run);
    return run;
}

Value HandSet(Inst self, const Config& c)
{
    self["hand_origin_x"_v] = self["x"_v];
    self["hand_origin_y"_v] = self["y"_v];
    // A direction of 90 points up the screen, so with a reach of 60 the hand sits at the owner's x
    // and at y - 60.
    self["hand_x"_v] = self["hand_origin_x"_v] + lengthdir_x(c.hand, self["direction"_v]);
    self["hand_y"_v] = self["hand_origin_y"_v] + lengthdir_y(c.hand, self["direction"_v]);
    // A hunter killed in its Step has let its hand go before the Step places it.
    const Value hand = self["hand_id"_v];
    if (!instance_exists(hand).truthy())
    {
        return undefined;
    }
    of(hand)["x"_v] = self["hand_x"_v];
    of(hand)["y"_v] = self["hand_y"_v];
    return undefined;
}

void FreeHand(Inst self)
{
    // Both tests let this run when the hand or the list has already gone. The list is a data
    // structure that does not end with the instance, so it needs its own destroy.
    if (instance_exists(self["hand_id"_v]).truthy())
    {
        instance_destroy(self["hand_id"_v]);
    }
    const Value list = self["hand_interact_list"_v];
    if (ds_exists(list, 2).truthy())
    {
        ds_list_destroy(list);
    }
}

Value FootstepGain()
{
    // An integer of 3 with sfx_vol at 0.5 gives 0.3. The value comes from the running event, so
    // this has meaning only inside an animation event.
    return hunter::EventField("integer") / Value(5) * global["sfx_vol"_v];
}

void CreateStates(Inst self, const Bound& methods, const Creature& look, double searchLength,
                  bool seesCarrots)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["attack_end"_v] = false;
    self["audio_npc_anim_sounds"_v] = methods.animSounds;
    skeleton_animation_set("idle");
    skeleton_animation_mix("idle", "run", 0.5);
    skeleton_animation_mix("run", "idle", 0.5);
    customSpeed_create();
    self["view_light_set"_v] = methods.viewLightSet;
    self["state"_v] = "idle";
    self["state_timer"_v] = 0;
    // Kept as the centre of WanderTargetPosSet's box; moving it later would shift the whole wander
    // area.
    self["first_x"_v] = x;
    self["first_y"_v] = y;
    self["state_idle"_v] = methods.stateIdle;
    self["path_wander"_v] = noone;
    self["wander_target_pos_set"_v] = methods.wanderTargetPosSet;
    self["state_wander"_v] = methods.stateWander;
    // Until something is heard, the trace is the creation point, so a search started early still
    // has a goal.
    self["audio_trace_x"_v] = x;
    self["audio_trace_y"_v] = y;
    self["path_search"_v] = noone;
    self["search_target_pos_set"_v] = methods.searchTargetPosSet;
    self["state_search_area"_v] = methods.stateSearchArea;
    self["search_length"_v] = searchLength;
    self["search_direction"_v] = 0;
    self["search_direction_target"_v] = 0;
    self["search_direction_range"_v] = look.cone;
    self["search_start_x"_v] = x;
    // The eye sits above the origin: at y 400 with an eye of 80, the search starts at 320.
    self["search_start_y"_v] = y - Value(look.eye);
    const Value list = ds_list_create();
    ds_list_add(list, obj_player_collision);
    if (seesCarrots)
    {
        ds_list_add(list, obj_item_carrot);
    }
    self["search_obj_list"_v] = list;
    self["search_eye"_v] = methods.searchEye;
    self["path_chase"_v] = noone;
    self["state_attack_check"_v] = false;
    self["state_chase"_v] = methods.stateChase;
    self["state_attack"_v] = methods.stateAttack;
    const Value hands = ds_list_create();
    ds_list_add(hands, obj_rabbitHouse_door_controller);
    self["hand_interact_list"_v] = hands;
    // The owner holds this instance by id: HandSet moves it and FreeHand destroys it, together
    // with the list made above.
    self["hand_id"_v] = instance_create_layer(x, y, self["layer"_v], obj_npc_hand);
    self["hand_set"_v] = methods.handSet;
    // Starting the target at the owner's own place gives Route defined coordinates before a state
    // has picked a goal.
    self["target_x"_v] = x;
    self["target_y"_v] = y;
    self["path_break_reason"_v] = "noone";
    self["debug_path"_v] = methods.debugPath;
}

}  // namespace game::water_hunter
