// SkeletonRig: how a sprite holds the rig of a skeleton sprite, which the skeleton code above
// the sprites makes and frees. The sprites ask for a rig through two entries: one from the
// skeleton payload of a data-file entry, one from a ".json" file with its ".atlas".
//
// Every entry is wiring: start-up fills them and SpriteSkeletonHooks_Missing checks them. A test
// that runs sprites alone may leave them null: a skeleton sprite then has no rig, and a ".json"
// file is read as an image.
//
// Thread: main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace runner
{

class CSkeletonSprite;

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

#define SPRITE_SKELETON_HOOKS_ENTRIES(WIRING, SEAM)                              \
    WIRING(fromPayload, SkeletonRigRead (*)(std::span<const std::byte> payload)) \
    /* Null when the files make no valid rig. */                                 \
    WIRING(fromFile, SkeletonRig (*)(const char* path))
struct SpriteSkeletonHooks
{
    SPRITE_SKELETON_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern SpriteSkeletonHooks g_spriteSkeletonHooks;

// "the sprites' skeleton services lack: ..." for the entries start-up has not filled; empty when
// none is missing.
std::string SpriteSkeletonHooks_Missing();

}  // namespace runner
