// A graphic track showing a sprite that carries its own sequence, through the runner's own
// start-up and frame loop: the frame drawn follows the sprite sequence's frames track under its
// loop mode, and the sprite sequence's broadcast messages reach the room's instances as
// "sprite event" messages carrying the sequence instance's id.
#include "../Sprite/SpriteGame.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Variable/Variable_Instance.h"
#include "Support/BuiltinCall.h"
#include "wadgen/ChunkSeqn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_sprite_game_test
{

using namespace runner;
using runner::test::CallBuiltin;
using runner::test::Real;
using runner::test::StringValue;
using wadgen::SeqField;

namespace
{

// Pixels read back hold red in the low byte and alpha in the high one, so the page texel 255, 0,
// 0, 255 comes back as 0xFF0000FF.
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Eight steps take a four-frame sequence round twice, so the log shows the loop wrapping and its
// message arriving a second time. The expected logs are written out for this number.
constexpr int kSteps = 8;

// Event handlers append here and the test compares the whole list after the run, so the order of
// the lines is itself checked. Both this and g_step outlive a test, so each test using them resets
// them before running its game.
std::vector<std::string> g_log;
int g_step = 0;

// Looks at just the first element of the "Assets" layer, which is enough because the test places
// one. Gives -1 when the layer is absent, empty, or starts with an element of another type.
int32_t PlayingInstance()
{
    CRoomLayer* layer = RoomLayers_FindLayerByName(g_runningRoom, "Assets");
    const CLayerElement* element = layer != nullptr ? layer->firstElement : nullptr;
    return element != nullptr && element->type == kLayerElementSequence
               ? static_cast<const CLayerSequenceElement*>(element)->instanceId
               : -1;
}

// Reads whichever map g_eventDataMapId names at the time of the call, so the message handlers call
// it while their event is running.
std::string MapText(const char* key)
{
    return runner::test::MapValueText(g_eventDataMapId, key);
}

// Draw GUI handler that logs one colour per frame and ends the run at step kSteps. The sprite
// element test uses it as well, so both tests must put their sprite over the pixel it reads.
void ReadFrame(VKObjectBase*, VKObjectBase*)
{
    ++g_step;
    // Drawing still waiting in the vertex batch would be missing from the back buffer, so it is
    // flushed before the read.
    VertexBatch_Flush();
    // Reads the single pixel at (4, 1), the top left corner of the sprite. An empty result becomes
    // 0 below and is logged as "other", which fails the comparison instead of indexing an empty
    // vector.
    const std::vector<uint32_t> pixel = GR_D3D_ReadBackBufferRegion(4, 1, 1, 1);
    const uint32_t p = pixel.empty() ? 0 : pixel[0];
    g_log.push_back("draw " + std::to_string(g_step) + " " +
                    (p == kRed     ? "red"
                     : p == kWhite ? "white"
                                   : "other"));
    if (g_step == kSteps)
    {
        // Ends the frame loop, so that RunGame returns and the test can look at what was logged.
        g_pendingRoom = -100;
    }
}

// Logs no step number: the place of the line between two "draw" lines is what shows when the
// message was delivered. The id is logged as "own" or "other" because its actual value is handed
// out at run time.
void Message(VKObjectBase*, VKObjectBase*)
{
    g_log.push_back("message " + MapText("message") + " " + MapText("event_type") + " " +
                    (std::stoi(MapText("element_id")) == PlayingInstance() ? "own" : "other"));
}

NameIdSlot g_slots[2] = {{"kfl_seqspr_DrawGUI", 100000}, {"kfl_seqspr_Message", 100001}};

// The sprite's own sequence loops over 4 frames: frame 0 for its first two, frame 1 for the
// next two, and a message at frame 1.
wadgen::SequenceData BlinkSequence()
{
    wadgen::SequenceData s;
    s.name = "spr_blink";
    s.loopmode = 1;
    s.playbackSpeed = 1;
    s.playbackSpeedType = 0;
    // With loop mode 1 the head goes from the end back to frame 0, so head 5 counts as frame 1 and
    // shows image 0 again.
    s.length = 4;
    wadgen::SeqTrackData frames;
    frames.kind = "SpriteFramesTrack";
    frames.name = "frames";
    // Each key gives its start frame, its length, and on channel 0 the image to show. The first
    // covers frames 0 and 1 with image 0, the second frames 2 and 3 with image 1.
    frames.keyframes = {{0, 2, false, false, {{0, {SeqField::Int(0)}}}},
                        {2, 2, false, false, {{0, {SeqField::Int(1)}}}}};
    s.tracks = {frames};
    // The first field of the key is the number of messages that follow, so it must be changed
    // together with the list of texts.
    s.messages = {{1, 1, false, false, {{0, {SeqField::Int(1), SeqField::Text("tick")}}}}};
    return s;
}

}  // namespace

// Plays an outer sequence whose graphic track shows the sprite, then compares the log of draws and
// messages from all eight steps in one go, so a missing, extra or misplaced message fails as
// surely as a wrong colour.
TEST(SequenceSpriteGame, AGraphicTrackFollowsItsSpritesSequenceAndSendsItsMessages)
{
    g_log.clear();
    g_step = 0;
    spritegame::Game game;
    game.pageWidth = 4;
    game.pageHeight = 2;
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            // Texels are appended row by row, four bytes each, so y has to be the outer loop.
            // Every row comes out as red, red, white, white.
            game.page.insert(game.page.end(),
                             x < 2 ? std::initializer_list<uint8_t>{255, 0, 0, 255}
                                   : std::initializer_list<uint8_t>{255, 255, 255, 255});
        }
    }
    // Item 0 is the red 2 x 2 block at the left of the page and item 1 the white one at x 2. The
    // sprite's frame list below names them in that order, making image 0 red and image 1 white.
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}, {2, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData blink;
    blink.name = "spr_blink";
    blink.width = blink.height = 2;
    blink.extendedVersion = 2;
    const wadgen::SequenceData own = BlinkSequence();
    // The callback keeps its own copy of the sequence, so it does not depend on the local variable
    // when the data file is written.
    blink.sequence = [own](wadgen::ChunkWriter& w) { wadgen::writeSequenceRecord(w, own); };
    game.sprites = {blink};
    game.frames = {{0, 1}};

    wadgen::ObjectType watcher;
    watcher.name = "obj_watcher";
    // The last number of each event is the position of its handler in game.rows, so the two lists
    // must stay in the same order.
    watcher.events = {{kEventDraw, 64, 0}, {kEventOther, 76, 1}};
    game.objects = {watcher};
    game.rows = {{"kfl_seqspr_DrawGUI", AsGameFunction(&ReadFrame), &g_slots[0]},
                 {"kfl_seqspr_Message", AsGameFunction(&Message), &g_slots[1]}};
    game.room.width = 12;
    game.room.height = 6;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = -100;
    instances.instanceIds = {100000};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.id = 2;
    assets.type = wadgen::kRoomLayerAssets;
    wadgen::RoomLayerAsset element;
    // Puts the sprite's corner on the pixel that ReadFrame reads; moving one means moving the
    // other.
    element.x = 4;
    element.y = 1;
    assets.sequences = {element};
    game.room.layers = {instances, assets};
    // The outer sequence moves one frame per step and shows the sprite for all of them.
    game.more = [](wadgen::DataFile& f) {
        wadgen::SeqTrackData graphic;
        graphic.kind = "GraphicTrack";
        // One key spans all 30 outer frames and names sprite 0. The run stops after 8, so the
        // outer sequence does not reach its end and any wrapping seen comes from the sprite's own
        // sequence.
        graphic.keyframes = {{0, 30, false, false, {{0, {SeqField::Int(0)}}}}};
        wadgen::SequenceData s;
        s.name = "seq_show";
        s.playbackSpeed = 1;
        s.playbackSpeedType = 1;
        s.length = 30;
        s.tracks = {graphic};
        wadgen::addSequenceChunk(f, {s});
    };
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;

    // Head n shows sprite-sequence frame n mod 4: red for 0 and 1, white for 2 and 3. The
    // message at frame 1 is crossed by the move from 1 to 2, and again from 5 (1) to 6 (2),
    // and delivered after the Step events of that step, before its draw.
    const std::vector<std::string> want = {
        "draw 1 red", "message tick sprite event own", "draw 2 white", "draw 3 white", "draw 4 red",
        "draw 5 red", "message tick sprite event own", "draw 6 white", "draw 7 white", "draw 8 red",
    };
    EXPECT_EQ(g_log, want) << printed;
}

namespace
{

// Leaves a two-pixel margin of background on every side of the scaled sprite, which covers 2 to 9
// in both directions.
constexpr int kSide = 12;
std::vector<uint32_t> g_pixels;
NameIdSlot g_readSlot[1] = {{"kfl_seqnine_DrawGUI", 100000}};

// Ends the run at the first Draw GUI event, so the pixels compared are those of the first frame.
void ReadAndEnd(VKObjectBase*, VKObjectBase*)
{
    VertexBatch_Flush();
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, kSide, kSide);
    g_pendingRoom = -100;
}

}  // namespace

// Doubles a 4 x 4 sprite and checks every pixel of the room. Plain scaling would widen the border
// to two pixels and make (3, 3) red, where the nine-slice result is white.
TEST(SequenceSpriteGame, ANineSliceSpriteKeepsItsBordersWhenItsTrackScalesIt)
{
    g_pixels.clear();
    spritegame::Game game;
    // A 4 x 4 sprite at (2, 2) of the page: a red one-pixel border around a white centre.
    game.pageWidth = 8;
    game.pageHeight = 8;
    game.page.assign(8 * 8 * 4, 0);
    for (int y = 2; y < 6; ++y)
    {
        for (int x = 2; x < 6; ++x)
        {
            const bool border = x == 2 || x == 5 || y == 2 || y == 5;
            // Four bytes per texel in rows of eight: the sprite's corner at (2, 2) starts at byte
            // (2 * 8 + 2) * 4 = 72.
            uint8_t* t = &game.page[(static_cast<size_t>(y) * 8 + x) * 4];
            t[0] = 255;
            // Red is full for both colours, so green and blue alone tell the border from the white
            // centre.
            t[1] = t[2] = border ? 0 : 255;
            t[3] = 255;
        }
    }
    game.items = {{2, 2, 4, 4, 0, 0, 4, 4, 4, 4, 0}};
    wadgen::SpriteData framed;
    framed.name = "spr_framed";
    framed.width = framed.height = 4;
    framed.extendedVersion = 3;
    // One pixel is kept on each side, so at 8 x 8 the 2 x 2 centre has to fill the remaining 6 x
    // 6.
    framed.nineSlice = wadgen::NineSliceBlock{1, 1, 1, 1, true, {0, 0, 0, 0, 0}};
    game.sprites = {framed};
    game.frames = {{0}};
    wadgen::ObjectType reader;
    reader.name = "obj_reader";
    reader.events = {{kEventDraw, 64, 0}};
    game.objects = {reader};
    game.rows = {{"kfl_seqnine_DrawGUI", AsGameFunction(&ReadAndEnd), &g_readSlot[0]}};
    game.room.width = kSide;
    game.room.height = kSide;
    game.room.backgroundColour = 0x808080;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = -100;
    instances.instanceIds = {100000};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.id = 2;
    assets.type = wadgen::kRoomLayerAssets;
    wadgen::RoomLayerAsset element;
    element.x = 2;
    element.y = 2;
    assets.sequences = {element};
    game.room.layers = {instances, assets};
    game.more = [](wadgen::DataFile& f) {
        wadgen::SeqTrackData scale;
        scale.kind = "RealTrack";
        scale.name = "scale";
        scale.builtin = 15;
        auto value = [](float v) {
            return std::vector<SeqField>{SeqField::Float(v), SeqField::Int(0), SeqField::Int(-1)};
        };
        // Channels 0 and 1 scale the two axes by 2 for the sequence's whole length, so the result
        // does not depend on which frame is read.
        scale.keyframes = {{0, 30, false, false, {{0, value(2)}, {1, value(2)}}}};
        wadgen::SeqTrackData graphic;
        graphic.kind = "GraphicTrack";
        // As a child of the graphic track, the scale applies to the sprite which that track shows.
        graphic.children = {scale};
        graphic.keyframes = {{0, 30, false, false, {{0, {SeqField::Int(0)}}}}};
        wadgen::SequenceData s;
        s.name = "seq_framed";
        s.length = 30;
        s.tracks = {graphic};
        wadgen::addSequenceChunk(f, {s});
    };
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    // The vector was cleared at the start, so a handler that did not run leaves it empty and the
    // test stops here, before the loop indexes it.
    ASSERT_EQ(g_pixels.size(), size_t(kSide * kSide));

    // Scaled to 8 x 8 at (2, 2), its border still one pixel wide.
    for (int y = 0; y < kSide; ++y)
    {
        for (int x = 0; x < kSide; ++x)
        {
            const bool inside = x >= 2 && x < 10 && y >= 2 && y < 10;
            const bool border = inside && (x == 2 || x == 9 || y == 2 || y == 9);
            const uint32_t want = !inside ? 0xFF808080u : border ? kRed : kWhite;
            EXPECT_EQ(g_pixels[static_cast<size_t>(y * kSide + x)], want) << x << "," << y;
        }
    }
}

namespace
{

NameIdSlot g_animSlots[2] = {{"kfl_seqanim_Step", 100000}, {"kfl_seqanim_Message", 100001}};

// Logs the instance's image index in each Step event, by which time the head has already moved for
// that step: step n sees image 3 - (n mod 4), so step 1 gives 2 and step 4 gives 3.
void AnimatedStep(VKObjectBase* self, VKObjectBase*)
{
    ++g_step;
    const auto* me = static_cast<CInstance*>(self);
    g_log.push_back("step " + std::to_string(g_step) + " image " +
                    std::to_string(static_cast<int>(me->imageIndex)));
    if (g_step == 1)
    {
        // The sprite reports its sequence's speed, messages and frames.
        std::string error;
        RValue info = CallBuiltin("sprite_get_info", {Real(0)}, &error);
        auto number = [](VKObjectBase* o, const char* name) {
            return std::to_string(static_cast<int>(o->FindOrAddPropertyByName(name)->real));
        };
        VKObjectBase* o = info.obj;
        const RValue* frames = o->FindOrAddPropertyByName("frame_info");
        const RValue* messages = o->FindOrAddPropertyByName("messages");
        // The frame count expected is 4, the number of keys, although the sprite has two images.
        // Any error text is added to the end of the line, so a failing builtin shows up as a
        // mismatch in the log.
        g_log.push_back(
            "info speed " + number(o, "frame_speed") + " type " + number(o, "frame_type") +
            " frames " + std::to_string(frames->arr->length) + " second shows " +
            number(frames->arr->items[1].obj, "image_index") + " message " +
            GetValueString(messages->arr->items[0].obj->FindOrAddPropertyByName("message")) +
            " at " + number(messages->arr->items[0].obj, "frame") + error);
        // The pointers o, frames and messages lead into the value held by info, so it is released
        // after the line has been built from them.
        FreeValue(&info);
    }
    // The speed is changed in the last step, after its image has been logged, so it cannot disturb
    // the steps counted before it.
    if (g_step == kSteps)
    {
        // A new speed goes to the sprite's sequence too.
        std::string error;
        CallBuiltin("sprite_set_speed", {Real(0), Real(3), Real(0)}, &error);
        RValue speed = CallBuiltin("sprite_get_speed", {Real(0)}, &error);
        RValue type = CallBuiltin("sprite_get_speed_type", {Real(0)}, &error);
        g_log.push_back("set speed " + std::to_string(static_cast<int>(speed.real)) + " type " +
                        std::to_string(static_cast<int>(type.real)) + error);
        g_pendingRoom = -100;
    }
}

// For an animated instance the message carries the id of the instance's layer element, not the
// instance's own id, so the element is looked up from the instance first. When none is found, -2
// stands in for it.
void AnimatedMessage(VKObjectBase* self, VKObjectBase*)
{
    const auto* found =
        g_runningRoom->layers.instanceElements.Find(static_cast<CInstance*>(self)->id);
    const int32_t element = found != nullptr ? found->value->id : -2;
    g_log.push_back("message " + MapText("message") + " " + MapText("event_type") + " " +
                    (std::stoi(MapText("element_id")) == element ? "own" : "other"));
}

}  // namespace

// Places an instance with the sprite and no sequence asset, so the image index and the message can
// come from nothing but the sequence inside the sprite.
TEST(SequenceSpriteGame, AnInstanceAnimatesThroughItsSpritesSequence)
{
    g_log.clear();
    g_step = 0;
    spritegame::Game game;
    game.pageWidth = 4;
    game.pageHeight = 2;
    // The whole page is plain white, since this test checks image indexes and reads no pixels.
    game.page.assign(4 * 2 * 4, 255);
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}, {2, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    // The sprite's sequence moves one frame per game frame over four keys of one frame each,
    // showing images 3, 2, 1, 0, with a message at frame 2.
    wadgen::SequenceData own;
    own.name = "spr_count";
    own.loopmode = 1;
    own.playbackSpeed = 1;
    own.playbackSpeedType = 1;
    own.length = 4;
    wadgen::SeqTrackData frames;
    frames.kind = "SpriteFramesTrack";
    for (int i = 0; i < 4; ++i)
    {
        // The images run backwards against the frames, so an image index that merely counted
        // upwards would not match the log.
        frames.keyframes.push_back(
            {static_cast<float>(i), 1, false, false, {{0, {SeqField::Int(3 - i)}}}});
    }
    own.tracks = {frames};
    own.messages = {{2, 1, false, false, {{0, {SeqField::Int(1), SeqField::Text("half")}}}}};
    wadgen::SpriteData counter;
    counter.name = "spr_count";
    counter.width = counter.height = 2;
    counter.extendedVersion = 2;
    counter.sequence = [own](wadgen::ChunkWriter& w) { wadgen::writeSequenceRecord(w, own); };
    game.sprites = {counter};
    game.frames = {{0, 1}};
    wadgen::ObjectType animated;
    animated.name = "obj_animated";
    animated.sprite = 0;
    animated.events = {{kEventStep, 0, 0}, {kEventOther, 76, 1}};
    game.objects = {animated};
    game.rows = {{"kfl_seqanim_Step", AsGameFunction(&AnimatedStep), &g_animSlots[0]},
                 {"kfl_seqanim_Message", AsGameFunction(&AnimatedMessage), &g_animSlots[1]}};
    game.room.width = 8;
    game.room.height = 8;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.instanceIds = {100000};
    game.room.layers = {instances};
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;

    // image_index 0 first names key 0, so the head starts there; each step then moves it one
    // frame, wrapping after four. The key at frame 2 is crossed by the move from 2 to 3 and
    // delivered after that step's Step events.
    const std::vector<std::string> want = {
        "step 1 image 2",
        "info speed 1 type 1 frames 4 second shows 2 message half at 2",
        "step 2 image 1",
        "step 3 image 0",
        "message half sprite event own",
        "step 4 image 3",
        "step 5 image 2",
        "step 6 image 1",
        "step 7 image 0",
        "message half sprite event own",
        "step 8 image 3",
        "set speed 3 type 0",
    };
    EXPECT_EQ(g_log, want) << printed;
}

namespace
{

NameIdSlot g_elementSlots[2] = {{"kfl_seqel2_DrawGUI", 100000}, {"kfl_seqel2_Message", 100001}};

// The element here is a sprite, for which PlayingInstance would give -1, so the id is compared
// with that of the layer element itself.
void ElementMessage(VKObjectBase*, VKObjectBase*)
{
    CRoomLayer* layer = RoomLayers_FindLayerByName(g_runningRoom, "Assets");
    const int32_t element =
        layer != nullptr && layer->firstElement != nullptr ? layer->firstElement->id : -2;
    g_log.push_back("message " + MapText("message") + " " + MapText("event_type") + " " +
                    (std::stoi(MapText("element_id")) == element ? "own" : "other"));
}

}  // namespace

// Expects the same log as the graphic track test, but with the sprite placed directly on the layer
// and no outer sequence to move its head.
TEST(SequenceSpriteGame, ASpriteElementPlaysItsSpritesSequence)
{
    g_log.clear();
    g_step = 0;
    spritegame::Game game;
    game.pageWidth = 4;
    game.pageHeight = 2;
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            game.page.insert(game.page.end(),
                             x < 2 ? std::initializer_list<uint8_t>{255, 0, 0, 255}
                                   : std::initializer_list<uint8_t>{255, 255, 255, 255});
        }
    }
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}, {2, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    // The sprite moves one frame of its sequence per game frame.
    wadgen::SpriteData blink;
    blink.name = "spr_blink";
    blink.width = blink.height = 2;
    blink.extendedVersion = 2;
    // BlinkSequence has speed type 0, so the rate of one frame per step that the expected log
    // counts on is set here, on the sprite record.
    blink.playbackSpeed = 1;
    blink.playbackSpeedType = 1;
    const wadgen::SequenceData own = BlinkSequence();
    blink.sequence = [own](wadgen::ChunkWriter& w) { wadgen::writeSequenceRecord(w, own); };
    game.sprites = {blink};
    game.frames = {{0, 1}};
    wadgen::ObjectType watcher;
    watcher.name = "obj_watcher";
    watcher.events = {{kEventDraw, 64, 0}, {kEventOther, 76, 1}};
    game.objects = {watcher};
    game.rows = {{"kfl_seqel2_DrawGUI", AsGameFunction(&ReadFrame), &g_elementSlots[0]},
                 {"kfl_seqel2_Message", AsGameFunction(&ElementMessage), &g_elementSlots[1]}};
    game.room.width = 12;
    game.room.height = 6;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = -100;
    instances.instanceIds = {100000};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.id = 2;
    assets.type = wadgen::kRoomLayerAssets;
    wadgen::RoomLayerAsset element;
    element.x = 4;
    element.y = 1;
    // The element goes in the layer's sprite list rather than its sequence list, and no sequence
    // chunk is added to the game.
    assets.sprites = {element};
    game.room.layers = {instances, assets};
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;

    // As for the graphic track: frame n mod 4 of the sprite's sequence at step n, and the
    // message at frame 1 crossed by the moves from 1 to 2 and from 5 to 6.
    const std::vector<std::string> want = {
        "draw 1 red", "message tick sprite event own", "draw 2 white", "draw 3 white", "draw 4 red",
        "draw 5 red", "message tick sprite event own", "draw 6 white", "draw 7 white", "draw 8 red",
    };
    EXPECT_EQ(g_log, want) << printed;
}

}  // namespace sequence_sprite_game_test
