// The CODE chunk writer, which also fills the chain words the VARI and FUNC entries walk.
#include "wadgen/Code.h"

#include <algorithm>
#include <string>

namespace wadgen
{

namespace
{

constexpr size_t kNewRecordSize = 20;
constexpr size_t kOldRecordSize = 8;

void putWord(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
    }
}

// Links the uses of one name: each chain word gets the distance to the next use.
// wordOffset: where the chain word lies after the use; mask: the distance bits of the word.
void linkChain(DataFile& file, std::vector<Bytes>& code, const std::vector<size_t>& starts,
               const std::vector<CodeRef>& uses, size_t wordOffset, uint32_t mask,
               uint32_t keptBits, const std::string& name)
{
    for (size_t i = 0; i < uses.size(); ++i)
    {
        const CodeRef& use = uses[i];
        if (use.entry >= code.size() || starts[use.entry] == SIZE_MAX ||
            size_t{use.offset} + wordOffset + 4 > code[use.entry].size())
        {
            file.fail("a use of \"" + name + "\" lies outside the bytecode");
            return;
        }
        int64_t distance = 0;
        if (i + 1 < uses.size())
        {
            const CodeRef& next = uses[i + 1];
            if (next.entry >= code.size() || starts[next.entry] == SIZE_MAX)
            {
                file.fail("a use of \"" + name + "\" lies outside the bytecode");
                return;
            }
            distance = static_cast<int64_t>(starts[next.entry] + next.offset) -
                       static_cast<int64_t>(starts[use.entry] + use.offset);
        }
        const size_t at = use.offset + wordOffset;
        uint32_t existing = 0;
        for (int b = 0; b < 4; ++b)
        {
            existing |= static_cast<uint32_t>(code[use.entry][at + b]) << (8 * b);
        }
        const uint32_t kept = mask == 0xFFFFFFFFu ? 0 : ((keptBits | existing) & ~mask);
        putWord(code[use.entry], at, kept | (static_cast<uint32_t>(distance) & mask));
    }
}

}  // namespace

CodeLayout addCodeChunk(DataFile& file, const CodeProgram& program, uint8_t formatVersion)
{
    const bool newLayout = formatVersion >= kNewCodeFormat;
    CodeLayout layout;
    std::vector<Bytes> code;
    for (const CodeEntry& entry : program.code)
    {
        code.push_back(entry.bytecode);
        layout.bytecode.push_back(file.newLabel());
    }

    // Chunk-relative start of each entry's bytecode (SIZE_MAX: no record).
    std::vector<size_t> starts(program.code.size(), SIZE_MAX);
    size_t position = 4 + 4 * program.code.size();
    size_t records = 0;
    for (const CodeEntry& entry : program.code)
    {
        records += entry.present ? 1 : 0;
    }
    if (newLayout)
    {
        position += kNewRecordSize * records;
    }
    for (size_t i = 0; i < program.code.size(); ++i)
    {
        if (!program.code[i].present)
        {
            continue;
        }
        if (!newLayout)
        {
            position += kOldRecordSize;
        }
        starts[i] = position;
        position += program.code[i].bytecode.size();
    }

    for (const Variable& v : program.variables)
    {
        linkChain(file, code, starts, v.uses, 4, newLayout ? 0x0FFFFFFFu : 0x1FFFFFFFu,
                  v.operandBits, v.name);
    }
    for (const Function& f : program.functions)
    {
        linkChain(file, code, starts, f.uses, newLayout ? 0 : 4, 0xFFFFFFFFu, 0, f.name);
    }

    file.addChunk("CODE", [&](ChunkWriter& w) {
        w.u32(static_cast<uint32_t>(program.code.size()));
        std::vector<Label> recordLabels;
        for (const CodeEntry& entry : program.code)
        {
            recordLabels.push_back(file.newLabel());
            if (entry.present)
            {
                w.recordRef(recordLabels.back());
            }
            else
            {
                w.nullRef();
            }
        }
        for (size_t i = 0; i < program.code.size(); ++i)
        {
            const CodeEntry& entry = program.code[i];
            if (!entry.present)
            {
                continue;
            }
            w.bind(recordLabels[i]);
            w.stringRefOrNull(entry.name);
            w.u32(static_cast<uint32_t>(code[i].size()));
            if (newLayout)
            {
                w.u16(entry.localsCount);
                w.u16(entry.argumentWord);
                w.relativeRef(layout.bytecode[i]);
                w.u32(entry.entryOffset);
            }
            else
            {
                w.bind(layout.bytecode[i]);
                w.bytes(code[i]);
            }
        }
        if (newLayout)
        {
            for (size_t i = 0; i < program.code.size(); ++i)
            {
                if (program.code[i].present)
                {
                    w.bind(layout.bytecode[i]);
                    w.bytes(code[i]);
                }
            }
        }
        if (w.size() != position)
        {
            file.fail("CODE layout does not match its planned size");
        }
    });
    return layout;
}

void addCodeChunks(DataFile& file, const CodeProgram& program, uint8_t formatVersion)
{
    const CodeLayout layout = addCodeChunk(file, program, formatVersion);
    addVariableChunk(file, program, layout, formatVersion);
    addFunctionChunk(file, program, layout, formatVersion);
}

}  // namespace wadgen

namespace wadgen
{

uint32_t addAssembledCode(CodeProgram& program, std::optional<std::string> name,
                          const Assembler& code, uint8_t formatVersion, uint16_t localsCount,
                          uint16_t argumentWord)
{
    const auto index = static_cast<uint32_t>(program.code.size());
    CodeEntry entry;
    entry.name = std::move(name);
    for (uint8_t byte : code.finish())
    {
        entry.bytecode.push_back(static_cast<std::byte>(byte));
    }
    entry.localsCount = localsCount;
    entry.argumentWord = argumentWord;
    program.code.push_back(std::move(entry));
    program.largestLocalCount = std::max<uint32_t>(program.largestLocalCount, localsCount);

    for (const Assembler::NameUse& use : code.variableUses())
    {
        auto found = std::find_if(program.variables.begin(), program.variables.end(),
                                  [&](const Variable& v) { return v.name == use.name; });
        if (found == program.variables.end())
        {
            Variable variable;
            variable.name = use.name;
            variable.instanceKind = use.instance;
            variable.variableId = use.instance == bc::kBuiltin ? bc::kBuiltin : 0;
            program.variables.push_back(variable);
            found = program.variables.end() - 1;
        }
        // The chain word is the reference operand, just after the instruction word.
        found->uses.push_back({index, use.offset});
    }
    for (const Assembler::NameUse& use : code.functionUses())
    {
        auto found = std::find_if(program.functions.begin(), program.functions.end(),
                                  [&](const Function& f) { return f.name == use.name; });
        if (found == program.functions.end())
        {
            program.functions.push_back({use.name, {}});
            found = program.functions.end() - 1;
        }
        // The newer layout's chain word is the use itself, the older one's the word after it:
        // both are the call's operand.
        const uint32_t at = formatVersion >= kNewCodeFormat ? use.offset + 4 : use.offset;
        found->uses.push_back({index, at});
    }
    return index;
}

}  // namespace wadgen
