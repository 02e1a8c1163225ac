// GameSave: the whole running game written into a buffer and put back later.
//
// A saved game is a sequence of typed buffer values at the buffer's position: the game-state
// header (format marker 852, room, score, lives, health, captions, cursor), the global
// variables, the cameras, every live room with its layers and instances, and the virtual keys.
// Saving happens at once, into a save-area file or into a buffer game code owns. Loading is
// queued: game_load reads the file (or game_load_buffer takes the buffer, holding a reference on
// it so it cannot be deleted meanwhile) and the frame step applies it as its first stage, before
// input. No event runs during a load.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

class IBuffer;

// The format marker that opens a saved game.
constexpr int32_t kGameSaveMarker = 852;

// game_save: the saved game into the named save-area file (written to a temporary file and
// renamed over the old one). A name that does not resolve, or a room that cannot be saved,
// writes no file; false then.
bool GameSave_SaveFile(const char* fileName);
// game_save_buffer: the saved game at the buffer's position. False for an invalid id or a room
// that cannot be saved (nothing is written then).
bool GameSave_SaveBuffer(int32_t bufferId);
// game_load: reads the file whole into a new buffer and queues it. Failures are logged only.
void GameSave_LoadFile(const char* fileName);
// game_load_buffer: queues the game's buffer; false (logged) for an invalid id or a file load
// already queued.
bool GameSave_LoadBuffer(int32_t bufferId);
// The frame step's first game stage: applies the queued load, if any, from the buffer's start.
// True only when every section was read; sections applied before a failing one stay applied.
bool GameSave_ApplyQueuedLoad();
// Forgets a queued load (end of the game), releasing the buffer it holds.
void GameSave_Reset();

// The sections of the saved game.
void GameSave_WriteGameState(IBuffer* buffer);
bool GameSave_ReadGameState(IBuffer* buffer);
bool GameSave_ReadRooms(IBuffer* buffer);

}  // namespace runner
