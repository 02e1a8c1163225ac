// A small world for the motion tests: an empty object table, a sprite table and a path table
// built in code behind the motion hooks, a counter of collision updates, and every hook put back
// when the test ends.
#pragma once

#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceSeams.h"
#include "Files/Instance/MotionSeams.h"
#include "Files/Object/CGameObject.h"
#include "Files/Path/CPath.h"
#include "Files/Path/PathFollow.h"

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
        g_motionHooks.getSprite = [](int32_t index, SpriteInfo* info) {
            const auto found = current_->sprites.find(index);
            if (found == current_->sprites.end())
            {
                return false;
            }
            *info = found->second;
            return true;
        };
        g_motionHooks.getPath = [](int32_t index) -> const CPath* {
            const auto found = current_->paths.find(index);
            return found != current_->paths.end() ? &found->second : nullptr;
        };
        g_instanceHooks.markCollisionDirty = [](CInstance*) { ++current_->collisionUpdates; };
    }

    void TearDown() override
    {
        g_motionHooks = MotionHooks{};
        g_instanceHooks = InstanceHooks{};
        Object_Free();
        current_ = nullptr;
    }

    // An open straight path through the points.
    CPath& AddPath(int32_t index, std::initializer_list<PathPoint> points)
    {
        CPath& path = paths[index];
        path.SetClosed(false);
        for (const PathPoint& p : points)
        {
            path.AddPoint(p.x, p.y, p.speed);
        }
        return path;
    }

    SpriteInfo& AddSprite(int32_t index, int32_t frameCount)
    {
        SpriteInfo& info = sprites[index];
        info.frameCount = frameCount;
        return info;
    }

    // Clears the dirty-box flag and the update counter, so a test sees only what follows.
    static void ClearDirty(CInstance& instance) { instance.instanceFlags &= ~kInstanceBoxDirty; }

    std::map<int32_t, SpriteInfo> sprites;
    std::map<int32_t, CPath> paths;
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
