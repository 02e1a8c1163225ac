// The breakpoint table of the interpreter: 256 entries, each remembering the instruction word a
// breakpoint replaced, its address and an optional condition (bytecode the debugger evaluates).
// The debugger link writes the break word 0xFFFF0000 over every used entry's instruction; the
// interpreter's break operation finds the entry, lets the debugger pause, and runs the saved
// instruction in its place.
//
// Thread: main thread (the debugger changes breakpoints between instructions).
#pragma once

#include "Files/Code/VM/VMTypes.h"

#include <cstdint>

namespace runner
{

constexpr int kBreakpointCount = 256;
constexpr uintptr_t kBreakpointFree = 0xFFFFFFFFu;

struct BreakpointEntry
{
    uint32_t savedWord = 0;
    uintptr_t address = kBreakpointFree;
    int32_t conditionLength = 0;
    uint8_t* condition = nullptr;  // memory-manager block with the condition's bytecode, or null
};

extern BreakpointEntry g_breakpoints[kBreakpointCount];
// Set while the debugger changes breakpoints: the break words are not written back.
extern bool g_breakpointsChanging;

// Every entry free, saved word 0 (conditions are left as they are).
void Breakpoints_Clear();
// A new breakpoint at address (the word there becomes its saved word) in the first free of the
// first 255 entries; nothing when the address is already there or no entry is free.
void Breakpoints_Add(uint8_t* address, int32_t conditionLength, uint8_t* condition);
// Writes the break word over every used entry's instruction.
void Breakpoints_Patch();
// The instruction word at address as the code has it without breakpoints: the saved word of a
// breakpoint there while its break word is written, else the word itself.
uint32_t Breakpoints_OriginalWord(const uint8_t* address);
// Writes every saved word back.
void Breakpoints_Unpatch();

// What the debugger link provides: the paused loop, and the condition evaluation (true: break).
using VMPausedLoop = void (*)(VMExec* exec);
using VMBreakCondition = bool (*)(const uint8_t* condition, int32_t length, VMExec* exec);
void VM_SetDebuggerHooks(VMPausedLoop pausedLoop, VMBreakCondition condition);
// The data file's version-2 flag (conditions are evaluated only with it).
extern bool g_vmVersion2;
// While set, every run uses RunDebug (a debugger is attached), and a break pauses in the loop.
extern bool g_vmDebuggerAttached;

// The break operation (extended operation 0).
uint8_t* VM_Breakpoint(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec);

}  // namespace runner
