// The villager family (RabbitVillager.h).
#include "game/villagers/RabbitVillager.h"

#include "game/dialogue/sc_gui.h"
#include "game/framework/sc_animcurve.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/items/sc_hand.h"
#include "game/items/sc_npc_change_item.h"
#include "game/lighting/lighting_shared.h"
#include "game/monsters/Creature.h"

#include <cmath>

namespace game::villager
{

namespace rabbit_villager_detail
{

// Uses the villager's own position and layer, so what replaces it or drops from it appears in the
// same place and depth order.
Value At(Inst self, Obj type)
{
    return instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], type);
}

// Needs both the easiest setting and the villager's own flag. The flag is read only on that
// setting, and PreCreate creates it only when asked to.
bool Exempt(Inst self)
{
    return global["difficulty"_v] == Value("veryVery_easy") &&
           self["difficulty_destroy"_v].get().truthy();
}

// The night form takes the villager's place, facing its way.
void TakeNightForm(Inst self, const Config& c)
{
    // The villager is destroyed first, yet its variables are read down to the end, so the instance
    // has to stay readable during this call. Step comes here only with hp above 0, so Destroy
    // leaves out its kill effects.
    instance_destroy();
    if (c.nightDropsReturn && self["return_item"_v] != Value(noone))
    {
        At(self, Obj{static_cast<int32_t>(self["return_item"_v].get().real())});
    }
    // A negative index means that there is no night form. The return item has been dropped by
    // then, so an exempt villager still leaves it.
    if (c.nightForm.index >= 0 && !(c.nightExempt && Exempt(self)))
    {
        const Value form = At(self, c.nightForm);
        of(form)["image_xscale"_v] = self["image_xscale"_v];
        if (c.handsOver)
        {
            // The trade goes on where it stood: after two of three trades the new form still has
            // one to go.
            for (const Var v :
                 {"input_item"_v, "return_item"_v, "item_change_limit"_v, "item_changed_numb"_v})
            {
                of(form)[v] = self[v];
            }
            of(form)["fish_wander_range_x"_v] = self["wander_range_x"_v];
            of(form)["fish_wander_range_y"_v] = self["wander_range_y"_v];
        }
    }
}

// Runs one state method per call; a true result keeps the state, a false one picks the next. A
// sitting villager leaves idle for wander or sit and wander for idle or sit, but sit leads only to
// wander. The others swap between idle and wander. The state is copied first, so a new one starts
// with the next call.
void Dispatch(Inst self, const Config& c)
{
    const Value state = self["state"_v];
    if (state == Value("idle"))
    {
        if (!call_method(self["state_idle"_v]).truthy())
        {
            self["state"_v] = c.sits ? choose("wander", "sit") : Value("wander");
        }
    }
    else if (state == Value("wander"))
    {
        if (!call_method(self["state_wander"_v]).truthy())
        {
            self["state"_v] = c.sits ? choose("idle", "sit") : Value("idle");
        }
    }
    else if (c.sits && state == Value("sit"))
    {
        if (!call_method(self["state_sit"_v]).truthy())
        {
            self["state"_v] = "wander";
        }
    }
}

constexpr const char* kDefaultSkins[] = {"skin_default_1", "skin_default_2", "skin_default_3"};

}  // namespace rabbit_villager_detail

using namespace rabbit_villager_detail;

// ---- The frame ---------------------------------------------------------------------------------

void PreCreate(Inst self, const Config& c, bool difficultyDestroy)
{
    // The parent runs first, so the family's values below win over any it sets under the same
    // names.
    event_inherited();
    self["context_id"_v] = c.contextDefault;
    self["wander_range_x"_v] = 800;
    self["wander_range_y"_v] = 400;
    self["input_item"_v] = noone;
    self["return_item"_v] = noone;
    self["item_change_limit"_v] = 0;
    if (difficultyDestroy)
    {
        self["difficulty_destroy"_v] = false;
    }
}

void Create(Inst self, const Config& c, const Methods& m)
{
    event_inherited();
    if (c.talk == Talk::Stops)
    {
        self["handle_id"_v] = handle_create(self["id"_v], 0, c.handleY, true);
        self["talk"_v] = false;
    }
    else if (c.talk == Talk::Works)
    {
        // Set even when no handle follows, so Destroy can compare it with noone. Talk::None
        // doesn't set handle_id here at all.
        self["handle_id"_v] = noone;
        if (self["context_id"_v] != Value("noone"))
        {
            self["handle_id"_v] = handle_create(self["id"_v], 0, c.handleY, undefined);
        }
    }
    hp_set(c.hp, c.hp);
    const Value bar =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_gui_hpBar);
    self["hpBar_id"_v] = bar;
    of(bar)["target_id"_v] = self["id"_v];
    if (c.talk == Talk::Stops)
    {
        self["context_inst_id"_v] = noone;
    }
    self["sfx_footSteps_emitter"_v] = audio_npc_emitter_create(500, 1500);
    self["audio_npc_footSteps"_v] = MakeMethod(m.footSteps, self);
    skeleton_animation_set("idle");
    if (c.sits)
    {
        // All six ordered pairs of the three animations are listed, because a mix holds for one
        // direction only.
        const char* const pairs[][2] = {{"idle", "run"},      {"idle", "idle_sit"},
                                        {"run", "idle"},      {"run", "idle_sit"},
                                        {"idle_sit", "idle"}, {"idle_sit", "run"}};
        for (const auto& pair : pairs)
        {
            skeleton_animation_mix(pair[0], pair[1], 0.2);
        }
    }
    else
    {
        skeleton_animation_mix("idle", "run", 0.15);
        skeleton_animation_mix("run", "idle", 0.5);
        // A named skin comes first; without one, keepsSkin leaves the skin alone, and otherwise
        // one of the three defaults is drawn at random.
        if (c.skin != nullptr)
        {
            skeleton_skin_set(c.skin);
        }
        else if (!c.keepsSkin)
        {
            skeleton_skin_set(choose(kDefaultSkins[0], kDefaultSkins[1], kDefaultSkins[2]));
        }
        customSpeed_create();
    }
    self["state"_v] = "idle";
    self["state_timer"_v] = 0;
    // The home that WanderTargetPosSet measures from. Taken once, it keeps repeated walks from
    // drifting away across the room.
    self["first_x"_v] = self["x"_v];
    self["first_y"_v] = self["y"_v];
    self["state_idle"_v] = MakeMethod(m.stateIdle, self);
    if (c.sits)
    {
        self["state_sit"_v] = MakeMethod(m.stateSit, self);
    }
    self["path_wander"_v] = noone;
    self["wander_target_pos_set"_v] = MakeMethod(m.wanderTargetPosSet, self);
    self["state_wander"_v] = MakeMethod(m.stateWander, self);
    if (c.trades)
    {
        self["item_changed_numb"_v] = 0;
        // The config names the variable that holds the trade method, and Step calls it by the same
        // name, so the two must agree.
        self[c.tradeMethod] = MakeMethod(m.trade, self);
    }
    if (!c.sits)
    {
        self["target_x"_v] = self["x"_v];
        self["target_y"_v] = self["y"_v];
    }
}

// Hits come first, then death, nightfall, facing, state and trade. Death and nightfall both return
// at once, since the villager is gone and no state method may run for it. With death tested first,
// a villager killed on the night's first frame doesn't turn into its night form.
void Step(Inst self, const Config& c)
{
    // Read before the hits are taken, so the blood and the crime mark appear where the villager
    // stood at the start of the step.
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    creature::TakeHits(self, c.hurt, "all");
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(x, y - Value(150), self["layer"_v], obj_effect_npcBleed);
        if (c.marksCrime)
        {
            instance_create_layer(x, y - Value(150), self["layer"_v], obj_crime_target);
        }
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
        return;
    }
    if (lighting_shared::FullNight())
    {
        TakeNightForm(self, c);
        return;
    }
    const Value direction = self["direction"_v];
    // Directions above 90 and up to 270 face left: 90 gives 1, 180 and 270 give -1, 271 gives 1
    // again.
    self["image_xscale"_v] = direction > Value(90) && direction <= Value(270) ? -1 : 1;
    Dispatch(self, c);
    if (c.trades)
    {
        call_method(self[c.tradeMethod]);
    }
}

void Draw(Inst self, const Config& c)
{
    DrawShadow(self, 1.5, 0.7);
    event_inherited();
    // The body with its hit flash, as a parent of the living characters would draw it; drawing
    // the skeleton is what raises its animation events.
    creature::DrawFlashBody(self);
    if (c.talk == Talk::Stops)
    {
        // The handle is asked before it may be destroyed just below. OpenBox then checks the
        // context itself, so a villager without one opens nothing.
        const bool h = handle_get(self["handle_id"_v]).truthy();
        if (self["context_id"_v] == Value("noone") && instance_exists(self["handle_id"_v]).truthy())
        {
            instance_destroy(self["handle_id"_v]);
        }
        if (h)
        {
            OpenBox(self);
        }
        gui_contextBox_destroyFar();
        // Comes after the far boxes are closed, so the talk flag reflects a box that has just
        // gone.
        FollowBox(self);
    }
    else if (c.talk == Talk::Works)
    {
        if (self["context_id"_v] != Value("noone"))
        {
            if (handle_get(self["handle_id"_v]).truthy())
            {
                OpenBox(self);
            }
            gui_contextBox_destroyFar();
        }
    }
    // A villager that doesn't talk shows neither its wish nor its offer here.
    if (c.talk == Talk::None)
    {
        return;
    }
    npc_item_draw(self["x"_v], self["y"_v], self["x"_v], self["y"_v] + Value(c.bubbleY),
                  self["input_item"_v], 1, 0);
    DrawOffer(self, 60, -70, true);
}

void Destroy(Inst self, const Config& c)
{
    event_inherited();
    if (c.destroysHandle && self["handle_id"_v] != Value(noone) &&
        instance_exists(self["handle_id"_v]).truthy())
    {
        instance_destroy(self["handle_id"_v]);
    }
    if (c.emitterInDestroy)
    {
        audio_emitter_free(self["sfx_footSteps_emitter"_v]);
    }
    // With hp left, the villager went by another way, such as nightfall, and nothing below may
    // happen: no darkness, drops, kill form or count.
    if (self["hp"_v] > Value(0))
    {
        return;
    }
    // A room without a light manager has no darkness to raise.
    Value raised = 0;
    if (instance_exists(obj_light_manager).truthy())
    {
        // Added to the target, not to the current darkness. A target of 0.25 and a killDarkness of
        // 0.25 make 0.5, which is just enough for the half-night rule below. Without a light
        // manager the value stays 0 and that rule gives no form.
        raised = of(obj_light_manager)["target_shadow_alpha"_v] + Value(c.killDarkness);
        of(obj_light_manager)["target_shadow_alpha"_v] = raised;
    }
    instance_create_layer(self["x"_v], self["y"_v], "instances_gui",
                          obj_shader_sceneFringe_creater);
    if (c.killDropsReturn && self["return_item"_v] != Value(noone))
    {
        At(self, Obj{static_cast<int32_t>(self["return_item"_v].get().real())});
    }
    if (c.killDropsMeat)
    {
        At(self, obj_item_meat);
    }
    if (c.killFormRule == KillForm::AtHalfNight && raised >= Value(0.5))
    {
        const Value form = At(self, c.killForm);
        if (c.killFormFacing)
        {
            of(form)["image_xscale"_v] = self["image_xscale"_v];
        }
    }
    else if (c.killFormRule == KillForm::UnlessExempt && !Exempt(self))
    {
        At(self, c.killForm);
    }
    if (c.countsKills)
    {
        global["rabbitKillCount"_v] += 1;
    }
}

// Frees the emitter for the configs whose Destroy doesn't, so each villager gives it up by one of
// the two ways.
void CleanUp(Inst self, const Config& c)
{
    // A second free of the same emitter (after Room End) does nothing.
    if (!c.emitterInDestroy)
    {
        audio_emitter_free(self["sfx_footSteps_emitter"_v]);
    }
}

void RoomEnd(Inst self, const Config& c)
{
    // With emitterInDestroy set, CleanUp does nothing, so the emitter of a villager still alive
    // when the room ends is freed here.
    if (c.emitterInDestroy || c.emitterAtRoomEnd)
    {
        audio_emitter_free(self["sfx_footSteps_emitter"_v]);
    }
}

void AnimationEvent(Inst self)
{
    call_method(self["audio_npc_footSteps"_v], self["sfx_footSteps_emitter"_v]);
}

// ---- Shared pieces -----------------------------------------------------------------------------

void DrawShadow(Inst self, double xscale, double alpha)
{
    // The sign of image_xscale carries over, so the shadow is mirrored with the body.
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], Value(xscale) * self["image_xscale"_v],
                    self["image_yscale"_v], 0, 16777215, alpha);
}

void OpenBox(Inst self)
{
    // Opens a box only if no text box exists, the counter has run down to 0 and the villager has
    // something to say.
    if (!instance_exists(obj_gui_textBox).truthy() && global["contextBox_counter"_v] <= Value(0) &&
        self["context_id"_v] != Value("noone"))
    {
        gui_contextBox_create(self["context_id"_v], false);
    }
}

void FollowBox(Inst self)
{
    const Value box = self["context_inst_id"_v];
    const bool talking = box != Value(noone) && instance_exists(box).truthy();
    self["talk"_v] = talking;
    if (!talking)
    {
        return;
    }
    // Put back to 2 on each call while the box is open, which holds off the end of a StateHold
    // with a longer length.
    self["state_timer"_v] = 2;
    if (instance_exists(obj_player).truthy())
    {
        // Step turns this direction into the left or right facing.
        self["direction"_v] =
            point_direction(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
    }
}

void DrawSquashAndWish(Inst self)
{
    animcurve_variable_update();
    self["image_xscale"_v] = animcurve_get_value(5, "cur_x_scale", self["cur_pos"_v]);
    self["image_yscale"_v] = animcurve_get_value(5, "cur_y_scale", self["cur_pos"_v]);
    // Mirrors the figure when the player is level with it or to its left: figure at 300 and player
    // at 100 gives 200, so the scale is negated. It has to follow the curve, which sets the scale
    // anew each call.
    if (instance_exists(obj_player).truthy() && self["x"_v] - of(obj_player)["x"_v] >= Value(0))
    {
        self["image_xscale"_v] = Value(0) - self["image_xscale"_v];
    }
    npc_item_draw(self["x"_v], self["y"_v], self["x"_v], self["y"_v] - Value(400),
                  self["input_item"_v], 1, 0);
}

void DrawOffer(Inst self, double dx, double dy, bool advance)
{
    const Value item = self["return_item"_v];
    if (item == Value(noone))
    {
        return;
    }
    const Value scale = gui_icon_rescale(694, 80, 120);
    const Value sprite = object_get_sprite(item);
    const Value bob = animcurve_loop(4, "y", 0.01);
    if (advance)
    {
        // Steps the squash curve. A caller that has already run DrawSquashAndWish in the frame
        // would step it twice by passing true.
        animcurve_variable_update();
    }
    // The sideways offset follows the facing: 60 lands on the right at scale 1 and on the left at
    // -1. The height isn't mirrored.
    draw_sprite_ext(sprite, 0, self["x"_v] + Value(dx) * self["image_xscale"_v],
                    self["y"_v] + Value(dy) + bob, scale, scale, 0, 16777215, 1);
}

// ---- The shared methods ------------------------------------------------------------------------

Value FootSteps(Inst self, const Value& emitter)
{
    // The skeleton can raise other events too; only the footstep event makes a sound.
    if (ds_map_find_value(self["event_data"_v], "name") == Value("event_footSteps"))
    {
        audio_emitter_position(emitter, self["x"_v], self["y"_v], 0);
        audio_play_sound_on(emitter, 34, false, 0);
        audio_sound_gain(34, global["sfx_vol"_v], 0);
    }
    return undefined;
}

// Returns true to stay in the state and false once the timer has reached the length, which is the
// answer Dispatch acts on. timer_reset is told the same result.
Value StateHold(Inst self, const char* animation, double length)
{
    bool result = true;
    creature::Animate(animation);
    if (self["state_timer"_v] >= Value(length))
    {
        result = false;
    }
    timer_reset(result);
    return result;
}

Value WanderTargetPosSet(Inst self, WanderBox box)
{
    Value dx, dy;
    if (box == WanderBox::Baby)
    {
        dx = irandom_range(-300, 300);
        dy = irandom_range(-200, 200);
    }
    else
    {
        Value hx = self["wander_range_x"_v];
        Value hy = self["wander_range_y"_v];
        if (box == WanderBox::Half)
        {
            // Halves and drops the fraction, so the range stays whole: 800 becomes 400, 401
            // becomes 200.
            hx = Value(std::trunc(hx.real() / 2));
            hy = Value(std::trunc(hy.real() / 2));
        }
        dx = irandom_range(Value(0) - hx, hx);
        dy = irandom_range(Value(0) - hy, hy);
    }
    const double margin = box == WanderBox::Baby ? 200 : 0;
    // Keeps the goal inside the room. For the Baby box, home at 100 and an offset of -250 give
    // -150, which is raised to the margin of 200.
    self["target_x"_v] =
        clamp(self["first_x"_v] + dx, margin, self["room_width"_v] - Value(margin));
    self["target_y"_v] =
        clamp(self["first_y"_v] + dy, margin, self["room_height"_v] - Value(margin));
    return undefined;
}

Value StateWander(Inst self, WanderBox box, const Value& grid, double speed, const char* animation,
                  const Value& stop)
{
    // The lambda holds self and box by reference, so it may run only during this call and must not
    // be stored.
    creature::PickGoalAtStart(self, grid, 5, [&] { WanderTargetPosSet(self, box); });
    creature::Animate(animation);
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self["path_wander"_v], grid, speed, 20, 20, stop);
}

Value FamilyWander(Inst self, const Config& c)
{
    const Value grid = c.swims ? global["nomal_swim_grid"_v] : global["nomal_grid"_v];
    // FollowBox sets the talk flag during Draw, so the walk sees the value of the last draw. The
    // other talk modes pass undefined.
    const Value stop = c.talk == Talk::Stops ? self["talk"_v].get() : undefined;
    return StateWander(self, c.box, grid, c.wanderSpeed, "run", stop);
}

Value TradeIn(Inst self, const Band& band, const Value& input, const Value& output)
{
    // Turns the band into a centre and a size. With top 200, low 100 and half 50, the area is
    // centred 150 above the feet, 100 wide and 100 high.
    return npc_change_item(self["x"_v], self["y"_v] - Value((band.top + band.low) / 2),
                           band.half * 2, band.top - band.low, input, output);
}

Value Trade(Inst self, const Band& band)
{
    const Value traded = TradeIn(self, band, self["input_item"_v], self["return_item"_v]);
    if (traded.truthy())
    {
        self["item_changed_numb"_v] += 1;
        if (self["item_changed_numb"_v] >= self["item_change_limit"_v])
        {
            // At the limit the villager offers what it used to ask for and asks for nothing more.
            // The copy must come before the input is cleared. With a limit of 2, the first trade
            // leaves both items and the second swaps them; a limit of 0 is met by the first trade.
            self["return_item"_v] = self["input_item"_v];
            self["input_item"_v] = noone;
        }
    }
    return undefined;
}

}  // namespace game::villager
