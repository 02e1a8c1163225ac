// The player's use of the handles of the flowers, hearts and shrines in the running game: a real
// player standing at the owner, so that the handle (50 or 100 pixels above the owner) lies at its
// hand origin, 100 pixels above its feet, and the get-item key pressed in the frames of the uses;
// and the story keys of the text boxes the owners open.
#pragma once

#include "game/GameFixture.h"
#include "game/player/PlayerStage.h"

#include <initializer_list>
#include <string>

namespace flowerstest
{

inline constexpr int kGetItem = 'E';

// The globals a game's start gives the player, and a player standing at (x, y).
inline game::Value MakeUser(double x, double y)
{
    using namespace game;
    playertest::SetGameGlobals();
    global["input_getItem"_v] = kGetItem;
    return playertest::MakePlayer(x, y);
}

// The get-item key goes down in each of the frames (from frame 2) and up in the next.
inline void UseIn(gametest::GameRun& run, std::initializer_list<int> frames)
{
    for (const int frame : frames)
    {
        run.key(kGetItem, frame, frame + 1);
    }
}

// The story keys of the open text boxes that an owner of the type opened, one after another; ""
// when it opened none.
inline std::string OpenedTexts(game::Obj owner)
{
    using namespace game;
    std::string keys;
    for (Inst box : with(obj_gui_textBox))
    {
        if (box["obj_name"_v].get() == object_get_name(owner))
        {
            keys += box["context_id"_v].get().text();
        }
    }
    return keys;
}

}  // namespace flowerstest
