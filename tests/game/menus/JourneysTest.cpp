// Journeys of a player through the game as `wadgen title` ships it, from the title with keys and
// clicks alone: the language chosen at a gate on a first start, a new game on each slot and level,
// a saved slot over two launches, Escape on the start menu, the lobby from the in-game menu, the
// credits and back, and a death and its respawn. Each reads what the player gets: the room, the
// player's position after keys, the HUD's pixels and the save files.
//
// The title takes a key in frame 2; the room after it starts at the end of that frame. With an
// options file the loader sends the game on to the lobby at once (within that frame, so no frame
// shows it), whose start menu draws first in frame 3; a screen made in frame f takes clicks from
// its 11th draw, frame f + 10. The key is let go in the next room: a key let go in the frame of a
// room change stays down in the next room.
#include "game/GameFixture.h"
#include "game/menus/MenuStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace journeys_test
{

using namespace game;
using namespace menutest;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr int kAnyKey = 'K';
constexpr int kEscape = 27;
// The default bindings: A and D walk, Space runs, left Control crouches.
constexpr int kLeft = 'A';
constexpr int kRight = 'D';
constexpr int kRun = 32;
constexpr int kCrouch = 162;

constexpr int kTitleKey = 2;
constexpr int kLobby = 3;  // the start menu's first draw on a later start
// The clicks of a new game after a later start: Game Start, the slot's new game, yes, the level.
constexpr int kGameStartClick = kLobby + 11;
constexpr int kSlotClick = kGameStartClick + 12;
constexpr int kYesClick = kSlotClick + 12;
constexpr int kLevelClick = kYesClick + 12;
constexpr int kInRoom83 = kLevelClick + 3;

constexpr int kHeartX = 128;
constexpr int kHeartY = 820;

const char* const kOptions = "[option]\nlanguage=\"en\"\n";
const char* const kSlots[] = {"save_1", "save_2", "save_3"};

// The colour (0xAABBGGRR) shown at (x, y) of the GUI space: the GUI is drawn over the window,
// whatever its size.
uint32_t GuiPixel(Frame& f, int x, int y)
{
    // The picture keeps the game's proportions, between bars where the window's differ.
    const double w = call(BuiltinFn<"window_get_width">()).real();
    const double h = call(BuiltinFn<"window_get_height">()).real();
    const double scale = std::min(w / 1920, h / 1080);
    const double left = (w - 1920 * scale) / 2, top = (h - 1080 * scale) / 2;
    return f.screenPixel(static_cast<int>(left + x * scale), static_cast<int>(top + y * scale));
}

// The colour (0xAABBGGRR) inside the frame line of the data file's placeholder box of the full
// heart (sprite 70, frame 1): the eighth of the eight box colours, by (70 + 1) mod 8.
constexpr uint32_t kFullHeartColour = 0xFF2878F0;
// The stamina bar (sprite 575, drawn at (960, 1020) from its left end) and the slot frame
// (sprite 151, the first slot's at (160, 928)) are boxes of the same eighth colour.
constexpr int kStaminaX = 960;
constexpr int kStaminaY = 1020;
constexpr int kSlotX = 160;
constexpr int kSlotY = 928;

// Whether a pixel is `colour` drawn with `alpha` over whatever lay beneath it.
bool DrawnOver(uint32_t pixel, uint32_t colour, double alpha)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const double c = static_cast<double>((colour >> shift) & 0xFFu) * alpha;
        const double p = static_cast<double>((pixel >> shift) & 0xFFu);
        if (p < c - 2 || p > c + (1 - alpha) * 255 + 2)
        {
            return false;
        }
    }
    return true;
}

std::string RoomName()
{
    return room_get_name(global["room"_v]).text();
}

double PlayerX()
{
    return instance_exists(obj_player).truthy() ? of(obj_player)["x"_v].get().real() : -1e9;
}

// A later start (an options file in the save folder) that starts a new game on slot 1..3 at
// level 0..4 ("veryVery_easy" .. "hard"); the room changes to room 83 before kInRoom83.
GameRun NewGameRun(int slot, int level)
{
    GameRun run;
    run.titleStart();
    run.saveFile("option", kOptions);
    run.key(kAnyKey, kTitleKey, kTitleKey + 2);
    ClickWidget(run, kGameStartClick, 0, kStartMenu);
    ClickWidget(run, kSlotClick, 2 * (slot - 1), kSaveSlot);
    ClickWidget(run, kYesClick, 0, kResetSave);
    ClickWidget(run, kLevelClick, level, kNewGameDifficulty);
    return run;
}

// The rooms of the frames, one name per change.
void NoteRooms(GameRun& run, std::vector<std::string>* rooms)
{
    run.every([rooms](Frame&) {
        if (rooms->empty() || rooms->back() != RoomName())
        {
            rooms->push_back(RoomName());
        }
    });
}

// Fails where a save slot exists while the game is in a room that writes none.
void WatchSlotsOutside(GameRun& run, const std::string& room, std::vector<std::string>* written)
{
    run.every([room, written](Frame&) {
        for (const char* slot : kSlots)
        {
            if (RoomName() != room && file_exists(slot).truthy())
            {
                written->push_back(RoomName() + " " + slot);
            }
        }
    });
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
    {
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

// A first start has no options file: the title leads to the language select, whose gates choose
// English (left) and Korean (right) as the player walks through, on to room 83. Nothing before
// room 83 writes a save slot; the choice is kept in the options file.
TEST(Journeys, AFirstStartChoosesTheLanguageAtAGateOnTheWayToRoom83)
{
    struct Case
    {
        int walk;
        const char* language;
    };
    for (const Case& c : {Case{kLeft, "en"}, Case{kRight, "kr"}})
    {
        SCOPED_TRACE(c.language);
        GameRun run;
        run.titleStart().noPixels();  // nothing here reads a pixel
        run.frames(160);
        run.key(kAnyKey, kTitleKey, kTitleKey + 2);
        run.key(c.walk, 6, 120);
        run.key(kRight, 130, 150);
        std::vector<std::string> rooms, written;
        NoteRooms(run, &rooms);
        WatchSlotsOutside(run, "map_humanHouse_myRoom_1", &written);
        std::string language, labels;
        double before = 0, after = 0;
        run.at(5, [&](Frame&) {
            std::vector<std::string> doors;
            for (Inst door : with(obj_demo_nightDoor_languageSelect))
            {
                doors.push_back(door["language"_v].get().text() +
                                (door["x"_v] < Value(960) ? " left" : " right"));
            }
            std::sort(doors.begin(), doors.end());
            labels = Joined(doors);
        });
        run.at(130, [&](Frame&) {
            language = global["language"_v].get().text();
            before = PlayerX();
        });
        run.at(150, [&](Frame&) { after = PlayerX(); });
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(Joined(rooms), "map_title map_demoLanguageSelect map_humanHouse_myRoom_1");
        EXPECT_EQ(labels, "en left kr right");
        EXPECT_EQ(language, c.language);
        EXPECT_GT(after, before + 50) << "the player walks right in room 83";
        EXPECT_EQ(Joined(written), "");
        ASSERT_EQ(result.saveFiles.count("option"), 1u);
        EXPECT_NE(result.saveFiles.at("option").find(std::string("language=\"") + c.language),
                  std::string::npos)
            << result.saveFiles.at("option");
        ASSERT_EQ(result.saveFiles.count("save_1"), 1u);
        EXPECT_NE(result.saveFiles.at("save_1").find("saved_room=\"map_humanHouse_myRoom_1\""),
                  std::string::npos);
    }
}

// A new game on any slot and level begins in room 83 with the player, who walks, runs faster and
// crouches slower with the default keys, under the HUD: a full heart at the lower left, the
// inventory bar's slots, the GUI frame, the cursor and the stamina bar. Only the chosen slot is
// written, by room 83.
TEST(Journeys, ANewGameOnEachSlotAndLevelBeginsInRoom83WithAWalkingPlayerAndTheHud)
{
    struct Case
    {
        int slot;
        int level;
        const char* difficulty;
    };
    const Case cases[] = {
        {1, 0, "veryVery_easy"}, {2, 1, "very_easy"}, {3, 2, "easy"},
        {1, 3, "normal"},        {2, 4, "hard"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        GameRun run = NewGameRun(c.slot, c.level);
        constexpr int kWalk = kInRoom83 + 5;
        constexpr int kPhase = 24;  // frames of each gait; the last 10 are measured
        run.frames(kWalk + 3 * kPhase + 1);
        run.key(kRight, kWalk, kWalk + 3 * kPhase);
        run.key(kRun, kWalk + kPhase, kWalk + 2 * kPhase);
        run.key(kCrouch, kWalk + 2 * kPhase, kWalk + 3 * kPhase);
        std::vector<std::string> rooms, written;
        NoteRooms(run, &rooms);
        WatchSlotsOutside(run, "map_humanHouse_myRoom_1", &written);
        double at[7] = {};
        for (int i = 0; i < 3; ++i)
        {
            run.at(kWalk + i * kPhase + kPhase - 10, [&at, i](Frame&) { at[2 * i] = PlayerX(); });
            run.at(kWalk + i * kPhase + kPhase, [&at, i](Frame&) { at[2 * i + 1] = PlayerX(); });
        }
        std::string arrived;
        bool heart = false, slot = false, stamina = false;
        run.at(
            kWalk + 4,
            [&](Frame& f) {
                arrived = RoomName() + " " + global["save_name"_v].get().text() + " " +
                          global["difficulty"_v].get().text() + " " +
                          std::to_string(instance_number(obj_player).toInt()) + " " +
                          std::to_string(instance_number(obj_gui_inven_slot).toInt()) + " " +
                          std::to_string(instance_number(obj_gui_manager).toInt()) + " " +
                          std::to_string(instance_number(obj_gui_mousePointer).toInt()) + " " +
                          std::to_string(instance_number(obj_gui_staminaBar).toInt());
                heart = GuiPixel(f, kHeartX + 24, kHeartY + 24) == kFullHeartColour;
                // The selected first slot is drawn white at alpha 0.95, free, with no icon over it.
                slot = DrawnOver(GuiPixel(f, kSlotX + 30, kSlotY + 30), kFullHeartColour, 0.95);
                stamina = GuiPixel(f, kStaminaX + 20, kStaminaY + 12) == kFullHeartColour;
            },
            When::DrawGuiEnd);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(Joined(rooms), "map_title map_humanHouse_loby_1 map_humanHouse_myRoom_1");
        EXPECT_EQ(arrived, std::string("map_humanHouse_myRoom_1 ") + kSlots[c.slot - 1] + " " +
                               c.difficulty + " 1 4 1 1 1");
        EXPECT_TRUE(heart) << "a full heart shows at the lower left";
        EXPECT_TRUE(slot) << "the first slot of the inventory bar shows at the bottom left";
        EXPECT_EQ(stamina, std::string(c.difficulty) == "hard")
            << "the stamina bar shows at the bottom centre on hard alone";
        const double walk = at[1] - at[0], run10 = at[3] - at[2], crouch = at[5] - at[4];
        EXPECT_GT(walk, 10);
        EXPECT_GT(run10, walk * 1.2) << walk << " " << run10;
        EXPECT_LT(crouch, walk * 0.8) << walk << " " << crouch;
        EXPECT_GT(crouch, 0);
        EXPECT_EQ(Joined(written), "");
        for (int slot = 1; slot <= 3; ++slot)
        {
            EXPECT_EQ(result.saveFiles.count(kSlots[slot - 1]), slot == c.slot ? 1u : 0u);
        }
    }
}

// A saved slot is the same file after two launches that reach the start menu, and Load Game of
// the slot then enters the saved room with the player and the saved inventory.
TEST(Journeys, ASavedSlotOutlivesTwoLaunchesAndLoadsIntoItsRoom)
{
    const std::string saved =
        "[state]\ndifficulty=\"normal\"\nplayTime=\"1234\"\njump_level=\"1\"\n"
        "saved_room=\"map_humanHouse_myRoom_1\"\n[inven]\ninven_size=\"4\"\n"
        "index_name_0=\"obj_item_ball\"\nindex_numb_0=\"2\"\n";
    std::string file = saved;
    for (int launch = 0; launch < 2; ++launch)
    {
        GameRun run;
        run.titleStart().noPixels();  // nothing here reads a pixel
        run.saveFile("option", kOptions).saveFile("save_2", file);
        run.smallWindow();
        run.frames(kLobby + 20);
        run.key(kAnyKey, kTitleKey, kTitleKey + 2);
        std::vector<std::string> rooms;
        NoteRooms(run, &rooms);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(Joined(rooms), "map_title map_humanHouse_loby_1");
        ASSERT_EQ(result.saveFiles.count("save_2"), 1u);
        file = result.saveFiles.at("save_2");
        EXPECT_EQ(file, saved) << "launch " << launch;
        EXPECT_EQ(result.saveFiles.count("save_1"), 0u);
    }

    GameRun run;
    run.titleStart().noPixels();  // nothing here reads a pixel
    run.saveFile("option", kOptions).saveFile("save_2", file);
    run.smallWindow();
    run.frames(kSlotClick + 6);
    run.key(kAnyKey, kTitleKey, kTitleKey + 2);
    ClickWidget(run, kGameStartClick, 0, kStartMenu);
    ClickWidget(run, kSlotClick, 3, kSaveSlot);  // slot 2's load
    std::string loaded;
    run.at(kSlotClick + 4, [&](Frame&) {
        const Value slot = ds_list_find_value(global["item_list"_v], 0);
        loaded = RoomName() + " " + std::to_string(instance_number(obj_player).toInt()) + " " +
                 ds_map_find_value(slot, "name").text() + " " +
                 ds_map_find_value(slot, "numb").text() + " " +
                 global["difficulty"_v].get().text() + " " + global["save_name"_v].get().text();
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(loaded, "map_humanHouse_myRoom_1 1 obj_item_ball 2 normal save_2");
}

// Escape on the start menu changes nothing: no in-game menu, the same start menu, no file.
TEST(Journeys, EscapeOnTheStartMenuChangesNothing)
{
    GameRun run;
    run.titleStart().noPixels();  // nothing here reads a pixel
    run.saveFile("option", kOptions);
    run.smallWindow();
    run.frames(kLobby + 20);
    run.key(kAnyKey, kTitleKey, kTitleKey + 2);
    run.key(kEscape, kLobby + 4, kLobby + 6);
    run.key(kEscape, kLobby + 12, kLobby + 14);
    std::vector<std::string> seen;
    std::string menu;
    run.every([&](Frame& f) {
        if (f.number() < kLobby)
        {
            return;
        }
        const std::string now = RoomName() + " " + TextOf(obj_gui_start_menu_controller, "id"_v) +
                                " " +
                                std::to_string(instance_number(obj_gui_menu_controller).toInt());
        if (seen.empty() || seen.back() != now)
        {
            seen.push_back(now);
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), 1u) << Joined(seen);
    EXPECT_EQ(seen[0].substr(0, seen[0].find(' ')), "map_humanHouse_loby_1");
    EXPECT_EQ(seen[0].substr(seen[0].rfind(' ')), " 0");
    EXPECT_EQ(result.saveFiles.size(), 1u) << "the options file alone";
}

// Return_To_Loby of the in-game menu gives the start menu in the lobby, which writes nothing:
// the slot keeps room 83, where the game was last saved.
TEST(Journeys, ReturnToLobyGivesTheStartMenuInTheLobby)
{
    GameRun run = NewGameRun(1, 3);
    run.noPixels();  // nothing here reads a pixel
    constexpr int kEscapeDown = kInRoom83 + 5;
    constexpr int kReturnClick = kEscapeDown + 12;
    run.smallWindow();
    run.frames(kReturnClick + 14);
    run.key(kEscape, kEscapeDown, kEscapeDown + 2);
    ClickWidget(run, kReturnClick, 4, kInGameMenu);
    std::vector<std::string> rooms;
    NoteRooms(run, &rooms);
    std::string menu, lobby;
    run.at(kEscapeDown + 1,
           [&](Frame&) { menu = WidgetText(obj_gui_menu_controller, "button_3"_v); });
    run.at(kReturnClick + 13, [&](Frame&) {
        lobby = RoomName() + " " + WidgetText(obj_gui_start_menu_controller, "button_1"_v) + " " +
                std::to_string(instance_number(obj_game_manager).toInt()) + " " +
                std::to_string(instance_number(obj_player).toInt());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(menu, "Return to Lobby");
    EXPECT_EQ(Joined(rooms),
              "map_title map_humanHouse_loby_1 "
              "map_humanHouse_myRoom_1 map_humanHouse_loby_1");
    EXPECT_EQ(lobby, "map_humanHouse_loby_1 Game Start 1 0");
    ASSERT_EQ(result.saveFiles.count("save_1"), 1u);
    EXPECT_NE(result.saveFiles.at("save_1").find("saved_room=\"map_humanHouse_myRoom_1\""),
              std::string::npos);
}

// Credits enters room 14; a key there brings the player back to the start menu in the lobby.
TEST(Journeys, CreditsAndBackToTheLobby)
{
    GameRun run;
    run.titleStart().noPixels();  // nothing here reads a pixel
    run.saveFile("option", kOptions);
    run.smallWindow();
    run.frames(kGameStartClick + 30);
    run.key(kAnyKey, kTitleKey, kTitleKey + 2);
    ClickWidget(run, kGameStartClick, 4, kStartMenu);
    run.key(kAnyKey, kGameStartClick + 15, kGameStartClick + 16);
    std::vector<std::string> rooms;
    NoteRooms(run, &rooms);
    std::string back;
    run.at(kGameStartClick + 29,
           [&](Frame&) { back = WidgetText(obj_gui_start_menu_controller, "button_4"_v); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(Joined(rooms),
              "map_title map_humanHouse_loby_1 map_endingCredits "
              "map_humanHouse_loby_1");
    EXPECT_EQ(back, "Credits");
    EXPECT_EQ(result.saveFiles.size(), 1u) << "the options file alone";
}

// Death: with its health gone the player is taken to the game-over room, where the body lies
// under the camera; after its 91 frames a key gives way to a new player where the body lay, who
// walks through the gate back to the room of the last checkpoint. The slot's inventory is emptied.
TEST(Journeys, DeathLeadsToTheBodyAndAKeyRespawnsThePlayerThere)
{
    GameRun run = NewGameRun(1, 3);
    run.noPixels();  // nothing here reads a pixel
    constexpr int kDie = kInRoom83 + 5;
    constexpr int kRespawnKey = kDie + 110;
    run.smallWindow();
    run.frames(kRespawnKey + 260);
    run.key(kAnyKey, kRespawnKey, kRespawnKey + 1);
    run.key(kRight, kRespawnKey + 20, kRespawnKey + 250);
    run.at(kDie, [](Frame&) { of(obj_player)["hp"_v] = 0; });
    std::vector<std::string> rooms;
    NoteRooms(run, &rooms);
    std::string dead, waiting, respawned;
    run.at(kDie + 3, [&](Frame&) {
        dead = RoomName() + " " + std::to_string(instance_number(obj_player_dead).toInt()) + " " +
               std::to_string(instance_number(obj_player).toInt()) + " " +
               std::to_string(instance_number(obj_camera_manager).toInt());
    });
    run.at(kRespawnKey - 1, [&](Frame&) {
        waiting = TextOf(obj_player_dead, "timer"_v) + " " + TextOf(obj_player_dead, "reborn"_v);
    });
    run.at(kRespawnKey + 8, [&](Frame&) {
        respawned = std::to_string(instance_number(obj_player_dead).toInt()) + " " +
                    TextOf(obj_player, "x"_v) + "," + TextOf(obj_player, "y"_v);
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(dead, "map_gameOver 1 0 1");
    EXPECT_EQ(waiting, "91 0");
    EXPECT_EQ(respawned, "0 960,540");
    EXPECT_EQ(Joined(rooms),
              "map_title map_humanHouse_loby_1 "
              "map_humanHouse_myRoom_1 map_gameOver map_humanHouse_myRoom_1");
}

}  // namespace journeys_test
