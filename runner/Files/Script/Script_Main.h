// The scripts' loading and preparation: the script table (ScriptTable.h) read from the SCPT chunk
// and bound to the rows of the game function table before the game starts, the global script
// files of the GLOB list, run once in order by Script_Prepare, and the calls of a script by id.
//
// Thread: main thread. Scripts are never added or removed while the game runs.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/ScriptTable.h"
#include "Files/Script/ListChunks.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace runner
{

// The pending room code that ends the game.
constexpr int kPendingRoomGameEnd = -100;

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

// The script id of a name: a stored name equal to "kfl_Script_<name>" or to the name itself,
// searched from the highest index down; -1 when none.
int Script_FindId(const char* name);
// The first script whose code entry has the code index (a compiled script: whose own code index it
// is), or null.
CScript* Script_FindByCode(int codeIndex);

// Calls a script with arguments: the current argument list is the given values during the call
// and is restored afterwards. False for an id that names no script.
bool Script_Call(int idOrIndex, VKObjectBase* self, VKObjectBase* other, int count, RValue* result,
                 RValue* arguments);

// The prototype of method values, made by the first Script_Prepare.
extern VKObjectBase* g_methodPrototype;
// The method prototype, made first when no Script_Prepare has run yet.
VKObjectBase* Script_GetMethodPrototype();

// Where Script_Prepare reads the pending room code (the frame step owns it); null reads -1.
using PendingRoomQuery = int (*)();
void Script_SetPendingRoomQuery(PendingRoomQuery query);

}  // namespace runner
