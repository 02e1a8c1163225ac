/*
 * Stores the variables in a fixed array inside one static table, and a map leads from a name to
 * its row index. Registration fills the rows in order, so the order of calls decides the ids.
 * Reads and writes go by row through the stored getter or setter, with GetBuiltinVariableRecord as
 * the shared range check. Clearing frees the names and starts the ids again at 0.
 */
#include "Files/Code/BuiltinVariableTable.h"

#include "Files/Code/StringRef.h"
#include "Platform/OpenHashMap.h"
#include "Platform/OsQueries.h"

namespace runner
{

namespace
{

struct BuiltinVariableTable
{
    BuiltinVariableRecord rows[kBuiltinVariableRows] = {};
    int count = 0;
    int instanceCount = 0;
    OpenHashMap<const char*, int32_t> names{512};  // keyed by the rows' own name copies
};

BuiltinVariableTable& Table()
{
    static BuiltinVariableTable table;
    return table;
}

}  // namespace

void RegisterBuiltinVariable(const char* name, BuiltinVariableGetter getter,
                             BuiltinVariableSetter setter)
{
    BuiltinVariableTable& t = Table();
    // The array never grows, so record pointers stay in place; the price is this hard limit.
    if (t.count >= kBuiltinVariableRows)
    {
        ShowMessage("INTERNAL ERROR: Adding too many variables");
        return;
    }
    BuiltinVariableRecord& row = t.rows[t.count];
    row.name = DupString(name != nullptr ? name : "");
    row.getter = getter;
    row.setter = setter;
    row.writable = setter != nullptr ? 1 : 0;
    // The key must be the row's own copy, since the caller's string may not last as long as the
    // table.
    t.names.Insert(row.name, t.count);
    ++t.count;
}

int32_t FindBuiltinVariable(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    const auto* entry = Table().names.Find(name);
    return entry != nullptr ? entry->value : -1;
}

const char* GetBuiltinVariableName(int32_t row)
{
    const BuiltinVariableRecord* record = GetBuiltinVariableRecord(row);
    return record != nullptr ? record->name : "<unknown built-in variable>";
}

const BuiltinVariableRecord* GetBuiltinVariableRecord(int32_t row)
{
    const BuiltinVariableTable& t = Table();
    return row >= 0 && row < t.count ? &t.rows[row] : nullptr;
}

int GetBuiltinVariableCount()
{
    return Table().count;
}

void SetBuiltinInstanceVariableCount(int count)
{
    Table().instanceCount = count;
}

int GetBuiltinInstanceVariableCount()
{
    return Table().instanceCount;
}

void ClearBuiltinVariableTable(int nameCapacity)
{
    BuiltinVariableTable& t = Table();
    // The old map goes first because its keys are the name copies freed in the loop below.
    t.names = OpenHashMap<const char*, int32_t>(nameCapacity);
    for (int i = 0; i < t.count; ++i)
    {
        Code_Free(t.rows[i].name);
        t.rows[i] = {};
    }
    t.count = 0;
    t.instanceCount = 0;
}

bool GetBuiltinVariable(VKObjectBase* self, int32_t row, int32_t arrayIndex, RValue* out)
{
    // Cleared before the row is checked, so a failed read leaves out unset, not holding its old
    // value.
    FreeValue(out);
    out->i64 = 0;
    out->flags = 0;
    out->kind = kKindUnset;
    const BuiltinVariableRecord* record = GetBuiltinVariableRecord(row);
    if (row > kLastBuiltinVariableId || record == nullptr || record->getter == nullptr)
    {
        return false;
    }
    // The cast checks nothing: for an instance variable the caller must pass a real instance, and
    // a null self reaches the getter as null.
    return record->getter(AsInstance(self), arrayIndex, out);
}

bool SetBuiltinVariable(VKObjectBase* self, int32_t row, int32_t arrayIndex, const RValue* value)
{
    const BuiltinVariableRecord* record = GetBuiltinVariableRecord(row);
    if (row > kLastBuiltinVariableId || record == nullptr || record->setter == nullptr)
    {
        return false;
    }
    return record->setter(AsInstance(self), arrayIndex, value);
}

}  // namespace runner
