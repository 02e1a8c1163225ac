// Virtual keys as a player meets them: a data file from wadgen started by the real program
// entry; its Create event sets a GUI space that differs from the 64 x 48 window, adds a key in
// GUI coordinates and shows it. The Step handler reads back the frame last presented to the
// window and pushes real SDL mouse presses into the offscreen window: one where the key would be if
// GUI coordinates were taken as window pixels (it must not press the key), then one inside the
// key's place on screen, which presses, holds and releases its key.
#include "Entry/StartUp.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Sprite/SpriteGame.h"
#include "Files/Variable/GameGlobals.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"
#include "Support/BuiltinCall.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace virtual_keys_game_test
{

using namespace runner;

namespace
{

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kKeyJ = 'J';
constexpr int kKeyK = 'K';

double Call(const char* name, const std::vector<double>& numbers)
{
    std::vector<RValue> args;
    for (double n : numbers)
    {
        args.push_back(test::Real(n));
    }
    std::string error;
    RValue result = test::CallBuiltin(name, std::move(args), &error);
    EXPECT_EQ(error, "") << name;
    const double out = GetValueKind(&result) == kKindReal ? result.real : -1000.0;
    FreeValue(&result);
    return out;
}

// A left button press or release at back-buffer pixels, sent where the window shows them.
void PushButton(bool down, int x, int y)
{
    int width = 0;
    int height = 0;
    GR_GetBackBufferSize(width, height);
    const host::Rect client = GetRunnerGlobals().window->clientRect();
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x * client.width / width;
    e.button.y = y * client.height / height;
    SDL_PushEvent(&e);
}

// What the window shows: the pixels of the last present.
std::vector<uint32_t> PresentedPixels()
{
    std::vector<uint32_t> out;
    auto bytes = GR_GetDevice()->readPixels({}, host::Box{0, 0, kWidth, kHeight});
    if (bytes)
    {
        for (size_t i = 0; i + 3 < bytes->size(); i += 4)
        {
            out.push_back(uint32_t{(*bytes)[i]} | uint32_t{(*bytes)[i + 1]} << 8 |
                          uint32_t{(*bytes)[i + 2]} << 16 | uint32_t{(*bytes)[i + 3]} << 24);
        }
    }
    return out;
}

struct Rect
{
    int x0, y0, x1, y1;  // back-buffer pixels, right and bottom outside
};

struct Scenario
{
    const char* name;
    // What the Create event does to the GUI space.
    void (*setUp)();
    // Where the key at GUI (4, 4)-(12, 10) and the unshown one at GUI (20, 8)-(24, 12) land.
    Rect shown;
    Rect unshown;
    uint32_t infoFlags = 0;  // the game's window options
};

const Scenario* g_scenario = nullptr;
int g_step = 0;
std::vector<uint32_t> g_frame;
std::vector<std::string> g_flags;

std::string KeyFlags(int key)
{
    return std::string(Call("keyboard_check", {double(key)}) == 1.0 ? "d" : "-") +
           (Call("keyboard_check_pressed", {double(key)}) == 1.0 ? "p" : "-") +
           (Call("keyboard_check_released", {double(key)}) == 1.0 ? "r" : "-");
}

void OnCreate(VKObjectBase*, VKObjectBase*)
{
    g_scenario->setUp();
    EXPECT_EQ(Call("virtual_key_add", {4, 4, 8, 6, kKeyJ}), 1.0);
    Call("virtual_key_show", {1});
    // Added but never shown: not drawn.
    EXPECT_EQ(Call("virtual_key_add", {20, 8, 4, 4, kKeyK}), 2.0);
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    ++g_step;
    const Rect& key = g_scenario->shown;
    const int centreX = (key.x0 + key.x1) / 2;
    const int centreY = (key.y0 + key.y1) / 2;
    if (g_step >= 3)
    {
        g_flags.push_back(KeyFlags(kKeyJ));
    }
    switch (g_step)
    {
        case 2:
            g_frame = PresentedPixels();
            // Inside GUI (4, 4)-(12, 10) only if GUI coordinates were window pixels.
            PushButton(true, 6, 6);
            break;
        case 3:
            PushButton(false, 6, 6);
            break;
        case 4:
            PushButton(true, centreX, centreY);
            break;
        case 6:
            PushButton(false, centreX, centreY);
            break;
        case 7:
            g_pendingRoom = -100;
            break;
        default:
            break;
    }
}

NameIdSlot g_slots[2] = {{"kfl_keys_Create", 100000}, {"kfl_keys_Step", 100001}};

void RunScenario(const Scenario& scenario)
{
    g_scenario = &scenario;
    g_step = 0;
    g_frame.clear();
    g_flags.clear();
    spritegame::Game game;
    game.infoFlags = scenario.infoFlags;
    wadgen::ObjectType object;
    object.name = "obj_keys";
    object.events = {{kEventCreate, 0, 0}, {kEventStep, 0, 1}};
    game.objects = {object};
    game.room.width = kWidth;
    game.room.height = kHeight;
    game.room.backgroundColour = 0x00FF00;
    game.room.instances = {wadgen::RoomInstance{}};
    wadgen::RoomLayer layer;
    layer.name = "Instances";
    layer.id = 1;
    layer.instanceIds = {100001};
    game.room.layers = {layer};
    game.rows = {{"kfl_keys_Create", AsGameFunction(&OnCreate), &g_slots[0]},
                 {"kfl_keys_Step", AsGameFunction(&OnStep), &g_slots[1]}};
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_frame.size(), size_t{kWidth * kHeight}) << printed;

    auto pixel = [](int x, int y) { return g_frame[static_cast<size_t>(y * kWidth + x)]; };
    const Rect& r = scenario.shown;
    const std::pair<std::pair<int, int>, uint32_t> expected[] = {
        {{r.x0, r.y0}, kWhite},
        {{r.x1 - 1, r.y1 - 1}, kWhite},
        {{r.x0 - 1, r.y0}, kGreen},
        {{r.x0, r.y0 - 1}, kGreen},
        {{r.x1, r.y1 - 1}, kGreen},
        {{r.x1 - 1, r.y1}, kGreen},
        {{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}, kWhite},
        {{(scenario.unshown.x0 + scenario.unshown.x1) / 2,
          (scenario.unshown.y0 + scenario.unshown.y1) / 2},
         kGreen},
    };
    for (const auto& [at, colour] : expected)
    {
        SCOPED_TRACE(testing::Message() << at.first << "," << at.second);
        EXPECT_EQ(pixel(at.first, at.second), colour);
    }
    EXPECT_NE(pixel(4, 4), kWhite) << "GUI (4, 4) taken as window pixels";
    // Steps 3 and 4: the press (and release) beside the key; 5, 6, 7: inside it.
    EXPECT_EQ(g_flags, (std::vector<std::string>{"---", "---", "-p-", "d--", "--r"}));
}

}  // namespace

TEST(VirtualKeysGame, AShownKeyIsDrawnAndPressedAtItsPlaceInTheGuiSpace)
{
    const Scenario scenarios[] = {
        // A 32 x 24 GUI space over the 64 x 48 window: everything doubles.
        {"gui size",
         [] {
             Call("display_set_gui_size", {32, 24});
         },
         {8, 8, 24, 20},
         {40, 16, 48, 24}},
        // Maximised at scale 2 with the GUI origin 10 pixels right of the window's.
        {"gui maximise",
         [] {
             Call("display_set_gui_maximise", {2, 2, 10, 0});
         },
         {18, 8, 34, 20},
         {50, 16, 58, 24}},
        // No GUI size: the GUI space is the application surface's, here 32 x 24 stretched over
        // the window.
        {"application surface",
         [] {
             Call("surface_resize", {double(g_gameGlobals.applicationSurface), 32, 24});
         },
         {8, 8, 24, 20},
         {40, 16, 48, 24}},
        // The same with a 32 x 16 surface whose aspect is kept: it is letterboxed into window
        // rows 8 to 40 (black bars above and below), and the GUI space with it.
        {"letterboxed application surface",
         [] {
             Call("surface_resize", {double(g_gameGlobals.applicationSurface), 32, 16});
             Call("window_set_colour", {0});
         },
         {8, 16, 24, 28},
         {40, 24, 48, 32},
         wadgen::kInfoKeepAspectRatio},
    };
    for (const Scenario& s : scenarios)
    {
        SCOPED_TRACE(s.name);
        RunScenario(s);
    }
}

}  // namespace virtual_keys_game_test
