// obj_foxFootsteps_creater: the walker that lays a trail of fox footprints along its row. It walks
// right 4 pixels a step from where it was placed to an end between 900 and 1900 pixels further,
// jumps back to its start and walks again, for as long as it exists; every 40 steps it lays an
// obj_effect_foxFootsteps where it stood at the start of the step, on "Instances_1" (on its own
// layer in a room without one), turned by a whole number of degrees from -5 to 5.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_foxFootsteps_creater_detail
{

constexpr double kStride = 4;
constexpr double kFootprintSteps = 40;
constexpr double kShortestWalk = 900;
constexpr double kLongestWalk = 1900;
constexpr double kTurn = 5;

}  // namespace obj_foxFootsteps_creater_detail

GAME_INHERITED_PRECREATE(obj_foxFootsteps_creater)

GAME_EVENT(obj_foxFootsteps_creater, Create, 0)
{
    namespace detail = obj_foxFootsteps_creater_detail;
    self["footprint_timer"_v] = irandom_range(0, detail::kFootprintSteps);
    self["footprint_timer_limit"_v] = detail::kFootprintSteps;
    self["first_x"_v] = self["x"_v].get();
    self["max_x"_v] =
        self["x"_v].get() + irandom_range(detail::kShortestWalk, detail::kLongestWalk);
}

GAME_EVENT(obj_foxFootsteps_creater, Step, 0)
{
    namespace detail = obj_foxFootsteps_creater_detail;
    self["footprint_timer"_v] += 1;
    if (self["footprint_timer"_v].get() >= self["footprint_timer_limit"_v].get())
    {
        self["ef_inst"_v] =
            instance_create_layer(self["x"_v].get(), self["y"_v].get(),
                                  EffectPresetLayerOr("Instances_1"), obj_effect_foxFootsteps);
        of(self["ef_inst"_v].get())["target_angle"_v] =
            irandom_range(-detail::kTurn, detail::kTurn);
        self["footprint_timer"_v] = 0;
    }
    self["x"_v] += detail::kStride;
    if (self["x"_v].get() >= self["max_x"_v].get())
    {
        self["x"_v] = self["first_x"_v].get();
    }
}

}  // namespace game
