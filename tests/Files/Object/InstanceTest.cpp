/*
 * Exercises an instance's life on a small world of object types: creation, destruction,
 * activation, change of object, copying, iteration and the saved-game record. Tests add object
 * types and event tracers first, then call Link(), and make instances after that. Most of the
 * state checked is global or belongs to the fixture's room: the id map, the queues of deferred
 * changes and the stale marks on the instance arrays. No room step runs here, so tests do the work
 * of a flush by hand where they need its result. One fixture serves under three aliases, which
 * gives each group its own suite name.
 */
#include "ObjectRuntimeFixture.h"

#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Instance/CInstanceIterator.h"
#include "Files/Instance/InstanceSaveBuffer.h"
#include "Files/Room/CGameRoom.h"

namespace runner::test::instance_test
{
namespace
{

using InstanceLifecycle = ObjectWorld;
using InstanceSave = ObjectWorld;
using InstanceIterator = ObjectWorld;

// Keys for the variables set on instances below, one holding a number and the other a string. They
// must differ, since both are put on the same instance.
constexpr int32_t kScoreId = 100001;
constexpr int32_t kNameId = 100002;

// Sprite, mask, depth and the solid and persistent bits must come from object 1, the remaining
// fields from fixed defaults. Object 1 has object 0 as its parent, so the instance has to be filed
// twice: in 1's own list and in 0's list with descendants.
TEST_F(InstanceLifecycle, NewInstanceTakesDefaultsAndItsObjectsSettings)
{
    AddType(0);
    CGameObject* type = AddType(1, 0);
    type->sprite = 5;
    type->mask = 7;
    type->depth = -20;
    type->flags |= kObjectFlagSolid | kObjectFlagPersistent;
    Link();

    CInstance instance(12.5f, -4.0f, 100123, 1, true);
    EXPECT_EQ(instance.objectKind, kObjectKindInstance);
    EXPECT_EQ(instance.object, type);
    EXPECT_EQ(instance.id, 100123);
    EXPECT_EQ(instance.objectIndex, 1);
    EXPECT_EQ(instance.spriteIndex, 5);
    EXPECT_EQ(instance.maskIndex, 7);
    EXPECT_EQ(instance.depth, -20.0f);
    EXPECT_EQ(instance.imageSpeed, 1.0f);
    EXPECT_EQ(instance.imageIndex, 0.0f);
    EXPECT_EQ(instance.xScale, 1.0f);
    EXPECT_EQ(instance.yScale, 1.0f);
    EXPECT_EQ(instance.alpha, 1.0f);
    EXPECT_EQ(instance.blend, 0xFFFFFFu);
    EXPECT_EQ(instance.gravityDirection, 270.0f);
    EXPECT_EQ(instance.x, 12.5f);
    // Start and previous positions are seeded from the creation point, so a new instance does not
    // appear to have moved from the origin.
    EXPECT_EQ(instance.xStart, 12.5f);
    EXPECT_EQ(instance.yPrevious, -4.0f);
    for (int32_t alarm : instance.alarms)
    {
        EXPECT_EQ(alarm, -1);
    }
    EXPECT_EQ(instance.layerId, -1);
    EXPECT_EQ(instance.mouseState, 2);
    EXPECT_EQ(instance.frameCountSeen, -1.0f);
    EXPECT_EQ(instance.collisionPassStamp, -1);
    // Compared as a whole word, so a stray extra bit fails the test just as a missing one does.
    EXPECT_EQ(instance.instanceFlags,
              kInstanceVisible | kInstanceSolid | kInstancePersistent | kInstanceBoxDirty);
    ASSERT_NE(instance.prototype, nullptr);
    EXPECT_STREQ(instance.prototype->className, "[[Instance]]");
    EXPECT_TRUE(type->instances.Contains(&instance));
    EXPECT_TRUE(FindGameObject(0)->instancesWithDescendants.Contains(&instance));
    // An absent path and timeline block reads its defaults.
    EXPECT_EQ(instance.PathTimeline().pathIndex, -1);
    EXPECT_EQ(instance.PathTimeline().timelineSpeed, 1.0f);
    // Reading through PathTimeline() must not allocate the block: the pointer is still null after
    // the two reads above.
    EXPECT_EQ(instance.pathTimeline, nullptr);
}

// An index of -1 is stored unchanged and goes with a null object pointer, whether it is given at
// construction or set later.
TEST_F(InstanceLifecycle, ObjectIndexWithoutObjectIsKeptAsGiven)
{
    AddType(0);
    Link();
    CInstance unbound(0.0f, 0.0f, 100200, -1, true);
    EXPECT_EQ(unbound.objectIndex, -1);
    EXPECT_EQ(unbound.object, nullptr);

    CInstance bound(0.0f, 0.0f, 100201, 0, true);
    // SetObjectIndex takes effect at once: the instance leaves object 0's list here, without
    // waiting for a flush as ChangeObject does.
    bound.SetObjectIndex(-1, true);
    EXPECT_EQ(bound.objectIndex, -1);
    EXPECT_EQ(bound.object, nullptr);
    EXPECT_EQ(FindGameObject(0)->instances.Count(), 0);
}

TEST_F(InstanceLifecycle, CreationRunsPreCreateThenCreateAndReportsMissingObjects)
{
    AddType(0);
    AddTracer(0, kEventPreCreate, 0, "precreate");
    AddTracer(0, kEventCreate, 0, "create");
    Link();

    CInstance* made = Instance_CreateDepth(0, 3.0f, 4.0f, 15, nullptr);
    ASSERT_NE(made, nullptr);
    // Pre-create has to come first, and both events have run by the time the call returns.
    EXPECT_EQ(trace, (std::vector<std::string>{"precreate", "create"}));
    EXPECT_NE(made->instanceFlags & kInstanceCreated, 0u);
    EXPECT_EQ(made->id, kFirstInstanceId);
    EXPECT_EQ(made->depth, 15.0f);
    EXPECT_EQ(g_instanceMap.Find(made->id), made);
    EXPECT_EQ(room.active.first, made);

    // RaisedMessage gives the text of the error raised inside the callable, or an empty string if
    // there was none.
    EXPECT_EQ(RaisedMessage([] { Instance_CreateDepth(42, 0, 0, 0, nullptr); }),
              "Creating instance for non-existing object: 42");
    EXPECT_EQ(RaisedMessage([] { Instance_CreateLayerByName(0, 0, 0, "Walls", nullptr); }),
              "instance_create_layer :: specified layer \"Walls\" does not exist");
    EXPECT_EQ(Instance_CreateLayer(0, 0, 0, 7, nullptr), nullptr);  // logged, no error

    // The room is checked before the object: index 42 does not exist, yet without a running room
    // the call returns null and raises nothing.
    g_runningRoom = nullptr;
    EXPECT_EQ(RaisedMessage([] { EXPECT_EQ(Instance_CreateDepth(42, 0, 0, 0, nullptr), nullptr); }),
              "");
    // Instance_Copy returns an id rather than a pointer, so its failure value is -1.
    EXPECT_EQ(Instance_Copy(made, true), -1);
}

TEST_F(InstanceLifecycle, WithoutTheRoomsServicesNoInstanceIsMadeOrCopied)
{
    AddType(0);
    AddTracer(0, kEventCreate, 0, "create");
    Link();
    CInstance* made = Instance_CreateDepth(0, 0.0f, 0.0f, 0, nullptr);
    ASSERT_NE(made, nullptr);

    // A test of instances alone: the room runs, but nothing above the instances is wired.
    g_instanceRoomHooks = InstanceRoomHooks{};
    // The room is still running and object 0 exists, so the empty hooks alone account for the null
    // results here.
    EXPECT_EQ(
        RaisedMessage([] { EXPECT_EQ(Instance_CreateDepth(0, 1.0f, 2.0f, 0, nullptr), nullptr); }),
        "");
    EXPECT_EQ(Instance_CreateLayer(0, 1.0f, 2.0f, 0, nullptr), nullptr);
    EXPECT_EQ(Instance_Copy(made, true), -1);
    // The single "create" dates from before the hooks were emptied. With the room count still 1
    // and the last id unmoved, the refused calls ran no event, linked nothing and used up no id.
    EXPECT_EQ(trace, std::vector<std::string>{"create"});
    EXPECT_EQ(room.active.count, 1);
    EXPECT_EQ(g_lastInstanceId, made->id);
}

TEST_F(InstanceLifecycle, DestroyRunsItsEventsOnceEvenFromItsOwnDestroyEvent)
{
    AddType(0);
    // The handler destroys its own instance again while the destroy event is running. That inner
    // call must find the work already begun and return, or the two would recurse without end.
    AddHandler(0, kEventDestroy, 0, [this](CInstance* self, CInstance*) {
        trace.push_back("destroy");
        self->Destroy();
    });
    AddTracer(0, kEventCleanUp, 0, "clean up");
    Link();
    CInstance* instance = Make(0);
    instance->Destroy();
    instance->Destroy();
    EXPECT_EQ(trace, (std::vector<std::string>{"destroy", "clean up"}));
    EXPECT_EQ(instance->instanceFlags & (kInstanceDestroyed | kInstanceDestroyEventsDone),
              kInstanceDestroyed | kInstanceDestroyEventsDone);
    // Destroy was called three times, twice from here and once from the handler, but the instance
    // counts once.
    EXPECT_EQ(g_destroyedInstanceCount, 1);
    EXPECT_TRUE(g_activeArrayStale);
    // The instance was in the active list, so the array of deactivated ones is still good.
    EXPECT_FALSE(g_deactivatedArrayStale);
    // Still linked, marked: the room removes it later.
    EXPECT_EQ(g_instanceMap.Find(instance->id), instance);

    // Object 0 exists, so the error can only be about the first argument. The struct is never
    // linked into the room, and the test has to delete it itself.
    VKObjectBase* notInstance = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    EXPECT_EQ(RaisedMessage([&] { Instance_Change(notInstance, 0, true); }), "not an instance");
    delete notInstance;
}

TEST_F(InstanceLifecycle, ActivationChangesAreQueuedOnceAndRaiseStaleness)
{
    AddType(0);
    Link();
    CInstance* instance = Make(0);
    instance->Deactivate();
    instance->Deactivate();
    EXPECT_TRUE(instance->IsDeactivated());
    // The second Deactivate finds the instance already deactivated and must not queue it twice.
    EXPECT_EQ(g_activationChangeList.Count(), 1);
    EXPECT_TRUE(g_activeArrayStale);
    // Both arrays go stale, because the instance will leave one list and enter the other.
    EXPECT_TRUE(g_deactivatedArrayStale);

    // The flush moves it to the deactivated list; activating queues it again.
    g_activationChangeList.Clear();
    RoomList_Unlink(room.active, instance);
    RoomList_Append(room.deactivated, instance);
    // This bit says which room list holds the instance, while IsDeactivated() says which state was
    // asked for. Between a request and its flush the two disagree, and that is why the instance is
    // queued.
    instance->instanceFlags |= kInstanceInDeactivatedList;
    // Lowered so that the checks below see only what Activate raises.
    g_activeArrayStale = g_deactivatedArrayStale = false;
    instance->Activate();
    EXPECT_FALSE(instance->IsDeactivated());
    EXPECT_EQ(g_activationChangeList.Count(), 1);
    EXPECT_TRUE(g_activeArrayStale);

    // Activating an active instance changes nothing.
    g_activeArrayStale = false;
    instance->Activate();
    EXPECT_FALSE(g_activeArrayStale);

    // The instance is still queued from Activate, so turning it back adds no second entry: the
    // count stays 1.
    instance->SetDeactivated(true);
    EXPECT_TRUE(instance->IsDeactivated());
    EXPECT_EQ(g_activationChangeList.Count(), 1);

    // Takes the instance out of the queue without a flush, so the list does not keep a pointer to
    // it.
    RemoveFromDeferredLists(instance);
    EXPECT_EQ(g_activationChangeList.Count(), 0);
}

// A change works in two stages. Events, index, sprite and depth change at once; the object lists
// and the place in the room's order wait for ApplyObjectChange, so loops over those lists are not
// disturbed midway.
TEST_F(InstanceLifecycle, ChangeOfObjectIsFinishedByTheFlush)
{
    AddType(0);
    AddType(1);
    FindGameObject(1)->depth = 50;
    FindGameObject(1)->sprite = 9;
    AddTracer(0, kEventDestroy, 0, "0 destroy");
    AddTracer(0, kEventCleanUp, 0, "0 clean up");
    AddTracer(1, kEventPreCreate, 0, "1 precreate");
    AddTracer(1, kEventCreate, 0, "1 create");
    Link();
    CInstance* front = Make(0, 0, 0, 10);
    CInstance* changing = Make(0, 0, 0, 20);
    CInstance* back = Make(0, 0, 0, 30);
    for (CInstance* instance : {front, changing, back})
    {
        // No sort has run, so the depths that the room's order is based on are filled in by hand:
        // 10, 20, 30.
        instance->sortedDepth = instance->depth;
    }

    // Changing into the object it already has does nothing, even with events asked for.
    Instance_Change(changing, 0, true);
    EXPECT_TRUE(trace.empty());
    Instance_Change(changing, 1, true);
    // The old object's events finish before the new object's begin.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"0 destroy", "0 clean up", "1 precreate", "1 create"}));
    EXPECT_EQ(changing->objectIndex, 1);
    EXPECT_EQ(changing->object, FindGameObject(1));
    EXPECT_EQ(changing->spriteIndex, 9);
    EXPECT_EQ(changing->depth, 50.0f);
    EXPECT_NE(changing->instanceFlags & kInstanceObjectChangePending, 0u);
    EXPECT_EQ(g_objectChangeList.Count(), 1);
    EXPECT_TRUE(g_depthChangeList.Contains(changing));
    // The object lists wait for the flush.
    EXPECT_TRUE(FindGameObject(0)->instances.Contains(changing));
    EXPECT_FALSE(FindGameObject(1)->instances.Contains(changing));

    // Does the flush's part for one instance. Its depth went from 20 to 50, which takes it past
    // the one at 30 to the end of the list, while the count stays 3.
    changing->ApplyObjectChange();
    EXPECT_FALSE(FindGameObject(0)->instances.Contains(changing));
    EXPECT_TRUE(FindGameObject(1)->instances.Contains(changing));
    EXPECT_EQ(room.active.last, changing);
    EXPECT_EQ(room.active.first, front);
    EXPECT_EQ(room.active.count, 3);
    EXPECT_EQ(changing->sortedDepth, 50.0f);

    // With its destroy events done, a change with events runs only the new object's creation.
    trace.clear();
    // Marks the destroy and clean-up events as already run; the change must not run them a second
    // time.
    back->instanceFlags |= kInstanceDestroyEventsDone;
    Instance_Change(back, 1, true);
    EXPECT_EQ(trace, (std::vector<std::string>{"1 precreate", "1 create"}));

    EXPECT_EQ(RaisedMessage([&] { Instance_Change(front, 77, true); }),
              "Asking to change into non-existing object: 77");
    // The failed change leaves the instance with its old object.
    EXPECT_EQ(front->objectIndex, 0);
}

TEST_F(InstanceLifecycle, CopyKeepsVariablesAndPathButNotThePathOrigin)
{
    AddType(0);
    Link();
    CInstance* source = Make(0, 5.0f, 6.0f);
    source->hspeed = 2.0f;
    source->alarms[3] = 40;
    source->SetPathIndex(4);
    source->SetPathPosition(0.25f);
    source->SetPathSpeed(3.0f);
    source->SetPathScale(2.0f);
    source->SetPathEndAction(1);
    // The origin is where this instance's path began, so the copy must start from 0 again instead
    // of taking over the 100.
    source->SetPathOriginX(100.0f);
    source->FindOrAddProperty(kScoreId)->real = 7.0;
    source->FindOrAddProperty(kScoreId)->kind = kKindReal;
    MakeStringValue(source->FindOrAddProperty(kNameId), "hero");

    const int32_t copyId = Instance_Copy(source, false);
    CInstance* copy = g_instanceMap.Find(copyId);
    ASSERT_NE(copy, nullptr);
    // The copy is filed under an id of its own; sharing the source's would make lookups by id
    // ambiguous.
    EXPECT_NE(copyId, source->id);
    EXPECT_EQ(copy->id, copyId);
    EXPECT_EQ(copy->x, 5.0f);
    EXPECT_EQ(copy->hspeed, 2.0f);
    EXPECT_EQ(copy->alarms[3], 40);
    EXPECT_EQ(copy->PathTimeline().pathIndex, 4);
    EXPECT_EQ(copy->PathTimeline().pathPosition, 0.25f);
    EXPECT_EQ(copy->PathTimeline().pathEndAction, 1);
    EXPECT_EQ(copy->PathTimeline().pathOriginX, 0.0f);
    EXPECT_EQ(copy->FindProperty(kScoreId)->real, 7.0);
    EXPECT_STREQ(GetValueString(copy->FindProperty(kNameId)), "hero");
    EXPECT_EQ(FindGameObject(0)->instances.Count(), 2);

    // Replacing the copy's string must leave the source's alone, so the two values are independent
    // after the copy.
    SetStringValue(copy->FindProperty(kNameId), "villain");
    EXPECT_STREQ(GetValueString(source->FindProperty(kNameId)), "hero");
}

TEST_F(InstanceIterator, ObjectIndexYieldsDescendantsThenPendingInstancesOfThatIndex)
{
    AddType(0);
    AddType(1, 0);
    AddType(2);
    Link();
    CInstance* parent = Make(0);
    CInstance* child = Make(1);
    CInstance* other = Make(2);
    // ChangeObject only marks and queues the change, so this instance has index 0 while it is
    // still filed under object 2.
    other->ChangeObject(0);  // pending: not yet in object 0's lists
    CInstance* waking = Make(0);
    FindGameObject(0)->RemoveInstance(waking->objectLists);  // as if it sat in the deactivated list
    waking->instanceFlags |= kInstanceInDeactivatedList;
    // The waking instance is in no object list now, so the iterator can reach it only through this
    // queue.
    g_activationChangeList.Add(waking);

    std::vector<CInstance*> seen;
    CInstanceIterator iterator;
    iterator.Init(0, nullptr, nullptr, false);
    for (CInstance* at = iterator.Current(); at != nullptr;
         iterator.Next(), at = iterator.Current())
    {
        seen.push_back(at);
    }
    // Parent and child come from object 0's list with descendants, in the order they were filed.
    // Then come the two whose index is 0 but which that list does not hold yet: first the pending
    // change, then the waking one.
    EXPECT_EQ(seen, (std::vector<CInstance*>{parent, child, other, waking}));

    // Selectors of one instance, and of all.
    iterator.Init(child->id, nullptr, nullptr, false);
    EXPECT_EQ(iterator.Current(), child);
    iterator.Next();
    EXPECT_EQ(iterator.Current(), nullptr);
    // The third argument is what kSelectOther resolves to.
    iterator.Init(kSelectOther, parent, child, false);
    EXPECT_EQ(iterator.Current(), child);
    iterator.Init(kSelectAll, nullptr, nullptr, false);
    int count = 0;
    for (; iterator.Current() != nullptr; iterator.Next())
    {
        ++count;
    }
    // All four are still linked in the room's active list: the waking one was removed from its
    // object's lists only, and it is not counted again for being queued.
    EXPECT_EQ(count, 4);
    g_runningRoom = nullptr;
    iterator.Init(kSelectAll, nullptr, nullptr, false);
    EXPECT_EQ(iterator.Current(), nullptr);
    // 55 is neither the index of an object added here nor the id of an instance, so the iteration
    // is empty from the start.
    iterator.Init(55, nullptr, nullptr, false);
    EXPECT_EQ(iterator.Current(), nullptr);
}

TEST_F(InstanceIterator, DeactivatedInstancesOfDescendantsWhenAsked)
{
    AddType(0);
    AddType(1, 0);
    Link();
    CInstance* asleep = Make(1);
    // Builds by hand what a flush leaves of a sleeping instance: out of its object's lists, in the
    // room's deactivated list, with both bits set.
    FindGameObject(1)->RemoveInstance(asleep->objectLists);
    RoomList_Unlink(room.active, asleep);
    RoomList_Append(room.deactivated, asleep);
    asleep->instanceFlags |= kInstanceDeactivated | kInstanceInDeactivatedList;

    CInstanceIterator iterator;
    iterator.Init(0, nullptr, nullptr, false);
    EXPECT_EQ(iterator.Current(), nullptr);
    // The last argument brings in deactivated instances. This one belongs to object 1 and is found
    // through its parent 0, so the search has to follow descent and not just compare indexes.
    iterator.Init(0, nullptr, nullptr, true);
    EXPECT_EQ(iterator.Current(), asleep);
    iterator.Next();
    EXPECT_EQ(iterator.Current(), nullptr);
}

// ------------------------------------------------------------------------------------------------
// Saved-game record
// ------------------------------------------------------------------------------------------------

TEST_F(InstanceSave, RoundTripKeepsStateAndIgnoresForeignFlagBits)
{
    AddType(0);
    FindGameObject(0)->flags |= kObjectFlagSolid;
    Link();
    CInstance* saved = Make(0, 10.0f, 20.0f, 5);
    // The values differ from the defaults and mostly from each other, so a field that is skipped
    // or read in the wrong order shows up below.
    saved->imageIndex = 2.5f;
    saved->xScale = -1.0f;
    saved->blend = 0x123456;
    saved->direction = 90.0f;
    saved->gravity = 0.5f;
    saved->bboxLeft = 1.0f;
    saved->bboxRight = 2.0f;
    saved->bboxTop = 3.0f;
    saved->bboxBottom = 4.0f;
    saved->alarms[11] = 8;
    saved->layerId = 12;
    saved->SetPathIndex(3);
    saved->SetPathOriginY(-7.0f);
    saved->SetTimelineSpeed(2.0f);
    saved->FindOrAddProperty(kScoreId)->real = 99.0;
    saved->FindOrAddProperty(kScoreId)->kind = kKindReal;
    MakeStringValue(saved->FindOrAddProperty(kNameId), "hero");
    // State the record carries, and bits that only say where this instance was linked.
    saved->instanceFlags &= ~kInstanceVisible;
    saved->instanceFlags |= kInstanceTimelineRunning | kInstancePrecise;
    saved->instanceFlags |= kInstanceDestroyed | kInstanceInTree | kInstanceInDeactivatedList |
                            kInstanceObjectChangePending | kInstanceCarried |
                            kInstanceDestroyEventsDone | kInstanceOnLayer;

    ByteSaveBuffer buffer;
    saved->Serialise(buffer);
    // Writing leaves the position at the end of the record; reading has to start from its
    // beginning.
    buffer.Seek(0);

    // The reader starts with id 0 and no object, so the identity and binding checked below can
    // only have come from the record.
    CInstance restored(0.0f, 0.0f, 0, -1, false);
    restored.instanceFlags |= kInstanceOnLayer;
    ASSERT_TRUE(restored.Deserialise(buffer, true).ok());
    // Nothing may be left over: a remainder would mean that reader and writer disagree about the
    // layout.
    EXPECT_EQ(buffer.Remaining(), 0u);

    EXPECT_EQ(restored.id, saved->id);
    EXPECT_EQ(restored.object, FindGameObject(0));
    // Reading the record also files the instance with its object, not merely sets the pointer.
    EXPECT_TRUE(FindGameObject(0)->instances.Contains(&restored));
    EXPECT_EQ(restored.x, 10.0f);
    EXPECT_EQ(restored.depth, 5.0f);
    EXPECT_EQ(restored.imageIndex, 2.5f);
    EXPECT_EQ(restored.xScale, -1.0f);
    EXPECT_EQ(restored.blend, 0x123456u);
    EXPECT_EQ(restored.direction, 90.0f);
    EXPECT_EQ(restored.gravity, 0.5f);
    EXPECT_EQ(restored.bboxRight, 2.0f);
    EXPECT_EQ(restored.bboxTop, 3.0f);
    EXPECT_EQ(restored.alarms[11], 8);
    EXPECT_EQ(restored.alarms[0], -1);
    EXPECT_EQ(restored.layerId, 12);
    EXPECT_EQ(restored.PathTimeline().pathIndex, 3);
    EXPECT_EQ(restored.PathTimeline().pathOriginY, -7.0f);
    EXPECT_EQ(restored.PathTimeline().timelineSpeed, 2.0f);
    EXPECT_EQ(restored.FindProperty(kScoreId)->real, 99.0);
    EXPECT_STREQ(GetValueString(restored.FindProperty(kNameId)), "hero");

    const uint32_t flags = restored.instanceFlags;
    EXPECT_EQ(flags & kInstanceVisible, 0u);  // the saved state, not the object's
    EXPECT_NE(flags & kInstanceSolid, 0u);
    EXPECT_NE(flags & kInstanceTimelineRunning, 0u);
    EXPECT_NE(flags & kInstancePrecise, 0u);
    EXPECT_NE(flags & kInstanceOnLayer, 0u);  // the reader's own
    // The saved instance had all of these set. Carried over, a bit such as the deactivated-list
    // one would claim a link that the restored instance does not have.
    for (uint32_t foreign :
         {kInstanceDestroyed, kInstanceInTree, kInstanceInDeactivatedList,
          kInstanceObjectChangePending, kInstanceCarried, kInstanceDestroyEventsDone})
    {
        EXPECT_EQ(flags & foreign, 0u) << std::hex << foreign;
    }
}

TEST_F(InstanceSave, DamagedRecordsAreErrors)
{
    AddType(0);
    Link();
    CInstance* saved = Make(0);
    // Exactly one variable, a real, so the record's tail has a known layout for the count check
    // further down.
    saved->FindOrAddProperty(kScoreId)->kind = kKindReal;
    ByteSaveBuffer whole;
    saved->Serialise(whole);
    const std::vector<std::byte>& bytes = whole.Bytes();

    // Every cut of the record is refused, never read past its end.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        ByteSaveBuffer truncated(std::vector<std::byte>(bytes.begin(), bytes.begin() + cut));
        // A new reader for each cut, so nothing half-read carries over to the next.
        CInstance reader(0.0f, 0.0f, 0, -1, false);
        EXPECT_FALSE(reader.Deserialise(truncated, false).ok());
    }

    // A variable count larger than the bytes left is refused before anything is made.
    std::vector<std::byte> huge = bytes;
    // The tail is 4 bytes of count, 4 of id, 4 of kind and 8 of value, 20 in all. In a record of
    // 300 bytes the count would start at 280.
    const size_t countAt = bytes.size() - 4 - 4 - 8 - 4;  // count, id, kind word, real
    // The subtraction is unsigned: a record shorter than 20 bytes would wrap to a huge offset, and
    // this stops the test before the write below.
    ASSERT_GT(bytes.size(), countAt);
    for (size_t i = 0; i < 4; ++i)
    {
        // Lowest byte first: FF FF FF 7F is the largest positive 32-bit count, so it cannot be
        // refused merely for being negative.
        huge[countAt + i] = std::byte{i == 3 ? uint8_t{0x7F} : uint8_t{0xFF}};  // 0x7FFFFFFF
    }
    ByteSaveBuffer hostile(huge);
    CInstance reader(0.0f, 0.0f, 0, -1, false);
    const Result<void> result = reader.Deserialise(hostile, false);
    ASSERT_FALSE(result.ok());
    // The message is checked because running out of bytes later would fail too; the refusal has to
    // come from the count itself.
    EXPECT_NE(result.error().message.find("variable count"), std::string::npos);
    // Either no map or an empty one will do, as long as no variable was added.
    EXPECT_EQ(reader.propertyMap == nullptr || reader.propertyMap->Count() == 0, true);

    // A stored pointer is never made live.
    ByteSaveBuffer pointer;
    pointer.WriteU32(kKindPtr);
    // A full 8-byte payload follows the kind, so the refusal is due to the kind and not to a short
    // read.
    pointer.WriteU64(0xDEADBEEF);
    pointer.Seek(0);
    RValue value{};
    EXPECT_FALSE(ReadStoredValue(&value, pointer));
    // The target ends up undefined, so a caller that overlooks the false result still finds no
    // pointer in it.
    EXPECT_EQ(GetValueKind(&value), kKindUndefined);
}

}  // namespace
}  // namespace runner::test::instance_test
