// The built-in variable table: the variables the runner itself provides (instance variables such
// as x and sprite_index, global ones such as room and score), each a row with a getter and, when
// writable, a setter. A built-in variable's id is its row index.
//
// The rows are registered once at start-up, the instance variables first: rows below the
// instance-variable count are read and written on instances, the others ignore self. The table
// holds at most 500 rows. The built-in name map finds a row by name.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

class CInstance;

constexpr int kBuiltinVariableRows = 500;
// Ids up to this are built-in rows.
constexpr int32_t kLastBuiltinVariableId = 9999;

// A getter writes the variable into out; a setter stores value. The array index is
// kNoArrayIndex for an access without an index. True when something was read or written.
using BuiltinVariableGetter = bool (*)(CInstance* self, int32_t arrayIndex, RValue* out);
using BuiltinVariableSetter = bool (*)(CInstance* self, int32_t arrayIndex, const RValue* value);

struct BuiltinVariableRecord
{
    char* name = nullptr;  // a copy owned by the table
    BuiltinVariableGetter getter = nullptr;
    BuiltinVariableSetter setter = nullptr;  // null for a read-only variable
    uint8_t writable = 0;                    // 1 when the row has a setter
};

// Appends a row. With 500 rows already, shows "INTERNAL ERROR: Adding too many variables" and
// adds nothing.
void RegisterBuiltinVariable(const char* name, BuiltinVariableGetter getter,
                             BuiltinVariableSetter setter);
// The row of a name, -1 when there is none.
int32_t FindBuiltinVariable(const char* name);
// The row's name, "<unknown built-in variable>" outside the table.
const char* GetBuiltinVariableName(int32_t row);
// The row, or null outside the table.
const BuiltinVariableRecord* GetBuiltinVariableRecord(int32_t row);
int GetBuiltinVariableCount();
// How many of the first rows are instance variables (set by the registration of the rows).
void SetBuiltinInstanceVariableCount(int count);
int GetBuiltinInstanceVariableCount();
// Start-up: frees every row registered so far, empties the table and makes a new name map of
// nameCapacity entries (it grows as rows are added).
void ClearBuiltinVariableTable(int nameCapacity);

// out := unset, then for a row up to 9999 the getter's result; false otherwise.
bool GetBuiltinVariable(VKObjectBase* self, int32_t row, int32_t arrayIndex, RValue* out);
// For a writable row up to 9999 the setter's result; false otherwise.
bool SetBuiltinVariable(VKObjectBase* self, int32_t row, int32_t arrayIndex, const RValue* value);

// The instance behind an object of kind 1. Instances derive from VKObjectBase alone, so both
// share one address.
inline CInstance* AsInstance(VKObjectBase* object)
{
    return reinterpret_cast<CInstance*>(object);
}

}  // namespace runner
