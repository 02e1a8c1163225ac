#include "Entry/RuntimeBinder.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMBreakpoints.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/BuiltinGroups.h"
#include "Files/Graphics/TextureGroup.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceSelection.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/EffectsManager.h"
#include "Files/Script/Script_Main.h"
#include "Files/Shader/EffectDescription.h"

#include <algorithm>
#include <string>

namespace runner
{

namespace
{

// New objects are born in the oldest generation while the game data loads.
constexpr int kLoadingGeneration = kGCGenerationCount - 1;

}  // namespace

RuntimeBinder::RuntimeBinder(LoaderState& state, const GameFunctionTable& table, LoadLog& log)
    : state_(state), table_(table), log_(log)
{
    state_.functionTable = &table_;
    Code_SetGameFunctionTable(&table_);
}

void RuntimeBinder::RegisterBuiltinGroups()
{
    runner::RegisterBuiltinGroups(log_);
}

void RuntimeBinder::InitVariableRegistry(int globalCount, int userCount, int largestLocalCount)
{
    SetVariableNewFormat(state_.header.newFormat);
    runner::InitVariableRegistry(globalCount, userCount, largestLocalCount);
}

int RuntimeBinder::BindVariableName(std::string_view name, int instanceKind)
{
    const int id = runner::BindVariableName(std::string(name).c_str(), instanceKind);
    codeVariables_.emplace_back(std::string(name), id);
    return id;
}

int RuntimeBinder::BindVariableNameLegacy(std::string_view name)
{
    const int id = runner::BindVariableNameLegacy(std::string(name).c_str());
    codeVariables_.emplace_back(std::string(name), id);
    return id;
}

int RuntimeBinder::FindFunctionId(std::string_view name)
{
    int id = -1;
    runner::FindFunctionId(std::string(name).c_str(), &id);
    return id;
}

void RuntimeBinder::LoadCodeLocals(const std::vector<CodeLocals>& list)
{
    runner::LoadCodeLocals(list);
}

void RuntimeBinder::BeginChunkPass()
{
    Script_Init();
    // The texture groups, embedded images and effect descriptions of a data file read before
    // are forgotten.
    TextureGroup_ClearAll();
    Particle_FindEmbeddedShapes();
    EffectsManager_ClearDescriptions();
    EffectsManager_Forget();
    // The extension packages are the data file's: a file without an "EXTN" chunk has none.
    Extension_Clear();
    SetVariableNewFormat(state_.header.newFormat);
    // Code entries made from here on find the data file's bytecode bodies; the interpreter reads
    // the file's strings and makes the locals the VARI header declares.
    Code_SetBytecodeSource(state_.file(), &state_.code);
    VM_SetDataStrings(state_.file(), state_.strings);
    g_vmLocalsSlotCount = static_cast<int32_t>(state_.variables.largestLocalCount);
    g_vmVersion2 = state_.header.version2;

    const int globalCount = table_.variableNameCount > 0
                                ? table_.variableNameCount
                                : static_cast<int>(state_.variables.globalCount);
    const int userCount = table_.userVariableCount > 0
                              ? table_.userVariableCount
                              : static_cast<int>(state_.variables.userCapacity);
    runner::InitVariableRegistry(globalCount, userCount, 0);
    for (int i = 0; i < globalCount && table_.variableNameSlots != nullptr &&
                    table_.variableNameSlots[i] != nullptr;
         ++i)
    {
        NameIdSlot* slot = table_.variableNameSlots[i];
        const std::string name = slot->name != nullptr ? slot->name : "";
        slot->id = runner::BindVariableName(name.c_str(), 0);
        AddGlobalVariableName(name.c_str());
    }
    // The names the bytecode was bound to in the header pass keep their ids in the new registry:
    // the code already holds them.
    for (const auto& [name, id] : codeVariables_)
    {
        RegisterUserVariableAt(name.c_str(), id);
    }

    g_gcObjectState.allocGeneration = kLoadingGeneration;
    // The global object is also the global scope; it has no prototype.
    g_globalObject = AllocateObject(static_cast<uint32_t>(std::max(globalCount, userCount)),
                                    kKindUnset, kObjectKindStruct, false);
    CreateRootContainer(g_globalObject);
    // The instances of this game share a prototype pinned in its container.
    g_instancePrototype = nullptr;
    // The global object is the root of the full collections: through it the root container
    // keeps every pinned object (the rooms' instances among them) alive.
    GCAddToRememberedSet(kLoadingGeneration, g_globalObject);
    // The collector's thread starts once, with the root container, and is never stopped.
    GCStartThread();
    // Selectors in game code now reach the instances of the running room.
    Instance_InstallSelection();
}

void RuntimeBinder::EndChunkPass()
{
    ReserveLegacyVariableNames(table_.userVariableCount);
    for (NameIdSlot** at = table_.variableNameSlots; at != nullptr && *at != nullptr; ++at)
    {
        NameIdSlot* slot = *at;
        if (slot->name == nullptr)
        {
            continue;
        }
        if (slot->id >= kFirstUserVariableId)
        {
            RegisterUserVariableAt(slot->name, slot->id);
            continue;
        }
        slot->id = runner::BindVariableNameLegacy(slot->name);
        // A user id given here is entered in the user table and the name map too, so that the
        // names added later at run time never take it again.
        if (slot->id >= kFirstUserVariableId)
        {
            RegisterUserVariableAt(slot->name, slot->id);
        }
    }

    for (NameIdSlot** at = table_.builtinNameSlots; at != nullptr && *at != nullptr; ++at)
    {
        int id = -1;
        runner::FindFunctionId((*at)->name, &id);
        (*at)->id = id;
    }

    for (int i = 0; i < table_.codeCount && table_.rows != nullptr; ++i)
    {
        const GameFunctionRow& row = table_.rows[i];
        if (row.slot == nullptr)
        {
            continue;
        }
        int id = -1;
        runner::FindFunctionId(row.name, &id);
        if (id > 0)
        {
            row.slot->id = id;
        }
    }
    g_gcObjectState.allocGeneration = 0;
}

}  // namespace runner
