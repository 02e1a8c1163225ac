// The pieces of every playing room stand whole in the room and apart, as the shipped data file
// writes them: each placed piece's look (its sprite's box about the instance, from the sprite's
// origin and at the instance's scale, with what the piece draws of its own around itself) lies
// inside the room's edge walls, and no two pieces' looks overlap but for those that stand
// together by design; and the look by which the layouts stand a piece holds all that the data file
// draws of it. The rooms, instances, object types and sprites are read back from the data
// file through the runner: the rooms by its room reader, the types and sprites in the running
// game.
#include "game/GameFixture.h"
#include "game/RoomDangerKinds.h"

#include "Files/Room/RoomChunk.h"
#include "game/core/Creatures.h"
#include "game/core/Objects.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"
#include "wadgen/ContainerReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace room_looks_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;

// The edge walls: 64 pixels thick, along the room's edges, the right and bottom ones on the last
// whole box inside the room.
constexpr int32_t kWall = 64;

struct Box
{
    double left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    Box joined(const Box& other) const
    {
        if (empty())
        {
            return other;
        }
        if (other.empty())
        {
            return *this;
        }
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    bool overlaps(const Box& other) const
    {
        return !empty() && !other.empty() && left < other.right && other.left < right &&
               top < other.bottom && other.top < bottom;
    }
};

// A sprite as the data file writes it.
struct Sprite
{
    double xoffset = 0, yoffset = 0, width = 0, height = 0;

    Box at(double x, double y, double xscale = 1, double yscale = 1) const
    {
        const double left = x - xoffset * xscale;
        const double top = y - yoffset * yscale;
        const double right = left + width * xscale;
        const double bottom = top + height * yscale;
        return {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    }
};

// What a piece draws of its own beside its sprite: a sprite at an offset from its origin, from
// one offset to another as it moves. A bud opens into the night flower where it stands.
struct OwnDraw
{
    Obj object;
    int32_t sprite;  // -1: the exit's outline, the data file's own sprite after the table's
    double dx;
    double fromDy, toDy;
};
// The night flower's crystal (sprite 390) floats between 260 and 160 pixels above the flower;
// a room jump draws the exit's outline about itself.
constexpr int32_t kCrystal = 390;
const OwnDraw kOwnDraws[] = {
    {obj_nightFlower, kCrystal, 0, -260, -160},
    {obj_nightFlower_dead, kCrystal, 0, -260, -160},
    {obj_map_jumper, -1, 0, 0, 0},
};

// The pieces that ask for an item in a request bubble (sprite 694) whatever their room says, and
// how far above their feet each draws it: the washer for a bucket, the pot for its two
// ingredients, the corpse cart, the man fixing a door.
constexpr int32_t kBubble = 694;
struct Asking
{
    Obj object;
    double above;
};
const Asking kAsking[] = {
    {obj_washer, 350},
    {obj_pot, 350},
    {obj_pot, 450},
    {obj_corpsCart_move, 350},
    {obj_npc_humanDoor_fixing, 300},
};

// Not pieces: the kit's managers, HUD and player, the walls, a plain link target, the areas that
// show only while the player stands in them (trigger boxes), the lights (which cut the darkness)
// and the water (a floor).
const Obj kNotPieces[] = {
    obj_game_manager,
    obj_room_noCheckpoint,
    obj_camera_manager,
    obj_depth_sorter,
    obj_player,
    obj_player_hand,
    obj_gui_manager,
    obj_gui_playerHp,
    obj_gui_staminaBar,
    obj_gui_inven_creater,
    obj_gui_mousePointer,
    obj_grid_manager,
    dummyActivate,
    obj_trigerBox,
    obj_light,
    obj_water_slowCollition,
};

bool IsPiece(int32_t object)
{
    if (object == obj_wall_unbreakable.index)
    {
        return false;
    }
    return std::none_of(std::begin(kNotPieces), std::end(kNotPieces),
                        [&](Obj o) { return IsRoomObjectOf(object, o.index); });
}

std::string Name(int32_t object)
{
    const ObjectDecl* decl = FindObject(object);
    return decl != nullptr ? decl->name : std::to_string(object);
}

std::vector<std::optional<runner::RoomRecord>> ReadRooms(const wadgen::Bytes& bytes)
{
    const auto chunks = wadgen::test::readContainer(bytes);
    EXPECT_TRUE(chunks);
    const wadgen::test::ChunkView* rooms =
        chunks ? wadgen::test::findChunk(*chunks, "ROOM") : nullptr;
    EXPECT_NE(rooms, nullptr);
    if (rooms == nullptr)
    {
        return {};
    }
    auto read =
        runner::ReadRoomChunk(bytes, rooms->start, static_cast<uint32_t>(rooms->data.size()), 17);
    EXPECT_TRUE(read) << read.error().describe();
    return read ? std::move(*read) : std::vector<std::optional<runner::RoomRecord>>{};
}

// The object types' sprites and visibility and the sprites' boxes, read in the running game.
struct Looks
{
    std::map<int32_t, int32_t> spriteOf;  // visible object types with a sprite
    std::map<int32_t, Sprite> sprites;
    int32_t exitOutline = -1;
};

Looks ReadLooks()
{
    Looks looks;
    GameRun run;
    run.at(1, [&](Frame&) {
        const auto read = [&](int32_t sprite) {
            if (sprite < 0 || looks.sprites.count(sprite) != 0)
            {
                return;
            }
            looks.sprites[sprite] = {call(BuiltinFn<"sprite_get_xoffset">(), sprite).real(),
                                     call(BuiltinFn<"sprite_get_yoffset">(), sprite).real(),
                                     call(BuiltinFn<"sprite_get_width">(), sprite).real(),
                                     call(BuiltinFn<"sprite_get_height">(), sprite).real()};
        };
        for (const ObjectDecl& o : ObjectTable())
        {
            const int32_t sprite = object_get_sprite(o.index).toInt();
            if (sprite >= 0 && object_get_visible(o.index).truthy())
            {
                looks.spriteOf[o.index] = sprite;
                read(sprite);
            }
        }
        read(kCrystal);
        read(kBubble);
        looks.exitOutline =
            call(BuiltinFn<"asset_get_index">(), Value("spr_room_exit_128x128")).toInt();
        read(looks.exitOutline);
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    return looks;
}

struct Piece
{
    int32_t object;
    int32_t id;
    Box box;
};

std::string Describe(const Piece& p)
{
    return Name(p.object) + " " + std::to_string(p.id) + " (" +
           std::to_string(static_cast<int>(p.box.left)) + "," +
           std::to_string(static_cast<int>(p.box.top)) + " to " +
           std::to_string(static_cast<int>(p.box.right)) + "," +
           std::to_string(static_cast<int>(p.box.bottom)) + ")";
}

TEST(RoomLooks, EveryPieceStandsWholeInsideTheWallsAndOnNoOther)
{
    const Looks looks = ReadLooks();
    ASSERT_FALSE(looks.sprites.empty());
    const wadgen::Built built = gametest::BuildGame();
    ASSERT_TRUE(built.ok()) << built.error;
    const std::vector<std::optional<runner::RoomRecord>> rooms = ReadRooms(built.bytes);
    std::vector<std::string> faults;
    int playing = 0;
    int pieces = 0;
    for (const RoomDecl& decl : RoomTable())
    {
        ASSERT_LT(static_cast<size_t>(decl.index), rooms.size());
        ASSERT_TRUE(rooms[static_cast<size_t>(decl.index)]) << decl.name;
        const runner::RoomRecord& room = *rooms[static_cast<size_t>(decl.index)];
        // A playing room holds the player, inside walls along its edges.
        if (std::none_of(room.instances.begin(), room.instances.end(),
                         [](const runner::RoomInstanceEntry& i) {
                             return i.objectIndex == obj_player.index;
                         }))
        {
            continue;
        }
        ++playing;
        const Box inside{kWall, kWall, static_cast<double>(room.width / kWall - 1) * kWall,
                         static_cast<double>(room.height / kWall - 1) * kWall};
        std::vector<Piece> placed;
        for (const runner::RoomInstanceEntry& i : room.instances)
        {
            if (!IsPiece(i.objectIndex))
            {
                continue;
            }
            Box box;
            const auto sprite = looks.spriteOf.find(i.objectIndex);
            if (sprite != looks.spriteOf.end())
            {
                box = looks.sprites.at(sprite->second).at(i.x, i.y, i.xScale, i.yScale);
            }
            for (const OwnDraw& own : kOwnDraws)
            {
                if (i.objectIndex != own.object.index)
                {
                    continue;
                }
                const Sprite& drawn =
                    looks.sprites.at(own.sprite >= 0 ? own.sprite : looks.exitOutline);
                box = box.joined(drawn.at(i.x + own.dx, i.y + own.fromDy))
                          .joined(drawn.at(i.x + own.dx, i.y + own.toDy));
            }
            if (box.empty())
            {
                continue;
            }
            // The layouts stand each piece by what they take its look to be: all of the look the
            // data file draws lies within it.
            const RoomLook type = RoomLookOf(i.objectIndex);
            const RoomLook look{static_cast<int32_t>(type.left * i.xScale),
                                static_cast<int32_t>(type.top * i.yScale),
                                static_cast<int32_t>(type.right * i.xScale),
                                static_cast<int32_t>(type.bottom * i.yScale)};
            if (box.left < i.x + look.left || box.top < i.y + look.top ||
                box.right > i.x + look.right || box.bottom > i.y + look.bottom)
            {
                faults.push_back(std::string(decl.name) + ": " +
                                 Describe({i.objectIndex, i.id, box}) +
                                 " is drawn beyond the look the layout stands it by");
            }
            placed.push_back({i.objectIndex, i.id, box});
        }
        pieces += static_cast<int>(placed.size());
        for (size_t a = 0; a < placed.size(); ++a)
        {
            const Box& box = placed[a].box;
            if (box.left < inside.left || box.top < inside.top || box.right > inside.right ||
                box.bottom > inside.bottom)
            {
                faults.push_back(std::string(decl.name) + ": " + Describe(placed[a]) +
                                 " reaches into the walls or out of the room");
            }
            for (size_t b = a + 1; b < placed.size(); ++b)
            {
                if (box.overlaps(placed[b].box))
                {
                    faults.push_back(std::string(decl.name) + ": " + Describe(placed[a]) +
                                     " stands on " + Describe(placed[b]));
                }
            }
        }
    }
    EXPECT_GE(playing, 80);
    EXPECT_GE(pieces, 500);
    std::string list;
    for (const std::string& fault : faults)
    {
        list += fault + "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << list;
}

// A piece that asks for an item shows its bubble whole inside the room's edge walls, where a
// player reads what it asks for.
TEST(RoomLooks, ABubbleAskingForAnItemShowsInsideTheWalls)
{
    const Looks looks = ReadLooks();
    ASSERT_EQ(looks.sprites.count(kBubble), 1u);
    const Sprite& bubble = looks.sprites.at(kBubble);
    const wadgen::Built built = gametest::BuildGame();
    ASSERT_TRUE(built.ok()) << built.error;
    const std::vector<std::optional<runner::RoomRecord>> rooms = ReadRooms(built.bytes);
    std::string faults;
    int asking = 0;
    for (const RoomDecl& decl : RoomTable())
    {
        ASSERT_LT(static_cast<size_t>(decl.index), rooms.size());
        ASSERT_TRUE(rooms[static_cast<size_t>(decl.index)]) << decl.name;
        const runner::RoomRecord& room = *rooms[static_cast<size_t>(decl.index)];
        const Box inside{kWall, kWall, static_cast<double>(room.width / kWall - 1) * kWall,
                         static_cast<double>(room.height / kWall - 1) * kWall};
        for (const runner::RoomInstanceEntry& i : room.instances)
        {
            for (const Asking& a : kAsking)
            {
                if (i.objectIndex != a.object.index)
                {
                    continue;
                }
                ++asking;
                const Box box = bubble.at(i.x, i.y - a.above);
                if (box.left < inside.left || box.top < inside.top || box.right > inside.right ||
                    box.bottom > inside.bottom)
                {
                    faults += std::string(decl.name) + ": " + Name(i.objectIndex) + " " +
                              std::to_string(i.id) + " at " + std::to_string(i.x) + "," +
                              std::to_string(i.y) + "\n";
                }
            }
        }
    }
    EXPECT_GE(asking, 8);
    EXPECT_TRUE(faults.empty()) << "a bubble reaching into the walls:\n" << faults;
}

// A rabbit trader that asks for an item stands, where the room lays it out, with its request
// bubble's icon (400 above its feet) below the room's top wall, where a player coming by reads
// what it asks for (the bubble's top edge, 20 above the icon, may meet the wall's foot), and no
// item or breakable piece, drawn over the traders, stands over the bubble. Each stands where the
// whole bubble shows to a player on the middle of the way below, whose view ends 640 pixels above
// its feet (the view, 1080 tall, keeps the player 100 below its middle).
TEST(RoomLooks, ARabbitTradersRequestShowsBelowTheTopWallWithNoPieceOverIt)
{
    constexpr double kTraderBubble = 400;
    constexpr double kWayLine = 840;
    constexpr double kViewAbove = 1080 / 2 + 100;
    const Looks looks = ReadLooks();
    ASSERT_EQ(looks.sprites.count(kBubble), 1u);
    std::string faults;
    std::string offTheView;
    int traders = 0;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        for (const RoomPlacedInstance& trader : placement.instances)
        {
            if (!trader.placed || !IsRoomObjectOf(trader.object, obj_npc_rabbit.index) ||
                RoomAssignOf(GameRows(), trader, "input_item") == nullptr)
            {
                continue;
            }
            ++traders;
            const std::string where = std::string(placement.room) + ": " + Name(trader.object) +
                                      " " + std::to_string(trader.id) + " at " +
                                      std::to_string(trader.x) + "," + std::to_string(trader.y);
            if (trader.y - kTraderBubble < kWall)
            {
                faults += where + ": its bubble lies above the top wall\n";
            }
            const Box bubble = looks.sprites.at(kBubble).at(trader.x, trader.y - kTraderBubble);
            if (bubble.top < kWayLine - kViewAbove)
            {
                offTheView += where + "\n";
            }
            for (const RoomPlacedInstance& i : placement.instances)
            {
                const auto sprite = looks.spriteOf.find(i.object);
                if (!i.placed || sprite == looks.spriteOf.end() ||
                    (!IsRoomObjectOf(i.object, obj_item_parent.index) &&
                     !IsRoomObjectOf(i.object, obj_wall_breakable.index)))
                {
                    continue;
                }
                const Box box = looks.sprites.at(sprite->second).at(i.x, i.y, i.xscale, i.yscale);
                if (box.overlaps(bubble))
                {
                    faults += where + ": " + Describe({i.object, i.id, box}) +
                              " stands over its bubble\n";
                }
            }
        }
    }
    EXPECT_GE(traders, 10);
    EXPECT_TRUE(offTheView.empty()) << "a bubble out of the view from the way:\n" << offTheView;
    EXPECT_TRUE(faults.empty()) << faults;
}

// A fish monster sees a player by distance alone, 360 pixels all round, and chases it almost as
// fast as it runs. In every playing room that comes to night as a player plays it (its darkness
// target, deepened by the darkness adders its levers drive and the lit toggle flowers its
// switches put out, reaches 1), the fish and the fish monsters stand where a player walking along
// the middle of the bottom row from the spawn comes within their sight, the fish hunting there
// once the room has turned; in the other rooms, and the dead fish that rise as fish monsters at
// night in any, they stand so far above it that such a player passes them all out of sight, but
// for a fish that trades there by day, which may stand in the row above the way, its request
// bubble in the view of a player walking the way below it.
TEST(RoomLooks, TheFishOfANightRoomSeeTheBottomRowAndTheOthersLeaveItOutOfTheirSight)
{
    constexpr double kSight = stats::obj_npc_fishMonster.sight;
    constexpr double kBottomRow = 840;  // the middle of the bottom row of cells, where the spawn is
    const wadgen::Built built = gametest::BuildGame();
    ASSERT_TRUE(built.ok()) << built.error;
    const std::vector<std::optional<runner::RoomRecord>> rooms = ReadRooms(built.bytes);
    std::string faults;
    int fish = 0;
    for (const RoomDecl& decl : RoomTable())
    {
        ASSERT_LT(static_cast<size_t>(decl.index), rooms.size());
        ASSERT_TRUE(rooms[static_cast<size_t>(decl.index)]) << decl.name;
        const runner::RoomRecord& room = *rooms[static_cast<size_t>(decl.index)];
        double darkness = 0;
        std::set<int32_t> asking;
        for (const RoomPlacement& placement : RoomPlacements())
        {
            if (std::string(placement.room) != decl.name)
            {
                continue;
            }
            darkness += gametest::RoomDarkness(placement);
            for (const RoomPlacedInstance& p : placement.instances)
            {
                if (RoomAssignOf(GameRows(), p, "input_item") != nullptr)
                {
                    asking.insert(p.id);
                }
            }
        }
        const bool night = darkness >= 1;
        if (std::none_of(room.instances.begin(), room.instances.end(),
                         [](const runner::RoomInstanceEntry& i) {
                             return i.objectIndex == obj_player.index;
                         }))
        {
            continue;
        }
        for (const runner::RoomInstanceEntry& i : room.instances)
        {
            if (!IsRoomObjectOf(i.objectIndex, obj_npc_fish.index) &&
                !IsRoomObjectOf(i.objectIndex, obj_npc_fish_dead.index) &&
                !IsRoomObjectOf(i.objectIndex, obj_npc_fishMonster.index))
            {
                continue;
            }
            ++fish;
            const bool hunts = !IsRoomObjectOf(i.objectIndex, obj_npc_fish_dead.index) &&
                               (night || IsRoomObjectOf(i.objectIndex, obj_npc_fishMonster.index));
            const bool tradesByDay = !night && IsRoomObjectOf(i.objectIndex, obj_npc_fish.index) &&
                                     asking.count(static_cast<int32_t>(i.id)) != 0;
            if ((kBottomRow - i.y < kSight) != hunts && !tradesByDay)
            {
                faults += std::string(decl.name) + ": " + Name(i.objectIndex) + " " +
                          std::to_string(i.id) + " at " + std::to_string(i.x) + "," +
                          std::to_string(i.y) + "\n";
            }
        }
    }
    EXPECT_GE(fish, 20);
    EXPECT_TRUE(faults.empty()) << "within sight of the bottom row by day, or out of it at night:\n"
                                << faults;
}

}  // namespace room_looks_test
