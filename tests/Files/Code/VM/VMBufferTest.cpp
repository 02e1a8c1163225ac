/*
 * Checks how raw code bytes become something the interpreter can run: instruction lengths, the
 * offset and handler tables a buffer builds when prepared, the remapping of older opcodes, and
 * code bodies cut out of a file by their records. The breakpoint tests patch a break word over
 * live code and check that the covered instruction still runs. The breakpoint table, debugger
 * hooks and bytecode source are global, so the tests that set them also clear them. One further
 * test reads the script call stack through its built-in.
 */
#include "VMTestSupport.h"

#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VM/VMBreakpoints.h"

#include <gmock/gmock.h>

#include <cstring>

namespace vm_buffer_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// The length is the 4-byte word plus its operand: 8 more bytes for an int64 or double, 4 for an
// int32, a variable or a call. A short travels inside the word itself, and the break word counts
// as 4 whatever it covers.
TEST(VMBuffer, InstructionLengthFollowsTheOperandFlagAndType)
{
    struct Case
    {
        uint32_t word;
        int32_t length;
    };
    const Case cases[] = {
        {wadgen::makeWord(kOpPush, kVMTypeInt64), 12},
        {wadgen::makeWord(kOpPush, kVMTypeShort), 4},
        {wadgen::makeWord(kOpPush, kVMTypeDouble), 12},
        {wadgen::makeWord(kOpPush, kVMTypeInt32), 8},
        {wadgen::makeWord(kOpPushImmediate, 0), 4},
        {wadgen::makeWord(kOpCallId, kVMTypeInt32), 8},
        {wadgen::makeWord(kOpPush, kVMTypeVariable), 8},
        {kVMBreakWord, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(VM_InstructionLength(c.word), c.length);
    }
}

// The offset table has one entry per 4-byte word. Byte offset 12, for example, is entry 3 and
// gives instruction 2, because the first push takes two words.
TEST(VMBuffer, PrepareMapsOffsetsAndChoosesFastHandlers)
{
    wadgen::Assembler code;
    code.pushInt32(5);                                       // 0: 8 bytes
    code.conv(kVMTypeInt32, kVMTypeVariable);                // 8
    code.popVar(kInstLocal, 0);                              // 12: pop.v.v local
    code.callId(5, 0).callId(kScriptIdBase + 3, 0);          // 20, 28
    code.callId(499999, 1).callId(kExtensionIdBase + 1, 0);  // 36, 44
    code.branch(kOpBranch, "self");                          // 52
    const std::vector<uint8_t> bytes = code.finish();
    VMBuffer buffer(bytes, 1, 0);
    buffer.Prepare();
    ASSERT_TRUE(buffer.IsPrepared());
    EXPECT_EQ(buffer.InstructionCount(), 8);
    const int32_t* offsets = buffer.OffsetToIndex();
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], -1);  // the operand word of the push
    EXPECT_EQ(offsets[2], 1);
    EXPECT_EQ(offsets[3], 2);
    // The 56 code bytes make 14 words, so entry 14 lies just past the last one; it holds 0 and not
    // -1.
    EXPECT_EQ(offsets[static_cast<int>(bytes.size()) / 4], 0);
    const VMHandler* handlers = buffer.Handlers();
    // The operand types and the call id decide the handler. Ids of built-ins and scripts get a
    // direct one, while 499999 and extension ids go through the general DoCall.
    EXPECT_EQ(handlers[1], ConvIntToValueFast);
    EXPECT_EQ(handlers[2], PopLocalFast);
    EXPECT_EQ(handlers[3], CallBuiltinFast);
    EXPECT_EQ(handlers[4], CallScriptFast);
    EXPECT_EQ(handlers[5], DoCall);
    EXPECT_EQ(handlers[6], DoCall);
    EXPECT_EQ(handlers[7], DoBranch);
    // The handler table has one more entry than there are instructions, and that entry is null.
    EXPECT_EQ(handlers[8], nullptr);
}

// Two buffers over the same memory share one cached preparation, yet each has tables of its own at
// different addresses.
TEST(VMBuffer, BuffersOverOneBlockPrepareItOnceAndOwnTheirTables)
{
    wadgen::Assembler code;
    code.pushImmediate(1).popZ(kVMTypeInt32);
    const std::vector<uint8_t> block = code.finish();
    const int before = VM_PreparedCacheCount();
    auto first = std::make_unique<VMBuffer>(block.data(), static_cast<int32_t>(block.size()), 0, 0);
    VMBuffer second(block.data(), static_cast<int32_t>(block.size()), 0, 0);
    first->Prepare();
    second.Prepare();
    EXPECT_EQ(VM_PreparedCacheCount(), before + 1);
    EXPECT_NE(first->Handlers(), second.Handlers());
    EXPECT_EQ(first->Handlers()[0], second.Handlers()[0]);
    first.reset();
    // The cache entry goes with the first buffer although the second is still alive, so the second
    // cannot rely on it.
    EXPECT_EQ(VM_PreparedCacheCount(), before);
    // The second buffer's tables outlive the first.
    EXPECT_EQ(second.Handlers()[0], DoPushImmediate);
    EXPECT_EQ(second.OffsetToIndex()[1], 1);
}

TEST(VMBuffer, OlderCodeIsRemapped)
{
    // Old opcode 0x13 (a comparison, relation 3) becomes set with mode 3; old 0x17 a branch.
    std::vector<uint8_t> code(8);
    // The two operand types sit in bits 16 and 20 and must survive the remapping, while relation 3
    // moves from the opcode into the mode field.
    const uint32_t oldSet = 0x13000000u | (kVMTypeInt32 << 16) | (kVMTypeInt32 << 20);
    const uint32_t oldBranch = 0x17000002u;
    std::memcpy(code.data(), &oldSet, 4);
    std::memcpy(code.data() + 4, &oldBranch, 4);
    // The words are rewritten in place, so the results are read back from the same vector.
    VM_RemapOldCode(code);
    uint32_t set = 0;
    uint32_t branch = 0;
    std::memcpy(&set, code.data(), 4);
    std::memcpy(&branch, code.data() + 4, 4);
    EXPECT_EQ(VM_OpcodeByte(set), kOpSet);
    EXPECT_EQ(VM_Mode(set), 3u);
    EXPECT_EQ(VM_FirstType(set), kVMTypeInt32);
    EXPECT_EQ(VM_OpcodeByte(branch), 0x16u);
    // Only the opcode changes; the branch keeps its distance of 2.
    EXPECT_EQ(VM_BranchOffset(branch), 2);
}

TEST(VMBuffer, CodeBodiesOfBothRecordLayouts)
{
    std::vector<std::byte> file(64);
    const uint32_t word = 0x84000005u;  // push.i 5 (new layout); old: remapped from 0x04
    std::memcpy(file.data() + 32, &word, 4);
    CodeRecord record;
    record.codeOffset = 32;
    record.length = 4;
    record.localsCount = 3;
    // The word packs two fields: the low bits give the argument count 2, and what lies from bit 13
    // up is not part of it.
    record.argumentWord = 2 | (1 << 13);
    auto body = VM_MakeCodeBody(file, record, true);
    ASSERT_NE(body, nullptr);
    // In the new layout the body points straight into the file's bytes, so the file must outlive
    // it.
    EXPECT_EQ(body->Code(), reinterpret_cast<const uint8_t*>(file.data()) + 32);
    EXPECT_EQ(body->LocalsCount(), 3);
    EXPECT_EQ(body->ArgumentCount(), 2);
    auto old = VM_MakeCodeBody(file, record, false);
    ASSERT_NE(old, nullptr);
    EXPECT_NE(old->Code(), body->Code());  // a remapped copy
    record.length = 64;
    // Offset 32 plus length 64 ends at 96, beyond the 64-byte file, so no body is made.
    EXPECT_EQ(VM_MakeCodeBody(file, record, true), nullptr);
}

TEST(Breakpoints, AddKeepsTheFirstAndStopsAtTwoHundredFiftyFive)
{
    Breakpoints_Clear();
    std::vector<uint8_t> code(4 * 300, 0x84);
    uint8_t conditionA = 1;
    uint8_t conditionB = 2;
    Breakpoints_Add(code.data(), 1, &conditionA);
    // The address is already in the table, so this call changes nothing: the first condition stays
    // and slot 1 remains free.
    Breakpoints_Add(code.data(), 1, &conditionB);
    EXPECT_EQ(g_breakpoints[0].condition, &conditionA);
    EXPECT_EQ(g_breakpoints[1].address, kBreakpointFree);
    // Word i lands in slot i until slot 254 is taken; the remaining adds are dropped and slot 255
    // stays free.
    for (int i = 1; i < 300; ++i)
    {
        Breakpoints_Add(code.data() + 4 * i, 0, nullptr);
    }
    EXPECT_EQ(g_breakpoints[254].address, reinterpret_cast<uintptr_t>(code.data() + 4 * 254));
    EXPECT_EQ(g_breakpoints[255].address, kBreakpointFree);
    Breakpoints_Clear();
    EXPECT_EQ(g_breakpoints[0].address, kBreakpointFree);
    EXPECT_EQ(g_breakpoints[0].savedWord, 0u);
    // The condition is this test's own byte, not memory of the table's: a later clearing of the
    // table (a runner's start) must not free it.
    g_breakpoints[0].condition = nullptr;
    g_breakpoints[0].conditionLength = 0;
}

int g_pauses = 0;

TEST_F(VMTest, BreakpointPausesAndRunsTheSavedInstruction)
{
    Breakpoints_Clear();
    wadgen::Assembler code;
    code.pushImmediate(6).conv(kVMTypeInt32, kVMTypeVariable).ret(kVMTypeVariable);
    CCode* entry = MakeCode(code);
    // Patching writes the break word into the code itself, which is why the test looks at the
    // body's own bytes.
    auto* bytes = const_cast<uint8_t*>(entry->vmBody->Code());
    Breakpoints_Add(bytes, 0, nullptr);
    Breakpoints_Patch();
    EXPECT_EQ(VM_Read<uint32_t>(bytes), kVMBreakWord);
    g_pauses = 0;
    VM_SetDebuggerHooks([](VMExec*) { ++g_pauses; }, nullptr);
    // The breakpoint is hit in both runs, but only the run with a debugger attached calls the
    // hook, hence one pause in total.
    for (bool attached : {false, true})
    {
        SCOPED_TRACE(attached);
        g_vmDebuggerAttached = attached;
        const RunOutcome outcome = Run(entry);
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(outcome.result.real, 6.0);
        // Running the saved instruction must leave the break word in place, or the second pass
        // would not stop.
        EXPECT_EQ(VM_Read<uint32_t>(bytes), kVMBreakWord);
    }
    EXPECT_EQ(g_pauses, 1);
    VM_SetDebuggerHooks(nullptr, nullptr);
    // Unpatching comes first because the table holds the replaced words, and clearing it zeroes
    // them.
    Breakpoints_Unpatch();
    Breakpoints_Clear();
}

TEST_F(VMTest, ABufferPreparedUnderABreakpointRunsTheInstructionOnceItIsRemoved)
{
    // The first instruction has an operand: the break word is shorter than what it covers.
    Breakpoints_Clear();
    wadgen::Assembler code;
    code.pushInt32(6).conv(kVMTypeInt32, kVMTypeVariable).ret(kVMTypeVariable);
    CCode* entry = MakeCode(code);
    auto* bytes = const_cast<uint8_t*>(entry->vmBody->Code());
    Breakpoints_Add(bytes, 0, nullptr);
    Breakpoints_Patch();
    // The buffer is prepared while the break word hides the push. The length must come from the
    // saved word: 8 bytes, not 4, or the operand would count as a fourth instruction.
    entry->vmBody->Prepare();
    EXPECT_EQ(entry->vmBody->InstructionCount(), 3);
    EXPECT_EQ(entry->vmBody->OffsetToIndex()[1], -1) << "the operand word is no instruction";

    // With the breakpoint in place the run breaks and runs the saved instruction.
    RunOutcome outcome = Run(entry);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 6.0);

    Breakpoints_Unpatch();
    Breakpoints_Clear();
    // The same prepared buffer runs again, so its first entry must now lead to the restored push.
    outcome = Run(entry);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 6.0);
}

TEST_F(VMTest, DebugGetCallstackListsTheInnermostFrames)
{
    ScopedStackTraceFrame f1("a", 0);
    ScopedStackTraceFrame f2("b", 1);
    ScopedStackTraceFrame f3("c", -1);
    ScopedStackTraceFrame f4("d", 3);
    ScopedStackTraceFrame f5("e", 4);
    struct Case
    {
        int argc;
        int32_t maximum;
        std::vector<const char*> texts;
    };
    // A maximum of 2 gives the two innermost frames and a negative one gives none. With no
    // argument passed, the whole stack is listed. Lines are stored from 0 and shown from 1, and
    // line -1 shows the bare name.
    const Case cases[] = {
        {1, 2, {"e:5", "d:4"}},
        {1, -3, {}},
        {0, 0, {"e:5", "d:4", "c", "b:2", "a:1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maximum);
        RValue arg = Real(c.maximum);
        RValue result{{0}, 0, kKindUndefined};
        F_DebugGetCallstack(&result, nullptr, nullptr, c.argc, &arg);
        ASSERT_EQ(GetValueKind(&result), kKindArray);
        // The array is one longer than the list of frames, because a number always follows them.
        ASSERT_EQ(result.arr->length, static_cast<int>(c.texts.size()) + 1);
        for (size_t i = 0; i < c.texts.size(); ++i)
        {
            EXPECT_STREQ(GetValueString(result.arr->ElementAt(static_cast<int>(i))), c.texts[i]);
        }
        EXPECT_EQ(GetValueKind(result.arr->ElementAt(result.arr->length - 1)), kKindReal);
        FreeValue(&result);
    }
}

}  // namespace

namespace
{

TEST_F(VMTest, CodeRecordBodiesRunFromTheirEntryOffset)
{
    // Two instructions in the block; the entry starts at the second: push.i 9, ret.i.
    wadgen::Assembler block;
    block.pushImmediate(1).popZ(kVMTypeInt32).pushImmediate(9).ret(kVMTypeInt32);
    const std::vector<uint8_t> bytes = block.finish();
    std::vector<std::byte> file(16 + bytes.size());
    std::memcpy(file.data() + 16, bytes.data(), bytes.size());
    CodeRecord record;
    record.codeOffset = 16;
    record.length = static_cast<uint32_t>(bytes.size());
    // The first two instructions take 4 bytes each, so offset 8 is the push of 9. Starting at 0
    // would run the unused pair first.
    record.entryOffset = 8;
    record.localsCount = 2;
    // Argument count 1 in the low bits and flags 4 from bit 13 up, as the checks below read them
    // back.
    record.argumentWord = 1 | (4 << 13);
    CodeChunk chunk;
    chunk.newLayout = true;
    chunk.records.push_back(record);
    // The source must be set before the entry is built, since the constructor takes its bytecode
    // and counts from record 0.
    Code_SetBytecodeSource(file, &chunk);
    CCode entry(0, 0);
    ASSERT_TRUE(entry.HasBytecode());
    EXPECT_EQ(entry.entryOffset, 8u);
    EXPECT_EQ(entry.argumentCount, 1u);
    EXPECT_EQ(entry.localsCount, 2u);
    EXPECT_EQ(entry.flags, 4u);
    const RunOutcome outcome = Run(&entry, {Real(0)});
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 9.0);
    // The source refers to the local file and chunk, so it is withdrawn before they go out of
    // scope.
    Code_SetBytecodeSource({}, nullptr);
}

}  // namespace

}  // namespace vm_buffer_test
