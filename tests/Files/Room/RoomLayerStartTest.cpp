// Layers through the real loader, room start and frame step: every layer type of a wadgen file
// read into the templates, copied in file order at room start with the placed instances bound,
// managed layers following depth changes made in game code, and saved layers read back.
#include "../Run/LoaderTestSupport.h"
#include "../Variable/GlobalRowsTestSupport.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Instance/InstanceSaveBuffer.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/Code.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace room_layer_start_test
{

using namespace runner;

namespace
{

// One format number goes to the header, code, object and room writers, so that all parts of the
// built file agree.
constexpr uint8_t kFormat = 17;

// The depth the mover's Step handler gives it in each step, in order.
std::vector<float> g_moves;
// Index of the next unused entry of g_moves. It is global because the handler below captures
// nothing. Once all the moves are used, the handler does nothing.
size_t g_nextMove = 0;

NameIdSlot g_slots[1] = {{"kfl_m_Step", 100000}};
GameFunctionRow g_rows[1] = {
    {"kfl_m_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
         CInstance* s = InstanceOf(self);
         // The id test limits the move to one instance, so other instances that run this handler
         // neither change depth nor use up an entry.
         if (s->id != 100003 || g_nextMove >= g_moves.size())
         {
             return;
         }
         RValue depth{};
         depth.real = g_moves[g_nextMove++];
         depth.kind = kKindReal;
         // The depth is set through the built-in variable, as game code would do it, and not by
         // writing the field directly.
         SetBuiltinVariable(s, FindBuiltinVariable("depth"), kNoArrayIndex, &depth);
     }),
     &g_slots[0]},
};

wadgen::RoomLayer Layer(const char* name, int32_t id, int32_t type, int32_t depth)
{
    wadgen::RoomLayer layer;
    layer.name = name;
    layer.id = id;
    layer.type = type;
    layer.depth = depth;
    return layer;
}

wadgen::RoomLayerAsset Asset(const char* name, int32_t index, int32_t x)
{
    wadgen::RoomLayerAsset asset;
    asset.name = name;
    asset.index = index;
    asset.x = x;
    asset.colour = 0x80FF0000;
    asset.animationSpeed = 0.5f;
    asset.frame = 2.0f;
    asset.rotation = 45.0f;
    return asset;
}

// Builds the whole game file in memory: header, handler code, one object type and two rooms. The
// first room has layers of every type used here, and the second shows that templates do not mix.
wadgen::Bytes LayersGame()
{
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.gameName = "layers";
    header.roomOrder = {0, 1};
    header.gameSpeed = 60.0f;
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_rows, kFormat);
    wadgen::ObjectType o;
    o.name = "obj_m";
    o.events = {{kEventStep, 0, 0}};
    wadgen::addObjectsChunk(f, {o}, kFormat);

    wadgen::Room a;
    a.name = "room_layers";
    wadgen::RoomInstance i1;
    i1.id = 100001;
    wadgen::RoomInstance i2;
    i2.id = 100002;
    // This instance is in the room's list but in no layer's instanceIds. At room start it
    // therefore needs a managed layer, which the depth test then follows.
    wadgen::RoomInstance mover;
    mover.id = 100003;
    a.instances = {i1, i2, mover};

    wadgen::RoomLayer back = Layer("Back", 1, wadgen::kRoomLayerBackground, 1000);
    back.background.spriteIndex = 3;
    back.background.colour = 0x40123456;
    back.background.imageSpeed = 0.25f;
    back.effectType = "fx_tint";
    // One property of each type: a colour, a number and an image name. Only the first two become
    // effect parameters later.
    back.effectProperties = {
        {1, "g_Colour", "#FF0000FF"}, {0, "g_Strength", "0.5"}, {2, "g_Noise", "noise.png"}};
    wadgen::RoomLayer instances = Layer("Instances", 2, wadgen::kRoomLayerInstances, 0);
    instances.instanceIds = {100001, 100002};
    wadgen::RoomLayer assets = Layer("Assets", 3, wadgen::kRoomLayerAssets, -100);
    wadgen::RoomTile tile;
    tile.x = -3;
    tile.colour = 0xFF00FF00;
    assets.tiles = {tile};
    assets.sprites = {Asset("s1", 4, -3), Asset("s2", 5, 7)};
    assets.sequences = {Asset("q1", 6, 1)};
    wadgen::RoomLayer tiles = Layer("Tiles", 4, wadgen::kRoomLayerTiles, 500);
    tiles.tilemap.tilesetIndex = 0;
    tiles.tilemap.width = 2;
    tiles.tilemap.height = 1;
    tiles.tilemap.cells = {0x10000001, 2};
    // The tilemap is left at its defaults, so the layer is made at room start but gets no element.
    wadgen::RoomLayer noTiles = Layer("NoTiles", 5, wadgen::kRoomLayerTiles, 600);
    wadgen::RoomLayer effect = Layer("Effect", 6, wadgen::kRoomLayerEffect, 200);
    effect.effectType = "fx_blur";
    // The order here is not the depth order: 1000, 0, -100, 500, 600, 200. The template lists the
    // layers by rising depth, from Assets at -100 to Back at 1000.
    a.layers = {back, instances, assets, tiles, noTiles, effect};
    // A sequence listed on the room itself, outside any layer. The loader makes a layer named
    // Sequence at depth 0 for it, which lands behind Instances of the same depth.
    a.sequences = {9};

    wadgen::Room b;
    b.name = "room_other";
    b.layers = {Layer("Front", 10, wadgen::kRoomLayerAssets, -5),
                Layer("Rear", 11, wadgen::kRoomLayerBackground, 5)};
    wadgen::addRoomChunk(f, {a, b}, kFormat);

    const wadgen::Built built = f.build();
    // EXPECT is used because the fatal ASSERT form of GoogleTest needs a function that returns
    // void.
    EXPECT_TRUE(built.ok()) << built.error;
    return built.bytes;
}

class RoomLayerStart : public loadertest::LoadedGameTest
{
protected:
    void SetUp() override
    {
        // The moves are global and would otherwise carry over from an earlier test. A test sets
        // its own before it starts the game.
        g_moves.clear();
        g_nextMove = 0;
        ResetRunState();
        g_frameTickHooks = FrameTickHooks{};
        // An empty wait lets a tick return without waiting for real time to pass.
        g_frameTickHooks.wait = [](int64_t, bool) {};
        g_frameStepHooks = FrameStepHooks{};
        g_frameStepHooks.gcCollect = [](int) {};
        // No sequence subsystem: a game run earlier in the program leaves the runner's own.
        g_layerSequenceHooks = LayerSequenceHooks{};
        table.codeCount = 1;
        table.rows = g_rows;
        // The function table is filled in before loading, so that the handler code of the file can
        // be matched to it. A fatal failure inside LoadGame only leaves that function, so the
        // macro is needed to stop SetUp too.
        ASSERT_NO_FATAL_FAILURE(LoadGame(LayersGame()));
    }
    void TearDown() override
    {
        // The game is unloaded while the test hooks are still in place, and only then are they
        // reset.
        UnloadGame();
        g_frameTickHooks = FrameTickHooks{};
        g_frameStepHooks = FrameStepHooks{};
    }

    void Tick() { FrameTick(FrameTickContext{&state, &running, nullptr}); }

    // Lists the layers in room order. A layer with no name is shown as "(managed)", whatever its
    // managed flag says.
    static std::vector<std::string> Names(const CGameRoom* room)
    {
        std::vector<std::string> out;
        for (const CRoomLayer* layer = room->layers.first; layer != nullptr; layer = layer->next)
        {
            out.push_back(layer->name.value_or("(managed)"));
        }
        return out;
    }

    // Each entry is the element type, a colon and the name, so "4:s1" is a sprite element named
    // s1, and "7:" is a tile, which has no name.
    static std::vector<std::string> ElementNames(const CRoomLayer* layer)
    {
        std::vector<std::string> out;
        for (const CLayerElement* at = layer->firstElement; at != nullptr; at = at->next)
        {
            out.push_back(std::to_string(at->type) + ":" + at->name.value_or(""));
        }
        return out;
    }

    globalrows::BuiltTable rows_;
    bool running = true;
};

}  // namespace

TEST_F(RoomLayerStart, EveryLayerTypeIsReadAndCopiedInFileOrder)
{
    const CGameRoom* templ = Room_Get(0);
    // The template is checked before the game starts, so the list after the start shows just what
    // the start added: one managed layer.
    ASSERT_NE(templ, nullptr);
    // The sequence list's layer goes in by depth like the others.
    EXPECT_EQ(Names(templ), (std::vector<std::string>{"Assets", "Instances", "Sequence", "Effect",
                                                      "Tiles", "NoTiles", "Back"}));
    StartGame(state.header.roomOrder);
    ASSERT_NE(g_runningRoom, nullptr);
    CGameRoom* room = g_runningRoom;
    // The mover, placed by no layer, sits on a managed layer of its depth 0, made behind the
    // layers of that depth.
    EXPECT_EQ(Names(room), (std::vector<std::string>{"Assets", "Instances", "Sequence", "(managed)",
                                                     "Effect", "Tiles", "NoTiles", "Back"}));

    const CRoomLayer* assets = RoomLayers_FindLayerByName(room, "Assets");
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(ElementNames(assets), (std::vector<std::string>{"7:", "4:s1", "4:s2", "8:q1"}));
    // The casts from here on are unchecked and depend on the element order compared in the line
    // above: tile, two sprites, then the sequence.
    const auto* tile = static_cast<const CLayerTileElement*>(assets->firstElement);
    EXPECT_FLOAT_EQ(tile->x, -3.0f);
    // The colour 0xFF00FF00 gives the blend 0x00FF00, and its top byte 255 / 255 gives alpha 1.
    EXPECT_EQ(tile->blend, 0x00FF00u);
    EXPECT_FLOAT_EQ(tile->alpha, 1.0f);
    const auto* s1 = static_cast<const CLayerSpriteElement*>(tile->next);
    EXPECT_FLOAT_EQ(s1->x, -3.0f);
    EXPECT_EQ(s1->spriteIndex, 4);
    EXPECT_EQ(s1->blend, 0xFF0000u);
    EXPECT_FLOAT_EQ(s1->imageSpeed, 0.5f);
    EXPECT_FLOAT_EQ(s1->imageIndex, 2.0f);
    // The one frame value of the asset, 2, is used for both the image index and the sequence head
    // position.
    EXPECT_FLOAT_EQ(s1->sequenceHeadPos, 2.0f);
    EXPECT_FLOAT_EQ(s1->angle, 45.0f);
    const auto* q1 = static_cast<const CLayerSequenceElement*>(assets->lastElement);
    EXPECT_EQ(q1->sequenceIndex, 6);
    EXPECT_FLOAT_EQ(q1->speedScale, 0.5f);
    EXPECT_FLOAT_EQ(q1->headPosition, 2.0f);
    EXPECT_FALSE(q1->instantiated) << "no sequence subsystem makes its instance";

    // Both placed instances are bound to their layer, active ones first.
    const CRoomLayer* instances = RoomLayers_FindLayerByName(room, "Instances");
    // The count is two, not three, because the mover is not placed by this layer.
    ASSERT_EQ(instances->elementCount, 2);
    for (const CLayerElement* at = instances->firstElement; at != nullptr; at = at->next)
    {
        const auto* element = static_cast<const CLayerInstanceElement*>(at);
        ASSERT_NE(element->instance, nullptr);
        // The binding goes both ways: the element points to the instance, and the instance carries
        // the layer's id and flag.
        EXPECT_EQ(element->instance->layerId, instances->id);
        EXPECT_NE(element->instance->instanceFlags & kInstanceOnLayer, 0u);
    }
    EXPECT_EQ(static_cast<const CLayerInstanceElement*>(instances->firstElement)->instanceId,
              100001);

    const CRoomLayer* back = RoomLayers_FindLayerByName(room, "Back");
    const auto* background = static_cast<const CLayerBackgroundElement*>(back->firstElement);
    ASSERT_NE(background->background, nullptr);
    EXPECT_EQ(background->background->spriteIndex, 3);
    EXPECT_EQ(background->background->blend, 0x123456u);
    EXPECT_NEAR(background->background->alpha, 64.0f / 255.0f, 1e-6);
    // The background element takes its name from the layer, since the file gives it none of its
    // own.
    EXPECT_EQ(background->name, "Back");
    ASSERT_NE(back->effectInfo, nullptr);
    EXPECT_EQ(back->effectInfo->effectType, "fx_tint");
    // An effect on a layer with content of its own affects that layer only. The layer of the
    // effect type, checked a few lines below, has this flag false.
    EXPECT_TRUE(back->effectInfo->affectsSingleLayer);
    ASSERT_EQ(back->effectInfo->params.size(), 2u) << "the image texture is left out";
    EXPECT_EQ(back->effectInfo->params[0].name, "g_Colour");
    // Each pair of hex digits becomes a fraction of 255, so FF 00 00 FF turns into 1, 0, 0, 1.
    EXPECT_EQ(back->effectInfo->params[0].floats, (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(back->effectInfo->params[1].floats, (std::vector<float>{0.5f}));
    EXPECT_FALSE(RoomLayers_FindLayerByName(room, "Effect")->effectInfo->affectsSingleLayer);

    const CRoomLayer* tiles = RoomLayers_FindLayerByName(room, "Tiles");
    const auto* map = static_cast<const CLayerTilemapElement*>(tiles->firstElement);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width, 2);
    EXPECT_EQ(map->tiles, (std::vector<uint32_t>{0x10000001, 2}));
    // The mask keeps every bit of a cell except the topmost.
    EXPECT_EQ(map->mask, 0x7FFFFFFFu);
    EXPECT_EQ(RoomLayers_FindLayerByName(room, "NoTiles")->elementCount, 0);
    EXPECT_EQ(RoomLayers_FindLayerByName(room, "Sequence")->depth, 0);

    // The other room's template has its own layers.
    EXPECT_EQ(Names(Room_Get(1)), (std::vector<std::string>{"Front", "Rear"}));
}

TEST_F(RoomLayerStart, AManagedLayerFollowsDepthChangesOfTheFrameStep)
{
    // One depth for each of the two ticks. The mover starts at depth 0, moves to 10 and then to
    // 40.
    g_moves = {10.0f, 40.0f};
    StartGame(state.header.roomOrder);
    CInstance* mover = g_instanceMap.Find(100003);
    ASSERT_NE(mover, nullptr);
    CRoomLayer* managed = RoomLayers_FindLayer(g_runningRoom, mover->layerId);
    ASSERT_NE(managed, nullptr);
    ASSERT_TRUE(managed->managed);
    // Kept as a number because the second tick removes this layer, after which the pointer managed
    // must not be followed.
    const int32_t firstId = managed->id;

    Tick();
    EXPECT_EQ(mover->layerId, firstId) << "a small step moves the layer itself";
    EXPECT_EQ(managed->depth, 10);

    Tick();
    // The lookup by the old id finds nothing, which shows that the layer was removed once its only
    // instance had left it.
    EXPECT_EQ(RoomLayers_FindLayer(g_runningRoom, firstId), nullptr) << "the emptied layer went";
    const CRoomLayer* next = RoomLayers_FindLayer(g_runningRoom, mover->layerId);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->managed);
    EXPECT_EQ(next->depth, 40);
    EXPECT_FLOAT_EQ(mover->depth, 40.0f);
}

namespace
{

// A saved layer with one of each saved element kind.
void WriteSavedLayer(ByteSaveBuffer& out, int32_t tilemapWidth = 2, int32_t shader = -1)
{
    // The record has no field tags, so the values must be written in exactly the order in which
    // RoomLayers_ReadSavedLayer takes them. Each kind of element starts with its count.
    out.WriteS32(777);  // id
    out.WriteString("Saved");
    out.WriteS32(-20);  // depth
    for (const float v : {1.0f, 2.0f, 0.5f, -0.5f})
    {
        out.WriteF32(v);
    }
    out.WriteS32(1);   // visible
    out.WriteS32(0);   // managed
    out.WriteS32(-1);  // begin script
    out.WriteS32(-1);  // end script
    out.WriteS32(-1);  // effect
    out.WriteS32(shader);
    out.WriteS32(1);  // backgrounds
    // Thirteen values make up one background. All are zero except the third, the sprite index.
    for (int i = 0; i < 13; ++i)
    {
        out.WriteS32(i == 2 ? 7 : 0);  // sprite index 7
    }
    out.WriteS32(1);  // tilemaps
    out.WriteS32(0);  // tileset
    out.WriteString("Map");
    out.WriteF32(0.0f);
    out.WriteF32(0.0f);
    // Only the claimed width varies, while two cells are written in every case. The default 2 x 1
    // matches them, and a larger width claims cells that are not there.
    out.WriteS32(tilemapWidth);
    out.WriteS32(1);
    out.WriteF32(0.0f);
    for (int i = 0; i < 2; ++i)
    {
        out.WriteU32(static_cast<uint32_t>(i + 1));
    }
    out.WriteU32(0x7FFFFFFF);
    out.WriteS32(1);  // sprites
    out.WriteS32(9);  // sprite index
    for (int i = 0; i < 9; ++i)
    {
        out.WriteF32(1.0f);
    }
    out.WriteS32(0);  // tiles
}

}  // namespace

TEST_F(RoomLayerStart, ASavedLayerReadsBackWithItsIdAndRefusesShortRecords)
{
    StartGame(state.header.roomOrder);
    CGameRoom* room = g_runningRoom;
    ByteSaveBuffer saved;
    WriteSavedLayer(saved);

    // Reads from a separate buffer over the same bytes, so saved stays whole and can be cut up
    // further down.
    ByteSaveBuffer whole(saved.Bytes());
    auto layer = RoomLayers_ReadSavedLayer(room, whole);
    ASSERT_TRUE(layer) << layer.error().describe();
    EXPECT_EQ((*layer)->id, 777);
    EXPECT_EQ(RoomLayers_FindLayer(room, 777), *layer);
    EXPECT_EQ((*layer)->name, "Saved");
    // One background, one tilemap and one sprite. The tile count in the record is zero.
    EXPECT_EQ((*layer)->elementCount, 3);
    const CLayerElement* sprite = nullptr;
    // The sprite is found by its type, so the test does not depend on the order of the elements.
    for (const CLayerElement* at = (*layer)->firstElement; at != nullptr; at = at->next)
    {
        if (at->type == kLayerElementSprite)
        {
            sprite = at;
        }
    }
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(static_cast<const CLayerSpriteElement*>(sprite)->spriteIndex, 9);
    // The nine floats written for the sprite are all 1, so a result of 0 shows that the image
    // index is not taken from them as it stands.
    EXPECT_EQ(static_cast<const CLayerSpriteElement*>(sprite)->imageIndex, 0.0f);

    // Every shorter record is refused and leaves the room as it was.
    const int32_t layers = room->layers.count;
    // Steps of three against fields of four bytes make the cuts fall inside fields as well as
    // between them. The cut stays below the full size, so each record is short.
    for (size_t cut = 0; cut < saved.Bytes().size(); cut += 3)
    {
        SCOPED_TRACE(cut);
        std::vector<std::byte> bytes(saved.Bytes().begin(),
                                     saved.Bytes().begin() + static_cast<std::ptrdiff_t>(cut));
        ByteSaveBuffer shorter(bytes);
        EXPECT_FALSE(RoomLayers_ReadSavedLayer(room, shorter));
        EXPECT_EQ(room->layers.count, layers);
    }
    // A tilemap that claims more cells than the bytes left is refused, not allocated.
    ByteSaveBuffer huge;
    // A width of 0x40000000 and a height of 1 claim 2^30 cells. At four bytes each that is 2^32
    // bytes, which wraps to 0 in 32-bit arithmetic, so a size check done in 32 bits would let it
    // through.
    WriteSavedLayer(huge, 0x40000000);
    ByteSaveBuffer hugeIn(huge.Bytes());
    EXPECT_FALSE(RoomLayers_ReadSavedLayer(room, hugeIn));
    EXPECT_EQ(room->layers.count, layers);
}

// The shader id of a saved layer comes from outside the game: one that names no shader of the
// game reads back as no shader, so the layer draws without one.
TEST_F(RoomLayerStart, ASavedLayerKeepsOnlyAShaderIdTheGameHas)
{
    StartGame(state.header.roomOrder);
    CGameRoom* room = g_runningRoom;
    // The built game adds no shaders, so even 0 and 3 name none, just like the large and the
    // negative id. All five must read back as -1.
    for (const int32_t shader : {-1, 0, 3, 12345, -7})
    {
        SCOPED_TRACE(shader);
        ByteSaveBuffer saved;
        WriteSavedLayer(saved, 2, shader);
        ByteSaveBuffer in(saved.Bytes());
        auto layer = RoomLayers_ReadSavedLayer(room, in);
        ASSERT_TRUE(layer) << layer.error().describe();
        // Each pass reads another layer with the saved id 777 into the same room, so the returned
        // pointer is checked and not a lookup by id.
        EXPECT_EQ((*layer)->shaderId, -1);
    }
}

}  // namespace room_layer_start_test
