// The script runtime's own built-ins, in the order they are registered: the ids of the
// runtime's table and of the registration pass both follow it.
#pragma once

namespace runner::test
{

inline constexpr const char* kScriptRuntimeBuiltinNames[] = {
    "@@NewKFLObject@@",
    "@@NewKFLArray@@",
    "@@This@@",
    "@@Global@@",
    "@@try_hook@@",
    "@@try_unhook@@",
    "@@throw@@",
    "@@finish_catch@@",
    "@@finish_finally@@",
    "$PRINT",
    "$FAIL",
    "$ERROR",
    "ERROR",
    "testFailed",
    "@@typeof@@",
    "@@new@@",
    "@@delete@@",
    "exception_unhandled_handler",
    "@@instanceof@@",
    "@@Null@@",
    "@@NullObject@@",
    "@@Other@@",
    "@@GetInstance@@",
    "@@GlobalScope@@",
    "@@NewObject@@",
    "@@NewProperty@@",
    "@@CopyStatic@@",
};

}  // namespace runner::test
