// SkeletonRig: how a sprite holds the rig of a skeleton sprite, which the skeleton code above
// the sprites makes, draws and frees. The sprites ask for a rig through two entries: one from
// the skeleton payload of a data-file entry, one from a ".json" file with its ".atlas"; and a
// skeleton sprite draws through three more.
//
// Every entry is wiring: start-up fills them and SpriteSkeletonHooks_Missing checks them. A test
// that runs sprites alone may leave them null: a skeleton sprite then has no rig, so draws
// nothing, and a ".json" file is read as an image.
//
// Thread: main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace runner
{

class CInstance;
class CSkeletonSprite;
class CSprite;

// Frees a rig with the function of the code that made it.
struct SkeletonRigDeleter
{
    void (*free)(CSkeletonSprite* rig) = nullptr;
    void operator()(CSkeletonSprite* rig) const
    {
        if (free != nullptr)
        {
            free(rig);
        }
    }
};
using SkeletonRig = std::unique_ptr<CSkeletonSprite, SkeletonRigDeleter>;

// A rig read from a payload: kept even when it is not valid; error says why it is not, ignored
// what the skeleton text used that the runtime does not build.
struct SkeletonRigRead
{
    SkeletonRig rig;
    bool valid = false;
    std::string error;
    std::string ignored;
};

#define SPRITE_SKELETON_HOOKS_ENTRIES(WIRING, SEAM)                                              \
    WIRING(fromPayload, SkeletonRigRead (*)(std::span<const std::byte> payload))                 \
    /* Null when the files make no valid rig. */                                                 \
    WIRING(fromFile, SkeletonRig (*)(const char* path))                                          \
    /* Draws the sprite's rig at a frame of its animation (colours 0xBBGGRR, angles degrees): */ \
    /* the drawing instance's own skeleton when it has one of this rig, else the first */        \
    /* animation. */                                                                             \
    WIRING(draw, void (*)(const CSprite&, float frame, float x, float y, float xscale,           \
                          float yscale, float angle, uint32_t colour, float alpha))              \
    /* The frame a subimage stands for: wrapped into the length of the drawing instance's */     \
    /* current animation, else of the rig's first one. */                                        \
    WIRING(framePosition, float (*)(const CSprite&, float subimage))                             \
    /* Draws the rig for an instance at its image index in its own animation, the instance */    \
    /* being the drawing instance meanwhile. */                                                  \
    WIRING(drawForInstance, void (*)(const CSprite&, CInstance*, float xscale, float yscale,     \
                                     float angle, uint32_t colour, float alpha))
struct SpriteSkeletonHooks
{
    SPRITE_SKELETON_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern SpriteSkeletonHooks g_spriteSkeletonHooks;

// "the sprites' skeleton services lack: ..." for the entries start-up has not filled; empty when
// none is missing.
std::string SpriteSkeletonHooks_Missing();

}  // namespace runner
