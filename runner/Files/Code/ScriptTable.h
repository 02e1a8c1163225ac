// The script table: the game's named functions by index, which the built-in call layer and the
// interpreter call by id. The scripts' own loader (Script_Load) fills it from the SCPT chunk and
// binds each script to its code before the game starts.
//
// Script index i has the script id 100000 + i; every function taking an id also takes the index
// (values of 100000 and above have 100000 subtracted). The call layer and the interpreter ask
// Script_FindIndex and Script_Exists; the table answers them once Script_Init ran.
//
// Thread: main thread. Scripts are never added or removed while the game runs.
#pragma once

#include "Files/Code/CScript.h"
#include "Files/Code/GameFunctionTable.h"

#include <vector>

namespace runner
{

struct RValue;

struct ScriptTable
{
    std::vector<CScript*> scripts;  // null for an empty slot
    std::vector<char*> names;       // owned copies, null for an empty slot
};
ScriptTable& GetScriptTable();
// Deletes every script and name of the table.
void ScriptTable_Clear();

// The highest index of a script of that exact name, -1 when none (no scripts yet: -1 unless a
// lookup is set).
int Script_FindIndex(const char* name);
// True when the script slot holds a script (no scripts yet: false unless a lookup is set).
bool Script_Exists(int index);
// Where the two lookups above are answered: Script_Init sets the table's own
// (ScriptTable_AnswerLookups); tests plug in theirs.
using ScriptFindIndexHook = int (*)(const char* name);
using ScriptExistsHook = bool (*)(int index);
void SetScriptLookupHooks(ScriptFindIndexHook findIndex, ScriptExistsHook exists);
void ScriptTable_AnswerLookups();

// The script at an index, null outside 0 to count - 1 or for an empty slot.
CScript* Script_Get(int index);
int Script_GetCount();
// The stored name without a leading "kfl_Script_"; "<undefined>" for an empty or missing slot.
const char* Script_GetName(int idOrIndex);
// The first script whose row runs the function, or null.
CScript* Script_FindByFunction(GameFunction function);

// The argument list of the running script (argument0..., argument_count read it).
extern RValue* g_scriptArguments;
extern int g_scriptArgumentCount;

}  // namespace runner
