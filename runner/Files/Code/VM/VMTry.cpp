/*
 * Carries a script exception from the point of the throw to the try block that resumes it, or out
 * of the interpreter when there is none. PushTryRecord and PopTryRecord keep a linked list of
 * records on the run's innermost frame, and a throw stores its value in g_vmPendingException
 * before VM_ThrowPending consults those lists. That function goes over the runs twice, first with
 * a search that changes nothing and then popping frames, so both passes must agree on which frame
 * decides. The outcome is left in g_vmUnwind rather than returned, and control may also leave by a
 * C++ exception.
 */
#include "Files/Code/VM/VMTry.h"

#include "Platform/MemoryManager.h"

#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMInternal.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace runner
{

// Starts as a valid undefined value because SetPendingException assigns over it, and the
// assignment releases what was there.
RValue g_vmPendingException{{0}, 0, kKindUndefined};
bool g_vmExceptionPending = false;
VMUnwindState g_vmUnwind;
VKObjectBase* g_referenceErrorPrototype = nullptr;

namespace
{

// Attributes of the error object's internal slot and of its constructor link: configurable and
// writable, not enumerable.
constexpr int32_t kHiddenAttributes = kPropertyConfigurable | kPropertyWritable;

// A frame that does not carry the magic means the interpreter stack is corrupt: stop at once.
void CheckFrameMagic(const VMCallFrame* frame)
{
    if (frame == nullptr || frame->magic != kVMFrameMagic)
    {
        std::abort();
    }
}

// The frame that called frame within exec's stack block, or null for the bottom frame.
VMCallFrame* CallerFrame(const VMExec* exec, const VMCallFrame* frame)
{
    if (frame->frameOffset < 0)
    {
        return nullptr;
    }
    // frameOffset counts back from the block end: with a 32768-byte block and an offset of 240,
    // the caller's frame begins at byte 32528.
    return reinterpret_cast<VMCallFrame*>(exec->StackEnd() - frame->frameOffset);
}

// The record a throw resumes at: the catch target when set, else the finally target; -1 for
// none.
int32_t TargetOf(const VMTryRecord* record)
{
    if (record == nullptr)
    {
        return -1;
    }
    // With catch 64 and finally 96 the throw resumes at 64; with catch -1 and finally 96 it
    // resumes at 96. Offset 0 is a valid target, so the test is against -1, not zero.
    return record->catchTarget != -1 ? record->catchTarget : record->finallyTarget;
}

// True when some run of the chain, searched as the unwinding searches it, resumes the throw:
// in each run the innermost frame that holds a try record decides.
bool SomeRunHandles()
{
    for (const VMExec* run = g_vmCurrentRun; run != nullptr; run = run->caller)
    {
        const VMCallFrame* frame = run->frame;
        // The bottom frame is examined too: a callDepth of 2 allows three frames, at depths 2, 1
        // and 0. VM_ThrowPending likewise pops only while callDepth is above 0 and then looks at
        // the frame that is left.
        for (int depth = run->callDepth; frame != nullptr; --depth)
        {
            CheckFrameMagic(frame);
            if (frame->tryRecord != nullptr)
            {
                if (TargetOf(frame->tryRecord) != -1)
                {
                    return true;
                }
                // A record with neither target still ends the search of this run, even if a frame
                // further out has a catch, because the popping loop stops at any record. Searching
                // on would promise a handler that the second pass does not reach.
                break;
            }
            if (depth <= 0)
            {
                break;
            }
            frame = CallerFrame(run, frame);
        }
    }
    return false;
}

// The text of the pending exception for the report, or false when it has none. An object that
// converts to no text is named by its "message" property, so that an error object nothing
// catches is still reported.
bool ExceptionText(const RValue* value, RValue* text)
{
    if (JS_ToString(text, value) == kConvertDone)
    {
        return true;
    }
    // Whatever the failed conversion left in text is dropped, so that a false return hands back a
    // plain undefined value with nothing to release.
    FreeValue(text);
    SetUndefined(text);
    if (GetValueKind(value) != kKindObject || value->obj == nullptr)
    {
        return false;
    }
    RValue message{};
    SetUndefined(&message);
    JS_Get(value->obj, &message, "message");
    const bool found = GetValueKind(&message) == kKindString;
    if (found)
    {
        // The text gets its own copy, since message is released on both paths just below.
        AssignValue(text, &message);
    }
    FreeValue(&message);
    return found;
}

// Prints the exception together with its "callstack" property when the object has one. A value
// without any text ends here with no output.
void ReportUnhandled(const RValue* value)
{
    RValue text{};
    SetUndefined(&text);
    if (!ExceptionText(value, &text))
    {
        return;
    }
    // The report may throw: keep the text in a block of its own until then.
    std::string shown = GetValueString(&text);
    FreeValue(&text);
    if (GetValueKind(value) == kKindObject && value->obj != nullptr &&
        value->obj->HasProperty("callstack"))
    {
        RValue callstack{};
        SetUndefined(&callstack);
        JS_Get(value->obj, &callstack, "callstack");
        RValue callstackText{};
        SetUndefined(&callstackText);
        JS_ToString(&callstackText, &callstack);
        std::string stackShown = GetValueString(&callstackText);
        // Both values are released before the report for the same reason as the text above; only
        // the std::string copies are still needed, and they clean up during C++ unwinding.
        FreeValue(&callstackText);
        FreeValue(&callstack);
        ReportRuntimeError("Unable to find a handler for exception %s\n%s\n", shown.c_str(),
                           stackShown.c_str());
        return;
    }
    ReportRuntimeError("Unable to find a handler for exception %s\n", shown.c_str());
}

// Compares the class name by content, so a struct matches whichever copy of the string its
// className points to. The null tests must come first because strcmp needs a valid pointer.
bool IsNativeExceptionStruct(const RValue* value)
{
    return GetValueKind(value) == kKindObject && value->obj != nullptr &&
           value->obj->className != nullptr &&
           std::strcmp(value->obj->className, "VKKFLException") == 0;
}

}  // namespace

// ---- Try records -----------------------------------------------------------------------------

void VM_FreeTryRecords(VMTryRecord* head)
{
    while (head != nullptr)
    {
        // The link is read before the record is freed. The head is passed by value, so the owning
        // frame's tryRecord still holds the old address afterwards and must not be followed.
        VMTryRecord* previous = head->previous;
        MemoryManager::Free(head);
        head = previous;
    }
}

void PushTryRecord(VMExec* exec, int32_t catchTarget, int32_t finallyTarget,
                   const uint8_t* stackTop)
{
    if (exec == nullptr || exec->frame == nullptr)
    {
        return;
    }
    VMCallFrame* frame = exec->frame;
    CheckFrameMagic(frame);
    auto* record = static_cast<VMTryRecord*>(RUNNER_ALLOC_CLEAR(sizeof(VMTryRecord)));
    // The new record goes to the front of the list, so with nested try blocks the inner one is
    // found first and popped first.
    record->previous = frame->tryRecord;
    record->self = exec->self;
    record->other = exec->other;
    record->stackOffset = exec->OffsetFromStart(stackTop);
    record->catchTarget = catchTarget;
    record->finallyTarget = finallyTarget;
    record->argCount = exec->argCount;
    record->argBaseOffset = exec->args != nullptr ? exec->OffsetFromStart(exec->args) : 0;
    frame->tryRecord = record;
}

bool PopTryRecord(VMExec* exec)
{
    if (exec == nullptr || exec->frame == nullptr)
    {
        return false;
    }
    VMCallFrame* frame = exec->frame;
    CheckFrameMagic(frame);
    VMTryRecord* record = frame->tryRecord;
    if (record == nullptr)
    {
        return false;
    }
    // The fields are copied out and the record is unlinked before it is freed. Only self and other
    // go back to the run here; the saved argument count and base are used by VM_ThrowPending.
    exec->self = record->self;
    exec->other = record->other;
    frame->tryRecord = record->previous;
    MemoryManager::Free(record);
    return true;
}

// ---- Pending exception -----------------------------------------------------------------------

void SetPendingException(const RValue* value)
{
    AssignValue(&g_vmPendingException, value);
    g_vmExceptionPending = true;
}

void FinishCatch()
{
    // The value itself stays in g_vmPendingException, so it remains readable and keeps its
    // references after the catch has finished.
    g_vmExceptionPending = false;
    g_vmUnwind.target = nullptr;
}

void ResetScriptExceptionState()
{
    FreeValue(&g_vmPendingException);
    SetUndefined(&g_vmPendingException);
    g_vmExceptionPending = false;
    g_vmUnwind = VMUnwindState{};
}

// The order matters: VM_ThrowPending takes no argument and works on the stored value. It returns
// normally when a try block was chosen, so the caller must then go back to the run loop for the
// jump to happen.
void ThrowValue(const RValue* value)
{
    SetPendingException(value);
    VM_ThrowPending();
}

// Only the className pointer is stored, so the string must outlive the object; the callers here
// pass literals. The write barrier follows the prototype store because that field is set directly.
VKObjectBase* VM_NewStruct(uint32_t slotCount, bool makeSlots, VKObjectBase* prototype,
                           const char* className)
{
    VKObjectBase* object = AllocateObject(slotCount, kKindUnset, kObjectKindStruct, makeSlots);
    object->flags |= kObjectFlagExtensible;
    object->getOwnProperty = JS_DefaultGetOwnProperty;
    object->deleteProperty = JS_DefaultDeleteProperty;
    object->defineOwnProperty = JS_DefaultDefineOwnProperty;
    object->prototype = prototype;
    WriteBarrier(object, prototype);
    object->className = className;
    return object;
}

void CreateErrorObject(const char* name, VKObjectBase* prototype, RValue* out, int argc,
                       const RValue* args)
{
    VKObjectBase* error = VM_NewStruct(1, true, prototype, "Error");

    RValue message{};
    SetUndefined(&message);
    if (argc > 0 && args != nullptr)
    {
        JS_ToString(&message, &args[0]);
    }
    error->AddPropertyString("message", GetValueString(&message), 0);
    FreeValue(&message);
    error->AddPropertyString("name", name != nullptr ? name : "", 0);
    error->AddPropertyString("callstack", "", 0);

    VKObjectBase* constructor = VM_NewStruct(0, false, g_objectPrototype, "Object");
    // This closes a cycle: slot 0 of the error leads to this object, and its "constructor" leads
    // back to the error.
    constructor->AddPropertyObject("constructor", error, kHiddenAttributes);

    if (error->slots != nullptr && error->slotCount > 0)
    {
        RValue link{};
        link.obj = constructor;
        link.kind = kKindObject;
        // The scope covers the assignment so that the store into the slot is made with the error
        // object as its owner.
        BarrierOwnerScope owner(error);
        AssignValue(&error->slots[0], &link);
        error->slots[0].flags = kHiddenAttributes;
    }

    out->obj = error;
    out->flags = 0;
    out->kind = kKindObject;
}

void ThrowReferenceError(const char* message)
{
    RValue text{};
    MakeStringValue(&text, message);
    RValue error{};
    CreateErrorObject("ReferenceError", g_referenceErrorPrototype, &error, 1, &text);
    // The local values are released before VM_ThrowPending, which may leave by a C++ exception and
    // skip any cleanup after it. The copy held as the pending exception keeps the error available.
    FreeValue(&text);
    SetPendingException(&error);
    FreeValue(&error);
    VM_ThrowPending();
}

// ---- Unwinding -------------------------------------------------------------------------------

void VM_ThrowPending()
{
    // Frames are popped only once it is known that some run resumes the throw, so that an
    // exception nothing catches leaves every run as it was.
    if (SomeRunHandles())
    {
        for (VMExec* run = g_vmCurrentRun; run != nullptr; run = run->caller)
        {
            // Pops outward to the first frame with a record, or to the bottom frame, which is
            // never popped here. With callDepth 2 and a record one frame out, a single pop is
            // enough.
            while (run->callDepth > 0 && run->frame != nullptr && run->frame->tryRecord == nullptr)
            {
                VM_PopFrame(run);
            }
            g_vmUnwind.inFlight = true;
            VMCallFrame* frame = run->frame;
            if (frame == nullptr)
            {
                continue;
            }
            CheckFrameMagic(frame);
            const VMTryRecord* record = frame->tryRecord;
            const int32_t target = TargetOf(record);
            if (target == -1)
            {
                // This run cannot resume the throw, so the walk goes on to the run that started
                // it. Its inner frames are already gone, and g_vmUnwind.target will name an outer
                // run.
                continue;
            }
            run->pc = target;
            if (run->offsetToIndex != nullptr)
            {
                // The table has one entry per 4-byte code word, so a target at byte 24 reads entry
                // 6. The index and pc must move together, or the prepared loop would continue at a
                // different instruction.
                run->index = run->offsetToIndex[target / 4];
            }
            g_vmUnwind.target = run;
            // The positions are copied out of the record because popping it frees it.
            g_vmUnwind.stackOffset = record->stackOffset;
            g_vmUnwind.argCount = record->argCount;
            g_vmUnwind.argBaseOffset = record->argBaseOffset;
            return;
        }
    }

    // Cleared before the throw or the report, since either may leave this function early and a
    // stale target would point to a run that may have ended.
    g_vmUnwind.inFlight = false;
    g_vmUnwind.target = nullptr;
    if (IsNativeExceptionStruct(&g_vmPendingException))
    {
        throw MakeNativeException(g_vmPendingException);
    }
    ReportUnhandled(&g_vmPendingException);
}

}  // namespace runner
