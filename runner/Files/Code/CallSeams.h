// Services of other runtime modules that built-in calls, method calls and the error path use.
// Each is given here in the small form these modules need until its owner provides it:
// - Script_FindIndex, Script_Exists: the script table.
// - JS_IsCallable: the script-object conversions (JS_ToString lives in ObjectConvert.h).
// - ReportScriptError, ShowError: the error display (defined by Files/Run/ErrorReporting).
// - CutRunShort: the interpreter.
// - EndProcessWithExitCode, WriteDebugConsole: the program entry and the consoles.
//
// Some of them can also be set at run time (the Set...Hook functions), so that their owner, or
// a test, can plug in without touching this file.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"

#include <string>
#include <vector>

namespace runner
{

struct VMExec;

// ---- Script table ----------------------------------------------------------------------------

// The highest index of a script of that exact name, -1 when none (no scripts yet: -1 unless a
// lookup is set).
int Script_FindIndex(const char* name);
// True when the script slot holds a script (no scripts yet: false unless a lookup is set).
bool Script_Exists(int index);
using ScriptFindIndexHook = int (*)(const char* name);
using ScriptExistsHook = bool (*)(int index);
void SetScriptLookupHooks(ScriptFindIndexHook findIndex, ScriptExistsHook exists);

// ---- Method objects and script objects -------------------------------------------------------

// What a call needs to know of a method object.
struct MethodTarget
{
    CompiledScriptFunction compiled = nullptr;  // compiled game function, called directly
    BuiltinFunction native = nullptr;           // native built-in function
    RValue boundSelf{{0}, 0, kKindUnset};       // an object value (kind 6) replaces self in calls
};

// Fills target from a method object (a CScriptRef, object kind 3); false for anything else.
bool GetMethodTarget(VKObjectBase* method, MethodTarget* target);

// False for plain kinds, true for a method object; any other kind raises
// "unhandled type for JS_IsCallable %d".
bool JS_IsCallable(const RValue* value);
// The global object (g_globalObject); null until the data file's load makes it.
VKObjectBase* GetGlobalObject();

// ---- Error display, interpreter and process --------------------------------------------------

// Composes the long text of the error and throws the script exception (show false), or shows it
// (show true).
void ReportScriptError(const char* message, bool abortable, bool show);

// Shows and logs an error text through the error display; may end the game loop. A hook, when
// set, takes the text instead (tests capture reports with it).
void ShowError(const char* text, bool abort);
using ShowErrorHook = void (*)(const char* text, bool abort);
void SetShowErrorHook(ShowErrorHook hook);

// Cuts an interpreter run short: program position to the end of its code, call depth 0.
void CutRunShort(VMExec* exec);

// Stores the program's exit code and ends the process with it. The hook must not return; it may
// throw (tests do).
[[noreturn]] void EndProcessWithExitCode(int code);
using ProcessExitHook = void (*)(int code);
void SetProcessExitHook(ProcessExitHook hook);

// Writes a finished text to the debug console (silent until a sink is set).
void WriteDebugConsole(const char* text);
using DebugConsoleSink = void (*)(const char* text);
void SetDebugConsoleSink(DebugConsoleSink sink);

}  // namespace runner
