// Breakpoints, stepping and watch evaluation of the debugger link.
//
// The interpreter's breakpoint table (Files/Code/VM/VMBreakpoints.h) holds the entries; this file
// is the link's side of it. Addresses from the debugger are looked up in the runtime's own code
// bodies before anything is read or written there: an address must name an instruction of a
// code entry's bytecode. The code holds break words only between polls: every poll puts the
// saved words back before the debug server is polled and writes the break words again after it.
// Removing or clearing an entry puts its saved word back when the code still holds the break
// word, and frees the entry's condition.
//
// Code blocks (watches, and the conditions sent with breakpoints) are bytecode the debugger built:
//   counted text; u32 L and L bytes of bytecode; u32 G variable groups {counted name, u32 K,
//   K x {u32 kind, u32 offset}}; u32 F function groups {counted name, u32 K, K x u32 offset};
//   u32 S counted strings (the block's string table); u32 P u32 string-push offsets.
// The fix-ups bind names to this game's ids: a variable's id goes into the operand word after
// the instruction at the offset (its top 5 bits kept); a function's id goes into the operand word
// of the call instruction at the offset (both condition and watch blocks name the instruction;
// an offset that names the operand itself is taken as that operand); a string push at offset p
// becomes the word 0xC0070000 at p - 4 with the string's index as the operand at p. Every offset
// is checked against L, and the block runs only through the interpreter's verifier.
//
// Thread: the thread that polls the debug server.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class CCode;
class DebugReader;
class DebugWriter;
struct RValue;
struct VMExec;

// The code entry whose body holds the instruction at a debugger address; none when the address
// names no instruction of a body.
struct CodeAddress
{
    CCode* code = nullptr;
    uint8_t* address = nullptr;
    int32_t offset = 0;
};
std::optional<CodeAddress> Debug_FindCodeAddress(uint64_t address);

void Breakpoints_RestoreCode();
// Writes the break words unless a restart is pending.
void Breakpoints_InsertCode();
// Frees the entry at the address: its saved word goes back when the code holds the break word,
// its condition is freed.
void Breakpoints_Remove(uint64_t address);
// Frees every entry as Breakpoints_Remove does.
void Breakpoints_ClearAll();

// Command 9: u32 n, then n {u64 address, u32 set, with the new-format flag u32 length and the
// condition bytes}.
void Debug_SetBreakpoints(DebugReader& request, bool newFormat);

// The break handler's condition (the interpreter calls it for an entry with condition bytes):
// true when the break stops (the evaluation failed or its value is above 0.5).
bool Debug_BreakCondition(const uint8_t* condition, int32_t length, VMExec* exec);

// Command 6: the anchor from the current frame, then the mode; the game resumes.
void Debug_StepCommand(uint32_t mode);
// The source line of a run's position (-1 when unknown) and its depth over the chain of runs.
int32_t Debug_CurrentLine(const VMExec* exec);
int32_t Debug_CurrentDepth(const VMExec* exec);

// A code block read and fixed up, ready to run.
struct DebugCodeBlock
{
    std::string text;
    std::vector<uint8_t> code;
    std::vector<std::string> strings;
};
// Reads one block; nothing when the request ends early or an offset lies outside the code.
std::optional<DebugCodeBlock> Debug_ReadCodeBlock(DebugReader& request);
// Runs a block with the current frame's self, other and locals (a spare instance and fresh locals
// when none runs), errors suppressed, after the interpreter's verifier accepted it; false with
// "Unable to evaluate" in value when it fails.
bool Debug_EvaluateWatch(const DebugCodeBlock& block, RValue* value);
// Command 10: u32 n, then per watch u32 id, counted text, code block; writes u32 n, then per
// watch u32 id and the value record.
void Debug_EvaluateWatches(DebugReader& request, DebugWriter& reply);

}  // namespace runner
