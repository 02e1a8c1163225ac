// The stack operations of the interpreter: constant pushes, duplication, popz, the extended
// operations of opcode 0xFF and the fast int-to-value conversion.
#include "Files/Code/VM/VMInternal.h"

#include "Files/Code/CCode.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMBreakpoints.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"

#include <cstring>
#include <string>

namespace runner
{

uint8_t* VM_PushVariable(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec);

// The owner id for array writes, set from outside through VM_SetArrayOwner or by the kExtSetOwner
// instruction.
int64_t g_vmArrayOwner = 0;

void VM_SetArrayOwner(int64_t owner)
{
    g_vmArrayOwner = owner;
}

namespace
{

// The static marker property of a code entry's statics.
constexpr int32_t kStaticMarkerId = 99999;

// The array being written and its saved copy (savearef / restorearef).
RValue* s_savedArrayWrite = nullptr;
// The element that the last kExtPushAC stepped into. The pointer is borrowed: nothing here counts
// or frees it.
RValue* s_arrayWriteSlot = nullptr;

// Pushes a new holder that the stack item owns. A missing text still pushes eight bytes, a null
// holder, so the stack layout does not depend on whether the text was found.
uint8_t* PushString(uint8_t* sp, const std::optional<std::string_view>& text)
{
    StringRef* holder = nullptr;
    if (text)
    {
        // A string_view need not end in a zero, while Create receives a plain C string, hence the
        // copy.
        const std::string copy(*text);
        holder = StringRef::Create(copy.c_str());
    }
    return VM_Push<StringRef*>(sp, holder);
}

}  // namespace

// Reads an item without moving the stack or adding a reference. For variables and strings, out and
// the item then name the same reference, so just one of them may release it.
void VM_ItemToValue(uint32_t type, const uint8_t* item, RValue* out)
{
    switch (type)
    {
        case kVMTypeDouble:
            *out = VM_Real(VM_Read<double>(item));
            break;
        case kVMTypeFloat:
            *out = VM_Real(VM_Read<float>(item));
            break;
        // A short shares the int32 case because DoPush widens it to four bytes when pushing it.
        case kVMTypeInt32:
        case kVMTypeShort:
            *out = VM_Real(VM_Read<int32_t>(item));
            break;
        // Kept as an integer kind because a double is exact only up to 2^53: 9007199254740993
        // would lose its last digit as a real.
        case kVMTypeInt64:
            out->i64 = VM_Read<int64_t>(item);
            out->flags = 0;
            out->kind = kKindInt64;
            break;
        // Any non-zero integer is normalised to 1.0, and the kind is then changed from real to
        // bool.
        case kVMTypeBool:
            *out = VM_Real(VM_Read<int32_t>(item) != 0 ? 1.0 : 0.0);
            out->kind = kKindBool;
            break;
        case kVMTypeVariable:
            std::memcpy(out, item, sizeof(RValue));
            break;
        case kVMTypeString:
        case kVMTypeDebugString:
            out->str = VM_Read<StringRef*>(item);
            out->flags = 0;
            out->kind = kKindString;
            break;
        default:
            SetUndefined(out);
            break;
    }
}

// The item is cleared after the release, so a second call on the same bytes finds null and does
// nothing.
void VM_ReleaseStringItem(uint8_t* item)
{
    if (StringRef* holder = VM_Read<StringRef*>(item))
    {
        holder->Release();
    }
    VM_Write<StringRef*>(item, nullptr);
}

// ---- Pushes
// --------------------------------------------------------------------------------------

uint8_t* DoPush(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    // The stack grows downwards: a push lowers sp by the item's size and writes at the new sp.
    switch (VM_FirstType(word))
    {
        // The bits are copied unread, so one case serves both eight-byte types. The four-byte
        // types below work the same way.
        case kVMTypeDouble:
        case kVMTypeInt64:
            sp -= 8;
            std::memcpy(sp, operand, 8);
            return sp;
        case kVMTypeFloat:
        case kVMTypeInt32:
        case kVMTypeBool:
            sp -= 4;
            std::memcpy(sp, operand, 4);
            return sp;
        // The value sits in the instruction word itself, so operand is not read.
        case kVMTypeShort:
            return VM_Push<int32_t>(sp, VM_Immediate(word));
        case kVMTypeString:
        {
            const uint32_t index = VM_Read<uint32_t>(operand);
            return PushString(sp, VM_DataString(index));
        }
        case kVMTypeDebugString:
        {
            const uint32_t index = VM_Read<uint32_t>(operand);
            std::optional<std::string_view> text;
            // An index past the table, a missing table or an empty entry leaves text unset, and
            // PushString then pushes a null holder.
            if (exec->debugStrings != nullptr &&
                index < static_cast<uint32_t>(exec->debugStringCount) &&
                exec->debugStrings[index] != nullptr)
            {
                text = exec->debugStrings[index];
            }
            return PushString(sp, text);
        }
        case kVMTypeVariable:
            return VM_PushVariable(word, sp, operand, exec);
        // Types without bytes, such as undefined, push nothing.
        default:
            return sp;
    }
}

uint8_t* DoPushImmediate(uint32_t word, uint8_t* sp, const uint8_t*, VMExec*)
{
    return VM_Push<int32_t>(sp, VM_Immediate(word));
}

// ---- Dup
// -----------------------------------------------------------------------------------------

uint8_t* DoDup(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    // Bit 15 of the immediate selects between two operations: set, it reorders items already on
    // the stack; clear, it duplicates the top ones.
    const uint32_t type = VM_FirstType(word);
    const int32_t size = VM_ItemSize(type);
    const int32_t immediate = static_cast<int32_t>(word & 0xFFFF);
    if ((immediate & 0x8000) != 0)
    {
        // Swap mode accepts two item types; for others the error is reported and the stack stays
        // as it was.
        if (type != kVMTypeInt32 && type != kVMTypeVariable)
        {
            ReportRuntimeError("Argument type %d currently unhandled by DoDup swap mode",
                               static_cast<int>(type));
            return sp;
        }
        // The low 11 bits count the top items and the next 4 bits the items below them. An
        // immediate of 0x9001 gives d = 1 and e = 2, so int32 items A, B, C, with A on top, become
        // B, C, A.
        const int32_t d = immediate & 0x7FF;
        const int32_t e = (immediate >> 11) & 0xF;
        // The top d items go below the next e items.
        const size_t top = static_cast<size_t>(d) * size;
        const size_t next = static_cast<size_t>(e) * size;
        // The top block is saved first because moving the lower block up overwrites it. Items only
        // change places, so their references need no adjustment.
        std::string saved(reinterpret_cast<const char*>(sp), top);
        std::memmove(sp, sp + top, next);
        std::memcpy(sp + next, saved.data(), top);
        return sp;
    }
    // The field holds the count less one: 0 duplicates one item, and 1 with int32 items copies two
    // of them, 8 bytes.
    const int32_t count = (immediate & 0x7FFF) + 1;
    if (size == 0)
    {
        return sp;
    }
    const int32_t bytes = count * size;
    // The room is secured before copying, and from is taken from the returned sp, not from the one
    // passed in.
    sp = VM_EnsureStack(exec, sp, bytes);
    uint8_t* from = sp;
    sp -= bytes;
    std::memcpy(sp, from, static_cast<size_t>(bytes));
    // After the raw copy, two items name the same reference, yet each item has to own its own. The
    // loop therefore runs CopyValuePayload for each copied variable, with the lower original as
    // its source.
    if (type == kVMTypeVariable)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            RValue* copy = VM_AsValue(sp + 16 * i);
            CopyValuePayload(copy, VM_AsValue(from + 16 * i));
        }
    }
    else if (type == kVMTypeString || type == kVMTypeDebugString)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            // The copy gets a separate holder with the same text, so releasing one item leaves the
            // other intact. A null holder stays null.
            StringRef* holder = VM_Read<StringRef*>(from + 8 * i);
            StringRef* copy = holder != nullptr ? StringRef::Create(holder->text) : nullptr;
            VM_Write<StringRef*>(sp + 8 * i, copy);
        }
    }
    return sp;
}

// ---- Popz
// ----------------------------------------------------------------------------------------

uint8_t* DoPopNull(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    // The extended operations share this handler and are told apart by the opcode byte, so this
    // test must come before the type is looked at.
    if (VM_OpcodeByte(word) == kOpExtended)
    {
        return DoBreak(word, sp, operand, exec);
    }
    switch (VM_FirstType(word))
    {
        case kVMTypeVariable:
        {
            RValue* value = VM_AsValue(sp);
            // An unset variable is refused before it is freed, and the returned sp leaves the item
            // on the stack.
            if (GetValueKind(value) == kKindUnset)
            {
                ThrowReferenceError("DoPopNull : Could not find variable");
                return sp;
            }
            FreeValue(value);
            // The bytes stay in stack memory after the pop, so they are marked undefined and no
            // longer name the released reference.
            SetUndefined(value);
            return sp + sizeof(RValue);
        }
        case kVMTypeString:
            VM_ReleaseStringItem(sp);
            return sp + 8;
        // Plain numbers own nothing, so popping them is just a move of sp by their size.
        case kVMTypeDouble:
        case kVMTypeInt64:
            return sp + 8;
        case kVMTypeFloat:
        case kVMTypeInt32:
        case kVMTypeBool:
            return sp + 4;
        default:
            return sp;
    }
}

// ---- Extended operations
// -------------------------------------------------------------------------

uint8_t* DoBreak(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    // The immediate selects the operation; the items it takes from the stack differ from case to
    // case.
    const int32_t op = VM_Immediate(word);
    switch (op)
    {
        case kExtBreak:
            return VM_Breakpoint(word, sp, operand, exec);
        case kExtChkIndex:
        {
            // The index is only inspected and stays on the stack for the instruction that uses it.
            // Accepted values run from 0 to 31999.
            const int32_t index = VM_Read<int32_t>(sp);
            if (index < 0)
            {
                VMError(exec, "Array index must be positive");
            }
            else if (index >= 32000)
            {
                VMError(exec, "Array index must be < %d", 32000);
            }
            return sp;
        }
        case kExtPushAF:
        {
            // Replaces an index and the array value below it with the element: 20 bytes go in and
            // 16 remain, written over the array value's place.
            const int32_t index = VM_Read<int32_t>(sp);
            sp += 4;
            RValue* arrayValue = VM_AsValue(sp);
            RValue* source = arrayValue;
            // The array may be given directly or as a pointer to the value holding it, which is
            // the form kExtPushAC leaves behind.
            if (GetValueKind(arrayValue) == kKindPtr && arrayValue->ptr != nullptr)
            {
                source = static_cast<RValue*>(arrayValue->ptr);
            }
            // The element is built in a local because source may be the very stack item that is
            // about to be overwritten. If the lookup fails and the report returns, undefined is
            // what gets pushed.
            RValue element{{0}, 0, kKindUndefined};
            ArrayIndexError.pending = false;
            const RValue* found = ArrayElementForRead(source, index);
            if (found != nullptr)
            {
                InitValueCopy(&element, found);
            }
            else
            {
                const int32_t length = GetValueKind(source) == kKindArray && source->arr != nullptr
                                           ? source->arr->length
                                           : 0;
                ReportRuntimeError("Variable Index [%d] out of range [%d]", index, length);
            }
            // Must follow the copy: the stack item may hold the last reference to the array, and
            // freeing it first could destroy the element being read.
            FreeValue(arrayValue);
            std::memcpy(arrayValue, &element, sizeof element);
            return sp;
        }
        case kExtPopAF:
        {
            // Three items lie here: the index at sp (4 bytes), the pointer to the array's value at
            // sp + 4 (16) and the value to store at sp + 20 (16), together the 36 bytes popped at
            // the end.
            const int32_t index = VM_Read<int32_t>(sp);
            RValue* slotValue = VM_AsValue(sp + 4);
            RValue* value = VM_AsValue(sp + 20);
            // A write needs the place where the array is held, so a plain array value is refused
            // here, and all three items stay on the stack.
            if (GetValueKind(slotValue) != kKindPtr || slotValue->ptr == nullptr)
            {
                ReportRuntimeError("Array setup incorrect");
                return sp;
            }
            SetValueAtIndex(static_cast<RValue*>(slotValue->ptr), value, exec->self, index);
            // The popped item's own reference is given up only after the store has read the value.
            FreeValue(value);
            return sp + 36;
        }
        case kExtPushAC:
        {
            // Steps one dimension into a nested array for a write. For a[2][5] = v, this operation
            // takes index 2 and leaves a pointer to a[2], which kExtPopAF then uses with index 5.
            const int32_t index = VM_Read<int32_t>(sp);
            RValue* arrayValue = VM_AsValue(sp + 4);
            RValue* holder = arrayValue;
            if (GetValueKind(arrayValue) == kKindPtr && arrayValue->ptr != nullptr)
            {
                holder = static_cast<RValue*>(arrayValue->ptr);
            }
            // Only negative indexes are refused, since an index past the end makes the array grow
            // below.
            if (index < 0)
            {
                ReportRuntimeError("Variable Index [%d] out of range [%d]", index,
                                   GetValueKind(holder) == kKindArray && holder->arr != nullptr
                                       ? holder->arr->length
                                       : 0);
                return sp;
            }
            if (GetValueKind(holder) != kKindArray || holder->arr == nullptr)
            {
                ReportRuntimeError("variable is not an array");
                return sp;
            }
            RefDynamicArrayOfRValue* array = holder->arr;
            array->SetOwnerIfNone();
            // Grows just far enough to hold the index: length 3 with index 5 becomes length 6. If
            // growing fails, the items stay on the stack.
            if (array->length < index + 1 && !array->Grow(int64_t{index} + 1))
            {
                return sp;
            }
            RValue* element = array->ElementAt(index);
            // An element that is not an array is freed and replaced by a new array, so a scalar
            // stored there is lost. An existing inner array is kept as it is.
            if (GetValueKind(element) != kKindArray)
            {
                FreeValue(element);
                RefDynamicArrayOfRValue* inner = CreateArrayObject();
                inner->owner = g_currentSelf;
                element->arr = inner;
                element->flags = 0;
                element->kind = kKindArray;
            }
            if (arrayValue == holder)
            {
                FreeValue(arrayValue);
            }
            // The item becomes a pointer to the element inside the array's storage, not a copy, so
            // that the next write reaches the array itself.
            arrayValue->ptr = element;
            arrayValue->flags = 0;
            arrayValue->kind = kKindPtr;
            g_arrayWriteOwner = array;
            s_arrayWriteSlot = element;
            return sp + 4;
        }
        case kExtSetOwner:
        {
            // The item is an int32 and is widened with its sign into the 64-bit owner.
            g_vmArrayOwner = VM_Read<int32_t>(sp);
            return sp + 4;
        }
        case kExtIsStaticOk:
        {
            // A code entry without statics, or no code entry at all, answers 0 just like statics
            // that lack the marker.
            VKObjectBase* statics = exec->code != nullptr ? exec->code->GetStatics() : nullptr;
            const bool ok = statics != nullptr && statics->FindProperty(kStaticMarkerId) != nullptr;
            return VM_Push<int32_t>(sp, ok ? 1 : 0);
        }
        case kExtSetStatic:
            // Adds the marker that kExtIsStaticOk looks for. That check tests whether the property
            // exists and does not read its value.
            if (VKObjectBase* statics = exec->code != nullptr ? exec->code->GetStatics() : nullptr)
            {
                RValue one = VM_Real(1.0);
                AssignValue(statics->FindOrAddProperty(kStaticMarkerId), &one);
            }
            return sp;
        // There is one save place, so a second save before a restore replaces the first. Restoring
        // clears it, and a further restore would set the slot to null.
        case kExtSaveARef:
            s_savedArrayWrite = s_arrayWriteSlot;
            return sp;
        case kExtRestoreARef:
            s_arrayWriteSlot = s_savedArrayWrite;
            s_savedArrayWrite = nullptr;
            return sp;
        case kExtIsNullish:
        {
            // The tested value stays on the stack and the int32 answer is pushed above it. A null
            // pointer counts as nullish, along with undefined and null.
            const RValue* top = VM_AsValue(sp);
            const uint32_t kind = GetValueKind(top);
            const bool nullish = kind == kKindUndefined || kind == kKindNull ||
                                 (kind == kKindPtr && top->ptr == nullptr);
            return VM_Push<int32_t>(sp, nullish ? 1 : 0);
        }
        default:
            VMError(exec, "Unhandled break instruction %08x", word);
            return sp;
    }
}

// Turns the int32 on top into a real variable. The 16-byte value covers the integer's 4 bytes, so
// the integer is read first; the stack grows by 12 bytes. A double holds each int32 exactly.
uint8_t* ConvIntToValueFast(uint32_t, uint8_t* sp, const uint8_t*, VMExec*)
{
    const int32_t value = VM_Read<int32_t>(sp);
    sp += 4;
    sp -= sizeof(RValue);
    const RValue real = VM_Real(value);
    std::memcpy(sp, &real, sizeof real);
    return sp;
}

}  // namespace runner
