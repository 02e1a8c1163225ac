// The object-type and room built-ins: parents and inherited handlers, object types made at run
// time, handler clearing, and the room table's setters, views, copies and instance records.
#include "../Object/ObjectRuntimeFixture.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/GameData.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace resource_objects_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Each test calls the built-ins by name through CallBuiltin, as a script would, and then checks
// the effect either with another built-in or directly on the C++ side through FindGameObject and
// Room_Get. The helpers free the arguments after every call and differ in what they do with the
// result and the raised message.
class ResourceObjects : public ObjectWorld
{
protected:
    void SetUp() override
    {
        ObjectWorld::SetUp();
        // GameData() outlives the test, so TearDown has to put this flag back to false.
        GameData().header.version2 = true;
        FreeBuiltinFunctions();
        InitResourceFunctions();
        // Starts the room table empty; the room test relies on its first room getting index 0 and
        // the name "__newroom0".
        Room_Init(Room_Table());
    }
    void TearDown() override
    {
        Room_Init(Room_Table());
        FreeBuiltinFunctions();
        GameData().header.version2 = false;
        // The base goes last, because SetUp built everything else on top of it.
        ObjectWorld::TearDown();
    }

    // The argument values are made for the call, and freed after it as a game's call does.
    static void FreeArgs(std::vector<RValue>& args)
    {
        // By reference, so that the vector's own values are released and not copies of them.
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
    }
    // For results that are neither number nor text, such as arrays. The caller owns the returned
    // value and must free it; the message is left in *error unchecked.
    RValue Call(const char* name, std::vector<RValue> args, std::string* error)
    {
        RValue result = CallBuiltin(name, args, error);
        FreeArgs(args);
        return result;
    }
    // Expects the call to raise nothing, so setters go through it too with their result ignored. A
    // result that is not a real becomes NAN, which equals nothing and so fails any EXPECT_EQ on
    // it.
    double Number(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, args, &error);
        FreeArgs(args);
        EXPECT_EQ(error, "") << name;
        const double value = GetValueKind(&result) == kKindReal ? result.real : NAN;
        FreeValue(&result);
        return value;
    }
    std::string Text(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, args, &error);
        FreeArgs(args);
        // The text is copied out before the result that holds it is freed. A result of another
        // kind shows up as "not a string".
        const std::string text =
            GetValueKind(&result) == kKindString ? GetValueString(&result) : "not a string";
        FreeValue(&result);
        return text;
    }
    // Gives the raised message, or "" when the call succeeded, so comparing with "" checks for
    // success.
    std::string Raised(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, args, &error);
        FreeArgs(args);
        FreeValue(&result);
        return error;
    }
};

// Types: 0 "a" with its own Create; 1 "b" child of a; 2 "c" child of b; 3 "base" with a Step
// handler that a inherits.
TEST_F(ResourceObjects, ARefusedParentLeavesTheParentAndTheInheritedHandlers)
{
    // Type 0 names parent 3 before that type is added; the chain c, b, a, base is in place only
    // after Link().
    AddType(0, 3, "a");
    AddType(1, 0, "b");
    AddType(2, 1, "c");
    AddType(3, -1, "base");
    AddTracer(0, kEventCreate, 0, "a create");
    CObjectEvent* baseStep = AddTracer(3, kEventStep, 0, "base step");
    Link();
    CGameObject* a = FindGameObject(0);
    // Handlers are compared by pointer: an inherited handler is the parent's own event object, not
    // a copy.
    ASSERT_EQ(a->GetEvent(kEventStep, 0), baseStep);

    EXPECT_EQ(Number("object_is_ancestor", {Real(2), Real(0)}), 1.0);
    EXPECT_EQ(Number("object_is_ancestor", {Real(2), Real(3)}), 1.0);
    // A type is not its own ancestor, and an unknown type such as 9 gives 0 without raising.
    EXPECT_EQ(Number("object_is_ancestor", {Real(0), Real(0)}), 0.0);
    EXPECT_EQ(Number("object_is_ancestor", {Real(9), Real(0)}), 0.0);

    // The chain 2, 1, 0 already leads from c to a, so a cannot become a child of c.
    EXPECT_EQ(Raised("object_set_parent", {Real(0), Real(2)}),
              "Creating a cycle in the parent relation.");
    EXPECT_EQ(Raised("object_set_parent", {Real(0), Real(7)}), "Setting a non-existing parent.");
    EXPECT_EQ(Number("object_get_parent", {Real(0)}), 3.0);
    EXPECT_EQ(a->GetEvent(kEventStep, 0), baseStep);

    // Parent -1 removes the inherited handlers only.
    EXPECT_EQ(Raised("object_set_parent", {Real(0), Real(-1)}), "");
    EXPECT_EQ(Number("object_get_parent", {Real(0)}), -1.0);
    EXPECT_EQ(a->GetEvent(kEventStep, 0), nullptr);
    EXPECT_NE(a->GetEvent(kEventCreate, 0), nullptr);
    // c still reaches a through b, but the chain now ends there.
    EXPECT_EQ(Number("object_is_ancestor", {Real(2), Real(3)}), 0.0);

    // A new parent shares its handlers.
    EXPECT_EQ(Raised("object_set_parent", {Real(2), Real(3)}), "");
    EXPECT_EQ(FindGameObject(2)->GetEvent(kEventStep, 0), baseStep);
    EXPECT_EQ(FindGameObject(2)->parent, FindGameObject(3));
}

TEST_F(ResourceObjects, PropertiesNewTypesAndHandlerClearing)
{
    AddType(0, -1, "a");
    AddType(1, 0, "b");
    CObjectEvent* own = AddTracer(0, kEventStep, 0, "a step");
    Link();

    // Type 5 does not exist: the getters answer with defaults and raise nothing.
    EXPECT_EQ(Number("object_get_parent", {Real(5)}), -1.0);
    EXPECT_EQ(Number("object_get_solid", {Real(5)}), 0.0);
    EXPECT_EQ(Number("object_get_sprite", {Real(5)}), -1.0);
    EXPECT_EQ(Text("object_get_name", {Real(1)}), "b");
    Number("object_set_solid", {Real(1), Real(1)});
    Number("object_set_visible", {Real(1), Real(0)});
    Number("object_set_sprite", {Real(1), Real(12)});
    EXPECT_EQ(Number("object_get_solid", {Real(1)}), 1.0);
    EXPECT_EQ(Number("object_get_visible", {Real(1)}), 0.0);
    EXPECT_EQ(Number("object_get_sprite", {Real(1)}), 12.0);

    const double first = Number("object_add", {});
    const double second = Number("object_add", {});
    EXPECT_EQ(second, first + 1);
    // The generated name ends in the new type's own index, so index 3 would give
    // "__VKInternalObject__3".
    EXPECT_EQ(Text("object_get_name", {Real(second)}),
              "__VKInternalObject__" + std::to_string(static_cast<int>(second)));

    // Clearing an inherited handler changes nothing; an own handler keeps running.
    Number("object_event_clear", {Real(1), Real(kEventStep), Real(0)});
    EXPECT_EQ(FindGameObject(1)->GetEvent(kEventStep, 0), own);
    Number("object_event_clear", {Real(0), Real(kEventStep), Real(0)});
    EXPECT_EQ(FindGameObject(0)->GetEvent(kEventStep, 0), own);

    EXPECT_EQ(Number("object_delete", {Real(second)}), 1.0);
    EXPECT_EQ(Number("object_exists", {Real(second)}), 0.0);
    EXPECT_EQ(Raised("object_delete", {Real(second)}), "Trying to delete non-existing object.");
}

TEST_F(ResourceObjects, RoomSettersViewsCopiesAndInstanceRecords)
{
    AddType(0, -1, "a");
    const double room = Number("room_add", {});
    EXPECT_EQ(Text("room_get_name", {Real(room)}), "__newroom0");
    EXPECT_EQ(Number("room_exists", {Real(room)}), 1.0);
    Number("room_set_width", {Real(room), Real(320.7)});
    Number("room_set_caption", {Real(room), StringValue("hello")});
    // The fraction is cut off, not rounded: 320.7 gives 320, not 321.
    EXPECT_EQ(Room_Get(0)->width, 320);
    EXPECT_EQ(Room_Get(0)->caption, "hello");

    // After room and view come visible, x, y, width and height; room_get_viewport returns those
    // five in the same order.
    Number("room_set_viewport",
           {Real(room), Real(1), Real(1), Real(10), Real(20), Real(30), Real(40)});
    // View 8 is out of range: the call raises nothing and stores nothing, so reading it back gives
    // zeros and its camera is -1.
    Number("room_set_viewport", {Real(room), Real(8), Real(1), Real(1), Real(1), Real(1), Real(1)});
    std::string error;
    RValue port = Call("room_get_viewport", {Real(room), Real(1)}, &error);
    EXPECT_EQ(ArrayOf(port), (std::vector<double>{1, 10, 20, 30, 40}));
    FreeValue(&port);
    port = Call("room_get_viewport", {Real(room), Real(8)}, &error);
    EXPECT_EQ(ArrayOf(port), (std::vector<double>{0, 0, 0, 0, 0}));
    FreeValue(&port);
    EXPECT_EQ(Number("room_get_camera", {Real(room), Real(8)}), -1.0);
    Number("room_set_camera", {Real(room), Real(2), Real(77)});
    EXPECT_EQ(Number("room_get_camera", {Real(room), Real(2)}), 77.0);

    const double firstId = Number("room_instance_add", {Real(room), Real(5.9), Real(6.2), Real(0)});
    const double secondId = Number("room_instance_add", {Real(room), Real(1), Real(2), Real(0)});
    // g_lastInstanceId holds the last id handed out. If it is 100002 after the two adds, the first
    // id must be above 100000, and the next line makes the second follow it directly.
    EXPECT_GT(firstId, g_lastInstanceId - 2.0);
    EXPECT_EQ(secondId, firstId + 1);
    EXPECT_EQ(Number("room_instance_add", {Real(room + 5), Real(1), Real(2), Real(0)}), -1.0);
    Number("room_instance_clear", {Real(room)});
    // Both records are still there after room_instance_clear. The size is asserted because entry 0
    // is read next, where 5.9 was cut to 5.
    ASSERT_EQ(Room_Get(0)->InstanceEntries().size(), 2u);
    EXPECT_EQ(Room_Get(0)->InstanceEntries()[0].x, 5);

    EXPECT_EQ(Number("room_duplicate", {Real(room + 5)}), -1.0);
    // A failed duplicate must not leave a new room behind in the table.
    EXPECT_EQ(Room_GetCount(), 1);
    const double copy = Number("room_duplicate", {Real(room)});
    EXPECT_EQ(copy, 1.0);
    EXPECT_EQ(Text("room_get_name", {Real(copy)}), "__newroom1");
    EXPECT_EQ(Room_Get(1)->width, 320);
    EXPECT_EQ(Room_Get(1)->InstanceEntries().size(), 2u);
    EXPECT_EQ(Raised("room_assign", {Real(copy), Real(9)}), "Error assigning a room.");
    Number("room_set_width", {Real(copy), Real(50)});
    // The first argument is the target: room 0 takes the copy's width of 50 but keeps its own
    // name.
    EXPECT_EQ(Raised("room_assign", {Real(room), Real(copy)}), "");
    EXPECT_EQ(Room_Get(0)->width, 50);
    EXPECT_EQ(Text("room_get_name", {Real(room)}), "__newroom0");
}

}  // namespace

}  // namespace resource_objects_test
