// The particle settings of the effect presets as the running game holds them after a preset's
// Create: every part type's shape, sprite, size, scale, orientation, colour, alpha, blend, life,
// speed, direction and gravity, and every emitter's region, shape and distribution, read from
// the runtime's own particle records and compared with the presets' tables.
#include "game/effects/PresetRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace preset_settings_test
{

using namespace game;
using namespace effectstest;

// The landing bursts: the small one's rows, then the big one's with its twelve other values.
// clang-format off
const TypeRow kFleshSmall[] = {
    {7, 94, true, false, false, {1, 1, -0.1f, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0xFF80FF, 0xFF80FF, 0x0000FF}, {1, 0.09f, 1}, true, {6, 6},
     {5, 9, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {0, 88, true, false, false, {1, 1.5f, 0, 0.1f}, {1, 1}, {0, 360, 2, 0}, false,
     {0x00009B, 0x0000DB, 0x000040}, {1, 1, 0}, false, {15, 20},
     {15, 20, 0, 0}, {80, 100, 0, 0}, {1, 270}},
    {0, 471, true, false, false, {1, 1, 0.1f, 0}, {1, 0.6f}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x5900FF, 0x0000FF}, {1, 0.71f, 0}, false, {10, 10},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {7, 537, true, true, true, {1, 2, -0.04f, 0}, {0.5f, 1.5f}, {0, 0, 0, 0}, true,
     {0xC080FF, 0xC080FF, 0x0000FF}, {1, 1, 0}, false, {6, 12},
     {12, 30, -0.5f, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 570, true, false, false, {0.2f, 0.4f, -0.01f, 0.1f}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x000080, 0x0000FF}, {1, 1, 0.61f}, false, {20, 40},
     {15, 30, 0, 0}, {90, 90, 0, 5}, {1, 270}},
};
// clang-format on
const EmitterRow kFleshSmallEmitters[] = {
    {-8, 8, -69, -53, 0, 0, kBurst, "pt_0", 1},     {-100, 100, -50, 50, 1, 0, kBurst, "pt_1", 6},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_2", 1},        {-50, 50, -203, -3, 0, 0, kBurst, "pt_3", 6},
    {-100, 100, -193, 7, 1, 0, kBurst, "pt_4", 15},
};

// The key slot glows: the blue one's rows, then the red one's other colours and regions. No
// sprite: the runtime's defaults (none, animated, not stretched, not random) stay.
// clang-format off
const TypeRow kKeyGlow[] = {
    {2, -1, true, false, false, {0.5f, 0.5f, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFF0000, 0xFF8000, 0xFFFF80}, {1, 0.1f, 0}, true, {5, 50},
     {2, 3, 0, 0}, {270, 270, 0, 0}, {0, 0}},
    {2, -1, true, false, false, {0.05f, 0.2f, 0, 0}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFFFF80, 0xFF8000, 0xFF8000}, {0.81f, 1, 0}, true, {40, 60},
     {4, 4, 0, 0}, {270, 270, 0, 0}, {0, 0}, {-2, "pt_2"}},
    {8, -1, true, false, false, {0.8f, 0.8f, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0xFF4075, 0x800080}, {0.51f, 0.13f, 0}, true, {2, 6},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// clang-format on
const EmitterRow kKeyGlowEmitters[] = {
    {0, 0, 0, 0, 0, 0, kStream, "pt_0", -1},
    {-8, 8, 8, 8, 0, 0, kStream, "pt_1", -3},
};

// The toggle flower's bursts: the on burst's rows, then the off burst's downward motion.
// clang-format off
const TypeRow kToggleOn[] = {
    {7, -1, true, false, false, {1, 2, 0.01f, 0}, {1, 1.2f}, {0, 0, 0, 0}, false,
     {0x6600FF, 0x000080, 0x000080}, {0, 1, 0}, true, {20, 60},
     {4, 9, 0, 0}, {90, 90, 0, 2}, {0, 0}},
    {2, -1, true, false, false, {0.1f, 1, 0, 0.1f}, {1, 1}, {45, 45, 0, 0}, false,
     {0xFFFFFF, 0x6600FF, 0x000080}, {1, 0.22f, 0}, true, {60, 80},
     {5, 12, 0.01f, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 650, false, false, true, {0.6f, 1, 0, 0}, {1, 1}, {0, 360, 8, 0}, false,
     {0xFFFFFF, 0xCA95FF, 0x8000FF}, {1, 1, 0.16f}, false, {50, 60},
     {16, 22, 0, 0}, {0, 180, 0, 0}, {1, 90}, {1, "pt_4"}},
    {0, 610, true, false, false, {0.6f, 0.6f, 0, 0.01f}, {4, 0.3f}, {0, 0, 0, 0}, true,
     {0x0000FF, 0x0000FF, 0x0000FF}, {0, 0.28f, 0}, true, {80, 80},
     {6, 6, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {1, -1, true, false, false, {0.5f, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x8000FF, 0x0000FF, 0x0000FF}, {0.23f, 0.17f, 0}, true, {2, 4},
     {0, 1, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// clang-format on
const EmitterRow kToggleOnEmitters[] = {
    {-100, 100, -200, 200, 1, 0, kBurst, "pt_0", 10},
    {-100, 100, -200, 200, 0, 0, kBurst, "pt_1", 6},
    {0, 0, 0, 0, 0, 0, kBurst, "pt_2", 3},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_3", 1},
};

// The standing falls of blood: the large fall's rows, then the small one's other values.
// clang-format off
const TypeRow kBloodFall[] = {
    {0, 650, false, false, true, {4, 9, -0.05f, 0}, {0.2f, 0.2f}, {0, 360, 5, 0}, false,
     {0x00FFFF, 0x80FFFF, 0x80FFFF}, {0, 1, 0.81f}, false, {60, 60},
     {5, 20, -0.02f, 0}, {90, 90, 0, 15}, {1, 270}, {-2, "pt_4"}},
    {0, 373, true, false, false, {2, 3, 0, 0}, {1, 1}, {0, 360, 0, 5}, false,
     {0x000080, 0x000080, 0x000080}, {0, 1, 0.26f}, false, {15, 20},
     {10, 20, 0, 0}, {270, 270, 0, 0}, {1, 270}},
    {0, 88, true, false, false, {1, 2, 0.05f, 0}, {1, 1}, {0, 360, 2, 0}, false,
     {0x0000B0, 0x000080, 0x0000FF}, {0.48f, 1, 0}, false, {40, 40},
     {5, 5, 0, 0}, {0, 360, 0, 0}, {1, 270}},
    {11, 591, true, false, false, {3, 5, 0, 1}, {1, 1}, {0, 0, 0, 10}, false,
     {0x000040, 0x000080, 0x000080}, {0, 1, 0}, false, {20, 30},
     {15, 5, 0, 0}, {270, 270, 0, 0}, {1, 270}},
    {8, -1, true, false, false, {1.5f, 3, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0xFF8000, 0x8000FF, 0x0000FF}, {1, 0.44f, 0}, true, {2, 5},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
};
// clang-format on
const EmitterRow kBloodFallEmitters[] = {
    {-394, 406, -677, 523, 0, 0, kStream, "pt_0", -5},
    {-393, 407, -111, 1689, 0, 0, kStream, "pt_1", 1},
    {-400, 400, -100, 100, 0, 0, kStream, "pt_2", 5},
    {-487, 513, 67, 1267, 0, 0, kStream, "pt_3", 10},
};
// These replace all four large rows at once. Every region here is 300 wide, where the large fall's
// are 800 or 1000. A negative count is a chance of one in that many per step, so -7, 1, 1 and 1
// give 3 or 4 particles a step, against 16 or 17 for the large fall's -5, 1, 5 and 10.
const EmitterRow kBloodFallSmallEmitters[] = {
    {-155, 145, -299, 901, 0, 0, kStream, "pt_0", -7},
    {-149, 151, -1, 799, 0, 0, kStream, "pt_1", 1},
    {-150, 150, -100, 100, 0, 0, kStream, "pt_2", 1},
    {-145, 155, 313, 913, 0, 0, kStream, "pt_3", 1},
};

// Builds the expected rows in pairs: the first preset of a pair comes straight from the static
// tables, the second is a copy of it with only its differences overwritten. Overrides address
// types and emitters by position, so inserting or reordering rows in a table shifts them onto the
// wrong row without a compile error.
std::vector<PresetRows> Presets()
{
    std::vector<PresetRows> rows;
    // The iterator pairs copy the constant tables into the row's own lists, so later edits to a
    // copy never reach the tables.
    PresetRows small{"fleshMonster_small_attack",
                     obj_effect_fleshMonster_small_attack,
                     {std::begin(kFleshSmall), std::end(kFleshSmall)},
                     {std::begin(kFleshSmallEmitters), std::end(kFleshSmallEmitters)}};
    rows.push_back(small);

    // A full copy, so whatever is not overwritten below is expected to equal the small burst; the
    // last type, for one, stays as it is. Changing a number in the small tables therefore changes
    // what is expected here too.
    PresetRows big = small;
    big.name = "fleshMonster_big_attack";
    big.object = obj_effect_fleshMonster_big_attack;
    // Only the minimum and maximum go from 1 to 2. The change of -0.1 per step in the third place
    // is kept, so these particles start larger but shrink at the same rate.
    big.types[0].size[0] = big.types[0].size[1] = 2;
    big.types[1].size[1] = 2;
    big.types[1].size[3] = 0.2f;
    big.types[1].life[1] = 30;
    // Widens the spread around straight up (90) from 80 to 100 degrees to 20 to 160, that is from
    // 20 degrees across to 140.
    big.types[1].direction[0] = 20;
    big.types[1].direction[1] = 160;
    // Raises the middle alpha from 0.71 to 1, so the particle holds full opacity until halfway
    // through its life and then fades to 0.
    big.types[2].alpha[1] = 1;
    big.types[2].life[0] = big.types[2].life[1] = 20;
    big.types[3].size[0] = 2;
    big.types[3].size[1] = 3;
    // Emitters are overwritten out of order here, which is harmless because each line sets a
    // separate field. The y ranges are untouched: the regions grow sideways only.
    big.emitters[4].x1 = -150;
    big.emitters[4].x2 = 150;
    big.emitters[3].x1 = -100;
    big.emitters[3].x2 = 100;
    big.emitters[1].x1 = -150;
    big.emitters[1].x2 = 150;
    // With this and the 40 below, the burst totals 1 + 15 + 1 + 6 + 40 = 63 particles, against 1 +
    // 6 + 1 + 6 + 15 = 29 for the small one. PresetTableTest.cpp expects the same totals, so a
    // changed count must be changed there as well.
    big.emitters[1].count = 15;
    big.emitters[4].count = 40;
    rows.push_back(big);

    PresetRows blue{"nightDoor_key_glow",
                    obj_effect_nightDoor_key_glow,
                    {std::begin(kKeyGlow), std::end(kKeyGlow)},
                    {std::begin(kKeyGlowEmitters), std::end(kKeyGlowEmitters)}};
    rows.push_back(blue);
    // The copy keeps the second type's link to pt_2. No emitter names pt_2, so that link is the
    // only thing in these rows that brings it out.
    PresetRows red = blue;
    red.name = "nightDoor_key_red_glow";
    red.object = obj_effect_nightDoor_key_red_glow;
    // Colours are written blue, green, red from the high byte down, so 0x0000FF is pure red and
    // 0xFF0000 pure blue. The three values are the start, middle and end of the particle's life.
    Set(red.types[0].colour, 0x0000FF, 0xFF80FF, 0x0000FF);
    Set(red.types[1].colour, 0xFF80FF, 0x0000FF, 0x0000FF);
    Set(red.types[2].colour, 0xFF0080, 0xFF4075, 0x800080);
    // The whole row is replaced, so the unchanged fields have to be repeated. The flat line at y 8
    // becomes a band from 3 to 19; the emitter below moves up by one pixel.
    red.emitters[1] = {-8, 8, 3, 19, 0, 0, kStream, "pt_1", -3};
    red.emitters[0] = {0, 0, -1, -1, 0, 0, kStream, "pt_0", -1};
    rows.push_back(red);

    PresetRows on{"toggleFlower_on",
                  obj_effect_toggleFlower_on,
                  {std::begin(kToggleOn), std::end(kToggleOn)},
                  {std::begin(kToggleOnEmitters), std::end(kToggleOnEmitters)}};
    rows.push_back(on);
    // The emitters are shared unchanged, so both bursts release 10 + 6 + 3 + 1 = 20 particles.
    PresetRows off = on;
    off.name = "toggleFlower_off";
    off.object = obj_effect_toggleFlower_off;
    // Directions run anticlockwise from the right, so 90 is up and 270 down. The wiggle of 2 is
    // written again because all four values are set.
    Set(off.types[0].direction, 270, 270, 0, 2);
    Set(off.types[1].direction, 270, 270, 0, 0);
    Set(off.types[3].direction, 270, 270, 0, 0);
    // This type keeps its 0 to 180 degree launch and is turned by gravity alone: it still sets off
    // upwards or sideways, then is pulled down instead of up.
    off.types[2].gravity[1] = 270;
    rows.push_back(off);

    PresetRows fall{"bloodFall",
                    obj_effect_bloodFall,
                    {std::begin(kBloodFall), std::end(kBloodFall)},
                    {std::begin(kBloodFallEmitters), std::end(kBloodFallEmitters)}};
    rows.push_back(fall);
    // Speeds, gravity and the whole last type carry over from the large fall.
    PresetRows smallFall = fall;
    smallFall.name = "bloodFall_small";
    smallFall.object = obj_effect_bloodFall_small;
    Set(smallFall.types[0].life, 30, 60);
    Set(smallFall.types[1].size, 1, 2, 0, 0);
    Set(smallFall.types[1].alpha, 0, 1, 0);
    Set(smallFall.types[2].colour, 0x0000B0, 0x000080, 0x000080);
    Set(smallFall.types[2].life, 40, 60);
    // The large fall sends this type out in any direction; here it leaves straight up, while its
    // inherited gravity of 1 towards 270 pulls it back down.
    Set(smallFall.types[2].direction, 90, 90, 0, 0);
    // The large fall's size has no steady change and a wiggle of 1; here it shrinks by 0.01 a step
    // and wiggles by 0.2.
    Set(smallFall.types[3].size, 3, 5, -0.01f, 0.2f);
    Set(smallFall.types[3].alpha, 0, 0.68f, 0);
    Set(smallFall.types[3].life, 20, 40);
    smallFall.emitters = {std::begin(kBloodFallSmallEmitters), std::end(kBloodFallSmallEmitters)};
    rows.push_back(smallFall);
    return rows;
}

// One check covers all eight presets, so a new preset needs only a row in Presets().
TEST(PresetSettings, EachPresetsTypesAndEmittersHoldItsTablesNumbers)
{
    ExpectPresetsHoldTheirRows(Presets());
}

}  // namespace preset_settings_test
