// A running world for the collision tests: the object world of the object tests, the collision
// hooks installed, and a sprite table read from a wadgen SPRT chunk. Every sprite made by
// AddSprite is a w x h rectangle whose collision box covers it.
#pragma once

#include "Files/Object/ObjectRuntimeFixture.h"

#include "Files/Motion/CollisionTree.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Run/GameData.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/SpriteTable.h"

#include <vector>

namespace runner::test
{

class CollisionWorld : public ObjectWorld
{
protected:
    void SetUp() override
    {
        ObjectWorld::SetUp();
        InstallCollisionHooks();
        CollisionTree_Clear();
        g_allInstancesInTree = false;
        spriteTable.Reset();
        Collision_SetWholePixel(false);
    }

    void TearDown() override
    {
        ObjectWorld::TearDown();
        CollisionTree_Clear();
        g_instanceHooks = InstanceHooks{};
        g_allInstancesInTree = false;
        Collision_SetWholePixel(false);
        spriteTable.Reset();
    }

    // A sprite of w x h pixels with its origin at (ox, oy); its index.
    int32_t AddSprite(int32_t w, int32_t h, int32_t ox = 0, int32_t oy = 0, int32_t kind = 0,
                      int32_t frames = 1)
    {
        return spriteTable.Add(::test::RectSprite(w, h, ox, oy, kind, frames));
    }

    // An object type drawn with the sprite; solid when asked.
    CGameObject* AddBody(int32_t index, int32_t sprite, bool solid = false, int32_t parent = -1)
    {
        CGameObject* object = AddType(index, parent);
        object->sprite = sprite;
        if (solid)
        {
            object->flags |= kObjectFlagSolid;
        }
        return object;
    }

    // Links the table and marks the collision members, as the game's start does.
    void Prepare()
    {
        Link();
        CreateColPairs();
    }

public:
    // Every instance in the tree, in search order.
    static std::vector<CInstance*> TreeItems()
    {
        std::vector<CInstance*> items;
        CollisionRTree* tree = CollisionTree_Get();
        if (tree == nullptr)
        {
            return items;
        }
        tree->Search(
            {-1e9f, -1e9f}, {1e9f, 1e9f},
            [](CInstance* item, void* user) {
                static_cast<std::vector<CInstance*>*>(user)->push_back(item);
                return true;
            },
            &items);
        return items;
    }

protected:
    ::test::SpriteTable spriteTable;
};

}  // namespace runner::test
