// The variable-name registry: the mapping between variable names and ids.
//
// Compiled game code, the interpreter and the built-ins address variables by id only:
//   0 to 9999         a built-in variable, the row of the built-in variable table
//   100000 and above  a user variable, entry (id - 100000) of the user-variable name table and
//                     the key of its property in an object's property map
//   -1                no id (a name slot of the game logic that is not bound yet)
//
// The registry keeps the user-variable name table, the global-name list (the names the loader
// bound as globals), the name map from name to id, the legacy name list (ids of data files
// before the new format), the global-variable flag table and the code-locals table. Every name
// is a copy owned here. The loader fills it while the data file is read; user ids never change
// afterwards, and named-property operations add new user names as they meet them.
//
// Thread: main thread.
#pragma once

#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/LoadBinder.h"

#include <cstdint>
#include <vector>

namespace runner
{

constexpr int32_t kFirstUserVariableId = 100000;
// Bytes of the global-variable flag table, all 0 when the process starts.
constexpr int kGlobalFlagTableSize = 10000;

// ---- Registry ----------------------------------------------------------------------------------

// Frees the global-name list, the user-variable table and the name map and makes them anew, the
// list and the table with room for globalCount and userCount names (length 0), the map with 128
// entries. The largest local count is not used.
void InitVariableRegistry(int globalCount, int userCount, int largestLocalCount);
// The loader's binding of a new-format variable name: the id the name already has (a global, a
// user variable or a built-in row), else a new user variable at the end of the table. The
// instance kind is not used.
int32_t BindVariableName(const char* name, int instanceKind);
// The binding of an older data file: the built-in row, else 100000 + the name's position in the
// legacy list, which a new name is appended to.
int32_t BindVariableNameLegacy(const char* name);
// The name's id: the name map's, else a built-in row, else a new user variable. Every named
// property goes through it. A null name gives -1.
int32_t FindOrAddVariableId(const char* name);
// The name map's id of the name, else -1.
int32_t LookupVariableId(const char* name);
// The debugger's lookup: a built-in row first; then for variable kinds 0, 1, 2 and 4 the name
// map's id; -1 otherwise.
int32_t ResolveVariableName(const char* name, int variableKind);
// The name of an id: a built-in variable's, a user variable's, "<unknown variable>" for an id
// the registry does not know, or null for an entry of the user table that holds no name.
const char* GetVariableName(int32_t id);

// The new-format flag of the loaded data file, which decides whether user names come from the
// user table (new format, the default) or from the legacy list.
void SetVariableNewFormat(bool newFormat);

// Places a copy of name in the global-name list: the first empty entry below its length, else at
// the end.
void AddGlobalVariableName(const char* name);
int GetGlobalVariableNameCount();
// The global count the registry was last made with.
int GetGlobalVariableCount();

// Gives the legacy list room for count names.
void ReserveLegacyVariableNames(int count);
// The binding of a game logic slot whose user id the game was compiled with: a copy of name at
// entry (id - 100000) of the legacy list and of the user table (growing either as needed), and
// the name entered in the name map with that id. Ids below 100000 are ignored.
void RegisterUserVariableAt(const char* name, int32_t id);

// Frees every name of the registry and empties it (shutdown and tests).
void FreeVariableRegistry();
// Shutdown: frees every built-in variable row's name, empties the built-in table and frees the
// global-variable flag table.
void ResetBuiltinVariables();

// ---- Global-variable flag table ----------------------------------------------------------------

// A byte per user variable (index id - 100000); 1 marks a global variable for the interpreter.
// Sets the table to size zero bytes (0 frees it).
void ResetGlobalFlagTable(int size);
int GetGlobalFlagTableLength();
// The table's bytes, null when it has length 0.
uint8_t* GetGlobalFlagTable();
// True when id - 100000 lies within the table and its byte is 1.
bool IsGlobalFlagged(int32_t id);

// ---- Code-locals table -------------------------------------------------------------------------

// One code entry's local variables, as the data file lists them (names are null where the file
// gives none).
struct CodeLocalsEntry
{
    const char* codeName = nullptr;
    std::vector<const char*> localNames;
};

// Replaces the table with copies of the list's names.
void LoadCodeLocals(const std::vector<CodeLocals>& list);
int GetCodeLocalsCount();
// The row, or null outside the table.
const CodeLocalsEntry* GetCodeLocals(int row);

}  // namespace runner
