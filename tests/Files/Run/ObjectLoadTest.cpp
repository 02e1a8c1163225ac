// The object types chunk through the real loader: the chunk pass builds the runtime's object
// table from it, and with the runtime's binder and a game function table the handlers run the
// game's native functions when instances are made.
#include "Entry/RuntimeBinder.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceRoomHooks.h"
#include "Files/Instance/InstanceSelection.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomInstanceHooks.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameHeader.h"
#include "Files/Script/Script_Main.h"
#include "LoaderTestSupport.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/Code.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace object_load_test
{

using namespace loadertest;
using namespace runner;

namespace
{

std::vector<std::string> g_calls;

// obj_base (Create, collision with obj_mid), obj_mid (child of obj_base, Step), an empty index,
// obj_leaf (child of obj_mid, PreCreate, and Create without an action).
std::vector<std::optional<wadgen::ObjectType>> TestObjects()
{
    wadgen::ObjectType base;
    base.name = "obj_base";
    base.depth = 7;
    base.solid = true;
    base.events = {{kEventCreate, 0, 0}, {kEventCollision, 1, 2}};
    wadgen::ObjectType mid;
    mid.name = "obj_mid";
    mid.parent = 0;
    mid.events = {{kEventStep, 0, 1}};
    wadgen::ObjectType leaf;
    leaf.name = "obj_leaf";
    leaf.parent = 1;
    leaf.persistent = true;
    leaf.events = {{kEventPreCreate, 0, 3}};
    return {base, mid, std::nullopt, leaf};
}

// What a row does besides recording its call, when a test sets it.
std::function<void()> g_rowAction;

void EventRow(const char* what, VKObjectBase* self, VKObjectBase* other)
{
    g_calls.push_back(std::string(what) + (self == other ? " self" : " other") + " " +
                      std::to_string(CurrentEvent().owner));
    if (g_rowAction)
    {
        g_rowAction();
    }
}

NameIdSlot g_rowSlots[4] = {{"kfl_Object_obj_base_Create_0", 100000},
                            {"kfl_Object_obj_mid_Step_0", 100001},
                            {"kfl_Object_obj_base_Collision_1", 100002},
                            {"kfl_Object_obj_leaf_PreCreate_0", 100003}};
GameFunctionRow g_rows[4] = {
    {"kfl_Object_obj_base_Create_0",
     AsGameFunction(+[](VKObjectBase* s, VKObjectBase* o) { EventRow("create", s, o); }),
     &g_rowSlots[0]},
    {"kfl_Object_obj_mid_Step_0",
     AsGameFunction(+[](VKObjectBase* s, VKObjectBase* o) { EventRow("step", s, o); }),
     &g_rowSlots[1]},
    {"kfl_Object_obj_base_Collision_1",
     AsGameFunction(+[](VKObjectBase* s, VKObjectBase* o) { EventRow("hit", s, o); }),
     &g_rowSlots[2]},
    {"kfl_Object_obj_leaf_PreCreate_0",
     AsGameFunction(+[](VKObjectBase* s, VKObjectBase* o) { EventRow("precreate", s, o); }),
     &g_rowSlots[3]},
};

wadgen::Bytes ObjectGame(uint8_t formatVersion = 17)
{
    return Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, Header(formatVersion));
        wadgen::CodeProgram program;
        for (const GameFunctionRow& row : g_rows)
        {
            wadgen::CodeEntry entry;
            entry.name = row.name;
            entry.bytecode.resize(16);
            program.code.push_back(entry);
        }
        wadgen::addCodeChunks(f, program, formatVersion);
        wadgen::addObjectsChunk(f, TestObjects(), formatVersion);
    });
}

class ObjectLoad : public testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_errorSuppressed = false;
        g_errorPending = false;
        ResetCurrentEvent();
        g_pendingRoom = -1;
        g_lastInstanceId = kFirstInstanceId - 1;
        // Instances are made in the running room, as start-up wires it.
        RoomInstances_FillHooks();
    }
    void TearDown() override
    {
        g_instanceRoomHooks = InstanceRoomHooks{};
        g_rowAction = nullptr;
        g_codeSwitchOn = true;
        g_argumentRelative = false;
        Instance_RemoveSelection();
        DeleteAllInstances();
        g_runningRoom = nullptr;
        ObjectLists_Free();
        Object_Free();
        Code_FreeTable();
        Code_SetGameFunctionTable(nullptr);
        g_eventCodeHooks = EventCodeHooks{};
        g_functionClassificationMask = ~uint64_t{0};
        g_version2 = false;
        Script_Free();
        FreeVariableRegistry();
        g_globalObject = nullptr;
    }

    // Loads the object game as the runner does: the runtime's binder with the test rows as the
    // game function table.
    testing::AssertionResult LoadWithRows()
    {
        rowTable_.codeCount = 4;
        rowTable_.rows = g_rows;
        auto header = Code_Load(rowState_, ObjectGame(), rowBinder_, rowLog_);
        if (!header)
        {
            return testing::AssertionFailure() << header.error().describe();
        }
        auto chunks = LoadGameData(rowState_, rowBinder_, rowLog_);
        if (!chunks)
        {
            return testing::AssertionFailure() << chunks.error().describe();
        }
        return testing::AssertionSuccess();
    }

    CGameRoom room;

private:
    GameFunctionTable rowTable_{};
    LoaderState rowState_;
    RecordingLog rowLog_;
    RuntimeBinder rowBinder_{rowState_, rowTable_, rowLog_};
};

}  // namespace

TEST_F(ObjectLoad, TheChunkPassBuildsTheObjectTable)
{
    LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    auto loaded = LoadBoth(state, ObjectGame(), binder, log);
    ASSERT_TRUE(loaded) << loaded.error().describe();

    EXPECT_EQ(g_objectCount, 5) << "four indices and the internal object";
    EXPECT_EQ(g_internalObjectIndex, 4);
    EXPECT_STREQ(Object_GetName(4), "__VKInternalObject__4");
    EXPECT_FALSE(Object_Exists(2));
    EXPECT_EQ(Object_FindIndex("obj_leaf"), 3);
    const CGameObject* base = FindGameObject(0);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->depth, 7);
    EXPECT_TRUE(base->IsSolid());
    const CGameObject* leaf = FindGameObject(3);
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(leaf->IsPersistent());
    ASSERT_NE(leaf->parent, nullptr);
    EXPECT_EQ(leaf->parent->index, 1);
    // Inherited from the grandparent, and the collision widened to the named type's child.
    ASSERT_NE(leaf->GetEvent(kEventCreate, 0), nullptr);
    EXPECT_EQ(leaf->GetEvent(kEventCreate, 0)->owner, 0);
    EXPECT_EQ(base->GetEvent(kEventCollision, 3), base->GetEvent(kEventCollision, 1));

    bool timed = false;
    for (const std::string& line : log.debug)
    {
        timed |= line.rfind("Collision Event time(microsecs)=", 0) == 0 && line.back() == '\n';
    }
    EXPECT_TRUE(timed);
}

TEST_F(ObjectLoad, ADamagedChunkStopsThePass)
{
    wadgen::Bytes file = ObjectGame();
    const size_t objt = DataOffsetOf(file, "OBJT");
    PutWord(file, objt + 4, 0x7FFFFFF0u);  // the first entry's offset points past the file
    LoaderState state;
    RecordingBinder binder;
    RecordingLog log;
    EXPECT_FALSE(LoadBoth(state, std::move(file), binder, log));
}

TEST_F(ObjectLoad, HandlersRunTheGameFunctionsOfTheirCodeIndices)
{
    ASSERT_TRUE(LoadWithRows());
    g_runningRoom = &room;
    CInstance* leaf = Instance_CreateDepth(3, 10, 20, 0, nullptr);
    ASSERT_NE(leaf, nullptr);
    // PreCreate is the leaf's own; Create comes from obj_base and runs as its event.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"precreate self 3", "create self 0"}));
    EXPECT_NE(leaf->instanceFlags & kInstanceCreated, 0u);

    g_calls.clear();
    CInstance* base = Instance_CreateDepth(0, 0, 0, 0, nullptr);
    ASSERT_NE(base, nullptr);
    PerformInstanceEvent(leaf, base, kEventStep, 0);
    PerformInstanceEvent(base, leaf, kEventCollision, 3);
    PerformInstanceEvent(base, base, kEventStep, 0);  // obj_base has no Step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"create self 0", "step other 1", "hit other 0"}));
}

TEST_F(ObjectLoad, HandlersRunThroughTheCodeTableAsExecuteCodeRunsThem)
{
    // The handlers of a loaded game run through the code table's hook: each one as ExecuteCode
    // runs its entry (the error flag cleared first, nothing while the code switch is off), with
    // argument_relative cleared, and the dispatch state back afterwards, also when the handler
    // raises the script exception.
    ASSERT_TRUE(LoadWithRows());
    g_runningRoom = &room;
    CInstance* leaf = Instance_CreateDepth(3, 10, 20, 0, nullptr);
    ASSERT_NE(leaf, nullptr);

    struct Inside
    {
        bool relative = true;
        bool pending = true;
        int32_t type = -1;
        int32_t depth = -1;
    } inside;
    g_rowAction = [&] {
        inside = {g_argumentRelative, g_errorPending, CurrentEvent().type, g_eventDepth};
    };
    g_calls.clear();
    g_argumentRelative = true;
    g_errorPending = true;
    PerformEvent(leaf, leaf, 3, kEventStep, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"step self 1"}));
    EXPECT_FALSE(inside.relative);
    EXPECT_FALSE(inside.pending) << "cleared before the handler runs";
    EXPECT_EQ(inside.type, kEventStep);
    EXPECT_EQ(inside.depth, 1);
    EXPECT_TRUE(g_argumentRelative);
    EXPECT_FALSE(g_errorPending) << "the flag of the handler's run is left";
    EXPECT_EQ(CurrentEvent().owner, -1);
    EXPECT_EQ(g_eventDepth, 0);

    const int32_t typeBefore = CurrentEvent().type;
    g_rowAction = [] { ReportRuntimeError("step failed"); };
    std::string raised;
    try
    {
        PerformEvent(leaf, leaf, 3, kEventStep, 0);
    }
    catch (const VKKFLException& exception)
    {
        raised = exception.message();
    }
    EXPECT_EQ(raised, "step failed");
    EXPECT_TRUE(g_argumentRelative);
    EXPECT_EQ(CurrentEvent().owner, -1);
    EXPECT_EQ(CurrentEvent().type, typeBefore);
    EXPECT_EQ(g_eventDepth, 0);

    g_rowAction = nullptr;
    g_calls.clear();
    g_codeSwitchOn = false;
    PerformEvent(leaf, leaf, 3, kEventStep, 0);
    EXPECT_TRUE(g_calls.empty()) << "no code runs while the code switch is off";
    g_codeSwitchOn = true;
    PerformEvent(leaf, leaf, 3, kEventStep, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"step self 1"}));

    // A handler that sets the relative flag leaves the caller's clear flag clear.
    g_argumentRelative = false;
    g_rowAction = [] { g_argumentRelative = true; };
    PerformEvent(leaf, leaf, 3, kEventStep, 0);
    EXPECT_FALSE(g_argumentRelative);
    g_rowAction = nullptr;

    // Another hook in place of the loaded game's runs every handler from then on, the whole set
    // of hooks emptied runs none, and the loaded game's hook back runs the rows again.
    static int hooked = 0;
    hooked = 0;
    g_calls.clear();
    g_eventCodeHooks.executeCode = [](CInstance*, CInstance*, CCode*, RValue*, int) {
        ++hooked;
        return true;
    };
    PerformEvent(leaf, leaf, 3, kEventStep, 0);
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(g_calls.empty());
    const EventCodeHooks loaded{g_eventCodeHooks.createCode, &ExecuteEventCode};
    g_eventCodeHooks = EventCodeHooks{};
    PerformEvent(leaf, leaf, 3, kEventStep, 0);
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(g_calls.empty());
    g_eventCodeHooks = loaded;
    PerformEvent(leaf, leaf, 3, kEventStep, 0);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"step self 1"}));
}

}  // namespace object_load_test
