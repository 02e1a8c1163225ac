// Stand-ins for the interaction handle's scripts, which the item scripts own: handle_create makes
// a plain instance at the owner's position plus (dx, dy), and handle_get reports true for the
// handle held in the global test_handle_used (the player's key press on it in this frame); and
// for the dialogue's gui_contextBox_create, which writes the key it was given to the global
// test_context_opened and opens a plain obj_gui_textBox (the test closes it by destroying it).
#pragma once

#include "game/core/Game.h"

namespace flowerstest
{

namespace detail
{

inline runner::RValue* HandleCreate(runner::VKObjectBase*, runner::VKObjectBase*,
                                    runner::RValue* result, int argc, runner::RValue** argv)
{
    using namespace game;
    const Args args(argc, argv);
    const Value owner = args[0];
    const Value handle =
        instance_create_layer(of(owner)["x"_v].get() + args[1], of(owner)["y"_v].get() + args[2],
                              "Instances_obj", obj_fishVill_paper_2);
    return ReturnTo(result, handle);
}

inline runner::RValue* HandleGet(runner::VKObjectBase*, runner::VKObjectBase*,
                                 runner::RValue* result, int argc, runner::RValue** argv)
{
    using namespace game;
    const Args args(argc, argv);
    const bool used = variable_global_exists("test_handle_used").truthy() &&
                      global["test_handle_used"_v].get() == args[0];
    return ReturnTo(result, Value(used));
}

inline runner::RValue* ContextBoxCreate(runner::VKObjectBase*, runner::VKObjectBase*,
                                        runner::RValue* result, int argc, runner::RValue** argv)
{
    using namespace game;
    global["test_context_opened"_v] = Args(argc, argv)[0];
    instance_create_layer(0, 0, "Instances_gui", obj_gui_textBox);
    return ReturnTo(result, undefined);
}

}  // namespace detail

// Binds the stand-ins; run before the handles' owners are made.
inline void BindHandles()
{
    using namespace game;
    global["handle_create"_v] = MakeMethod(&detail::HandleCreate);
    global["handle_get"_v] = MakeMethod(&detail::HandleGet);
    global["test_handle_used"_v] = noone;
    global["gui_contextBox_create"_v] = MakeMethod(&detail::ContextBoxCreate);
    global["test_context_opened"_v] = "";
}

}  // namespace flowerstest
