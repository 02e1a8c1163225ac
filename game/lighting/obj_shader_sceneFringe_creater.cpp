// obj_shader_sceneFringe_creater: a flash of the colour fringe: from 0.05, 0.001 weaker at each
// Draw GUI, drawn on 50 frames; it removes itself in the 51st.
#include "game/core/Game.h"
#include "game/framework/sc_draw_SHADER.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_shader_sceneFringe_creater)

GAME_EVENT(obj_shader_sceneFringe_creater, Create, 0)
{
    self["ef_strangth"_v] = 0.05;
}

GAME_EVENT(obj_shader_sceneFringe_creater, Draw, 64)
{
    if (self["ef_strangth"_v].get() > Value(0))
    {
        draw_SHADER_sceneFringe(self["ef_strangth"_v]);
        self["ef_strangth"_v] -= 0.001;
    }
    else
    {
        instance_destroy();
    }
}

}  // namespace game
