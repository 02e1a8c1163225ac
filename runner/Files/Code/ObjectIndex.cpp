/*
 * Takes one of two paths by class name: an "Array" is read by number from the slots of its element
 * store, any other object by text through GetOwnPropertyOf.
 */
#include "Files/Code/ObjectIndex.h"

#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueText.h"
#include "Platform/MemoryManager.h"

#include <cstring>

namespace runner
{

bool JS_GetIndexed(const RValue* objectValue, const RValue* indexValue, RValue* out)
{
    if (GetValueKind(objectValue) != kKindObject || objectValue->obj == nullptr)
    {
        return false;
    }
    VKObjectBase* object = objectValue->obj;
    if (object->className != nullptr && std::strcmp(object->className, "Array") == 0)
    {
        VKObjectBase* store = JS_ElementStore(object);
        const uint32_t kind = GetValueKind(indexValue);
        // Stays -1 for an undefined index, which fails the range test; with slotCount 3, index 2
        // reads slots[2], while 3 and -1 give undefined and still return true.
        int32_t index = -1;
        if (kind != kKindUndefined)
        {
            index = ValueToInt32(indexValue);
        }
        if (store != nullptr && index >= 0 && static_cast<uint32_t>(index) < store->slotCount)
        {
            AssignValue(out, &store->slots[index]);
        }
        else
        {
            // Release what out held before its kind is overwritten, or that reference is lost.
            if (HoldsReference(out->kind))
            {
                FreeValue(out);
            }
            SetUndefined(out);
        }
        return true;
    }
    char* block = nullptr;
    char* cursor = nullptr;
    int capacity = 0;
    const char* name = nullptr;
    if (GetValueKind(indexValue) == kKindString)
    {
        name = GetValueString(indexValue);
    }
    else
    {
        AppendValueText(&cursor, &block, &capacity, indexValue);
        name = block != nullptr ? block : "";
    }
    RValue found{};
    // The unset kind marks a miss: if it survives the lookup, out is left untouched.
    found.kind = kKindUnset;
    GetOwnPropertyOf(object, &found, name);
    // Freed only after the lookup, since name may point into block.
    RUNNER_FREE(block);
    if (GetValueKind(&found) == kKindUnset)
    {
        return false;
    }
    AssignValue(out, &found);
    if (HoldsReference(found.kind))
    {
        FreeValue(&found);
    }
    return true;
}

}  // namespace runner
