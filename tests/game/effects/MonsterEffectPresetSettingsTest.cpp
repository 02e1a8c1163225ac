// The part types and emitters of the effects that monsters carry as objects of their own (the fish
// monster's water stream, the ship undertaker's attack burst) as the running game holds them
// right after each effect's Create.
#include "game/effects/PresetRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace monster_effect_preset_settings_test
{

using namespace game;
using namespace effectstest;

// clang-format off
// obj_npc_effect_fishMonster_water_ef
const TypeRow kFishMonsterWater[] = {
    {7, 32, false, false, false, {1, 2, -0.03f, 0}, {1, 1}, {0, 360, 0, 0}, true,
     {0x000040, 0x000080, 0x000040}, {0, 0.6f, 0}, true, {16, 24},
     {1, 2, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, -1, true, false, false, {2, 6, 0, 3}, {1, 1}, {45, 45, 0, 0}, false,
     {0x0000FF, 0x8000FF, 0x8000FF}, {1, 1, 0}, true, {60, 80},
     {5, 8, -0.08f, 0}, {90, 90, 0, 6}, {0, 0}, {-5, "pt_2"}, {}},
    {8, -1, true, false, false, {0.8f, 1, 0, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x0000FF, 0x8000FF, 0x0000FF}, {0.33f, 0.26f, 0}, true, {12, 12},
     {1, 3, 0, 0}, {90, 90, 0, 0}, {0, 0}},
};
const EmitterRow kFishMonsterWaterEmitters[] = {
    {0, 0, 0, 0, 1, 2, kStream, "pt_0", 4},
    {0, 0, 0, 0, 1, 0, kStream, "pt_1", -12},
};
// obj_npc_shipUndertaker_attack
const TypeRow kShipUndertakerAttack[] = {
    {1, -1, true, false, false, {8, 8, 0.2f, 0}, {1, 1}, {0, 0, 0, 0}, false,
     {0x800080, 0x800080, 0x0000FF}, {1, 0.11f, 0}, true, {26, 26},
     {0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0}},
    {8, -1, true, false, false, {0.2f, 0.8f, -0.01f, 0}, {4, 1}, {0, 0, 0, 0}, true,
     {0x80FFFF, 0x800080, 0x0000FF}, {1, 0.46f, 0}, true, {15, 26},
     {0, 12, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {7, -1, true, false, false, {1, 1.5f, -0.1f, 0}, {0.2f, 15}, {0, 0, 0, 0}, false,
     {0x80FFFF, 0x800080, 0x0000FF}, {1, 0.26f, 0.47f}, true, {5, 10},
     {0, 20, 0, 0}, {90, 90, 0, 0}, {0, 0}},
    {0, 88, true, false, false, {1, 1.2f, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x0000D5, 0x000080, 0x000040}, {1, 1, 0}, false, {40, 40},
     {19, 29, 0, 0}, {70, 110, 0, 0}, {1, 270}},
    {11, 373, false, false, true, {0.4f, 1, 0, 0}, {1, 1}, {0, 360, 0, 0}, false,
     {0x000040, 0x000080, 0x000040}, {1, 0.38f, 0}, false, {50, 60},
     {22, 40, 0, 0}, {80, 100, 0, 0}, {1, 270}},
};
const EmitterRow kShipUndertakerAttackEmitters[] = {
    {-60, 60, -80, 80, 0, 0, kBurst, "pt_4", 15},
    {-8, 8, -120, 120, 0, 0, kBurst, "pt_3", 30},
    {-16, 14, -264, 24, 0, 0, kBurst, "pt_2", 4},
    {0, 0, -200, 200, 0, 0, kBurst, "pt_1", 5},
    {-8, 8, -8, 8, 0, 0, kBurst, "pt_0", 1},
};
// clang-format on

std::vector<PresetRows> Presets()
{
    // clang-format off
    std::vector<PresetRows> rows = {
    {"fishMonster_water_ef", obj_npc_effect_fishMonster_water_ef,
     Rows(kFishMonsterWater), Rows(kFishMonsterWaterEmitters),
     {"pt_0", "pt_1", "pt_2"},
     {"em_0", "em_1"}},
    {"shipUndertaker_attack", obj_npc_shipUndertaker_attack,
     Rows(kShipUndertakerAttack), Rows(kShipUndertakerAttackEmitters),
     {"pt_0", "pt_1", "pt_2", "pt_3", "pt_4"},
     {"em_4", "em_3", "em_2", "em_1", "em_0"}},
    };
    // clang-format on
    return rows;
}

// Both ways of emitting are covered: the water streams, while the attack bursts once. Their counts
// therefore read differently, as a rate per step for the first and as a total for the second.
TEST(MonsterEffectPresetSettings, EachPresetsTypesAndEmittersHoldItsTablesNumbers)
{
    // This Presets() is a different function from the one in MachinePresetSettingsTest. The
    // namespace of each test file keeps the two apart; in a shared namespace they would be two
    // definitions of one function and clash when linked into one program.
    ExpectPresetsHoldTheirRows(Presets());
}

}  // namespace monster_effect_preset_settings_test
