// The sprite table: every sprite by index, with its name and the name map.
//
// The table is three parallel values: the count, the sprite pointers and the names (each an own
// copy). Slots are never compacted; a deleted or empty slot holds no sprite and no name. The name
// map takes a name to its index (MurmurHash3 of the name, 128 slots at start, doubling); its keys
// are the name array's strings.
//
// The chunk pass calls Sprite_Init before any chunk and hands SPRT to Sprite_LoadChunk; graphics
// start-up calls Sprite_InitTextures; run-time sprites are appended by Sprite_AppendSlot.
//
// Sprite_GetInfo is the one sprite lookup of instance motion, the instance variables and the
// collision tests: the fields they read, copied out of the sprite.
//
// Thread: main thread.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

class CSprite;
class LoadLog;

// The fields of a sprite that instances and collisions read.
struct SpriteInfo
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t originX = 0;  // sprite pixels
    int32_t originY = 0;
    int32_t frameCount = 0;
    int32_t type = 0;       // kSpriteKindSkeleton for a skeleton sprite
    float bboxLeft = 0.0f;  // the collision box, sprite pixels
    float bboxTop = 0.0f;
    float bboxRight = 0.0f;
    float bboxBottom = 0.0f;
    // kCollisionKindPrecise, kCollisionKindRotatedRectangle (Sprite_Class.h); any other value is
    // an axis-aligned rectangle.
    int32_t collisionKind = 0;
    bool nineSliceEnabled = false;
    // The sprite's own sequence starts with a sprite-frames track holding a keyframe; the head
    // position of that first keyframe, in frames.
    bool hasFirstKeyframe = false;
    float firstKeyframePosition = 0.0f;
};

// Frees every sprite and name and empties the table and the name map (keeping its capacity);
// the table names the sprite assets (kind 1) from then on.
void Sprite_Init();
// SPRT: a u32 entry count and that many u32 entry offsets (0: an empty slot). Each entry is read
// by CSprite::LoadFromChunk; a damaged entry fails the load with a message naming the entry.
Result<void> Sprite_LoadChunk(std::span<const std::byte> file, uint32_t dataOffset, uint32_t length,
                              bool newFormat, LoadLog& log);
// Makes the textures and frame entries of run-time sprites once the graphics device exists.
void Sprite_InitTextures();

// The sprite at an index, or null outside the table or for an empty slot.
CSprite* Sprite_Get(int32_t index);
bool Sprite_Exists(int32_t index);
// The fields of the sprite at an index; false (info untouched) when it does not exist or the
// index is negative.
bool Sprite_GetInfo(int32_t index, SpriteInfo& info);
// The index of the sprite with that name, -1 when none.
int32_t Sprite_Find(const char* name);
// The name, or "<undefined>" for a bad index or an empty slot.
const char* Sprite_GetName(int32_t index);
// The number of non-empty slots.
int32_t Sprite_Count();
// The number of slots, empty or not.
int32_t Sprite_TableLength();
// Clears and frees the sprite, empties its slot and removes its name; false for a bad index or
// an empty slot. The table never shrinks.
bool Sprite_Delete(int32_t index);
// Frees every name, the run-time textures, every sprite and the table (runner shutdown).
void Sprite_Shutdown();

// Appends a slot holding a new empty sprite named "__newsprite<index>" (entered in the name map)
// and returns its index.
int32_t Sprite_AppendSlot();
// Drops the last slot again (a run-time load that failed).
void Sprite_DropLastSlot();
// Puts a new empty sprite into an empty slot; the sprite of the slot.
CSprite* Sprite_EnsureSlot(int32_t index);
// Sets the sprite's index and name from its slot, and enters the name into the map again.
void Sprite_BindSlot(int32_t index);

}  // namespace runner
