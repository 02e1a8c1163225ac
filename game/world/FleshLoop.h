// FleshLoop: the strands of flesh tied to an instance (target_id); each vanishes with a flash of
// light on the first step its target is gone. The four strand types run this same code.
#pragma once

#include "game/items/sc_item.h"
#include "game/world/Props.h"

#define GAME_FLESH_LOOP(object)                                     \
    GAME_EVENT(object, PreCreate, 0)                                \
    {                                                               \
        ::game::event_inherited();                                  \
        self["target_id"_v] = ::game::noone;                        \
    }                                                               \
    GAME_EVENT(object, Step, 0)                                     \
    {                                                               \
        if (self["target_id"_v] != ::game::Value(::game::noone) &&  \
            !::game::instance_exists(self["target_id"_v]).truthy()) \
        {                                                           \
            ::game::instance_destroy();                             \
            ::game::damage_flash(3);                                \
        }                                                           \
    }
