// The part types and emitters of the blood, glitch, door and button presets as the running game
// holds them right after each preset's Create (the blood falls, key glows and toggle-flower
// bursts have theirs in PresetSettingsTest.cpp).
#include "game/effects/PresetRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace blood_door_preset_settings_test
{

using namespace game;
using namespace effectstest;

// clang-format off
// obj_effect_bloodDust
const TypeRow kBloodDust[] = {
    {0, 564, false, false, true, {2, 4, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF0080, 0x0000FF, 0x0000FF}, {0, 0.11f, 0}, true, {120, 160},
     {0, 5, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {1, 2, 0, 0}, {0.2f, 9}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x000040}, {0, 0.11f, 0}, false, {12, 20},
     {40, 90, 0, 0}, {270, 270, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {3, 4, 0, 0}, {1, 6}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000040}, {0.04f, 0.14f, 0}, true, {20, 32},
     {12, 16, 0, 0}, {270, 270, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.1f, 0.2f, 0, 0}, {1, 3}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000040}, {0.56f, 0.3f, 0}, false, {80, 80},
     {9, 15, 1, 0}, {270, 270, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {0.1f, 0.2f, 0, 0}, {1, 7}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000040}, {0.56f, 0.3f, 0}, false, {80, 80},
     {15, 20, 2, 0}, {270, 270, 0, 0}, {0, 0}},
};
// Emitter rows carry no name of their own; they line up by position with the "em_" list in
// Presets(), so a row moved here must move there too. These run from pt_4 down to pt_0, the
// reverse of the type table. The first four numbers are two low/high pairs: -1302 to 1298 spans
// 2600 and centres on -2, while -716 to -316 spans 400 and centres on -516. The closing number is
// signed, and -6 for pt_0 is a different setting from 6.
const EmitterRow kBloodDustEmitters[] = {
    {-1302, 1298, -716, -316, 0, 0, kStream, "pt_4", 1},
    {-1302, 1298, -716, -316, 0, 0, kStream, "pt_3", 1},
    {-1300, 1300, -571, 229, 0, 0, kStream, "pt_2", 1},
    {-1300, 1300, -391, 9, 0, 0, kStream, "pt_1", 1},
    {-1300, 1300, -800, 800, 0, 0, kStream, "pt_0", -6},
};
// obj_effect_in_blood
const TypeRow kInBlood[] = {
    {0, 373, true, false, false, {0.4f, 0.8f, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x0000B9, 0x000040}, {0.41f, 0.59f, 0}, false, {30, 40},
     {9, 12, 0, 0}, {70, 110, 0, 0}, {0.7f, 270}},
    {7, 591, true, false, false, {0.2f, 1, 0.04f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x000080, 0x000040}, {1, 0.59f, 0}, false, {30, 40},
     {4, 9, 0, 0}, {70, 110, 0, 0}, {0.3f, 270}},
    {7, -1, true, false, false, {1, 1, 0.1f, 0}, {2, 1}, {0, 0, 0, 0}, false,
     {0x000040, 0x000080, 0x000040}, {0, 0.28f, 0}, false, {15, 20},
     {1, 2, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The two larger regions are not centred vertically: -20 to 40 has its middle at 10, while the
// smaller pt_2 region of 100 by 16 sits evenly around zero. The fifth number also separates them,
// being 1 for the larger pair and 0 for pt_2.
const EmitterRow kInBloodEmitters[] = {
    {-50, 50, -8, 8, 0, 0, kStream, "pt_2", 1},
    {-80, 80, -20, 40, 1, 0, kStream, "pt_1", 1},
    {-80, 80, -20, 40, 1, 0, kStream, "pt_0", 1},
};
// obj_effect_blood_up
const TypeRow kBloodUp[] = {
    {1, -1, true, false, false, {1, 2, -0.1f, 0}, {1.3f, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x000080, 0x000080}, {0, 0.27f, 1}, true, {12, 16},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}, {-7, "pt_2"}, {1, "pt_1"}},
    {8, -1, true, false, false, {0.6f, 2, 0, 0}, {0.2f, 2}, {0, 0, 0, 0}, false,
     {0x000ABD, 0x0000B0, 0x000080}, {0, 0.91f, 0}, true, {30, 60},
     {19, 42, -0.1f, 0}, {90, 90, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {0.1f, 0.2f, 0, 0}, {3, 1}, {0, 0, 0, 0}, true,
     {0xFF80FF, 0x0000FF, 0x0000FF}, {1, 1, 0}, true, {7, 24},
     {5, 5, 0, 0}, {0, 180, 0, 0}, {1, 90}},
    {8, 537, true, true, true, {2, 5, 0, 0}, {3, 1}, {90, 90, 0, 0}, false,
     {0x0000FF, 0x000080, 0x000000}, {0.4f, 0.5f, 0}, false, {5, 16},
     {4, 15, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 138, false, false, true, {0.2f, 0.7f, 0, 0.05f}, {1, 1}, {0, 360, 1, 5}, false,
     {0x000000, 0x000080, 0x000000}, {0, 1, 0}, false, {80, 80},
     {4, 9, -0.02f, 0}, {90, 90, 0, 6}, {0, 0}},
};
// Five types but only three emitters. pt_1 and pt_2 have no row here because pt_0 names them in
// the two pairs that close its type row, {-7, "pt_2"} and {1, "pt_1"}. The emitter names in
// Presets() therefore skip from em_3 to em_0, and their order rather than their digits ties them
// to these rows. The 2 in the pt_3 row is the only sixth number in these tables that is not 0.
const EmitterRow kBloodUpEmitters[] = {
    {-900, 900, -300, 300, 0, 0, kStream, "pt_4", -2},
    {-1100, 1100, -300, 300, 0, 2, kStream, "pt_3", -3},
    {-900, 900, -300, 300, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_bloodStorm
const TypeRow kBloodStorm[] = {
    {7, -1, true, false, false, {3, 4, 0, 2}, {0.5f, 4}, {0, 0, 0, 0}, false,
     {0x000080, 0x0000FF, 0x000080}, {0, 0.14f, 0}, true, {40, 50},
     {5, 20, 0, 0}, {270, 270, 0, 0}, {1, 270}},
    {8, -1, true, false, false, {0.6f, 1.2f, 0, 0}, {5, 0.2f}, {0, 0, 0, 0}, true,
     {0x000040, 0x000080, 0x000040}, {0.29f, 0.51f, 0}, false, {20, 34},
     {2, 4, 0, 0}, {270, 270, 0, 0}, {3, 270}, {}, {1, "pt_3"}},
    {7, -1, true, false, false, {2, 3, 0.1f, 1}, {1, 3}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000000}, {0, 0.46f, 0}, false, {40, 50},
     {5, 5, 0, 0}, {270, 270, 0, 0}, {1, 270}},
    {1, -1, true, false, false, {0, 1, 0.1f, 0}, {1.5f, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000040}, {0.52f, 0.19f, 0}, false, {15, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
const EmitterRow kBloodStormEmitters[] = {
    {-900, 900, -8, 8, 0, 0, kStream, "pt_2", 1},
    {-900, 900, 0, 0, 0, 0, kStream, "pt_1", 6},
    {-900, 900, -8, 8, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_bloodSteps_floor
const TypeRow kBloodStepsFloor[] = {
    {0, 471, true, false, false, {0.2f, 0, 0.03f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000040, 0x0000A8, 0x000040}, {1, 0.36f, 0}, false, {50, 70},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {1, 1, 0.04f, 0}, {1.3f, 1}, {0, 0, 0, 0}, false,
     {0xFF0080, 0x0000FF, 0xFF0080}, {1, 1, 0}, true, {15, 20},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {11, -1, true, false, false, {0, 0, 0.07f, 0}, {1.3f, 1}, {0, 0, 0, 0}, false,
     {0x000040, 0x0000AA, 0x000040}, {1, 0.56f, 0}, true, {80, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {0.2f, 1, 0, 0}, {1.3f, 1}, {0, 0, 0, 0}, false,
     {0x000000, 0x000040, 0x000000}, {0, 1, 0}, false, {40, 50},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// These rows are bursts, unlike the streams of the blood presets above. pt_2 has a region of zero
// width and height, a single point, while the other three spread over a square of 16 by 16. Five
// of pt_3 are expected and one of each other type.
const EmitterRow kBloodStepsFloorEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 5},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_bloodSteps_bubble
const TypeRow kBloodStepsBubble[] = {
    {0, 373, true, false, false, {0.4f, 0.8f, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x0000B9, 0x000040}, {0.41f, 0.59f, 0}, false, {30, 40},
     {12, 19, 0, 0}, {70, 110, 0, 0}, {0.7f, 270}},
    {7, 591, true, false, false, {0.2f, 1, 0.04f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x000080, 0x000040}, {1, 0.59f, 0}, false, {30, 40},
     {7, 9, 0, 0}, {70, 110, 0, 0}, {0.3f, 270}},
};
// The two type rows repeat pt_0 and pt_1 of kInBlood except for the speed: 12 to 19 instead of 9
// to 12, and 7 to 9 instead of 4 to 9. They are written out in full rather than copied, so a
// change to the numbers they have in common must be made in both tables.
const EmitterRow kBloodStepsBubbleEmitters[] = {
    {-50, 50, -30, 30, 1, 0, kBurst, "pt_1", 10},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 15},
};
// obj_effect_bloodGlitch
const TypeRow kBloodGlitch[] = {
    {1, 537, true, false, true, {2, 1, 0, 2}, {4, 1}, {90, 90, 0, 0}, false,
     {0x0000FF, 0x000080, 0x000040}, {1, 1, 0.18f}, false, {60, 120},
     {2, 15, -0.5f, 6}, {0, 360, 0, 0}, {0, 0}},
};
const EmitterRow kBloodGlitchEmitters[] = {
    {-800, 800, 0, 0, 0, 0, kBurst, "pt_1", 50},
};
// obj_effect_glitch_black
const TypeRow kGlitchBlack[] = {
    {7, 537, true, false, true, {2, 4, 0, 1}, {3, 1}, {0, 0, 0, 0}, false,
     {0x000000, 0x000000, 0x000000}, {0.38f, 1, 0.57f}, false, {4, 5},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// The one region, 2400 by 1400 and centred on zero, is fed by a stream of one, where the blood
// glitch above uses a single burst of 50.
const EmitterRow kGlitchBlackEmitters[] = {
    {-1200, 1200, -700, 700, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_humanDoor_open
const TypeRow kHumanDoorOpen[] = {
    {0, 332, true, false, false, {1, 1, 0.05f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000080}, {0.4f, 0.19f, 0}, false, {60, 60},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 88, true, false, false, {1, 1.5f, 0.01f, 0}, {1, 1}, {0, 360, 2, 0}, false,
     {0x000080, 0x0000A4, 0x000040}, {1, 0.74f, 0}, false, {15, 30},
     {12, 16, -0.2f, 0}, {0, 360, 4, 0}, {0, 0}},
    {0, 570, true, false, false, {0.1f, 0.2f, 0, 0.1f}, {1.2f, 1}, {0, 0, 0, 0}, true,
     {0x000080, 0x0000C4, 0x0000FF}, {1, 1, 0}, false, {60, 80},
     {12, 12, 0, 0}, {90, 90, 6, 0}, {0, 0}},
    {5, -1, true, false, false, {1, 1, 0.1f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x000080, 0x000080, 0x000040}, {0.37f, 0.14f, 0}, false, {80, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 138, false, false, true, {0.2f, 0.6f, 0, 0.1f}, {1, 1}, {0, 0, 12, 0}, false,
     {0x000040, 0x000080, 0x000080}, {1, 1, 0}, false, {20, 60},
     {15, 30, 0, 0}, {40, 140, 0, 0}, {1, 270}},
};
// The pt_2 region is deliberately kept off centre: 51 to 151 and -52 to 48 make a square of 100
// whose middle is (101, -2), while the other four are squares of 16 around zero. The counts add up
// to 36 particles: 9, 1, 9, 16 and 1.
const EmitterRow kHumanDoorOpenEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_4", 9},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 1},
    {51, 151, -52, 48, 1, 0, kBurst, "pt_2", 9},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_1", 16},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_magicDoor_open
const TypeRow kMagicDoorOpen[] = {
    {0, 616, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFF80, 0xFF8000, 0xFF0000}, {1, 1, 0}, true, {40, 40},
     {3, 3, -0.01f, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 616, true, false, false, {1, 1, 0, 0}, {1, 1}, {180, 180, 0, 0}, false,
     {0xFFFF80, 0xFF8000, 0xFF0000}, {1, 1, 0}, true, {40, 40},
     {3, 3, -0.01f, 0}, {270, 270, 0, 0}, {0, 0}},
    {2, -1, true, false, false, {3, 3, 0.1f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF8000, 0xFF0000, 0xA00000}, {0.7f, 0.13f, 0}, true, {60, 60},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {1, 650, true, true, true, {1, 2, -0.01f, 0}, {1, 1}, {0, 0, 20, 0}, false,
     {0xFFFFFF, 0xFFD5AA, 0xFF8000}, {1, 1, 0.12f}, false, {40, 80},
     {19, 29, -0.1f, 0}, {70, 110, 0, 15}, {1, 270}, {-3, "pt_4"}, {}},
    {8, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFF0000, 0xFF0000}, {1, 1, 0}, true, {5, 5},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// pt_4 has no emitter because pt_3 names it in the first pair at the end of its type row. pt_1 and
// pt_0 each start from one point, at -16 and at 14, which are not mirror images around zero but
// around -1. Their type rows differ only in orientation, 180 against 0, and in direction, 270
// against 90.
const EmitterRow kMagicDoorOpenEmitters[] = {
    {-100, 100, -100, 100, 2, 0, kBurst, "pt_3", 15},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {-16, -16, 0, 0, 0, 0, kBurst, "pt_1", 1},
    {14, 14, 0, 0, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_grassDoor_open
const TypeRow kGrassDoorOpen[] = {
    {0, 681, false, false, true, {1, 1.5f, -0.01f, 0}, {1, 1}, {0, 360, 2, 0}, false,
     {0xFFFFFF, 0x808000, 0x004000}, {1, 1, 0}, false, {50, 80},
     {16, 22, 0, 0}, {85, 95, 0, 10}, {0.6f, 270}},
};
// The chain door uses this row as well: Presets() copies the whole grass door entry and then
// changes only its name, object and type. A new region or count here therefore changes what is
// expected of both doors.
const EmitterRow kGrassDoorOpenEmitters[] = {
    {-100, 100, -100, 100, 0, 0, kBurst, "pt_0", 20},
};
// obj_effect_floorButton_on
const TypeRow kFloorButtonOn[] = {
    {0, 650, false, false, true, {10, 15, -0.1f, 0}, {0.1f, 0.1f}, {0, 360, 0, 9}, false,
     {0xFFFF80, 0xFFFF80, 0xFFFF80}, {1, 1, 1}, false, {15, 30},
     {15, 30, 0, 0}, {0, 180, 0, 0}, {1, 270}, {1, "pt_3"}, {1, "pt_1"}},
    {0, 650, false, false, true, {5, 10, -0.1f, 0}, {0.1f, 0.1f}, {0, 360, 0, 5}, false,
     {0xFFFF80, 0xFFFF80, 0xFFFF80}, {1, 1, 0.8f}, false, {20, 30},
     {5, 15, 0, 0}, {50, 130, 0, 0}, {1, 270}, {1, "pt_3"}, {}},
    {8, -1, true, false, false, {12, 12, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFFFFFF, 0xFF0000, 0xFF0000}, {1, 0, 1}, true, {6, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {1, 2, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFF0000, 0xFF0000}, {1, 0.47f, 0}, true, {2, 2},
     {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}},
};
// Two emitters serve four types. pt_0 names pt_3 in its first closing pair and pt_1 in its second,
// and pt_1 names pt_3 again, so pt_1 and pt_3 are reached through other particles and the emitter
// list holds only em_2 and em_0.
const EmitterRow kFloorButtonOnEmitters[] = {
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 15},
};
// obj_effect_nightButton_glow
const TypeRow kNightButtonGlow[] = {
    {2, 32, false, false, true, {0.2f, 1, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF80FF, 0xFF8000, 0xA00000}, {0.34f, 0.39f, 0}, true, {34, 6},
     {2, 5, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 616, true, false, false, {0.2f, 0.4f, 0, 0}, {1, 1}, {0, 360, 1, 0}, false,
     {0xFF80FF, 0xFF8000, 0xFF0080}, {1, 1, 0}, true, {30, 60},
     {3, 5, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {4, 12, -0.1f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFFFF80, 0xFF8000, 0xFF8000}, {0, 1, 0.21f}, true, {30, 60},
     {2, 4, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
// Each type has its own stream here, and the regions shrink from 16 by 100 for pt_2 through 32 by
// 32 for pt_1 to a point for pt_0. Two of the counts, -6 and -24, are negative and must keep their
// sign.
const EmitterRow kNightButtonGlowEmitters[] = {
    {-8, 8, -50, 50, 0, 0, kStream, "pt_2", -6},
    {-16, 16, -16, 16, 0, 0, kStream, "pt_1", -24},
    {0, 0, 0, 0, 0, 0, kStream, "pt_0", 1},
};
// obj_effect_nightButton_activate
const TypeRow kNightButtonActivate[] = {
    {2, -1, true, false, false, {3, 3, 0.01f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF80FF, 0xFF8000, 0xFF80FF}, {1, 1, 0}, true, {80, 80},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {2, -1, true, false, false, {0.3f, 1, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFFFF80, 0xFF80FF, 0xFF8000}, {1, 1, 0}, true, {30, 40},
     {9, 15, -0.3f, 0}, {90, 90, 0, 0}, {0, 0}, {-4, "pt_4"}, {}},
    {2, -1, true, false, false, {9, 9, 0.3f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0x400000, 0x400040, 0x400000}, {0.38f, 0.19f, 0}, false, {40, 40},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {0.1f, 0.2f, 0, 0}, {5, 0.3f}, {0, 0, 0, 0}, true,
     {0xFF80FF, 0xFF8000, 0x8000FF}, {0, 1, 0.48f}, true, {30, 60},
     {16, 22, 0, 0}, {34, 139, 0, 0}, {1, 270}},
    {7, 32, false, false, true, {1, 1, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF8000, 0xFF80FF, 0xFF80FF}, {0.31f, 0.67f, 0}, true, {9, 40},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// pt_4 is absent because pt_1 names it in the first pair at the end of its type row. pt_1 gets the
// tallest region, 100 by 300, against 100 by 100 for pt_3, and pt_0 starts from a single point.
const EmitterRow kNightButtonActivateEmitters[] = {
    {-50, 50, -50, 50, 0, 0, kBurst, "pt_3", 15},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},
    {-50, 50, -150, 150, 0, 0, kBurst, "pt_1", 9},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 1},
};
// obj_effect_nightButton_activate_2
const TypeRow kNightButtonActivate2[] = {
    {2, -1, true, false, false, {0.5f, 1, 0.02f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xC080FF, 0xFF8000, 0xFF8000}, {1, 1, 0.39f}, true, {22, 22},
     {34, 34, -1.4f, 0}, {0, 360, 0, 0}, {0, 0}, {-5, "pt_3"}, {1, "pt_1"}},
    {2, -1, true, false, false, {0.2f, 1, 0.02f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF8000, 0xFF8000, 0xC080FF}, {1, 1, 0.34f}, true, {20, 20},
     {26, 26, -1.2f, 0}, {0, 360, 0, 0}, {0, 0}, {-5, "pt_3"}, {1, "pt_2"}},
    {2, -1, true, false, false, {0.2f, 0.4f, 0.02f, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF80FF, 0xFF8000, 0xFF80FF}, {1, 1, 0.71f}, true, {15, 22},
     {15, 15, -1, 0}, {0, 360, 0, 0}, {0, 0}, {-5, "pt_3"}, {}},
    {2, 616, false, false, true, {0.1f, 0.4f, 0, 0}, {1, 1}, {0, 360, 1, 0}, false,
     {0xC080FF, 0xFF8000, 0x8000FF}, {0.21f, 0.46f, 0}, true, {30, 50},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// One emitter is enough for four types because they name one another: pt_0 names pt_1, pt_1 names
// pt_2, and all three name pt_3. Breaking a link in the type rows would cut off the types behind
// it, although this table would still look complete.
const EmitterRow kNightButtonActivate2Emitters[] = {
    {0, 0, 0, 0, 0, 0, kBurst, "pt_0", 3},
};
// obj_effect_toggleFlower_glow
const TypeRow kToggleFlowerGlow[] = {
    {0, 155, true, false, false, {1, 2, -0.01f, 0.2f}, {0.5f, 0.5f}, {0, 360, 2, 0}, false,
     {0x7E82FE, 0x6868FF, 0xFFFFFF}, {0.41f, 1, 0}, false, {60, 80},
     {2, 12, 0, 0}, {60, 120, 0, 12}, {0.2f, 270}, {-4, "pt_4"}, {}},
    {2, -1, true, false, false, {0.05f, 0.1f, 0, 0.05f}, {1, 1}, {45, 45, 0, 0}, false,
     {0x0000FF, 0x0000FF, 0x0000FF}, {1, 1, 0}, true, {20, 60},
     {3, 5, -0.05f, 0}, {90, 90, 0, 12}, {0, 0}},
    {7, 32, false, false, false, {1, 3, 0.02f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000080, 0x000080, 0x0000FF}, {0, 0.42f, 0}, true, {40, 40},
     {1, 2, 0, 0}, {31, 151, 0, 0}, {0, 0}},
    {7, 32, false, false, false, {3, 4, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000080, 0x000080, 0x000080}, {0, 0.14f, 0}, false, {20, 40},
     {1, 2, 0, 0}, {70, 110, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x4080FF, 0x0000FF, 0x0000FF}, {0.37f, 0.39f, 0}, true, {12, 12},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// None of these regions is centred on zero, and they are not shifted by the same amount: pt_3 has
// its middle at (-1, -111), pt_2 at (-1, -103) and pt_0 at (-2, -52). Rounding them to even spans
// would no longer give the expected numbers. pt_4 has no row because pt_0's type row names it with
// -4.
const EmitterRow kToggleFlowerGlowEmitters[] = {
    {-51, 49, -261, 39, 0, 0, kStream, "pt_3", 1},
    {-61, 59, -253, 47, 0, 0, kStream, "pt_2", 1},
    {-101, 99, -261, 39, 1, 0, kStream, "pt_1", -5},
    {-62, 58, -112, 8, 0, 0, kStream, "pt_0", -15},
};
// clang-format on

std::vector<PresetRows> Presets()
{
    // clang-format off
    std::vector<PresetRows> rows = {
    {"bloodDust", obj_effect_bloodDust,
     Rows(kBloodDust), Rows(kBloodDustEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"in_blood", obj_effect_in_blood,
     Rows(kInBlood), Rows(kInBloodEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"blood_up", obj_effect_blood_up,
     Rows(kBloodUp), Rows(kBloodUpEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_0"}},
    {"bloodStorm", obj_effect_bloodStorm,
     Rows(kBloodStorm), Rows(kBloodStormEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_2", "em_1", "em_0"}},
    {"bloodSteps_floor", obj_effect_bloodSteps_floor,
     Rows(kBloodStepsFloor), Rows(kBloodStepsFloorEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"bloodSteps_bubble", obj_effect_bloodSteps_bubble,
     Rows(kBloodStepsBubble), Rows(kBloodStepsBubbleEmitters),
     {"pt_0", "pt_1"},
     {"em_1", "em_0"}},
    {"bloodGlitch", obj_effect_bloodGlitch,
     Rows(kBloodGlitch), Rows(kBloodGlitchEmitters),
     {"pt_1"},
     {"em_1"}},
    {"glitch_black", obj_effect_glitch_black,
     Rows(kGlitchBlack), Rows(kGlitchBlackEmitters),
     {"pt_0"},
     {"em_0"}},
    {"humanDoor_open", obj_effect_humanDoor_open,
     Rows(kHumanDoorOpen), Rows(kHumanDoorOpenEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    {"magicDoor_open", obj_effect_magicDoor_open,
     Rows(kMagicDoorOpen), Rows(kMagicDoorOpenEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"grassDoor_open", obj_effect_grassDoor_open,
     Rows(kGrassDoorOpen), Rows(kGrassDoorOpenEmitters),
     {"pt_0"},
     {"em_0"}},
    {"floorButton_on", obj_effect_floorButton_on,
     Rows(kFloorButtonOn), Rows(kFloorButtonOnEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_2", "em_0"}},
    {"nightButton_glow", obj_effect_nightButton_glow,
     Rows(kNightButtonGlow), Rows(kNightButtonGlowEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_2", "em_1", "em_0"}},
    {"nightButton_activate", obj_effect_nightButton_activate,
     Rows(kNightButtonActivate), Rows(kNightButtonActivateEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_3", "em_2", "em_1", "em_0"}},
    {"nightButton_activate_2", obj_effect_nightButton_activate_2,
     Rows(kNightButtonActivate2), Rows(kNightButtonActivate2Emitters),
     {"pt_0", "pt_1", "pt_2", "pt_3"},
     {"em_0"}},
    {"toggleFlower_glow", obj_effect_toggleFlower_glow,
     Rows(kToggleFlowerGlow), Rows(kToggleFlowerGlowEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_3", "em_2", "em_1", "em_0"}},
    };
    // clang-format on
    // The chain door's burst is the grass door's with other sprite, size, turn, colours, life and
    // motion.
    PresetRows chain = Find(rows, "grassDoor_open");
    // chain is declared by value, so the edits from here on leave the grass door's entry in rows
    // as it was. The name has to change because Find picks an entry by it, and two entries called
    // "grassDoor_open" would be ambiguous.
    chain.name = "chainDoor_open";
    // The object must change together with the name; otherwise the chain door's numbers would be
    // held against the grass door's preset.
    chain.object = obj_effect_chainDoor_open;
    // A reference, so that the edits land in chain itself and not in a second copy. Index 0 is the
    // only type, pt_0, which keeps its name. Whatever is not set below stays as in kGrassDoorOpen,
    // such as the 1, 1, 0 after the colours.
    TypeRow& links = chain.types[0];
    // This replaces sprite 681. The three flags that follow it in the grass row, false, false and
    // true, carry over.
    links.sprite = 158;
    // All four values are given even where they are 0, because the grass row's -0.01 in the third
    // place has to be cleared along with lowering 1.5 to 1.
    Set(links.size, 1, 1, 0, 0);
    // The range 0 to 360 stays; the grass row's 2 and 0 behind it become 0 and 5.
    Set(links.orientation, 0, 360, 0, 5);
    links.relative = false;
    // The first colour is the same as the grass door's; only the second and third really differ.
    Set(links.colour, 0xFFFFFF, 0xFF6F6F, 0x800000);
    // Shorter than the grass door's 50 to 80.
    Set(links.life, 40, 60);
    // Only the upper bound moves, from 22 to 32.
    Set(links.speed, 16, 32, 0, 0);
    // The grass row's spread of 85 to 95 narrows to exactly 90, and its closing 10 is cleared.
    Set(links.direction, 90, 90, 0, 0);
    // The pull grows from 0.6 to 1 and its direction of 270 is unchanged.
    Set(links.gravity, 1, 270);
    // push_back stores a copy, so any further edit through chain or links after this point would
    // not reach rows. It may also move the vector's elements, which would invalidate a reference
    // obtained earlier from Find; the bloodDust entry is looked up only afterwards for its origin.
    rows.push_back(chain);
    // The blood dust is carried with the camera by its system's offset, so its regions lie around
    // the system's origin (laid around its own position they would be drawn displaced by it).
    Find(rows, "bloodDust").origin = [] { return std::pair<double, double>{0, 0}; };
    // The result holds seventeen entries: the sixteen listed above and the chain door at the end.
    // Only bloodDust is given an origin here; the others keep what PresetRows starts with.
    return rows;
}

// A single test covers all the presets, so a new one is added by giving it its tables and an entry
// in Presets(), not by writing another test.
TEST(BloodDoorPresetSettings, EachPresetsTypesAndEmittersHoldItsTablesNumbers)
{
    // The rows are built afresh for this call, and the temporary vector lives until the full
    // expression ends, so it outlasts the whole check.
    ExpectPresetsHoldTheirRows(Presets());
}

}  // namespace blood_door_preset_settings_test
