// The game-state globals that the built-in variables read and write and that other modules
// keep up to date: the score and its display, the captions, the frame rate figures of the frame
// tick, the application surface and the working directory. The event being run (type, number,
// object) is kept by event dispatch, the relative flag by the event runner and the current room
// index by the room switch; they are not repeated here.
//
// The captions and the last error text are shared string holders: reading caption_score gives a
// string value sharing the holder, and writing a string makes the caption share that string.
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <string>

namespace runner
{

class StringRef;

// The application surface id that means "no surface" (0xFEEEDEAD as int32).
constexpr int32_t kNoApplicationSurface = -17899859;

struct GameGlobals
{
    int32_t score = 0;
    int32_t lives = -1;
    double health = 100.0;
    bool showScore = true;
    bool showLives = false;
    bool showHealth = false;
    bool scoreDisplaySet = false;  // set by the show_score setter; a saved game restores it
    // Holders counted by the globals (one reference each); null: no text.
    StringRef* captionScore = nullptr;
    StringRef* captionLives = nullptr;
    StringRef* captionHealth = nullptr;
    int32_t cursorSprite = -1;
    int32_t transitionKind = 0;
    bool errorOccurred = false;
    StringRef* errorLast = nullptr;  // null until an error text is set
    int32_t eventAction = 0;
    int32_t applicationSurface = kNoApplicationSurface;
    int32_t fps = 0;          // frames counted over the last whole second (frame tick)
    int64_t deltaTime = 0;    // microseconds since the previous step (frame step)
    int32_t viewCurrent = 0;  // the view being drawn (room draw)
    std::string workingDirectory;
    bool workingDirectorySet = false;
    int32_t fontTexturePageSize = 1024;
};

extern GameGlobals g_gameGlobals;

// Back to the start values (runner start and game restart): the holders held so far are
// released and the captions become "Score: '", "Lives: " and "Health: ".
void ResetGameGlobals();
// The game-state part that every game start resets: lives -1, score 0, transition kind 0 and
// cursor sprite -1.
void InitGameState();
// Makes *slot share holder (count + 1), releasing what it held; a null holder empties it.
void ShareStringHolder(StringRef** slot, StringRef* holder);

}  // namespace runner
