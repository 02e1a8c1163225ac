// What a sprite needs of the sequences above it: the sequence a sprite record carries in its
// block is read, pinned and let go of by the sequence code, and the sprite's frames start at
// the first key of that sequence's sprite-frames track.
//
// Every entry is wiring: start-up fills them (Sequence_FillSpriteServices) and
// SpriteSequenceHooks_Missing checks them. A test that reads sprites alone may leave them null:
// a sprite then keeps no embedded sequence, as a record without the block.
//
// Thread: main thread.
#pragma once

#include "Platform/Result.h"
#include "Platform/ServiceCheck.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace runner
{

class CSequence;

// The sequence read from a sprite's block, with the origin it gives the sprite.
struct EmbeddedSequenceRead
{
    CSequence* sequence = nullptr;
    float originX = 0.0f;
    float originY = 0.0f;
};

#define SPRITE_SEQUENCE_HOOKS_ENTRIES(WIRING, SEAM)                                             \
    /* Reads the sequence of the record at the file offset; it belongs to no table, so it is */ \
    /* pinned for as long as the sprite keeps it. */                                            \
    WIRING(readEmbedded,                                                                        \
           Result<EmbeddedSequenceRead> (*)(std::span<const std::byte> file, uint32_t offset))  \
    /* Unpins a sequence read for a sprite that lets go of it. */                               \
    WIRING(release, void (*)(CSequence*))                                                       \
    /* The head position of the first key of the sequence's sprite-frames track; false */       \
    /* (position untouched) when it has none. */                                                \
    WIRING(firstFramesKey, bool (*)(const CSequence*, float* position))
struct SpriteSequenceHooks
{
    SPRITE_SEQUENCE_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern SpriteSequenceHooks g_spriteSequenceHooks;

// "the sprites' sequence services lack: ..." for the entries start-up has not filled; empty when
// none is missing.
std::string SpriteSequenceHooks_Missing();

}  // namespace runner
