// The control operations of the interpreter: branches (with the message pump), calls of
// built-ins, scripts and method values, the with statement, returns and the fast call forms.
#include "Files/Code/ProfilerScope.h"
#include "Files/Code/VM/VMInternal.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScript.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptTable.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VariableAccess.h"
#include "Platform/MemoryManager.h"
#include "Platform/Timing.h"

#include <cstring>
#include <vector>

namespace runner
{

// Moves control for the interpreter: handlers take the instruction word and stack pointer and
// return the new stack pointer, while jumps, frames and self/other changes go through exec. The
// stack grows down, so the top item is at sp and deeper ones above it. Calls by id go through
// CallById, calls of a value through CallValue; they end in a result written over the deepest
// consumed item or in a script frame that Return pops later. DoPushEnv leaves saved self, other
// and loop state on the stack, and DoPopEnv relies on that exact layout. The counter here paces
// the message pump across the branch handlers.
uint32_t g_vmBranchCount = 0;

namespace
{

// Null means that the pump from Timing_GetMessagePump is used instead.
VMMessagePump s_messagePump = nullptr;

// Keeps a long script loop from starving the message queue, since a loop has to branch to repeat.
void CountBranch()
{
    // True once in 4096 branches: counts 0 to 4094 pass, 4095 pumps, and the next is 8191.
    // Wrapping of the 32-bit counter keeps this rhythm, as 2^32 is a multiple of 4096.
    if ((g_vmBranchCount & 0xFFFu) == 0xFFFu)
    {
        VMMessagePump pump = s_messagePump != nullptr ? s_messagePump : Timing_GetMessagePump();
        if (pump != nullptr)
        {
            pump();
        }
    }
    ++g_vmBranchCount;
}

// Jumps relative to the start of the branch instruction itself, not to the one after it. The
// offset counts 4-byte words: at byte offset 40, a branch offset of -3 gives 40 - 12 = 28.
void Branch(uint32_t word, VMExec* exec)
{
    // Computed in 64 bits so that a wild offset cannot wrap back into the valid range before the
    // check.
    const int64_t target = int64_t{exec->instructionOffset} + 4 * int64_t{VM_BranchOffset(word)};
    // A target equal to codeLength is allowed: it is the end of the code, the same place Return
    // uses to stop the outermost code.
    if (target < 0 || target > exec->codeLength)
    {
        VMError(exec, "Branch target %lld outside the code", static_cast<long long>(target));
        exec->pc = exec->codeLength;
        return;
    }
    exec->JumpTo(static_cast<int32_t>(target));
}

// Releases count values from top down and puts result in the deepest one's place.
uint8_t* ReplaceWithResult(uint8_t* top, int count, RValue* result)
{
    // With count 3 the items at top, top + 16 and top + 32 are released and the result lands at
    // top + 32. With count 0 nothing is released and the result is pushed at top - 16.
    for (int i = 0; i < count; ++i)
    {
        RValue* value = VM_AsValue(top + 16 * i);
        FreeValue(value);
    }
    uint8_t* sp = top + 16 * count - sizeof(RValue);
    // A bitwise move: the stack now owns what result refers to, so the caller must not free it
    // afterwards.
    std::memcpy(sp, result, sizeof(RValue));
    return sp;
}

// Calls a built-in whose arguments start above items deeper than sp: 0 for a call by id, 2 when
// the callee and its self still lie on top. Those extra items are released together with the
// arguments after the call.
uint8_t* CallBuiltin(VMExec* exec, uint8_t* sp, int32_t id, int argc, VKObjectBase* self, int above)
{
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int expected = 0;
    GetBuiltinRecord(id, &record, &function, &expected);
    // Starts as undefined, which is also what an invalid id leaves on the stack.
    RValue result{{0}, 0, kKindUndefined};
    if (record == nullptr || function == nullptr)
    {
        ReportRuntimeError("attempting to call invalid function with script index %d", id);
        return ReplaceWithResult(sp, above + argc, &result);
    }
    const char* name = GetBuiltinName(record);
    {
        // The scopes cover just the call and the scratch reset, so the name, trace frame and
        // profiler entry are gone before the result is stored.
        const BuiltinNameScope nameScope(name);
        const ScopedStackTraceFrame frame(name, -1);
        const ProfilerScope profiled(kProfilerBuiltin, id);
        CallBuiltinFunction(function, expected, &result, self, exec->other, argc,
                            VM_AsValue(sp + 16 * above));
        ResetScratchText();
    }
    // While an unwind is in flight the operands stay on the stack and sp does not move; just the
    // result, which has no stack slot yet, is freed here.
    if (g_vmUnwind.inFlight)
    {
        FreeValue(&result);
        return sp;
    }
    return ReplaceWithResult(sp, above + argc, &result);
}

// Starts a script by its full id, from which kScriptIdBase is subtracted for the table lookup. A
// missing script raises a VM error and leaves the arguments on the stack.
uint8_t* CallScriptId(VMExec* exec, uint8_t* sp, int32_t id, int argc)
{
    CScript* script = Script_Get(id - kScriptIdBase);
    if (script == nullptr)
    {
        VMError(exec, "call to non-existent script\n");
        return sp;
    }
    return VMCallScript(script, argc, sp, exec, nullptr);
}

// Sorts an id by range: built-ins lie below kScriptIdBase, scripts run up to and including
// kExtensionIdBase, extension functions lie above it. A negative id fits none of them and is
// reported at the end.
uint8_t* CallById(VMExec* exec, uint8_t* sp, int32_t id, int argc)
{
    if (id >= 0 && id < kScriptIdBase)
    {
        return CallBuiltin(exec, sp, id, argc, exec->self, 0);
    }
    // With this id the first argument holds the id of the script to run. It is read, released and
    // dropped, so a call with argc 3 becomes a script call with argc 2 and sp one item deeper.
    if (id == 499999)
    {
        if (argc < 1)
        {
            VMError(exec, "call to non-existent script\n");
            return sp;
        }
        const int32_t scriptId = ValueToInt32(VM_AsValue(sp));
        FreeValue(VM_AsValue(sp));
        return CallScriptId(exec, sp + sizeof(RValue), scriptId, argc - 1);
    }
    if (id >= kScriptIdBase && id <= kExtensionIdBase)
    {
        return CallScriptId(exec, sp, id, argc);
    }
    RValue result{{0}, 0, kKindUndefined};
    // The comparison is strict, so the smallest index passed to the extension service is 1.
    if (id > kExtensionIdBase)
    {
        // A native extension function; an id that was not prepared leaves undefined.
        if (SERVICE_FILLED(g_codeServices, extensionCall))
        {
            g_codeServices.extensionCall(exec->self, exec->other, id - kExtensionIdBase, argc,
                                         VM_AsValue(sp), &result);
        }
        return ReplaceWithResult(sp, argc, &result);
    }
    ReportRuntimeError("attempting to call invalid function with script index %d", id);
    return ReplaceWithResult(sp, argc, &result);
}

// The self of a method call: the bound self, else the value below the callee when it is an
// object, else the instance for its number, else the current self.
VKObjectBase* MethodSelf(VMExec* exec, const CScriptRef* method, const RValue* selfValue)
{
    // A bound self wins over whatever the caller put on the stack. The method is null when the
    // callee was a plain number, which has nothing bound.
    if (method != nullptr && GetValueKind(&method->boundSelf) == kKindObject &&
        method->boundSelf.obj != nullptr)
    {
        return method->boundSelf.obj;
    }
    const uint32_t kind = GetValueKind(selfValue);
    if (kind == kKindObject && selfValue->obj != nullptr)
    {
        return selfValue->obj;
    }
    if (kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool)
    {
        // A number can name an object as well as an instance; the first match becomes self. When
        // none is found the error is reported and, if that returns, the current self stands in.
        VKObjectBase* instance = FindFirstInstance(ValueToInt32(selfValue));
        if (instance == nullptr)
        {
            ReportRuntimeError("Unable to get object for index %d\n", ValueToInt32(selfValue));
            return exec->self;
        }
        return instance;
    }
    return exec->self;
}

// Enters a script body for a call through a value. Expects the callee at sp, its self at sp + 16
// and the arguments from sp + 32; scope may be null when there is no static object to link.
uint8_t* CallScriptMethod(VMExec* exec, uint8_t* sp, int argc, CScript* script, VKObjectBase* self,
                          const RValue* scope)
{
    // The callee and its self leave the stack; the arguments stay where they are.
    FreeValue(VM_AsValue(sp));
    FreeValue(VM_AsValue(sp + 16));
    uint8_t* args = sp + 32;
    CCode* code = script != nullptr ? script->code : nullptr;
    // A body that was refused reports its stored reason first, then falls into the branch below
    // and yields undefined like a script without code.
    if (code != nullptr && VM_CodeBody(code) == nullptr && code->bodyRefused)
    {
        ReportRuntimeError("%s", code->refusal.c_str());
    }
    if (code == nullptr || VM_CodeBody(code) == nullptr)
    {
        RValue result{{0}, 0, kKindUndefined};
        if (argc == 0)
        {
            // Without arguments the result takes the slot the self value has just left, at sp +
            // 16.
            uint8_t* at = args - sizeof(RValue);
            std::memcpy(at, &result, sizeof result);
            return at;
        }
        return ReplaceWithResult(args, argc, &result);
    }
    uint8_t* frame = VMCallCode(code, argc, args, exec, nullptr, self);
    // Has to follow VMCallCode, as it changes the locals exec holds once the call is set up.
    // Locals that were supplied from elsewhere keep their own previous link.
    if (exec->localsSupplied == 0 && exec->locals != nullptr && scope != nullptr &&
        GetValueKind(scope) == kKindObject)
    {
        exec->locals->previous = scope->obj;
    }
    // Set after the test above, so the flag does not stop this call from linking its scope.
    if ((code->flags & 0x2u) != 0)
    {
        exec->localsSupplied = 1;
    }
    return frame;
}

// Calls whatever value lies at sp, with the self value at sp + 16 and argc arguments from sp + 32.
// A number is taken as a built-in or script index; otherwise it must be a method object.
uint8_t* CallValue(VMExec* exec, uint8_t* sp, int argc)
{
    RValue* callee = VM_AsValue(sp);
    RValue* selfValue = VM_AsValue(sp + 16);
    const uint32_t kind = GetValueKind(callee);
    if (kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool)
    {
        const int32_t index = ValueToInt32(callee);
        // The index is checked here before the stack is touched, so an unknown one can release
        // callee, self and arguments together, 2 + argc items.
        const bool builtin = index >= 0 && index < GetBuiltinFunctionCount();
        const bool script = index >= kScriptIdBase && Script_Exists(index - kScriptIdBase);
        if (!builtin && !script)
        {
            ReportRuntimeError("attempting to call invalid function with script index %d", index);
            RValue result{{0}, 0, kKindUndefined};
            return ReplaceWithResult(sp, 2 + argc, &result);
        }
        VKObjectBase* self = MethodSelf(exec, nullptr, selfValue);
        if (builtin)
        {
            return CallBuiltin(exec, sp, index, argc, self, 2);
        }
        return CallScriptMethod(exec, sp, argc, Script_Get(index - kScriptIdBase), self, nullptr);
    }
    VKObjectBase* object = kind == kKindObject ? callee->obj : nullptr;
    if (object == nullptr || object->objectKind != kObjectKindMethod)
    {
        // An unset callee raises a reference error and leaves the stack as it was, unlike the
        // other bad callees, which are replaced by undefined.
        if (kind == kKindUnset)
        {
            ThrowReferenceError("Invalid callv target");
            return sp;
        }
        if (!g_vmTolerateBadReferences)
        {
            ReportRuntimeError("Invalid callv target #2");
        }
        RValue result{{0}, 0, kKindUndefined};
        return ReplaceWithResult(sp, 2 + argc, &result);
    }
    auto* method = static_cast<CScriptRef*>(object);
    VKObjectBase* self = MethodSelf(exec, method, selfValue);
    // Bytecode comes first and builds a frame; the native and compiled forms below finish at once
    // and store their result here.
    if (RunsBytecode(method))
    {
        return CallScriptMethod(exec, sp, argc, method->script, self, &method->staticValue);
    }
    RValue result{{0}, 0, kKindUndefined};
    auto* args = VM_AsValue(sp + 32);
    if (method->nativeFunction != nullptr)
    {
        CallBuiltinFunction(method->nativeFunction, method->nativeArgc, &result, self, exec->other,
                            argc, args);
    }
    else if (method->compiledFunction != nullptr)
    {
        // Compiled functions take an array of pointers. These point straight at the stack items,
        // so the arguments stay owned by the stack and are released after the call.
        std::vector<RValue*> pointers(static_cast<size_t>(argc));
        for (int i = 0; i < argc; ++i)
        {
            pointers[static_cast<size_t>(i)] = &args[i];
        }
        method->compiledFunction(self, exec->other, &result, argc, pointers.data());
    }
    else
    {
        ReportRuntimeError("Invalid callv target #1");
    }
    if (g_vmUnwind.inFlight)
    {
        FreeValue(&result);
        return sp;
    }
    return ReplaceWithResult(sp, 2 + argc, &result);
}

}  // namespace

// Passing null goes back to the platform pump.
void VM_SetMessagePump(VMMessagePump pump)
{
    s_messagePump = pump;
}

// ---- Branches
// ------------------------------------------------------------------------------------

uint8_t* DoBranch(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    CountBranch();
    Branch(word, exec);
    return sp;
}

// Consumes a 4-byte truth item whether or not the jump is taken, and counts as a branch in both
// cases.
uint8_t* DoBranchTrue(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    CountBranch();
    const int32_t value = VM_Read<int32_t>(sp);
    if (value != 0)
    {
        Branch(word, exec);
    }
    return sp + 4;
}

// The mirror of DoBranchTrue, jumping on exactly zero.
uint8_t* DoBranchFalse(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    CountBranch();
    const int32_t value = VM_Read<int32_t>(sp);
    if (value == 0)
    {
        Branch(word, exec);
    }
    return sp + 4;
}

// ---- Calls
// ---------------------------------------------------------------------------------------

uint8_t* DoCall(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    // The low 16 bits hold the argument count. For a callee on the stack it leaves out the callee
    // and its self.
    const int argc = static_cast<int>(word & 0xFFFFu);
    switch (VM_FirstType(word))
    {
        case kVMTypeInt32:
            return CallById(exec, sp, VM_Read<int32_t>(operand), argc);
        case kVMTypeVariable:
            return CallValue(exec, sp, argc);
        default:
            VMError(exec, "DoCall :: Execution Engine type error");
            return sp;
    }
}

// Skips the range tests of CallById; an id without a record is still caught in CallBuiltin.
uint8_t* CallBuiltinFast(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    return CallBuiltin(exec, sp, VM_Read<int32_t>(operand), static_cast<int>(word & 0xFFFFu),
                       exec->self, 0);
}

// The operand still carries kScriptIdBase, which CallScriptId takes off.
uint8_t* CallScriptFast(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    return CallScriptId(exec, sp, VM_Read<int32_t>(operand), static_cast<int>(word & 0xFFFFu));
}

// ---- With statement
// ------------------------------------------------------------------------------

namespace
{

// Tags the array form of the loop state. DoPopEnv tells three cases apart by the top word: this
// marker, zero for no further target, or a pointer to the next self.
constexpr int64_t kWithMarker = -1;

// Each pointer takes a full 8-byte word, because DoPopEnv steps over the state in fixed 8-byte
// units.
uint8_t* PushWord(uint8_t* sp, const void* p)
{
    return VM_Push<uint64_t>(sp, reinterpret_cast<uintptr_t>(p));
}

}  // namespace

// Opens a with block. From the deepest word up, it pushes the old self, the old other and then the
// loop state, and switches self to the first target.
uint8_t* DoPushEnv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    VKObjectBase* savedSelf = exec->self;
    VKObjectBase* savedOther = exec->other;
    RValue target{{0}, 0, kKindUndefined};
    // This form takes a struct directly from the stack. One target needs no loop, so a zero word
    // is pushed and the next DoPopEnv restores at once.
    if ((word & 0x00800000u) != 0)
    {
        RValue* top = VM_AsValue(sp);
        if (GetValueKind(top) != kKindObject || top->obj == nullptr ||
            top->obj->objectKind != kObjectKindStruct)
        {
            VMError(exec, "FOo");
            return sp;
        }
        VKObjectBase* structure = top->obj;
        FreeValue(top);
        sp += sizeof(RValue);
        sp = PushWord(sp, savedSelf);
        sp = PushWord(sp, savedOther);
        sp = PushWord(sp, nullptr);
        exec->other = savedSelf;
        exec->self = structure;
        g_currentSelf = structure;
        return sp;
    }
    const int32_t selector = VM_Read<int32_t>(sp);
    sp += 4;
    // The real target is the 16-byte value under the selector. An object is copied before its
    // stack item is released; a number or numeric text is reduced to an integer id.
    if (selector == kInstStackTarget)
    {
        RValue* value = VM_AsValue(sp);
        const uint32_t kind = GetValueKind(value);
        if (kind == kKindObject)
        {
            InitValueCopy(&target, value);
        }
        else if (kind == kKindReal || kind == kKindString || kind == kKindInt32 ||
                 kind == kKindInt64 || kind == kKindBool)
        {
            target = VM_Real(ValueToInt32(value));
        }
        else
        {
            // The target stays undefined here, which makes the count zero below and skips the
            // body.
            ReportRuntimeError("invalid with reference");
        }
        FreeValue(value);
        sp += sizeof(RValue);
    }
    else if (selector == kInstGlobal)
    {
        VMError(exec, "Cannot use global in with statement");
        return sp;
    }
    else if (selector == kInstLocal)
    {
        VMError(exec, "Cannot use local in with statement");
        return sp;
    }
    else
    {
        target = VM_Real(selector);
    }
    WithState state;
    // Working copies: withBegin may change them, while the saved pair must reach the stack
    // untouched.
    VKObjectBase* self = exec->self;
    VKObjectBase* other = exec->other;
    const int count =
        GetValueKind(&target) == kKindUndefined || !SERVICE_FILLED(g_codeServices, withBegin)
            ? 0
            : g_codeServices.withBegin(&state, &self, &other, &target);
    FreeValue(&target);
    // Pushed even when there is no target, because the block end restores from these two words in
    // every case.
    sp = PushWord(sp, savedSelf);
    sp = PushWord(sp, savedOther);
    // With nothing to visit, self and other stay as they are and the branch skips the body. The
    // zero word keeps the stack in the shape DoPopEnv expects.
    if (count <= 0)
    {
        RUNNER_FREE(state.targets);
        sp = PushWord(sp, nullptr);
        Branch(word, exec);
        return sp;
    }
    if (count == 1)
    {
        RUNNER_FREE(state.targets);
        sp = PushWord(sp, nullptr);
    }
    else if (count == 2)
    {
        // The first of the two runs first, then the second.
        VKObjectBase* first = state.targets[1];
        // The second target lies above the zero word, so DoPopEnv pops it for one more pass and
        // then meets the zero. Both pointers are in hand before the array is freed.
        VKObjectBase* second = self;
        RUNNER_FREE(state.targets);
        sp = PushWord(sp, nullptr);
        sp = PushWord(sp, second);
        self = first;
    }
    else
    {
        // The array now belongs to the stack state and lives until DoPopEnv frees it. From sp the
        // words are marker, cursor, array, old other, old self.
        sp = PushWord(sp, state.targets);
        sp = PushWord(sp, state.targets + state.cursor);
        sp = VM_Push<int64_t>(sp, kWithMarker);
    }
    exec->self = self;
    exec->other = other;
    g_currentSelf = self;
    return sp;
}

// Ends one pass of a with block: moves self to the next target and branches back, or restores self
// and other. The value of other stays the same between passes.
uint8_t* DoPopEnv(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    // Reads the saved pair in reverse order of pushing: other first, self 8 bytes deeper. Also
    // brings g_currentSelf back in line with exec->self.
    auto restore = [exec](uint8_t* at) {
        exec->other = reinterpret_cast<VKObjectBase*>(VM_Read<uintptr_t>(at));
        exec->self = reinterpret_cast<VKObjectBase*>(VM_Read<uintptr_t>(at + 8));
        g_currentSelf = exec->self;
        return at + 16;
    };
    const int64_t top = VM_Read<int64_t>(sp);
    // This form leaves the block early, so the remaining targets are dropped: the array is freed,
    // or pending words are skipped down to the zero.
    if (VM_TypesByte(word) == 0xF0)
    {
        if (top == kWithMarker)
        {
            RUNNER_FREE(reinterpret_cast<void*>(VM_Read<uintptr_t>(sp + 16)));
            return restore(sp + 24);
        }
        while (VM_Read<uint64_t>(sp) != 0)
        {
            sp += 8;
        }
        return restore(sp + 8);
    }
    if (top == kWithMarker)
    {
        auto** cursor = reinterpret_cast<VKObjectBase**>(VM_Read<uintptr_t>(sp + 8));
        auto** targets = reinterpret_cast<VKObjectBase**>(VM_Read<uintptr_t>(sp + 16));
        --cursor;
        // The cursor walks down and index 0 is not visited. Starting at index 3, the following
        // passes take 2 and 1, and reaching 0 ends the loop, as does a null entry.
        if (cursor > targets && *cursor != nullptr)
        {
            VM_Write<uintptr_t>(sp + 8, reinterpret_cast<uintptr_t>(cursor));
            exec->self = *cursor;
            g_currentSelf = exec->self;
            Branch(word, exec);
            // The state words stay in place for the next pass; just the cursor word was rewritten.
            return sp;
        }
        RUNNER_FREE(targets);
        return restore(sp + 24);
    }
    // The pending second target: its word is popped, so the next DoPopEnv finds the zero and
    // restores.
    if (top != 0)
    {
        exec->self = reinterpret_cast<VKObjectBase*>(static_cast<uintptr_t>(top));
        g_currentSelf = exec->self;
        Branch(word, exec);
        return sp + 8;
    }
    return restore(sp + 8);
}

// ---- Returns
// -------------------------------------------------------------------------------------

namespace
{

// Takes over value, which must already be off the stack, and places it as the result for the
// caller.
uint8_t* Return(VMExec* exec, uint8_t* sp, const RValue& value)
{
    // The outermost code has no frame to pop; moving pc to the end stops it, with the value left
    // on top.
    if (exec->callDepth == 0)
    {
        exec->pc = exec->codeLength;
        sp -= sizeof(RValue);
        std::memcpy(sp, &value, sizeof value);
        return sp;
    }
    // What the callee left on its stack below the value goes with its frame.
    VM_ReleaseItemsLeft(exec, sp, 0);
    // From here on the stack pointer belongs to the caller. The items had to be released first,
    // while exec still described the callee.
    uint8_t* past = VM_PopFrame(exec);
    past -= sizeof(RValue);
    std::memcpy(past, &value, sizeof value);
    return past;
}

}  // namespace

uint8_t* DoRet(uint32_t word, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    const uint32_t type = VM_FirstType(word);
    RValue value{{0}, 0, kKindUndefined};
    // The short type marks a return without an item, which gives undefined.
    if (type != kVMTypeShort)
    {
        VM_ItemToValue(type, sp, &value);
        // Stepping past the item keeps Return from releasing the value it is about to hand over.
        sp += VM_ItemSize(type);
    }
    return Return(exec, sp, value);
}

uint8_t* DoExit(uint32_t, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    const RValue value{{0}, 0, kKindUndefined};
    // The outermost exit pushes nothing, unlike DoRet. A nested one gives undefined, because the
    // calling code expects a result item.
    if (exec->callDepth == 0)
    {
        exec->pc = exec->codeLength;
        return sp;
    }
    return Return(exec, sp, value);
}

}  // namespace runner
