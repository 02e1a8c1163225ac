/*
 * Decodes a span of bytecode into text, one instruction at a time. Debug_ListBytecode walks the
 * span by feeding the next offset it gets back into Debug_ListInstruction, which splits the
 * leading 32-bit word into an opcode, two type nibbles and low bits. Two opcode bits steer the
 * rest: one says that operand bytes follow the word, the other that the low bits hold a branch
 * displacement. No state is kept between calls, and names of functions, variables and strings are
 * looked up as each line is built.
 */
#include "Files/Code/VM/BytecodeListing.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VariableNames.h"
#include "Platform/Console.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace runner
{

namespace
{

// Bits of the opcode byte, not of the whole word. Opcodes 5 and 69, 128 and 192, 153 and 217
// differ only in the operand bit. Opcode 255 has both bits set, so the operand bit has to be
// tested before the branch bit.
constexpr uint32_t kOperandBit = 0x40;
constexpr uint32_t kBranchBit = 0x20;

struct MnemonicRow
{
    uint32_t opcode;
    const char* name;
};

constexpr MnemonicRow kMnemonics[] = {
    {5, "popv"},   {7, "conv"},     {8, "mul"},      {9, "div"},       {10, "rem"},
    {11, "mod"},   {12, "add"},     {13, "sub"},     {14, "and"},      {15, "or"},
    {16, "xor"},   {17, "neg"},     {18, "not"},     {19, "shl"},      {20, "shr"},
    {21, "set"},   {69, "pop"},     {128, "pushv"},  {132, "push.i"},  {134, "dup"},
    {153, "call"}, {217, "call"},   {156, "ret"},    {157, "exit"},    {158, "popz"},
    {182, "b"},    {183, "bt"},     {184, "bf"},     {186, "pushenv"}, {187, "popenv"},
    {192, "push"}, {193, "push.l"}, {194, "push.g"}, {195, "push.b"},
};

// Copies instead of casting, since the offset need not be aligned for a 32-bit read. The caller
// must already know that four bytes exist there.
uint32_t Word(std::span<const uint8_t> code, size_t at)
{
    uint32_t w = 0;
    std::memcpy(&w, code.data() + at, 4);
    return w;
}

// A formatted piece is cut at 511 characters. String operands bypass this and are added to the
// line directly, so their length is not limited here.
void Append(std::string& line, const char* format, auto... args)
{
    char piece[512];
    std::snprintf(piece, sizeof piece, format, args...);
    line += piece;
}

void PadTo(std::string& line, int column, int target)
{
    if (column < target)
    {
        line.append(size_t(target - column), ' ');
    }
}

}  // namespace

int32_t Bytecode_OperandSize(uint32_t type)
{
    switch (type)
    {
        case 0:
        case 3:
            return 8;
        case 1:
        case 2:
        case 4:
        case 5:
        case 6:
        case 7:
            return 4;
        // Type 15 lands here: its value sits in the low half of the instruction word, so no bytes
        // follow.
        default:
            return 0;
    }
}

const char* Bytecode_TypeSuffix(uint32_t type)
{
    switch (type)
    {
        case 0:
            return ".d";
        case 1:
            return ".f";
        case 2:
            return ".i";
        case 3:
            return ".l";
        case 4:
            return ".b";
        case 5:
            return ".v";
        case 6:
            return ".s";
        case 7:
            return ".ds";
        case 8:
            return ".~";
        case 9:
            return ".u";
        case 15:
            return ".e";
        default:
            return "";
    }
}

const char* Bytecode_Mnemonic(uint32_t opcode, uint32_t word)
{
    if (opcode == 255)
    {
        // The low half is signed: 0xFFFB reads as -5 and gives "setowner". Values outside -9 to -1
        // are a plain "break".
        switch (static_cast<int16_t>(word & 0xFFFF))
        {
            case -9:
                return "restorearef";
            case -8:
                return "savearef";
            case -7:
                return "setstatic";
            case -6:
                return "isstaticok";
            case -5:
                return "setowner";
            case -4:
                return "pushac";
            case -3:
                return "popaf";
            case -2:
                return "pushaf";
            case -1:
                return "chkindex";
            default:
                return "break";
        }
    }
    for (const MnemonicRow& row : kMnemonics)
    {
        if (row.opcode == opcode)
        {
            return row.name;
        }
    }
    return "unknown";
}

std::string Debug_ListInstruction(std::span<const uint8_t> code, int32_t offset, int32_t* next,
                                  std::span<const std::string> strings)
{
    std::string line;
    // Fewer than four bytes cannot hold a word. Handing back the code size with an empty line ends
    // the listing loop, so one to three trailing bytes get no line.
    if (offset < 0 || size_t(offset) + 4 > code.size())
    {
        *next = static_cast<int32_t>(code.size());
        return line;
    }
    const uint32_t w = Word(code, size_t(offset));
    const uint32_t opcode = w >> 24;
    const uint32_t type1 = (w >> 16) & 0xF;
    const uint32_t type2 = (w >> 20) & 0xF;
    int32_t end = offset + 4;
    if ((opcode & kOperandBit) != 0)
    {
        end += Bytecode_OperandSize(type1);
    }
    // Only the byte dump is clamped to the code. The unclamped end is still needed to tell whether
    // the operand is complete and to move past the instruction.
    const int32_t shown = std::min<int32_t>(end, static_cast<int32_t>(code.size()));
    Append(line, "[%08x] %08x : ", unsigned(offset), unsigned(w));
    for (int32_t i = offset; i < shown; ++i)
    {
        Append(line, "%02x", unsigned(code[size_t(i)]));
    }
    // Counts the whole instruction even when it is cut off. The longest one, 12 bytes, gives 11 +
    // 24 = 35, so at least one space comes before the mnemonic.
    int column = 11 + 2 * (end - offset);
    PadTo(line, column, 36);
    column = std::max(column, 36);
    const char* mnemonic = Bytecode_Mnemonic(opcode, w);
    line += mnemonic;
    column += static_cast<int>(std::strlen(mnemonic));
    // With the high bit set and the branch bit clear, one type is shown (0xC0 & 0xA0 is 0x80);
    // with both clear, two are (0x0C gives 0). Branches show none, because their displacement
    // overlaps the type nibbles.
    if ((opcode & 0xA0) == 0x80)
    {
        line += Bytecode_TypeSuffix(type1);
        column += 2;
    }
    else if ((opcode & 0xA0) == 0)
    {
        line += Bytecode_TypeSuffix(type1);
        line += Bytecode_TypeSuffix(type2);
        column += 4;
    }
    PadTo(line, column, 46);

    const bool operandThere = end <= static_cast<int32_t>(code.size());
    const size_t at = size_t(offset) + 4;
    // Opcode 132 has no operand bit, so without this case its value would not be shown.
    if (opcode == 132)
    {
        Append(line, "%d", int(static_cast<int16_t>(w & 0xFFFF)));
    }
    else if ((opcode & kOperandBit) != 0)
    {
        if (!operandThere)
        {
            // Cut off by the end of the code: no operand to show.
        }
        else if (type1 == 0)
        {
            double v = 0.0;
            std::memcpy(&v, code.data() + at, 8);
            Append(line, "%f", v);
        }
        else if (type1 == 1)
        {
            float v = 0.0f;
            std::memcpy(&v, code.data() + at, 4);
            Append(line, "%f", double(v));
        }
        else if (type1 == 2)
        {
            const auto v = static_cast<int32_t>(Word(code, at));
            BuiltinFunctionRecord* record = nullptr;
            BuiltinFunction function = nullptr;
            int argc = 0;
            // For opcode 217 the operand is a function index. It is range-checked before the
            // lookup, and an index without a record is printed as a number.
            if (opcode == 217 && v >= 0 && v < 100000 && v < GetBuiltinFunctionCount())
            {
                GetBuiltinRecord(v, &record, &function, &argc);
            }
            if (record != nullptr)
            {
                Append(line, "%s", GetBuiltinName(record));
            }
            else
            {
                Append(line, "%d", int(v));
            }
        }
        else if (type1 == 3)
        {
            int64_t v = 0;
            std::memcpy(&v, code.data() + at, 8);
            Append(line, "%lld", static_cast<long long>(v));
        }
        else if (type1 == 4)
        {
            line += Word(code, at) == 1 ? "true" : "false";
        }
        else if (type1 == 5)
        {
            const uint32_t v = Word(code, at);
            if ((v & 0x20000000u) != 0)
            {
                Append(line, "$%s$", GetVariableName(static_cast<int32_t>(v & 0x07FFFFFFu)));
            }
            else
            {
                line += "$unknown$";
            }
        }
        else if (type1 == 6)
        {
            // An index that finds no string leaves empty quotes, so the line keeps its form.
            const auto text = VM_DataString(Word(code, at));
            line += '"';
            line.append(text ? std::string(*text) : std::string());
            line += '"';
        }
        else if (type1 == 7)
        {
            const uint32_t index = Word(code, at);
            line += '"';
            if (index < strings.size())
            {
                line += strings[index];
            }
            line += '"';
        }
        else if (type1 == 15)
        {
            Append(line, "%d", int(static_cast<int16_t>(w & 0xFFFF)));
        }
    }
    else if ((opcode & kBranchBit) != 0)
    {
        // The displacement is a signed 23-bit count of words, measured from the branch itself,
        // with bit 22 as its sign. For 0x7FFFFE the subtraction gives -2, so a branch at offset 16
        // shows 16 - 8 = 8.
        int32_t words = static_cast<int32_t>(w & 0x7FFFFF);
        if ((words & 0x400000) != 0)
        {
            words -= 0x800000;
        }
        Append(line, "0x%08x", unsigned(offset + 4 * words));
    }
    line += "\n";
    *next = end;
    return line;
}

void Debug_ListBytecode(const char*, std::span<const uint8_t> code, tagIConsole& console,
                        std::span<const std::string> strings)
{
    int32_t offset = 0;
    while (offset >= 0 && size_t(offset) < code.size())
    {
        int32_t next = offset;
        const std::string line = Debug_ListInstruction(code, offset, &next, strings);
        // Passed as an argument, not as the format, because a listed string may contain percent
        // signs.
        console.Output("%s", line.c_str());
        // Stops the loop if the offset does not advance, instead of listing the same instruction
        // forever.
        if (next <= offset)
        {
            break;
        }
        offset = next;
    }
}

}  // namespace runner
