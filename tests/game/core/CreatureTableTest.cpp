// The table of the creatures' numbers against the table of the game: a blow is made of a hit box,
// and a hit box row is one. (A row that names no object type of the game does not compile.)
#include "game/core/Creatures.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using namespace game;

// Whether the object type at `index` descends from `ancestor` (or is it).
bool DescendsFrom(int32_t index, Obj ancestor)
{
    const auto objects = ObjectTable();
    for (int32_t at = index, steps = 0; at >= 0 && steps <= static_cast<int32_t>(objects.size());
         ++steps)
    {
        if (at == ancestor.index)
        {
            return true;
        }
        const auto decl = std::find_if(objects.begin(), objects.end(),
                                       [&](const ObjectDecl& o) { return o.index == at; });
        if (decl == objects.end())
        {
            return false;
        }
        at = decl->parent;
    }
    return false;
}

TEST(CreatureTable, EveryBlowAndEveryHitBoxRowIsAHitBoxThatHurts)
{
    struct Row
    {
        std::string row;
        Obj box;
    };
    const Row rows[] = {
#define GAME_CREATURE(object, ...)
#define GAME_BLOW(object, boxType, ...) {"blow of " #object, boxType},
#define GAME_HIT_BOX(object, ...) {"hit box " #object, object},
#include "game/table/Creatures.def"
#undef GAME_CREATURE
#undef GAME_BLOW
#undef GAME_HIT_BOX
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.row);
        EXPECT_TRUE(DescendsFrom(r.box.index, obj_damage_collision));
    }
}

// A hurt band is a box a hit box can meet: some width, its top above its low edge. A band whose
// top is written as an offset (up negative, as the rays are) would hand the damage test an empty
// rectangle, and nothing would ever hurt the creature.
TEST(CreatureTable, EveryHurtBandIsABoxAboutTheFeet)
{
    struct Row
    {
        const char* object;
        Creature creature;
    };
    const Row rows[] = {
#define GAME_CREATURE(object, ...) {#object, stats::object},
#define GAME_BLOW(object, boxType, ...)
#define GAME_HIT_BOX(object, ...)
#include "game/table/Creatures.def"
#undef GAME_CREATURE
#undef GAME_BLOW
#undef GAME_HIT_BOX
    };
    int bands = 0;
    for (const Row& r : rows)
    {
        const Band& hit = r.creature.hit;
        if (hit.half == 0 && hit.top == 0 && hit.low == 0)
        {
            continue;
        }
        SCOPED_TRACE(r.object);
        ++bands;
        EXPECT_GT(hit.half, 0);
        EXPECT_GT(hit.top, hit.low);
        EXPECT_GT(hit.top, 0);
    }
    EXPECT_GT(bands, 0);
}

}  // namespace
