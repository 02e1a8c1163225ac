/*
 * Checks how events find and run their handlers, and how the object table keeps names, inherited
 * handlers, object lists and instance lists current. The usual path is to add types and handlers,
 * link them so that children see what their parents handle, make instances, dispatch, and compare
 * the trace the handlers wrote. Linking comes after parents and handlers are set, because
 * inherited entries appear only once it has run. Dispatch works on shared globals (current event,
 * nesting depth, pending room, error flag), so tests check that these return to rest or put them
 * back by hand. EventDispatch and GameObjectTable are two names for one fixture.
 */
#include "ObjectRuntimeFixture.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Room/CGameRoom.h"
#include "Files/TimeLine/TimeLine_Main.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace runner::test::event_dispatch_test
{
namespace
{

using EventDispatch = ObjectWorld;
using GameObjectTable = ObjectWorld;

// Type 2 gets each of its three events from a different generation: Create from 0, Step from 1,
// Draw from itself. That way a lookup that stopped one level up, or preferred the oldest handler,
// would fail on at least one of them.
TEST_F(EventDispatch, HandlersAreInheritedThroughThreeGenerations)
{
    AddType(0);     // grandparent: Create, Step, Draw
    AddType(1, 0);  // parent: its own Step
    AddType(2, 1);  // child: its own Draw
    AddTracer(0, kEventCreate, 0, "G create");
    AddHandler(0, kEventStep, 0, [this](CInstance*, CInstance*) {
        trace.push_back("G step in " + std::to_string(CurrentEvent().owner));
    });
    AddHandler(1, kEventStep, 0, [this](CInstance* self, CInstance* other) {
        trace.push_back("P step in " + std::to_string(CurrentEvent().owner));
        // The inherited call takes no type or number: it continues from the current event. The
        // owner there is 1, the type that supplied the handler, so the search goes on at 0.
        // Starting from the instance's own type 2 would find this same handler again.
        PerformInheritedEvent(self, other);
    });
    AddTracer(0, kEventDraw, 0, "G draw");
    AddTracer(2, kEventDraw, 0, "C draw");
    Link();

    const CGameObject* child = FindGameObject(2);
    ASSERT_NE(child->GetEvent(kEventCreate, 0), nullptr);
    EXPECT_EQ(child->GetEvent(kEventCreate, 0)->owner, 0);
    EXPECT_EQ(child->GetEvent(kEventStep, 0)->owner, 1);
    EXPECT_EQ(child->GetEvent(kEventDraw, 0)->owner, 2);
    // GetOwnEvent leaves out inherited entries, so Create is null here although GetEvent finds it.
    // For Draw both return the same record.
    EXPECT_EQ(child->GetOwnEvent(kEventCreate, 0), nullptr);
    EXPECT_EQ(child->GetOwnEvent(kEventDraw, 0), child->GetEvent(kEventDraw, 0));
    EXPECT_FALSE(child->HasEvent(kEventDestroy, 0));

    CInstance* instance = Make(2);
    // Drops whatever was recorded so far, so that the comparison below covers only the three
    // dispatches that follow.
    trace.clear();
    for (int32_t type : {kEventCreate, kEventStep, kEventDraw})
    {
        PerformInstanceEvent(instance, instance, type, 0);
    }
    // The inherited step runs as its owner (1); its event_inherited runs the grandparent's.
    const std::vector<std::string> expected = {"G create", "P step in 1", "G step in 0", "C draw"};
    EXPECT_EQ(trace, expected);
    // Owner -1 with type and number 0 is the resting state when no event runs. Dispatch has to
    // bring it back, together with a depth of 0.
    EXPECT_EQ(CurrentEvent().owner, -1);
    EXPECT_EQ(CurrentEvent().type, 0);
    EXPECT_EQ(CurrentEvent().number, 0);
    EXPECT_EQ(g_eventDepth, 0);

    // Only entries that came from an ancestor go: Step (owner 1) disappears, while the type's own
    // Draw stays.
    FindGameObject(2)->RemoveInheritedEvents();
    EXPECT_EQ(child->GetEvent(kEventStep, 0), nullptr);
    EXPECT_NE(child->GetEvent(kEventDraw, 0), nullptr);
}

// Types 0 and 1 name each other as parent. Linking and InheritsFrom both follow parents, so both
// have to end by themselves; the question about type 7, which is not in the loop, is the one that
// would otherwise run forever.
TEST_F(EventDispatch, ParentWalksStopOnACycle)
{
    AddType(0, 1);
    AddType(1, 0);
    AddTracer(0, kEventStep, 0, "zero");
    Link();
    const CGameObject* one = FindGameObject(1);
    EXPECT_TRUE(one->InheritsFrom(0));
    EXPECT_TRUE(one->InheritsFrom(1));  // through the cycle
    EXPECT_FALSE(one->InheritsFrom(7));
    ASSERT_NE(one->GetEvent(kEventStep, 0), nullptr);
    // Type 1 has no Step of its own and receives the one from 0, so linking still hands handlers
    // down inside the loop.
    EXPECT_EQ(one->GetEvent(kEventStep, 0)->owner, 0);
}

// The handler dispatches its own event without any condition, so the depth limit is all that ends
// the recursion. Counting starts and finishes separately tells apart the two ways out: an error
// that unwinds the handlers and one that lets them return.
TEST_F(EventDispatch, ThirtyThirdNestedEventReportsAndRunsNothing)
{
    constexpr const char* kText =
        "PerformEvent recursion depth failure - check for infinite loops, check objects for "
        "parenting";
    AddType(0);
    int started = 0;
    int finished = 0;
    int deepest = 0;
    AddHandler(0, kEventOther, 10, [&](CInstance* self, CInstance* other) {
        ++started;
        deepest = std::max(deepest, g_eventDepth);
        // With 32 handlers running, this call is the 33rd dispatch. If it raises, control leaves
        // here and the increment below is skipped in every handler on the stack, hence finished
        // stays 0.
        PerformEvent(self, other, 0, kEventOther, 10);
        ++finished;
    });
    Link();
    CInstance* instance = Make(0);

    // Raised: the error passes out through the 32 running handlers.
    EXPECT_EQ(RaisedMessage([&] { PerformEvent(instance, instance, 0, kEventOther, 10); }), kText);
    EXPECT_EQ(started, 32);
    EXPECT_EQ(deepest, 32);
    EXPECT_EQ(finished, 0);
    // The depth must drop even when handlers are left by an exception. A leftover count would make
    // later, unrelated dispatches reach the limit early.
    EXPECT_EQ(g_eventDepth, 0);
    EXPECT_EQ(CurrentEvent().owner, -1);

    // Suppressed: the 33rd runs nothing and the 32 outer handlers finish normally.
    started = finished = deepest = 0;
    {
        // Inside this scope a reported error sets g_errorPending instead of throwing, which is why
        // the flag is read before the scope closes.
        SuppressedErrorScope suppressed;
        PerformEvent(instance, instance, 0, kEventOther, 10);
        EXPECT_TRUE(g_errorPending);
    }
    EXPECT_EQ(started, 32);
    EXPECT_EQ(finished, 32);
    EXPECT_EQ(g_eventDepth, 0);
    EXPECT_EQ(CurrentEvent().type, 0);
}

// Each row sets one combination of persistence, pending room and error flag, and says whether the
// event gets through. A pending value of -1 means no change is waiting; other values, the negative
// -100 included, count as a change. Create, for instance, is held back at pending 3 for a plain
// instance and runs once the instance is persistent.
TEST_F(EventDispatch, PendingRoomChangeLetsOnlyPersistentEventsThrough)
{
    struct Case
    {
        int32_t type;
        bool instancePersistent;
        bool roomPersistent;
        int32_t pending;
        bool errorPending;
        bool runs;
    };
    const Case cases[] = {
        {kEventStep, false, false, -1, false, true},
        {kEventStep, false, false, 3, false, false},
        {kEventStep, true, false, 3, false, false},  // Step never runs during a change
        {kEventDraw, false, true, 3, false, false},
        {kEventCreate, false, false, 3, false, false},
        {kEventCreate, true, false, 3, false, true},
        {kEventDestroy, false, true, -100, false, true},
        {kEventAlarm, true, false, 3, false, true},
        {kEventOther, false, true, 3, false, true},
        {kEventPreCreate, true, false, 3, false, true},
        {kEventCleanUp, false, false, 3, false, true},  // Clean Up still runs
        {kEventCleanUp, false, false, -1, true, false},
    };
    AddType(0);
    for (const Case& c : cases)
    {
        // Several rows share a type. Adding a handler again replaces the earlier one, so a
        // dispatch still records at most one entry and the size check below can expect exactly 1
        // or 0.
        AddTracer(0, c.type, 0, "ran");
    }
    Link();
    CInstance* instance = Make(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " pending " << c.pending);
        trace.clear();
        // All rows share one instance, so the bit is cleared as well as set; otherwise persistence
        // from one row would carry over into the next.
        instance->instanceFlags = c.instancePersistent
                                      ? instance->instanceFlags | kInstancePersistent
                                      : instance->instanceFlags & ~kInstancePersistent;
        room.persistent = c.roomPersistent;
        g_pendingRoom = c.pending;
        g_errorPending = c.errorPending;
        PerformEvent(instance, instance, 0, c.type, 0);
        EXPECT_EQ(trace.size(), c.runs ? 1u : 0u);
    }
    // Both globals go back to rest before the room is taken away, so that the missing room alone
    // explains why nothing runs below.
    g_pendingRoom = -1;
    g_errorPending = false;

    // No running room: nothing runs; the unchecked form still does.
    g_runningRoom = nullptr;
    trace.clear();
    PerformEvent(instance, instance, 0, kEventStep, 0);
    EXPECT_TRUE(trace.empty());
    PerformEventUnchecked(instance, instance, 0, kEventStep, 0);
    EXPECT_EQ(trace.size(), 1u);
}

// Four instances share one handler: a and d are ordinary, b is marked destroyed and c is
// deactivated. The expected trace holds a and d only.
TEST_F(EventDispatch, EventAllSkipsDestroyedAndDeactivatedAndSurvivesSelfDestruction)
{
    AddType(0);
    AddHandler(0, kEventOther, 4, [this](CInstance* self, CInstance*) {
        trace.push_back(std::to_string(self->id));
        // An instance that leaves the room in its own event does not cut the walk short.
        RoomList_Unlink(room.active, self);
    });
    Link();
    CInstance* a = Make(0);
    CInstance* b = Make(0);
    CInstance* c = Make(0);
    CInstance* d = Make(0);
    b->instanceFlags |= kInstanceDestroyed;
    c->Deactivate();
    PerformEventAll(kEventOther, 4);
    // Seeing d after a shows that the walk went on although a had unlinked itself from the active
    // list while its handler ran.
    const std::vector<std::string> expected = {std::to_string(a->id), std::to_string(d->id)};
    EXPECT_EQ(trace, expected);

    trace.clear();
    g_pendingRoom = 2;
    PerformEventAll(kEventOther, 4);
    EXPECT_TRUE(trace.empty());
    g_pendingRoom = -1;
}

// A moment runs with the timeline's index as owner, 100000 as type and its step as number, so the
// moment at step 30 of timeline 1 records "moment 1 100000 30". The six calls below yield just
// that one entry.
TEST_F(EventDispatch, TimelineMomentRunsAsTheTimelineWithItsStep)
{
    AddType(0);
    // Timeline 1 of the timeline table (0 is deleted, 2 never made): moment 0 at step 30 runs a
    // code entry, moment 1 at step 45 names a script the table does not have, moment 2 is past
    // the last.
    TimeLine_Init();
    const int32_t deleted = TimeLine_Add();
    const int32_t timeline = TimeLine_Add();
    // Deleting timeline 0 leaves its index empty and does not move timeline 1, so the index
    // returned above remains valid.
    ASSERT_TRUE(TimeLine_Delete(deleted));
    CTimeLine* line = TimeLine_Get(timeline);
    ASSERT_NE(line, nullptr);
    line->AddLoadedMoment(30, AddCode([this](CInstance*, CInstance*) {
                              trace.push_back("moment " + std::to_string(CurrentEvent().owner) +
                                              " " + std::to_string(CurrentEvent().type) + " " +
                                              std::to_string(CurrentEvent().number));
                          }));
    line->AddMoment(45, 12);
    ASSERT_TRUE(TimeLine_Prepare());
    // Preparing runs as each timeline's event; no event runs now.
    ResetCurrentEvent();
    CInstance* instance = Make(0);
    for (int32_t index : {0, 1, 2})
    {
        PerformTimelineMoment(instance, instance, timeline, index);
    }
    // Neither a deleted timeline nor an index past the table may run anything or fail. The call
    // after them names a good moment, but a pending room change holds it back.
    PerformTimelineMoment(instance, instance, deleted, 0);
    PerformTimelineMoment(instance, instance, timeline + 1, 0);
    g_pendingRoom = 1;
    PerformTimelineMoment(instance, instance, timeline, 0);
    g_pendingRoom = -1;
    EXPECT_EQ(trace, (std::vector<std::string>{"moment 1 100000 30"}));
    EXPECT_EQ(CurrentEvent().owner, -1);
    EXPECT_EQ(CurrentEvent().type, 0);
}

// Uses a plain test instead of the fixture, so it sets up and frees the object table itself. Only
// one type is needed, because collision names look up the event number as an object index.
TEST(EventNames, NamesEveryKindOfEvent)
{
    Object_Init();
    Object_Create(3)->SetName("obj_wall");
    struct Case
    {
        int32_t type;
        int32_t number;
        const char* name;
    };
    // Expected texts are exact, down to the leading space in " Step Event2". Numbered kinds show a
    // number relative to their range: 12 gives User Defined 2, 45 gives Outside View 5 and 57
    // gives Boundary View 7. Rows such as 20 for the mouse and 59 for other events sit in gaps and
    // must fall back to the unknown text.
    const Case cases[] = {
        {0, 0, "Create Event"},
        {1, 0, "Destroy Event"},
        {2, 11, "Alarm Event for alarm 11"},
        {3, 2, " Step Event2"},
        {4, 3, "Collision Event with obj_wall"},
        {4, 9, "Collision Event with <undefined>"},
        {5, 112, "Keyboard Event for F1 Key"},
        {5, 0, "Keyboard Event for <no key> Key"},
        {9, 65, "Key Press Event for A-key Key"},
        {10, 100, "Key Release Event for Keypad-4 Key"},
        {10, 107, "Key Release Event for Keypad + Key"},
        {5, 300, "Keyboard Event for <unknown> Key"},
        {6, 0, "Mouse Event for Left Button"},
        {6, 21, "Mouse Event for Joystick 1 Button 1"},
        {6, 43, "Mouse Event for Joystick 2 Button 8"},
        {6, 20, "Mouse Event for <unknown>"},
        {6, 58, "Mouse Event for Glob Middle Released"},
        {6, 61, "Mouse Event for Mouse Wheel Down"},
        {7, 0, "Other Event: Outside Room"},
        {7, 12, "Other Event: User Defined 2"},
        {7, 45, "Other Event: Outside View 5"},
        {7, 57, "Other Event: Boundary View 7"},
        {7, 59, "Other Event: <unknown>"},
        {7, 62, "Async Event: HTTP"},
        {7, 76, "Async Event: <unknown>"},
        {8, 64, "Draw Event"},
        {14, 0, "PreCreate Event"},
        {11, 0, "<Unknown Event>"},
        {12, 0, "<Unknown Event>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << ", " << c.number);
        EXPECT_STREQ(Event_GetName(c.type, c.number), c.name);
    }
    Object_Free();
}

// Type 1 handles Begin Step only through its parent 0, and the lists must still name it, which
// gives 0, 1, 3. The collision handlers cover another type, the type itself, and index 42, which
// has no type.
TEST_F(EventDispatch, ObjectListsNameEveryTypeWithTheEventInIndexOrder)
{
    AddType(0);
    AddType(1, 0);
    AddType(3);
    AddType(5);
    AddTracer(0, kEventStep, 1, "begin step");
    AddTracer(3, kEventStep, 1, "begin step");
    AddTracer(5, kEventDraw, 77, "post draw");
    AddTracer(5, kEventCollision, 0, "hits 0");
    AddTracer(3, kEventCollision, 3, "hits itself");
    AddTracer(1, kEventCollision, 42, "hits nothing");
    Link();
    // Built after linking, since the lists also count inherited handlers.
    ObjectLists_Build();

    EXPECT_EQ(ObjectLists_Get(kEventStep, 1), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(ObjectLists_Get(kEventDraw, 77), (std::vector<int32_t>{5}));
    EXPECT_TRUE(ObjectLists_Get(kEventStep, 0).empty());
    // Collision events are not filed by event number in these lists; they go into g_collisionPairs
    // instead.
    EXPECT_TRUE(ObjectLists_Get(kEventCollision, 0).empty());

    // Three collision handlers give two pairs, as 42 names no type. The key holds the handling
    // type in the upper 32 bits and the other type in the lower 32, so 5 against 0 is (5 << 32) |
    // 0.
    EXPECT_EQ(g_collisionPairs.Count(), 2);
    EXPECT_NE(g_collisionPairs.Find(CollisionPairKey(5, 0)), nullptr);
    EXPECT_NE(g_collisionPairs.Find((uint64_t{5} << 32) | 0), nullptr);
    EXPECT_NE(g_collisionPairs.Find((uint64_t{3} << 32) | 3), nullptr);
    // Type 1 appears in neither pair key, yet it must carry the flag as well.
    for (int32_t member : {0, 1, 3, 5})
    {
        EXPECT_NE(FindGameObject(member)->flags & kObjectFlagCollisionMember, 0) << member;
    }

    // Without the classification bit and without physics objects no pairs are made.
    ObjectLists_Free();
    // Clears bit 57 only and leaves the other classification bits set, so the missing pairs can be
    // put down to that bit.
    g_functionClassificationMask = ~(uint64_t{1} << 57);
    ObjectLists_Build();
    EXPECT_EQ(g_collisionPairs.Count(), 0);
    // One type that uses physics is enough to bring back both pairs, including the one between 5
    // and 0, where type 3 takes no part.
    FindGameObject(3)->physics.usesPhysics = true;
    ObjectLists_Build();
    EXPECT_EQ(g_collisionPairs.Count(), 2);
}

TEST_F(GameObjectTable, EventLookupsFollowEveryChangeOfTheHandlers)
{
    // Handlers looked up between changes must never be stale: the same lookups before and after
    // replacing, adding and removing handlers, and for events numbered by an object index or
    // beyond 255 as well.
    AddType(0);
    AddType(1, 0);
    CObjectEvent* step = AddTracer(0, kEventStep, 0, "step");
    CGameObject* child = FindGameObject(1);
    // The parent is already named at this point, but its handlers reach the child only through
    // linking. The lookup also runs before the change on purpose, so an answer remembered as
    // "none" would show up below.
    EXPECT_EQ(child->GetEvent(kEventStep, 0), nullptr) << "not linked yet";
    Link();
    EXPECT_EQ(child->GetEvent(kEventStep, 0), step);

    struct Case
    {
        int32_t type;
        int32_t number;
    };
    const Case cases[] = {{kEventStep, 2},          {kEventAlarm, 11},  {kEventKeyPress, 255},
                          {kEventCollision, 70000}, {kEventOther, 300}, {kEventDraw, 77},
                          {kEventCreate, 0},        {kEventCleanUp, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.number);
        // Looking up first and adding second matters: a remembered miss would make the next lookup
        // fail.
        EXPECT_EQ(child->GetEvent(c.type, c.number), nullptr);
        CObjectEvent* added = AddTracer(1, c.type, c.number, "added");
        EXPECT_EQ(child->GetEvent(c.type, c.number), added);
        EXPECT_EQ(child->GetEvent(kEventStep, 0), step) << "the others stay";
        // The neighbouring number must stay empty. For the collision row this asks for 70001 next
        // to 70000, which would catch numbers being cut short or merged.
        EXPECT_EQ(child->GetEvent(c.type, c.number + 1), nullptr);
    }
    // The child's own Step takes the place of the inherited one in the child alone; type 0 keeps
    // its record.
    CObjectEvent* own = AddTracer(1, kEventStep, 0, "own step");
    EXPECT_EQ(child->GetEvent(kEventStep, 0), own) << "replaced";
    EXPECT_EQ(FindGameObject(0)->GetEvent(kEventStep, 0), step);
    // A reset removes the type's own handlers and the inherited ones alike.
    child->Reset();
    for (const Case& c : cases)
    {
        EXPECT_EQ(child->GetEvent(c.type, c.number), nullptr);
    }
    EXPECT_EQ(child->GetEvent(kEventStep, 0), nullptr);
    // Negative types and numbers are valid questions with the answer null, not an access outside a
    // table.
    EXPECT_EQ(child->GetEvent(-1, 0), nullptr);
    EXPECT_EQ(child->GetEvent(kEventStep, -1), nullptr);
}

TEST_F(EventDispatch, DispatchFollowsEveryChangeOfTheHandlers)
{
    // Dispatches between changes run the handler that the lookup gives now: after a handler is
    // replaced, added, removed by a reset, or changed by a handler that is running, for a type
    // added after the first dispatch, and for an index without a type.
    AddType(0);
    AddType(1, 0);
    AddType(3);  // index 2 has no type
    AddTracer(0, kEventStep, 0, "zero step");
    Link();
    CInstance* child = Make(1);
    // Its type's handlers can then be reached by the passes over all instances further down, where
    // it comes after the child in the trace.
    Make(3);
    // The instance is the same for all calls, while objectIndex chooses whose handler runs. The
    // trace is returned by value, so the next call can clear it without touching an earlier
    // result.
    const auto run = [&](int32_t objectIndex, int32_t type, int32_t number) {
        trace.clear();
        PerformEvent(child, child, objectIndex, type, number);
        return trace;
    };
    using Trace = std::vector<std::string>;
    EXPECT_EQ(run(1, kEventStep, 0), Trace{"zero step"});
    EXPECT_EQ(run(2, kEventStep, 0), Trace{});
    EXPECT_EQ(run(3, kEventStep, 0), Trace{});

    AddTracer(1, kEventStep, 0, "own step");
    EXPECT_EQ(run(1, kEventStep, 0), Trace{"own step"});
    AddTracer(3, kEventOther, 10, "three other");
    EXPECT_EQ(run(3, kEventOther, 10), Trace{"three other"});
    EXPECT_EQ(run(1, kEventOther, 10), Trace{});
    // The new type is never linked. Its own handler has to be found all the same, although
    // dispatching began before the type existed.
    AddType(5);
    AddTracer(5, kEventStep, 0, "five step");
    EXPECT_EQ(run(5, kEventStep, 0), Trace{"five step"});

    // A handler that gives its own type another Step handler: the next dispatch runs that one.
    CObjectEvent* next = AddTracer(3, kEventOther, 99, "three's new step");
    AddHandler(3, kEventStep, 0, [this, next](CInstance*, CInstance*) {
        trace.push_back("three step");
        // The swap happens while the old Step handler is still running. That run is not affected;
        // the second pass below is the first to see the new record.
        FindGameObject(3)->SetEvent(kEventStep, 0, next);
    });
    trace.clear();
    PerformEventAll(kEventStep, 0);
    PerformEventAll(kEventStep, 0);
    EXPECT_EQ(trace, (Trace{"own step", "three step", "own step", "three's new step"}));

    // A pass of an event that no type handles runs nothing; once a type handles it, it runs.
    trace.clear();
    // This pass with no handler comes first on purpose: if its empty result were remembered, the
    // same pass after the handler is added would wrongly stay silent.
    PerformEventAll(kEventOther, 20);
    EXPECT_EQ(trace, Trace{});
    AddTracer(3, kEventOther, 20, "three other 20");
    PerformEventAll(kEventOther, 20);
    EXPECT_EQ(trace, Trace{"three other 20"});

    FindGameObject(1)->Reset();
    // Type 0 still has its "zero step", but the reset cut type 1 off from it, so nothing runs in
    // its place.
    EXPECT_EQ(run(1, kEventStep, 0), Trace{});
}

// One record sits under three events. Type and number must come from the dispatch, while the owner
// comes from the record: called through type 1 as Other 11, it reports "0 7 11", with owner 0. The
// last call repeats the first to show that the dispatches between left no mark on the record.
TEST_F(EventDispatch, ARecordStoredUnderTwoEventsRunsAsTheEventDispatched)
{
    AddType(0);
    AddType(1);
    std::vector<std::string> seen;
    CObjectEvent* record = AddHandler(0, kEventOther, 10, [&](CInstance*, CInstance*) {
        seen.push_back(std::to_string(CurrentEvent().owner) + " " +
                       std::to_string(CurrentEvent().type) + " " +
                       std::to_string(CurrentEvent().number));
    });
    FindGameObject(1)->SetEvent(kEventOther, 11, record);
    FindGameObject(0)->SetEvent(kEventStep, 0, record);
    CInstance* instance = Make(1);
    PerformEvent(instance, instance, 0, kEventOther, 10);
    PerformEvent(instance, instance, 1, kEventOther, 11);
    PerformEvent(instance, instance, 0, kEventStep, 0);
    PerformEvent(instance, instance, 0, kEventOther, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"0 7 10", "0 7 11", "0 3 0", "0 7 10"}));
    EXPECT_EQ(CurrentEvent().owner, -1);
}

TEST_F(EventDispatch, AnOuterEventIsCurrentAgainAfterAnInnerOne)
{
    // The outer handler sees its own event after an inner dispatch that ran normally, that set
    // the current event itself (as a built-in that runs a script as another object does), that
    // raised the script exception, and after a timeline moment.
    AddType(0);
    AddType(1);
    std::vector<std::string> seen;
    // Writes the current owner, type and number plus the depth, so one line per call shows both
    // what was restored and how deep the dispatch was.
    const auto note = [&](const std::string& where) {
        seen.push_back(where + " " + std::to_string(CurrentEvent().owner) + " " +
                       std::to_string(CurrentEvent().type) + " " +
                       std::to_string(CurrentEvent().number) + " at " +
                       std::to_string(g_eventDepth));
    };
    AddHandler(1, kEventOther, 11, [&](CInstance*, CInstance*) {
        note("inner");
        // Overwrites the current event and leaves it so. The outer handler's next note must still
        // read 0 3 1, which means the dispatcher restores a saved event and does not rely on
        // handlers to tidy up.
        SetCurrentEvent({9, 9, 9});
    });
    AddHandler(1, kEventOther, 12, [&](CInstance*, CInstance*) {
        note("throwing");
        ReportRuntimeError("inner failed");
    });
    TimeLine_Init();
    const int32_t timeline = TimeLine_Add();
    TimeLine_Get(timeline)->AddLoadedMoment(
        5, AddCode([&](CInstance*, CInstance*) { note("moment"); }));
    AddHandler(0, kEventStep, 1, [&](CInstance* self, CInstance*) {
        note("outer");
        PerformEvent(self, self, 1, kEventOther, 11);
        note("outer");
        // The error is caught inside the outer handler, so that handler continues, and its next
        // note shows event and depth after an unwound dispatch.
        EXPECT_EQ(RaisedMessage([&] { PerformEvent(self, self, 1, kEventOther, 12); }),
                  "inner failed");
        note("outer");
        PerformTimelineMoment(self, self, timeline, 0);
        note("outer");
    });
    CInstance* instance = Make(0);
    // Starts from an event other than the resting one. Afterwards 4, 5, 6 must be back, which a
    // dispatcher that merely reset to -1 would fail.
    SetCurrentEvent({4, 5, 6});
    PerformEvent(instance, instance, 0, kEventStep, 1);
    // Inner events run at depth 2, but the timeline moment is noted at depth 1: running a moment
    // does not add to the event depth.
    const std::vector<std::string> expected = {
        "outer 0 3 1 at 1", "inner 1 7 11 at 2",
        "outer 0 3 1 at 1", "throwing 1 7 12 at 2",
        "outer 0 3 1 at 1", "moment " + std::to_string(timeline) + " 100000 5 at 1",
        "outer 0 3 1 at 1"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(CurrentEvent().owner, 4);
    EXPECT_EQ(CurrentEvent().type, 5);
    EXPECT_EQ(CurrentEvent().number, 6);
    EXPECT_EQ(g_eventDepth, 0);
}

// Types 0 to 2 are made first, so run-time types take the next indices, 3 and 4, and each
// generated name ends in its index. Unknown indices and names give "<undefined>" and -1.
TEST_F(GameObjectTable, LookupsAndRunTimeTypes)
{
    for (int32_t i = 0; i < 3; ++i)
    {
        AddType(i, -1, i == 1 ? "obj_player" : nullptr);
    }
    CGameObject* internal = Object_AddInternal();
    EXPECT_EQ(internal->index, 3);
    EXPECT_STREQ(internal->name, "__VKInternalObject__3");
    EXPECT_EQ(g_internalObjectIndex, 3);

    const int32_t added = Object_Add();
    EXPECT_EQ(added, 4);
    EXPECT_STREQ(Object_GetName(added), "__VKInternalObject__4");
    EXPECT_STREQ(Object_GetName(99), "<undefined>");
    EXPECT_EQ(Object_FindIndex("obj_player"), 1);
    EXPECT_EQ(Object_FindIndex("obj_nobody"), -1);
    EXPECT_TRUE(Object_Exists(2));
    EXPECT_FALSE(Object_Exists(-1));

    CGameObject* fresh = FindGameObject(0);
    EXPECT_EQ(fresh->flags, kObjectFlagVisible | kObjectFlagTreeAllowed);
    EXPECT_EQ(fresh->sprite, -1);
    EXPECT_EQ(fresh->mask, -1);
    EXPECT_EQ(fresh->parentIndex, -1);
}

// A name names the first type in table order, bucket by bucket (512 buckets): 512 comes before
// 1. Each change of the table or of a name shows in the next look-up.
TEST_F(GameObjectTable, NameLookupFollowsTableOrderAndEveryChange)
{
    AddType(1, -1, "obj_twin");
    AddType(512, -1, "obj_twin");
    AddType(2, -1, "obj_lamp");
    EXPECT_EQ(Object_FindIndex("obj_twin"), 512);
    EXPECT_EQ(Object_FindIndex("obj_lamp"), 2);

    // A memory-manager text handed over to the type at 512.
    auto takeName = [] {
        // The text must come from the memory manager because the type takes it over; a literal
        // could not be handed over like this. sizeof counts the terminating zero, so the copy is
        // complete.
        auto* text = static_cast<char*>(RUNNER_ALLOC(sizeof "obj_lamp"));
        std::memcpy(text, "obj_lamp", sizeof "obj_lamp");
        FindGameObject(512)->TakeName(text);
    };
    struct Step
    {
        const char* what;
        std::function<void()> change;
        int32_t twin, lamp, renamed;
    };
    // The steps build on each other, so their order is part of the test. Once 512 takes the name
    // obj_lamp, obj_twin falls to type 1. After 512 is deleted, the new type 0 shares its bucket
    // ahead of 1 and wins obj_twin.
    const Step steps[] = {
        {"a rename", [] { FindGameObject(2)->SetName("obj_renamed"); }, 512, -1, 2},
        {"a taken name", takeName, 1, 512, 2},
        {"a reset", [] { FindGameObject(2)->Reset(); }, 1, 512, -1},
        {"a deletion", [] { Object_Delete(512); }, 1, -1, -1},
        {"a new type", [] { Object_Create(0)->SetName("obj_twin"); }, 0, -1, -1},
        {"the table freed", [] { Object_Free(); }, -1, -1, -1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(Object_FindIndex("obj_twin"), step.twin);
        EXPECT_EQ(Object_FindIndex("obj_lamp"), step.lamp);
        EXPECT_EQ(Object_FindIndex("obj_renamed"), step.renamed);
    }
}

// The types form a chain 0, 1, 2 with one instance each of 1 and 2. Type 0 therefore has none of
// its own but two with descendants, and type 1 has one and two.
TEST_F(GameObjectTable, InstanceListsFollowTheHierarchyAndDeletionLeavesNothingDangling)
{
    AddType(0);
    AddType(1, 0);
    AddType(2, 1);
    Link();
    CInstance* parentInstance = Make(1);
    CInstance* childInstance = Make(2);
    EXPECT_EQ(FindGameObject(0)->instances.Count(), 0);
    EXPECT_EQ(FindGameObject(0)->instancesWithDescendants.Count(), 2);
    EXPECT_EQ(FindGameObject(1)->instances.Count(), 1);
    EXPECT_EQ(FindGameObject(1)->instancesWithDescendants.Count(), 2);
    EXPECT_EQ(FindGameObject(2)->instancesWithDescendants.Count(), 1);

    FindGameObject(2)->MarkInCollisionTree();
    // Marking affects the type itself and is not passed up to its parent.
    EXPECT_NE(FindGameObject(2)->flags & kObjectFlagTreeMember, 0);
    EXPECT_EQ(FindGameObject(1)->flags & kObjectFlagTreeMember, 0);

    // Deleting the middle type breaks the chain at both ends: type 2 loses its parent, and type 0
    // loses both the child and the two instances it listed through it. The instance of type 2
    // keeps its type.
    EXPECT_TRUE(Instance_DeleteObject(1));
    EXPECT_FALSE(Object_Exists(1));
    EXPECT_EQ(parentInstance->object, nullptr);
    EXPECT_EQ(FindGameObject(2)->parent, nullptr);
    EXPECT_EQ(FindGameObject(0)->children.Count(), 0);
    EXPECT_EQ(FindGameObject(0)->instancesWithDescendants.Count(), 0);
    EXPECT_EQ(childInstance->object, FindGameObject(2));
    EXPECT_TRUE(Instance_DeleteObject(1));  // nothing there: still true

    Object_ClearAllInstanceLists();
    EXPECT_EQ(FindGameObject(2)->instances.Count(), 0);
}

// Returns the values in list order and also checks that the count and the last node agree with the
// walk, so each use catches a list whose links and count have drifted apart.
std::vector<CInstance*> Listed(const SLinkedList<CInstance*>& list)
{
    std::vector<CInstance*> seen;
    for (auto* node = list.First(); node != nullptr; node = node->next)
    {
        seen.push_back(node->value);
    }
    EXPECT_EQ(static_cast<int32_t>(seen.size()), list.Count());
    EXPECT_EQ(list.Last() != nullptr ? list.Last()->value : nullptr,
              seen.empty() ? nullptr : seen.back());
    return seen;
}

// An instance leaves exactly the lists it was filed in: through a change of type out of a
// parent's list and back (it joins at the end), and when it goes after its type lost its parent
// (the old ancestors' lists must not keep the gone instance).
TEST_F(GameObjectTable, InstanceListsFollowChangesOfTypeAndParent)
{
    AddType(0);
    AddType(1, 0);
    AddType(2, 1);
    AddType(3);
    Link();
    CInstance* a = Make(2);
    CInstance* b = Make(1);
    CInstance* c = Make(2);
    using List = std::vector<CInstance*>;
    EXPECT_EQ(Listed(FindGameObject(0)->instancesWithDescendants), (List{a, b, c}));
    EXPECT_EQ(Listed(FindGameObject(2)->instances), (List{a, c}));

    // The lists are read only after ApplyObjectChange has followed the request, since the two
    // calls together make up the change.
    Instance_Change(a, 3, false);
    a->ApplyObjectChange();
    EXPECT_EQ(Listed(FindGameObject(0)->instancesWithDescendants), (List{b, c}));
    EXPECT_EQ(Listed(FindGameObject(1)->instancesWithDescendants), (List{b, c}));
    EXPECT_EQ(Listed(FindGameObject(2)->instances), (List{c}));
    EXPECT_EQ(Listed(FindGameObject(3)->instancesWithDescendants), (List{a}));

    Instance_Change(a, 2, false);
    a->ApplyObjectChange();
    EXPECT_EQ(Listed(FindGameObject(0)->instancesWithDescendants), (List{b, c, a}));
    EXPECT_EQ(Listed(FindGameObject(2)->instances), (List{c, a}));
    EXPECT_EQ(Listed(FindGameObject(3)->instancesWithDescendants), (List{}));

    // Type 2 loses its parent while a and c are still filed under 0 and 1. Linking leaves them
    // there, so removing c has to work from where it was filed, not from the present parents; a
    // stays listed as b, a.
    FindGameObject(2)->parentIndex = -1;
    Link();
    room.RemoveInstance(c, true);
    EXPECT_EQ(Listed(FindGameObject(0)->instancesWithDescendants), (List{b, a}));
    EXPECT_EQ(Listed(FindGameObject(1)->instancesWithDescendants), (List{b, a}));
    EXPECT_EQ(Listed(FindGameObject(2)->instances), (List{a}));
}

// A type's lists emptied as a whole while its instances live on (a reset, a load): an instance
// then still changes type and goes, and no list keeps it or loses count. Each case has types of
// its own: base (root), base + 1 under it, base + 2 under that, and base + 3 apart.
TEST_F(GameObjectTable, InstancesOutliveTheEmptyingOfTheirTypesLists)
{
    struct Case
    {
        const char* what;
        std::function<void(int32_t base)> empty;
    };
    const Case cases[] = {
        {"the type's own lists",
         [](int32_t base) { FindGameObject(base + 2)->ClearInstanceLists(); }},
        {"the parent reset", [](int32_t base) { FindGameObject(base + 1)->Reset(); }},
        {"every type's lists", [](int32_t) { Object_ClearAllInstanceLists(); }},
    };
    int32_t base = 0;
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.what);
        AddType(base);
        AddType(base + 1, base);
        AddType(base + 2, base + 1);
        AddType(base + 3);
        Link();
        CInstance* moved = Make(base + 2);
        Make(base + 1);
        CInstance* gone = Make(base + 2);

        step.empty(base);
        // The instance leaves a type whose lists, or whose parent's lists, were already emptied.
        // Taking it out a second time must not lower a count again, which Listed would reveal.
        Instance_Change(moved, base + 3, false);
        moved->ApplyObjectChange();
        room.RemoveInstance(gone, true);
        EXPECT_EQ(Listed(FindGameObject(base + 3)->instances), (std::vector<CInstance*>{moved}));
        EXPECT_EQ(Listed(FindGameObject(base + 3)->instancesWithDescendants),
                  (std::vector<CInstance*>{moved}));
        // It left its old type's lists (an ancestor that a reset cut off keeps it until it goes).
        EXPECT_EQ(Listed(FindGameObject(base + 2)->instances), (std::vector<CInstance*>{}));
        EXPECT_EQ(Listed(FindGameObject(base + 2)->instancesWithDescendants),
                  (std::vector<CInstance*>{}));
        // Covers the three types of the chain only; base + 3 was already compared exactly above.
        // An instance that is gone must be in none of these lists, whichever way they were
        // emptied.
        for (int32_t i = base; i < base + 3; ++i)
        {
            const CGameObject* type = FindGameObject(i);
            for (const auto* list : {&type->instances, &type->instancesWithDescendants})
            {
                const std::vector<CInstance*> seen = Listed(*list);
                EXPECT_EQ(std::count(seen.begin(), seen.end(), gone), 0) << "type " << i;
            }
        }
        // Gives the next case untouched indices: 0 to 3, then 10 to 13, then 20 to 23.
        base += 10;
    }
}

}  // namespace
}  // namespace runner::test::event_dispatch_test
