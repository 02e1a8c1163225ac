/*
 * Holds bytecode bodies and turns each into the tables the run loop needs, and serves the strings
 * that pushes refer to. VM_MakeCodeBody wraps a CODE record, remapping a copy first for the older
 * layout; Prepare then either copies the tables of another buffer over the same block or has
 * BuildTables walk the code. The cache and the string source are function-local statics shared by
 * the whole program and not locked. A change to the bytes after Prepare is not seen by the tables
 * until ReleasePrepared and a new Prepare.
 */
#include "Files/Code/VM/VMBuffer.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/VM/VMBreakpoints.h"

#include <cstring>
#include <unordered_map>
#include <utility>

namespace runner
{

namespace
{

// The prepared-code cache: code block address -> the buffer that prepared it. Keys compare the
// whole address, so two blocks never meet in one entry.
using PreparedCodeCache = std::unordered_map<const uint8_t*, VMBuffer*>;

PreparedCodeCache& Cache()
{
    static PreparedCodeCache cache(8);
    return cache;
}

// Opcode remap of the older layout, by the low five bits of the old opcode byte.
constexpr uint8_t kOldOpcodeRemap[32] = {
    0x00, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13,
    0x14, 0x15, 0x15, 0x15, 0x15, 0x15, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1F,
};

struct DataStrings
{
    std::span<const std::byte> file;
    StringTable table;
    bool useList = false;
    std::vector<std::string> list;
};

DataStrings& Strings()
{
    static DataStrings strings;
    return strings;
}

}  // namespace

VMBuffer::VMBuffer(const uint8_t* code, int32_t length, int32_t localsCount, int32_t argumentWord)
    : code_(code), length_(length), localsCount_(localsCount), argumentWord_(argumentWord)
{}

VMBuffer::VMBuffer(std::vector<uint8_t> code, int32_t localsCount, int32_t argumentWord)
    : localsCount_(localsCount), argumentWord_(argumentWord), ownedCode_(std::move(code))
{
    // Set in the body because code_ must point into the member vector, after the move, and not
    // into the parameter.
    code_ = ownedCode_.data();
    length_ = static_cast<int32_t>(ownedCode_.size());
}

VMBuffer::~VMBuffer()
{
    ReleasePrepared();
}

void VMBuffer::ReleasePrepared()
{
    auto& cache = Cache();
    const auto found = cache.find(code_);
    // Only the owner erases the entry. A buffer that copied its tables, or whose entry was taken
    // over by another, must leave it alone.
    if (found != cache.end() && found->second == this)
    {
        cache.erase(found);
    }
    handlers_.clear();
    handlers_.shrink_to_fit();
    offsetToIndex_.clear();
    offsetToIndex_.shrink_to_fit();
}

VMHandler VM_ChooseHandler(uint32_t word, const uint8_t* operand)
{
    const uint32_t slot = VM_Slot(word);
    // Fast forms are matched on the full shape of the instruction; a word that differs in one
    // field falls through to the slot's general handler.
    if (slot == kSlotPop && VM_FirstType(word) == kVMTypeVariable &&
        VM_SecondType(word) == kVMTypeVariable && VM_HasOperand(word) &&
        VM_Immediate(word) == kInstLocal)
    {
        return PopLocalFast;
    }
    if (slot == kSlotConv && VM_Mode(word) == 0 && VM_FirstType(word) == kVMTypeInt32 &&
        VM_SecondType(word) == kVMTypeVariable)
    {
        return ConvIntToValueFast;
    }
    // The call target is fixed in the operand, so builtin or script can be decided once here
    // instead of on every run. A null operand, as for code cut off at its end, keeps the general
    // handler.
    if (slot == kSlotCall && VM_FirstType(word) == kVMTypeInt32 && VM_HasOperand(word) &&
        operand != nullptr)
    {
        const int32_t id = VM_Read<int32_t>(operand);
        if (id >= 0 && id < kScriptIdBase)
        {
            return CallBuiltinFast;
        }
        if (id >= kScriptIdBase && id <= kExtensionIdBase && id != 499999)
        {
            return CallScriptFast;
        }
    }
    return g_vmOpcodeTable[slot];
}

void VMBuffer::BuildTables()
{
    // The tables describe the code as it is without breakpoints: a break word written over an
    // instruction while the buffer is prepared stands for the instruction it saved, so that the
    // instruction still runs once the breakpoint is gone.
    const auto original = [this](int32_t offset) {
        return Breakpoints_OriginalWord(code_ + offset);
    };
    // Two passes: the first counts instructions, the second fills the tables. A 4-byte instruction
    // followed by an 8-byte one gives length 12, three words, two handlers plus null, and offsets
    // {0, 1, -1, 0}. A tail shorter than one word is ignored.
    const int32_t words = length_ / 4;
    int32_t count = 0;
    for (int32_t offset = 0; offset + 4 <= length_;)
    {
        ++count;
        offset += VM_InstructionLength(original(offset));
    }
    // The extra null entry also keeps handlers_ non-empty for code without instructions, which is
    // what IsPrepared tests.
    handlers_.assign(static_cast<size_t>(count) + 1, nullptr);
    offsetToIndex_.assign(static_cast<size_t>(words) + 1, 0);
    std::fill(offsetToIndex_.begin(), offsetToIndex_.begin() + words, -1);
    int32_t n = 0;
    for (int32_t offset = 0; offset + 4 <= length_; ++n)
    {
        const uint32_t word = original(offset);
        const int32_t size = VM_InstructionLength(word);
        offsetToIndex_[offset / 4] = n;
        // An operand cut off by the end of the code is not decoded.
        const uint8_t* operand = offset + size <= length_ ? code_ + offset + 4 : nullptr;
        handlers_[n] = VM_ChooseHandler(word, VM_HasOperand(word) ? operand : nullptr);
        offset += size;
    }
}

void VMBuffer::Prepare()
{
    if (IsPrepared())
    {
        return;
    }
    auto& cache = Cache();
    const auto found = cache.find(code_);
    // The same address is not enough: tables are copied only from a prepared buffer of equal
    // length, since they are sized by it.
    if (found != cache.end() && found->second != this && found->second->IsPrepared() &&
        found->second->length_ == length_)
    {
        handlers_ = found->second->handlers_;
        offsetToIndex_ = found->second->offsetToIndex_;
        return;
    }
    // Takes over an entry that did not qualify. Its former owner keeps its own tables, and its
    // ReleasePrepared will no longer match the entry.
    cache[code_] = this;
    BuildTables();
}

int VM_PreparedCacheCount()
{
    return static_cast<int>(Cache().size());
}

// ---- CODE record bodies
// --------------------------------------------------------------------------

void VM_RemapOldCode(std::span<uint8_t> code)
{
    for (size_t offset = 0; offset + 4 <= code.size();)
    {
        uint8_t* p = code.data() + offset;
        const uint32_t word = VM_Read<uint32_t>(p);
        const uint32_t oldOpcode = word >> 24;
        const uint32_t newOpcode = kOldOpcodeRemap[oldOpcode & 0x1F];
        uint32_t rewritten = (word & 0x00FFFFFFu) | ((oldOpcode & 0xE0u) | newOpcode) << 24;
        if (newOpcode == 0x15)
        {
            // The old layout had one opcode per comparison; the new one has a single opcode with
            // the relation in bits 8 to 15. Old low bits of 19 become opcode 0x15 with relation 3.
            rewritten = (rewritten & 0xFFFF00FFu) | (((oldOpcode & 0x1Fu) - 16u) & 0xFFu) << 8;
        }
        VM_Write<uint32_t>(p, rewritten);
        // Steps over whole instructions, so operand words are not remapped as if they were
        // opcodes.
        offset += static_cast<size_t>(VM_InstructionLength(word));
    }
}

std::shared_ptr<VMBuffer> VM_MakeCodeBody(std::span<const std::byte> file, const CodeRecord& record,
                                          bool newLayout)
{
    // The offset is tested first so that the subtraction cannot wrap. With a 100-byte file, offset
    // 90 and length 20, 20 exceeds the remaining 10 and there is no body.
    if (record.codeOffset > file.size() || record.length > file.size() - record.codeOffset)
    {
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data()) + record.codeOffset;
    if (newLayout)
    {
        return std::make_shared<VMBuffer>(bytes, static_cast<int32_t>(record.length),
                                          record.localsCount, record.argumentWord);
    }
    // The file's bytes are const and stay as loaded; the buffer owns the remapped copy. Locals
    // count and argument word are 0 here, not taken from the record.
    std::vector<uint8_t> copy(bytes, bytes + record.length);
    VM_RemapOldCode(copy);
    return std::make_shared<VMBuffer>(std::move(copy), 0, 0);
}

// ---- String tables
// -------------------------------------------------------------------------------

void VM_SetDataStrings(std::span<const std::byte> file, const StringTable& table)
{
    auto& strings = Strings();
    strings.file = file;
    strings.table = table;
    // Switches back from a list set earlier; whichever setter ran last decides the source.
    strings.useList = false;
    strings.list.clear();
}

void VM_SetDataStringList(std::vector<std::string> texts)
{
    auto& strings = Strings();
    strings.list = std::move(texts);
    strings.useList = true;
}

std::optional<std::string_view> VM_DataString(uint32_t index)
{
    const auto& strings = Strings();
    if (strings.useList)
    {
        if (index >= strings.list.size())
        {
            return std::nullopt;
        }
        // The view points into the stored list, so it is valid only until one of the two setters
        // replaces or clears that list.
        return std::string_view(strings.list[index]);
    }
    if (strings.file.empty())
    {
        return std::nullopt;
    }
    return StringTableEntry(strings.file, strings.table, index);
}

uint32_t VM_DataStringCount()
{
    const auto& strings = Strings();
    return strings.useList ? static_cast<uint32_t>(strings.list.size()) : strings.table.count;
}

}  // namespace runner
