// What the files of the ds_* built-ins share; not for other folders.
#pragma once

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Support/Support_DS_Handles.h"

#include <span>

namespace runner::dsfn
{

// The structure named by args[index], or null after raising the bad-handle error.
template <typename T>
T* Resolve(const DSHandleTable<T>& table, const RValue* args, int index = 0)
{
    T* structure = table.Get(GetArgInt32(args, index));
    if (structure == nullptr)
    {
        DS_ReportBadHandle();
    }
    return structure;
}

// result := a counted copy of a stored value, its kind word as stored.
inline void CopyOut(RValue* result, const RValue* slot)
{
    AssignValue(result, slot);
}

// The same with the top byte of the kind word (the nesting marks) cleared.
inline void CopyOutPlain(RValue* result, const RValue* slot)
{
    AssignValue(result, slot);
    result->kind &= kKindMask;
}

// result := a bool value (kind 13).
void SetBoolValueResult(RValue* result, bool value);
// The legacy flag of the read built-ins: a third argument that converts to an integer above 0.
bool LegacyArgument(int argc, const RValue* args);

std::span<const BuiltinRow> StackRows();
std::span<const BuiltinRow> QueueRows();
std::span<const BuiltinRow> PriorityRows();
std::span<const BuiltinRow> GridRows();

// The two forms of the grid cell built-ins.
void GridGetChecked(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                    RValue* args);
void GridSetChecked(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                    RValue* args);
void GridGetUnchecked(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                      RValue* args);
void GridSetUnchecked(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                      RValue* args);

}  // namespace runner::dsfn
