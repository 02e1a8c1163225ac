// The buffer table: game code and the rest of the runner name buffers by id, the index of the
// buffer's slot. The table starts empty, takes 32 slots the first time and doubles whenever no
// slot is empty; a creation takes the lowest empty slot, so deleted ids are reused.
//
// Slot reservation and growth happen under the lock "Buffer_Alloc", so any thread may create
// buffers. The slots live in chunks that never move (32, 32, 64, 128, ... slots), so a lookup
// from the main thread needs no lock while another thread grows the table; a slot reserved by a
// creation in progress reads as empty.
//
// Also here: the buffer_* built-ins' registration (InitBufferFunctions) and the frame lock
// "g_pBufferMutex" that native extensions take before they touch a buffer from their threads.
#pragma once

#include "Files/Buffer/IBuffer.h"

#include <cstdint>

namespace runner
{

class Mutex;

// Reserves the lowest empty slot (growing the table when there is none) and returns its id. The
// creator stores its buffer with Buffer_Store.
int32_t Buffer_AllocSlot();
// Puts buffer into a reserved slot.
void Buffer_Store(int32_t id, IBuffer* buffer);
// A new buffer of that size, kind and alignment in the lowest empty slot: a Buffer_Fast for
// buffer_fast, a Buffer_Standard for the other kinds. Any other kind raises "Unknown buffer
// type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, buffer_vbuffer",
// takes no slot and gives -1.
int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
// A buffer of memory: a buffer_fast gets a copy of the bytes (position at the end, the memory
// stays the caller's); any other kind wraps the memory itself (owned when owns is set), position
// 0. The used size is the size.
int32_t Buffer_CreateFromMemory(void* memory, int32_t size, bool owns, int32_t kind,
                                int32_t alignment);
// Takes a buffer that is already built (the loaders build and fill first): its new id.
int32_t Buffer_Add(IBuffer* buffer);
// The buffer of id; null for an id out of range or an empty slot.
IBuffer* Buffer_Get(int32_t id);
// Deletes the buffer of id, when there is one, and empties the slot (no reference-count check).
void Buffer_Free(int32_t id);
// Deletes every buffer (end of the game); the capacity stays.
void Buffer_FreeAll();
// Hands game logic an Other event (Async_PostEvent) whose buffer id is freed after the event.
void Async_PostBufferEvent(int32_t map, int32_t buffer, int32_t subtype);
// Number of slots holding a buffer; *capacity receives the number of slots.
int32_t Buffer_CountUsed(int32_t* capacity);
// IBuffer::WriteArray of bytes / IBuffer::Write of a value on buffer id; an invalid id raises
// "Illegal Buffer Index %d" and gives -1.
int32_t Buffer_WriteBytes(int32_t id, const void* memory, int32_t size);
int32_t Buffer_WriteValue(int32_t id, int32_t type, const RValue* value);

// Makes the lock "Buffer_Alloc" (it is also made on first use).
void Buffer_InitLocks();
// The frame lock "g_pBufferMutex", made on first use: the frame step runs under it, and native
// extensions take it before they touch a buffer from their threads.
Mutex& FrameLock();
// Start-up: makes the two locks and registers the buffer_* built-ins in their table order.
void InitBufferFunctions();

}  // namespace runner
