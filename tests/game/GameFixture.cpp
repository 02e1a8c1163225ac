#include "game/GameFixture.h"

#include "Entry/ProgramEntry.h"
#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Graphics/Surface.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/CGameObject.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Support/SaveArea.h"
#include "Files/Variable/GameGlobals.h"
#include "game/core/Manifest.h"
#include "game/core/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace gametest
{

namespace fs = std::filesystem;

namespace
{

constexpr const char* kTestRoomName = "room_test";
constexpr const char* kObserverName = "obj_test_observer";
// The type of the instance whose creation code runs the start callbacks, placed first.
constexpr const char* kStarterName = "obj_test_starter";

// The observer's events and the rows that run them, in the order they follow the game's rows.
enum ObserverRow
{
    kObserverBeginStep,
    kObserverEndStep,
    kObserverDrawGuiEnd,
    kObserverStart,
    kObserverInstance,
    kObserverRoomEnd,
    kObserverRowCount,
};
constexpr const char* kObserverRowNames[kObserverRowCount] = {
    "kfl_Object_obj_test_observer_Step_1",   "kfl_Object_obj_test_observer_Step_2",
    "kfl_Object_obj_test_observer_Draw_75",
    "kfl_Object_obj_test_observer_Start",     // the creation code of the starter
    "kfl_Object_obj_test_observer_Instance",  // the creation code of a placed instance
    "kfl_Object_obj_test_observer_Other_5",
};

// The game's manifest, made once: the table and rows do not change while the program runs.
const std::string& GameManifestOnce()
{
    static const std::string text = game::GameManifest();
    return text;
}

int32_t ObserverIndex()
{
    int32_t last = -1;
    for (const game::ObjectDecl& o : game::ObjectTable())
    {
        last = std::max(last, o.index);
    }
    return last + 1;
}

// An environment variable set for the lifetime of the guard, then put back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
        {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_)
        {
            setenv(name_, old_->c_str(), 1);
        }
        else
        {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The runtime's test-visible hooks back at their defaults, before and after a run.
// True while a run's output is captured.
bool g_capturing = false;

// An unhandled script error ends the process from inside the game, and the capture of the run's
// output would go with it: the test program then ends with nothing said. What the game printed
// goes to the test's own error stream first.
void ShowOutputOfEndedProcess(int code)
{
    if (!g_capturing)
    {
        return;
    }
    g_capturing = false;
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    std::fprintf(stderr, "The game ended the test program with exit code %d. It printed:\n%s%s\n",
                 code, printed.c_str(), errors.c_str());
    std::fflush(stderr);
}

void ResetRunnerHooks()
{
    runner::g_frameTickHooks = runner::FrameTickHooks{};
    runner::g_frameStepHooks = runner::FrameStepHooks{};
    runner::g_eventPassHooks = runner::EventPassHooks{};
    runner::g_pendingRoom = -1;
    // The save folder is found again for the run's own data home.
    runner::ClearSavePrePend();
}

bool WriteBytes(const fs::path& path, const wadgen::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

std::map<std::string, std::string> ReadFolder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        if (it->is_regular_file(ec))
        {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[fs::relative(it->path(), folder).generic_string()] = text.str();
        }
    }
    return files;
}

// The clock of a run that does not wait: it stands still within a frame and moves on by what the
// frame pacing would have waited.
int64_t g_virtualNow = 0;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The running game's side: the observer's rows and what they do
// ---------------------------------------------------------------------------------------------

struct RunState
{
    GameRun* run = nullptr;
    GameResult* result = nullptr;
    Frame frame;
    int lastFrame = 0;  // the frames asked for, or the frame that asked for the end
    bool ended = false;
    std::set<int32_t> voicesSeen;
    // Voices the game started since the last look, as they were when they started.
    struct Started
    {
        int32_t id;
        int32_t sound;
        float gain;
    };
    std::vector<Started> started;
    std::vector<bool> callbackRan;

    void readsNoPixels(bool noPixels) { frame.noPixels_ = noPixels; }

    void keysFor(int frameNumber)
    {
        for (const GameRun::Key& k : run->keys_)
        {
            if (k.frame == frameNumber)
            {
                game::call(k.down ? game::BuiltinFn<"keyboard_key_press">()
                                  : game::BuiltinFn<"keyboard_key_release">(),
                           k.vk);
            }
        }
        // The mouse goes in as the window's move and button messages do.
        for (const GameRun::Mouse& m : run->mice_)
        {
            if (m.frame != frameNumber)
            {
                continue;
            }
            const int32_t x = runner::g_mouseStateTables.message.x;
            const int32_t y = runner::g_mouseStateTables.message.y;
            if (m.button == 0)
            {
                runner::IO_OnMouseMove(m.x, m.y);
            }
            else if (m.down)
            {
                runner::IO_OnMouseButtonDown(m.button, x, y);
            }
            else
            {
                runner::IO_OnMouseButtonUp(m.button, x, y);
            }
        }
        // The wheel goes in as the window's wheel message does.
        for (const auto& [wheelFrame, down] : run->wheels_)
        {
            if (wheelFrame == frameNumber)
            {
                down ? runner::IO_OnMouseWheelDown() : runner::IO_OnMouseWheelUp();
            }
        }
    }

    void watchVoices()
    {
        for (const auto& voice : runner::Audio_Voices())
        {
            // A voice that has already ended still holds its id until its slot is reused: a short
            // sound the mixer finished between two looks was heard all the same.
            if (voice && voice->id != 0 && voicesSeen.insert(voice->id).second)
            {
                result->sounds.push_back({frame.number_, voice->soundId, voice->gain});
            }
        }
        // A voice whose sound ended before the look can be taken by a sound played after it in
        // the same step: it was heard all the same.
        for (const Started& s : started)
        {
            if (voicesSeen.insert(s.id).second)
            {
                result->sounds.push_back({frame.number_, s.sound, s.gain});
            }
        }
        started.clear();
    }

    // The start callbacks, from the creation code of the first instance of the test room.
    void start()
    {
        for (const std::function<void()>& callback : run->starts_)
        {
            callback();
        }
    }

    // The creation code of the next placed instance that has one (they run in placement order).
    size_t nextCreation = 0;
    void instanceCode()
    {
        if (nextCreation < run->creations_.size())
        {
            run->creations_[nextCreation++]();
        }
    }

    void callbacks(When when)
    {
        frame.when_ = when;
        for (size_t i = 0; i < run->callbacks_.size(); ++i)
        {
            const GameRun::Callback& c = run->callbacks_[i];
            if (c.when == when && (c.frame == 0 || c.frame == frame.number_))
            {
                callbackRan[i] = true;
                c.run(frame);
            }
        }
    }

    void endGame()
    {
        if (!ended)
        {
            ended = true;
            game::game_end();
        }
    }

    void observe(When when)
    {
        if (when == When::BeginStep)
        {
            ++frame.number_;
            result->frames = frame.number_;
            if (frame.number_ == 1 && run->smallWindow_)
            {
                game::window_set_size(wadgen::kGameWidth / 4, wadgen::kGameHeight / 4);
            }
        }
        watchVoices();
        callbacks(when);
        watchVoices();
        if (when == When::EndStep)
        {
            // Keys for the next frame go into the window's queue now; the next frame's message
            // pass hands them to the steps.
            keysFor(frame.number_ + 1);
            // A game that draws no GUI in its last frame is ended here, one frame late.
            if (frame.number_ > lastFrame)
            {
                endGame();
            }
        }
        if (when == When::DrawGuiEnd && frame.number_ >= lastFrame)
        {
            endGame();
        }
    }
};

namespace
{

RunState* g_state = nullptr;

// The game's play built-ins, wrapped while a run is observed: each voice is noted as it starts,
// however short its sound. The wrappers are put in at the observer's first event of each start of
// the runner (which registers its built-ins afresh).
struct PlayWatch
{
    const char* name;
    runner::BuiltinFunction wrapper;
    runner::BuiltinFunction played = nullptr;  // the runner's own
};
template <size_t Watch>
void PlayWatched(runner::RValue* result, runner::VKObjectBase* self, runner::VKObjectBase* other,
                 int argc, runner::RValue* args);
PlayWatch g_playWatches[] = {{"audio_play_sound", &PlayWatched<0>},
                             {"audio_play_sound_on", &PlayWatched<1>}};

void NoteStartedVoice(const runner::RValue* result)
{
    // A play that started nothing may answer no number at all: under "-noaudio" every sound
    // built-in leaves its result undefined.
    const uint32_t kind = runner::GetValueKind(result);
    if (g_state == nullptr ||
        (kind != runner::kKindReal && kind != runner::kKindInt32 && kind != runner::kKindInt64))
    {
        return;
    }
    const double id = runner::ValueToReal(result);
    if (!(id >= 0 && id <= INT32_MAX))
    {
        return;
    }
    if (const runner::SoundInstance* voice =
            runner::Audio_FindVoiceByInstance(static_cast<int32_t>(id)))
    {
        g_state->started.push_back({voice->id, voice->soundId, voice->gain});
    }
}

template <size_t Watch>
void PlayWatched(runner::RValue* result, runner::VKObjectBase* self, runner::VKObjectBase* other,
                 int argc, runner::RValue* args)
{
    g_playWatches[Watch].played(result, self, other, argc, args);
    NoteStartedVoice(result);
}

void WatchPlays()
{
    for (PlayWatch& watch : g_playWatches)
    {
        runner::BuiltinFunctionRecord* record = nullptr;
        runner::BuiltinFunction function = nullptr;
        int argc = 0;
        runner::GetBuiltinRecord(runner::FindBuiltinIndex(watch.name), &record, &function, &argc);
        if (function != nullptr && function != watch.wrapper)
        {
            watch.played = function;
            runner::ReplaceBuiltinFunction(watch.name, watch.wrapper);
        }
    }
}

template <ObserverRow Row>
void ObserverEvent(runner::VKObjectBase* self, runner::VKObjectBase* other)
{
    game::ContextFrame context(kObserverRowNames[Row], self, other);
    if (g_state == nullptr)
    {
        return;
    }
    WatchPlays();
    switch (Row)
    {
        case kObserverBeginStep:
            g_state->observe(When::BeginStep);
            break;
        case kObserverEndStep:
            g_state->observe(When::EndStep);
            break;
        case kObserverStart:
            g_state->start();
            break;
        case kObserverInstance:
            g_state->instanceCode();
            break;
        case kObserverRoomEnd:
            g_state->observe(When::RoomEnd);
            break;
        default:
            g_state->observe(When::DrawGuiEnd);
            break;
    }
}

// The game's table followed by the observer's rows.
std::vector<runner::GameFunctionRow> g_rows;
runner::NameIdSlot g_observerSlots[kObserverRowCount];

void FillFixtureTable(runner::GameFunctionTable& table)
{
    runner::GameFunctionTable_Init(table);
    const int base = table.codeCount;
    g_rows.assign(table.rows, table.rows + base);
    const runner::GameEventFunction events[kObserverRowCount] = {
        &ObserverEvent<kObserverBeginStep>,  &ObserverEvent<kObserverEndStep>,
        &ObserverEvent<kObserverDrawGuiEnd>, &ObserverEvent<kObserverStart>,
        &ObserverEvent<kObserverInstance>,   &ObserverEvent<kObserverRoomEnd>,
    };
    for (int i = 0; i < kObserverRowCount; ++i)
    {
        g_observerSlots[i] = {kObserverRowNames[i], runner::kScriptIdBase + base + i};
        g_rows.push_back(
            {kObserverRowNames[i], runner::AsGameFunction(events[i]), &g_observerSlots[i]});
    }
    table.codeCount = static_cast<int>(g_rows.size());
    table.rows = g_rows.data();
}

}  // namespace

uint32_t Frame::surfacePixel(int x, int y) const
{
    EXPECT_FALSE(noPixels_) << "surfacePixel reads a run that draws no pixels";
    const std::vector<uint32_t> pixels =
        runner::Surface_ReadPixels(runner::g_gameGlobals.applicationSurface, x, y, 1, 1);
    return pixels.empty() ? 0 : pixels[0];
}

uint32_t Frame::screenPixel(int x, int y) const
{
    EXPECT_EQ(when_, When::DrawGuiEnd) << "screenPixel reads the frame in Draw GUI End only";
    EXPECT_FALSE(noPixels_) << "screenPixel reads a run that draws no pixels";
    return static_cast<uint32_t>(
        game::call(game::BuiltinFn<"draw_getpixel_ext">(), x, y).toInt64());
}

void Frame::screenSave(const std::string& name) const
{
    EXPECT_EQ(when_, When::DrawGuiEnd) << "screenSave saves the frame in Draw GUI End only";
    EXPECT_FALSE(noPixels_) << "screenSave saves a run that draws no pixels";
    game::call(game::BuiltinFn<"screen_save">(), game::Value(name));
}

void Frame::end()
{
    if (g_state != nullptr)
    {
        g_state->lastFrame = std::min(g_state->lastFrame, number_);
    }
}

bool GameResult::ranClean() const
{
    return buildError.empty() && exitCode == 0 && printed.find("ERROR!!!") == std::string::npos &&
           errors.find("ERROR!!!") == std::string::npos;
}

// ---------------------------------------------------------------------------------------------
// The run
// ---------------------------------------------------------------------------------------------

GameRun::GameRun()
{
    room_.name = kTestRoomName;
}

GameRun& GameRun::room(wadgen::GameRoom room)
{
    room_ = std::move(room);
    return *this;
}

GameRun& GameRun::place(game::Obj object, int32_t x, int32_t y, std::string layer)
{
    wadgen::GamePlacedInstance instance;
    instance.object = object.index;
    instance.x = x;
    instance.y = y;
    instance.layer = std::move(layer);
    room_.instances.push_back(std::move(instance));
    return *this;
}

GameRun& GameRun::place(game::Obj object, int32_t x, int32_t y, std::function<void()> creation,
                        std::string layer)
{
    place(object, x, y, std::move(layer));
    room_.instances.back().preCreationCode =
        static_cast<int32_t>(game::GameRows().size()) + kObserverInstance;
    creations_.push_back(std::move(creation));
    return *this;
}

GameRun& GameRun::object(wadgen::GameObjectType type)
{
    objects_.push_back(std::move(type));
    return *this;
}

GameRun& GameRun::addRoom(wadgen::GameRoom room)
{
    moreRooms_.push_back(std::move(room));
    return *this;
}

GameRun& GameRun::tableRoom(std::string room,
                            std::vector<wadgen::GameFileOptions::TablePlace> places)
{
    tableRoom_ = std::move(room);
    tablePlaces_ = std::move(places);
    return *this;
}

GameRun& GameRun::titleStart()
{
    const wadgen::GameFileOptions title = wadgen::titleStartOptions();
    return tableRoom(*title.firstRoom, title.tablePlaces);
}

GameRun& GameRun::curve(wadgen::CurveData curve)
{
    curves_.push_back(std::move(curve));
    return *this;
}

GameRun& GameRun::frames(int count)
{
    frames_ = count;
    return *this;
}

GameRun& GameRun::language(std::string locale)
{
    locale_ = std::move(locale);
    return *this;
}

GameRun& GameRun::saveFile(std::string path, std::string contents)
{
    saveFiles_.emplace_back(std::move(path), std::move(contents));
    return *this;
}

GameRun& GameRun::key(int32_t vk, int down, int up)
{
    EXPECT_GE(down, 2) << "keys can be scripted from frame 2 on";
    EXPECT_TRUE(up == 0 || up > down) << "a key is released after it is pressed";
    keys_.push_back({vk, down, true});
    if (up > 0)
    {
        keys_.push_back({vk, up, false});
    }
    return *this;
}

GameRun& GameRun::mouse(int frame, int32_t x, int32_t y)
{
    EXPECT_GE(frame, 2) << "the mouse can be scripted from frame 2 on";
    mice_.push_back({frame, x, y, 0, false});
    return *this;
}

GameRun& GameRun::click(int frame, int32_t button)
{
    EXPECT_GE(frame, 2) << "the mouse can be scripted from frame 2 on";
    mice_.push_back({frame, 0, 0, button, true});
    mice_.push_back({frame + 1, 0, 0, button, false});
    return *this;
}

GameRun& GameRun::wheel(int frame, bool down)
{
    EXPECT_GE(frame, 2) << "the wheel can be scripted from frame 2 on";
    wheels_.emplace_back(frame, down);
    return *this;
}

GameRun& GameRun::atStart(std::function<void()> callback)
{
    starts_.push_back(std::move(callback));
    return *this;
}

GameRun& GameRun::at(int frame, std::function<void(Frame&)> callback, When when)
{
    callbacks_.push_back({frame, when, std::move(callback)});
    return *this;
}

GameRun& GameRun::every(std::function<void(Frame&)> callback, When when)
{
    return at(0, std::move(callback), when);
}

GameRun& GameRun::realTime()
{
    realTime_ = true;
    return *this;
}

GameRun& GameRun::smallWindow()
{
    smallWindow_ = true;
    return *this;
}

GameRun& GameRun::noPixels()
{
    noPixels_ = true;
    return *this;
}

GameRun& GameRun::videoDriver(std::string driver)
{
    videoDriver_ = std::move(driver);
    return *this;
}

GameRun& GameRun::screen(int width, int height)
{
    screen_ = std::to_string(width) + "x" + std::to_string(height);
    return *this;
}

GameRun& GameRun::option(std::string word)
{
    options_.push_back(std::move(word));
    return *this;
}

int32_t TestObjectIndex()
{
    return ObserverIndex() + 1;
}

wadgen::Built BuildGame(const wadgen::GameFileOptions& options)
{
    return wadgen::buildGameFile(GameManifestOnce(), options);
}

std::filesystem::path ApartFiles(const std::string& name)
{
    std::string owner;
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
    {
        owner = std::string(test->test_suite_name()) + "." + test->name() + ".";
        std::replace(owner.begin(), owner.end(), '/', '_');  // a parametrised test's name
    }
    return std::filesystem::path(testing::TempDir()) / (owner + name);
}

GameResult GameRun::start()
{
    GameResult result;
    // What a run leaves must not outlive it (see the end of the run): a process forked with them
    // left would hang at its first lock, so a run that finds them fails at once instead.
    if (runner::GCThreadRunning() || runner::AudioDevice() != nullptr)
    {
        result.buildError = "the collector's thread or the audio device of an earlier run is left";
        ADD_FAILURE() << result.buildError;
        return result;
    }
    entrytest::TempFolder temp;
    const fs::path gameFolder = temp.path() / "game";
    const fs::path dataHome = temp.path() / "save";
    const fs::path saveFolder = dataHome / wadgen::kGameName;

    // The data file: the game, the observer after the table's last index, the test's rooms.
    wadgen::GameFileOptions options;
    const int32_t base = static_cast<int32_t>(game::GameRows().size());
    wadgen::GameObjectType observer;
    observer.index = ObserverIndex();
    observer.name = kObserverName;
    observer.persistent = true;
    observer.events = {{runner::kEventStep, 1, base + kObserverBeginStep},
                       {runner::kEventStep, 2, base + kObserverEndStep},
                       {runner::kEventDraw, 75, base + kObserverDrawGuiEnd},
                       {runner::kEventOther, 5, base + kObserverRoomEnd}};
    options.objects.push_back(observer);
    options.objects.insert(options.objects.end(), objects_.begin(), objects_.end());
    wadgen::GameRoom first = room_;
    if (!starts_.empty())
    {
        wadgen::GameObjectType starter;
        // After every object type of the file, the test's own included.
        starter.index = ObserverIndex() + 1;
        for (const wadgen::GameObjectType& o : options.objects)
        {
            starter.index = std::max(starter.index, o.index + 1);
        }
        starter.name = kStarterName;
        options.objects.push_back(starter);
        wadgen::GamePlacedInstance start;
        start.object = starter.index;
        start.layer = first.layers.empty() ? "Instances_obj" : first.layers.front().name;
        start.creationCode = base + kObserverStart;
        if (tableRoom_)
        {
            options.tablePlaces.push_back(
                {*tableRoom_, kStarterName, start.layer, start.creationCode});
        }
        else
        {
            first.instances.insert(first.instances.begin(), start);
        }
    }
    if (tableRoom_)
    {
        options.tablePlaces.insert(options.tablePlaces.end(), tablePlaces_.begin(),
                                   tablePlaces_.end());
        options.tablePlaces.push_back({*tableRoom_, kObserverName});
        options.rooms = moreRooms_;
        options.firstRoom = *tableRoom_;
    }
    else
    {
        wadgen::GamePlacedInstance watcher;
        watcher.object = observer.index;
        watcher.layer = first.layers.empty() ? "Instances_obj" : first.layers.front().name;
        first.instances.push_back(watcher);
        options.rooms.push_back(first);
        options.rooms.insert(options.rooms.end(), moreRooms_.begin(), moreRooms_.end());
        options.firstRoom = first.name;
    }
    options.curves = curves_;
    const wadgen::Built built = BuildGame(options);
    if (!built.ok())
    {
        result.buildError = built.error;
        ADD_FAILURE() << "the game's data file: " << built.error;
        return result;
    }
    std::string error;
    if (!wadgen::writeGameFolder(gameFolder, GameManifestOnce(), &error))
    {
        result.buildError = error;
        ADD_FAILURE() << "the game folder: " << error;
        return result;
    }
    const fs::path dataFile = gameFolder / "data.win";
    if (!WriteBytes(dataFile, built.bytes))
    {
        result.buildError = "cannot write " + dataFile.string();
        ADD_FAILURE() << result.buildError;
        return result;
    }
    for (const auto& [path, contents] : saveFiles_)
    {
        const fs::path at = saveFolder / path;
        fs::create_directories(at.parent_path());
        std::ofstream(at, std::ios::binary) << contents;
    }

    const ScopedEnv locale("LC_ALL", locale_);
    const ScopedEnv data("XDG_DATA_HOME", dataHome.string());
    const ScopedEnv video("SDL_VIDEODRIVER", videoDriver_);
    const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const ScopedEnv screen("RUNNER_OFFSCREEN_DISPLAY", screen_);

    ResetRunnerHooks();
    if (!realTime_)
    {
        g_virtualNow = 0;
        runner::g_frameTickHooks.now = [] { return g_virtualNow; };
        runner::g_frameTickHooks.wait = [](int64_t microseconds, bool) {
            g_virtualNow += std::max<int64_t>(microseconds, 0);
        };
        runner::g_frameTickHooks.vblankPacing = [] { return false; };
    }
    RunState state;
    state.run = this;
    state.result = &result;
    state.lastFrame = frames_;
    state.readsNoPixels(noPixels_);
    state.callbackRan.assign(callbacks_.size(), false);
    g_state = &state;

    std::vector<std::string> words = {"runner", "-game", dataFile.string(), "-noerrors"};
    if (noPixels_)
    {
        words.push_back("-nopixels");
    }
    words.insert(words.end(), options_.begin(), options_.end());
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    g_capturing = true;
    runner::SetProcessExitHook(&ShowOutputOfEndedProcess);
    result.exitCode =
        runner::RunnerMain(static_cast<int>(argv.size()), argv.data(), &FillFixtureTable);
    runner::SetProcessExitHook(nullptr);
    g_capturing = false;
    result.errors = testing::internal::GetCapturedStderr();
    result.printed = testing::internal::GetCapturedStdout();

    g_state = nullptr;
    ResetRunnerHooks();
    // The runner keeps the collector's thread and the audio device for the life of the process.
    // A walk forks the test process to play a game apart, and a fork keeps no thread but the
    // main one: the child would wait for ever on a lock the mixer held, or on a collector that is
    // not there. The next run starts both again.
    runner::GCStopThread();
    runner::StopAudioDevice();
    result.saveFiles = ReadFolder(saveFolder);
    // A check scripted for a frame the game never reached must not pass unseen.
    for (size_t i = 0; i < callbacks_.size(); ++i)
    {
        if (!state.callbackRan[i] && callbacks_[i].frame != 0)
        {
            ADD_FAILURE() << "the callback for frame " << callbacks_[i].frame
                          << " never ran: the game ran " << result.frames << " frames\n"
                          << result.printed << result.errors;
        }
    }
    return result;
}

}  // namespace gametest
