#include "Files/Script/Script_Main.h"

#include "Files/Code/AssetNames.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/CodeRun.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StaticStruct.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace runner
{

VKObjectBase* g_methodPrototype = nullptr;

namespace
{

constexpr char kScriptPrefix[] = "kfl_Script_";
constexpr size_t kScriptPrefixLength = sizeof(kScriptPrefix) - 1;

// The global script files' code entries, made by Script_Prepare.
std::vector<CCode*>& GlobalCode()
{
    static std::vector<CCode*> code;
    return code;
}

PendingRoomQuery s_pendingRoom = nullptr;

int PendingRoom()
{
    return s_pendingRoom != nullptr ? s_pendingRoom() : -1;
}

int IndexOf(int idOrIndex)
{
    return idOrIndex >= kScriptIdBase ? idOrIndex - kScriptIdBase : idOrIndex;
}

// The toString of method values: "function", and the script's name when the method runs one.
void MethodToText(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    std::string text = "function";
    if (self != nullptr && self->objectKind == kObjectKindMethod)
    {
        const CScript* script = static_cast<CScriptRef*>(self)->script;
        if (script != nullptr && script->name != nullptr)
        {
            const char* name = script->name;
            if (std::strncmp(name, kScriptPrefix, kScriptPrefixLength) == 0)
            {
                name += kScriptPrefixLength;
            }
            text += " ";
            text += name;
        }
    }
    FreeValue(result);
    SetStringValue(result, text.c_str());
}

void MakeMethodPrototype()
{
    g_methodPrototype = CreateMethodClassStruct(MethodToText);
}

// Restores the running script's argument list also when a call ends by an exception.
class ArgumentListScope
{
public:
    ArgumentListScope(RValue* arguments, int count)
        : savedArguments_(g_scriptArguments), savedCount_(g_scriptArgumentCount)
    {
        g_scriptArguments = arguments;
        g_scriptArgumentCount = count;
    }
    ~ArgumentListScope()
    {
        g_scriptArguments = savedArguments_;
        g_scriptArgumentCount = savedCount_;
    }
    ArgumentListScope(const ArgumentListScope&) = delete;
    ArgumentListScope& operator=(const ArgumentListScope&) = delete;

private:
    RValue* savedArguments_;
    int savedCount_;
};

}  // namespace

void Script_Init()
{
    ScriptTable& t = GetScriptTable();
    if (!t.scripts.empty())
    {
        DebugPrintf("Script_Init called with Script_Main_number %d\n",
                    static_cast<int>(t.scripts.size()));
    }
    ScriptTable_Clear();
    ScriptTable_AnswerLookups();
}

bool Script_Load(const std::vector<std::optional<ScriptRecord>>& records)
{
    ScriptTable& t = GetScriptTable();
    if (t.scripts.size() < records.size())
    {
        t.scripts.resize(records.size(), nullptr);
        t.names.resize(records.size(), nullptr);
    }
    for (size_t i = 0; i < records.size(); ++i)
    {
        if (!records[i])
        {
            continue;
        }
        Code_Free(t.names[i]);
        delete t.scripts[i];
        auto* script = new CScript();
        script->Load(records[i]->name.data(), records[i]->codeIndex);
        t.names[i] = DupString(std::string(records[i]->name).c_str());
        // The script names the table's copy, which lives as long as the script; the file text
        // it came from need not.
        script->name = t.names[i];
        t.scripts[i] = script;
    }
    return true;
}

bool Script_Prepare(std::span<const uint32_t> globalScripts, void (*beforeGlobalCode)())
{
    if (g_methodPrototype == nullptr)
    {
        MakeMethodPrototype();
    }
    ScriptTable& t = GetScriptTable();
    for (size_t i = 0; i < t.scripts.size(); ++i)
    {
        if (t.scripts[i] != nullptr && !t.scripts[i]->Prepare())
        {
            // The error path keeps no error text of a failed binding: the text is empty.
            char text[1024] = {};
            std::snprintf(text, sizeof text, "COMPILATION ERROR in Script: %s\n%s",
                          t.names[i] != nullptr ? t.names[i] : "", "");
            RaiseErrorText(text);
            return false;
        }
    }
    if (beforeGlobalCode != nullptr)
    {
        beforeGlobalCode();
    }

    for (CCode* code : GlobalCode())
    {
        delete code;
    }
    GlobalCode().assign(globalScripts.size(), nullptr);
    for (size_t i = 0; i < globalScripts.size() && PendingRoom() != kPendingRoomGameEnd; ++i)
    {
        auto* code = new CCode(static_cast<int>(globalScripts[i]), 0);
        GlobalCode()[i] = code;
        RValue result{};
        SetUndefined(&result);
        ExecuteCode(g_globalObject, g_globalObject, code, &result, 0);
        FreeValue(&result);
    }
    return true;
}

void Script_Free()
{
    ScriptTable& t = GetScriptTable();
    DebugPrintf("Script_Free called with %d and global %d\n", static_cast<int>(t.scripts.size()),
                static_cast<int>(GlobalCode().size()));
    ScriptTable_Clear();
    for (CCode* code : GlobalCode())
    {
        delete code;
    }
    GlobalCode().clear();
}

VKObjectBase* Script_GetMethodPrototype()
{
    if (g_methodPrototype == nullptr)
    {
        MakeMethodPrototype();
    }
    return g_methodPrototype;
}

int Script_FindId(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    char prefixed[1024] = {};
    std::snprintf(prefixed, sizeof prefixed, "kfl_Script_%s", name);
    const ScriptTable& t = GetScriptTable();
    for (size_t i = t.scripts.size(); i-- > 0;)
    {
        const char* stored = t.names[i];
        if (t.scripts[i] != nullptr && stored != nullptr &&
            (std::strcmp(stored, prefixed) == 0 || std::strcmp(stored, name) == 0))
        {
            return kScriptIdBase + static_cast<int>(i);
        }
    }
    return -1;
}

namespace
{

// The scripts' row of the asset names. A script's asset index is its script id; a plain table
// index names the same script.
const char* ScriptAssetName(int index)
{
    const int slot = index >= kScriptIdBase ? index - kScriptIdBase : index;
    return Script_Get(slot) != nullptr ? Script_GetName(index) : nullptr;
}

const AssetNameTable kScriptAssetNames{ScriptAssetName, Script_FindId};
[[maybe_unused]] const bool kScriptAssetNamesGiven =
    (SetOwnAssetNameTable(kAssetScript, &kScriptAssetNames), true);

}  // namespace

CScript* Script_FindByCode(int codeIndex)
{
    for (CScript* script : GetScriptTable().scripts)
    {
        // A compiled script has no code entry: its own code index is its code's.
        const int32_t index = script == nullptr         ? -1
                              : script->code != nullptr ? script->code->codeIndex
                                                        : script->codeIndex & 0x7FFFFFFF;
        if (index == codeIndex)
        {
            return script;
        }
    }
    return nullptr;
}

bool Script_Call(int idOrIndex, VKObjectBase* self, VKObjectBase* other, int count, RValue* result,
                 RValue* arguments)
{
    CScript* script = Script_Get(IndexOf(idOrIndex));
    if (script == nullptr)
    {
        return false;
    }
    if (count < 0 || arguments == nullptr)
    {
        count = 0;
    }
    RValue discard{};
    SetUndefined(&discard);
    RValue* out = result != nullptr ? result : &discard;
    if (script->code != nullptr)
    {
        // Bytecode: the code entry runs with the arguments as the current argument list, and
        // lets go of every argument afterwards, also when the run ends by an exception.
        struct ArgumentsRelease
        {
            RValue* values;
            int count;
            ~ArgumentsRelease()
            {
                for (int i = 0; i < count; ++i)
                {
                    FreeValue(&values[i]);
                    SetUndefined(&values[i]);
                }
            }
        } release{arguments, count};
        const ArgumentListScope argumentList(arguments, count);
        ExecuteCode(self, other, script->code, out, count);
        FreeValue(&discard);
        return true;
    }
    if (script->row == nullptr || script->row->function == nullptr)
    {
        return true;
    }
    const ArgumentListScope argumentList(arguments, count);
    std::vector<RValue*> pointers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        pointers[static_cast<size_t>(i)] = &arguments[i];
    }
    AsScriptFunction(script->row->function)(self, other, *out, count,
                                            pointers.empty() ? nullptr : pointers.data());
    FreeValue(&discard);
    return true;
}

void Script_SetPendingRoomQuery(PendingRoomQuery query)
{
    s_pendingRoom = query;
}

}  // namespace runner
