// Cameras: the manager's ids and slots, following a target, Apply's view and cull rectangle,
// the saved camera table, and the camera_* / view_* built-ins.
#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_Camera.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/ViewCamera.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace camera_test
{

using namespace runner;

namespace
{

using runner::test::Real;

// Each test shares the process-wide camera manager, running-room pointer and instance map, so the
// fixture clears the cameras before a test and takes out after it whatever the test put into them.
class CameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_CM().DestroyAll();
        // The default camera id is a static of the class, reset here on its own; -1 names no
        // camera.
        CCameraManager::DefaultCameraId = -1;
        // The built-in table outlives a single test, so the camera functions are registered only
        // when a lookup does not find them yet.
        if (FindBuiltinIndex("camera_create") < 0)
        {
            InitCameraFunctions();
        }
    }
    void TearDown() override
    {
        g_CM().DestroyAll();
        // Tests point this at a CGameRoom on their own stack, which is already gone when TearDown
        // runs.
        g_runningRoom = nullptr;
        for (auto& instance : instances)
        {
            // The map holds raw pointers, so the entries must go before the fixture's destruction
            // frees the instances.
            g_instanceMap.Remove(instance->id, instance.get());
        }
    }

    // Creates an instance the fixture owns and registers it under its id, so that a camera can
    // find it as a target. The returned pointer stays valid when the vector grows, because only
    // the unique_ptr moves.
    CInstance* Instance(float x, float y, int32_t id)
    {
        instances.push_back(std::make_unique<CInstance>(x, y, id, 0, false));
        g_instanceMap.Insert(id, instances.back().get());
        return instances.back().get();
    }

    // Calls a built-in and gives its real result. The message is overwritten on every call that
    // passes error, so a string reused after a failure becomes empty again on success; without
    // error the message is dropped.
    double Call(const char* name, std::vector<RValue> args, std::string* error = nullptr)
    {
        std::string e;
        RValue r = test::CallBuiltin(name, std::move(args), &e);
        if (error != nullptr)
        {
            *error = e;
        }
        // -1000 marks a result that is not a real, which keeps it apart from the -1 the camera
        // built-ins return.
        const double n = GetValueKind(&r) == kKindReal ? r.real : -1000;
        FreeValue(&r);
        return n;
    }

    std::vector<std::unique_ptr<CInstance>> instances;
};

}  // namespace

TEST_F(CameraTest, IdsAreSlotsAndTheTableDoublesWhenFull)
{
    CCameraManager& m = g_CM();
    EXPECT_EQ(m.CreateCamera()->id, 0);
    EXPECT_EQ(m.Capacity(), 1);
    EXPECT_EQ(m.CreateCamera()->id, 1);
    EXPECT_EQ(m.Capacity(), 2);
    // Ids 0 and 1 fill the capacity of 2, so the third camera doubles the table to 4.
    EXPECT_EQ(m.CreateCamera()->id, 2);
    EXPECT_EQ(m.Capacity(), 4);
    // A destroyed camera's slot is taken again by the next camera.
    m.DestroyCamera(1);
    EXPECT_EQ(m.GetCamera(1), nullptr);
    EXPECT_EQ(m.CreateCamera()->id, 1);
    EXPECT_EQ(m.GetCamera(-1), nullptr);
}

// The target may move inside the view up to the border. With a view at 300, width 200 and border
// 32 the free range is 332 to 468: a target at 490 is 22 past it and moves the view to 322, one at
// 310 moves it to 278. A speed of -1 sets no limit.
TEST_F(CameraTest, FollowingKeepsTheBorderClampsToTheRoomAndLimitsTheSpeed)
{
    CGameRoom room;
    room.width = 1000;
    room.height = 1000;
    g_runningRoom = &room;
    struct Case
    {
        const char* what;
        float viewX, width, border, speed, targetX, roomWidth;
        float expectedX;
    };
    // In the first case 520.7 - 100 is 420.7, and the expected 420 has lost the fraction. In the
    // last, a 200 wide view in a 150 wide room ends at 150 - 200 = -50, so the limit at the right
    // edge wins over the one at 0.
    const Case cases[] = {
        {"2 x border >= width centres", 300, 200, 100, -1, 520.7f, 1000, 420},
        {"inside the borders stays", 300, 200, 32, -1, 400, 1000, 300},
        {"past the right border", 300, 200, 32, -1, 490, 1000, 322},
        {"past the left border", 300, 200, 32, -1, 310, 1000, 278},
        {"speed 4 limits a jump of 100", 300, 200, 32, 4, 568, 1000, 304},
        {"clamped at 0", 10, 200, 32, -1, 5, 1000, 0},
        {"wider than the room goes negative", 0, 200, 32, -1, 50, 150, -50},
    };
    int32_t id = 100001;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        room.width = static_cast<int32_t>(c.roomWidth);
        CViewCamera* camera = g_CM().CreateCamera();
        camera->viewX = c.viewX;
        camera->viewWidth = c.width;
        camera->viewHeight = 100;
        camera->borderX = c.border;
        camera->borderY = 0;
        camera->speedX = c.speed;
        camera->speedY = -1;
        camera->target = id;
        // The id is raised only here, after the camera took it as its target, so every case has a
        // camera and an instance of its own.
        Instance(c.targetX, 50, id++);
        camera->Update();
        EXPECT_FLOAT_EQ(camera->viewX, c.expectedX);
        // The matrices follow: the look-at centre is the new view centre.
        EXPECT_FLOAT_EQ(camera->inverseView[12], c.expectedX + c.width / 2);
    }
}

TEST_F(CameraTest, ADeactivatedTargetOrAnUpdateScriptStopsTheFollowing)
{
    CViewCamera* camera = g_CM().CreateCamera();
    camera->viewWidth = 100;
    camera->viewHeight = 100;
    camera->viewX = 7;
    // Two borders of 50 fill the width of 100, which asks for centring; with the target at 500, a
    // viewX still at 7 shows that nothing was followed.
    camera->borderX = camera->borderY = 50;
    camera->target = 100001;
    CInstance* target = Instance(500, 500, 100001);
    target->instanceFlags |= kInstanceDeactivated;
    camera->Update();
    EXPECT_FLOAT_EQ(camera->viewX, 7);
    // The target is active again, so only the script can be what holds the view still in the
    // second half.
    target->instanceFlags &= ~kInstanceDeactivated;
    const RValue script = Real(3);
    camera->SetUpdateScript(&script);
    camera->Update();
    EXPECT_FLOAT_EQ(camera->viewX, 7);
}

TEST_F(CameraTest, ApplyGivesTheViewRectangleOfTheMatricesAndTurnsTheCullRectangle)
{
    struct Case
    {
        float angle;
        CullRect cull;
    };
    // A 200 x 100 view at (0, 0): centre (100, 50).
    const Case cases[] = {
        {0, {-0.999f, -0.999f, 200.999f, 100.999f}},
        {90, {50, -50, 150, 150}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        CViewCamera* camera = g_CM().CreateCamera();
        camera->viewWidth = 200;
        camera->viewHeight = 100;
        camera->angle = c.angle;
        // The fields are written directly, so the flag is set by hand; Apply must leave it
        // cleared.
        camera->dirty = true;
        camera->Apply();
        EXPECT_FALSE(camera->NeedsUpdate());
        const CullRect cull = GR_GetCullRect();
        EXPECT_NEAR(cull.left, c.cull.left, 1e-3);
        EXPECT_NEAR(cull.top, c.cull.top, 1e-3);
        EXPECT_NEAR(cull.right, c.cull.right, 1e-3);
        EXPECT_NEAR(cull.bottom, c.cull.bottom, 1e-3);
    }
}

TEST_F(CameraTest, APerspectiveCameraCullsAgainstTheWholeRoom)
{
    CGameRoom room;
    room.width = 300;
    room.height = 200;
    g_runningRoom = &room;
    CViewCamera* camera = g_CM().CreateCamera();
    camera->viewWidth = 100;
    camera->viewHeight = 100;
    // This call turns the camera into a perspective one. The cull rectangle then comes from the
    // 300 x 200 room plus the 0.999 margin, not from the 100 x 100 view.
    camera->SetPositionPerspective(50, 50);
    EXPECT_FALSE(camera->Is2D());
    camera->Apply();
    const CullRect cull = GR_GetCullRect();
    EXPECT_NEAR(cull.left, -0.999f, 1e-4);
    EXPECT_NEAR(cull.right, 300.999f, 1e-4);
    EXPECT_NEAR(cull.bottom, 200.999f, 1e-4);
}

TEST_F(CameraTest, TheSavedTableRoundTripsWithoutMethodsOrUnknownScripts)
{
    CCameraManager& m = g_CM();
    // Camera 0 comes first so that the one examined has id 1, which shows that ids survive the
    // round trip.
    m.CreateCamera();
    CViewCamera* a = m.CreateCamera();
    a->viewX = 12.5f;
    a->viewWidth = 320;
    a->speedY = -1;
    a->target = 100004;
    // Script index 5000 names no script of this run.
    const RValue unknown = Real(5000);
    a->SetBeginScript(&unknown);
    // 172.5 is the view's centre, 12.5 + 320 / 2, and is looked for in the loaded camera's inverse
    // view matrix.
    a->SetPosition(172.5f, 0);
    IBuffer buffer(64, kBufferGrow, 1);
    m.Serialise(&buffer);
    // Emptying the manager makes sure that what is found later came from the buffer, which must be
    // rewound because writing left its position at the end.
    m.DestroyAll();
    buffer.Seek(0, 0);
    ASSERT_TRUE(m.Deserialise(&buffer));
    CViewCamera* b = m.GetCamera(1);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->viewX, 12.5f);
    EXPECT_FLOAT_EQ(b->viewWidth, 320);
    EXPECT_FLOAT_EQ(b->speedY, -1);
    EXPECT_EQ(b->target, 100004);
    EXPECT_FLOAT_EQ(b->inverseView[12], 172.5f);
    EXPECT_EQ(ValueToInt32(&b->beginScript), -1);
    EXPECT_NE(m.GetCamera(0), nullptr);
}

TEST_F(CameraTest, ASavedCameraIdOutsideTheSavedTableIsRefused)
{
    CCameraManager& m = g_CM();
    m.CreateCamera()->id = 7000;  // a corrupt id in a table of capacity 1
    IBuffer buffer(64, kBufferGrow, 1);
    m.Serialise(&buffer);
    m.DestroyAll();
    buffer.Seek(0, 0);
    EXPECT_FALSE(m.Deserialise(&buffer));
    EXPECT_EQ(m.GetCamera(7000), nullptr);
    // The refused id must not have enlarged the table towards 7000 slots either.
    EXPECT_LT(m.Capacity(), 100);
}

TEST_F(CameraTest, TheCameraBuiltins)
{
    std::string error;
    const double id = Call("camera_create_view", {Real(0), Real(0), Real(320), Real(240)});
    ASSERT_GE(id, 0);
    RValue view = test::CallBuiltin("camera_get_view_mat", {Real(id)}, &error);
    const std::vector<double> v = test::ArrayOf(view);
    FreeValue(&view);
    ASSERT_EQ(v.size(), 16u);
    // Looking at (160, 120): the translation moves the centre to the origin.
    EXPECT_FLOAT_EQ(v[12], -160);
    EXPECT_FLOAT_EQ(v[13], -120);
    EXPECT_EQ(Call("camera_get_view_speed_x", {Real(id)}), -1);
    EXPECT_EQ(Call("camera_get_view_speed_y", {Real(id)}), -1);

    // A getter rebuilds a camera the setter marked dirty.
    Call("camera_set_view_pos", {Real(id), Real(100), Real(0)});
    view = test::CallBuiltin("camera_get_view_mat", {Real(id)}, &error);
    // The new centre is 100 + 320 / 2 = 260, negated by the view matrix.
    EXPECT_FLOAT_EQ(test::ArrayOf(view)[12], -260);
    FreeValue(&view);

    // A fresh camera's projection is handed over flipped in y.
    const double fresh = Call("camera_create", {});
    RValue proj = test::CallBuiltin("camera_get_proj_mat", {Real(fresh)}, &error);
    const std::vector<double> p = test::ArrayOf(proj);
    FreeValue(&proj);
    EXPECT_EQ(p, (std::vector<double>{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

    struct ErrorCase
    {
        const char* name;
        std::vector<RValue> args;
        const char* text;
    };
    const ErrorCase errors[] = {
        {"camera_get_view_x", {}, "camera_get_view_x() - wrong number of arguments"},
        {"camera_create", {Real(1)}, "camera_create() - doesn't take any arguments"},
        {"camera_create_view",
         {Real(0), Real(0), Real(1)},
         "camera_create_view() - must have at least 4 arguments"},
        {"camera_set_view_mat",
         {Real(id), Real(3)},
         "camera_set_view_mat() - array invalid (has it been created properly?)"},
    };
    for (const ErrorCase& c : errors)
    {
        SCOPED_TRACE(c.name);
        // A call that raises an error still returns the real -1, not the -1000 of a result of
        // another kind.
        EXPECT_EQ(Call(c.name, c.args, &error), -1);
        EXPECT_NE(error.find(c.text), std::string::npos) << error;
    }
    // An id that names no camera is no error.
    EXPECT_EQ(Call("camera_get_view_width", {Real(999)}, &error), -1);
    EXPECT_EQ(error, "");

    // The default camera keeps its id when asked to take one that names no camera.
    Call("camera_set_default", {Real(id)});
    Call("camera_set_default", {Real(999)});
    EXPECT_EQ(Call("camera_get_default", {}), id);

    // Destroying the active camera leaves none active.
    g_CM().SetActiveCamera(static_cast<int32_t>(fresh));
    EXPECT_EQ(Call("camera_get_active", {}), fresh);
    Call("camera_destroy", {Real(fresh)});
    EXPECT_EQ(Call("camera_get_active", {}), -1);
}

TEST_F(CameraTest, ViewBuiltinsAddressViewZeroOutsideTheEightViews)
{
    CGameRoom room;
    g_runningRoom = &room;
    Call("view_set_visible", {Real(9), Real(1)});
    EXPECT_TRUE(room.views[0].visible);
    Call("view_set_wport", {Real(3), Real(123.6)});
    // The port width is an integer and 123.6 is rounded to 124, not cut to 123.
    EXPECT_EQ(room.views[3].portWidth, 124);
    EXPECT_EQ(Call("view_get_wport", {Real(3)}), 124);
}

TEST_F(CameraTest, TheRegistrationOrderHoldsFortySevenNames)
{
    // The checked positions are the ends of the groups: camera_* in rows 0 to 32, then view_* from
    // row 33, with view_set_camera at 40. A row added or removed changes the size, and one out of
    // place shifts a checked name.
    const auto rows = CameraFunctionRows();
    ASSERT_EQ(rows.size(), 47u);
    EXPECT_STREQ(rows[0].name, "camera_create");
    EXPECT_STREQ(rows[32].name, "camera_get_view_target");
    EXPECT_STREQ(rows[33].name, "view_get_camera");
    EXPECT_STREQ(rows[40].name, "view_set_camera");
    EXPECT_STREQ(rows[46].name, "view_set_surface_id");
}

}  // namespace camera_test
