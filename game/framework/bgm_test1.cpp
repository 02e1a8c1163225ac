// bgm_test1: drives the music list from the keyboard. Its Create starts sound 122 as a track;
// I bends that track's pitch to 0.5, O starts the sound in the instance's own bgm_test as a
// new track, P stops all music. Nothing in the game creates it.
#include "game/framework/sc_bgm.h"

namespace game
{

namespace bgm_test1_detail
{

constexpr double kKeyI = 73;
constexpr double kKeyO = 79;
constexpr double kKeyP = 80;

}  // namespace bgm_test1_detail

GAME_INHERITED_PRECREATE(bgm_test1)

GAME_EVENT(bgm_test1, Create, 0)
{
    self["idtest"_v] = audio_bgm_create(122, 0, 1, 32, 1, 1, 1);
}

GAME_EVENT(bgm_test1, Step, 0)
{
    using namespace bgm_test1_detail;
    // The track may be gone (stopped, or never made without a game manager): there is nothing
    // to bend then.
    if (keyboard_check_pressed(kKeyI).truthy() && instance_exists(self["idtest"_v]).truthy())
    {
        of(self["idtest"_v])["bgm_now_pitch"_v] = 0.5;
    }
    // Nothing sets bgm_test: without it there is no sound to start.
    if (keyboard_check_pressed(kKeyO).truthy() &&
        variable_instance_exists(self, "bgm_test").truthy())
    {
        audio_bgm_create(self["bgm_test"_v], 0, 1, 32, 1, 1, 1);
    }
    if (keyboard_check_pressed(kKeyP).truthy())
    {
        audio_bgm_stop_all(1);
    }
}

}  // namespace game
