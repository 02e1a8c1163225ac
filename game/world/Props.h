// Props: what the damageable props, walls and hiding cover of the world share.
//
// A damageable prop carries the health fields of sc_hp_system, a floating health bar that follows
// it (obj_gui_hpBar, which removes itself once the prop is gone), and draws a flashing copy of
// itself while hit: sprite and frame at a jitter of -5, 0 or 5 pixels on each axis, in
// hitFlash_color at hitFlash_alpha through the hit-flash shader 2. Breaking furniture and wooden
// walls share one Destroy: the parent's, then the breaking sound 94 and a noise trace. Hiding cover
// owns hiding volumes (obj_hideCollision) that copy its sprite as their mask.
//
// Thread: main thread, from the handlers of the props.
#pragma once

#include "game/core/Game.h"

namespace game::props
{

// The hit-flash shader of the data file.
inline constexpr double kFlashShader = 2;
// The soft shadow under flesh props.
inline constexpr double kShadowSprite = 448;
inline constexpr double kWhite = 16777215;

// Plays a sound effect (priority 0, not looping) and sets the gain of its asset to sfx_vol.
void PlaySfx(double sound);
// The same on an emitter; returns the voice.
Value PlaySfxOn(const Value& emitter, double sound, bool loop);

// A health bar at (x, y + dy) on "Instances_light" that follows the prop; kept in hpBar_id.
void MakeHpBar(Inst self, double dy);

// Which jitter is picked first: the pick order is the only difference between the props'
// overlays.
enum class Jitter : uint8_t
{
    XFirst,
    YFirst,
};
// The flashing copy of the prop while hitFlash_alpha is above 0.
void DrawHitFlash(Inst self, Jitter order);
// The flesh props' Step: hurt by anything within 50 pixels of the box, bleeding at each fresh hit
// (50 above the foot), destroyed at no health, healing itself over `healSteps` steps with its heal
// shown `healDy` above the foot.
void FleshBodyStep(Inst self, double healSteps, double healDy);
// The flesh props' look: the shadow (sprite 448 at 4 x 2 of the prop's scale, half opacity), the
// prop, and its hit flash.
void DrawFleshBody(Inst self, Jitter order);

// The breaking Destroy of wooden walls and furniture: the parent's Destroy, then (for the wooden
// box) one instance of item_obj_index at the prop, then sound 94 and a noise trace of scale 1.
void BreakingDestroy(Inst self, bool dropItem);

// A hiding volume at the owner's position and layer with the owner's sprite, owned by it; kept in
// hideCollision_id.
void MakeHideVolume(Inst owner);

// draw_self when the instance shows a sprite; nothing (as the default drawing) when it has none.
void DrawSelfIfShown(Inst self);

}  // namespace game::props

// The Create of a member of the breakable wall family: the parent's, then its own health.
#define GAME_PROP_HEALTH_CREATE(object, health) \
    GAME_EVENT(object, Create, 0)               \
    {                                           \
        ::game::event_inherited();              \
        ::game::hp_set(health, health);         \
    }

// The breaking Destroy (BreakingDestroy without an item).
#define GAME_PROP_BREAKING_DESTROY(object)           \
    GAME_EVENT(object, Destroy, 0)                   \
    {                                                \
        ::game::props::BreakingDestroy(self, false); \
    }

// The variable definitions of a ghost image of furniture: its ghost parent's, with the skeleton
// calls switched off.
#define GAME_PROP_GHOST_IMAGE(object)  \
    GAME_EVENT(object, PreCreate, 0)   \
    {                                  \
        ::game::event_inherited();     \
        self["is_sceleton"_v] = false; \
    }
