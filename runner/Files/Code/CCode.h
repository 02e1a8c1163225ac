// CCode: one runnable piece of game code (an object event handler, a script, a room's creation
// code, a global script file) or a constant.
//
// Every code entry names its code by the code index of the data file, and runs it in one of two
// forms:
// - compiled: row i of the game function table, whose native function the entry runs. The row's
//   name decides the calling form: names beginning with "kfl_Script" or "kfl_GlobalScript" are
//   scripts, called with a result and arguments; every other row is event code, called with self
//   and other alone;
// - bytecode: the body of record i of the data file's CODE chunk, run by the interpreter.
// An index takes the compiled row when the table has one for it, unless the data file carries a
// bytecode body for the index under another name than the row's: the game logic then does not
// describe that data file, and the body runs. A data file's bytecode is outside input: a body runs
// only once the verifier has accepted it (VM_CodeBody).
//
// Every live entry is on the code list, newest first. Rooms keep their creation code in the code
// table by table index (AddCode). Entries are made while the data file loads and live until
// their owner is freed.
//
// Thread: main thread.
#pragma once

#include "Files/Code/CodeChunk.h"
#include "Files/Code/CodeGates.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/ProfilerScope.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace runner
{

class VMBuffer;

class CCode
{
public:
    // Builds the entry for a code index (bit 31 marks a constructor) and links it at the head of
    // the code list. kind is taken as a byte; the entry's kind becomes kind + 1.
    CCode(int codeIndex, unsigned kind);
    // Unlinks the entry from the code list unless keepInList is set.
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    // The entry's static struct, made on first use and kept (a collector root).
    VKObjectBase* GetStatics();

    // True when the entry runs bytecode: the data file's CODE record for its index has a body.
    bool HasBytecode() const { return bytecode != nullptr; }

    CCode* next = nullptr;  // code list link
    int32_t kind = 0;       // 1 or 2: code; 3: a constant
    uint8_t valid = 0;
    const char* sourceText = "";
    RValue constant{{0}, 0, kKindUnset};  // the value of a constant entry
    // The row's name, or the CODE record's in bytecode mode; null when there is neither.
    const char* name = nullptr;
    int32_t codeIndex = 0;  // without bit 31
    const GameFunctionRow* row = nullptr;
    // The row's native function when running the entry is a plain call of it with self and
    // other (a compiled event row of kind 1 or 2 with a function); null otherwise.
    GameEventFunction plainEvent = nullptr;
    uint8_t keepInList = 0;
    int32_t scriptFlag = 0;  // 1: the row runs in the script form
    uint32_t localsCount = 0;
    uint32_t argumentCount = 0;
    uint32_t flags = 0;  // bits 0-2: the record's call flags; bit 31: the entry is a constructor
    VKObjectBase* staticStruct = nullptr;
    // Bytecode mode: the CODE record, the body made from it when the entry first runs (the
    // verifier's verdict with it), the offset of the entry's first instruction in the body and
    // the debug line table (null when none). Compiled-mode entries have none of these.
    const CodeRecord* bytecode = nullptr;
    std::shared_ptr<VMBuffer> vmBody;
    bool bodyRefused = false;  // the verifier refused the body; it never runs
    std::string refusal;       // the verifier's message when it did
    uint32_t entryOffset = 0;
    const void* lineTable = nullptr;
};

constexpr uint32_t kCodeFlagConstructor = 0x80000000u;

// The game function table that code entries bind to; set by the loader before any entry is
// made. Null: entries get no row.
void Code_SetGameFunctionTable(const GameFunctionTable* table);
const GameFunctionTable* Code_GetGameFunctionTable();

// The data file's CODE records, whose bodies entries in bytecode mode run: the file block (which
// must outlive every entry), the records by code index and whether they have the newer layout.
// Set by the loader before the first entry is made; an empty set (the default) gives no entry a
// body.
void Code_SetBytecodeSource(std::span<const std::byte> file, const CodeChunk* records);
// The file block the bodies lie in and the records (null when none are set).
std::span<const std::byte> Code_GetBytecodeFile();
const CodeChunk* Code_GetBytecodeRecords();

// The code list: the newest entry and the number of live entries on it.
CCode* Code_GetList();
int Code_GetListCount();

// Appends a new entry for the code index to the code table (null for index -1) and returns its
// table index. A full table grows to (capacity x 3 + 1) / 2, an empty one to the game's code
// count.
int AddCode(int codeIndex, unsigned kind);
// The entry at a table index, null outside the table.
CCode* GetCodeByIndex(int tableIndex);
int Code_GetTableCount();
// Deletes every entry of the code table and empties it.
void Code_FreeTable();

// The runner's code switch: on at start, turned off by "-oldexec"; while off no code runs.
inline constexpr bool& g_codeSwitchOn = g_codeGates.codeSwitchOn;

// RunCode's usual case (CodeRun.h), inline for the event dispatcher: an entry with a plain event
// function (a compiled event row, found when the entry was made) and no bytecode, with the profiler
// off, is a plain call of that function. True when RunCode's work is done: that case, or a null
// entry or the code switch off, where nothing runs; false leaves the entry to RunCode. Like RunCode
// it clears the error-pending flag before any code runs.
inline bool RunPlainEventCode(VKObjectBase* self, VKObjectBase* other, CCode* code)
{
    if (!g_codeSwitchOn || code == nullptr)
    {
        return true;
    }
    g_errorPending = false;
    const GameEventFunction function = code->plainEvent;
    if (function == nullptr || code->bytecode != nullptr || g_profilerActive) [[unlikely]]
    {
        return false;
    }
    function(self, other);
    return true;
}

// True when a compiled function's name makes it a script ("kfl_Script..." or
// "kfl_GlobalScript...").
bool IsScriptFunctionName(const char* name);

}  // namespace runner
