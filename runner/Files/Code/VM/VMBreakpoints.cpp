/*
 * Swaps instruction words in and out of the bytecode so that chosen instructions stop the
 * interpreter. Breakpoints_Add only records an address and its word; Breakpoints_Patch puts the
 * break words in the code and Breakpoints_Unpatch takes them out. When the interpreter meets a
 * break word, VM_Breakpoint restores the code, may hold in the debugger's loop, runs the real
 * instruction and patches again. The table, the flags and the two hooks are plain globals without
 * locking.
 */
#include "Files/Code/VM/VMBreakpoints.h"

namespace runner
{

BreakpointEntry g_breakpoints[kBreakpointCount];
bool g_breakpointsChanging = false;
bool g_vmVersion2 = false;
bool g_vmDebuggerAttached = false;

namespace
{

VMPausedLoop s_pausedLoop = nullptr;
VMBreakCondition s_condition = nullptr;

// Linear search that leaves out the last entry. Searching for kBreakpointFree itself gives the
// first free entry, which is how Breakpoints_Add allocates.
BreakpointEntry* FindEntry(uintptr_t address)
{
    for (int i = 0; i < kBreakpointCount - 1; ++i)
    {
        if (g_breakpoints[i].address == address)
        {
            return &g_breakpoints[i];
        }
    }
    return nullptr;
}

}  // namespace

void Breakpoints_Clear()
{
    for (BreakpointEntry& entry : g_breakpoints)
    {
        entry.address = kBreakpointFree;
        entry.savedWord = 0;
    }
}

void Breakpoints_Add(uint8_t* address, int32_t conditionLength, uint8_t* condition)
{
    const auto key = reinterpret_cast<uintptr_t>(address);
    if (address == nullptr || FindEntry(key) != nullptr)
    {
        return;
    }
    BreakpointEntry* entry = FindEntry(kBreakpointFree);
    if (entry == nullptr)
    {
        return;
    }
    entry->address = key;
    entry->conditionLength = conditionLength;
    entry->condition = condition;
    // Saved before the break word goes in; the duplicate check above keeps a second add from
    // saving the break word as the original.
    entry->savedWord = VM_Read<uint32_t>(address);
}

void Breakpoints_Patch()
{
    for (int i = 0; i < kBreakpointCount - 1; ++i)
    {
        if (g_breakpoints[i].address != kBreakpointFree)
        {
            VM_Write<uint32_t>(reinterpret_cast<uint8_t*>(g_breakpoints[i].address), kVMBreakWord);
        }
    }
}

uint32_t Breakpoints_OriginalWord(const uint8_t* address)
{
    const uint32_t word = VM_Read<uint32_t>(address);
    if (word != kVMBreakWord)
    {
        return word;
    }
    const BreakpointEntry* entry = FindEntry(reinterpret_cast<uintptr_t>(address));
    return entry != nullptr ? entry->savedWord : word;
}

void Breakpoints_Unpatch()
{
    for (int i = 0; i < kBreakpointCount - 1; ++i)
    {
        if (g_breakpoints[i].address != kBreakpointFree)
        {
            VM_Write<uint32_t>(reinterpret_cast<uint8_t*>(g_breakpoints[i].address),
                               g_breakpoints[i].savedWord);
        }
    }
}

void VM_SetDebuggerHooks(VMPausedLoop pausedLoop, VMBreakCondition condition)
{
    s_pausedLoop = pausedLoop;
    s_condition = condition;
}

uint8_t* VM_Breakpoint(uint32_t, uint8_t* sp, const uint8_t*, VMExec* exec)
{
    const int32_t at = exec->instructionOffset;
    auto* address = const_cast<uint8_t*>(exec->codeBytes) + at;
    BreakpointEntry* entry = FindEntry(reinterpret_cast<uintptr_t>(address));
    if (entry == nullptr)
    {
        // A break word with no saved instruction: nothing to pause for and nothing to run.
        return sp;
    }
    bool stop = true;
    // The condition can only cancel the pause. The replaced instruction runs either way, and
    // without a usable condition the break stops.
    if (g_vmVersion2 && entry->condition != nullptr && entry->conditionLength > 0 &&
        s_condition != nullptr)
    {
        stop = s_condition(entry->condition, entry->conditionLength, exec);
    }
    exec->pc = at;
    // The saved words go back before the debugger holds the game: it may change the table.
    Breakpoints_Unpatch();
    if (stop && g_vmDebuggerAttached && s_pausedLoop != nullptr)
    {
        s_pausedLoop(exec);
    }
    // The restored instruction runs in the break's place.
    const uint32_t word = VM_Read<uint32_t>(address);
    // For a break at offset 8 over an 8-byte instruction, next is 16. pc moves there before the
    // handler runs, so a handler that changes pc has the last word.
    const int32_t next = at + VM_InstructionLength(word);
    if (word != kVMBreakWord && next <= exec->codeLength)
    {
        exec->pc = next;
        sp = g_vmOpcodeTable[VM_Slot(word)](word, sp, address + 4, exec);
    }
    else
    {
        exec->pc = next;
    }
    if (!g_breakpointsChanging)
    {
        Breakpoints_Patch();
    }
    return sp;
}

}  // namespace runner
