#include "Files/Room/RoomUpkeep.h"

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Background/Background.h"
#include "Files/Code/GameFormat.h"
#include "Files/Instance/CInstance.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Sequence/SpriteSequence.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/GameClock.h"

#include <cmath>
#include <cstdint>

namespace runner
{

namespace
{

void AnimateTilemap(CLayerTilemapElement& tilemap, double fps)
{
    const CBackground* tileset = Background_Get(tilemap.tilesetIndex);
    // A tileset without animation timing (no frame time or frames) keeps the frame where it
    // is: the advance would divide by zero and leave the frame not a number.
    if (tileset == nullptr || tileset->frameTime <= 0 || tileset->framesPerTile <= 0 || fps <= 0)
    {
        return;
    }
    const double advance = 1000000.0 / static_cast<double>(tileset->frameTime) / fps;
    tilemap.frame = static_cast<float>(
        std::fmod(tilemap.frame + advance, static_cast<double>(tileset->framesPerTile)));
}

}  // namespace

int32_t Sprite_GetFrameCount(int32_t spriteIndex)
{
    const CSprite* sprite = Sprite_Get(spriteIndex);
    if (sprite == nullptr)
    {
        return 0;
    }
    if (sprite->kind != kSpriteKindSkeleton)
    {
        return sprite->frameCount;
    }
    // A skeleton sprite counts the frames of its first animation, through a skeleton of its own
    // set to that animation; one frame when it has no skeleton data.
    if (sprite->skeleton == nullptr || sprite->skeleton->GetSkeletonData() == nullptr)
    {
        return 1;
    }
    CSkeletonInstance skeleton(sprite->skeleton.get());
    skeleton.SetAnimation(nullptr);
    const float frames = skeleton.GetAnimationFrames(sprite, 0);
    return frames >= 0.0f && frames < 2147483648.0f ? static_cast<int32_t>(frames) : INT32_MIN;
}

float Room_AdvanceImageIndex(float index, float speed, int32_t speedType, double fps,
                             int32_t frameCount)
{
    if (speedType == 1)
    {
        index += speed;
    }
    else if (fps != 0)
    {
        index += static_cast<float>(speed / fps);
    }
    const float n = static_cast<float>(frameCount);
    if (index >= n)
    {
        index -= n;
    }
    else if (index < 0)
    {
        index += n;
    }
    return index;
}

void CGameRoom::UpdateLayers()
{
    if (!g_version2)
    {
        return;
    }
    for (CRoomLayer* layer = layers.first; layer != nullptr; layer = layer->next)
    {
        const double fps = g_gameClock.GetFPS();
        layer->x += layer->hspeed;
        layer->y += layer->vspeed;
        for (CLayerElement* e = layer->firstElement; e != nullptr; e = e->next)
        {
            switch (e->type)
            {
                case kLayerElementBackground:
                    if (LayerBackground* b =
                            static_cast<CLayerBackgroundElement*>(e)->background.get())
                    {
                        b->imageIndex =
                            Room_AdvanceImageIndex(b->imageIndex, b->imageSpeed, b->speedType, fps,
                                                   Sprite_GetFrameCount(b->spriteIndex));
                    }
                    break;
                case kLayerElementSprite:
                {
                    // A sprite with its own sequence plays it; any other animates by its frames.
                    auto* s = static_cast<CLayerSpriteElement*>(e);
                    if (!SpriteSequence_AdvanceElement(s, fps))
                    {
                        s->imageIndex =
                            Room_AdvanceImageIndex(s->imageIndex, s->imageSpeed, s->speedType, fps,
                                                   Sprite_GetFrameCount(s->spriteIndex));
                    }
                    break;
                }
                case kLayerElementTilemap:
                    AnimateTilemap(*static_cast<CLayerTilemapElement*>(e), fps);
                    break;
                default:
                    // Instance elements have no upkeep of their own; a deactivated instance's
                    // element is passed over like any other, and the elements after it still
                    // animate.
                    break;
            }
        }
    }
}

}  // namespace runner
