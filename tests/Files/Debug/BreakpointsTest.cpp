// Breakpoints and code blocks of the debugger link on code bodies of their own: the poll cycle's
// restore and insert, adding and removing, addresses that name no instruction, conditions, and
// the fix-ups that bind a block's names.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/VM/VMBreakpoints.h"
#include "Files/Code/VM/VMTestSupport.h"
#include "Files/Code/VariableNames.h"
#include "Files/Debug/Breakpoints.h"
#include "Files/Debug/DebugPacket.h"
#include "Files/Debug/DebugSymbols.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace breakpoints_test
{

using namespace runner;
using namespace runner::test;

namespace
{

class Le
{
public:
    Le& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
        {
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    Le& U64(uint64_t v) { return U32(uint32_t(v)).U32(uint32_t(v >> 32)); }
    Le& Counted(const std::string& text)
    {
        U32(uint32_t(text.size() + 1));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return *this;
    }
    Le& Code(const std::vector<uint8_t>& code)
    {
        U32(uint32_t(code.size()));
        bytes.insert(bytes.end(), code.begin(), code.end());
        return *this;
    }
    std::vector<uint8_t> bytes;
};

uint32_t WordAt(const uint8_t* p)
{
    uint32_t w = 0;
    std::memcpy(&w, p, 4);
    return w;
}

// A breakpoint list of one entry (new format: with its condition bytes).
void SetOne(uint64_t address, bool set, const std::vector<uint8_t>& condition = {})
{
    Le list;
    list.U32(1).U64(address).U32(set ? 1 : 0).U32(uint32_t(condition.size()));
    list.bytes.insert(list.bytes.end(), condition.begin(), condition.end());
    DebugReader in(list.bytes);
    Debug_SetBreakpoints(in, true);
}

// A block whose code pushes the number (and nothing to bind).
std::vector<uint8_t> ConstantBlock(double value)
{
    wadgen::Assembler code;
    code.pushDouble(value)
        .conv(wadgen::bc::kDouble, wadgen::bc::kVariable)
        .ret(wadgen::bc::kVariable);
    Le block;
    block.Counted("value").Code(code.finish()).U32(0).U32(0).U32(0).U32(0);
    return block.bytes;
}

int g_pauses = 0;

class DebugBreakpoints : public VMTest
{
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        Breakpoints_ClearAll();
        g_pauses = 0;
    }
    void TearDown() override
    {
        Breakpoints_ClearAll();
        VM_SetDebuggerHooks(nullptr, nullptr);
        g_vmVersion2 = false;
        VMTest::TearDown();
    }
    static int UsedEntries()
    {
        int used = 0;
        for (const BreakpointEntry& entry : g_breakpoints)
        {
            used += entry.address != kBreakpointFree ? 1 : 0;
        }
        return used;
    }
};

}  // namespace

TEST_F(DebugBreakpoints, TheCodeHoldsBreakWordsOnlyBetweenRestoreAndInsert)
{
    wadgen::Assembler code;
    code.pushInt32(6)
        .pushImmediate(1)
        .binary(wadgen::bc::kOpAdd, wadgen::bc::kInt32, wadgen::bc::kInt32)
        .ret(wadgen::bc::kVariable);
    CCode* entry = MakeCode(code);
    auto* bytes = const_cast<uint8_t*>(entry->vmBody->Code());
    const uint64_t key = Debug_CodeKey(entry);
    ASSERT_EQ(key, reinterpret_cast<uint64_t>(bytes));
    const uint32_t first = WordAt(bytes);
    const uint32_t original = WordAt(bytes + 8);

    SetOne(key + 8, true);
    SetOne(key + 8, true);  // the same address twice: one entry
    EXPECT_EQ(UsedEntries(), 1);
    Breakpoints_InsertCode();
    EXPECT_EQ(WordAt(bytes + 8), kVMBreakWord);
    Breakpoints_RestoreCode();
    EXPECT_EQ(WordAt(bytes + 8), original);

    // Removed while the break word stands (the debugger thread's case): the word goes back.
    Breakpoints_InsertCode();
    SetOne(key + 8, false);
    EXPECT_EQ(UsedEntries(), 0);
    EXPECT_EQ(WordAt(bytes + 8), original);

    // Cleared while the break words stand: every word goes back.
    SetOne(key, true);
    SetOne(key + 8, true);
    Breakpoints_InsertCode();
    Breakpoints_ClearAll();
    EXPECT_EQ(UsedEntries(), 0);
    EXPECT_EQ(WordAt(bytes), first);
    EXPECT_EQ(WordAt(bytes + 8), original);
}

TEST_F(DebugBreakpoints, AddressesThatNameNoInstructionAreRefused)
{
    wadgen::Assembler code;
    code.pushInt32(6).ret(wadgen::bc::kVariable);  // the word at 4 is push's operand
    CCode* entry = MakeCode(code);
    const uint64_t key = Debug_CodeKey(entry);
    const uint64_t addresses[] = {key + 4, key + 2, key + 12, key - 4, 0, 0xFFFFFFFFFFFFFFF0ull,
                                  0x1000};
    for (const uint64_t address : addresses)
    {
        SCOPED_TRACE(address - key);
        SetOne(address, true);
        EXPECT_EQ(UsedEntries(), 0);
    }
    SetOne(key + 8, true);
    EXPECT_EQ(UsedEntries(), 1) << "the ret after the operand is an instruction";
}

TEST_F(DebugBreakpoints, AConditionStopsAboveHalf)
{
    g_vmVersion2 = true;
    g_vmDebuggerAttached = true;
    VM_SetDebuggerHooks([](VMExec*) { ++g_pauses; }, &Debug_BreakCondition);
    wadgen::Assembler code;
    code.pushImmediate(6)
        .conv(wadgen::bc::kInt32, wadgen::bc::kVariable)
        .ret(wadgen::bc::kVariable);
    CCode* entry = MakeCode(code);
    const uint64_t key = Debug_CodeKey(entry);
    struct Case
    {
        std::vector<uint8_t> condition;
        int pauses;
    };
    const Case cases[] = {
        {ConstantBlock(0.5), 0},
        {ConstantBlock(0.51), 1},
        {{}, 1},         // no condition: always
        {{1, 2, 3}, 1},  // a block that cannot be read stops
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        g_pauses = 0;
        SetOne(key, true, cases[i].condition);
        Breakpoints_InsertCode();
        const RunOutcome outcome = Run(entry);
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(outcome.result.real, 6.0) << "the saved instruction runs";
        EXPECT_EQ(g_pauses, cases[i].pauses);
        Breakpoints_RestoreCode();
        SetOne(key, false);
    }
}

TEST_F(DebugBreakpoints, BlockFixUpsBindNamesInsideTheCode)
{
    const int32_t variable = FindOrAddVariableId("dbg_fixup_total");
    RegisterBuiltinFunction(
        "dbg_fixup_fn", [](RValue*, VKObjectBase*, VKObjectBase*, int, RValue*) {}, 0, 0);
    int function = -1;
    ASSERT_TRUE(FindFunctionId("dbg_fixup_fn", &function));

    // push.v global <var>; call <fn>; push.ds <string>
    const std::vector<uint32_t> words = {
        0xC0050000u | 0xFFFBu, 0xA0000000u, 0xD9020000u, 0, 0x12345678u, 0};
    std::vector<uint8_t> code;
    for (const uint32_t w : words)
    {
        Le le;
        le.U32(w);
        code.insert(code.end(), le.bytes.begin(), le.bytes.end());
    }
    struct Case
    {
        uint32_t functionOffset;
        bool ok;
    };
    for (const Case& c : {Case{8, true}, Case{12, true}, Case{4, false}, Case{24, false}})
    {
        SCOPED_TRACE(c.functionOffset);
        Le block;
        block.Counted("text").Code(code);
        block.U32(1).Counted("dbg_fixup_total").U32(1).U32(0).U32(0);
        block.U32(1).Counted("dbg_fixup_fn").U32(1).U32(c.functionOffset);
        block.U32(1).Counted("hello");
        block.U32(1).U32(20);
        DebugReader in(block.bytes);
        const std::optional<DebugCodeBlock> read = Debug_ReadCodeBlock(in);
        ASSERT_EQ(read.has_value(), c.ok);
        if (!c.ok)
        {
            continue;
        }
        EXPECT_EQ(WordAt(read->code.data() + 4), 0xA0000000u | uint32_t(variable));
        EXPECT_EQ(WordAt(read->code.data() + 12), uint32_t(function))
            << "into the call's operand, whichever word the offset names";
        EXPECT_EQ(WordAt(read->code.data() + 16), 0xC0070000u);
        EXPECT_EQ(WordAt(read->code.data() + 20), 0u) << "the string's index stays";
        ASSERT_EQ(read->strings.size(), 1u);
        EXPECT_EQ(read->strings[0], "hello");
    }

    // Offsets outside the code refuse the block, whichever group names them.
    for (const uint32_t bad : {24u, 20u, 0x7FFFFFFCu})
    {
        SCOPED_TRACE(bad);
        Le block;
        block.Counted("text").Code(code);
        block.U32(1).Counted("dbg_fixup_total").U32(1).U32(0).U32(bad);
        block.U32(0).U32(0).U32(0);
        DebugReader in(block.bytes);
        EXPECT_FALSE(Debug_ReadCodeBlock(in).has_value());
    }
}

}  // namespace breakpoints_test
