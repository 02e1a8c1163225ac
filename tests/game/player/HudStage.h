// Helpers of the HUD's tests: the globals of a new game that the HUD reads (as the game manager
// sets them), a stand-in player with the fields the HUD reads, and the colours of the data file's
// placeholder sprites as they show on screen.
#pragma once

#include "game/GameFixture.h"
#include "game/core/Game.h"
#include "game/player/PlayerStage.h"

#include <cstdint>
#include <functional>

namespace hudtest
{

// The globals of a new game that the HUD reads, over those a game's start gives the player (the
// GUI layout, the key labels, the language English): the text font, the compass switch and an
// inventory row with no slot in it yet.
inline void NewGameGlobals()
{
    using namespace game;
    playertest::SetGameGlobals();
    global["font_text"_v] = call(BuiltinFn<"font_add">(), "Mus_B.ttf", 30, false, false, 32, 127);
    global["debugMode"_v] = false;
    global["playTime"_v] = 0;
    global["nightFlower"_v] = 0;
    global["compass_ui_activate"_v] = 1;
    global["item_list"_v] = ds_list_create();
}

// A player with the health and stamina fields the HUD reads.
inline game::Value MakePlayer(double x = 960, double y = 540)
{
    using namespace game;
    const Value player = instance_create_layer(x, y, "Instances_obj", obj_player);
    of(player)["hp"_v] = 4;
    of(player)["hp_max"_v] = 4;
    of(player)["stamina"_v] = 100;
    of(player)["stamina_max"_v] = 100;
    return player;
}

// The colour (0xAABBGGRR) that a frame of a placeholder sprite shows inside its frame line, drawn
// white and opaque: the test draws it at the top right of the GUI, where no HUD draws, and reads
// it back. Call it in Draw GUI End.
inline uint32_t SpriteColour(gametest::Frame& frame, double sprite, double subimage)
{
    using namespace game;
    const int w = sprite_get_width(sprite).toInt();
    const int x = 1920 - w;
    draw_sprite_ext(sprite, subimage, x, 0, 1, 1, 0, 16777215, 1);
    return frame.screenPixel(x + w / 2, sprite_get_height(sprite).toInt() / 2);
}

// A new slot map of the inventory holding count items of the named kind.
inline game::Value SlotMap(const char* name, double count)
{
    using namespace game;
    const Value map = ds_map_create();
    ds_map_set(map, "name", name);
    ds_map_set(map, "numb", count);
    return map;
}

// A sprite of one colour (0xBBGGRR), w x h pixels with its origin at the top left, made from a
// surface. Call it in a draw event.
inline game::Value SolidSprite(int w, int h, double colour)
{
    using namespace game;
    const Value surface = surface_create(w, h);
    surface_set_target(surface);
    call(BuiltinFn<"draw_clear">(), colour);
    surface_reset_target();
    const Value sprite =
        call(BuiltinFn<"sprite_create_from_surface">(), surface, 0, 0, w, h, false, false, 0, 0);
    surface_free(surface);
    return sprite;
}

// Gives an object type a sprite for the run (item types have none in the data file).
inline void SetObjectSprite(game::Obj type, const game::Value& sprite)
{
    game::call(game::BuiltinFn<"object_set_sprite">(), type, sprite);
}

// A channel (0 red, 1 green, 2 blue) of a pixel.
inline int Channel(uint32_t pixel, int channel)
{
    return static_cast<int>((pixel >> (8 * channel)) & 0xFF);
}

// One case per frame after a first frame of setup: setup in the Begin Step of frame 1 and probe
// in its Draw GUI End (where nothing of the cases is drawn yet); case i is set in the End Step of
// frame i + 2 and read in that frame's Draw GUI End.
struct CaseRun
{
    size_t cases = 0;
    std::function<void()> setup;
    std::function<void(gametest::Frame&)> probe;
    std::function<void(size_t)> set;
    std::function<void(size_t, gametest::Frame&)> read;
};

inline gametest::GameResult RunCases(const CaseRun& c, gametest::GameRun run = {})
{
    using gametest::Frame;
    using gametest::When;
    run.frames(static_cast<int>(c.cases) + 1);
    run.at(
        1, [&](Frame&) { c.setup(); }, When::BeginStep);
    run.at(
        1,
        [&](Frame& f) {
            if (c.probe)
            {
                c.probe(f);
            }
        },
        When::DrawGuiEnd);
    run.every([&](Frame& f) {
        if (f.number() >= 2 && c.set)
        {
            c.set(static_cast<size_t>(f.number() - 2));
        }
    });
    run.every(
        [&](Frame& f) {
            if (f.number() >= 2)
            {
                c.read(static_cast<size_t>(f.number() - 2), f);
            }
        },
        When::DrawGuiEnd);
    return run.start();
}

}  // namespace hudtest
