// The ds_stack_*, ds_queue_* and ds_priority_* built-ins. None takes "DsMutex"; the neutral
// result after a bad handle is undefined for every one.
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_DS_Internal.h"

namespace runner::dsfn
{

namespace
{

// ---- Stack -----------------------------------------------------------------------------------

DSHandleTable<CDS_Stack>& Stacks()
{
    return DS_StackTable();
}

// Every built-in here has this one signature so that it fits a BuiltinRow. The two object pointers
// go unused throughout and stay unnamed, as do result, argc or args where a function has no need
// of them.
void F_StackCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    CreateInTable(Stacks(), result);
}

void F_StackDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Lists and maps are destroyed through DestroyInRange in Function_Data_Structures.cpp instead,
    // so a change to one of the two helpers does not reach every family.
    DestroyLive(Stacks(), args);
}

void F_StackClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Stack* stack = Resolve(Stacks(), args))
    {
        // Only the contents go. The table slot is not touched, so the script's handle keeps naming
        // this stack.
        stack->Clear();
    }
}

void F_StackCopy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CopyStructure(Stacks(), args);
}

void F_StackSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // When Resolve gives null, result is not written at all: the caller gets back what result held
    // on entry, not a size of 0.
    if (const CDS_Stack* stack = Resolve(Stacks(), args))
    {
        SetRealResult(result, stack->Size());
    }
}

void F_StackEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Stack* stack = Resolve(Stacks(), args))
    {
        SetBoolResult(result, stack->Empty());
    }
}

void F_StackPush(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The row for ds_stack_push fixes no argument count, so the count is tested here, before args
    // is handed to Resolve. A call with a handle but no value ends in the bad-handle report too.
    if (argc < 2)
    {
        DS_ReportBadHandle();
        return;
    }
    if (CDS_Stack* stack = Resolve(Stacks(), args))
    {
        // args[0] is the handle, so values start at 1. For ds_stack_push(s, 7, 8, 9) argc is 4 and
        // i runs 1 to 3: 7 goes in first and 9 last, which leaves 9 on top.
        for (int i = 1; i < argc; ++i)
        {
            stack->Push(&args[i]);
        }
    }
}

void F_StackPop(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Stack* stack = Resolve(Stacks(), args))
    {
        // Pop fills result itself. No test for an empty stack is made here, so that case is
        // settled entirely inside Pop.
        stack->Pop(result);
    }
}

void F_StackTop(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Stack* stack = Resolve(Stacks(), args))
    {
        // The value stays on the stack, so it is copied out rather than handed over. A null Top
        // leaves result as it was.
        if (const RValue* top = stack->Top())
        {
            CopyOut(result, top);
        }
    }
}

void F_StackWrite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WriteStructure(Stacks(), result, args);
}

void F_StackRead(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CDS_Stack* stack = Resolve(Stacks(), args))
    {
        // The third argument is optional: with argc 2, LegacyArgument answers false without
        // reading args[2].
        stack->ReadFromString(GetArgString(args, 1), LegacyArgument(argc, args));
    }
}

// ---- Queue -----------------------------------------------------------------------------------

DSHandleTable<CDS_Queue>& Queues()
{
    // F_Exists looks queue handles up in this same table, so whatever is created or destroyed
    // through it shows at once in ds_exists.
    return DS_QueueTable();
}

void F_QueueCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    CreateInTable(Queues(), result);
}

void F_QueueDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DestroyLive(Queues(), args);
}

void F_QueueClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Queue* queue = Resolve(Queues(), args))
    {
        queue->Clear();
    }
}

void F_QueueCopy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CopyStructure(Queues(), args);
}

void F_QueueSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Queue* queue = Resolve(Queues(), args))
    {
        SetRealResult(result, queue->Size());
    }
}

void F_QueueEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Queue* queue = Resolve(Queues(), args))
    {
        SetBoolResult(result, queue->Empty());
    }
}

void F_QueueEnqueue(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CDS_Queue* queue = Resolve(Queues(), args))
    {
        // With only a handle argc is 1 and the loop never runs, so nothing is added and nothing is
        // reported, unlike F_StackPush. For ds_queue_enqueue(q, 5, 6) the 5 goes in before the 6
        // and so comes out before it.
        for (int i = 1; i < argc; ++i)
        {
            queue->Enqueue(&args[i]);
        }
    }
}

void F_QueueDequeue(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Queue* queue = Resolve(Queues(), args))
    {
        // Removes as well as answers: Dequeue writes result itself, while F_QueueHead and
        // F_QueueTail leave the queue unchanged and copy.
        queue->Dequeue(result);
    }
}

void F_QueueHead(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Queue* queue = Resolve(Queues(), args))
    {
        // A null Head leaves result untouched, so a caller can tell it from a stored 0.
        if (const RValue* head = queue->Head())
        {
            CopyOut(result, head);
        }
    }
}

void F_QueueTail(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Queue* queue = Resolve(Queues(), args))
    {
        // Same contract as Head, for the other end of the queue: null means no copy and an
        // untouched result.
        if (const RValue* tail = queue->Tail())
        {
            CopyOut(result, tail);
        }
    }
}

void F_QueueWrite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WriteStructure(Queues(), result, args);
}

void F_QueueRead(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CDS_Queue* queue = Resolve(Queues(), args))
    {
        queue->ReadFromString(GetArgString(args, 1), LegacyArgument(argc, args));
    }
}

// ---- Priority queue --------------------------------------------------------------------------

DSHandleTable<CDS_Priority>& Priorities()
{
    // The accessor fixes the element type for the shared template helpers, so each of them works
    // on CDS_Priority here without a cast.
    return DS_PriorityTable();
}

void F_PriorityCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    CreateInTable(Priorities(), result);
}

void F_PriorityDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DestroyLive(Priorities(), args);
}

void F_PriorityClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        // The handle outlives the clearing and can be filled again with ds_priority_add.
        priority->Clear();
    }
}

void F_PriorityCopy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CopyStructure(Priorities(), args);
}

void F_PrioritySize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Priority* priority = Resolve(Priorities(), args))
    {
        SetRealResult(result, priority->Size());
    }
}

void F_PriorityEmpty(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Priority* priority = Resolve(Priorities(), args))
    {
        SetBoolResult(result, priority->Empty());
    }
}

void F_PriorityAdd(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        // args[1] and args[2] are used without a look at argc. That rests on the row in
        // kPriorityRows, which gives 3 as the argument count, so row and function must change
        // together.
        priority->Add(&args[1], &args[2]);
    }
}

void F_PriorityChangePriority(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        // The arguments come in the same order as for Add: the entry's value first, then the
        // priority.
        priority->ChangePriority(&args[1], &args[2]);
    }
}

void F_PriorityFindPriority(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        // The lookup goes by value and answers with a priority. Null leaves result alone, so
        // finding nothing differs from finding a priority of 0.
        if (const RValue* found = priority->FindPriority(&args[1]))
        {
            CopyOut(result, found);
        }
    }
}

void F_PriorityDeleteValue(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        // There is no result parameter in use, so a script cannot learn from this call whether
        // anything was removed.
        priority->DeleteValue(&args[1]);
    }
}

void F_PriorityDeleteMin(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Zero goes in before the handle is resolved, so a handle that names nothing answers 0 here,
    // whereas F_PriorityFindMin leaves result untouched. DeleteMin may then overwrite the zero.
    SetRealResult(result, 0.0);
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        priority->DeleteMin(result);
    }
}

void F_PriorityFindMin(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        // Looks without removing, hence the copy. No zero is stored beforehand, so a null FindMin
        // leaves result as it came in.
        if (const RValue* found = priority->FindMin())
        {
            CopyOut(result, found);
        }
    }
}

void F_PriorityDeleteMax(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The same order as in F_PriorityDeleteMin: the zero must come first, because after DeleteMax
    // it would wipe out the value just delivered.
    SetRealResult(result, 0.0);
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        priority->DeleteMax(result);
    }
}

void F_PriorityFindMax(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        if (const RValue* found = priority->FindMax())
        {
            CopyOut(result, found);
        }
    }
}

void F_PriorityWrite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WriteStructure(Priorities(), result, args);
}

void F_PriorityRead(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CDS_Priority* priority = Resolve(Priorities(), args))
    {
        // The optional flag is converted with GetArgBool here, not with LegacyArgument as for
        // stacks and queues, so the two are not interchangeable. Testing argc first keeps args[2]
        // from being read when it was not passed.
        priority->ReadFromString(GetArgString(args, 1), argc > 2 && GetArgBool(args, 2));
    }
}

// Each row holds the script name, the function and the argument count. The -1 stands on
// ds_stack_push, whose function walks args up to argc instead of relying on a fixed number.
constexpr BuiltinRow kStackRows[] = {
    {"ds_stack_create", F_StackCreate, 0}, {"ds_stack_destroy", F_StackDestroy, 1},
    {"ds_stack_clear", F_StackClear, 1},   {"ds_stack_copy", F_StackCopy, 2},
    {"ds_stack_size", F_StackSize, 1},     {"ds_stack_empty", F_StackEmpty, 1},
    {"ds_stack_push", F_StackPush, -1},    {"ds_stack_pop", F_StackPop, 1},
    {"ds_stack_top", F_StackTop, 1},       {"ds_stack_write", F_StackWrite, 1},
    {"ds_stack_read", F_StackRead, 2},
};

constexpr BuiltinRow kQueueRows[] = {
    {"ds_queue_create", F_QueueCreate, 0},    {"ds_queue_destroy", F_QueueDestroy, 1},
    {"ds_queue_clear", F_QueueClear, 1},      {"ds_queue_copy", F_QueueCopy, 2},
    {"ds_queue_size", F_QueueSize, 1},        {"ds_queue_empty", F_QueueEmpty, 1},
    {"ds_queue_enqueue", F_QueueEnqueue, -1}, {"ds_queue_dequeue", F_QueueDequeue, 1},
    {"ds_queue_head", F_QueueHead, 1},        {"ds_queue_tail", F_QueueTail, 1},
    {"ds_queue_write", F_QueueWrite, 1},      {"ds_queue_read", F_QueueRead, 2},
};

// Functions that index args without testing argc depend on these counts: ds_priority_add reads up
// to args[2] and so needs 3.
constexpr BuiltinRow kPriorityRows[] = {
    {"ds_priority_create", F_PriorityCreate, 0},
    {"ds_priority_destroy", F_PriorityDestroy, 1},
    {"ds_priority_clear", F_PriorityClear, 1},
    {"ds_priority_copy", F_PriorityCopy, 2},
    {"ds_priority_size", F_PrioritySize, 1},
    {"ds_priority_empty", F_PriorityEmpty, 1},
    {"ds_priority_add", F_PriorityAdd, 3},
    {"ds_priority_change_priority", F_PriorityChangePriority, 3},
    {"ds_priority_find_priority", F_PriorityFindPriority, 2},
    {"ds_priority_delete_value", F_PriorityDeleteValue, 2},
    {"ds_priority_delete_min", F_PriorityDeleteMin, 1},
    {"ds_priority_find_min", F_PriorityFindMin, 1},
    {"ds_priority_delete_max", F_PriorityDeleteMax, 1},
    {"ds_priority_find_max", F_PriorityFindMax, 1},
    {"ds_priority_write", F_PriorityWrite, 1},
    {"ds_priority_read", F_PriorityRead, 2},
};

}  // namespace

std::span<const BuiltinRow> StackRows()
{
    // The rows sit in the unnamed namespace, so this span is how InitDSFunctions reaches them. The
    // array has static storage duration, so the span stays valid after the return.
    return kStackRows;
}

std::span<const BuiltinRow> QueueRows()
{
    return kQueueRows;
}

std::span<const BuiltinRow> PriorityRows()
{
    return kPriorityRows;
}

}  // namespace runner::dsfn
