// The instance record of an instance with a physics body, written in a running game: the body's
// 18 fields as its phy_* variables read them.
#include "Files/Code/GameFunctionTable.h"
#include "Files/Debug/DebugPacket.h"
#include "Files/Debug/DebugRecords.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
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

#include <cstring>
#include <vector>

namespace debug_physics_record_test
{

using namespace runner;

namespace
{

int g_frames = 0;
std::vector<uint8_t> g_record;
float g_x = 0.0f;
float g_y = 0.0f;

void BoxStep(VKObjectBase* self, VKObjectBase*)
{
    if (++g_frames == 5)
    {
        auto* box = static_cast<CInstance*>(self);
        DebugWriter out;
        Debug_WriteInstance(out, box);
        g_record = out.Vector();
        g_x = box->x;
        g_y = box->y;
        g_pendingRoom = -100;
    }
}

NameIdSlot g_slots[1] = {{"kfl_dbg_BoxStep", 100000}};
GameFunctionRow g_rows[1] = {{"kfl_dbg_BoxStep", AsGameFunction(&BoxStep), &g_slots[0]}};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_rows;
}

// A 20 x 20 pixel dynamic box of density 1 falling in a room of 0.1 metres a pixel.
wadgen::Bytes FallingBoxGame()
{
    constexpr uint8_t kFormat = 17;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.roomOrder = {0};
    header.gameSpeed = 60.0f;
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_rows, kFormat);
    wadgen::addSpriteChunk(f, {::test::RectSprite(20, 20)}, true);
    wadgen::ObjectType box;
    box.name = "obj_box";
    box.sprite = 0;
    box.usesPhysics = true;
    box.shapeKind = 1;
    box.density = 1.0f;
    box.friction = 0.5f;
    box.points = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    box.events = {{kEventStep, 0, 0}};
    wadgen::addObjectsChunk(f, {box}, kFormat);
    wadgen::Room room;
    room.physicsWorld = true;
    room.gravityY = 10.0f;
    room.pixelsToMetres = 0.1f;
    wadgen::RoomInstance instance;
    instance.x = 100;
    instance.y = 50;
    room.instances = {instance};
    wadgen::addRoomChunk(f, {room}, kFormat);
    const wadgen::Built built = f.build();
    return built.ok() ? built.bytes : wadgen::Bytes{};
}

}  // namespace

TEST(DebugPhysicsRecord, ABodysFieldsAreWhatItsVariablesRead)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    // The game ends at the box's fifth step counted from here, also in a second run of the test.
    g_frames = 0;
    g_record.clear();
    const wadgen::Bytes bytes = FallingBoxGame();
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(bytes, "physics.win", &FillTable, &printed), 0) << printed;
    ASSERT_GE(g_record.size(), 79u * 4);

    // Fields 57 to 74 follow the 56 before them.
    DebugReader in(g_record);
    in.Skip(56 * 4);
    EXPECT_EQ(in.U32(), 1u) << "phy_active";
    EXPECT_EQ(in.U32(), 0u) << "phy_fixed_rotation";
    const auto f32 = [&in] {
        const uint32_t bits = in.U32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    EXPECT_EQ(f32(), 0.0f) << "phy_angular_velocity";
    EXPECT_EQ(f32(), 0.0f) << "phy_linear_velocity_x";
    EXPECT_GT(f32(), 0.0f) << "phy_linear_velocity_y: falling";
    EXPECT_EQ(f32(), 0.0f) << "phy_speed_x";
    EXPECT_GT(f32(), 0.0f) << "phy_speed_y";
    EXPECT_NEAR(f32(), g_x, 0.01f) << "phy_position_x";
    EXPECT_NEAR(f32(), g_y, 0.01f) << "phy_position_y";
    EXPECT_EQ(f32(), 0.0f) << "phy_rotation";
    EXPECT_EQ(in.U32(), 0u) << "phy_bullet";
    EXPECT_NEAR(f32(), g_x + 10.0f, 0.01f) << "phy_com_x: the box's middle";
    EXPECT_NEAR(f32(), g_y + 10.0f, 0.01f) << "phy_com_y";
    EXPECT_EQ(in.U32(), 1u) << "phy_dynamic";
    EXPECT_EQ(in.U32(), 0u) << "phy_kinematic";
    EXPECT_GT(f32(), 0.0f) << "phy_inertia";
    EXPECT_NEAR(f32(), 4.0f, 0.01f) << "phy_mass: 2 m x 2 m at density 1";
    EXPECT_EQ(in.U32(), 0u) << "phy_sleeping";
    EXPECT_FALSE(in.Failed());

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace debug_physics_record_test
