// The ds_* built-ins: precision and existence, lists and maps here; stacks, queues and priority
// queues in Function_DS_Queues.cpp, grids in Function_DS_Grid.cpp; the registration of all of
// them in their order.
#include "Files/Function/Function_Data_Structures.h"

#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Function/Function_DS_Internal.h"

namespace runner
{

namespace dsfn
{

// Stores a truth value as the number 1.0 or 0.0 and then changes the kind to kKindBool. The kind
// is set second so that it stands whatever SetRealResult puts there. The ds_list_is_* and
// ds_map_is_* functions answer through this one.
void SetBoolValueResult(RValue* result, bool value)
{
    SetRealResult(result, value ? 1.0 : 0.0);
    result->kind = kKindBool;
}

// Reads the optional third argument of the stack, queue and list read functions. The argc test
// comes first, so args[2] is not touched when absent: argc 2 gives false, argc 3 with a 1 gives
// true, and argc 3 with 0 or -1 gives false.
bool LegacyArgument(int argc, const RValue* args)
{
    return argc > 2 && GetArgInt32(args, 2) > 0;
}

namespace
{

DSHandleTable<CDS_List>& Lists()
{
    return DS_ListTable();
}

DSHandleTable<CDS_Map>& Maps()
{
    return DS_MapTable();
}

// ---- Precision and existence -----------------------------------------------------------------

void F_SetPrecision(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DS_SetPrecision(GetArgReal(args, 0));
}

void F_Exists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Map slots are filled and freed under this mutex, so the lookup holds it too. The answer
    // describes the moment of the call: another thread may destroy the map as soon as the lock is
    // released.
    DsMutexGuard lock;
    SetRealResult(result, 1.0);
    const int32_t handle = GetArgInt32(args, 0);
    bool exists = false;
    // Each family has its own table and its own numbering, so handle 3 can name a list and a map
    // at the same time. The second argument decides which table is asked.
    switch (GetArgInt32(args, 1))
    {
        case kDSFamilyMap:
            exists = Maps().Get(handle) != nullptr;
            break;
        case kDSFamilyList:
            exists = Lists().Get(handle) != nullptr;
            break;
        case kDSFamilyStack:
            exists = DS_StackTable().Get(handle) != nullptr;
            break;
        case kDSFamilyQueue:
            exists = DS_QueueTable().Get(handle) != nullptr;
            break;
        case kDSFamilyGrid:
            exists = DS_GridTable().Get(handle) != nullptr;
            break;
        case kDSFamilyPriority:
            exists = DS_PriorityTable().Get(handle) != nullptr;
            break;
        // A family number that matches no case is not an error: exists stays false and the answer
        // is 0.
        default:
            break;
    }
    SetRealResult(result, exists ? 1.0 : 0.0);
}

// ---- Lists -----------------------------------------------------------------------------------

void F_ListCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, DS_ListCreate());
}

// Destroy: only a handle out of range is an error; a destroyed slot is left alone.
template <typename T>
void DestroyInRange(DSHandleTable<T>& table, const RValue* args)
{
    // No lock is taken in this helper. F_MapDestroy therefore takes "DsMutex" before calling it.
    const int32_t handle = GetArgInt32(args, 0);
    // Destroying the same handle twice passes this test both times, since the slot number stays
    // within the table. Only a number the table does not cover is reported.
    if (!table.InRange(handle))
    {
        DS_ReportBadHandle();
        return;
    }
    table.Destroy(handle);
}

void F_ListDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DestroyInRange(Lists(), args);
}

void F_ListClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_List* list = Resolve(Lists(), args))
    {
        list->Clear();
    }
}

void F_ListCopy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CopyStructure(Lists(), args);
}

void F_ListSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // A handle that resolves to nothing gives 0 here, so this answer alone does not tell a bad
    // handle from an empty list. F_ListEmpty and F_MapSize store no such default.
    SetRealResult(result, 0.0);
    if (const CDS_List* list = Resolve(Lists(), args))
    {
        SetRealResult(result, list->Size());
    }
}

void F_ListEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_List* list = Resolve(Lists(), args))
    {
        SetBoolResult(result, list->Empty());
    }
}

void F_ListAdd(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The row for ds_list_add carries -1 as its count, so the function has to make sure itself
    // that at least a handle and one value arrived.
    if (argc < 2)
    {
        DS_ReportBadHandle();
        return;
    }
    if (CDS_List* list = Resolve(Lists(), args))
    {
        // For ds_list_add(l, 10, 20) argc is 3 and the loop adds args[1] and then args[2], so 10
        // is added before 20.
        for (int i = 1; i < argc; ++i)
        {
            list->Add(&args[i]);
        }
    }
}

void F_ListInsert(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        // The position goes to Insert as it is: no range test is made here, for negative positions
        // or for those past the end.
        list->Insert(GetArgInt32(args, 1), &args[2]);
    }
}

void F_ListReplace(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        list->Replace(GetArgInt32(args, 1), &args[2]);
    }
}

void F_ListDelete(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        list->Delete(GetArgInt32(args, 1));
    }
}

void F_ListFindIndex(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_List* list = Resolve(Lists(), args))
    {
        // Whatever FindIndex gives when nothing matches goes to the script unchanged.
        SetRealResult(result, list->FindIndex(&args[1]));
    }
}

void F_ListFindValue(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        // A null item leaves result untouched. Items can carry mark bits in their kind, set by
        // F_ListMark, and go out through CopyOutPlain rather than the CopyOut used for stacks and
        // queues.
        if (const RValue* item = list->GetItem(GetArgInt32(args, 1)))
        {
            CopyOutPlain(result, item);
        }
    }
}

// Serves ds_list_is_map and ds_list_is_list. Only the mark bit on the item is tested; whether the
// number in it still names a live list or map is not looked up. With no item at the position,
// result is left as it was.
template <uint32_t Mark>
void F_ListIsMarked(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        if (const RValue* item = list->GetItem(GetArgInt32(args, 1)))
        {
            SetBoolValueResult(result, (item->kind & Mark) != 0);
        }
    }
}

// Tags an item already in the list as a nested list or map and answers with its value, or with -1
// when the handle or position finds nothing. The number in the item is not looked up in any table,
// so naming a live structure is up to the script.
template <uint32_t Mark>
void F_ListMark(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    if (CDS_List* list = Resolve(Lists(), args))
    {
        if (RValue* item = list->GetItem(GetArgInt32(args, 1)))
        {
            // GetItem gives a pointer, so this changes the stored item in place. The bit is added
            // to those already there; F_MapReplaceNested, in contrast, clears the top bits first.
            item->kind |= Mark;
            CopyOutPlain(result, item);
        }
    }
}

void F_ListSort(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        list->Sort(GetArgBool(args, 1));
    }
}

void F_ListShuffle(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        list->Shuffle();
    }
}

void F_ListWrite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WriteStructure(Lists(), result, args);
}

void F_ListRead(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        list->ReadFromString(GetArgString(args, 1), LegacyArgument(argc, args));
    }
}

void F_ListSet(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        const int32_t position = GetArgInt32(args, 1);
        // Only negative positions are stopped here, with a line of debug output and no runtime
        // error. A position past the end goes on to Set.
        if (position < 0)
        {
            DebugPrintf("LIST %d index is negative (%d)\n", GetArgInt32(args, 0), position);
            return;
        }
        list->Set(position, &args[2]);
    }
}

void F_ListSetPost(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        list->Set(GetArgInt32(args, 1), &args[2], result);
        // Set has just been handed result to fill, so masking comes after it; done earlier, the
        // mask could be overwritten. Only the bits in kKindMask reach the script, without any mark
        // the value carried.
        result->kind &= kKindMask;
    }
}

void F_ListSetPre(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_List* list = Resolve(Lists(), args))
    {
        list->Set(GetArgInt32(args, 1), &args[2]);
        // The answer is the argument itself, not a value read back from the list, so it is the
        // same whatever Set did with the position.
        CopyOutPlain(result, &args[2]);
    }
}

// ---- Maps (every one under "DsMutex") --------------------------------------------------------

void F_MapCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The lock spans both the choice of the index and the filling of its slot, so no other thread
    // that takes the mutex meets the new index with its slot not yet set.
    DsMutexGuard lock;
    const int32_t handle = DS_AllocMapIndex();
    // The argument reaches the constructor only when exactly one was passed; any other count gives
    // a default map. The table keeps the raw pointer, and F_MapDestroy releases it through the
    // table.
    Maps().slots[handle] = argc == 1 ? new CDS_Map(GetArgInt32(args, 0)) : new CDS_Map();
    SetRealResult(result, handle);
}

void F_MapDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Taken here because DestroyInRange does not lock. It keeps a map from being deleted while
    // another built-in holding the mutex is still using the pointer it resolved.
    DsMutexGuard lock;
    DestroyInRange(Maps(), args);
}

void F_MapClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = Resolve(Maps(), args))
    {
        map->Clear();
    }
}

void F_MapCopy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    CopyStructure(Maps(), args);
}

void F_MapSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (const CDS_Map* map = Resolve(Maps(), args))
    {
        // Unlike F_ListSize, no zero is stored first: a bad handle leaves result as it came in.
        SetRealResult(result, map->Size());
    }
}

void F_MapEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (const CDS_Map* map = Resolve(Maps(), args))
    {
        SetBoolResult(result, map->Empty());
    }
}

void F_MapAdd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    // The default covers the handle that names no map. Otherwise the bool from Add replaces it, an
    // answer that F_MapSet does not give.
    SetRealResult(result, 0.0);
    if (CDS_Map* map = Resolve(Maps(), args))
    {
        SetBoolResult(result, map->Add(&args[1], &args[2]));
    }
}

void F_MapSet(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = Resolve(Maps(), args))
    {
        map->Set(&args[1], &args[2]);
    }
}

void F_MapSetPre(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    // The copy is made before the handle is resolved, so the value comes back even when there is
    // no map to store it in. F_ListSetPre copies only after its list was found.
    CopyOutPlain(result, &args[2]);
    if (CDS_Map* map = Resolve(Maps(), args))
    {
        map->Set(&args[1], &args[2]);
    }
}

void F_MapSetPost(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = Resolve(Maps(), args))
    {
        map->Set(&args[1], &args[2], result);
        // Inside the branch on purpose: with no map found, result was never handed to Set and its
        // kind is left alone.
        result->kind &= kKindMask;
    }
}

// The value argument of ds_map_add_list and ds_map_add_map: a plain number naming a live
// structure, which is stored with the mark.
template <uint32_t Mark>
void F_MapAddNested(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    SetRealResult(result, 0.0);
    CDS_Map* map = Resolve(Maps(), args);
    if (map == nullptr)
    {
        return;
    }
    const RValue& value = args[2];
    const bool isList = Mark == kKindMarkList;
    // The kind must equal kKindReal exactly, so a string, or a number already carrying a mark, is
    // refused before its handle is looked up. For ds_map_add_map the lock held since the top keeps
    // the nested map from being destroyed between this test and the Add.
    const bool live =
        value.kind == kKindReal && (isList ? Lists().Get(GetArgInt32(args, 2)) != nullptr
                                           : Maps().Get(GetArgInt32(args, 2)) != nullptr);
    if (!live)
    {
        ReportRuntimeError(isList ? "Invalid list index for value" : "Invalid map index for value");
        return;
    }
    // The mark goes on a copy, so the caller's argument keeps its plain kind.
    RValue marked = value;
    marked.kind |= Mark;
    SetBoolResult(result, map->Add(&args[1], &marked));
}

void F_MapReplace(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    SetRealResult(result, 0.0);
    if (CDS_Map* map = Resolve(Maps(), args))
    {
        SetBoolResult(result, map->Replace(&args[1], &args[2]));
    }
}

template <uint32_t Mark>
void F_MapReplaceNested(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    SetRealResult(result, 0.0);
    CDS_Map* map = Resolve(Maps(), args);
    if (map == nullptr)
    {
        return;
    }
    const int32_t nested = GetArgInt32(args, 2);
    // Lists and maps are numbered separately, so list 2 may go into map 2 and needs no comparison
    // with args[0]. For maps equal numbers mean the same map, which would then contain itself and
    // give a walk through nested maps no end.
    if (Mark == kKindMarkList)
    {
        if (Lists().Get(nested) == nullptr)
        {
            ReportRuntimeError("Invalid list index for value");
            return;
        }
    }
    else if (nested == GetArgInt32(args, 0))
    {
        ReportRuntimeError("Unable to use same map for replace");
        return;
    }
    else if (Maps().Get(nested) == nullptr)
    {
        ReportRuntimeError("Invalid map index for value");
        return;
    }
    RValue marked = args[2];
    // The mask drops the top four bits before the new mark goes in, so a mark held there does not
    // survive beside it. A kind of 0x90000005, for example, becomes 0x00000005 and then gets Mark.
    // Here the kind is not required to be a plain real, as it is in F_MapAddNested.
    marked.kind = (marked.kind & 0x0FFFFFFFu) | Mark;
    SetBoolResult(result, map->Replace(&args[1], &marked));
}

void F_MapDelete(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = Resolve(Maps(), args))
    {
        map->Delete(&args[1]);
    }
}

void F_MapExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (const CDS_Map* map = Resolve(Maps(), args))
    {
        // The way to tell a missing key from a stored value that looks like no answer, because
        // F_MapFindValue just leaves result alone when the key is not there.
        SetBoolResult(result, map->Exists(&args[1]));
    }
}

// ds_map_keys_to_array and ds_map_values_to_array: the keys or values written in iteration
// order after the end of the given array (the same array, not a copy), or into a new one.
template <bool Keys>
void F_MapToArray(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    DsMutexGuard lock;
    const CDS_Map* map = Resolve(Maps(), args);
    if (map == nullptr)
    {
        return;
    }
    int32_t position = 0;
    if (argc >= 2)
    {
        // Checked before result is touched, so a wrong second argument raises the error with
        // result still as it came in.
        if (GetValueKind(&args[1]) != kKindArray)
        {
            ReportRuntimeError("expected array got %s\n", GetValueTypeName(&args[1]));
            return;
        }
        AssignValue(result, &args[1]);
        // Writing starts behind the last element: with an array of 3 and a map of 2 entries, the
        // entries land at 3 and 4. An array value without storage counts as length 0.
        position = result->arr != nullptr ? result->arr->length : 0;
    }
    // The mutex is held for the whole walk, so no other map built-in can change the map meanwhile.
    // For an empty map nothing is written: result is the given array as it was, or, with none
    // given, what it held on entry.
    map->ForEachEntry([&](const DSMapEntry* entry) {
        SetValueAtIndex(result, Keys ? &entry->key : &entry->value, self, position++);
    });
}

void F_MapFindValue(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (const CDS_Map* map = Resolve(Maps(), args))
    {
        if (const DSMapEntry* entry = map->Find(&args[1]))
        {
            CopyOutPlain(result, &entry->value);
        }
    }
}

// The mark is looked for on the entry's value, not on its key, and a key that is not found leaves
// result unwritten rather than false.
template <uint32_t Mark>
void F_MapIsMarked(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (const CDS_Map* map = Resolve(Maps(), args))
    {
        if (const DSMapEntry* entry = map->Find(&args[1]))
        {
            SetBoolValueResult(result, (entry->value.kind & Mark) != 0);
        }
    }
}

// The key of an entry found from the map (and the key argument, for next and previous).
template <DSMapEntry* (CDS_Map::*Step)(const RValue*) const>
void F_MapStepKey(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Step is FindNext or FindPrevious, fixed at compile time by the row in kMapRows. A script
    // walks a map by passing back the key it got last; when Step gives null, result is not
    // written, which marks the end of the walk.
    DsMutexGuard lock;
    if (const CDS_Map* map = Resolve(Maps(), args))
    {
        if (const DSMapEntry* entry = (map->*Step)(&args[1]))
        {
            CopyOutPlain(result, &entry->key);
        }
    }
}

// Separate from F_MapStepKey because FindFirst and FindLast take no key: its rows declare one
// argument, and args[1] must not be read here.
template <DSMapEntry* (CDS_Map::*End)() const>
void F_MapEndKey(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    if (const CDS_Map* map = Resolve(Maps(), args))
    {
        if (const DSMapEntry* entry = (map->*End)())
        {
            CopyOutPlain(result, &entry->key);
        }
    }
}

void F_MapWrite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DsMutexGuard lock;
    WriteStructure(Maps(), result, args);
}

void F_MapRead(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = Resolve(Maps(), args))
    {
        if (argc > 2)
        {
            GetArgInt32(args, 2);
        }
        // Map reading takes no flag, unlike the list, stack and queue versions, which pass
        // LegacyArgument along.
        map->ReadFromString(GetArgString(args, 1));
    }
}

// Kept apart from the list and map rows because InitDSFunctions registers these two before the
// stacks.
constexpr BuiltinRow kHeadRows[] = {
    {"ds_set_precision", F_SetPrecision, 1},
    {"ds_exists", F_Exists, 2},
};

// The template argument is what sets the paired rows apart: ds_list_is_map and ds_list_is_list run
// the same body with a different mark, so a swapped mark would compile and answer for the wrong
// family.
constexpr BuiltinRow kListRows[] = {
    {"ds_list_create", F_ListCreate, 0},
    {"ds_list_destroy", F_ListDestroy, 1},
    {"ds_list_clear", F_ListClear, 1},
    {"ds_list_copy", F_ListCopy, 2},
    {"ds_list_size", F_ListSize, 1},
    {"ds_list_empty", F_ListEmpty, 1},
    {"ds_list_add", F_ListAdd, -1},
    {"ds_list_insert", F_ListInsert, 3},
    {"ds_list_replace", F_ListReplace, 3},
    {"ds_list_delete", F_ListDelete, 2},
    {"ds_list_find_index", F_ListFindIndex, 2},
    {"ds_list_find_value", F_ListFindValue, 2},
    {"ds_list_is_map", F_ListIsMarked<kKindMarkMap>, 2},
    {"ds_list_is_list", F_ListIsMarked<kKindMarkList>, 2},
    {"ds_list_mark_as_list", F_ListMark<kKindMarkList>, 2},
    {"ds_list_mark_as_map", F_ListMark<kKindMarkMap>, 2},
    {"ds_list_sort", F_ListSort, 2},
    {"ds_list_shuffle", F_ListShuffle, 1},
    {"ds_list_write", F_ListWrite, 1},
    {"ds_list_read", F_ListRead, 2},
    {"ds_list_set", F_ListSet, 3},
    {"ds_list_set_post", F_ListSetPost, 3},
    {"ds_list_set_pre", F_ListSetPre, 3},
};

// The four ds_map_secure_* functions are defined in Function_DS_Secure.cpp, outside its unnamed
// namespace, so that this table can name them. The -1 rows are those whose array argument is
// optional.
constexpr BuiltinRow kMapRows[] = {
    {"ds_map_create", F_MapCreate, 0},
    {"ds_map_destroy", F_MapDestroy, 1},
    {"ds_map_clear", F_MapClear, 1},
    {"ds_map_copy", F_MapCopy, 2},
    {"ds_map_size", F_MapSize, 1},
    {"ds_map_empty", F_MapEmpty, 1},
    {"ds_map_add", F_MapAdd, 3},
    {"ds_map_set", F_MapSet, 3},
    {"ds_map_set_pre", F_MapSetPre, 3},
    {"ds_map_set_post", F_MapSetPost, 3},
    {"ds_map_add_list", F_MapAddNested<kKindMarkList>, 3},
    {"ds_map_add_map", F_MapAddNested<kKindMarkMap>, 3},
    {"ds_map_replace", F_MapReplace, 3},
    {"ds_map_replace_list", F_MapReplaceNested<kKindMarkList>, 3},
    {"ds_map_replace_map", F_MapReplaceNested<kKindMarkMap>, 3},
    {"ds_map_delete", F_MapDelete, 2},
    {"ds_map_exists", F_MapExists, 2},
    {"ds_map_keys_to_array", F_MapToArray<true>, -1},
    {"ds_map_values_to_array", F_MapToArray<false>, -1},
    {"ds_map_find_value", F_MapFindValue, 2},
    {"ds_map_is_map", F_MapIsMarked<kKindMarkMap>, 2},
    {"ds_map_is_list", F_MapIsMarked<kKindMarkList>, 2},
    {"ds_map_find_previous", F_MapStepKey<&CDS_Map::FindPrevious>, 2},
    {"ds_map_find_next", F_MapStepKey<&CDS_Map::FindNext>, 2},
    {"ds_map_find_first", F_MapEndKey<&CDS_Map::FindFirst>, 1},
    {"ds_map_find_last", F_MapEndKey<&CDS_Map::FindLast>, 1},
    {"ds_map_write", F_MapWrite, 1},
    {"ds_map_read", F_MapRead, 2},
    {"ds_map_secure_save", F_MapSecureSave, 2},
    {"ds_map_secure_load", F_MapSecureLoad, 1},
    {"ds_map_secure_load_buffer", F_MapSecureLoadBuffer, 1},
    {"ds_map_secure_save_buffer", F_MapSecureSaveBuffer, 2},
};

}  // namespace

}  // namespace dsfn

void InitDSFunctions()
{
    // Comes first because ds_exists and the map functions lock this mutex, so it has to be ready
    // before any of them can be called.
    DsMutex_Init();
    // The order of these calls is the order of registration and follows neither the files nor the
    // families as grouped in the source: stacks and queues come before lists, priority queues
    // after maps. Keep it when adding a group.
    RegisterBuiltinRows(dsfn::kHeadRows);
    RegisterBuiltinRows(dsfn::StackRows());
    RegisterBuiltinRows(dsfn::QueueRows());
    RegisterBuiltinRows(dsfn::kListRows);
    RegisterBuiltinRows(dsfn::kMapRows);
    RegisterBuiltinRows(dsfn::PriorityRows());
    RegisterBuiltinRows(dsfn::GridRows());
}

// Switches ds_grid_set and ds_grid_get together, so reading and writing follow the same access
// rule. The functions are replaced by name, so the call belongs after InitDSFunctions has
// registered the grid rows.
void DS_SelectGridAccess(bool checked)
{
    ReplaceBuiltinFunction("ds_grid_set", checked ? dsfn::GridSetChecked : dsfn::GridSetUnchecked);
    ReplaceBuiltinFunction("ds_grid_get", checked ? dsfn::GridGetChecked : dsfn::GridGetUnchecked);
}

}  // namespace runner
