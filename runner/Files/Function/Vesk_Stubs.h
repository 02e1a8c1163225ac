// The names of built-ins that only other platforms provide, and the stubs they resolve to here.
//
// Game code written for consoles, phones, app stores or other Windows application models still
// loads and runs: every such name is registered with its other-platform argument count to a stub
// that reads no argument and answers a neutral real (-1 or 0); the Windows 8, UWP and push groups
// also write one line on the error console per call. InitVeskFunctions registers the groups it
// interleaves with its own built-ins; InitPushFunctions and InitWin8Functions register theirs
// whole. Main thread, during start-up.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

struct StubName
{
    const char* name;
    int argc;  // -1: any number
};

// The stubs: -1 and 0 without a log line.
void Builtin_StubMinusOne(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                          RValue* args);
void Builtin_StubZero(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                      RValue* args);

// The name groups InitVeskFunctions registers to the zero stub (achievements without
// achievement_login_status, clickables, phone tiles) and to the minus-one stub (the other
// platforms' names, cut where the input playback built-ins go).
std::span<const StubName> AchievementStubNames();
std::span<const StubName> ClickableStubNames();
std::span<const StubName> PhoneTileStubNames();
std::span<const StubName> OtherPlatformStubNamesToMovies();
std::span<const StubName> OtherPlatformStubNamesAfterMovies();

// Registers names with one stub, in order.
void RegisterStubNames(std::span<const StubName> names, BuiltinFunction stub);

// The push notification names: push_local_notification logs and answers 0, the others -1.
void InitPushFunctions();
// The Windows 8 application-model names, then the UWP names; each call logs and answers 0.
void InitWin8Functions();

}  // namespace runner
