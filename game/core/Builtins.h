// The runtime's built-ins as functions of game code: instance_create_layer(x, y, "Instances_gui",
// obj_gui_textBox), ds_list_add(list, value), ... Each takes any values (numbers, texts, Values,
// variables, object types) and returns the built-in's result. The list is Builtins.def.
#pragma once

#include "game/core/Call.h"

namespace game
{

#define GAME_BUILTIN(name)                                     \
    template <class... A>                                      \
    inline Value name(const A&... a)                           \
    {                                                          \
        return CallBuiltin(BuiltinFn<#name>(), {Value(a)...}); \
    }
#include "game/core/Builtins.def"
#undef GAME_BUILTIN

}  // namespace game
