// The script table: the game's named functions, read from the SCPT chunk and bound to their rows
// of the game function table before the game starts.
//
// Script index i has the script id 100000 + i; every function taking an id also takes the index
// (values of 100000 and above have 100000 subtracted). The built-in call layer and the
// interpreter ask Script_FindIndex and Script_Exists; the table answers them once Script_Init
// ran.
// Script_Prepare also runs the global script files of the GLOB list, once, in order.
//
// Thread: main thread. Scripts are never added or removed while the game runs.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RValue.h"
#include "Files/Script/ListChunks.h"
#include "Files/Script/Script_Class.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace runner
{

// The pending room code that ends the game.
constexpr int kPendingRoomGameEnd = -100;

// The highest index of a script of that exact name, -1 when none (no scripts yet: -1 unless a
// lookup is set).
int Script_FindIndex(const char* name);
// True when the script slot holds a script (no scripts yet: false unless a lookup is set).
bool Script_Exists(int index);
// Where the two lookups above are answered: Script_Init sets the table's own; tests plug in
// theirs.
using ScriptFindIndexHook = int (*)(const char* name);
using ScriptExistsHook = bool (*)(int index);
void SetScriptLookupHooks(ScriptFindIndexHook findIndex, ScriptExistsHook exists);

// Empties the table (logging "Script_Init called with Script_Main_number %d\n" when there was
// one) and makes the table answer the call layer's script lookups.
void Script_Init();
// Reads the SCPT records into the table: a script and a copy of its name per entry, nothing for
// an empty slot.
bool Script_Load(const std::vector<std::optional<ScriptRecord>>& records);
// Makes the method prototype (once per process), binds every script to its row ("COMPILATION
// ERROR in Script: %s\n%s" and false on the first that cannot be bound), calls
// beforeGlobalCode when given (start-up's wait for a debugger), then runs each global script file
// of the list in order with the global object as self and other, while the game is not ending.
bool Script_Prepare(std::span<const uint32_t> globalScripts, void (*beforeGlobalCode)() = nullptr);
// Deletes every script, name and global script entry (logging
// "Script_Free called with %d and global %d\n").
void Script_Free();

// The script at an index, null outside 0 to count - 1 or for an empty slot.
CScript* Script_Get(int index);
int Script_GetCount();
// The script id of a name: a stored name equal to "kfl_Script_<name>" or to the name itself,
// searched from the highest index down; -1 when none.
int Script_FindId(const char* name);
// The stored name without a leading "kfl_Script_"; "<undefined>" for an empty or missing slot.
const char* Script_GetName(int idOrIndex);
// The first script whose row runs the function, or null.
CScript* Script_FindByFunction(GameFunction function);
// The first script whose code entry has the code index (a compiled script: whose own code index it
// is), or null.
CScript* Script_FindByCode(int codeIndex);

// Calls a script with arguments: the current argument list is the given values during the call
// and is restored afterwards. False for an id that names no script.
bool Script_Call(int idOrIndex, VKObjectBase* self, VKObjectBase* other, int count, RValue* result,
                 RValue* arguments);

// The argument list of the running script (argument0..., argument_count read it).
extern RValue* g_scriptArguments;
extern int g_scriptArgumentCount;

// The prototype of method values, made by the first Script_Prepare.
extern VKObjectBase* g_methodPrototype;
// The method prototype, made first when no Script_Prepare has run yet.
VKObjectBase* Script_GetMethodPrototype();

// Where Script_Prepare reads the pending room code (the frame step owns it); null reads -1.
using PendingRoomQuery = int (*)();
void Script_SetPendingRoomQuery(PendingRoomQuery query);

}  // namespace runner
