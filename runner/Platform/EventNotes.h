// Notes of what happens in the game (a surface made, a game saved) for a connected debugger's
// log. Code of any layer notes an event; the debugger link, when it starts listening, sets the
// sink that queues the notes for its debugger. Without a sink a note is dropped after one test.
// Categories: 1 dialogs and debug output, 2 game events (restart, load, save, room switch),
// 4 surfaces and textures.
//
// Thread: main thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace runner
{

// A note's text is cut to this many bytes.
constexpr size_t kEventNoteTextLimit = 511;

// Takes one formatted note.
using EventNoteSink = void (*)(int32_t category, const char* text);
inline EventNoteSink g_eventNoteSink = nullptr;

[[gnu::format(printf, 2, 3)]] void NoteEvent(int32_t category, const char* format, ...);

}  // namespace runner
