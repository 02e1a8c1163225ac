/*
 * Runs bytecode on a stack that grows downward, either as a new run with its own stack block or as
 * a script call that adds a frame to the run already going. VM_Execute lays out arguments and a
 * bottom frame at the high end of a block, and RunLoop then drives Execute until the code ends, an
 * error cuts the run or a throw leaves it. VMCallCode and VM_PopFrame save and restore the
 * caller's state in a call frame. Nested runs are chained through g_vmCurrentRun by RunScope.
 * Saved stack positions are offsets, because VM_EnsureStack may move the whole block.
 */
#include "Files/Code/VM/VMExec.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScript.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptTable.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/BytecodeListing.h"
#include "Files/Code/VM/VMBreakpoints.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMInternal.h"
#include "Files/Code/VM/VMVerify.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/ProcessExit.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace runner
{

// The innermost run. Its caller links lead outward through the runs that are waiting for it, and
// VM_HasTryHandler walks that chain.
VMExec* g_vmCurrentRun = nullptr;

// Called before each instruction, but only by the decoding loop that RunDebug uses; the loop
// behind Run does not look at it.
VMInstructionHook g_vmInstructionHook = nullptr;
bool g_vmTrace = false;
bool g_vmListing = false;
bool g_vmHeadless = false;
// When above zero, replaces the code's own localsCount for the locals that VM_Execute creates.
// Calls made through VMCallCode still use the code's count.
int32_t g_vmLocalsSlotCount = 0;
// Counts entries into RunLoop, so a script call inside a run does not raise it; g_vmReturnCount
// goes up with each VM_PopFrame instead.
int64_t g_vmRunCount = 0;
int64_t g_vmReturnCount = 0;

namespace
{

// Number of live RunScope objects. VM_Execute compares it with kVMMaxNestedRuns, since each nested
// run also uses native stack. Script calls within one run are not counted here; kVMMaxStackBytes
// limits those.
int s_nestedRuns = 0;

// ---- Stack pool
// ----------------------------------------------------------------------------------

struct StackPoolState
{
    // Start addresses as the allocator returned them, which is what RUNNER_FREE needs. The entries
    // of freeBlocks are aligned addresses inside these chunks and must not be freed one by one.
    std::vector<uint8_t*> chunks;
    std::vector<uint8_t*> freeBlocks;

    // A program that ends without the runner's shutdown still gives its chunks back.
    ~StackPoolState() { FreeIdleChunks(); }

    // Works on all chunks or none. With two chunks and one block still taken, freeBlocks holds one
    // entry fewer than 2 * kVMBlocksPerChunk, so nothing is freed. The comparison relies on each
    // block being given back once.
    void FreeIdleChunks()
    {
        if (freeBlocks.size() != chunks.size() * kVMBlocksPerChunk)
        {
            return;  // a run still holds a block
        }
        for (uint8_t* chunk : chunks)
        {
            RUNNER_FREE(chunk);
        }
        chunks.clear();
        freeBlocks.clear();
    }
};

StackPoolState& Pool()
{
    // Built on first use, so it does not depend on the order in which globals are initialised; its
    // destructor runs at normal program exit.
    static StackPoolState pool;
    return pool;
}

// Rounds up to a multiple of the block size after skipping at least 16 bytes, the ones AddChunk
// clears. Were the block size 0x1000, a chunk at 0x5000 would give 0x5010, then 0x600F, then
// 0x6000 after masking. The mask only works for a power of two.
uint8_t* FirstBlockOf(uint8_t* chunk)
{
    const auto at = reinterpret_cast<uintptr_t>(chunk) + 16;
    const uintptr_t aligned = (at + kVMStackBlockSize - 1) & ~uintptr_t(kVMStackBlockSize - 1);
    return reinterpret_cast<uint8_t*>(aligned);
}

// ---- Locals
// --------------------------------------------------------------------------------------

VKObjectBase* NewLocals(int32_t count)
{
    // A negative count is treated as zero slots, so the cast to unsigned cannot turn it into a
    // huge size.
    VKObjectBase* locals = AllocateObject(static_cast<uint32_t>(std::max(count, 0)), kKindUnset,
                                          kObjectKindStruct, count > 0);
    locals->className = "Locals";
    return locals;
}

// For locals the run made itself (localsSupplied is 0). Null is accepted because code can run
// without a locals object. GCForgetObject has to come first, while the object still exists.
void FreeOwnedLocals(VKObjectBase* locals)
{
    if (locals == nullptr)
    {
        return;
    }
    GCForgetObject(locals);
    FreeObjectNow(locals, false);
}

// Each slot is set to undefined after it is freed, so a later pass over the same slots does not
// meet a reference that was already given up.
void ReleaseValues(RValue* values, int count)
{
    for (int i = 0; i < count; ++i)
    {
        FreeValue(&values[i]);
        SetUndefined(&values[i]);
    }
}

// Frame links are distances from the high end of the stack. Growth adds room at the low end, so
// these distances stay right when the block is replaced. A negative offset marks the bottom frame,
// which has no frame beyond it.
VMCallFrame* FrameAtOffset(const VMExec* exec, int32_t offset)
{
    if (offset < 0)
    {
        return nullptr;
    }
    return reinterpret_cast<VMCallFrame*>(exec->StackEnd() - offset);
}

// Stops the process at once on a mismatch: the frame holds pointers and offsets that would be
// followed next, so carrying on would read and free arbitrary memory.
void CheckMagic(const VMCallFrame* frame)
{
    if (frame->magic != kVMFrameMagic)
    {
        std::fputs("VM: interpreter stack is corrupt (call frame magic)\n", stderr);
        std::fflush(stderr);
        std::abort();
    }
}

// Loads the running buffer's code and tables into the run, and the handler index for pc.
void LoadBuffer(VMExec* exec)
{
    // Expects exec->buffer and exec->pc to be set already. JumpTo comes last because it looks pc
    // up in the offsetToIndex table loaded just above it.
    VMBuffer* buffer = exec->buffer;
    buffer->Prepare();
    exec->codeBytes = buffer->Code();
    exec->codeLength = buffer->Length();
    exec->handlers = buffer->Handlers();
    exec->offsetToIndex = buffer->OffsetToIndex();
    exec->JumpTo(exec->pc);
}

}  // namespace

// ---- Stack pool
// ----------------------------------------------------------------------------------

void VMStackPool::AddChunk()
{
    auto* chunk = static_cast<uint8_t*>(RUNNER_ALLOC(kVMChunkSize));
    std::memset(chunk, 0, 16);
    uint8_t* first = FirstBlockOf(chunk);
    // A fresh block holds 0x78 bytes and a reused one holds whatever the last run left, so a run
    // cannot count on zeros. That is why frames are cleared with memset before their fields are
    // set.
    std::memset(first, 0x78, size_t{kVMBlocksPerChunk} * kVMStackBlockSize);
    auto& pool = Pool();
    pool.chunks.push_back(chunk);
    // Pushed from the highest block down, so Take, which pops from the back, hands out the lowest
    // block of a new chunk first.
    for (int i = kVMBlocksPerChunk - 1; i >= 0; --i)
    {
        pool.freeBlocks.push_back(first + size_t(i) * kVMStackBlockSize);
    }
}

// The caller owns the block until it passes it to Give. Its contents are not reset here.
uint8_t* VMStackPool::Take()
{
    auto& pool = Pool();
    if (pool.freeBlocks.empty())
    {
        AddChunk();
    }
    uint8_t* block = pool.freeBlocks.back();
    pool.freeBlocks.pop_back();
    return block;
}

// Tells pool blocks from separately allocated stacks by address range alone; it does not say
// whether the block is free at the moment.
bool VMStackPool::InPool(const uint8_t* block)
{
    for (uint8_t* chunk : Pool().chunks)
    {
        const uint8_t* first = FirstBlockOf(chunk);
        if (block >= first && block < first + size_t{kVMBlocksPerChunk} * kVMStackBlockSize)
        {
            return true;
        }
    }
    return false;
}

// Blocks that lie in no chunk go back to the allocator, and null is ignored. Giving a pool block
// twice would put it in the list twice, and two runs could then share one stack.
void VMStackPool::Give(uint8_t* block)
{
    if (block == nullptr)
    {
        return;
    }
    if (InPool(block))
    {
        Pool().freeBlocks.push_back(block);
        return;
    }
    RUNNER_FREE(block);
}

int VMStackPool::FreeCount()
{
    return static_cast<int>(Pool().freeBlocks.size());
}

int VMStackPool::ChunkCount()
{
    return static_cast<int>(Pool().chunks.size());
}

void VMStackPool::FreeIdleChunks()
{
    Pool().FreeIdleChunks();
}

// ---- Stack growth and overflow
// -------------------------------------------------------------------

void VM_StackOverflow(const char* name)
{
    const char* text = "Stack Overflow detected!!! exiting...";
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    WriteDebugConsole(text);
    std::string message = "Stack overflow detected - ";
    message += name != nullptr ? name : "<unknown>";
    ShowError(g_vmHeadless ? message.c_str() : (name != nullptr ? name : "Stack overflow..."),
              false);
    EndProcessWithExitCode(1);
}

// Returns the stack pointer to go on with, which differs from sp whenever the block was replaced.
// Pointers into the old stack that the caller keeps elsewhere are dead after that, so callers must
// take the returned value and compute frame and argument addresses from it.
uint8_t* VM_EnsureStack(VMExec* exec, uint8_t* sp, int32_t bytes)
{
    const int64_t below = sp - exec->stack;
    // Asks for the wanted bytes plus the low-water reserve. With a reserve of 1000, a request of
    // 200 and 900 bytes left below sp, need is 1200 and the stack grows; with 1200 left it stays.
    const int64_t need = int64_t{bytes} + kVMStackLowWater;
    if (below >= need)
    {
        return sp;
    }
    int64_t newSize = exec->stackSize;
    while (newSize - exec->stackSize + below < need)
    {
        newSize += kVMStackGrowth;
    }
    if (newSize > kVMMaxStackBytes)
    {
        VM_StackOverflow(exec->name);
    }
    auto* block = static_cast<uint8_t*>(RUNNER_ALLOC(static_cast<uint64_t>(newSize)));
    const int64_t grow = newSize - exec->stackSize;
    // The old contents go to the high end of the new block, which leaves the added room at the low
    // end, where the stack grows. Distances from the end are unchanged, while distances from the
    // start rise by grow.
    std::memcpy(block + grow, exec->stack, static_cast<size_t>(exec->stackSize));
    // One byte distance that carries any pointer into the old stack to its copy. The loop below
    // still uses the old StackEnd, so exec->stack must not be replaced before the loop is done.
    const auto moveBy = (block + newSize) - exec->StackEnd();
    // Try records keep offsets from the block start: every one moves up by the growth.
    for (VMCallFrame* frame = exec->frame; frame != nullptr;)
    {
        auto* moved = reinterpret_cast<VMCallFrame*>(reinterpret_cast<uint8_t*>(frame) + moveBy);
        for (VMTryRecord* record = moved->tryRecord; record != nullptr; record = record->previous)
        {
            record->stackOffset += static_cast<int32_t>(grow);
            record->argBaseOffset += static_cast<int32_t>(grow);
        }
        frame = moved->frameOffset < 0
                    ? nullptr
                    : reinterpret_cast<VMCallFrame*>(exec->StackEnd() - moved->frameOffset);
    }
    // An unwind in flight towards this run also holds offsets from the block start, which RunLoop
    // will use to find the catch position.
    if (g_vmUnwind.inFlight && g_vmUnwind.target == exec)
    {
        g_vmUnwind.stackOffset += static_cast<int32_t>(grow);
        g_vmUnwind.argBaseOffset += static_cast<int32_t>(grow);
    }
    // Asked before the old block is released. The global may point into another run's stack:
    // VM_RunDebugBuffer leaves it on the interrupted run's arguments, and shifting it then would
    // make it point at nothing useful.
    const bool argsHere = reinterpret_cast<uint8_t*>(g_scriptArguments) >= exec->stack &&
                          reinterpret_cast<uint8_t*>(g_scriptArguments) < exec->StackEnd();
    if (exec->stackFromPool)
    {
        VMStackPool::Give(exec->stack);
    }
    else
    {
        RUNNER_FREE(exec->stack);
    }
    exec->stack = block;
    exec->stackSize = static_cast<int32_t>(newSize);
    // The new block came straight from the allocator, so the next growth or the end of the run
    // must free it there, even if the first stack was a pool block.
    exec->stackFromPool = false;
    exec->frame = reinterpret_cast<VMCallFrame*>(reinterpret_cast<uint8_t*>(exec->frame) + moveBy);
    exec->args = reinterpret_cast<RValue*>(reinterpret_cast<uint8_t*>(exec->args) + moveBy);
    if (argsHere)
    {
        g_scriptArguments =
            reinterpret_cast<RValue*>(reinterpret_cast<uint8_t*>(g_scriptArguments) + moveBy);
    }
    return sp + moveBy;
}

// ---- What a run leaves on its stack
// ------------------------------------------------------------------------------

namespace
{

// Chooses how much of the verifier's picture of the stack may be trusted when a level is released;
// ReleaseLevelItems turns each state into a count.
enum class LevelState
{
    Inside,    // inside the instruction at the offset: only the items it leaves alone are known
    Before,    // the instruction at the offset was about to begin
    AtReturn,  // a caller waiting at its return address: the call's result is not there yet
};

// Whether the instruction at exec->instructionOffset was a call or return that left the level it
// began in: the walk of the running level's code says nothing about it then.
bool LastInstructionChangedLevel(const VMExec* exec)
{
    return exec->levelChangeFrame == exec->frame &&
           exec->levelChangeOffset == exec->instructionOffset;
}

// Frees the bottom count items of the running level's stack (the first lies right below its
// frame), each held as its type.
void FreeItems(VMExec* exec, const std::vector<uint32_t>& types, size_t count)
{
    // Walks downward from the frame. A first item of 16 bytes and a second of 4 would lie at frame
    // - 16 and frame - 20. Items of other types own nothing and are just stepped over, but their
    // sizes still matter for finding the next one.
    uint8_t* item = reinterpret_cast<uint8_t*>(exec->frame);
    for (size_t i = 0; i < count && i < types.size(); ++i)
    {
        const uint32_t type = types[i];
        item -= VM_ItemSize(type);
        if (type == kVMTypeVariable)
        {
            FreeValue(VM_AsValue(item));
            SetUndefined(VM_AsValue(item));
        }
        else if (type == kVMTypeString)
        {
            VM_ReleaseStringItem(item);
        }
    }
}

VMVerifyLimits LevelLimits(const VMExec* exec)
{
    // Debugger buffers run without a CCode, so their limits come from the buffer and the run. They
    // must match the limits used when the buffer was verified, or the walk could judge the code
    // differently.
    if (exec->code != nullptr)
    {
        return VM_DataFileLimits(*exec->code);
    }
    VMVerifyLimits limits;  // a debugger buffer
    limits.localsCount = exec->buffer->LocalsCount();
    limits.debugStringCount = exec->debugStringCount;
    limits.dataStringCount = static_cast<int32_t>(VM_DataStringCount());
    return limits;
}

// Frees the items of the running level's stack (between its frame and the stack top) that the
// verifier's walk of its code places at `at`. Only code that passed the verifier has items whose
// types are known; of any other code nothing is touched.
void ReleaseLevelItems(VMExec* exec, int32_t at, LevelState state)
{
    if (!exec->verified || exec->buffer == nullptr || exec->frame == nullptr || at < 0 ||
        at >= exec->buffer->Length() ||
        (state == LevelState::Inside && at == exec->instructionOffset &&
         LastInstructionChangedLevel(exec)))
    {
        return;
    }
    const VMStackShape shape = VM_StackShapeAt(*exec->buffer, LevelLimits(exec), at);
    if (!shape.found)
    {
        return;
    }
    // With five items known before the instruction, two of them untouched by it, Before frees
    // five, Inside frees two and AtReturn frees four. Items the instruction may have consumed or
    // overwritten are left alone, since freeing those could free a value twice.
    size_t count = shape.types.size();
    if (state == LevelState::Inside)
    {
        count = shape.untouched;
    }
    else if (state == LevelState::AtReturn)
    {
        count = count > 0 ? count - 1 : 0;
    }
    FreeItems(exec, shape.types, count);
}

}  // namespace

// Frees what a level still holds after its last instruction has finished, going by the walk's
// picture after that instruction. The sp argument only shows whether anything lies below the
// frame; the addresses are worked out from the frame.
void VM_ReleaseItemsLeft(VMExec* exec, const uint8_t* sp, size_t keepTop)
{
    if (!exec->verified || exec->buffer == nullptr || exec->frame == nullptr ||
        sp >= reinterpret_cast<const uint8_t*>(exec->frame))
    {
        return;
    }
    const int32_t at = exec->instructionOffset;
    if (at < 0 || at >= exec->buffer->Length() || LastInstructionChangedLevel(exec))
    {
        return;
    }
    const VMStackShape shape = VM_StackShapeAt(*exec->buffer, LevelLimits(exec), at);
    if (!shape.found)
    {
        return;
    }
    // Spares the top keepTop items. With three items and keepTop 1, the bottom two are freed; a
    // keepTop larger than the list frees nothing.
    FreeItems(exec, shape.after, shape.after.size() - std::min(keepTop, shape.after.size()));
}

namespace
{

// A run that ends early (cut short, or left by a throw) frees what its stack still holds: the
// items of every level and the calls still open (their arguments and locals). The bottom level's
// arguments are its caller's business.
void ReleaseOpenLevels(VMExec* exec, int32_t at, LevelState state)
{
    for (;;)
    {
        ReleaseLevelItems(exec, at, state);
        const VMCallFrame* frame = exec->frame;
        // The bottom frame is the one without a saved buffer, as there is no calling level to go
        // back to.
        if (frame == nullptr || frame->buffer == nullptr)
        {
            break;  // the bottom frame
        }
        // Releases the callee's arguments and owned locals and loads the caller's buffer, so the
        // next pass looks up the caller's return address in the caller's code.
        VM_PopFrame(exec);
        at = exec->pc;
        state = LevelState::AtReturn;
    }
    // CutRunShort may have set the depth to zero already, in which case the pops above drove it
    // negative.
    exec->callDepth = 0;
}

}  // namespace

// Stops a run without unwinding: pc at the end of the code makes Execute leave its loop, and depth
// zero keeps RunLoop from treating that as a callee's normal end. The frames remain, and RunLoop
// releases them when it sees cutShort. A null exec means the current run.
void CutRunShort(VMExec* exec)
{
    if (exec == nullptr)
    {
        exec = g_vmCurrentRun;
    }
    if (exec != nullptr)
    {
        exec->pc = exec->codeLength;
        exec->callDepth = 0;
        exec->cutShort = true;
    }
}

void VMError(VMExec* exec, const char* fmt, ...)
{
    g_errorPending = true;
    // Under suppression this function returns, so callers must still hand back a usable stack
    // pointer. Without suppression the error is reported and the process ends.
    if (g_errorSuppressed)
    {
        CutRunShort(exec);
        return;
    }
    char message[kRuntimeErrorMaxLength + 1] = {};
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof(message), fmt, args);
    va_end(args);
    if (!g_errorSuppressed)
    {
        ReportScriptError(message, true, false);
    }
    EndProcessWithExitCode(-1);
}

// ---- The loops
// -----------------------------------------------------------------------------------

void VMExec::JumpTo(int32_t target)
{
    pc = target;
    if (offsetToIndex != nullptr && target >= 0 && target <= codeLength && (target & 3) == 0)
    {
        index = offsetToIndex[target / 4];
    }
    else
    {
        index = -1;
    }
}

namespace
{

// One pass of instructions until the end of the code or an exception in flight.
template <bool Decode>
uint8_t* Execute(VMExec* exec, uint8_t* sp)
{
    // A full 4-byte word must remain. Setting pc to codeLength is therefore enough to end the
    // loop.
    while (exec->pc >= 0 && exec->pc + 4 <= exec->codeLength)
    {
        if constexpr (Decode)
        {
            if (g_vmInstructionHook != nullptr)
            {
                const int32_t before = exec->pc;
                const VMCallFrame* level = exec->frame;
                g_vmInstructionHook(exec);
                // Records the place of the first cut, using the pc from before the hook because
                // CutRunShort has overwritten it. The instruction had not begun, so all items
                // known before it are still there.
                if (exec->cutShort && exec->cutAt < 0 && exec->frame == level)
                {
                    exec->cutAt = before;
                    exec->cutInside = false;
                }
                // The hook can move pc, cut the run or start an unwind, so the loop's conditions
                // are tested again before anything is read from the code.
                if (g_vmUnwind.inFlight || exec->pc < 0 || exec->pc + 4 > exec->codeLength)
                {
                    break;
                }
            }
        }
        const int32_t at = exec->pc;
        // Set before the stack may grow: a throw from here on comes from inside this instruction.
        exec->instructionOffset = at;
        if (sp < exec->stack + kVMStackLowWater)
        {
            sp = VM_EnsureStack(exec, sp, 0);
        }
        const uint32_t word = VM_Read<uint32_t>(exec->codeBytes + at);
        const int32_t next = at + VM_InstructionLength(word);
        if (next > exec->codeLength)
        {
            // An operand cut off by the end of the code: nothing more runs.
            exec->pc = exec->codeLength;
            break;
        }
        // Moved on before the handler runs: a jump can then simply replace pc, and VMCallCode
        // saves this value as the return address.
        exec->pc = next;
        // Kept so that, after an error, it can be told whether the handler entered or left a call.
        // It is only compared, not followed.
        const VMCallFrame* const level = exec->frame;
        VMHandler handler = nullptr;
        if constexpr (Decode)
        {
            handler = g_vmOpcodeTable[VM_Slot(word)];
        }
        else
        {
            const int32_t i = exec->index;
            if (word == kVMBreakWord)
            {
                // A breakpoint written over the instruction: the break runs, then the saved
                // instruction (the table holds the saved instruction's handler).
                handler = g_vmOpcodeTable[kSlotBreak];
                exec->index = exec->offsetToIndex[next / 4];
            }
            else if (i < 0 || exec->offsetToIndex[at / 4] != i)
            {
                // The index lost its instruction (a jump to a word inside one): decode instead.
                handler = g_vmOpcodeTable[VM_Slot(word)];
                exec->index = exec->offsetToIndex[next / 4];
            }
            else
            {
                // The usual case: the index still belongs to this instruction, so the prepared
                // handler is used without decoding the word. The next index is set before the call
                // because a jump or call inside the handler replaces it.
                handler = exec->handlers[i];
                exec->index = i + 1;
            }
        }
        sp = handler(word, sp, exec->codeBytes + at + 4, exec);
        if (g_vmUnwind.inFlight)
        {
            break;
        }
        // A suppressed error leaves the stack as the failed operation left it, which the verifier
        // did not model: verified code goes no further.
        if (exec->stopOnError && g_errorPending)
        {
            // Inside the failed instruction, when it left the run at the level it began in.
            CutRunShort(exec);
            // If the level changed, at would be an offset in other code. cutAt then stays negative
            // and ReleaseLevelItems leaves that level's items alone.
            if (exec->cutAt < 0 && exec->frame == level)
            {
                exec->cutAt = at;
                exec->cutInside = true;
            }
            break;
        }
        if constexpr (Decode)
        {
            // A negative budget at the start means no limit. A budget of 2 goes to 1, 0 and then
            // -1, so the cut comes after the third instruction.
            if (exec->instructionBudget >= 0 && --exec->instructionBudget < 0)
            {
                // Between instructions: the next one at the current level was about to begin.
                const int32_t resume = exec->pc;
                g_errorPending = true;
                CutRunShort(exec);
                if (exec->cutAt < 0)
                {
                    exec->cutAt = resume;
                    exec->cutInside = false;
                }
                break;
            }
        }
    }
    return sp;
}

// Repeats Execute until the bottom level is done. Each return from Execute means one of four
// things: an unwind, a callee that reached its end, a cut, or the end of the run. After the loop
// the result is moved out and leftovers are released.
template <bool Decode>
void RunLoop(VMExec* exec, RValue* result)
{
    ++g_vmRunCount;
    // The stack is empty at the start: items are pushed right below the bottom frame.
    uint8_t* sp = reinterpret_cast<uint8_t*>(exec->frame);
    const int savedArgCount = g_scriptArgumentCount;
    g_vmCurrentRun = exec;
    for (;;)
    {
        try
        {
            sp = Execute<Decode>(exec, sp);
        }
        catch (const VKKFLException& exception)
        {
            // With no handler in this run or the runs waiting for it, the C++ exception goes on to
            // the native caller. Otherwise ThrowValue takes the value over and the unwind is
            // handled below.
            if (!VM_HasTryHandler())
            {
                g_scriptArgumentCount = savedArgCount;
                throw;
            }
            g_vmCurrentRun = exec;
            ThrowValue(&exception.value());
        }
        if (g_vmUnwind.inFlight)
        {
            // The handler belongs to another run. This one ends with the unwind still in flight,
            // and the run that called it leaves its own Execute on the same flag and makes the
            // same test.
            if (g_vmUnwind.target != exec)
            {
                break;
            }
            // Drops the stack to the depth stored for the handler and pushes the exception value
            // there as a copy. Arguments and self are then set again, as the throw may have come
            // from a deeper call.
            sp = exec->stack + g_vmUnwind.stackOffset - sizeof(RValue);
            InitValueCopy(VM_AsValue(sp), &g_vmPendingException);
            g_vmUnwind.inFlight = false;
            exec->args = reinterpret_cast<RValue*>(exec->stack + g_vmUnwind.argBaseOffset);
            exec->argCount = g_vmUnwind.argCount;
            g_scriptArguments = exec->args;
            g_scriptArgumentCount = exec->argCount;
            g_currentSelf = exec->self;
            continue;
        }
        if (exec->callDepth > 0)
        {
            // A callee ran off the end of its code.
            VM_ReleaseItemsLeft(exec, sp, 0);
            // VM_PopFrame returns the address just past the callee's arguments, so the pushed
            // value takes their place. A callee that ends without returning anything yields the
            // real number 0 to its caller.
            sp = VM_PopFrame(exec) - sizeof(RValue);
            RValue zero{{0}, 0, kKindReal};
            zero.real = 0.0;
            std::memcpy(sp, &zero, sizeof zero);
            continue;
        }
        break;
    }
    if (exec->cutShort)
    {
        ReleaseOpenLevels(exec, exec->cutAt,
                          exec->cutInside ? LevelState::Inside : LevelState::Before);
    }
    g_scriptArgumentCount = savedArgCount;
    // Worked out from the end offset because the stack may have been moved during the run.
    uint8_t* bottom = exec->StackEnd() - exec->bottomOffset;
    const bool ended = !exec->cutShort && !g_vmUnwind.inFlight;
    // The code may end with less than one full value on the stack; the caller's result is then
    // left as it was.
    const bool taken = result != nullptr && !exec->cutShort &&
                       bottom - sp >= static_cast<ptrdiff_t>(sizeof(RValue));
    if (taken)
    {
        // The old value is freed first, so result must hold a valid value on entry. The bytes are
        // then moved, not copied with a new reference, so the stack slot must not be freed as
        // well.
        FreeValue(result);
        std::memcpy(result, sp, sizeof(RValue));
    }
    if (ended && exec->verified && bottom - sp > (taken ? 16 : 0))
    {
        // What the code left below its result. A ret pushed the result over the items the walk
        // places after it; at any other end the result is the top of those items.
        const int32_t last = exec->instructionOffset;
        const bool ret = last >= 0 && last + 4 <= exec->codeLength &&
                         VM_OpcodeByte(VM_Read<uint32_t>(exec->codeBytes + last)) == kOpRet;
        if (ret)
        {
            // Nobody took the value that ret pushed, so it is freed here; the walk's list of
            // remaining items does not cover it.
            if (!taken)
            {
                FreeValue(VM_AsValue(sp));
            }
            VM_ReleaseItemsLeft(exec, sp + sizeof(RValue), 0);
        }
        else
        {
            VM_ReleaseItemsLeft(exec, sp, taken ? 1 : 0);
        }
    }
}

}  // namespace

void VMExec::Run(RValue* result)
{
    debugLoop = false;
    RunLoop<false>(this, result);
}

void VMExec::RunDebug(RValue* result)
{
    debugLoop = true;
    RunLoop<true>(this, result);
}

// ---- Frames
// --------------------------------------------------------------------------------------

uint8_t* VM_PopFrame(VMExec* exec)
{
    ++g_vmReturnCount;
    VMCallFrame* frame = exec->frame;
    CheckMagic(frame);
    --exec->callDepth;
    if (frame->buffer == nullptr)
    {
        return reinterpret_cast<uint8_t*>(frame) + kVMFrameSize;
    }
    // Must run before exec->self and exec->code are replaced, since both still describe the callee
    // here.
    if (exec->code != nullptr && (exec->code->flags & kCodeFlagConstructor) != 0 &&
        exec->self != nullptr)
    {
        exec->self->prototype = frame->savedPrototype;
    }
    // Taken while args and argCount are still the callee's. With three arguments it lies 48 bytes
    // above the first one.
    uint8_t* past = reinterpret_cast<uint8_t*>(exec->args) + sizeof(RValue) * exec->argCount;
    ReleaseValues(exec->args, exec->argCount);
    if (exec->localsSupplied == 0)
    {
        FreeOwnedLocals(exec->locals);
    }
    exec->self = frame->self;
    exec->other = frame->other;
    exec->code = frame->code;
    exec->pc = frame->pc;
    exec->buffer = frame->buffer;
    exec->lineTable = frame->lineTable;
    exec->sourceText = frame->sourceText;
    exec->name = frame->name;
    exec->aux = frame->aux;
    exec->frame = FrameAtOffset(exec, frame->frameOffset);
    exec->locals = frame->locals;
    exec->localsSupplied = frame->localsSupplied;
    // Comes after pc and buffer are restored, because LoadBuffer reads both.
    LoadBuffer(exec);
    VM_FreeTryRecords(frame->tryRecord);
    frame->tryRecord = nullptr;
    exec->args = reinterpret_cast<RValue*>(exec->StackEnd() - frame->argBaseOffset);
    exec->argCount = frame->argCount;
    g_scriptArguments = exec->args;
    g_scriptArgumentCount = exec->argCount;
    g_currentSelf = exec->self;
    // Marks that the instruction now finishing belonged to another level, so its offset is not
    // looked up in the caller's code when items are released.
    exec->levelChangeOffset = exec->instructionOffset;
    exec->levelChangeFrame = exec->frame;
    return past;
}

// The nearest frame with a try record decides. If that record has neither a catch nor a finally
// target the answer is false, and frames further out are not asked.
bool VM_HasTryHandler()
{
    for (VMExec* run = g_vmCurrentRun; run != nullptr; run = run->caller)
    {
        for (VMCallFrame* frame = run->frame; frame != nullptr;
             frame = FrameAtOffset(run, frame->frameOffset))
        {
            CheckMagic(frame);
            if (frame->tryRecord != nullptr)
            {
                return frame->tryRecord->catchTarget != -1 || frame->tryRecord->finallyTarget != -1;
            }
        }
    }
    return false;
}

// ---- Calls
// ---------------------------------------------------------------------------------------

VMBuffer* VM_CodeBody(CCode* code)
{
    if (code == nullptr)
    {
        return nullptr;
    }
    if (code->vmBody == nullptr && code->HasBytecode() && !code->bodyRefused)
    {
        const CodeChunk* records = Code_GetBytecodeRecords();
        std::shared_ptr<VMBuffer> body =
            records != nullptr
                ? VM_MakeCodeBody(Code_GetBytecodeFile(), *code->bytecode, records->newLayout)
                : nullptr;
        const VMVerifyResult verified =
            body != nullptr ? VM_Verify(*body, VM_DataFileLimits(*code)) : VMVerifyResult{};
        if (!verified.ok)
        {
            code->bodyRefused = true;
            code->refusal = std::string("the code of ") + (code->name ? code->name : "<unnamed>") +
                            " is refused: " +
                            (body != nullptr ? verified.message : "its body lies outside the file");
            return nullptr;
        }
        code->vmBody = std::move(body);
    }
    return code->vmBody.get();
}

VMVerifyLimits VM_DataFileLimits(const CCode& code)
{
    VMVerifyLimits limits;
    // Local variables are named by variable id and live in the run's locals object, which makes
    // a slot for any id: every id is a local the code may name.
    limits.localsCount = static_cast<int32_t>(kVarRefIdMask) + 1;
    limits.dataStringCount = static_cast<int32_t>(VM_DataStringCount());
    limits.debugStringCount = 0;
    limits.entryOffset = static_cast<int32_t>(code.entryOffset);
    return limits;
}

// Unlike VM_Execute, which returns silently without a body, this reports a refused one. Code of
// length zero is skipped and leaves result unchanged.
void VM_RunCodeEntry(CCode* code, VKObjectBase* self, VKObjectBase* other, RValue* result,
                     RValue* args, int argc)
{
    VMBuffer* body = VM_CodeBody(code);
    if (body == nullptr)
    {
        if (code != nullptr && code->bodyRefused)
        {
            ReportRuntimeError("%s", code->refusal.c_str());
        }
        return;
    }
    if (body->Length() > 0)
    {
        VM_Execute(code, self, other, result, nullptr, argc, args);
    }
}

// Starts a call inside the running run: nothing is executed here. It saves the current state in a
// new frame, points exec at the callee and returns the new stack top, and the Execute loop carries
// on in the callee. Arguments lie upward from sp, argument 0 lowest.
uint8_t* VMCallCode(CCode* code, int argc, uint8_t* sp, VMExec* exec, VKObjectBase* locals,
                    VKObjectBase* self)
{
    VMBuffer* body = VM_CodeBody(code);
    if (body == nullptr && code != nullptr && code->bodyRefused)
    {
        ReportRuntimeError("%s", code->refusal.c_str());
    }
    // Code without a body acts as a call that returns undefined. With two arguments sp goes up 32
    // and down 16, leaving one value in place of two.
    if (body == nullptr)
    {
        auto* args = reinterpret_cast<RValue*>(sp);
        ReleaseValues(args, argc);
        sp += sizeof(RValue) * static_cast<size_t>(argc);
        sp -= sizeof(RValue);
        SetUndefined(VM_AsValue(sp));
        return sp;
    }
    if (g_vmTrace)
    {
        DebugPrintf("script call = %s\n", code->name != nullptr ? code->name : "");
    }
    const int declared = static_cast<int>(code->argumentCount);
    const int missing = std::max(0, declared - argc);
    // Room for padding and frame is made in one step, before any address is taken, since the block
    // may move. The saved offsets below are then measured on the final stack.
    sp = VM_EnsureStack(exec, sp, 16 * missing + kVMFrameSize);
    if (missing > 0)
    {
        // With three declared and one passed, missing is 2: the argument moves down 32 bytes, and
        // slots 1 and 2 at sp + 16 and sp + 32 become undefined. The ranges can overlap, hence
        // memmove. Extra arguments beyond the declared number are kept.
        std::memmove(sp - 16 * missing, sp, sizeof(RValue) * static_cast<size_t>(argc));
        sp -= 16 * missing;
        for (int i = argc; i < declared; ++i)
        {
            SetUndefined(VM_AsValue(sp + 16 * i));
        }
        argc = declared;
    }
    auto* frame = reinterpret_cast<VMCallFrame*>(sp - kVMFrameSize);
    std::memset(frame, 0, sizeof *frame);
    frame->magic = kVMFrameMagic;
    frame->pc = exec->pc;
    frame->aux = exec->aux;
    frame->argCount = exec->argCount;
    // Stored as distances from the stack end, like argBaseOffset, so a later growth does not spoil
    // them.
    frame->frameOffset = exec->frame != nullptr ? exec->OffsetFromEnd(exec->frame) : -1;
    frame->localsSupplied = exec->localsSupplied;
    frame->argBaseOffset = exec->OffsetFromEnd(exec->args);
    frame->self = exec->self;
    frame->other = exec->other;
    frame->code = exec->code;
    frame->buffer = exec->buffer;
    frame->lineTable = exec->lineTable;
    frame->sourceText = exec->sourceText;
    frame->name = exec->name;
    frame->tryRecord = nullptr;
    frame->locals = exec->locals;
    // A constructor gives the callee's self its static struct as prototype for the call; the
    // frame keeps what that self had.
    frame->savedPrototype = self != nullptr ? self->prototype : nullptr;

    exec->pc = static_cast<int32_t>(code->entryOffset);
    exec->code = code;
    exec->buffer = body;
    exec->lineTable = code->lineTable;
    exec->sourceText = code->sourceText;
    exec->name = code->name;
    exec->aux = 0;
    exec->frame = frame;
    exec->args = reinterpret_cast<RValue*>(sp);
    exec->argCount = argc;
    exec->self = self;
    if ((code->flags & kCodeFlagConstructor) != 0 && self != nullptr)
    {
        self->prototype = code->GetStatics();
    }
    LoadBuffer(exec);
    g_scriptArguments = exec->args;
    g_scriptArgumentCount = argc;
    g_currentSelf = exec->self;
    // This code runs without a locals object. Marking the locals as supplied keeps VM_PopFrame
    // from trying to free any.
    if ((code->flags & 0x4u) != 0)
    {
        exec->locals = nullptr;
        exec->localsSupplied = 1;
    }
    else if (locals != nullptr)
    {
        exec->locals = locals;
        exec->localsSupplied = 1;
    }
    else
    {
        // Owned by this call: VM_PopFrame frees them, because localsSupplied is 0. Locals passed
        // in by the caller stay the caller's.
        exec->locals = NewLocals(static_cast<int32_t>(code->localsCount));
        exec->localsSupplied = 0;
    }
    ++exec->callDepth;
    exec->levelChangeOffset = exec->instructionOffset;
    exec->levelChangeFrame = exec->frame;
    return reinterpret_cast<uint8_t*>(frame);
}

uint8_t* VMCallScript(CScript* script, int argc, uint8_t* sp, VMExec* exec, VKObjectBase* locals)
{
    if (script == nullptr)
    {
        // When errors are suppressed VMError returns after cutting the run, and sp goes back
        // unchanged with the arguments still on it.
        VMError(exec, "call to non-existent script\n");
        return sp;
    }
    return VMCallCode(script->code, argc, sp, exec, locals, exec->self);
}

// ---- VM_Execute
// ----------------------------------------------------------------------------------

namespace
{

// Puts back what a run changed, also when an exception leaves it.
class RunScope
{
public:
    // Needs exec.stack, stackFromPool and localsSupplied to be set beforehand, since the
    // destructor releases by them. It must be declared after the VMExec it refers to, so that it
    // is destroyed first.
    explicit RunScope(VMExec& exec)
        : exec_(exec),
          savedArgs_(g_scriptArguments),
          savedCount_(g_scriptArgumentCount),
          savedSelf_(g_currentSelf)
    {
        exec_.caller = g_vmCurrentRun;
        if (exec_.caller != nullptr)
        {
            exec_.caller->callee = &exec_;
        }
        g_vmCurrentRun = &exec_;
        ++s_nestedRuns;
    }
    // Uses the stack and locals as they are at the end of the run, which may not be those it began
    // with, because growth replaces the block.
    ~RunScope()
    {
        --s_nestedRuns;
        g_vmCurrentRun = exec_.caller;
        if (exec_.caller != nullptr)
        {
            exec_.caller->callee = nullptr;
        }
        g_scriptArguments = savedArgs_;
        g_scriptArgumentCount = savedCount_;
        g_currentSelf = savedSelf_;
        ResetScratchText();
        if (exec_.localsSupplied == 0)
        {
            FreeOwnedLocals(exec_.locals);
        }
        if (exec_.stackFromPool)
        {
            VMStackPool::Give(exec_.stack);
        }
        else
        {
            RUNNER_FREE(exec_.stack);
        }
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    VMExec& exec_;
    RValue* savedArgs_;
    int savedCount_;
    VKObjectBase* savedSelf_;
};

}  // namespace

// Starts a separate run with its own stack and returns when it has ended. The code sees copies of
// the arguments; after a normal end their final values are moved back into args. Missing arguments
// are undefined. If no locals are given, the run makes and frees its own.
void VM_Execute(CCode* code, VKObjectBase* self, VKObjectBase* other, RValue* result,
                VKObjectBase* locals, int argc, RValue* args)
{
    VMBuffer* body = VM_CodeBody(code);
    if (body == nullptr)
    {
        return;
    }
    if (s_nestedRuns >= kVMMaxNestedRuns)
    {
        VM_StackOverflow(code->name);
    }
    if (g_vmTrace)
    {
        DebugPrintf("script = %s\n", code->name != nullptr ? code->name : "");
    }
    argc = std::max(argc, 0);
    const int count = std::max(static_cast<int>(code->argumentCount), argc);
    // Layout from the high end down: 16 bytes, the arguments, the bottom frame, then the reserve.
    // Three arguments take 16 + 48 = 64 bytes before the frame. The sum is 64-bit, so a large
    // count cannot wrap.
    const int64_t needed = 16 + 16 * int64_t{count} + kVMFrameSize + kVMStackLowWater;

    VMExec exec;
    if (needed <= kVMStackBlockSize)
    {
        exec.stack = VMStackPool::Take();
        exec.stackSize = kVMStackBlockSize;
        exec.stackFromPool = true;
    }
    else
    {
        if (needed > kVMMaxStackBytes)
        {
            VM_StackOverflow(code->name);
        }
        // Rounded up to a multiple of kVMStackGrowth. With a growth step of 1000, a need of 2100
        // would give 3000.
        const int64_t size = (needed + kVMStackGrowth - 1) / kVMStackGrowth * kVMStackGrowth;
        exec.stack = static_cast<uint8_t*>(RUNNER_ALLOC(static_cast<uint64_t>(size)));
        exec.stackSize = static_cast<int32_t>(size);
        exec.stackFromPool = false;
    }
    exec.localsSupplied = 1;  // nothing to free until the locals are set
    RunScope scope(exec);

    // For two arguments this is 48 bytes below the end: 32 for the values and 16 left above them.
    auto* argBase = reinterpret_cast<RValue*>(exec.StackEnd() - 16 - 16 * count);
    for (int i = 0; i < count; ++i)
    {
        if (i < argc && args != nullptr)
        {
            InitValueCopy(&argBase[i], &args[i]);
        }
        else
        {
            SetUndefined(&argBase[i]);
        }
    }
    g_currentSelf = self;
    g_scriptArguments = argBase;
    g_scriptArgumentCount = count;

    auto* bottom =
        reinterpret_cast<VMCallFrame*>(reinterpret_cast<uint8_t*>(argBase) - kVMFrameSize);
    std::memset(bottom, 0, sizeof *bottom);
    bottom->magic = kVMFrameMagic;
    bottom->frameOffset = -1;
    bottom->argCount = count;

    exec.self = self;
    exec.other = other;
    exec.code = code;
    exec.buffer = body;
    exec.args = argBase;
    exec.argCount = count;
    exec.frame = bottom;
    // Stays valid when the stack grows, unlike the pointer. RunLoop and the cleanup below use it
    // to find the bottom frame and the arguments again.
    exec.bottomOffset = exec.OffsetFromEnd(bottom);
    exec.lineTable = code->lineTable;
    exec.sourceText = code->sourceText;
    exec.name = code->name;
    exec.pc = static_cast<int32_t>(code->entryOffset);
    exec.callDepth = 0;
    if (code->HasBytecode())
    {
        // The data file's code, verified: the first error ends the run.
        exec.verified = true;
        exec.stopOnError = true;
        g_errorPending = false;
    }
    if (g_vmListing)
    {
        Debug_ListBytecode(
            code->name != nullptr ? code->name : "",
            std::span<const uint8_t>(body->Code(), static_cast<size_t>(body->Length())),
            GetDebugConsole());
    }
    LoadBuffer(&exec);
    if (locals != nullptr)
    {
        exec.locals = locals;
        exec.localsSupplied = 1;
    }
    else
    {
        const int32_t slots =
            g_vmLocalsSlotCount > 0 ? g_vmLocalsSlotCount : static_cast<int32_t>(code->localsCount);
        exec.locals = NewLocals(slots);
        exec.localsSupplied = 0;
    }

    bool completed = false;
    try
    {
        if (g_vmDebuggerAttached)
        {
            exec.RunDebug(result);
        }
        else
        {
            exec.Run(result);
        }
        completed = true;
    }
    catch (...)
    {
        // What the run left on its stack is released, with the stack's arguments; the caller's
        // stay as they were. The throw came from inside the instruction being run.
        if (!exec.cutShort)
        {
            // Runs while scope is still alive, so the stack being cleaned has not been given back
            // yet. The globals that the pops change are put right by scope afterwards.
            ReleaseOpenLevels(&exec, exec.instructionOffset, LevelState::Inside);
        }
        ReleaseValues(reinterpret_cast<RValue*>(exec.StackEnd() - exec.bottomOffset + kVMFrameSize),
                      count);
        throw;
    }
    // argBase may point into a released block if the stack grew, so the address is worked out
    // again from the end.
    auto* finalArgs = reinterpret_cast<RValue*>(exec.StackEnd() - exec.bottomOffset + kVMFrameSize);
    for (int i = 0; i < count; ++i)
    {
        // Changes the code made to its parameters reach the caller's array this way. The old value
        // is freed and the new one moved in, so it is not freed on the stack. Padding, and all
        // arguments when an unwind is in flight, are freed instead and args stays untouched.
        if (completed && !g_vmUnwind.inFlight && i < argc && args != nullptr)
        {
            FreeValue(&args[i]);
            std::memcpy(&args[i], &finalArgs[i], sizeof(RValue));
        }
        else
        {
            FreeValue(&finalArgs[i]);
        }
    }
}

void VM_RunMethod(CScriptRef* method, VKObjectBase* self, VKObjectBase* other, RValue* result,
                  int argc, RValue* args)
{
    CCode* code = method != nullptr && method->script != nullptr ? method->script->code : nullptr;
    // VM_CodeBody gives null for a null code, so code can be read without a test past this point.
    if (VM_CodeBody(code) == nullptr)
    {
        if (code != nullptr && code->bodyRefused)
        {
            ReportRuntimeError("%s", code->refusal.c_str());
        }
        return;
    }
    // The method's locals, whose outer scope is the struct the method holds as its static value.
    VKObjectBase* locals = nullptr;
    if ((code->flags & 0x4u) == 0)
    {
        locals = NewLocals(static_cast<int32_t>(code->localsCount));
        if (GetValueKind(&method->staticValue) == kKindObject)
        {
            locals->previous = method->staticValue.obj;
        }
    }
    // Frees the locals when the function is left, by return or by exception, unless code flag 0x2
    // is set. VM_Execute treats locals passed to it as supplied and does not free them itself.
    struct LocalsRelease
    {
        VKObjectBase* locals;
        bool keep;
        ~LocalsRelease()
        {
            if (!keep)
            {
                FreeOwnedLocals(locals);
            }
        }
    } release{locals, (code->flags & 0x2u) != 0};
    VM_Execute(code, self, other, result, locals, argc, args);
}

void VM_FillCodeServices()
{
    g_codeServices.runMethod = [](CScriptRef* method, VKObjectBase* self, VKObjectBase* other,
                                  RValue* result, int argc, RValue* args) {
        // False tells the caller that nothing was run here; true means the method was handed to
        // VM_RunMethod.
        if (!RunsBytecode(method))
        {
            return false;
        }
        VM_RunMethod(method, self, other, result, argc, args);
        return true;
    };
}

// ---- Debugger buffers
// ----------------------------------------------------------------------------

bool VM_RunDebugBuffer(VMBuffer& buffer, std::span<const char* const> strings, VKObjectBase* self,
                       VKObjectBase* other, RValue* result, std::string* error)
{
    VMVerifyLimits limits;
    limits.localsCount = buffer.LocalsCount();
    limits.debugStringCount = static_cast<int32_t>(strings.size());
    limits.dataStringCount = static_cast<int32_t>(VM_DataStringCount());
    // Verified on each call and before any state is touched, so a refused buffer leaves the
    // current run as it was.
    const VMVerifyResult verified = VM_Verify(buffer, limits);
    if (!verified.ok)
    {
        if (error != nullptr)
        {
            *error = verified.message;
        }
        return false;
    }
    VMExec* current = g_vmCurrentRun;
    VMExec exec;
    exec.stack = static_cast<uint8_t*>(RUNNER_ALLOC(16384));
    exec.stackSize = 16384;
    exec.stackFromPool = false;
    exec.localsSupplied = 1;
    // The buffer works on the interrupted run's locals, self and other; the parameters self and
    // other count only when no run is active. The locals stay marked as supplied, so this run does
    // not free them.
    exec.locals = current != nullptr ? current->locals : nullptr;
    RunScope scope(exec);
    auto* bottom = reinterpret_cast<VMCallFrame*>(exec.StackEnd() - 16 - kVMFrameSize);
    std::memset(bottom, 0, sizeof *bottom);
    bottom->magic = kVMFrameMagic;
    bottom->frameOffset = -1;
    exec.self = current != nullptr ? current->self : self;
    exec.other = current != nullptr ? current->other : other;
    exec.buffer = &buffer;
    exec.args = reinterpret_cast<RValue*>(exec.StackEnd() - 16);
    exec.frame = bottom;
    exec.bottomOffset = exec.OffsetFromEnd(bottom);
    exec.name = "watch";
    // Ends a buffer that loops without end. The budget is only counted by the decoding loop, so
    // the buffer has to go through RunDebug.
    exec.instructionBudget = kVMDebugInstructionBudget;
    exec.verified = true;
    exec.stopOnError = true;
    exec.debugStrings = strings.data();
    exec.debugStringCount = static_cast<int32_t>(strings.size());
    LoadBuffer(&exec);
    if (exec.locals == nullptr)
    {
        exec.locals = NewLocals(buffer.LocalsCount());
        exec.localsSupplied = 0;
    }
    // Makes VMError cut this run and return instead of ending the process. It is destroyed before
    // scope, so suppression ends before the stack is released.
    const SuppressedErrorScope suppressed;
    g_errorPending = false;
    try
    {
        exec.RunDebug(result);
    }
    catch (const VKKFLException& exception)
    {
        // A script exception with no handler stops here and becomes a false result with its
        // message; it is not passed on to the debugger's caller.
        if (!exec.cutShort)
        {
            ReleaseOpenLevels(&exec, exec.instructionOffset, LevelState::Inside);
        }
        if (error != nullptr)
        {
            *error = exception.message();
        }
        return false;
    }
    if (g_errorPending && error != nullptr)
    {
        *error = "error in evaluation";
    }
    // The pending flag covers both a suppressed error and a spent instruction budget, since each
    // sets it before cutting the run.
    return !g_errorPending;
}

}  // namespace runner
