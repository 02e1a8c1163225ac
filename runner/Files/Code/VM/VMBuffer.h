// VMBuffer: one body of bytecode (a code entry's, or a buffer the debugger link sent), and the
// prepared form the normal run loop executes: one handler per instruction and a table from code
// word offsets to instruction indices.
//
// Preparation walks the code once per code block. The prepared-code cache remembers, by the full
// address of a code block, the buffer that prepared it; another buffer over the same block copies
// that buffer's tables into its own instead of walking the code again. Every buffer owns its own
// tables, so no table is shared and none outlives its buffer; a buffer that goes away takes its
// cache entry with it.
//
// Also here: the bodies of CODE records (older layouts have their opcodes remapped into a copy of
// the code) and the string tables that push operands of types 6 and 7 index.
//
// Thread: main thread.
#pragma once

#include "Files/Code/CodeChunk.h"
#include "Files/Code/StringChunk.h"
#include "Files/Code/VM/VMTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

class CCode;

class VMBuffer
{
public:
    // A buffer over code that lies elsewhere (the loaded data file); the bytes must outlive it.
    VMBuffer(const uint8_t* code, int32_t length, int32_t localsCount, int32_t argumentWord);
    // A buffer owning a copy of the code.
    VMBuffer(std::vector<uint8_t> code, int32_t localsCount, int32_t argumentWord);
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    // Makes the two tables available; idempotent. Called at the start of every run and after
    // every call and return that switches code.
    void Prepare();
    // Drops the tables and, when this buffer is the cache entry's owner, the entry.
    void ReleasePrepared();
    bool IsPrepared() const { return !handlers_.empty(); }

    const uint8_t* Code() const { return code_; }
    int32_t Length() const { return length_; }
    int32_t LocalsCount() const { return localsCount_; }
    int32_t ArgumentWord() const { return argumentWord_; }
    int32_t ArgumentCount() const { return argumentWord_ & 0x1FFF; }

    // Prepared tables (valid after Prepare): one handler per instruction plus a null entry; one
    // index per code word plus a final 0 (-1 for words inside an instruction).
    const VMHandler* Handlers() const { return handlers_.data(); }
    const int32_t* OffsetToIndex() const { return offsetToIndex_.data(); }
    int32_t InstructionCount() const { return static_cast<int32_t>(handlers_.size()) - 1; }

    // The word at a byte offset (little-endian).
    uint32_t WordAt(int32_t offset) const { return VM_Read<uint32_t>(code_ + offset); }

private:
    void BuildTables();

    const uint8_t* code_ = nullptr;
    int32_t length_ = 0;
    int32_t localsCount_ = 0;
    int32_t argumentWord_ = 0;
    std::vector<uint8_t> ownedCode_;  // empty when the code lies in the data file
    std::vector<VMHandler> handlers_;
    std::vector<int32_t> offsetToIndex_;
};

// The handler the preparation chooses for an instruction (a fast form or the slot's handler).
VMHandler VM_ChooseHandler(uint32_t word, const uint8_t* operand);

// The number of blocks the cache knows (tests).
int VM_PreparedCacheCount();

// ---- CODE record bodies
// --------------------------------------------------------------------------

// Rewrites code of the older layout in place: each instruction's opcode byte goes through the
// 32-entry remap table (keeping bits 29 to 31), and set gets its relation from the old opcode.
void VM_RemapOldCode(std::span<uint8_t> code);

// The body of a CODE record: a buffer over the block in the file (new layout), or over a remapped
// copy (older layout).
std::shared_ptr<VMBuffer> VM_MakeCodeBody(std::span<const std::byte> file, const CodeRecord& record,
                                          bool newLayout);

// ---- String tables
// -------------------------------------------------------------------------------

// The data file's string table, read by type-6 pushes. The file must outlive its use.
void VM_SetDataStrings(std::span<const std::byte> file, const StringTable& table);
// A table of texts used instead of the file's (tests and files without STRG).
void VM_SetDataStringList(std::vector<std::string> texts);
// Entry index of the data file's strings; nothing for an index out of range or a 0 entry.
std::optional<std::string_view> VM_DataString(uint32_t index);
uint32_t VM_DataStringCount();

}  // namespace runner
