// The debugger link's frames and replies in isolation: the reply builder, counted strings from
// the peer, read commands and batches, buffer pages, data-structure windows and contents, the
// message queue and the console capture.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Code/VariableNames.h"
#include "Files/Debug/DebugCommands.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/DebugPacket.h"
#include "Files/Debug/DebugRecords.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace debug_replies_test
{

using namespace runner;

namespace
{

// Builds requests as little-endian words, hands them to the reply code in the same process without
// a socket, and compares the answer word by word or as one byte vector. Le lays out each number
// low byte first; Frame and FrameOf put the four-word request header before the fields, and
// ReplyPayload checks the three-word reply header and leaves a reader at the payload. Payloads are
// read in the order they were written, so an added or dropped field shifts the reads after it. The
// link state, the buffers and the data-structure tables outlive a single test, so the tests clear,
// free or restore what they put there.
std::vector<uint8_t> Le(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> out;
    for (const uint32_t w : words)
    {
        for (int i = 0; i < 4; ++i)
        {
            out.push_back(static_cast<uint8_t>(w >> (8 * i)));
        }
    }
    return out;
}

// A request frame: the 16-byte header and the fields.
std::vector<uint8_t> Frame(uint32_t command, std::initializer_list<uint32_t> fields)
{
    // The third word is the length of the whole frame, header included: two fields give 16 + 4 * 2
    // = 24. The header test relies on this to make frames that are valid until one word is
    // altered.
    std::vector<uint8_t> frame = Le({kDebugMagic, 44, uint32_t(16 + 4 * fields.size()), command});
    const std::vector<uint8_t> rest = Le(fields);
    frame.insert(frame.end(), rest.begin(), rest.end());
    return frame;
}

RValue Real(double v)
{
    RValue value{{0}, 0, kKindReal};
    value.real = v;
    return value;
}

}  // namespace

// The total length is known only once the texts are written, so the second header word is filled
// in at the end. Here it is 30: 12 bytes of header, 4 + 3 for "ab" with its terminator, and 4 + 7
// for "<null>" with its own. A null pointer is sent as that text rather than as an empty string.
TEST(DebugPacket, ReplyLengthIsPatchedAndTextsAreCounted)
{
    DebugWriter out;
    out.BeginFrame(15);
    out.CountedString("ab");
    out.CountedString(static_cast<const char*>(nullptr));
    out.FinishFrame();
    std::vector<uint8_t> expected = Le({kDebugMagic, 12 + 7 + 11, 15, 3});
    // The explicit length of 3 takes in the literal's terminating NUL, which the counted string
    // both counts and sends.
    for (const char c : std::string("ab", 3))
    {
        expected.push_back(uint8_t(c));
    }
    const std::vector<uint8_t> null = Le({7});
    expected.insert(expected.end(), null.begin(), null.end());
    for (const char c : std::string("<null>", 7))
    {
        expected.push_back(uint8_t(c));
    }
    EXPECT_EQ(out.Vector(), expected);
}

// The count bounds the text, and a NUL inside the count ends it sooner: four counted bytes 'a', 0,
// 'c', 0 read as "a". When the count runs past the frame, or fewer than four bytes are left for
// the count itself, the result is an empty string and the reader is marked as failed.
TEST(DebugPacket, CountedStringsFromThePeerAreTakenByTheirCount)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        std::string text;
        bool failed;
    };
    const Case cases[] = {
        {{3, 0, 0, 0, 'a', 'b', 0}, "ab", false},
        {{2, 0, 0, 0, 'a', 'b'}, "ab", false},  // no NUL: still ends after the count
        {{4, 0, 0, 0, 'a', 0, 'c', 0}, "a", false},
        {{9, 0, 0, 0, 'a', 'b'}, "", true},  // a count past the frame
        {{1, 0}, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        DebugReader in(c.bytes);
        EXPECT_EQ(in.CountedString(), c.text);
        EXPECT_EQ(in.Failed(), c.failed);
    }
}

// A frame is accepted only when its length word equals the number of bytes held, in both
// directions, and its first two words match. A frame of 24 bytes with one byte added still says 24
// and is refused, just as 16 bytes claiming 20 are.
TEST(DebugPacket, RequestHeaderMustMatchItsFrame)
{
    struct Case
    {
        std::vector<uint8_t> frame;
        bool ok;
    };
    std::vector<uint8_t> longer = Frame(1, {7, 0});
    longer.push_back(0);
    const Case cases[] = {
        {Frame(3, {}), true},
        {Frame(1, {7, 0}), true},
        {Le({kDebugMagic, 43, 16, 3}), false},
        {Le({0xdeadc0de, 44, 16, 3}), false},
        {Le({kDebugMagic, 44, 20, 3}), false},  // claims more than it holds
        {Le({kDebugMagic, 44, 8, 3}), false},   // shorter than its header
        {longer, false},
        {Le({kDebugMagic, 44}), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        DebugRequestHeader header;
        EXPECT_EQ(Debug_ParseRequestHeader(cases[i].frame, &header), cases[i].ok);
    }
}

// The fields after the count are commands laid end to end, each followed by its own arguments: 15
// takes none, while 1 takes the two words 99 and 0. The answers are joined in the same way, each
// led by its command number but without a header of its own, so a batch can be split only by
// knowing each command's layout.
TEST(DebugCommands, BatchAnswersEachCommandInOneFrame)
{
    GetDebugLinkState().instanceUnderMouse = 100007;
    const std::vector<uint8_t> frame = Frame(19, {2, 15, 1, 99, 0});
    DebugWriter reply;
    Debug_BuildReadReply(19, frame, reply);
    DebugReader in(reply.Data());
    EXPECT_EQ(in.U32(), kDebugMagic);
    // The length word covers the batch as a whole, from the first header word to the last answer.
    EXPECT_EQ(in.U32(), reply.Size());
    EXPECT_EQ(in.U32(), 19u);
    EXPECT_EQ(in.U32(), 2u);
    EXPECT_EQ(in.U32(), 15u);
    EXPECT_EQ(in.U32(), 100007u);
    EXPECT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.U32(), 0u) << "not paused";
    EXPECT_EQ(in.U32(), 99u) << "the status echoes the tag";
    EXPECT_FALSE(in.Failed());
    // The link state is shared with the other tests, so the value set above must not stay behind.
    GetDebugLinkState().instanceUnderMouse = -1;
}

// A negative id still gets its entry: the id is echoed and followed by 0, so the number of entries
// in the reply matches the request.
TEST(DebugCommands, InstanceIdBelowZeroIsNotLookedUp)
{
    const std::vector<uint8_t> frame = Frame(7, {1, uint32_t(-5)});
    DebugWriter reply;
    Debug_BuildReadReply(7, frame, reply);
    // Skips the 12 bytes of the reply header and compares the payload alone.
    EXPECT_EQ(std::vector<uint8_t>(reply.Data().begin() + 12, reply.Data().end()),
              Le({1, uint32_t(-5), 0}));
}

// A page starts at page * 1024 and is cut at the buffer's end: page 2 of 3000 bytes starts at 2048
// and holds 952. A page number past the end is brought back to the last page, so page 7 gives the
// same window, and an empty buffer gives offset 0 and count 0. An unknown id is answered with
// 0xFFFFFFFF in place of the size, and the entry ends there.
TEST(DebugCommands, BufferPagesAreWindowsOf1024Bytes)
{
    const int32_t big = Buffer_Create(3000, 1, 1);
    const int32_t empty = Buffer_Create(0, 1, 1);
    // Must stop the test on failure, because the next line uses the buffer found under this id.
    ASSERT_GE(big, 0);
    uint8_t* data = Buffer_Get(big)->Data();
    for (int i = 0; i < 3000; ++i)
    {
        data[i] = static_cast<uint8_t>(i * 7);
    }
    struct Case
    {
        int32_t id;
        uint32_t page;
        bool found;
        uint32_t offset, count;
    };
    const Case cases[] = {
        {big, 0, true, 0, 1024},   {big, 2, true, 2048, 952},
        {big, 7, true, 2048, 952},  // past the end: the last page
        {empty, 3, true, 0, 0},    {9999, 0, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " page " << c.page);
        const std::vector<uint8_t> frame = Frame(16, {1, uint32_t(c.id), c.page});
        DebugWriter reply;
        Debug_BuildReadReply(16, frame, reply);
        DebugReader in(reply.Data());
        in.Skip(12);
        EXPECT_EQ(in.U32(), 1u);
        EXPECT_EQ(in.U32(), uint32_t(c.id));
        if (!c.found)
        {
            EXPECT_EQ(in.U32(), 0xFFFFFFFFu);
            continue;
        }
        const uint32_t size = in.U32();
        // Three words between the size and the offset are passed over without being checked here.
        in.Skip(12);
        EXPECT_EQ(in.U32(), c.offset);
        EXPECT_EQ(in.U32(), c.count);
        // The page's bytes are the last thing in the reply, so what is left must equal the count
        // exactly.
        EXPECT_EQ(in.Remaining(), c.count);
        if (c.count > 0)
        {
            EXPECT_EQ(in.U8(), static_cast<uint8_t>(c.offset * 7));
        }
        EXPECT_EQ(size, c.id == big ? 3000u : 0u);
    }

    // The request buffer itself takes the next id while it is answered: it is not paged.
    const int32_t next = Buffer_Create(16, 1, 1);
    // Freed at once because only the number is wanted: it is the id that the next buffer created
    // will be given.
    Buffer_Free(next);
    const std::vector<uint8_t> frame = Frame(16, {1, uint32_t(next), 0});
    DebugWriter reply;
    Debug_BuildReadReply(16, frame, reply);
    EXPECT_EQ(std::vector<uint8_t>(reply.Data().begin() + 12, reply.Data().end()),
              Le({1, uint32_t(next), 0xFFFFFFFFu}));
    Buffer_Free(big);
    Buffer_Free(empty);
}

// A start of -1 asks for everything if it fits: 50 elements are sent whole, while 120 give a count
// of 0, leaving the client to ask for windows. An explicit start gives the rest of the structure
// up to 50, so 120 from 100 gives 20. A start at or past the end gives 0 and is left as it was.
TEST(DebugRecords, DataStructureWindowsSendAtMostFifty)
{
    struct Case
    {
        int32_t size, start;
        uint32_t count;
        int32_t startAfter;
    };
    const Case cases[] = {
        {120, -1, 0, 0}, {120, 100, 20, 100}, {120, 130, 0, 130}, {120, 0, 50, 0},
        {50, -1, 50, 0}, {0, -1, 0, 0},       {3, 3, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " from " << c.start);
        DebugWriter out;
        // A copy, because the call writes the start back: -1 becomes 0, so that the caller can use
        // it as an index. The start is not part of the bytes sent, which are just the size and the
        // count.
        int32_t start = c.start;
        EXPECT_EQ(Debug_WriteDSWindow(out, c.size, &start), int32_t(c.count));
        EXPECT_EQ(start, c.startAfter);
        EXPECT_EQ(out.Vector(), Le({uint32_t(c.size), c.count}));
    }
}

// A stack is sent from the top down, so start 1 skips the 3.0 and sends 2.0, then 1.0. For a grid
// the start is a column: -1 asks for all of them, which works for 20 x 20 = 400 cells but gives no
// columns for 21 x 20 = 420, while an explicit start sends that one column, as many cells as the
// grid is high.
TEST(DebugRecords, StackAndGridContents)
{
    const int32_t stack = DS_StackTable().Allocate();
    DS_StackTable().slots[stack] = new CDS_Stack();
    for (const double v : {1.0, 2.0, 3.0})
    {
        const RValue value = Real(v);
        DS_StackTable().slots[stack]->Push(&value);
    }
    {
        DebugWriter out;
        Debug_WriteDSContents(out, kDebugDSStack, stack, 1);
        DebugReader in(out.Data());
        EXPECT_EQ(in.U32(), 3u);
        EXPECT_EQ(in.U32(), 2u);
        EXPECT_EQ(in.U32(), kKindReal);
        EXPECT_EQ(in.F64(), 2.0) << "one below the top first";
        EXPECT_EQ(in.U32(), kKindReal);
        EXPECT_EQ(in.F64(), 1.0);
        EXPECT_EQ(in.Remaining(), 0u);
    }
    DS_StackTable().Destroy(stack);

    struct Case
    {
        int32_t width, height, start;
        uint32_t columns;
        size_t cells;
    };
    const Case cases[] = {
        {20, 20, -1, 20, 400},
        {21, 20, -1, 0, 0},
        {20, 20, 3, 1, 20},
        {4, 5, 9, 1, 5},  // a column past the width is sent empty: undefined cells
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " from " << c.start);
        const int32_t grid = DS_GridCreate(c.width, c.height);
        DebugWriter out;
        Debug_WriteDSContents(out, kDebugDSGrid, grid, c.start);
        DebugReader in(out.Data());
        EXPECT_EQ(in.U32(), uint32_t(c.width));
        EXPECT_EQ(in.U32(), uint32_t(c.height));
        EXPECT_EQ(in.U32(), c.columns);
        size_t cells = 0;
        // Also stops on a failed read, so a record cut short ends the count instead of leaving the
        // loop to depend on the remaining size alone.
        while (in.Remaining() > 0 && !in.Failed())
        {
            const uint32_t kind = in.U32();
            // Cells differ in length: a real has eight bytes after its kind word and an undefined
            // cell has none. The next cell can be found only by looking at the kind.
            if ((kind & kKindMask) == kKindReal)
            {
                in.F64();
            }
            ++cells;
        }
        EXPECT_EQ(cells, c.cells);
        DS_GridTable().Destroy(grid);
    }

    // A structure that does not exist is answered with this one word, with no window or contents
    // after it.
    DebugWriter missing;
    Debug_WriteDSContents(missing, kDebugDSList, 12345, 0);
    EXPECT_EQ(missing.Vector(), Le({0xFFFFFFFFu}));
}

// The position must be inside the structure, and a refused write returns false. In a queue of two,
// position 1 is the last valid one, and 2 and -1 are refused; in a 2 x 3 grid, column 1, row 2 is
// the last cell, and column 2 or row 3 is outside. An index that holds no structure and an unknown
// family are refused as well.
TEST(DebugRecords, SettingAnElementStaysInsideTheStructure)
{
    const int32_t queue = DS_QueueTable().Allocate();
    DS_QueueTable().slots[queue] = new CDS_Queue();
    for (const double v : {5.0, 6.0})
    {
        const RValue value = Real(v);
        DS_QueueTable().slots[queue]->Enqueue(&value);
    }
    const int32_t grid = DS_GridCreate(2, 3);
    const RValue nine = Real(9.0);
    struct Case
    {
        uint32_t family;
        int32_t index, position, row;
        bool set;
    };
    const Case cases[] = {
        {kDebugDSQueue, queue, 1, 0, true},   {kDebugDSQueue, queue, 2, 0, false},
        {kDebugDSQueue, queue, -1, 0, false}, {kDebugDSGrid, grid, 1, 2, true},
        {kDebugDSGrid, grid, 2, 0, false},    {kDebugDSGrid, grid, 0, 3, false},
        {kDebugDSList, 777, 0, 0, false},     {9, 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.position << "," << c.row);
        EXPECT_EQ(Debug_SetDSValue(c.family, c.index, c.position, c.row, &nine), c.set);
    }
    // Positions count from the queue's head, not from the start of its storage, so position 1 is
    // found at head + 1.
    EXPECT_EQ(DS_QueueTable().slots[queue]->items[DS_QueueTable().slots[queue]->head + 1].real,
              9.0);
    EXPECT_EQ(DS_GridTable().slots[grid]->Cell(1, 2)->real, 9.0);
    DS_QueueTable().Destroy(queue);
    DS_GridTable().Destroy(grid);
}

// A record is the kind word and then a body whose length depends on the kind: one word for an
// int32, two for a real, three zero words for a null object, and nothing for undefined or unset. A
// reader that gets one length wrong misreads the values that follow.
TEST(DebugRecords, ValueRecordsByKind)
{
    struct Case
    {
        RValue value;
        std::vector<uint8_t> bytes;
    };
    RValue nullObject{{0}, 0, kKindObject};
    nullObject.obj = nullptr;
    RValue int32Value{{0}, 0, kKindInt32};
    int32Value.i32 = -2;
    RValue marked = Real(1.0);
    marked.kind |= kKindMarkList;
    // The mark stays in the kind word that is sent, yet the body is still chosen as for a real:
    // 1.0 is 0x3FF0000000000000, low word first.
    std::vector<uint8_t> markedBytes = Le({kKindMarkList, 0, 0x3FF00000});
    const Case cases[] = {
        {nullObject, Le({kKindObject, 0, 0, 0})},
        {int32Value, Le({kKindInt32, uint32_t(-2)})},
        {RValue{{0}, 0, kKindUndefined}, Le({kKindUndefined})},
        {RValue{{0}, 0, kKindUnset}, Le({kKindUnset})},
        {marked, markedBytes},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        DebugWriter out;
        Debug_WriteValue(out, &cases[i].value);
        EXPECT_EQ(out.Vector(), cases[i].bytes);
    }
}

// Two separate limits: a full queue takes no further message, and a single message is cut to 511
// characters instead of being refused.
TEST(DebugLinkQueue, MessagesAreBoundedAndCut)
{
    DebugLinkState& s = GetDebugLinkState();
    // The queue is shared with whatever ran before, and the size checks below count from empty.
    s.messages.clear();
    for (int i = 0; i < kDebugMaxMessages + 1; ++i)
    {
        Debug_QueueMessage(2, "Room switch from %s to %s", "a", "b");
    }
    EXPECT_EQ(s.messages.size(), size_t(kDebugMaxMessages)) << "the 4097th is dropped";
    s.messages.clear();
    const std::string longText(600, 'x');
    Debug_QueueMessage(1, "%s", longText.c_str());
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].text.size(), 511u);
    s.messages.clear();
}

// A line is kept whole or dropped whole, never cut. Dropping one does not close the capture: after
// the 767 characters are refused, a shorter line that fits is still added.
TEST(DebugLinkQueue, CaptureDropsALineThatWouldPassItsLimit)
{
    DebugLinkState& s = GetDebugLinkState();
    s.capture.clear();
    const std::string first(32000, 'a');
    Debug_CaptureOutput(first.c_str());
    Debug_CaptureOutput(std::string(767, 'b').c_str());  // 32,767: one past the limit
    EXPECT_EQ(s.capture.size(), 32000u);
    Debug_CaptureOutput(std::string(766, 'c').c_str());  // exactly 32,766 fits
    EXPECT_EQ(s.capture.size(), 32766u);
    DebugWriter out;
    Debug_WriteCapture(out);
    // Four bytes of count, then the 32,766 characters and their terminator.
    EXPECT_EQ(out.Size(), 4u + 32767u);
    EXPECT_TRUE(s.capture.empty()) << "the capture is emptied once sent";
}

namespace
{

// A request frame whose fields are u32 and u64 words as given (a u64 as two words, low first).
std::vector<uint8_t> FrameOf(uint32_t command, const std::vector<uint32_t>& fields)
{
    std::vector<uint8_t> frame = Le({kDebugMagic, 44, uint32_t(16 + 4 * fields.size()), command});
    for (const uint32_t w : fields)
    {
        const std::vector<uint8_t> word = Le({w});
        frame.insert(frame.end(), word.begin(), word.end());
    }
    return frame;
}

// Takes two entries of the field list, so the length FrameOf works out from the number of words
// stays right. For example, 0x100000002 is stored as 2 and then 1.
void PutU64(std::vector<uint32_t>& fields, uint64_t v)
{
    fields.push_back(static_cast<uint32_t>(v));
    fields.push_back(static_cast<uint32_t>(v >> 32));
}

// The debugger protocol names objects by their address, so the tests can compare the echoed
// reference with the pointer itself.
uint64_t Ref(const void* object)
{
    return reinterpret_cast<uint64_t>(object);
}

// The reply of a read command, its header checked; the reader stands at the payload.
DebugReader ReplyPayload(uint32_t command, const std::vector<uint8_t>& frame, DebugWriter& reply)
{
    // The writer belongs to the caller, so the reply's bytes stay alive for as long as the
    // returned reader is used.
    Debug_BuildReadReply(command, frame, reply);
    DebugReader in(reply.Data());
    EXPECT_EQ(in.U32(), kDebugMagic);
    EXPECT_EQ(in.U32(), reply.Size());
    EXPECT_EQ(in.U32(), command);
    return in;
}

}  // namespace

// Command 8: a struct's own variables and then its prototype's, unset slots left out; a zero
// reference and a reference to no live object answer u32 0.
TEST(DebugCommands, StructRecordsWalkThePrototypeChain)
{
    VKObjectBase* proto = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    VKObjectBase* object = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    // The link that makes the inherited variable part of this object's record; it is undone before
    // the objects are freed.
    object->prototype = proto;
    *object->FindOrAddProperty(FindOrAddVariableId("dbgOwn")) = Real(1);
    *object->FindOrAddProperty(FindOrAddVariableId("dbgOwnUndefined")) =
        RValue{{0}, 0, kKindUndefined};
    object->GetPropertySlot(FindOrAddVariableId("dbgOwnUnset"));  // an unset slot
    RValue* text = proto->FindOrAddProperty(FindOrAddVariableId("dbgInherited"));
    MakeStringValue(text, "from the prototype");

    // A reference no live object has: the prototype's address past its end.
    const uint64_t stale = Ref(proto) + 1;
    std::vector<uint32_t> fields = {3};
    PutU64(fields, Ref(object));
    PutU64(fields, 0);
    // Objects hold pointers and are aligned for them, so an address one higher cannot be the start
    // of another live object.
    PutU64(fields, stale);
    DebugWriter reply;
    DebugReader in = ReplyPayload(8, FrameOf(8, fields), reply);
    EXPECT_EQ(in.U32(), 3u);
    EXPECT_EQ(in.U64(), Ref(object));
    // A reference that was found is followed by 1 and then the number of variables; for the other
    // two entries a 0 stands here and ends the entry.
    EXPECT_EQ(in.U32(), 1u);
    // Must stop the test on failure, because the loop below reads exactly three variables.
    ASSERT_EQ(in.U32(), 3u)
        << "two own variables and the inherited one; the unset slot is left out";
    std::vector<std::string> names;
    // Values are looked up by name, because the order of the two own variables is not something
    // the test relies on; only the inherited one's place at the end is checked.
    std::map<std::string, uint32_t> kinds;
    std::map<std::string, std::string> values;
    for (int i = 0; i < 3; ++i)
    {
        // Each variable is its name, its kind and a body that fits the kind. An undefined one has
        // no body, so neither branch below reads anything for it.
        const std::string name = in.CountedString();
        names.push_back(name);
        kinds[name] = in.U32();
        if (kinds[name] == kKindReal)
        {
            values[name] = std::to_string(in.F64());
        }
        else if (kinds[name] == kKindString)
        {
            values[name] = in.CountedString();
        }
    }
    EXPECT_EQ(names.back(), "dbgInherited") << "the prototype's variables come after the own";
    EXPECT_EQ(kinds["dbgOwn"], kKindReal);
    EXPECT_EQ(values["dbgOwn"], std::to_string(1.0));
    EXPECT_EQ(kinds["dbgOwnUndefined"], kKindUndefined);
    EXPECT_EQ(kinds["dbgInherited"], kKindString);
    EXPECT_EQ(values["dbgInherited"], "from the prototype");
    EXPECT_EQ(in.U64(), 0u);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.U64(), stale);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(in.Failed());
    // Unlinked first, so that freeing one object cannot reach the other through the prototype.
    object->prototype = nullptr;
    FreeObjectNow(object, false);
    FreeObjectNow(proto, false);
}

// Command 12: an array's length twice around a zero and its values in order; a reference that
// is no array answers length 0 and no values.
TEST(DebugCommands, ArraysAnswerTheirLengthAndValues)
{
    RValue array = runner::test::Array(CreateArrayObject());
    ASSERT_TRUE(array.arr->Grow(2));
    // Sets only the number: the element's kind is left as Grow made it, and the reply is expected
    // to show it as a real.
    array.arr->ElementAt(0)->real = 5;
    MakeStringValue(array.arr->ElementAt(1), "x");
    VKObjectBase* notArray = AllocateObject(0, kKindUnset, kObjectKindStruct, false);

    std::vector<uint32_t> fields = {2};
    PutU64(fields, Ref(array.arr));
    fields.push_back(uint32_t(-1));  // ignored
    PutU64(fields, Ref(notArray));
    // The second word of each entry has no effect on the answer, whether it is -1 as above or 7
    // here.
    fields.push_back(7);
    DebugWriter reply;
    DebugReader in = ReplyPayload(12, FrameOf(12, fields), reply);
    EXPECT_EQ(in.U32(), 2u);
    EXPECT_EQ(in.U64(), Ref(array.arr));
    // The length comes twice with a zero between, and then as many values as the length says.
    EXPECT_EQ(in.U32(), 2u);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.U32(), 2u);
    EXPECT_EQ(in.U32(), kKindReal);
    EXPECT_EQ(in.F64(), 5.0);
    EXPECT_EQ(in.U32(), kKindString);
    EXPECT_EQ(in.CountedString(), "x");
    EXPECT_EQ(in.U64(), Ref(notArray));
    // The length, the zero and the length again, all 0, with no values after them.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(in.U32(), 0u);
    }
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(in.Failed());
    // No value holds this struct, so it is freed directly, while the array is released through the
    // value that holds it.
    FreeObjectNow(notArray, false);
    FreeValue(&array);
}

// Command 18 without a graphics device or with ids that name nothing: s32 -1 per entry.
TEST(DebugCommands, ImagesOfMissingSurfacesAndTexturesAnswerMinusOne)
{
    // The count is followed by pairs of an id and a word that selects what the id refers to, 0 for
    // a surface. The three pairs are 4242 with 0, -1 with 0 and 9999 with 1.
    const std::vector<uint32_t> fields = {3, 4242, 0, uint32_t(-1), 0, 9999, 1};
    DebugWriter reply;
    DebugReader in = ReplyPayload(18, FrameOf(18, fields), reply);
    EXPECT_EQ(in.U32(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(in.S32(), -1) << i;
    }
    // A missing image is its -1 alone: no size or pixel data follows, so a reader must go straight
    // on to the next entry.
    EXPECT_EQ(in.Remaining(), 0u);
}

}  // namespace debug_replies_test
