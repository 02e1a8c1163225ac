// Layers and their elements: the lookup maps against a model, layer and element order, managed
// layers that follow their instance's depth, element and layer deletion, tile blocks, layer
// scripts and the target room.
#include "../Object/ObjectRuntimeFixture.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/DeferredInstances.h"
#include "Files/Room/RoomDrawLayers.h"
#include "Files/Room/RoomTable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace room_layers_test
{

using namespace runner;

namespace
{

// The pointers are just numbers in pointer form for the maps to store and compare; the map tests
// never dereference them, so no layer has to exist behind them.
CRoomLayer* Dummy(intptr_t n)
{
    return reinterpret_cast<CRoomLayer*>(n);
}

// Gives each test a world with object type 0 linked and an empty set of layers in `room`. The
// helpers read the layers two ways, by walking the links and by looking up an id, so a test can
// tell a wrong list from a wrong map.
class RoomLayersTest : public runner::test::ObjectWorld
{
protected:
    // The base world comes first because type 0 is added to it, and Link follows AddType so that
    // the new type is taken in. The id counters and the target room are process-wide, so they are
    // reset here to keep one test's ids from depending on the test before it.
    void SetUp() override
    {
        runner::test::ObjectWorld::SetUp();
        g_version2 = true;
        AddType(0);
        Link();
        ObjectLists_Build();
        RoomLayers_InitPools();
        g_layers.runtimeLayerId = 0;
        g_layers.maxDataLayerId = 0;
        g_layers.targetRoom = -1;
    }
    // The layers are cleared while the base world still stands, since they can hold elements of
    // its instances. g_version2 is global and is put back last for the tests that follow.
    void TearDown() override
    {
        RoomLayers_ClearRoom(&room);
        runner::test::ObjectWorld::TearDown();
        g_version2 = false;
    }

    // Follows the `next` links from the first layer, so the result is the list order itself and
    // owes nothing to the id map.
    std::vector<int32_t> Depths() const
    {
        std::vector<int32_t> out;
        for (const CRoomLayer* layer = room.layers.first; layer != nullptr; layer = layer->next)
        {
            out.push_back(layer->depth);
        }
        return out;
    }

    // Returns element ids from front to back; an empty layer gives an empty vector.
    static std::vector<int32_t> Elements(const CRoomLayer* layer)
    {
        std::vector<int32_t> out;
        for (const CLayerElement* at = layer->firstElement; at != nullptr; at = at->next)
        {
            out.push_back(at->id);
        }
        return out;
    }

    // Goes from the instance's stored id through the room's lookup, so a stale layerId shows up as
    // null or as the wrong layer.
    CRoomLayer* LayerOf(const CInstance* instance)
    {
        return RoomLayers_FindLayer(&room, instance->layerId);
    }
};

}  // namespace

// Two keys that end up with the same stored hash must remain separate entries. Key 0 hashes to 1
// and the special key hashes to 0 but is stored as 1, so a lookup that trusted the hash without
// comparing keys would mix them up.
TEST(LayerMaps, TheKeyThatHashesToZeroIsStored)
{
    // (key x 506952113 + 1) AND 0x7FFFFFFF is 0 for exactly this key of 0 .. 2^31 - 1.
    constexpr int32_t kZeroKey = 1903481007;
    EXPECT_EQ(HashIntKey(kZeroKey) & 0x7FFFFFFFu, 0u);
    EXPECT_EQ(HashIntKey(0) & 0x7FFFFFFFu, 1u) << "the key it shares stored hash 1 with";
    LayerIdMap map(kLayerMapCapacity);
    map.Insert(kZeroKey, Dummy(8));
    map.Insert(0, Dummy(16));
    ASSERT_NE(map.Find(kZeroKey), nullptr);
    EXPECT_EQ(map.Find(kZeroKey)->value, Dummy(8));
    EXPECT_EQ(map.Find(0)->value, Dummy(16));
    // Removing one of the two colliding keys must leave the other reachable, which is why key 0 is
    // looked up again afterwards.
    EXPECT_TRUE(map.Remove(kZeroKey));
    EXPECT_EQ(map.Find(kZeroKey), nullptr);
    EXPECT_EQ(map.Find(0)->value, Dummy(16));
}

// Runs the same random inserts, removals and lookups on the map and on a std::unordered_map and
// compares them at each step. The seed is fixed, so a failure comes back at the same step.
TEST(LayerMaps, RandomOperationsAgreeWithAModel)
{
    std::mt19937 random(77);
    LayerIdMap map(kLayerMapCapacity);
    std::unordered_map<int32_t, CRoomLayer*> model;
    // A small key range so that keys meet again, plus the key whose hash is 0.
    const auto key = [&]() {
        // The usual keys run from -5 to 394, which brings in negative keys and makes repeats
        // frequent over 20000 steps.
        return random() % 50 == 0 ? 1903481007 : static_cast<int32_t>(random() % 400) - 5;
    };
    for (int step = 0; step < 20000; ++step)
    {
        const int32_t k = key();
        switch (random() % 3)
        {
            case 0:
            {
                // Each step makes a different non-null value, 8 at step 0 and 16 at step 1, so an
                // insert over an existing key that kept the old value would be noticed.
                CRoomLayer* value = Dummy(static_cast<intptr_t>(step + 1) * 8);
                map.Insert(k, value);
                model[k] = value;
                break;
            }
            case 1:
                // Remove reports whether the key was there, which is what erase says with 1 or 0.
                // The one line changes both the map and the model.
                EXPECT_EQ(map.Remove(k), model.erase(k) == 1);
                break;
            default:
            {
                const auto* found = map.Find(k);
                const auto expected = model.find(k);
                // Stops the test on a mismatch, because the comparison below reads through both
                // results.
                ASSERT_EQ(found != nullptr, expected != model.end()) << k;
                if (found != nullptr)
                {
                    EXPECT_EQ(found->value, expected->second);
                }
                break;
            }
        }
        // Checked after each operation: inserting a key that is already present must replace its
        // value without raising the count.
        ASSERT_EQ(map.Count(), static_cast<int>(model.size()));
    }
    // The random lookups may have passed over some keys, so the last sweep asks for each survivor.
    for (const auto& [k, value] : model)
    {
        ASSERT_NE(map.Find(k), nullptr) << k;
        EXPECT_EQ(map.Find(k)->value, value);
    }
}

// Both thresholds fit six tenths of the capacity, rounded down: 128 gives 76 and 256 gives 153.
// The test pins down at which insert the growth happens, and that growing loses no key.
TEST(LayerMaps, TheMapDoublesOnceItIsPastItsThreshold)
{
    LayerIdMap map(kLayerMapCapacity);
    EXPECT_EQ(map.GrowThreshold(), 76);
    for (int32_t k = 0; k < 77; ++k)
    {
        map.Insert(k, Dummy(8));
    }
    // Keys 0 to 76 make 77 entries, one past the threshold of 76, and the capacity is still 128.
    // It is the next insert, the 78th, that doubles it.
    EXPECT_EQ(map.Capacity(), 128);
    map.Insert(77, Dummy(8));
    EXPECT_EQ(map.Capacity(), 256);
    EXPECT_EQ(map.GrowThreshold(), 153);
    for (int32_t k = 0; k <= 77; ++k)
    {
        EXPECT_NE(map.Find(k), nullptr) << k;
    }
}

// Layers are made out of depth order on purpose: 100, 0, then 100 again. The list must read B, A,
// C, with C behind A because it is the newer of the two at depth 100.
TEST_F(RoomLayersTest, LayersKeepDepthOrderWithTheNewestLastAmongEqualDepths)
{
    CRoomLayer* a = RoomLayers_CreateLayer(&room, 100, "A");
    CRoomLayer* b = RoomLayers_CreateLayer(&room, 0, "B");
    CRoomLayer* c = RoomLayers_CreateLayer(&room, 100, "C");
    EXPECT_EQ(Depths(), (std::vector<int32_t>{0, 100, 100}));
    EXPECT_EQ(room.layers.first, b);
    EXPECT_EQ(b->next, a);
    EXPECT_EQ(a->next, c);
    EXPECT_EQ(RoomLayers_FindLayer(&room, c->id), c);
    EXPECT_EQ(RoomLayers_FindLayerByName(&room, "c"), c) << "names match ignoring case";
    EXPECT_EQ(RoomLayers_FindLayerByName(&room, "D"), nullptr);

    // A layer made with no room takes an id and belongs to none.
    CRoomLayer* loose = RoomLayers_CreateLayer(static_cast<CGameRoom*>(nullptr), 5, "Loose");
    // The id comes from the same run-time counter as the room's layers, so it follows directly on
    // the id of C even though no room is given.
    EXPECT_EQ(loose->id, c->id + 1);
    EXPECT_EQ(RoomLayers_FindLayer(&room, loose->id), nullptr);
    // No room lists this layer, so TearDown's clearing of the room would not reach it; it has to
    // be returned by hand.
    RoomLayers_ReturnLayer(loose);
}

// Pins down three zones within a layer: active instances at the front with the newest first, then
// other elements, then the elements of deactivated instances.
TEST_F(RoomLayersTest, ElementsOfInstancesLeadAndDeactivatedOnesTrail)
{
    CRoomLayer* layer = RoomLayers_CreateLayer(&room, 0, "L");
    CInstance* a = room.CreateInstanceOnLayer(0, 0, layer, 0);
    CInstance* d = room.CreateInstanceOnLayer(0, 0, layer, 0);
    d->Deactivate();
    // The order is read after the deferred changes have been processed. As the newest instance, d
    // would stand in front of a; its deactivation puts it behind.
    ProcessDeferredInstances();
    const int32_t aElement = room.layers.instanceElements.Find(a->id)->value->id;
    const int32_t dElement = room.layers.instanceElements.Find(d->id)->value->id;
    EXPECT_EQ(Elements(layer), (std::vector<int32_t>{aElement, dElement}));

    // The sprite is neither at the front nor at the very end: it goes behind the active instance a
    // but ahead of the deactivated d.
    const int32_t sprite =
        RoomLayers_AddElement(&room, layer, RoomLayers_Take<CLayerSpriteElement>(), false);
    EXPECT_EQ(Elements(layer), (std::vector<int32_t>{aElement, sprite, dElement}));
    CInstance* b = room.CreateInstanceOnLayer(0, 0, layer, 0);
    const int32_t bElement = room.layers.instanceElements.Find(b->id)->value->id;
    EXPECT_EQ(Elements(layer), (std::vector<int32_t>{bElement, aElement, sprite, dElement}));

    // Activated again, the element goes to the front; deactivated, to the end.
    d->Activate();
    b->Deactivate();
    // One pass handles both changes, which swaps the roles of d and b at the two ends of the list.
    ProcessDeferredInstances();
    EXPECT_EQ(Elements(layer).front(), dElement);
    EXPECT_EQ(Elements(layer).back(), bElement);
}

// The last argument asks for a managed layer. Without it an element needs an existing layer of
// exactly that depth; with it an ordinary layer of the same depth is passed over and a managed one
// is made.
TEST_F(RoomLayersTest, ElementsAtADepthTakeTheManagedLayerOnlyWhenAskedTo)
{
    CRoomLayer* own = RoomLayers_CreateLayer(&room, 50, "Own");
    RoomLayers_CreateLayer(&room, 80, "Deeper");
    // No layer has depth 10, so the call answers -1 as the element id, and the layer count below
    // shows that none was made for it.
    EXPECT_EQ(RoomLayers_AddElementAtDepth(&room, 10, RoomLayers_Take<CLayerSpriteElement>(), false,
                                           false),
              -1);
    EXPECT_EQ(room.layers.count, 2);
    RoomLayers_AddElementAtDepth(&room, 50, RoomLayers_Take<CLayerSpriteElement>(), false, false);
    EXPECT_EQ(own->elementCount, 1);
    RoomLayers_AddElementAtDepth(&room, 50, RoomLayers_Take<CLayerSpriteElement>(), false, true);
    // The count of the ordinary layer stays at 1 although its depth matches, which shows that the
    // second element went elsewhere.
    EXPECT_EQ(own->elementCount, 1);
    ASSERT_EQ(room.layers.count, 3);
    EXPECT_EQ(own->next->depth, 50);
    EXPECT_TRUE(own->next->managed) << "a new managed layer in front of the first deeper one";
}

// Takes one instance through three depth changes: to 100.7, by a small step to 110 and by a jump
// to 130. The layer made by hand at 105 stands in the way, so that a change of order becomes
// visible.
TEST_F(RoomLayersTest, AManagedLayerFollowsItsInstanceAndGoesWhenEmptied)
{
    RoomLayers_CreateLayer(&room, 105, "Between");
    CInstance* instance = Make(0, 0, 0, 0);
    // A layer's depth is a whole number, so 100.7 is cut to 100. The cut value is also written
    // back to the instance, which keeps the two depths equal.
    instance->depth = 100.7f;
    RoomLayers_InstanceDepthChanged(&room, instance);
    CRoomLayer* managed = LayerOf(instance);
    ASSERT_NE(managed, nullptr);
    EXPECT_TRUE(managed->managed);
    EXPECT_EQ(managed->depth, 100);
    EXPECT_EQ(managed->next->depth, 105) << "placed in front of the first deeper layer";
    EXPECT_EQ(instance->depth, 100.0f);

    // A small step drags the layer along, past the layer of depth 105.
    instance->depth = 110.0f;
    RoomLayers_InstanceDepthChanged(&room, instance);
    // The same layer object is still in use: the step of 10 changed its depth and its place in the
    // list and left the instance's binding alone. The jump of 20 below is handled differently.
    EXPECT_EQ(LayerOf(instance), managed);
    EXPECT_EQ(managed->depth, 110);
    EXPECT_EQ(Depths(), (std::vector<int32_t>{105, 110}));

    // A jump puts the instance on a layer of the new depth; the emptied one goes.
    const int32_t oldId = managed->id;
    instance->depth = 130.0f;
    RoomLayers_InstanceDepthChanged(&room, instance);
    EXPECT_EQ(RoomLayers_FindLayer(&room, oldId), nullptr);
    ASSERT_NE(LayerOf(instance), nullptr);
    EXPECT_EQ(LayerOf(instance)->depth, 130);
    EXPECT_EQ(Depths(), (std::vector<int32_t>{105, 130}));
}

// An instance going from 100 to 110 joins the managed layer already at 110, while one going from
// 125 to 120 keeps its own layer beside the one at 120. The direction of the change decides, not
// whether a layer of that depth exists.
TEST_F(RoomLayersTest, ManagedLayersMergeOnlyTowardsGreaterDepth)
{
    CInstance* a = Make(0, 0, 0, 100);
    CInstance* b = Make(0, 0, 0, 110);
    CRoomLayer* target = LayerOf(b);
    ASSERT_NE(LayerOf(a), target);
    a->depth = 110.0f;
    RoomLayers_InstanceDepthChanged(&room, a);
    EXPECT_EQ(LayerOf(a), target);
    EXPECT_EQ(a->layerId, target->id);
    EXPECT_EQ(target->elementCount, 2);
    // The layer a has left is empty and managed, so it goes, and one layer is left for both
    // instances.
    EXPECT_EQ(room.layers.count, 1);

    // Moving up to a smaller depth never merges.
    CInstance* c = Make(0, 0, 0, 120);
    CRoomLayer* cLayer = LayerOf(c);
    CInstance* d = Make(0, 0, 0, 105);
    // Takes d off its layer by hand, so that its layer at 125 comes from a fresh binding and not
    // from a depth change, which is the very thing under test. The layerId is cleared and the new
    // depth set before BindInstance reads them.
    RoomLayers_DetachInstance(&room, LayerOf(d), d);
    d->layerId = -1;
    d->depth = 125.0f;
    RoomLayers_BindInstance(&room, d);
    CRoomLayer* dLayer = LayerOf(d);
    ASSERT_NE(dLayer, cLayer);
    d->depth = 120.0f;
    RoomLayers_InstanceDepthChanged(&room, d);
    EXPECT_EQ(LayerOf(d), dLayer);
    EXPECT_EQ(dLayer->depth, 120);
    EXPECT_EQ(cLayer->elementCount, 1);
    // The moved layer goes in front of its equals, the reverse of RoomLayers_CreateLayer, which
    // puts a new layer behind them.
    EXPECT_EQ(dLayer->next, cLayer) << "placed before the layers of equal depth";
}

// Covers deletion from both ends, a whole layer with two instances and then single elements. Each
// instance must be destroyed once even though its own Destroy event asks for the same layer to be
// destroyed again.
TEST_F(RoomLayersTest, DeletingElementsAndLayersDestroysTheirInstancesOnce)
{
    int destroyEvents = 0;
    int cleanUps = 0;
    CRoomLayer* layer = RoomLayers_CreateLayer(&room, 0, "L");
    // The handlers keep this id and not the pointer, since they may run when the layer is already
    // on its way out.
    const int32_t layerId = layer->id;
    AddHandler(0, kEventDestroy, 0, [&](CInstance*, CInstance*) {
        ++destroyEvents;
        RoomLayers_DestroyLayer(&room, layerId);  // asked again from inside: nothing happens
    });
    AddHandler(0, kEventCleanUp, 0, [&](CInstance* self, CInstance*) {
        ++cleanUps;
        EXPECT_EQ(self->instanceFlags & kInstanceOnLayer, 0u) << "already off its layer";
    });
    // Links again because the handlers were added after SetUp had linked type 0.
    Link();
    CInstance* first = room.CreateInstanceOnLayer(0, 0, layer, 0);
    CInstance* second = room.CreateInstanceOnLayer(0, 0, layer, 0);
    RoomLayers_DestroyLayer(&room, layerId);
    EXPECT_EQ(RoomLayers_FindLayer(&room, layerId), nullptr);
    // The counters are compared before the loop below, whose instances are of the same type and
    // share these handlers.
    EXPECT_EQ(destroyEvents, 2);
    EXPECT_EQ(cleanUps, 2);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_TRUE(second->IsDestroyed());

    // One element of a managed layer: with the layer flag the layer goes, without it stays.
    for (const bool dropLayer : {false, true})
    {
        SCOPED_TRACE(dropLayer);
        CInstance* third = Make(0, 0, 0, 40);
        CRoomLayer* managed = LayerOf(third);
        const int32_t managedId = managed->id;
        // The element id is fetched while the instance is still bound, as its entry in
        // instanceElements is the way to find it.
        const int32_t element = room.layers.instanceElements.Find(third->id)->value->id;
        RoomLayers_DeleteElement(&room, element, dropLayer, true);
        EXPECT_TRUE(third->IsDestroyed());
        EXPECT_EQ(RoomLayers_FindElement(&room, element), nullptr);
        EXPECT_EQ(RoomLayers_FindLayer(&room, managedId) == nullptr, dropLayer);
        if (!dropLayer)
        {
            // `managed` may be read only in this round, where the layer stays behind with no
            // elements; in the other round it has been given up.
            EXPECT_EQ(managed->elementCount, 0);
            // Removes the empty layer so that the next round does not begin with one already at
            // depth 40.
            RoomLayers_DestroyLayer(&room, managedId);
        }
    }
}

// A block holds 32 tiles, so 33 tiles need a second block with a single entry. The last tile is
// given its own colour and position to show that it landed there and was converted properly.
TEST_F(RoomLayersTest, ThirtyThreeTilesFillTwoBlocks)
{
    CRoomLayer* layer = RoomLayers_CreateLayer(&room, 0, "Tiles");
    auto* set = RoomLayers_Take<CLayerTileBlockSetElement>();
    set->tiles.resize(33);
    // The top byte is the alpha and the lower three bytes are the blend colour: 0x80112233 becomes
    // blend 0x112233 and alpha 128 / 255, about 0.502.
    set->tiles[32].colour = 0x80112233;
    set->tiles[32].x = 9;
    RoomLayers_AddElement(&room, layer, set, true);
    EXPECT_TRUE(set->instantiated);
    EXPECT_EQ(set->tileCount, 33);
    ASSERT_EQ(set->blockCount, 2);
    EXPECT_EQ(set->firstBlock->used, 32);
    EXPECT_EQ(set->lastBlock->used, 1);
    // Tile 32, counted from 0, is entry 0 of the second block.
    const TileBlockEntry& last = set->lastBlock->entries[0];
    EXPECT_EQ(last.blend, 0x112233u);
    EXPECT_NEAR(last.alpha, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(last.x, 9.0f);
    EXPECT_TRUE(last.visible);

    // Releasing drops the blocks but not the element record, whose fields are still read below.
    RoomLayers_ReleaseElement(&room, set);
    EXPECT_FALSE(set->instantiated);
    EXPECT_EQ(set->blockCount, 0);
}

// A string is refused with an error even if it looks like a script name. A number is taken as a
// script, and -1 removes the one that was set.
TEST_F(RoomLayersTest, LayerScriptsTakeNumbersAndMethodsOnly)
{
    CRoomLayer* layer = RoomLayers_CreateLayer(&room, 0, "L");
    RValue text{};
    SetStringValue(&text, "scr_draw");
    EXPECT_EQ(runner::test::RaisedMessage([&] { layer->SetBeginScript(&text); }),
              "layer_script_begin :: invalid script reference");
    EXPECT_EQ(runner::test::RaisedMessage([&] { layer->SetEndScript(&text); }),
              "layer_script_end :: invalid script reference");
    FreeValue(&text);
    // The refused value must not have been stored before the error was raised.
    EXPECT_FALSE(layer->HasBeginScript());
    const RValue script = LayerRealValue(3.0);
    layer->SetBeginScript(&script);
    EXPECT_TRUE(layer->HasBeginScript());
    const RValue none = LayerRealValue(-1.0);
    layer->SetBeginScript(&none);
    EXPECT_FALSE(layer->HasBeginScript());
}

namespace
{

// The event a layer script saw as current (type, number).
std::pair<int32_t, int32_t> g_scriptSaw;

// A plain function cannot capture anything, so what it sees goes into g_scriptSaw for the test to
// compare. The result is handed back untouched.
RValue* RecordCurrentEvent(VKObjectBase*, VKObjectBase*, RValue* result, int, RValue**)
{
    g_scriptSaw = {CurrentEvent().type, CurrentEvent().number};
    return result;
}

}  // namespace

// Room_RunLayerScript has to set the current event for the length of the call and then put the
// earlier one back. Three passes of the same type and different numbers show that both values are
// taken from its arguments.
TEST_F(RoomLayersTest, ALayerScriptSeesThePassBeingDrawnAsTheCurrentEvent)
{
    // Run from the room draw after some other event (here a Step 2): while the script runs,
    // event_type and event_number are the pass's, and the event before comes back after.
    const EventIdentity saved = CurrentEvent();
    RValue script{};
    MakeMethodValue(&script, RecordCurrentEvent, nullptr);
    const std::pair<int32_t, int32_t> passes[] = {{8, 0}, {8, 72}, {8, 64}};
    for (const auto& [type, number] : passes)
    {
        SCOPED_TRACE(std::to_string(type) + " " + std::to_string(number));
        // Each pass starts from the same event, 3 and 2, which matches none of the passes, so an
        // event left unchanged cannot look right.
        SetCurrentEvent({CurrentEvent().owner, 3, 2});
        // With -1 in both fields, a script that did not run at all fails the comparison instead of
        // passing on the values of the pass before.
        g_scriptSaw = {-1, -1};
        Room_RunLayerScript(1, &script, type, number);
        EXPECT_EQ(g_scriptSaw, std::make_pair(type, number));
        EXPECT_EQ(CurrentEvent().type, 3);
        EXPECT_EQ(CurrentEvent().number, 2);
    }
    FreeValue(&script);
    SetCurrentEvent(saved);
}

// Both an unset target, -1, and an index with no room behind it, 12, give the current room, so a
// caller gets a room back either way.
TEST_F(RoomLayersTest, ATargetRoomThatDoesNotExistFallsBackToTheCurrentRoom)
{
    EXPECT_EQ(RoomLayers_GetTargetRoom(), &room);
    g_layers.targetRoom = 12;
    EXPECT_EQ(RoomLayers_GetTargetRoom(), &room);
    g_layers.targetRoom = -1;
}

// Empties the sprite element pool to force a refill, then checks that a returned record loses its
// old values before it is used again.
TEST_F(RoomLayersTest, PoolsRefillInDoublingBatches)
{
    const int32_t start = RoomLayers_PooledElements(kLayerElementSprite);
    std::vector<CLayerSpriteElement*> taken;
    // The loop runs to `start` inclusive, one take more than the pool holds, so the last take
    // cannot be served from what was there.
    for (int32_t i = 0; i <= start; ++i)
    {
        taken.push_back(RoomLayers_Take<CLayerSpriteElement>());
    }
    // The pool ran dry once and took a new batch, larger than what it held before.
    EXPECT_GE(RoomLayers_PooledElements(kLayerElementSprite), start);
    // This record is marked and is also the last to be returned, so a pool that hands out its
    // newest return first gives exactly this one back.
    taken.back()->spriteIndex = 5;
    for (CLayerSpriteElement* element : taken)
    {
        RoomLayers_ReturnElement(element);
    }
    EXPECT_EQ(RoomLayers_Take<CLayerSpriteElement>()->spriteIndex, -1)
        << "a record comes back with its defaults";
}

// Neighbouring properties with the same name are gathered into one parameter. The five properties
// a, b, a, t, t therefore make four parameters, the two separated a's staying apart.
TEST_F(RoomLayersTest, EffectParametersAreRunsOfEqualNames)
{
    RoomLayerRecord record;
    record.name = "Fx";
    record.id = 40;
    record.type = kLayerTypeBackground;
    record.effectType = "fx_wave";
    // A name that comes back after another starts a parameter of its own, so nothing is written
    // past the parameters read.
    record.effectProperties = {{kEffectPropertyFloat, "a", "1.5"},
                               {kEffectPropertyColour, "b", "FF0000FF"},
                               {kEffectPropertyFloat, "a", "2"},
                               {kEffectPropertyTexture, "t", "ramp"},
                               {kEffectPropertyTexture, "t", "ramp.jpg"}};
    std::vector<RoomLayerRecord> layers;
    layers.push_back(std::move(record));
    // The records are moved in and the layer keeps the id from its record, which is why it can be
    // looked up as 40 afterwards.
    RoomLayers_ReadRoomLayers(&room, std::move(layers));
    const CRoomLayer* layer = RoomLayers_FindLayer(&room, 40);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->effectInfo, nullptr);
    const std::vector<LayerEffectParam>& params = layer->effectInfo->params;
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name, "a");
    EXPECT_EQ(params[0].floats, (std::vector<float>{1.5f}));
    // The text FF0000FF has no leading '#', so it is not read as a colour and the parameter holds
    // four zeros.
    EXPECT_EQ(params[1].floats, (std::vector<float>{0, 0, 0, 0})) << "a colour without '#'";
    EXPECT_EQ(params[2].name, "a");
    EXPECT_EQ(params[2].floats, (std::vector<float>{2.0f}));
    EXPECT_EQ(params[3].type, kEffectParamText);
    // Both t properties belong to this one parameter, yet its list holds a single text: the value
    // with a file extension is not taken in.
    EXPECT_EQ(params[3].texts, (std::vector<std::string>{"ramp"}));
    // SetUp put this at 0, so reading the layer has raised it to the largest id found in the data.
    EXPECT_EQ(g_layers.maxDataLayerId, 40);
}

// Applies random creation, depth changes, deletion and moves to the room and to two small maps
// that serve as the model. After each step the lists, the counts and the id maps must all tell the
// same story.
TEST_F(RoomLayersTest, RandomLayerAndElementOperationsKeepTheMapsAndTheOrderLikeAModel)
{
    std::mt19937 random(2024);
    std::unordered_map<int32_t, int32_t> layerDepths;    // layer id -> depth
    std::unordered_map<int32_t, int32_t> elementLayers;  // element id -> layer id
    std::vector<int32_t> goneLayers;                     // ids of destroyed layers
    std::vector<int32_t> goneElements;                   // ids of deleted elements
    // The map passed in must not be empty, because the remainder by its size would then divide by
    // zero. The branches below make sure of that before they call it.
    auto pick = [&](const std::unordered_map<int32_t, int32_t>& from) {
        auto at = from.begin();
        std::advance(at, static_cast<long>(random() % from.size()));
        return at->first;
    };
    // Compares in both directions: walking the lists finds entries the model lacks, and looking up
    // the model's ids finds entries the lists or maps have lost.
    auto check = [&]() {
        ASSERT_EQ(room.layers.count, static_cast<int32_t>(layerDepths.size()));
        ASSERT_EQ(room.layers.layerIds.Count(), static_cast<int>(layerDepths.size()));
        ASSERT_EQ(room.layers.elementIds.Count(), static_cast<int>(elementLayers.size()));
        int32_t listed = 0;
        int32_t elements = 0;
        // The smallest possible start value lets the first layer pass whatever its depth.
        int32_t lastDepth = INT32_MIN;
        for (const CRoomLayer* layer = room.layers.first; layer != nullptr; layer = layer->next)
        {
            ++listed;
            ASSERT_GE(layer->depth, lastDepth) << "layers stay in depth order";
            lastDepth = layer->depth;
            ASSERT_EQ(layerDepths.at(layer->id), layer->depth);
            int32_t counted = 0;
            for (const CLayerElement* e = layer->firstElement; e != nullptr; e = e->next)
            {
                ++counted;
                // The element's back pointer has to agree with the list it was found in, since a
                // later unlink goes by e->layer.
                ASSERT_EQ(e->layer, layer);
                ASSERT_EQ(elementLayers.at(e->id), layer->id);
            }
            // The stored count is compared with what the walk found, as a wrong count would not
            // show in the links themselves.
            ASSERT_EQ(counted, layer->elementCount);
            elements += counted;
        }
        ASSERT_EQ(listed, static_cast<int32_t>(layerDepths.size()));
        ASSERT_EQ(elements, static_cast<int32_t>(elementLayers.size()));
        for (const auto& [id, depth] : layerDepths)
        {
            const CRoomLayer* layer = RoomLayers_FindLayer(&room, id);
            ASSERT_NE(layer, nullptr) << id;
            ASSERT_EQ(layer->depth, depth);
        }
        for (const auto& [id, layerId] : elementLayers)
        {
            CRoomLayer* layer = nullptr;
            const CLayerElement* e = RoomLayers_FindElement(&room, id, &layer);
            ASSERT_NE(e, nullptr) << id;
            ASSERT_EQ(e->layer->id, layerId);
        }
        // An id that was given up must stay unknown for the rest of the run, which also shows that
        // later layers and elements do not take it over.
        for (int32_t id : goneLayers)
        {
            ASSERT_EQ(RoomLayers_FindLayer(&room, id), nullptr) << id;
        }
        for (int32_t id : goneElements)
        {
            ASSERT_EQ(RoomLayers_FindElement(&room, id), nullptr) << id;
        }
    };
    for (int step = 0; step < 3000; ++step)
    {
        SCOPED_TRACE(step);
        const int op = static_cast<int>(random() % 6);
        if (op == 0 || layerDepths.empty())
        {
            // There are just seven depths, from -100 to 200 in steps of 50, so layers of equal
            // depth are frequent and their ordering is exercised.
            const int32_t depth = static_cast<int32_t>(random() % 7) * 50 - 100;
            CRoomLayer* layer = RoomLayers_CreateLayer(&room, depth, nullptr);
            layerDepths[layer->id] = depth;
        }
        else if (op == 1)
        {
            const int32_t id = pick(layerDepths);
            const int32_t depth = static_cast<int32_t>(random() % 7) * 50 - 100;
            RoomLayers_SetLayerDepth(&room, RoomLayers_FindLayer(&room, id), depth, false);
            layerDepths[id] = depth;
        }
        else if (op == 2 && random() % 3 == 0)
        {
            // Operation 2 must also win a one-in-three draw, which makes this about one step in
            // eighteen, so layers have time to collect elements. A lost draw changes nothing and
            // the step merely checks again.
            const int32_t id = pick(layerDepths);
            RoomLayers_DestroyLayer(&room, id);
            layerDepths.erase(id);
            // A layer takes its elements with it, so the model drops each element of that layer
            // and notes its id as gone.
            std::erase_if(elementLayers, [&](const auto& e) {
                if (e.second == id)
                {
                    goneElements.push_back(e.first);
                    return true;
                }
                return false;
            });
            goneLayers.push_back(id);
        }
        else if (op == 3)
        {
            const int32_t id = pick(layerDepths);
            // Both kinds stand on their own without an instance, so the model needs nothing beyond
            // the layer of each element.
            const int32_t type = random() % 2 == 0 ? kLayerElementSprite : kLayerElementTilemap;
            const int32_t element = RoomLayers_AddElement(&room, RoomLayers_FindLayer(&room, id),
                                                          RoomLayers_TakeElement(type), false);
            elementLayers[element] = id;
        }
        else if (op == 4 && !elementLayers.empty())
        {
            const int32_t element = pick(elementLayers);
            // The first false keeps the layer even when this was its last element, so layerDepths
            // is left as it is.
            RoomLayers_DeleteElement(&room, element, false, false);
            elementLayers.erase(element);
            goneElements.push_back(element);
        }
        else if (op == 5 && !elementLayers.empty())
        {
            // An element moves to another layer: out of its list, into the target's.
            const int32_t element = pick(elementLayers);
            const int32_t to = pick(layerDepths);
            CLayerElement* e = RoomLayers_FindElement(&room, element);
            // Unlinking comes first, while e->layer still names the old layer. The element keeps
            // its id throughout, so the count of the element map must not change. The target may
            // be the layer it came from.
            RoomLayers_UnlinkElement(e->layer, e);
            RoomLayers_LinkElement(&room, RoomLayers_FindLayer(&room, to), e, false);
            elementLayers[element] = to;
        }
        check();
        // A failed ASSERT inside the lambda leaves just the lambda, so the test has to stop itself
        // here or thousands of further steps would report the same damage.
        if (HasFatalFailure())
        {
            return;
        }
    }
}

}  // namespace room_layers_test
