/*
 * Sets the shared game state to its start values and keeps the reference counts of its text
 * holders balanced when they are replaced.
 */
#include "Files/Variable/GameGlobals.h"

#include "Files/Code/StringRef.h"

namespace runner
{

GameGlobals g_gameGlobals;

namespace
{

void ReleaseHolder(StringRef*& holder)
{
    if (holder != nullptr)
    {
        holder->Release();
        holder = nullptr;
    }
}

}  // namespace

void ResetGameGlobals()
{
    ReleaseHolder(g_gameGlobals.captionScore);
    ReleaseHolder(g_gameGlobals.captionLives);
    ReleaseHolder(g_gameGlobals.captionHealth);
    ReleaseHolder(g_gameGlobals.errorLast);
    // This overwrites the holder pointers with null without releasing them, so the four releases
    // must come first or their references leak.
    g_gameGlobals = GameGlobals();
    g_gameGlobals.captionScore = StringRef::Create("Score: '");
    g_gameGlobals.captionLives = StringRef::Create("Lives: ");
    g_gameGlobals.captionHealth = StringRef::Create("Health: ");
}

// Health, the captions and the other fields keep their values.
void InitGameState()
{
    g_gameGlobals.lives = -1;
    g_gameGlobals.score = 0;
    g_gameGlobals.transitionKind = 0;
    g_gameGlobals.cursorSprite = -1;
}

void ShareStringHolder(StringRef** slot, StringRef* holder)
{
    // The new reference is taken first, so that sharing the holder already held is safe.
    if (holder != nullptr)
    {
        ++holder->refCount;
    }
    ReleaseHolder(*slot);
    *slot = holder;
}

}  // namespace runner
