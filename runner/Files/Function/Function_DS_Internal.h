// What the files of the ds_* built-ins share; not for other folders.
#pragma once

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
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

// A new structure in the lowest free slot of its table; the result is its handle.
template <typename T>
void CreateInTable(DSHandleTable<T>& table, RValue* result)
{
    const int32_t handle = table.Allocate();
    table.slots[handle] = new T();
    SetRealResult(result, handle);
}

// Destroys the structure named by argument 0; a destroyed slot raises the handle error like an
// out-of-range handle.
template <typename T>
void DestroyLive(DSHandleTable<T>& table, const RValue* args)
{
    if (Resolve(table, args) != nullptr)
    {
        table.Destroy(GetArgInt32(args, 0));
    }
}

// The copy built-ins: destination (argument 0, resolved first) := source (argument 1).
template <typename T>
void CopyStructure(DSHandleTable<T>& table, const RValue* args)
{
    T* destination = Resolve(table, args, 0);
    if (destination == nullptr)
    {
        return;
    }
    if (const T* source = Resolve(table, args, 1))
    {
        destination->CopyFrom(source);
    }
}

// The write built-ins: the structure's text form as a new string.
template <typename T>
void WriteStructure(DSHandleTable<T>& table, RValue* result, const RValue* args)
{
    if (const T* structure = Resolve(table, args))
    {
        const StreamText text = structure->WriteToString();
        SetStringResult(result, text.get());
    }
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

// The secure map built-ins (Function_DS_Secure.cpp).
void F_MapSecureSave(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                     RValue* args);
void F_MapSecureLoad(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                     RValue* args);
void F_MapSecureLoadBuffer(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                           RValue* args);
void F_MapSecureSaveBuffer(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                           RValue* args);

}  // namespace runner::dsfn
