/*
 * Keeps scripts and their names in two parallel vectors of one static table and finds them by
 * index, id, name or function. Script_FindIndex and Script_Exists do not read the table directly:
 * they ask two hooks, which are null until SetScriptLookupHooks or ScriptTable_AnswerLookups sets
 * them.
 */
#include "Files/Code/ScriptTable.h"

#include "Files/Code/FunctionIds.h"
#include "Files/Code/StringRef.h"

#include <cstring>

namespace runner
{

RValue* g_scriptArguments = nullptr;
int g_scriptArgumentCount = 0;

namespace
{

constexpr char kScriptPrefix[] = "kfl_Script_";
constexpr size_t kScriptPrefixLength = sizeof(kScriptPrefix) - 1;

// Both 100003 and 3 give 3. Negative values pass unchanged and fail the range check in Script_Get.
int IndexOf(int idOrIndex)
{
    return idOrIndex >= kScriptIdBase ? idOrIndex - kScriptIdBase : idOrIndex;
}

int FindIndexInTable(const char* name)
{
    const ScriptTable& t = GetScriptTable();
    if (name == nullptr)
    {
        return -1;
    }
    // The index is unsigned, so it is tested before it is decremented; the loop ends after slot 0
    // without wrapping round.
    for (size_t i = t.scripts.size(); i-- > 0;)
    {
        if (t.scripts[i] != nullptr && t.names[i] != nullptr && std::strcmp(t.names[i], name) == 0)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ExistsInTable(int idOrIndex)
{
    return Script_Get(IndexOf(idOrIndex)) != nullptr;
}

ScriptFindIndexHook s_scriptFindIndexHook = nullptr;
ScriptExistsHook s_scriptExistsHook = nullptr;

}  // namespace

ScriptTable& GetScriptTable()
{
    static ScriptTable table;
    return table;
}

void ScriptTable_Clear()
{
    ScriptTable& t = GetScriptTable();
    for (CScript* script : t.scripts)
    {
        delete script;
    }
    for (char* name : t.names)
    {
        Code_Free(name);
    }
    // Emptying both vectors keeps a second clear from deleting the same pointers again.
    t.scripts.clear();
    t.names.clear();
}

int Script_FindIndex(const char* name)
{
    return s_scriptFindIndexHook != nullptr ? s_scriptFindIndexHook(name) : -1;
}

bool Script_Exists(int index)
{
    return s_scriptExistsHook != nullptr && s_scriptExistsHook(index);
}

void SetScriptLookupHooks(ScriptFindIndexHook findIndex, ScriptExistsHook exists)
{
    s_scriptFindIndexHook = findIndex;
    s_scriptExistsHook = exists;
}

void ScriptTable_AnswerLookups()
{
    SetScriptLookupHooks(&FindIndexInTable, &ExistsInTable);
}

CScript* Script_Get(int index)
{
    const ScriptTable& t = GetScriptTable();
    // The sign is tested first, because the cast would turn a negative index into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= t.scripts.size())
    {
        return nullptr;
    }
    return t.scripts[static_cast<size_t>(index)];
}

int Script_GetCount()
{
    return static_cast<int>(GetScriptTable().scripts.size());
}

const char* Script_GetName(int idOrIndex)
{
    const int index = IndexOf(idOrIndex);
    // Script_Get also serves as the range check for names, so the two vectors must have the same
    // length.
    if (Script_Get(index) == nullptr ||
        GetScriptTable().names[static_cast<size_t>(index)] == nullptr)
    {
        return "<undefined>";
    }
    const char* name = GetScriptTable().names[static_cast<size_t>(index)];
    // The result points into the stored name and is no copy: "kfl_Script_move" is returned from
    // its "move" on.
    return std::strncmp(name, kScriptPrefix, kScriptPrefixLength) == 0 ? name + kScriptPrefixLength
                                                                       : name;
}

CScript* Script_FindByFunction(GameFunction function)
{
    for (CScript* script : GetScriptTable().scripts)
    {
        if (script != nullptr && script->row != nullptr && script->row->function == function)
        {
            return script;
        }
    }
    return nullptr;
}

}  // namespace runner
