// Buffers as game logic meets them: a data file from wadgen started by the real program entry,
// whose compiled Create handler makes buffers through the buffer_* built-ins bound by name at
// load, and whose Step handler reads them back a frame later and ends the game. The end of the
// game frees every buffer.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BoundGame.h"
#include "Support/LoadedGameTest.h"
#include "Support/RunGameFile.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace buffer_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// What the two handlers saw, as text and in call order. The test compares it after the game has
// ended.
std::vector<std::string> g_seen;
// Starts at -1 so that a Create handler that never ran is not mistaken for one that got id 0.
double g_created = -1;
// Carries the id of the packed buffer from the Create handler to the Step handler.
double g_packed = -1;

NameIdSlot g_create{"buffer_create", 0};
NameIdSlot g_write{"buffer_write", 0};
NameIdSlot g_read{"buffer_read", 0};
NameIdSlot g_seek{"buffer_seek", 0};
NameIdSlot g_crc{"buffer_crc32", 0};
NameIdSlot g_md5{"buffer_md5", 0};
NameIdSlot g_compress{"buffer_compress", 0};
NameIdSlot g_decompress{"buffer_decompress", 0};
NameIdSlot g_base64{"buffer_base64_encode", 0};
NameIdSlot g_tell{"buffer_tell", 0};
// The null entry ends the list, so a new slot has to go in front of it.
NameIdSlot* g_builtinSlots[] = {&g_create,   &g_write,      &g_read,   &g_seek, &g_crc, &g_md5,
                                &g_compress, &g_decompress, &g_base64, &g_tell, nullptr};

// Calls a bound built-in and frees the arguments afterwards. A string passed in is therefore used
// up by the call, while a plain number such as an id can be passed again. The result is the
// caller's to free.
RValue Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    // The pointers are taken once args is complete; adding to the vector later could move its
    // elements and leave them dangling.
    std::vector<RValue*> pointers;
    for (RValue& arg : args)
    {
        pointers.push_back(&arg);
    }
    RValue result{};
    SetUndefined(&result);
    CallBuiltinByIndex(self, self, &result, static_cast<int>(args.size()), slot.id,
                       pointers.data());
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    return result;
}

// Takes over the value and frees it. Integers get a prefix for their kind, so an int64 of 5 reads
// "i64 5" and a real reads "5"; a wrong result kind thus fails the comparison too. Seventeen
// digits tell any two doubles apart.
std::string Describe(RValue v)
{
    char text[64];
    switch (GetValueKind(&v))
    {
        case kKindReal:
            std::snprintf(text, sizeof text, "%.17g", v.real);
            break;
        case kKindInt32:
            std::snprintf(text, sizeof text, "i32 %d", v.i32);
            break;
        case kKindInt64:
            std::snprintf(text, sizeof text, "i64 %lld", static_cast<long long>(v.i64));
            break;
        case kKindString:
        {
            std::string s = std::string("\"") + GetValueString(&v) + "\"";
            FreeValue(&v);
            return s;
        }
        default:
            std::snprintf(text, sizeof text, "kind %u", GetValueKind(&v));
    }
    FreeValue(&v);
    return text;
}

using runner::test::StringValue;

// Starts from a buffer of size 0, so the first write already has to grow it. The original buffer
// and the packed one are left alive for the Step handler.
void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    RValue id = Call(g_create, self, {Real(0), Real(kBufferGrow), Real(1)});
    g_created = id.real;
    Call(g_write, self, {id, Real(eBuffer_Text), StringValue("abc")});
    // The digests cover the buffer's size (4 after growing), so the count names the 3 bytes.
    g_seen.push_back(Describe(Call(g_crc, self, {id, Real(0), Real(3)})));
    g_seen.push_back(Describe(Call(g_md5, self, {id, Real(0), Real(3)})));
    Call(g_write, self, {id, Real(eBuffer_U32), Real(4294967295.0)});
    // 1 + 2^-11 lies exactly halfway between the half floats 1 and 1 + 2^-10, so the value read
    // back shows which way a tie is rounded.
    Call(g_write, self, {id, Real(eBuffer_F16), Real(1.0 + 1.0 / 2048)});
    g_seen.push_back(Describe(Call(g_tell, self, {id})));
    RValue packed = Call(g_compress, self, {id, Real(0), Real(-1)});
    g_packed = packed.real;
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    // A frame later the buffers are still there under their ids.
    RValue unpacked = Call(g_decompress, self, {Real(g_packed)});
    // Twelve base64 characters stand for 9 bytes: the packed data covered just what was written.
    g_seen.push_back(Describe(Call(g_base64, self, {unpacked, Real(0), Real(-1)})));
    // Skips the 3 bytes of "abc"; the two reads then follow the order of the writes.
    Call(g_seek, self, {unpacked, Real(0), Real(3)});
    g_seen.push_back(Describe(Call(g_read, self, {unpacked, Real(eBuffer_U32)})));
    g_seen.push_back(Describe(Call(g_read, self, {unpacked, Real(eBuffer_F16)})));
    int32_t capacity = 0;
    // The original, the packed and the unpacked buffer make three.
    g_seen.push_back("live " + std::to_string(Buffer_CountUsed(&capacity)));
    // Asks for the end of the game, so the Step handler records its results in one frame.
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_rowSlots[2] = {{"kfl_buf_Create", 100000}, {"kfl_buf_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_buf_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_buf_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

// The code count must match the number of rows in g_rows.
void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

wadgen::Bytes BufferGame()
{
    // The last number of each event is the index of its handler in g_rows: Create runs row 0 and
    // Step row 1.
    return runtest::OneObjectGame("buffers", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}});
}

}  // namespace

TEST(BufferGame, BuffersMadeInOneFrameAreReadInTheNextAndFreedWithTheGame)
{
    // Hooks and pending room are process-wide, so they are reset before the game and again after
    // it to keep this test apart from others.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();

    const wadgen::Bytes bytes = BufferGame();
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "buffers.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    EXPECT_EQ(g_created, 0.0);
    const std::vector<std::string> expected = {
        "3403398717",                            // the runner's CRC-32 of "abc"
        "\"900150983cd24fb0d6963f7d28e17f72\"",  // MD5 of "abc"
        "9",                                     // 3 + 4 + 2 bytes at alignment 1
        "\"YWJj/////wE8\"",                      // "abc", 0xFFFFFFFF, 0x3C01
        "i64 4294967295",
        "1.0009765625",  // 1 + 2^-11 rounded away from zero to 1 + 2^-10
        "live 3",
    };
    EXPECT_EQ(g_seen, expected);
    int32_t capacity = 0;
    EXPECT_EQ(Buffer_CountUsed(&capacity), 0) << "the game's end frees its buffers";

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace buffer_game_test
