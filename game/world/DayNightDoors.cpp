// The day and night doors: green doors, closed by day and open at full night, and blood doors,
// open by day and closed at full night. Each doorway is either its closed door, a wall of the
// navigation grids, or its open frame (the "_bais" type); the current one turns into the other by
// destroying itself. Opening is immediate; closing waits until no body and no lying item stands in
// the doorway. Nothing changes in a room without a light manager.
#include "game/core/Game.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace day_night_doors_detail
{

struct Doorway
{
    Obj closed;
    Obj frame;
    bool green;     // open at full night (else open by day)
    bool vertical;  // the doorway's shape
};

constexpr Doorway kGreenV{obj_greenDoor_v, obj_greenDoor_v_bais, true, true};
constexpr Doorway kGreenH{obj_greenDoor_h, obj_greenDoor_h_bais, true, false};
constexpr Doorway kBloodV{obj_bloodDoor_v, obj_bloodDoor_v_bais, false, true};
constexpr Doorway kBloodH{obj_bloodDoor_h, obj_bloodDoor_h_bais, false, false};

using lighting_shared::Daylight;

// The light a doorway opens in: full night for the green doors, day for the blood doors; in a
// room without a light manager neither holds.
Daylight OpenIn(const Doorway& d)
{
    return d.green ? Daylight::kFullNight : Daylight::kDay;
}

// A value snapped down to the 64-pixel cells: its fraction dropped, then divided with the
// remainder dropped.
double Snap(const Value& v)
{
    const int64_t whole = static_cast<int64_t>(v.real());
    return static_cast<double>(whole / 64 * 64);
}

void ClosedStep(const Doorway& d)
{
    if (lighting_shared::DaylightNow() == OpenIn(d))
    {
        instance_destroy();
    }
}

void ClosedDestroy(Inst self, const Doorway& d)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], d.frame);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_magicDoor_open);
}

void FrameCreate(Inst self, const Doorway& d)
{
    if (d.vertical)
    {
        self["gridColition_mask_x1"_v] = Snap(self["x"_v] - Value(64));
        self["gridColition_mask_x2"_v] = Snap(self["x"_v] + Value(64));
        self["gridColition_mask_y1"_v] = Snap(self["bbox_top"_v] - Value(10));
        self["gridColition_mask_y2"_v] = Snap(self["bbox_bottom"_v] + Value(10));
        return;
    }
    event_inherited();
    self["gridColition_mask_x1"_v] = Snap(self["bbox_left"_v] - Value(10));
    self["gridColition_mask_x2"_v] = Snap(self["bbox_right"_v] + Value(10));
    self["gridColition_mask_y1"_v] = Snap(self["y"_v] - Value(64));
    self["gridColition_mask_y2"_v] = Snap(self["y"_v] + Value(64));
}

void FrameStep(Inst self, const Doorway& d)
{
    const Value x1 = self["gridColition_mask_x1"_v];
    const Value y1 = self["gridColition_mask_y1"_v];
    const Value x2 = self["gridColition_mask_x2"_v];
    const Value y2 = self["gridColition_mask_y2"_v];
    Value found = collision_rectangle(x1, y1, x2, y2, obj_char, true, true);
    if (found == Value(noone))
    {
        found = collision_rectangle(x1, y1, x2, y2, obj_item_parent, true, true);
    }
    const Daylight now = lighting_shared::DaylightNow();
    if (found == Value(noone) && now != Daylight::kNoManager && now != OpenIn(d))
    {
        instance_destroy();
    }
}

void FrameDestroy(Inst self, const Doorway& d)
{
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], d.closed);
}

}  // namespace day_night_doors_detail

// The events of one doorway: its closed door, then its open frame. Both take their parent's
// variable definitions.
#define GAME_DAY_NIGHT_DOORWAY(closedType, frameType, doorway)                        \
    GAME_INHERITED_PRECREATE(closedType)                                              \
    GAME_EVENT(closedType, Step, 0)                                                   \
    {                                                                                 \
        day_night_doors_detail::ClosedStep(day_night_doors_detail::doorway);          \
    }                                                                                 \
    GAME_EVENT(closedType, Destroy, 0)                                                \
    {                                                                                 \
        day_night_doors_detail::ClosedDestroy(self, day_night_doors_detail::doorway); \
    }                                                                                 \
    GAME_INHERITED_PRECREATE(frameType)                                               \
    GAME_EVENT(frameType, Create, 0)                                                  \
    {                                                                                 \
        day_night_doors_detail::FrameCreate(self, day_night_doors_detail::doorway);   \
    }                                                                                 \
    GAME_EVENT(frameType, Step, 0)                                                    \
    {                                                                                 \
        day_night_doors_detail::FrameStep(self, day_night_doors_detail::doorway);     \
    }                                                                                 \
    GAME_EVENT(frameType, Destroy, 0)                                                 \
    {                                                                                 \
        day_night_doors_detail::FrameDestroy(self, day_night_doors_detail::doorway);  \
    }

GAME_DAY_NIGHT_DOORWAY(obj_greenDoor_v, obj_greenDoor_v_bais, kGreenV)
GAME_DAY_NIGHT_DOORWAY(obj_greenDoor_h, obj_greenDoor_h_bais, kGreenH)
GAME_DAY_NIGHT_DOORWAY(obj_bloodDoor_v, obj_bloodDoor_v_bais, kBloodV)
GAME_DAY_NIGHT_DOORWAY(obj_bloodDoor_h, obj_bloodDoor_h_bais, kBloodH)

}  // namespace game
