#include "Files/Code/VariableNames.h"

#include "Files/Code/StringRef.h"
#include "Platform/OpenHashMap.h"
#include "Platform/cARRAY.h"

namespace runner
{

namespace
{

// The user-variable names (copies owned here), indexed by id - 100000, and the name map.
struct VariableRegistry
{
    cARRAY_MEMORY<char> names;
    OpenHashMap<const char*, int32_t> ids{128};
};

VariableRegistry& Registry()
{
    static VariableRegistry registry;
    return registry;
}

}  // namespace

int32_t FindOrAddVariableId(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    VariableRegistry& registry = Registry();
    if (const auto* entry = registry.ids.Find(name))
    {
        return entry->value;
    }
    const int32_t builtin = FindBuiltinVariable(name);
    if (builtin >= 0)
    {
        return builtin;
    }
    char* copy = DupString(name);
    const int index = registry.names.GetLength();
    registry.names.SetLength(index + 1);
    registry.names[index] = copy;
    const int32_t id = kFirstUserVariableId + index;
    registry.ids.Insert(copy, id);
    return id;
}

int32_t LookupVariableId(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    const auto* entry = Registry().ids.Find(name);
    return entry != nullptr ? entry->value : -1;
}

const char* GetVariableName(int32_t id)
{
    VariableRegistry& registry = Registry();
    const int32_t index = id - kFirstUserVariableId;
    if (index >= 0 && index < registry.names.GetLength())
    {
        return registry.names.Get(index);
    }
    return "<unknown variable>";
}

int32_t FindBuiltinVariable(const char*)
{
    return -1;
}

}  // namespace runner
