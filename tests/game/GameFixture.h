// The game's test fixture: starts the real runner (RunnerMain with the game's own function table)
// on the data file that wadgen writes from the game's manifest plus a room made for the test, in
// a temporary folder with the game folder beside it, headless; runs a number of frames with
// scripted input; and gives back what a player gets: the runner's exit code and output, the
// sounds that played and the files in the save folder. Callbacks read variables, instance counts
// and pixels while the game runs, through game/core:
//
//   gametest::GameRun run;
//   run.place(game::obj_game_manager).language("ko_KR.UTF-8").frames(2);
//   std::string language;
//   run.at(1, [&](gametest::Frame&) { language = game::global["language"_v].text(); });
//   const gametest::GameResult result = run.start();
//   EXPECT_TRUE(result.ranClean()) << result.printed;
//
// The test's room holds an observer of the fixture's own: a persistent object type after the
// table's last index, whose rows follow the game's rows in the function table (so that every
// code index of the game stays as it is). Its Begin Step, End Step and Draw GUI End events run
// the callbacks, inject the scripted keys through keyboard_key_press and keyboard_key_release
// (the window's event queue: a key scripted for frame n goes in at the End Step of frame n - 1 and
// is seen by the steps of frame n) and end the game after the last frame. Frames run as fast as
// they can on a clock that advances one game frame per frame, unless realTime() asks for the
// runner's own pacing.
//
// One run at a time, on the main thread.
#pragma once

#include "game/core/Game.h"
#include "wadgen/GameFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gametest
{

// When a callback runs within a frame.
enum class When
{
    BeginStep,   // before every other Step event of the frame
    EndStep,     // the frame's End Step
    DrawGuiEnd,  // after the GUI is drawn: the frame's pixels are there
    RoomEnd,     // as a room ends, before the next room's instances are made
};

// What a callback may do besides reading the game through game/core.
class Frame
{
public:
    // The frame being run, from 1.
    int number() const { return number_; }
    When when() const { return when_; }
    // A pixel of the application surface (the room's drawing, 0xAABBGGRR): in Draw GUI End the
    // frame's own, before that the last frame's.
    uint32_t surfacePixel(int x, int y) const;
    // A pixel of the frame as shown (room and GUI), 0xAABBGGRR; in Draw GUI End only.
    uint32_t screenPixel(int x, int y) const;
    // Saves the frame as shown (the window's part where the application surface is) as a PNG
    // file of the save folder, through the game's screen_save; in Draw GUI End only.
    void screenSave(const std::string& name) const;
    // Ends the run once this frame is done.
    void end();

private:
    friend struct RunState;
    int number_ = 0;
    When when_ = When::BeginStep;
    bool noPixels_ = false;
};

struct PlayedSound
{
    int frame = 0;       // the frame in which the observer first saw the voice
    int32_t sound = -1;  // the sound asset
    float gain = 1.0f;   // the voice's gain then
};

struct GameResult
{
    int exitCode = -1;
    std::string printed;  // the runner's standard output
    std::string errors;   // its standard error
    int frames = 0;       // frames the observer saw
    std::vector<PlayedSound> sounds;
    // The files of the save folder when the runner ended: path below the folder -> contents.
    std::map<std::string, std::string> saveFiles;
    // The build of the data file failed: why (the runner did not start).
    std::string buildError;

    // Ended with exit code 0 and no script error.
    bool ranClean() const;
};

class GameRun
{
public:
    GameRun();

    // The room the game starts in (named like a room of the table, it takes that room's place);
    // by default an empty room of the game's size with the game's instance layers.
    GameRun& room(wadgen::GameRoom room);
    // Places an instance in the test room.
    GameRun& place(game::Obj object, int32_t x = 0, int32_t y = 0,
                   std::string layer = "Instances_obj");
    // Places an instance with creation code: the callback runs with the instance as self after its
    // PreCreate and before its Create, as a room's creation data does (every instance of the room
    // exists by then, so instance_find reaches those placed later).
    GameRun& place(game::Obj object, int32_t x, int32_t y, std::function<void()> creation,
                   std::string layer = "Instances_obj");
    // Another room of the data file (after the test room in the room order).
    GameRun& addRoom(wadgen::GameRoom room);
    // The game starts in a room of the table as the data file lays it out, in place of the test
    // room: the places (object types by name, of the table or the test's own) come first in it,
    // then the observer and what the room places itself. room() and place() then go unused.
    GameRun& tableRoom(std::string room,
                       std::vector<wadgen::GameFileOptions::TablePlace> places = {});
    // The game as a player starts it (`wadgen title`): map_title, its managers and the start menu.
    GameRun& titleStart();
    // An object type of the test's own, at an index from TestObjectIndex() on; its events run rows
    // of the game's function table by their code indices.
    GameRun& object(wadgen::GameObjectType type);
    // An animation curve of the test's own, after the game's (asset_get_index finds it by name).
    GameRun& curve(wadgen::CurveData curve);
    // Frames to run before the game is ended (default 1).
    GameRun& frames(int count);
    // The system locale that os_get_language reads ("ko_KR.UTF-8", "ko", "fr"); "en_US.UTF-8" by
    // default.
    GameRun& language(std::string locale);
    // A file put into the save folder before the start (path below the folder).
    GameRun& saveFile(std::string path, std::string contents);
    // Scripted keys (virtual-key codes): held from frame `down`, released at frame `up` (0: never).
    // Frame 2 is the first: the window takes the focus in the first frame, which clears the
    // keyboard.
    GameRun& key(int32_t vk, int down, int up = 0);
    // The mouse pointer at (x, y) of the window (in a 1920 x 1080 window also the GUI space), as
    // the window's move message puts it, seen from the given frame on (frame 2 is the first).
    GameRun& mouse(int frame, int32_t x, int32_t y);
    // A mouse button (1 left, 2 right) pressed where the pointer is, seen in the given frame (from
    // frame 2), and released in the next.
    GameRun& click(int frame, int32_t button = 1);
    // A turn of the mouse wheel seen in the given frame (from frame 2): down towards the user.
    GameRun& wheel(int frame, bool down);
    // A callback run as the test room starts, before any of its instances is made (as the
    // creation code of a first instance of the fixture's own): what the game's start would set,
    // such as the globals that placed instances read in their Create.
    GameRun& atStart(std::function<void()> callback);
    // A callback in the given frame, or in every frame with frame 0.
    GameRun& at(int frame, std::function<void(Frame&)> callback, When when = When::EndStep);
    GameRun& every(std::function<void(Frame&)> callback, When when = When::EndStep);
    // Frames paced by the runner in real time instead of a clock that runs as fast as it can.
    GameRun& realTime();
    // The window (and so the frame the runner draws and shows) a quarter of the game's width and
    // height from the first frame's Begin Step on: a long run that reads no pixels draws less.
    GameRun& smallWindow();
    // Every Draw event runs and sends its drawing, but the device writes no pixel (the runner's
    // "-nopixels"): a drawn frame then costs about what an undrawn one does, where on the software
    // rasteriser it would cost a hundred times more. For a run whose checks read what the Draw
    // events do (a skeleton's animation events, a hit box made in Draw, a value a Draw event
    // moves), not what they paint: reading a pixel of such a run fails the test.
    GameRun& noPixels();
    // The screen a window is fitted to (the offscreen display's bounds): by default the game's
    // 1920 x 1080, so that a windowed game's pixels are the GUI's. Full screen the window is the
    // offscreen display's own 1024 x 768 whatever this says.
    GameRun& screen(int width, int height);
    // SDL's video driver for the run: "offscreen" (the default, nothing shown), or "x11" for a
    // window shown on the X display in DISPLAY (benchmarks of the frame a player gets).
    GameRun& videoDriver(std::string driver);
    // Further switches after "-game FILE -headless".
    GameRun& option(std::string word);

    // Builds the data file, starts the runner and returns when it has ended.
    GameResult start();

private:
    friend struct RunState;
    struct Callback
    {
        int frame;
        When when;
        std::function<void(Frame&)> run;
    };
    struct Key
    {
        int32_t vk;
        int frame;
        bool down;
    };

    wadgen::GameRoom room_;
    std::optional<std::string> tableRoom_;
    std::vector<wadgen::GameFileOptions::TablePlace> tablePlaces_;
    std::vector<wadgen::GameRoom> moreRooms_;
    std::vector<wadgen::GameObjectType> objects_;
    std::vector<wadgen::CurveData> curves_;
    int frames_ = 1;
    std::string locale_ = "en_US.UTF-8";
    std::vector<std::pair<std::string, std::string>> saveFiles_;
    std::vector<Key> keys_;
    struct Mouse
    {
        int frame;
        int32_t x, y;    // a move
        int32_t button;  // a press (down) or release, 0 for a move
        bool down;
    };
    std::vector<Mouse> mice_;
    std::vector<std::pair<int, bool>> wheels_;  // frame, down
    std::vector<Callback> callbacks_;
    std::vector<std::function<void()>> starts_;
    std::vector<std::function<void()>> creations_;
    bool realTime_ = false;
    bool smallWindow_ = false;
    bool noPixels_ = false;
    std::string screen_ = "1920x1080";  // the game's window
    std::string videoDriver_ = "offscreen";
    std::vector<std::string> options_;
};

// The first index free for a test's own object types: past the table's and the observer's.
int32_t TestObjectIndex();

// The data file of the game as the fixture builds it: the game's manifest with the given options
// (no observer).
wadgen::Built BuildGame(const wadgen::GameFileOptions& options = {});

// Where a play apart keeps its files: in the test programs' temporary folder, named by the test
// that plays it and by `name`. Two tests that ctest runs at once may play the same room.
std::filesystem::path ApartFiles(const std::string& name);

}  // namespace gametest
