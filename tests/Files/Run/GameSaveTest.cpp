// The saved-game queue and header: which queued load is applied, the reference a queued game
// buffer holds, saved games that are not ours, and the header read back from where it was
// written.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/GameSave.h"
#include "Files/Variable/GameGlobals.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>

namespace game_save_test
{

using namespace runner;
using namespace runner::test;

namespace
{

class GameSave : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitBufferFunctions();
        Buffer_FreeAll();
        ResetGameGlobals();
        g_errorSuppressed = false;
        g_errorPending = false;
    }
    void TearDown() override
    {
        GameSave_Reset();
        Buffer_FreeAll();
        FreeBuiltinFunctions();
        ResetGameGlobals();
    }

    // A buffer of 8 bytes whose first s32 is the given marker.
    static int32_t Marked(int32_t marker)
    {
        const int32_t id = Buffer_Create(8, kBufferFixed, 1);
        RValue v = Real(marker);
        Buffer_Get(id)->Write(eBuffer_S32, &v);
        return id;
    }

    std::string error;
};

TEST_F(GameSave, AQueuedBufferIsHeldUntilAppliedAndTheLastOneQueuedWins)
{
    const int32_t first = Marked(kGameSaveMarker);
    const int32_t second = Marked(851);
    g_gameGlobals.score = 12;

    EXPECT_FALSE(GameSave_LoadBuffer(40)) << "no buffer of that id";
    ASSERT_TRUE(GameSave_LoadBuffer(first));
    ASSERT_TRUE(GameSave_LoadBuffer(second));
    EXPECT_EQ(Buffer_Get(first)->RefCount(), 0) << "the buffer it replaced is let go";
    EXPECT_EQ(Buffer_Get(second)->RefCount(), 1);

    // Deleting the queued buffer in the same step is refused, not left dangling.
    CallBuiltin("buffer_delete", {Real(second)}, &error);
    EXPECT_EQ(error, "Cannot delete buffer, it's in use by 1 others");
    ASSERT_NE(Buffer_Get(second), nullptr);

    // Not our format: consumed from its start without changing the game; the game's own buffer
    // stays, and nothing is queued any more.
    Buffer_Get(second)->Seek(0, 4);
    EXPECT_FALSE(GameSave_ApplyQueuedLoad());
    EXPECT_EQ(g_gameGlobals.score, 12);
    ASSERT_NE(Buffer_Get(second), nullptr);
    EXPECT_EQ(Buffer_Get(second)->RefCount(), 0);
    EXPECT_FALSE(GameSave_ApplyQueuedLoad());
    EXPECT_FALSE(GameSave_SaveBuffer(40));
}

TEST_F(GameSave, TheHeaderReadsBackFromWhereItWasWrittenAndACutHeaderChangesNothing)
{
    const int32_t id = Buffer_Create(16, kBufferGrow, 1);
    IBuffer* buffer = Buffer_Get(id);
    buffer->Seek(0, 100);
    GameGlobals& g = g_gameGlobals;
    g.score = 4321;
    g.lives = 3;
    g.health = 62.5;
    g.showHealth = true;
    RValue caption{};
    MakeStringValue(&caption, "Points: ");
    ShareStringHolder(&g.captionScore, caption.str);
    FreeValue(&caption);
    GameSave_WriteGameState(buffer);
    const int32_t end = buffer->Position();
    RValue marker{};
    buffer->Peek(100, eBuffer_S32, &marker);
    EXPECT_EQ(ValueToInt32(&marker), kGameSaveMarker) << "written at the position, not at 0";

    ResetGameGlobals();
    buffer->Seek(0, 100);
    ASSERT_TRUE(GameSave_ReadGameState(buffer));
    EXPECT_EQ(buffer->Position(), end);
    EXPECT_EQ(g.score, 4321);
    EXPECT_EQ(g.lives, 3);
    EXPECT_EQ(g.health, 62.5);
    EXPECT_TRUE(g.showHealth);
    EXPECT_STREQ(g.captionScore->text, "Points: ");
    EXPECT_STREQ(g.captionLives->text, "Lives: ");

    // The same header cut before its last value.
    const int32_t cut = Buffer_Create(end - 100 - 4, kBufferFixed, 1);
    buffer->Copy(100, end - 100 - 4, Buffer_Get(cut), 0);
    ResetGameGlobals();
    EXPECT_FALSE(GameSave_ReadGameState(Buffer_Get(cut)));
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.health, 100.0);
}

TEST_F(GameSave, ARoomWithAPhysicsWorldRefusesTheSaveAndWritesNothing)
{
    g_roomSwitch.store.push_back(std::make_unique<CGameRoom>());
    g_roomSwitch.store.back()->physicsWorld = new CPhysicsWorld(0.1f, 30);
    const int32_t id = Buffer_Create(16, kBufferGrow, 1);
    const std::string raised = ErrorOf([&] { GameSave_SaveBuffer(id); });
    EXPECT_EQ(raised, "ERROR: game_save unavailable for rooms using physics");
    EXPECT_EQ(Buffer_Get(id)->Position(), 0);

    // With errors suppressed the save still fails: no incomplete saved game is reported saved.
    g_errorSuppressed = true;
    EXPECT_FALSE(GameSave_SaveBuffer(id));
    EXPECT_EQ(Buffer_Get(id)->Position(), 0);
    g_errorSuppressed = false;
    g_roomSwitch.store.clear();
}

}  // namespace

}  // namespace game_save_test
