#include "wadgen/GameLooks.h"

#include "wadgen/GameMonsterRigs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace wadgen
{

namespace
{

// The built-in font: 5 x 7 glyphs, one byte a row, the leftmost pixel in bit 4.
struct Glyph
{
    char c;
    uint8_t rows[7];
};
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6;
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
};

const Glyph* FindGlyph(char c)
{
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (const Glyph& g : kGlyphs)
    {
        if (g.c == upper)
        {
            return &g;
        }
    }
    return nullptr;
}

// Colours, 0xAABBGGRR.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kClear = 0x00000000;

// The families and their sprites. The colours tell the family at a glance: the ways on (exits,
// doors) blue and cyan, what the player uses (levers, switches, chests) yellow and brown, what
// the player picks (keys, flowers, items) bright green, gold and violet, the living (villagers)
// green, what hurts (monsters, hazards) red and orange, and the walls grey.
constexpr uint32_t kExitColour = 0xFFFFB040;      // blue
constexpr uint32_t kNewGameColour = 0xFF9060FF;   // pink: a gate that ends the game
constexpr uint32_t kDoorColour = 0xFFE0C040;      // teal
constexpr uint32_t kSwitchColour = 0xFF30D0F0;    // yellow
constexpr uint32_t kChestColour = 0xFF2060A0;     // brown
constexpr uint32_t kKeyColour = 0xFF20C0FF;       // gold
constexpr uint32_t kFlowerColour = 0xFFFF60C0;    // violet
constexpr uint32_t kBudColour = 0xFF90307A;       // dim violet
constexpr uint32_t kBloodColour = 0xFF3018E8;     // blood red
constexpr uint32_t kWitheredColour = 0xFF283070;  // dried blood
constexpr uint32_t kStemColour = 0xFF309030;      // green
constexpr uint32_t kItemColour = 0xFF60F060;      // bright green
constexpr uint32_t kHazardColour = 0xFF1870F8;    // orange
constexpr uint32_t kWallColour = 0xFF707070;      // grey
constexpr uint32_t kPropColour = 0xFF5888A8;      // tan
constexpr uint32_t kVillagerColour = 0xFF40A040;  // green
constexpr uint32_t kMonsterColour = 0xFF5050FF;   // bright red: it reads in a faint light
constexpr uint32_t kCandleColour = 0xFFC8E8F0;    // wax
constexpr uint32_t kLightColour = 0xFFFFFFFF;     // white: a light takes its instance's colour
constexpr uint32_t kThornColour = 0xFF1058F0;     // a deeper orange than the other hazards
constexpr uint32_t kBubbleColour = 0xFFE8F8FF;    // cream: a speech bubble
constexpr uint32_t kItemRing = 0xFFFFFFFF;        // white: the item family's ring and band
constexpr uint32_t kBubbleRim = 0xFF404040;       // dark grey
// What breaks: light wood, the crate a deeper brown, the stone a cool grey; its crack near black.
constexpr uint32_t kBreakColour = 0xFF4A9AD8;
constexpr uint32_t kCrateColour = 0xFF2E78C0;
constexpr uint32_t kStoneColour = 0xFFA09890;
constexpr uint32_t kCrackColour = 0xFF182028;
// Flesh, and the pots of flesh and iron.
constexpr uint32_t kFleshColour = 0xFF9078E0;
constexpr uint32_t kFleshPotColour = 0xFF6048B0;
constexpr uint32_t kIronColour = 0xFF585048;
// The stove, out and burning.
constexpr uint32_t kStoveColour = 0xFF484848;
constexpr uint32_t kFireColour = 0xFF1090F8;
// A creature's eyes and mouth, and its teeth: dark and pale, but neither the label's black nor
// white.
constexpr uint32_t kEyeColour = 0xFF141414;
constexpr uint32_t kToothColour = 0xFFE4E4E4;

// The lights' shapes, 128 across: a soft disc around its middle, a cone 96 wide at its end from
// the middle of its left edge.
constexpr GameLook LightLook(const char* sprite, bool cone)
{
    GameLook look{sprite, kLightColour, cone ? GameLookShape::Beam : GameLookShape::Glow, {}};
    look.width = 128;
    look.height = cone ? 96 : 128;
    look.origin = cone ? GameLookOrigin::LeftMiddle : GameLookOrigin::Centre;
    return look;
}
constexpr GameLook GlowLook(const char* sprite)
{
    return LightLook(sprite, false);
}
constexpr GameLook BeamLook(const char* sprite)
{
    return LightLook(sprite, true);
}

// The mark of a night gate's row, one for each night flower it wants, in the open night flower's
// look: unlit, then lit, about its middle.
constexpr GameLook FlowerMarkLook()
{
    GameLook look{"spr_75", kFlowerColour, GameLookShape::Flower, {"NIGHT", nullptr}};
    look.width = 64;
    look.height = 64;
    look.origin = GameLookOrigin::Centre;
    look.litSecond = true;
    return look;
}

// An item: the item family's shape (a white-ringed disc under a white band that carries the
// item's name), in the item's own colour of the family's greens. It stands in its box from the
// top left, as it collides, the disc in the lower part and the top rows clear: a trader's bubble
// draws the icon's top at the middle of the count still wanted beside it, which then shows whole.
// The band crosses the disc's upper half, rows 21 to 40, between the bubble's count above it and
// the inventory slot's count, which an inventory slot draws over the icon's lower rows.
constexpr GameLook ItemLook(const char* sprite, uint32_t colour, const char* label)
{
    return GameLook{sprite, colour, GameLookShape::Item, {label, nullptr}};
}

// The bubble over whoever wants an item, 110 x 110: its body the top 100 rows, from 20 above the
// point it is drawn at and 38 left of it, around the icon (drawn from that point, or 30 left of
// it while a count shows, 64 across and down, its shadow 15 lower) and the count (from that
// point, about its height); its tail below.
constexpr int kItemBubbleBody = 100;
constexpr GameLook ItemBubbleLook()
{
    GameLook look{"spr_gui_itemBubble_110x110", kBubbleColour, GameLookShape::Bubble, {}};
    look.origin = GameLookOrigin::Given;
    look.originX = 38;
    look.originY = 20;
    return look;
}

// The thorn flower: a closed bud, then, open, a burst of spikes that stings.
constexpr GameLook ThornLook()
{
    GameLook look{
        "spr_thornFlower_128x128x2", kThornColour, GameLookShape::Disc, {"THORN", "DANGER"}};
    look.laterShape = GameLookShape::Spikes;
    look.laterShapeDiffers = true;
    return look;
}

constexpr GameLook kLooks[] = {
    // Exit gate: shut, then open; it stands on its origin, so that the row of keys that grows out
    // of it and the lights it opens with shine about its middle.
    {"spr_nightDoor_128x128x2",
     kExitColour,
     GameLookShape::Box,
     {"GATE", "OPEN"},
     0,
     0,
     GameLookOrigin::Bottom},
    // Doors.
    {"spr_magicDoor_128x64", kDoorColour, GameLookShape::Box, {"DOOR", nullptr}},
    {"spr_houseDoor_leaf", kDoorColour, GameLookShape::Box, {"DOOR", nullptr}},
    // A door that a lever opens, in the levers' colour.
    {kGameToggleDoorLook, kSwitchColour, GameLookShape::Box, {"DOOR", nullptr}},
    {kGameTallToggleDoorLook, kSwitchColour, GameLookShape::Box, {"DOOR", nullptr}},
    // Switches and levers.
    {"spr_floorButton_64x64x2", kSwitchColour, GameLookShape::Diamond, {"SW", "ON"}},
    // Chests: shut, then open.
    {"spr_chest_64x64x2", kChestColour, GameLookShape::Box, {"CHEST", "OPEN"}},
    {"spr_lever_48x96", kSwitchColour, GameLookShape::Box, {"LEVER", nullptr}},
    // A candle, its flame on its top.
    {"spr_candle_24x130", kCandleColour, GameLookShape::Box, {"C", nullptr}},
    {"spr_candle_24x60", kCandleColour, GameLookShape::Box, {"C", nullptr}},
    // What the player picks up: the night flower's crystal, the items.
    {"spr_390", kFlowerColour, GameLookShape::Disc, {"F", nullptr}, 48, 48, GameLookOrigin::Centre},
    // A night flower's bud, which opens at full night into the flower, and the withered flower
    // that a picked one leaves.
    {"spr_nightFlower_bud_48x64", kBudColour, GameLookShape::Flower, {"BUD", nullptr}},
    {"spr_nightFlower_64x128", kFlowerColour, GameLookShape::Flower, {"NIGHT", nullptr}},
    {"spr_nightFlower_dead_48x48", kBudColour, GameLookShape::Flower, {nullptr, nullptr}},
    {"spr_item_64x64", kItemColour, GameLookShape::Item, {"ITEM", nullptr}},
    // Each item type its own colour and name.
    ItemLook("spr_item_carrot_64x64", 0xFF63C7BA, "CARROT"),
    ItemLook("spr_item_key_64x64", 0xFF7AEF5C, "KEY"),
    ItemLook("spr_item_meat_64x64", 0xFF3DDE87, "MEAT"),
    ItemLook("spr_item_hammer_64x64", 0xFFA3CE5E, "HAMMER"),
    ItemLook("spr_item_corn_64x64", 0xFF55F65C, "CORN"),
    ItemLook("spr_item_earthworm_64x64", 0xFF35E6B3, "WORM"),
    ItemLook("spr_item_thornSnailShell_64x64", 0xFF86D559, "SHELL"),
    ItemLook("spr_item_sack_64x64", 0xFF4DFD82, "SACK"),
    ItemLook("spr_item_knife_64x64", 0xFFD1ED74, "KNIFE"),
    ItemLook("spr_item_arrow_64x64", 0xFF61DD53, "ARROW"),
    ItemLook("spr_item_boomerang_64x64", 0xFF35CD89, "BOOMERANG"),
    ItemLook("spr_item_turnip_64x64", 0xFFB3F46D, "TURNIP"),
    ItemLook("spr_item_popCorn_64x64", 0xFF4CE462, "POPCORN"),
    ItemLook("spr_item_paperBox_64x64", 0xFF2ED4B4, "BOX"),
    ItemLook("spr_item_paperBox_cat_64x64", 0xFF8DFC66, "CAT BOX"),
    ItemLook("spr_item_legholdTrap_64x64", 0xFF44EB87, "TRAP"),
    ItemLook("spr_item_rabbitFoot_64x64", 0xFFB6DB68, "FOOT"),
    ItemLook("spr_item_plask_blue_64x64", 0xFF4BCB49, "B.FLASK"),
    ItemLook("spr_item_plask_yellow_64x64", 0xFF3CF3B3, "Y.FLASK"),
    ItemLook("spr_item_backpack_64x64", 0xFF98E262, "PACK"),
    ItemLook("spr_item_ball_64x64", 0xFF43D266, "BALL"),
    ItemLook("spr_item_woodBucket_small_64x64", 0xFFD8FA33, "PAIL"),
    ItemLook("spr_item_bucket_empty_64x64", 0xFF73EA5C, "BUCKET"),
    ItemLook("spr_item_bucket_human_64x64", 0xFF3CD98A, "BKT+HUMAN"),
    ItemLook("spr_item_bucket_green_64x64", 0xFF9CC95D, "BKT+GREEN"),
    ItemLook("spr_item_mushiroom_red_64x64", 0xFF54F162, "MUSHROOM"),
    ItemLook("spr_item_syringe_green_64x64", 0xFF35E1B5, "SYRINGE"),
    ItemLook("spr_item_syringe_empty_64x64", 0xFF7FD058, "EMPTY SYR"),
    ItemLook("spr_item_torch_off_64x64", 0xFF4CF887, "TORCH"),
    ItemLook("spr_item_torch_on_64x64", 0xFFC9E873, "LIT TORCH"),
    ItemLook("spr_item_butterfly_64x64", 0xFF5BD852, "BUTTERFLY"),
    ItemLook("spr_item_petFood_64x64", 0xFF35C78C, "PET FOOD"),
    ItemLook("spr_item_humanHead_64x64", 0xFFABEF6C, "HEAD"),
    // The bubble in which a trader or a locked door asks for an item.
    ItemBubbleLook(),
    // The stove: out, then burning.
    {"spr_prop_stove_out", kStoveColour, GameLookShape::Box, {"S", nullptr}},
    {"spr_prop_stove_burning", kFireColour, GameLookShape::Spikes, {nullptr, nullptr}},
    // What hurts.
    {"spr_npc_saw_hitBox", kHazardColour, GameLookShape::Stripes, {nullptr, nullptr}},
    // Walls (plain: the layouts stretch them along the edges) and props.
    {"spr_wall_64x64", kWallColour, GameLookShape::Box, {nullptr, nullptr}},
    // What never breaks and has no look of its own below.
    {"spr_prop_64x64", kPropColour, GameLookShape::Box, {"PROP", nullptr}},
    // A trigger box, shown while the player stands in it.
    {"spr_trigger_64x64", kSwitchColour, GameLookShape::Outline, {nullptr, nullptr}},
    // A night gate's row of marks over it, one lit for each night flower picked.
    FlowerMarkLook(),
    // The way out of a room.
    {"spr_room_exit_128x128", kExitColour, GameLookShape::Outline, {"EXIT", nullptr}},
    // The night gates that end the game in play, no way on or back: the one that begins a new
    // game, and the one back to the start menu.
    {kGameNewGameGateLook, kNewGameColour, GameLookShape::Diamond, {"NEW GAME", nullptr}},
    {kGameTitleGateLook, kNewGameColour, GameLookShape::Diamond, {"TITLE", nullptr}},
    // The blood flowers: a bloom on its stem, its light and handle 100 above its foot; the
    // withered flower it leaves.
    {"spr_bloodFlower_64x128", kBloodColour, GameLookShape::Flower, {"BLOOD", nullptr}},
    {"spr_bloodFlower_dead_48x48", kWitheredColour, GameLookShape::Flower, {nullptr, nullptr}},
    // The thorn flower: closed, then open, when it stings.
    ThornLook(),
    // The shapes that the lights cut into the darkness and that their glows add to the scene,
    // white so that each takes the colour its instance is drawn in: soft discs around the point
    // they are drawn at (the lights' own, the glows', the lamps' and the floor's), and cones from
    // it (a hunter's sight, a lamp's beam, a gate's).
    GlowLook("spr_light"),
    GlowLook("spr_45"),
    GlowLook("spr_263"),
    GlowLook("spr_318"),
    GlowLook("spr_386"),
    GlowLook("spr_574"),
    GlowLook("spr_684"),
    BeamLook("163"),
    BeamLook("spr_73"),
    BeamLook("spr_521"),
};

// The pieces on their own looks, by object type: what breaks (cracked), the wood box (a cracked
// crate with a question to it: it may hold something, unseen until it breaks), the flesh.
#define GAME_PIECE(object, colour, shape, label) \
    GamePieceLook                                \
    {                                            \
#object, GameLook                        \
        {                                        \
            "spr_piece_" #object, colour, shape, \
            {                                    \
                label, nullptr                   \
            }                                    \
        }                                        \
    }
constexpr GamePieceLook kPieces[] = {
    GAME_PIECE(obj_woodBox, kCrateColour, GameLookShape::Crate, "BOX?"),
    GAME_PIECE(obj_wall_breakable, kBreakColour, GameLookShape::Cracked, "BREAK"),
    GAME_PIECE(obj_woodWall_horizontal, kBreakColour, GameLookShape::Cracked, "WOOD"),
    GAME_PIECE(obj_woodWall_virtical_1, kBreakColour, GameLookShape::Cracked, "WOOD"),
    GAME_PIECE(obj_woodWall_virtical_2, kBreakColour, GameLookShape::Cracked, "WOOD"),
    GAME_PIECE(obj_treeWall_1_v, kBreakColour, GameLookShape::Cracked, "TREE"),
    GAME_PIECE(obj_rabbitHouse_stone, kStoneColour, GameLookShape::Cracked, "STONE"),
    GAME_PIECE(obj_rabbitHouse_chair_1, kBreakColour, GameLookShape::Cracked, "CHAIR"),
    GAME_PIECE(obj_rabbitHouse_table_1, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_rabbitHouse_table_2, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_petStore_cookingTable_0, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_petStore_cookingTable_1, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_petStore_cookingTable_2, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_petStore_cookingTable_3, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_petStore_cookingTable_4, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_petStore_cookingTable_5, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_petStore_table_snailFood_1, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_petStore_table_snailFood_2, kBreakColour, GameLookShape::Cracked, "TABLE"),
    GAME_PIECE(obj_humanHouse_clock, kBreakColour, GameLookShape::Cracked, "CLOCK"),
    GAME_PIECE(obj_humanHospital_machine_1, kBreakColour, GameLookShape::Cracked, "MACHINE"),
    GAME_PIECE(obj_pictureOnDesk_1, kBreakColour, GameLookShape::Cracked, "PICTURE"),
    GAME_PIECE(obj_friendsOnTable, kBreakColour, GameLookShape::Cracked, "FRIENDS"),
    GAME_PIECE(obj_fishVill_dummy, kBreakColour, GameLookShape::Cracked, "DUMMY"),
    GAME_PIECE(obj_woodBucket_big, kBreakColour, GameLookShape::Cracked, "BUCKET"),
    GAME_PIECE(obj_urn_break, kBreakColour, GameLookShape::Cracked, "URN"),
    GAME_PIECE(obj_fleshWall, kFleshColour, GameLookShape::Flesh, "FLESH"),
    GAME_PIECE(obj_chest_flesh, kFleshColour, GameLookShape::Box, "CHEST"),
    GAME_PIECE(obj_pot_body_flesh, kFleshPotColour, GameLookShape::Flesh, "POT"),
    GAME_PIECE(obj_pot, kIronColour, GameLookShape::Box, "CAULDRON"),
};
#undef GAME_PIECE

// The creatures' colours: the villagers' greens, the harmless archer's pale straw, the hunters'
// reds, pinks and violets (bright, so that they read in a faint light), the saws' hazard orange.
constexpr GameRigLook kRigLooks[] = {
    {kGameVillagerRig, {"", kVillagerColour, GameLookShape::Rabbit, {"NPC", nullptr}}},
    {kGameCatGuardRig, {"", 0xFF70C040, GameLookShape::Cat, {"GUARD", nullptr}}},
    {kGameRabbitArcherRig, {"", 0xFFA8E0F0, GameLookShape::Rabbit, {"ARCHER", nullptr}}},
    {kGameRabbitMonsterRig, {"", kMonsterColour, GameLookShape::Rabbit, {"RABBIT", nullptr}}},
    {kGameRabbitWalkerRig, {"", 0xFF3C78F0, GameLookShape::Rabbit, {"WALKER", nullptr}}},
    {kGameBabyMonsterRig, {"", 0xFFA070FF, GameLookShape::Rabbit, {"BABY", nullptr}}},
    {kGameCatBiterRig, {"", kMonsterColour, GameLookShape::Cat, {"CAT BITER", nullptr}}},
    {kGameFoxBiterRig, {"", kMonsterColour, GameLookShape::Fox, {"FOX BITER", nullptr}}},
    {kGameFoxPoliceRig, {"", 0xFFA05AF0, GameLookShape::Fox, {"POLICE", nullptr}}},
    {kGameFoxWitchRig, {"", 0xFFD050C0, GameLookShape::Fox, {"WITCH", nullptr}}},
    {kGameFoxScreamerRig, {"", 0xFF9090FF, GameLookShape::Fox, {"SCREAMER", nullptr}}},
    {kGameLampGuardRig, {"", 0xFF50A0FF, GameLookShape::Box, {"LAMP", nullptr}}},
    {kGameFishMonsterRig, {"", kMonsterColour, GameLookShape::Fish, {"FISH", nullptr}}},
    {kGameWaterMouthRig, {"", 0xFFC06060, GameLookShape::Teeth, {"MOUTH", nullptr}}},
    {kGameFishInFleshRig, {"", kFleshColour, GameLookShape::Fish, {"FLESH FISH", nullptr}}},
    {kGameTeethMonsterRig, {"", kMonsterColour, GameLookShape::Teeth, {"TEETH", nullptr}}},
    {kGameCornTeethRig, {"", 0xFF30B0F0, GameLookShape::Teeth, {"CORN", nullptr}}},
    {kGameFrankenRig, {"", kMonsterColour, GameLookShape::Human, {"FRANKEN", nullptr}}},
    {kGameSickFrankenRig, {"", 0xFF8080B0, GameLookShape::Human, {"SICK", nullptr}}},
    {kGameShipUndertakerRig, {"", 0xFF7040C8, GameLookShape::Human, {"UNDERTAKER", nullptr}}},
    {kGameSawHumanRig, {"", kHazardColour, GameLookShape::Human, {"SAW MAN", nullptr}}},
    {kGameSawTrapRig, {"", kHazardColour, GameLookShape::Saw, {"SAW", nullptr}}},
    {kGameThornSnailRig, {"", 0xFF6060E0, GameLookShape::Lump, {"SNAIL", nullptr}}},
    {kGameFleshMonsterRig, {"", kMonsterColour, GameLookShape::Lump, {"FLESH", nullptr}}},
    {kGameFleshSpawnerRig, {"", 0xFF8850E0, GameLookShape::Lump, {"SPAWNER", nullptr}}},
};

// How much of a light's colour a point at the distance d (0 at its heart, 1 at its rim) carries:
// all of it over the inner half, then less and less to none at the rim.
double LightFalloff(double d)
{
    if (d <= 0.5)
    {
        return 1.0;
    }
    if (d >= 1.0)
    {
        return 0.0;
    }
    const double t = (d - 0.5) / 0.5;
    return 1.0 - t * t * (3.0 - 2.0 * t);
}

void Put(uint8_t* rgba, int width, int height, int x, int y, uint32_t colour)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        return;
    }
    uint8_t* p = rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    for (int c = 0; c < 4; ++c)
    {
        p[c] = static_cast<uint8_t>(colour >> (8 * c));
    }
}

uint32_t Darker(uint32_t colour)
{
    uint32_t out = colour & 0xFF000000u;
    for (int c = 0; c < 3; ++c)
    {
        out |= (((colour >> (8 * c)) & 0xFFu) / 2) << (8 * c);
    }
    return out;
}

uint32_t WithAlpha(uint32_t colour, uint8_t alpha)
{
    return (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}

// Black or white, whichever stands out more on the colour.
uint32_t TextColourOn(uint32_t colour)
{
    const double r = colour & 0xFF;
    const double g = (colour >> 8) & 0xFF;
    const double b = (colour >> 16) & 0xFF;
    return 0.299 * r + 0.587 * g + 0.114 * b > 140 ? kBlack : kWhite;
}

}  // namespace

namespace
{

// A label on a plate across the look about the row `middle`: black on the item family's white band,
// or white on a black plate (what stings). Its letters are as wide as fit two pixels in from the
// edges and a step taller, up to two fifths of the look's height, so that a long name still reads
// at an icon's size.
void PaintPlateLabel(const char* label, bool band, int middle, int width, int height, uint8_t* rgba)
{
    const int room = std::max(1, width - 4);
    int scaleX = 1;
    while (gameTextWidth(label, scaleX + 1) <= room && scaleX < 8)
    {
        ++scaleX;
    }
    int scaleY = scaleX;
    while (scaleY < scaleX + 1 && gameTextHeight(scaleY + 1) <= height * 2 / 5)
    {
        ++scaleY;
    }
    const int textWidth = gameTextWidth(label, scaleX);
    const int textHeight = gameTextHeight(scaleY);
    const int tx = (width - textWidth) / 2;
    const int ty = middle - textHeight / 2;
    const int padX = band ? tx : std::max(2, scaleX * 2);
    const int top = ty - 3;
    const int bottom = ty + textHeight + 2;
    for (int y = top; y <= bottom; ++y)
    {
        for (int x = tx - padX; x < tx + textWidth + padX; ++x)
        {
            const bool rim = y == top || y == bottom;
            Put(rgba, width, height, x, y,
                band ? (rim ? Darker(kItemRing) : kItemRing) : (rim ? kWhite : kBlack));
        }
    }
    drawGameText(label, tx, ty, scaleX, scaleY, band ? kBlack : kWhite, width, height, rgba);
}

// The outlines of the creatures and the saw, at u across and v down the box (0 to 1 each; a
// rig's body is twice as high as wide, so a circle is 2 r across in u for r in v).
bool InEllipse(double u, double v, double cu, double cv, double ru, double rv)
{
    const double a = (u - cu) / ru;
    const double b = (v - cv) / rv;
    return a * a + b * b <= 1.0;
}

// Whether (u, v) lies in the triangle of the three points.
bool InTriangle(double u, double v, double au, double av, double bu, double bv, double cu,
                double cv)
{
    const auto side = [&](double pu, double pv, double qu, double qv) {
        return (qu - pu) * (v - pv) - (qv - pv) * (u - pu);
    };
    const double d1 = side(au, av, bu, bv);
    const double d2 = side(bu, bv, cu, cv);
    const double d3 = side(cu, cv, au, av);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// A saw's blade: 16 teeth about its middle, its radius r(angle) in the box's width.
double SawRadius(double du, double dv)
{
    const double turn = std::atan2(dv, du) / (2.0 * 3.14159265358979) * 16.0;
    const double tooth = turn - std::floor(turn);
    return 0.36 + 0.12 * tooth;
}

bool InOutline(GameLookShape shape, double u, double v, double aspect)
{
    // A circle's radius r in u is r / aspect in v, aspect being height / width.
    const auto circle = [&](double cu, double cv, double r) {
        return InEllipse(u, v, cu, cv, r, r / aspect);
    };
    switch (shape)
    {
        case GameLookShape::Rabbit:
            return InEllipse(u, v, 0.5, 0.72, 0.46, 0.26) || circle(0.5, 0.4, 0.32) ||
                   InEllipse(u, v, 0.32, 0.16, 0.1, 0.14) || InEllipse(u, v, 0.68, 0.16, 0.1, 0.14);
        case GameLookShape::Cat:
            return InEllipse(u, v, 0.5, 0.72, 0.46, 0.26) || circle(0.5, 0.4, 0.36) ||
                   InTriangle(u, v, 0.14, 0.36, 0.2, 0.18, 0.46, 0.3) ||
                   InTriangle(u, v, 0.86, 0.36, 0.8, 0.18, 0.54, 0.3);
        case GameLookShape::Fox:
            return InEllipse(u, v, 0.5, 0.74, 0.38, 0.25) ||
                   InTriangle(u, v, 0.08, 0.3, 0.92, 0.3, 0.5, 0.54) ||
                   InTriangle(u, v, 0.1, 0.31, 0.16, 0.04, 0.46, 0.31) ||
                   InTriangle(u, v, 0.9, 0.31, 0.84, 0.04, 0.54, 0.31);
        case GameLookShape::Fish:
            return InEllipse(u, v, 0.5, 0.42, 0.46, 0.3) ||
                   InTriangle(u, v, 0.5, 0.64, 0.08, 0.96, 0.92, 0.96);
        case GameLookShape::Teeth:
            return InEllipse(u, v, 0.5, 0.55, 0.48, 0.42);
        case GameLookShape::Human:
            return circle(0.5, 0.16, 0.26) || (u >= 0.1 && u <= 0.9 && v >= 0.3 && v <= 0.98 &&
                                               InEllipse(u, v, 0.5, 0.62, 0.52, 0.4));
        case GameLookShape::Lump:
        {
            const double du = u - 0.5;
            const double dv = (v - 0.66) * aspect;
            const double wave = 1.0 + 0.14 * std::sin(6.0 * std::atan2(dv, du));
            return std::sqrt(du * du + dv * dv) <= 0.46 * wave && v <= 0.99;
        }
        case GameLookShape::Saw:
        {
            const double du = u - 0.5;
            const double dv = (v - 0.5) * aspect;
            return std::sqrt(du * du + dv * dv) <= SawRadius(du, dv);
        }
        default:
            return false;
    }
}

// The marks inside an outline or a box, or kClear for none: the crack of what breaks, the
// crate's braces, the flesh's veins, a creature's eyes and teeth, the saw's hub.
uint32_t Detail(GameLookShape shape, double u, double v, double aspect, uint32_t colour)
{
    const auto circle = [&](double cu, double cv, double r) {
        return InEllipse(u, v, cu, cv, r, r / aspect);
    };
    // A jagged crack from the top edge down to the bottom, a little right of the middle.
    const auto crack = [&] {
        const double t = v * 3.0;
        const double zig = std::abs(t - std::floor(t) - 0.5) * 2.0;
        return std::abs(u - (0.5 + 0.16 * zig)) < 0.035;
    };
    switch (shape)
    {
        case GameLookShape::Cracked:
            return crack() ? kCrackColour : kClear;
        case GameLookShape::Crate:
            if (crack())
            {
                return kCrackColour;
            }
            // The planks' seams, and the braces corner to corner.
            if (std::abs(u - v) < 0.05 || std::abs(u + v - 1.0) < 0.05 ||
                std::abs(v * 4.0 - std::round(v * 4.0)) < 0.06)
            {
                return Darker(colour);
            }
            return kClear;
        case GameLookShape::Flesh:
            return std::abs(std::sin(u * 14.0 + 2.5 * std::sin(v * 9.0))) < 0.22 ? Darker(colour)
                                                                                 : kClear;
        case GameLookShape::Rabbit:
        case GameLookShape::Cat:
            return circle(0.36, 0.38, 0.07) || circle(0.64, 0.38, 0.07) ? kEyeColour : kClear;
        case GameLookShape::Fox:
            return circle(0.34, 0.36, 0.06) || circle(0.66, 0.36, 0.06) || circle(0.5, 0.51, 0.05)
                       ? kEyeColour
                       : kClear;
        case GameLookShape::Fish:
            return circle(0.3, 0.36, 0.08) ? kEyeColour : kClear;
        case GameLookShape::Teeth:
        {
            // A mouth across, its rows of teeth pointing into it.
            if (v < 0.42 || v > 0.68 || u < 0.08 || u > 0.92)
            {
                return circle(0.34, 0.3, 0.08) || circle(0.66, 0.3, 0.08) ? kEyeColour : kClear;
            }
            const double t = u * 6.0;
            const double tooth = std::abs(t - std::floor(t) - 0.5) * 2.0;
            const double reach = 0.11 * (1.0 - tooth);
            return v < 0.42 + reach || v > 0.68 - reach ? kToothColour : kEyeColour;
        }
        case GameLookShape::Human:
            return circle(0.4, 0.15, 0.05) || circle(0.6, 0.15, 0.05) ? kEyeColour : kClear;
        case GameLookShape::Lump:
            return circle(0.4, 0.6, 0.06) || circle(0.6, 0.6, 0.06) ? kEyeColour : kClear;
        case GameLookShape::Saw:
        {
            const double du = u - 0.5;
            const double dv = (v - 0.5) * aspect;
            const double d = std::sqrt(du * du + dv * dv);
            if (d < 0.1)
            {
                return kEyeColour;
            }
            // The blade's stripes, turning about the hub.
            const double turn = std::atan2(dv, du) / (2.0 * 3.14159265358979) * 8.0;
            return d < 0.34 && static_cast<int>(std::floor(turn + 8.0)) % 2 == 0 ? Darker(colour)
                                                                                 : kClear;
        }
        default:
            return kClear;
    }
}

bool IsOutline(GameLookShape shape)
{
    switch (shape)
    {
        case GameLookShape::Rabbit:
        case GameLookShape::Cat:
        case GameLookShape::Fox:
        case GameLookShape::Fish:
        case GameLookShape::Teeth:
        case GameLookShape::Human:
        case GameLookShape::Lump:
        case GameLookShape::Saw:
            return true;
        default:
            return false;
    }
}

// A label on a plate of the look's darker colour across its middle, in the ink that stands out
// on the plate, at the largest whole scale that fits two pixels in from the edges.
void PaintPlainPlateLabel(const char* label, uint32_t colour, int width, int height, uint8_t* rgba)
{
    int scale = 1;
    while (gameTextWidth(label, scale + 1) <= width - 4 &&
           gameTextHeight(scale + 1) <= height / 3 && scale < 8)
    {
        ++scale;
    }
    const int textWidth = gameTextWidth(label, scale);
    const int textHeight = gameTextHeight(scale);
    const int tx = (width - textWidth) / 2;
    const int ty = (height - textHeight) / 2;
    const uint32_t plate = Darker(colour);
    for (int y = ty - 2; y < ty + textHeight + 2; ++y)
    {
        for (int x = std::max(1, tx - 2); x < std::min(width - 1, tx + textWidth + 2); ++x)
        {
            Put(rgba, width, height, x, y, plate);
        }
    }
    drawGameText(label, tx, ty, scale, TextColourOn(plate), width, height, rgba);
}

}  // namespace

const GameLook* findGameLook(std::string_view sprite)
{
    for (const GameLook& look : kLooks)
    {
        if (sprite == look.sprite)
        {
            return &look;
        }
    }
    for (const GamePieceLook& piece : kPieces)
    {
        if (sprite == piece.look.sprite)
        {
            return &piece.look;
        }
    }
    return nullptr;
}

std::span<const GamePieceLook> gamePieceLooks()
{
    return kPieces;
}

std::span<const GameRigLook> gameRigLooks()
{
    return kRigLooks;
}

int gameLookStanding(std::string_view object)
{
    for (const GameLookType& type : kGameLookTypes)
    {
        if (object == type.object)
        {
            for (const GameOwnSprite& own : kGameOwnSprites)
            {
                if (type.sprite != nullptr && std::string_view(type.sprite) == own.name)
                {
                    return std::max(own.originY, type.above);
                }
            }
            return type.above;
        }
    }
    return 0;
}

int gameLookBelowTopWall(std::string_view object, int y, int wallHeight)
{
    for (const GameLookType& type : kGameLookTypes)
    {
        if (object == type.object && type.belowTheTopWall)
        {
            return std::max(y, wallHeight + gameLookStanding(object));
        }
    }
    return y;
}

int gameTextWidth(std::string_view text, int scale)
{
    return text.empty() ? 0
                        : (static_cast<int>(text.size()) * kGlyphAdvance - 1) * std::max(scale, 1);
}

int gameTextHeight(int scale)
{
    return kGlyphHeight * std::max(scale, 1);
}

void drawGameText(std::string_view text, int x, int y, int scale, uint32_t colour, int width,
                  int height, uint8_t* rgba)
{
    drawGameText(text, x, y, scale, scale, colour, width, height, rgba);
}

void drawGameText(std::string_view text, int x, int y, int scaleX, int scaleY, uint32_t colour,
                  int width, int height, uint8_t* rgba)
{
    scaleX = std::max(scaleX, 1);
    scaleY = std::max(scaleY, 1);
    for (size_t i = 0; i < text.size(); ++i)
    {
        const Glyph* glyph = FindGlyph(text[i]);
        if (glyph == nullptr)
        {
            continue;
        }
        const int left = x + static_cast<int>(i) * kGlyphAdvance * scaleX;
        for (int row = 0; row < kGlyphHeight; ++row)
        {
            for (int column = 0; column < kGlyphWidth; ++column)
            {
                if ((glyph->rows[row] >> (kGlyphWidth - 1 - column) & 1) == 0)
                {
                    continue;
                }
                for (int sy = 0; sy < scaleY; ++sy)
                {
                    for (int sx = 0; sx < scaleX; ++sx)
                    {
                        Put(rgba, width, height, left + column * scaleX + sx, y + row * scaleY + sy,
                            colour);
                    }
                }
            }
        }
    }
}

void paintGameLook(const GameLook& look, int frame, int width, int height, uint8_t* rgba,
                   bool mirrored)
{
    const uint32_t colour = look.litSecond && frame == 0 ? Darker(look.colour) : look.colour;
    const uint32_t edge = Darker(colour);
    // The open frame of a two-frame look is drawn as an outline: what stands open lets one by.
    const bool open = frame > 0 && look.labels[1] != nullptr &&
                      (look.shape == GameLookShape::Box || look.shape == GameLookShape::Outline);
    const GameLookShape shape = open                                  ? GameLookShape::Outline
                                : frame > 0 && look.laterShapeDiffers ? look.laterShape
                                                                      : look.shape;
    const int border = std::max(2, std::min(width, height) / 10);
    const double cx = (width - 1) / 2.0;
    const double cy = (height - 1) / 2.0;
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const bool rim = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool band =
                x < border || y < border || x >= width - border || y >= height - border;
            const double dx = (x - cx) / rx;
            const double dy = (y - cy) / ry;
            uint32_t pixel = kClear;
            switch (shape)
            {
                case GameLookShape::Box:
                    pixel = rim ? edge : colour;
                    break;
                case GameLookShape::Outline:
                    pixel = band ? colour : WithAlpha(edge, 0x60);
                    break;
                case GameLookShape::Disc:
                {
                    const double d = dx * dx + dy * dy;
                    pixel = d <= 1.0 ? (d > 0.8 ? edge : colour) : kClear;
                    break;
                }
                case GameLookShape::Diamond:
                {
                    const double d = std::abs(dx) + std::abs(dy);
                    pixel = d <= 1.0 ? (d > 0.85 ? edge : colour) : kClear;
                    break;
                }
                case GameLookShape::Stripes:
                    pixel = rim || ((x + y) / std::max(4, border * 2)) % 2 == 0 ? colour : kBlack;
                    break;
                case GameLookShape::Glow:
                    pixel =
                        WithAlpha(colour, static_cast<uint8_t>(std::lround(
                                              255.0 * LightFalloff(std::sqrt(dx * dx + dy * dy)))));
                    break;
                case GameLookShape::Beam:
                {
                    // Along x from the left edge's middle, as wide at its end as the box is high.
                    const double along = (x + 0.5) / width;
                    const double across = std::abs(y + 0.5 - height / 2.0) / (height / 2.0);
                    const double spread = across / std::max(along, 1e-6);
                    pixel = WithAlpha(colour, static_cast<uint8_t>(std::lround(
                                                  255.0 * LightFalloff(std::max(along, spread)))));
                    break;
                }
                case GameLookShape::Item:
                {
                    // A disc three quarters of the box across, on its bottom edge.
                    const double r = std::min(width, height) * 3.0 / 8.0;
                    const double ix = (x + 0.5 - width / 2.0) / r;
                    const double iy = (y + 0.5 - (height - r)) / r;
                    const double d = ix * ix + iy * iy;
                    pixel = d > 1.0 ? kClear : d > 0.88 ? edge : d > 0.6 ? kItemRing : colour;
                    break;
                }
                case GameLookShape::Bubble:
                {
                    // A body with round corners over the top rows, a tail under it that
                    // narrows to a point at the bottom edge, left of the middle.
                    constexpr int kBody = kItemBubbleBody;
                    constexpr int kCorner = 16;
                    const int cornerX =
                        std::max(0, std::max(kCorner - x, x - (width - 1 - kCorner)));
                    const int cornerY =
                        std::max(0, std::max(kCorner - y, y - (kBody - 1 - kCorner)));
                    const bool body =
                        y < kBody && cornerX * cornerX + cornerY * cornerY <= kCorner * kCorner;
                    const bool bodyRim =
                        body &&
                        (cornerX * cornerX + cornerY * cornerY > (kCorner - 3) * (kCorner - 3) ||
                         ((cornerX == 0 || cornerY == 0) &&
                          (x < 3 || x > width - 4 || y < 3 || y > kBody - 4)));
                    const double tailX = width * 0.35;
                    const double half = 14.0 * (height - y) / std::max(1, height - kBody);
                    const bool tail = y >= kBody - 3 && std::abs(x + 0.5 - tailX) <= half;
                    const bool tailRim = tail && std::abs(x + 0.5 - tailX) > half - 3;
                    pixel = body && !bodyRim   ? colour
                            : tail && !tailRim ? colour
                            : body || tail     ? kBubbleRim
                                               : kClear;
                    break;
                }
                case GameLookShape::Spikes:
                {
                    // Twelve spikes about the middle, reaching from half way out to the edge.
                    const double angle = std::atan2(dy, dx);
                    const double turn = angle / (2.0 * 3.14159265358979) * 12.0;
                    const double tooth = std::abs(turn - std::floor(turn) - 0.5) * 2.0;
                    const double reach = 0.5 + 0.5 * tooth;
                    const double d = std::sqrt(dx * dx + dy * dy);
                    const bool stripe = ((x + y) / std::max(4, border * 2)) % 2 == 0;
                    pixel = d > reach ? kClear : d > reach - 0.06 ? edge : stripe ? colour : kBlack;
                    break;
                }
                case GameLookShape::Cracked:
                case GameLookShape::Crate:
                case GameLookShape::Flesh:
                {
                    const uint32_t mark = Detail(shape, (x + 0.5) / width, (y + 0.5) / height,
                                                 static_cast<double>(height) / width, colour);
                    pixel = rim ? edge : mark != kClear ? mark : colour;
                    break;
                }
                case GameLookShape::Rabbit:
                case GameLookShape::Cat:
                case GameLookShape::Fox:
                case GameLookShape::Fish:
                case GameLookShape::Teeth:
                case GameLookShape::Human:
                case GameLookShape::Lump:
                case GameLookShape::Saw:
                {
                    const double aspect = static_cast<double>(height) / width;
                    const auto in = [&](int px, int py) {
                        return InOutline(shape, (px + 0.5) / width, (py + 0.5) / height, aspect);
                    };
                    if (!in(x, y))
                    {
                        break;
                    }
                    const bool outer = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) ||
                                       !in(x, y + 1) || x == 0 || y == 0 || x == width - 1 ||
                                       y == height - 1;
                    const uint32_t mark =
                        Detail(shape, (x + 0.5) / width, (y + 0.5) / height, aspect, colour);
                    pixel = outer ? edge : mark != kClear ? mark : colour;
                    break;
                }
                case GameLookShape::Flower:
                {
                    // The bloom fills the top square of the box; the stem runs from it down the
                    // middle to the foot.
                    const double bloomR = width / 2.0;
                    const double bx = (x + 0.5 - bloomR) / bloomR;
                    const double by = (y + 0.5 - bloomR) / bloomR;
                    const double petal = bx * bx + by * by;
                    const bool stem =
                        std::abs(x + 0.5 - width / 2.0) <= std::max(1.0, width / 16.0) &&
                        y >= static_cast<int>(bloomR);
                    pixel = petal <= 1.0 ? (petal > 0.75 ? edge : colour)
                                         : (stem ? kStemColour : kClear);
                    break;
                }
            }
            Put(rgba, width, height, mirrored ? width - 1 - x : x, y, pixel);
        }
    }
    const char* label = look.labels[std::min(frame, 1)] != nullptr ? look.labels[std::min(frame, 1)]
                                                                   : look.labels[0];
    if (label == nullptr)
    {
        return;
    }
    if (shape == GameLookShape::Cracked || shape == GameLookShape::Crate ||
        shape == GameLookShape::Flesh || IsOutline(shape))
    {
        PaintPlainPlateLabel(label, colour, width, height, rgba);
        return;
    }
    if (shape == GameLookShape::Item || shape == GameLookShape::Spikes)
    {
        // An item's across the upper half of its disc, about the row above the box's middle.
        const bool item = shape == GameLookShape::Item;
        PaintPlateLabel(label, item, item ? height / 2 - 1 : height / 2, width, height, rgba);
        return;
    }
    // The largest whole scale at which the label fits, two pixels in from the edge (of the bloom,
    // on a flower).
    const int area = shape == GameLookShape::Flower ? std::min(width, height) : height;
    const int room = std::max(1, width - 4);
    const int rows = std::max(1, area - 4);
    int scale = 1;
    while (gameTextWidth(label, scale + 1) <= room && gameTextHeight(scale + 1) <= rows &&
           scale < 8)
    {
        ++scale;
    }
    const uint32_t ink = shape == GameLookShape::Outline ? kWhite : TextColourOn(colour);
    drawGameText(label, (width - gameTextWidth(label, scale)) / 2,
                 (area - gameTextHeight(scale)) / 2, scale, ink, width, height, rgba);
}

GameLookPoint gameLookOrigin(const GameLook& look, int width, int height)
{
    switch (look.origin)
    {
        case GameLookOrigin::Centre:
            return {width / 2, height / 2};
        case GameLookOrigin::LeftMiddle:
            return {0, height / 2};
        case GameLookOrigin::Bottom:
            return {width / 2, height};
        case GameLookOrigin::Given:
            return {look.originX, look.originY};
        case GameLookOrigin::Kept:
            break;
    }
    return {0, 0};
}

bool gameLookReadsMirrored(const GameLook& look, int frame, int width, int height)
{
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::vector<uint8_t> plain(bytes, 0);
    std::vector<uint8_t> twin(bytes, 0);
    paintGameLook(look, frame, width, height, plain.data());
    paintGameLook(look, frame, width, height, twin.data(), true);
    // The plain picture drawn mirrored against the twin, pixel by pixel.
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const size_t a = (static_cast<size_t>(y) * width + x) * 4;
            const size_t b = (static_cast<size_t>(y) * width + (width - 1 - x)) * 4;
            if (!std::equal(plain.begin() + static_cast<std::ptrdiff_t>(a),
                            plain.begin() + static_cast<std::ptrdiff_t>(a + 4),
                            twin.begin() + static_cast<std::ptrdiff_t>(b)))
            {
                return false;
            }
        }
    }
    return true;
}

bool gameLookNeedsTwin(const GameLook& look, int width, int height, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        if (!gameLookReadsMirrored(look, frame, width, height))
        {
            return true;
        }
    }
    return false;
}

namespace
{

constexpr GameLook kUnknownRigLook = {"", kMonsterColour, GameLookShape::Box, {"!", nullptr}};

}  // namespace

GameRigPictures gameRigPictures(std::string_view rig)
{
    const GameLook* found = &kUnknownRigLook;
    for (const GameRigLook& r : kRigLooks)
    {
        if (rig == r.rig)
        {
            found = &r.look;
        }
    }
    const GameLook& look = *found;
    GameLook body = look;
    body.labels[0] = nullptr;
    GameRigPictures p;
    const size_t bodyBytes = static_cast<size_t>(kGameRigPictureWidth) * kGameRigPictureHeight * 4;
    p.body.assign(bodyBytes, 0);
    paintGameLook(body, 0, kGameRigPictureWidth, kGameRigPictureHeight, p.body.data());
    // The label alone, on a plate of the body's darker colour in the ink that stands out on it,
    // as the whole look writes it at the middle of the body, on a picture just as wide (so that a
    // mirror turns only the label), and its twin, the same mirrored.
    p.labelWidth = gameTextWidth(look.labels[0], 1) + 2 * kGameRigLabelMargin;
    const size_t labelBytes = static_cast<size_t>(p.labelWidth) * kGameRigLabelHeight * 4;
    p.label.assign(labelBytes, 0);
    p.labelMirrored.assign(labelBytes, 0);
    const uint32_t plate = Darker(look.colour);
    const int textTop = (kGameRigLabelHeight - gameTextHeight(1)) / 2;
    for (int row = textTop - 2; row < textTop + gameTextHeight(1) + 2; ++row)
    {
        for (int column = 0; column < p.labelWidth; ++column)
        {
            Put(p.label.data(), p.labelWidth, kGameRigLabelHeight, column, row, plate);
        }
    }
    drawGameText(look.labels[0], kGameRigLabelMargin, textTop, 1, TextColourOn(plate), p.labelWidth,
                 kGameRigLabelHeight, p.label.data());
    for (int row = 0; row < kGameRigLabelHeight; ++row)
    {
        for (int column = 0; column < p.labelWidth; ++column)
        {
            const size_t from = (static_cast<size_t>(row) * p.labelWidth + column) * 4;
            const size_t to =
                (static_cast<size_t>(row) * p.labelWidth + (p.labelWidth - 1 - column)) * 4;
            std::copy_n(p.label.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        p.labelMirrored.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    p.labelNeedsTwin = p.label != p.labelMirrored;
    return p;
}

std::vector<uint8_t> gameTitlePicture()
{
    std::vector<uint8_t> rgba(static_cast<size_t>(kGameTitleWidth) * kGameTitleHeight * 4, 0);
    constexpr int kNameScale = 14;
    constexpr int kPromptScale = 5;
    const int nameY = kGameTitleHeight / 2 - gameTextHeight(kNameScale) - 10;
    const int promptY = kGameTitleHeight - gameTextHeight(kPromptScale) - 40;
    drawGameText(kGameTitleName, (kGameTitleWidth - gameTextWidth(kGameTitleName, kNameScale)) / 2,
                 nameY, kNameScale, kWhite, kGameTitleWidth, kGameTitleHeight, rgba.data());
    drawGameText(kGameTitlePrompt,
                 (kGameTitleWidth - gameTextWidth(kGameTitlePrompt, kPromptScale)) / 2, promptY,
                 kPromptScale, kWhite, kGameTitleWidth, kGameTitleHeight, rgba.data());
    return rgba;
}

}  // namespace wadgen
