// Recipe "demo": the runtime's demo, which `scripts/run demo` starts.
//
// One 640 x 480 room of the layered format: a tiled background sprite, a tile layer whose
// tilemap walls the room in, and six balls (or as many as asked) that move and bounce off the
// walls. Two views show it: the main view follows the first ball over the whole window, and a
// small second view in the top-right corner shows the whole room. A caption is drawn over both
// in the Draw GUI event of a spriteless instance. All the logic is bytecode (Create: a random
// speed; Step: bounce at the walls; Draw GUI: the caption), run by the interpreter. It is heard
// too: the caption starts a looping chord as it is created, and every bounce off a wall plays a
// short blip.
#include "wadgen/Assembler.h"
#include "wadgen/AudioPayloads.h"
#include "wadgen/ChunkBgnd.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkOptn.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/ChunkSond.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/Code.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Recipes.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace wadgen
{

namespace
{

using namespace bc;

constexpr int32_t kEventCreate = 0;
constexpr int32_t kEventStep = 3;
constexpr int32_t kEventDraw = 8;
constexpr int32_t kDrawGUI = 64;
constexpr int kPageWidth = 64;
constexpr int kPageHeight = 16;
constexpr int kTile = 16;
constexpr int kRoomWidth = 640;
constexpr int kRoomHeight = 480;
// The sounds, by index: the looping chord and the bounce.
constexpr int16_t kSoundChord = 0;
constexpr int16_t kSoundBounce = 1;
constexpr int kSoundRate = 22050;

struct Rgba
{
    uint8_t r, g, b, a;
};

// The page: the ball (0..15), the tileset's two tiles (16..47: empty, brick) and the background
// tile (48..63).
std::vector<uint8_t> PagePixels()
{
    std::vector<uint8_t> rgba(static_cast<size_t>(kPageWidth * kPageHeight * 4), 0);
    auto put = [&rgba](int x, int y, Rgba c) {
        const size_t at = static_cast<size_t>((y * kPageWidth + x) * 4);
        rgba[at] = c.r;
        rgba[at + 1] = c.g;
        rgba[at + 2] = c.b;
        rgba[at + 3] = c.a;
    };
    for (int y = 0; y < kTile; ++y)
    {
        for (int x = 0; x < kTile; ++x)
        {
            // A shaded orange ball.
            const float dx = static_cast<float>(x) - 7.5f;
            const float dy = static_cast<float>(y) - 7.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= 7.5f)
            {
                const float light =
                    1.0f - std::sqrt((dx + 3) * (dx + 3) + (dy + 3) * (dy + 3)) / 16;
                const auto shade = static_cast<uint8_t>(120 + 135 * std::max(0.0f, light));
                put(x, y, {shade, static_cast<uint8_t>(shade * 0.55f), 40, 255});
            }
            // A brick: mortar lines every 8 rows, joints staggered by row.
            const bool mortar = y % 8 == 7 || (x + (y / 8) * 8) % 16 == 15;
            put(32 + x, y, mortar ? Rgba{90, 90, 90, 255} : Rgba{170, 60, 45, 255});
            // The background: a soft blue checker.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            put(48 + x, y, light ? Rgba{40, 60, 100, 255} : Rgba{32, 48, 84, 255});
        }
    }
    return rgba;
}

// Two seconds of a soft A major chord (220, 275 and 330 Hz, each a whole number of cycles, so
// the loop has no seam) that swells and fades once.
Bytes ChordWav()
{
    const int frames = 2 * kSoundRate;
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / kSoundRate;
        const double swell = 0.6 + 0.4 * std::sin(M_PI * t / 2);  // 0.6 at both ends of the loop
        double v = 0;
        for (const double f : {220.0, 275.0, 330.0})
        {
            v += std::sin(2 * M_PI * f * t);
        }
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(v / 3 * swell * 0.25 * 32767);
    }
    return MakeWav(samples, kSoundRate, 1);
}

// A tenth of a second of a blip falling from 1320 Hz and dying away.
Bytes BounceWav()
{
    const int frames = kSoundRate / 10;
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    double phase = 0;
    for (int i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / frames;
        phase += 2 * M_PI * (1320.0 - 660.0 * t) / kSoundRate;
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::sin(phase) * (1 - t) * (1 - t) * 0.6 * 32767);
    }
    return MakeWav(samples, kSoundRate, 1);
}

// audio_play_sound (sound, priority, loop), its result dropped.
void PlaySound(Assembler& code, int16_t sound, int16_t priority, bool loop)
{
    // Arguments go on the stack last first, as variables.
    code.pushShort(loop ? 1 : 0)
        .conv(kInt32, kVariable)
        .pushShort(priority)
        .conv(kInt32, kVariable)
        .pushShort(sound)
        .conv(kInt32, kVariable)
        .call("audio_play_sound", 3)
        .popZ(kVariable);
}

CodeProgram BallCode(uint32_t* createCode, uint32_t* stepCode, uint8_t format)
{
    CodeProgram program;
    // Create: hspeed and vspeed random in [1, 4), each direction flipped at random.
    Assembler create;
    for (const char* speed : {"hspeed", "vspeed"})
    {
        // Arguments go on the stack last first, as variables.
        create.pushDouble(4)
            .conv(kDouble, kVariable)
            .pushDouble(1)
            .conv(kDouble, kVariable)
            .call("random_range", 2)
            .pushDouble(1)
            .conv(kDouble, kVariable)
            .call("irandom", 1)
            .pushShort(2)
            .binary(kOpMul, kInt32, kVariable)
            .pushShort(1)
            .binary(kOpSub, kInt32, kVariable)
            .binary(kOpMul, kVariable, kVariable)
            .popVar(kBuiltin, speed);
    }
    *createCode = addAssembledCode(program, "gml_Object_obj_ball_Create_0", create, format);

    // Step: off a wall the speed turns back inward (abs keeps it turned while still inside).
    Assembler step;
    struct Wall
    {
        const char* position;
        const char* speed;
        int16_t limit;
        bool low;
    };
    const Wall walls[] = {
        {"x", "hspeed", kTile, true},
        {"x", "hspeed", kRoomWidth - 2 * kTile, false},
        {"y", "vspeed", kTile, true},
        {"y", "vspeed", kRoomHeight - 2 * kTile, false},
    };
    int n = 0;
    for (const Wall& w : walls)
    {
        const std::string skip = "wall" + std::to_string(n);
        const std::string quiet = "quiet" + std::to_string(n++);
        step.pushVar(kBuiltin, w.position)
            .pushShort(w.limit)
            .compare(w.low ? kLess : kGreater, kInt32, kVariable)
            .branch(kOpBranchFalse, skip);
        // The blip sounds as the ball turns, not on each step it is still past the wall.
        step.pushVar(kBuiltin, w.speed)
            .pushShort(0)
            .compare(w.low ? kLess : kGreater, kInt32, kVariable)
            .branch(kOpBranchFalse, quiet);
        PlaySound(step, kSoundBounce, 1, false);
        step.label(quiet).pushVar(kBuiltin, w.speed).call("abs", 1);
        if (!w.low)
        {
            step.op(kOpNeg, kVariable);
        }
        step.popVar(kBuiltin, w.speed).label(skip);
    }
    *stepCode = addAssembledCode(program, "gml_Object_obj_ball_Step_0", step, format);
    return program;
}

// Draw GUI: the caption in white at the window's top-left corner, in the default font.
uint32_t CaptionCode(CodeProgram& program, DataFile& file, uint8_t format)
{
    Assembler gui;
    gui.pushDouble(0xFFFFFF)
        .conv(kDouble, kVariable)
        .call("draw_set_colour", 1)
        .popZ(kVariable)
        .pushString(file.internString("Bouncing balls: the room in two views"))
        .conv(kString, kVariable)
        .pushDouble(8)
        .conv(kDouble, kVariable)
        .pushDouble(8)
        .conv(kDouble, kVariable)
        .call("draw_text", 3)
        .popZ(kVariable);
    return addAssembledCode(program, "gml_Object_obj_caption_Draw_64", gui, format);
}

// Create of the caption: the chord starts, looping for as long as the game runs.
uint32_t MusicCode(CodeProgram& program, uint8_t format)
{
    Assembler create;
    PlaySound(create, kSoundChord, 0, true);
    return addAssembledCode(program, "gml_Object_obj_caption_Create_0", create, format);
}

}  // namespace

Built buildDemo(int ballCount)
{
    GameHeader header;
    header.gameName = "demo";
    header.displayName = "demo";
    header.roomOrder = {0};
    header.windowWidth = kRoomWidth;
    header.windowHeight = kRoomHeight;
    header.majorVersion = 2;
    const uint8_t format = header.formatVersion;

    DataFile file;
    addGameHeader(file, header);
    // The options switch the audio engine on.
    OptionsChunk options;
    options.bits |= kOptnAudioEngine;
    addOptionsChunk(file, options);

    uint32_t createCode = 0;
    uint32_t stepCode = 0;
    CodeProgram program = BallCode(&createCode, &stepCode, format);
    const uint32_t captionCode = CaptionCode(program, file, format);
    const uint32_t musicCode = MusicCode(program, format);

    // Page items: 0 the ball, 1 the tileset image, 2 the background tile.
    const std::vector<TexturePageItemData> items = {
        {0, 0, kTile, kTile, 0, 0, kTile, kTile, kTile, kTile, 0},
        {16, 0, 2 * kTile, kTile, 0, 0, 2 * kTile, kTile, 2 * kTile, kTile, 0},
        {48, 0, kTile, kTile, 0, 0, kTile, kTile, kTile, kTile, 0},
    };
    const std::vector<Label> labels = newTexturePageLabels(file, items.size());

    SpriteData ball;
    ball.name = "spr_ball";
    ball.width = ball.height = kTile;
    ball.bboxRight = ball.bboxBottom = kTile - 1;
    ball.frames = {labels[0]};
    SpriteData backdrop;
    backdrop.name = "spr_backdrop";
    backdrop.width = backdrop.height = kTile;
    backdrop.bboxRight = backdrop.bboxBottom = kTile - 1;
    backdrop.frames = {labels[2]};
    addSpriteChunk(file, {ball, backdrop}, true);

    BackgroundData tiles;
    tiles.name = "ts_bricks";
    tiles.pageItem = labels[1];
    tiles.tileWidth = tiles.tileHeight = kTile;
    tiles.columns = 2;
    tiles.tileCount = 2;
    addBackgroundChunk(file, {tiles});

    ObjectType ballType;
    ballType.name = "obj_ball";
    ballType.sprite = 0;
    ballType.events = {{kEventCreate, 0, static_cast<int32_t>(createCode)},
                       {kEventStep, 0, static_cast<int32_t>(stepCode)}};
    ObjectType captionType;
    captionType.name = "obj_caption";
    captionType.events = {{kEventCreate, 0, static_cast<int32_t>(musicCode)},
                          {kEventDraw, kDrawGUI, static_cast<int32_t>(captionCode)}};
    addObjectsChunk(file, {ballType, captionType}, format);

    addSoundChunk(file, {SoundEntry{"snd_chord", kSoundWav, "", 0.5f, 0, 0},
                         SoundEntry{"snd_bounce", kSoundWav, "", 0.8f, 0, 1}});
    addAudioDataChunk(file, {ChordWav(), BounceWav()});

    Room room;
    room.name = "rm_demo";
    room.width = kRoomWidth;
    room.height = kRoomHeight;
    room.speed = 60;
    room.backgroundColour = 0x402020;
    room.viewsEnabled = true;
    RoomView main;
    main.visible = true;
    main.viewWidth = 320;
    main.viewHeight = 240;
    main.portWidth = kRoomWidth;
    main.portHeight = kRoomHeight;
    main.borderX = 160;  // the followed ball stays in the middle
    main.borderY = 120;
    main.object = 0;
    RoomView overview;
    overview.visible = true;
    overview.viewWidth = kRoomWidth;
    overview.viewHeight = kRoomHeight;
    overview.portX = kRoomWidth - 160;
    overview.portWidth = 160;
    overview.portHeight = 120;
    room.views = {main, overview};

    RoomLayer balls;
    balls.name = "Instances";
    balls.id = 1;
    balls.depth = 0;
    // Six to a row across the room; further rows stand a little lower and to the right.
    for (int i = 0; i < ballCount; ++i)
    {
        RoomInstance instance;
        instance.x = 60 + 90 * (i % 6) + 13 * (i / 6 % 6);
        instance.y = 50 + 60 * (i % 4) + 11 * (i / 6 % 10);
        instance.id = 100001 + i;
        room.instances.push_back(instance);
        balls.instanceIds.push_back(instance.id);
    }
    RoomInstance caption;
    caption.objectIndex = 1;
    caption.id = 100001 + ballCount;
    room.instances.push_back(caption);
    balls.instanceIds.push_back(caption.id);
    RoomLayer walls;
    walls.name = "Walls";
    walls.id = 2;
    walls.depth = 100;
    walls.type = kRoomLayerTiles;
    walls.tilemap.tilesetIndex = 0;
    walls.tilemap.width = kRoomWidth / kTile;
    walls.tilemap.height = kRoomHeight / kTile;
    for (int y = 0; y < walls.tilemap.height; ++y)
    {
        for (int x = 0; x < walls.tilemap.width; ++x)
        {
            const bool edge =
                x == 0 || y == 0 || x == walls.tilemap.width - 1 || y == walls.tilemap.height - 1;
            walls.tilemap.cells.push_back(edge ? 1u : 0u);
        }
    }
    RoomLayer backdropLayer;
    backdropLayer.name = "Backdrop";
    backdropLayer.id = 3;
    backdropLayer.depth = 200;
    backdropLayer.type = kRoomLayerBackground;
    backdropLayer.background.spriteIndex = 1;
    backdropLayer.background.htiled = true;
    backdropLayer.background.vtiled = true;
    room.layers = {balls, walls, backdropLayer};
    addRoomChunk(file, {room}, format);

    addTexturePageItemChunk(file, items, labels);
    addTexturePageChunk(file, {{0, 0, makeRawImage(kPageWidth, kPageHeight, PagePixels())}}, true);
    addCodeChunks(file, program, format);
    file.addStringChunk();
    return file.build();
}

Recipe demoRecipe()
{
    return {
        "demo",
        "balls bouncing in a walled room over a tiled backdrop, seen through two views, "
        "with a caption, a looping chord and a blip at each bounce; what scripts/run demo starts",
        [] { return buildDemo(); }};
}

}  // namespace wadgen
