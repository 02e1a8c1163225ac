// A small world for the motion tests: an empty object table, a sprite table read from a wadgen
// SPRT chunk, paths in the path table, a counter of collision updates, and every hook put back
// when the test ends.
#pragma once

#include "Files/Instance/CInstance.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Object/CGameObject.h"
#include "Files/Path/CPath.h"
#include "Files/Path/PathFollow.h"
#include "Files/Path/PathTable.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/SpriteSequence.h"
#include "Files/Sprite/SpriteSequenceHooks.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/SpriteTable.h"

#include <gtest/gtest.h>

#include <map>

namespace runner::test
{

class MotionWorld : public testing::Test
{
protected:
    void SetUp() override
    {
        current_ = this;
        Object_Init();
        spriteTable.Reset();
        // Sprites read their own sequences as start-up wires them.
        Sequence_FillSpriteServices();
        g_instanceHooks.markCollisionDirty = [](CInstance*) { ++current_->collisionUpdates; };
    }

    void TearDown() override
    {
        g_instanceHooks = InstanceHooks{};
        Object_Free();
        Path_FreeAll();
        spriteTable.Reset();
        Sequence_FreeAll();
        g_spriteSequenceHooks = SpriteSequenceHooks{};
        current_ = nullptr;
    }

    // A new open straight path through the points in the path table; its index.
    static int32_t AddPath(std::initializer_list<PathPoint> points)
    {
        const int32_t index = Path_Add();
        CPath* path = Path_Get(index);
        path->SetClosed(false);
        for (const PathPoint& p : points)
        {
            path->AddPoint(p.x, p.y, p.speed);
        }
        return index;
    }

    // A 1 x 1 sprite with frameCount frames at index.
    void AddSprite(int32_t index, int32_t frameCount)
    {
        spriteTable.Put(index, ::test::RectSprite(1, 1, 0, 0, 0, frameCount));
    }

    // Clears the dirty-box flag and the update counter, so a test sees only what follows.
    static void ClearDirty(CInstance& instance) { instance.instanceFlags &= ~kInstanceBoxDirty; }

    ::test::SpriteTable spriteTable;
    int collisionUpdates = 0;

private:
    static inline MotionWorld* current_ = nullptr;
};

// An instance bound to no object type, with no sprite.
inline CInstance MakeInstance(float x = 0.0f, float y = 0.0f)
{
    return CInstance(x, y, kFirstInstanceId, -1, false);
}

}  // namespace runner::test
