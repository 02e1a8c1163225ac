// Physics in a running game: a wadgen data file whose room has a physics world, with a static
// floor and a falling box of physics object types, started as `runner -game FILE` headless. The
// bodies move their instances in the frame step and contacts arrive as Collision events.
#include "Files/Code/GameFunctionTable.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/LoadedGameTest.h"
#include "Support/RunGameFile.h"
#include "Support/SpriteTable.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace physics_game_test
{

using namespace runner;

namespace
{

constexpr int kFrames = 90;

struct Trace
{
    int frame = 0;
    // Per frame: Collision events of the box and of the floor; the box's contact points.
    std::map<int, int> boxEvents;
    std::map<int, int> floorEvents;
    std::vector<int> points;
    float boxY = 0.0f;
    float boxAngle = 0.0f;
    bool boxHadBody = false;
} g_trace;

void BoxCreate(VKObjectBase* self, VKObjectBase*)
{
    // Two library steps a frame: the contact of both merges into one record.
    g_runningRoom->physicsWorld->updateSpeed = 120;
    g_trace.boxHadBody = static_cast<CInstance*>(self)->physicsObject != nullptr;
}

void BoxStep(VKObjectBase* self, VKObjectBase*)
{
    auto* box = static_cast<CInstance*>(self);
    if (++g_trace.frame == kFrames)
    {
        g_trace.boxY = box->y;
        g_trace.boxAngle = box->angle;
        g_pendingRoom = -100;
    }
}

void BoxCollision(VKObjectBase* self, VKObjectBase*)
{
    ++g_trace.boxEvents[g_trace.frame];
    g_trace.points.push_back(
        g_runningRoom->physicsWorld->GetCollisionPointCount(static_cast<CInstance*>(self)));
}

void FloorCollision(VKObjectBase*, VKObjectBase*)
{
    ++g_trace.floorEvents[g_trace.frame];
}

NameIdSlot g_slots[4] = {{"kfl_phy_BoxCreate", 100000},
                         {"kfl_phy_BoxStep", 100001},
                         {"kfl_phy_BoxCollision", 100002},
                         {"kfl_phy_FloorCollision", 100003}};
GameFunctionRow g_rows[4] = {
    {"kfl_phy_BoxCreate", AsGameFunction(&BoxCreate), &g_slots[0]},
    {"kfl_phy_BoxStep", AsGameFunction(&BoxStep), &g_slots[1]},
    {"kfl_phy_BoxCollision", AsGameFunction(&BoxCollision), &g_slots[2]},
    {"kfl_phy_FloorCollision", AsGameFunction(&FloorCollision), &g_slots[3]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 4;
    table.rows = g_rows;
}

wadgen::ObjectType PhysicsObject(const char* name, float density, float width, float height)
{
    wadgen::ObjectType object;
    object.name = name;
    object.sprite = 0;
    object.usesPhysics = true;
    object.shapeKind = 1;
    object.density = density;
    object.restitution = 0.0f;
    object.friction = 0.5f;
    object.linearDamping = 0.0f;
    object.angularDamping = 0.0f;
    // Clockwise on screen.
    object.points = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    return object;
}

wadgen::Bytes FloorAndBoxGame()
{
    constexpr uint8_t kFormat = 17;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.majorVersion = 2;
    header.gameName = "physics";
    header.roomOrder = {0};
    header.gameSpeed = 60.0f;
    header.lastInstanceId = 100002;
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_rows, kFormat);
    wadgen::addSpriteChunk(f, {::test::RectSprite(20, 20)}, true);

    wadgen::ObjectType floor = PhysicsObject("obj_floor", 0.0f, 400, 20);
    floor.events = {{kEventCollision, 1, 3}};
    wadgen::ObjectType box = PhysicsObject("obj_box", 1.0f, 20, 20);
    box.events = {{kEventCreate, 0, 0}, {kEventStep, 0, 1}, {kEventCollision, 0, 2}};
    wadgen::addObjectsChunk(f, {floor, box}, kFormat);

    wadgen::Room room;
    room.name = "room_physics";
    room.speed = 60;
    room.physicsWorld = true;
    room.gravityX = 0.0f;
    room.gravityY = 10.0f;
    room.pixelsToMetres = 0.1f;
    wadgen::RoomInstance floorInstance;
    floorInstance.objectIndex = 0;
    floorInstance.id = 100001;
    floorInstance.x = 0;
    floorInstance.y = 200;
    wadgen::RoomInstance boxInstance;
    boxInstance.objectIndex = 1;
    boxInstance.id = 100002;
    boxInstance.x = 100;
    boxInstance.y = 150;
    room.instances = {floorInstance, boxInstance};
    wadgen::addRoomChunk(f, {room}, kFormat);
    const wadgen::Built built = f.build();
    return built.ok() ? built.bytes : wadgen::Bytes{};
}

}  // namespace

TEST(PhysicsGame, AFallingBoxComesToRestOnTheFloorWithOneCollisionEventAFrame)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_trace = Trace{};

    const wadgen::Bytes bytes = FloorAndBoxGame();
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "physics.win", &FillTable, &printed);
    EXPECT_EQ(code, 0) << printed;

    EXPECT_TRUE(g_trace.boxHadBody) << "instances of physics objects get bodies at creation";
    // The box's bottom (y + 20) rests on the floor's top (200), the two polygons' skins
    // (0.01 m each, 0.1 px) apart less the library's slop.
    EXPECT_NEAR(g_trace.boxY, 180.0f, 0.5f);
    EXPECT_NEAR(g_trace.boxAngle, 0.0f, 0.01f);

    ASSERT_FALSE(g_trace.boxEvents.empty()) << "the landing raises Collision events";
    for (const auto& [frame, count] : g_trace.boxEvents)
    {
        EXPECT_EQ(count, 1) << "frame " << frame << ": one event however many sub-steps";
        EXPECT_EQ(g_trace.floorEvents[frame], 1) << "frame " << frame << ": the floor gets its own";
    }
    EXPECT_EQ(g_trace.floorEvents.size(), g_trace.boxEvents.size());
    // A resting box touches the floor at two points in each of the frame's two sub-steps, and
    // both manifolds are in the one record.
    int most = 0;
    for (int count : g_trace.points)
    {
        most = std::max(most, count);
    }
    EXPECT_EQ(most, 4);
    // A body at rest falls asleep and is no longer solved: the events stop.
    EXPECT_LT(g_trace.boxEvents.rbegin()->first, kFrames - 5);

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_eventPassHooks = EventPassHooks{};
    g_pendingRoom = -1;
}

}  // namespace physics_game_test
