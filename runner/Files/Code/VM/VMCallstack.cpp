// The built-in debug_get_callstack and the interpreter's registration and shutdown.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMBreakpoints.h"
#include "Files/Code/VM/VMExec.h"

#include <algorithm>
#include <string>

namespace runner
{

// Walks the frame list twice, once to count it and once to write a text per frame, so that the
// array can be grown to its final size in between.
void F_DebugGetCallstack(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    int32_t maximum = argc > 0 ? GetArgInt32(args, 0) : 100;
    // A negative maximum shows no frames (the array still ends with its 0).
    maximum = std::max(maximum, 0);
    int32_t count = 0;
    for (const StackTraceFrame* frame = g_stackTraceHead; frame != nullptr; frame = frame->previous)
    {
        ++count;
    }
    const int32_t shown = std::min(count, maximum);
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->owner = g_currentSelf;
    // The extra slot holds the closing 0: with 3 frames and a maximum of 2, the array grows to 3
    // elements and the 0 goes to index 2. If Grow fails, no frame texts are written.
    const int32_t filled = array->Grow(int64_t{shown} + 1) ? shown : 0;
    const StackTraceFrame* frame = g_stackTraceHead;
    for (int32_t i = 0; i < filled && frame != nullptr; ++i, frame = frame->previous)
    {
        std::string text = frame->functionName != nullptr ? frame->functionName : "";
        if (frame->line >= 0)
        {
            text += ":" + std::to_string(frame->line + 1);
        }
        RValue* element = array->ElementAt(i);
        FreeValue(element);
        MakeStringValue(element, text.c_str());
        element->flags = 0;
    }
    RValue* last = array->ElementAt(shown);
    FreeValue(last);
    last->real = 0.0;
    last->flags = 0;
    last->kind = kKindReal;
    FreeValue(result);
    result->arr = array;
    result->flags = 0;
    result->kind = kKindArray;
}

void RegisterVMFunctions()
{
    RegisterBuiltinFunction("debug_get_callstack", F_DebugGetCallstack, -1, 0);
}

void VM_Shutdown()
{
    g_vmCurrentRun = nullptr;
    g_vmDebuggerAttached = false;
    VMStackPool::FreeIdleChunks();
}

}  // namespace runner
