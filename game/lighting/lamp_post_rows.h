// The light presets of the lamp posts (the living lamp posts' two forms and the hospital lamp)
// and of the living lanterns, as rows for lighting_shared's MakePresets and ReapplyPresets.
#pragma once

#include "game/lighting/lighting_shared.h"

#include <array>

namespace game::lamp_post_rows
{

// mainGlow (x, y - 311), rayGlow (x, y - 325) and floorGlow (x, y).
inline std::array<lighting_shared::PresetRow, 3> LampPost()
{
    return {{{"mainGlow"_v, -311, 94, true, 1, 0, 2, 0, 2},
             {"rayGlow"_v, -325, 73, true, 1, 1, 0, 0, 1},
             {"floorGlow"_v, 0, 574, false, 1, 0, 1, 0, 1}}};
}

// mainGlow (x, y - 150) and floorGlow (x, y) at a fifth of the lantern's strength.
inline std::array<lighting_shared::PresetRow, 2> Lantern()
{
    return {{{"mainGlow"_v, -150, 386, true, 1, 0, 3, 0, 3},
             {"floorGlow"_v, 0, 574, false, 0.2, 0, 1, 0, 1}}};
}

}  // namespace game::lamp_post_rows
