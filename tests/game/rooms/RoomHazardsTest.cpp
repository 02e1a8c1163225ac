// The saws and the frankens of every room as the shipped data file lays it out stand where no
// spot that a player reaches from the spawn or an arrival spot lies within their blows: a saw's
// hit box (64 x 64 scaled 1.8 x 2) made about its foot and kept 105 above it, anywhere along the
// lane that its walls leave it, and a franken's landing (16 x 16 scaled 7 x 4) about its foot
// anywhere on the free cells of the grid it walks (its start cell blocked, where it stands),
// against the player's hit band (x - 30 .. x + 30, y - 80 .. y - 10 about its feet). A player
// stands where its mask (40 x 20 above its feet) meets no wall, and reaches the spots a flood over
// such spots joins to where it starts. Each saw can move along its heading.
#include "game/RoomWalk.h"
#include "game/core/Objects.h"
#include "game/core/RoomEntry.h"
#include "game/core/RoomLinks.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace room_hazards_test
{

using namespace game;

constexpr double kBox = 64;
constexpr double kGridCell = 64;
constexpr int32_t kStep = 8;  // the spacing of the spots tried
constexpr int32_t kLaneMax = 4000;

struct Rect
{
    double left, top, right, bottom;
    bool meets(const Rect& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

Rect Around(double x, double y, double halfWidth, double halfHeight)
{
    return {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

Rect HitBand(double x, double y)
{
    return {x - 30, y - 80, x + 30, y - 10};
}

Rect PlayerMask(double x, double y)
{
    return {x - 20, y - 20, x + 20, y};
}

Rect Body(double x, double y)
{
    return {x - 50, y - 200, x + 50, y};
}

struct Room
{
    const RoomPlacement& placement;
    double width, height;
    std::vector<Rect> walls;

    explicit Room(const RoomPlacement& p)
        : placement(p), width(p.width > 0 ? p.width : 1920), height(p.height > 0 ? p.height : 1080)
    {
        for (const RoomPlacedInstance& i : p.instances)
        {
            if (i.placed && IsRoomObjectOf(i.object, obj_wall.index))
            {
                walls.push_back({static_cast<double>(i.x), static_cast<double>(i.y),
                                 i.x + kBox * i.xscale, i.y + kBox * i.yscale});
            }
        }
    }

    bool blocked(const Rect& r) const
    {
        for (const Rect& w : walls)
        {
            if (w.meets(r))
            {
                return true;
            }
        }
        return false;
    }
};

// The boxes of a blow that a danger can deal somewhere in the room.
std::vector<Rect> Blows(const Room& room, const RoomPlacedInstance& danger)
{
    std::vector<Rect> blows;
    const double x0 = danger.x;
    const double y0 = danger.y;
    if (IsRoomObjectOf(danger.object, obj_npc_sawTrap.index))
    {
        double angle = 0;
        if (danger.preCreationCode >= 0)
        {
            const RoomEntryDecl* entry =
                GameRows()[static_cast<size_t>(danger.preCreationCode)].roomEntry;
            for (uint32_t k = 0; entry != nullptr && k < entry->count; ++k)
            {
                if (std::strcmp(entry->assigns[k].var.name(), "move_start_angle") == 0)
                {
                    angle = entry->assigns[k].number;
                }
            }
        }
        const double dx = std::round(std::cos(angle * M_PI / 180));
        const double dy = -std::round(std::sin(angle * M_PI / 180));
        EXPECT_FALSE(room.blocked(Body(x0, y0)))
            << room.placement.room << ": the saw at " << x0 << ", " << y0 << " starts in a wall";
        int32_t moves = 0;
        for (const double way : {1.0, -1.0})
        {
            for (int32_t n = 0; n < kLaneMax; ++n)
            {
                const double x = x0 + way * dx * n;
                const double y = y0 + way * dy * n;
                if (room.blocked(Body(x, y)))
                {
                    break;
                }
                moves += n > 0 ? 1 : 0;
                blows.push_back(Around(x, y, 0.9 * kBox, kBox));        // as it is made
                blows.push_back(Around(x, y - 105, 0.9 * kBox, kBox));  // as it is kept
            }
        }
        EXPECT_GT(moves, 0) << room.placement.room << ": the saw at " << x0 << ", " << y0
                            << " cannot move along its heading " << angle;
        return blows;
    }
    // A franken walks the grid that unbreakable walls block.
    const auto freeCell = [&](int32_t c, int32_t r) {
        return c >= 0 && r >= 0 && c < room.width / kGridCell && r < room.height / kGridCell &&
               !room.blocked({c * kGridCell, r * kGridCell, (c + 1) * kGridCell - 0.5,
                              (r + 1) * kGridCell - 0.5});
    };
    blows.push_back(Around(x0, y0, 56, 32));
    const auto start =
        std::pair{static_cast<int32_t>(x0 / kGridCell), static_cast<int32_t>(y0 / kGridCell)};
    if (!freeCell(start.first, start.second))
    {
        return blows;
    }
    std::vector<std::pair<int32_t, int32_t>> seen = {start};
    for (size_t i = 0; i < seen.size(); ++i)
    {
        const auto [c, r] = seen[i];
        blows.push_back({c * kGridCell - 56, r * kGridCell - 32, (c + 1) * kGridCell + 56,
                         (r + 1) * kGridCell + 32});
        for (int32_t dc = -1; dc <= 1; ++dc)
        {
            for (int32_t dr = -1; dr <= 1; ++dr)
            {
                const std::pair next{c + dc, r + dr};
                if (freeCell(next.first, next.second) &&
                    std::find(seen.begin(), seen.end(), next) == seen.end())
                {
                    seen.push_back(next);
                }
            }
        }
    }
    return blows;
}

bool IsPennedDanger(int32_t object)
{
    return IsRoomObjectOf(object, obj_npc_sawTrap.index) ||
           IsRoomObjectOf(object, obj_npc_franken.index) ||
           IsRoomObjectOf(object, obj_npc_franken_sick.index);
}

TEST(RoomHazards, NoSpotAPlayerReachesLiesWithinASawsOrAFrankensBlow)
{
    int32_t rooms = 0;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        const Room room(placement);
        std::vector<Rect> blows;
        for (const RoomPlacedInstance& i : placement.instances)
        {
            if (i.placed && IsPennedDanger(i.object))
            {
                const std::vector<Rect> more = Blows(room, i);
                blows.insert(blows.end(), more.begin(), more.end());
            }
        }
        if (blows.empty() || !roomwalk::PlacesPlayer(placement.room))
        {
            continue;
        }
        ++rooms;
        const auto across = static_cast<int32_t>(room.width / kStep) + 1;
        const auto down = static_cast<int32_t>(room.height / kStep) + 1;
        std::vector<char> state(static_cast<size_t>(across * down), 0);  // 1 free, 2 reached
        for (int32_t c = 0; c < across; ++c)
        {
            for (int32_t r = 0; r < down; ++r)
            {
                state[static_cast<size_t>(c * down + r)] =
                    room.blocked(PlayerMask(c * kStep, r * kStep)) ? 0 : 1;
            }
        }
        std::deque<int32_t> next;
        const auto seed = [&](std::pair<int32_t, int32_t> spot, const std::string& what) {
            const int32_t c = spot.first / kStep;
            const int32_t r = spot.second / kStep;
            const size_t at = static_cast<size_t>(c * down + r);
            ASSERT_NE(state[at], 0) << placement.room << ": " << what << " is in a wall";
            state[at] = 2;
            next.push_back(c * down + r);
        };
        const auto spawn = roomwalk::ArrivalSpot(placement.room, -1);
        ASSERT_TRUE(spawn) << placement.room;
        seed(*spawn, "the spawn");
        for (const roomwalk::Exit& exit : roomwalk::WalkableExits(placement.room))
        {
            if (const auto arrival = roomwalk::ArrivalSpot(placement.room, exit.target))
            {
                seed(*arrival, "the arrival from room " + std::to_string(exit.target));
            }
        }
        int32_t faults = 0;
        while (!next.empty() && faults < 3)
        {
            const int32_t at = next.front();
            next.pop_front();
            const int32_t c = at / down;
            const int32_t r = at % down;
            const Rect band = HitBand(c * kStep, r * kStep);
            for (const Rect& blow : blows)
            {
                if (blow.meets(band))
                {
                    ADD_FAILURE() << placement.room << ": a player at " << c * kStep << ", "
                                  << r * kStep << " is within a blow at " << blow.left << ", "
                                  << blow.top << " .. " << blow.right << ", " << blow.bottom;
                    ++faults;
                    break;
                }
            }
            for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            {
                const int32_t nc = c + dc;
                const int32_t nr = r + dr;
                if (nc >= 0 && nr >= 0 && nc < across && nr < down &&
                    state[static_cast<size_t>(nc * down + nr)] == 1)
                {
                    state[static_cast<size_t>(nc * down + nr)] = 2;
                    next.push_back(nc * down + nr);
                }
            }
        }
    }
    EXPECT_GT(rooms, 0);
}

}  // namespace room_hazards_test
