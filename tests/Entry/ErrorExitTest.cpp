// Script errors and crashes through the real program entry: a data file from wadgen whose one
// object raises an error (or crashes) in its Create or Step event, run as `runner -game FILE ...`
// in a child process, headless and in a window on the offscreen video driver. The report must name
// the event and the object, the process must end with exit code 1 (never by a signal), and the
// error dialog must follow "-noerrors". In-process tests check what the runner wires at start-up:
// the error is what "error_last" and "error_occurred" read, and an aborting error quits.
#include "Entry/MainWindow.h"
#include "Entry/ProgramEntry.h"
#include "Entry/RunnerMain.h"
#include "Entry/RunnerServices.h"
#include "Entry/StartUp.h"
#include "Entry/TempFolder.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Variable_GlobalRows.h"
#include "Files/Object/CGameObject.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameData.h"
#include "Files/Variable/GameGlobals.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkOptn.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace error_exit_test
{

using namespace runner;
using entrytest::TempFolder;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

namespace
{

enum class Fault
{
    None,
    ErrorInCreate,
    ErrorInStep,
    CrashInCreate,
    ParticleStepsIntoItself,
};

Fault g_fault = Fault::None;

NameIdSlot g_slots[2] = {{"kfl_bad_Create", 100000}, {"kfl_bad_Step", 100001}};

GameFunctionRow g_rows[2] = {
    {"kfl_bad_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
         if (g_fault == Fault::ErrorInCreate)
         {
             ReportRuntimeError("broken in %s", "create");
         }
         if (g_fault == Fault::CrashInCreate)
         {
             raise(SIGSEGV);
         }
         if (g_fault == Fault::ParticleStepsIntoItself)
         {
             // The runner's particle stage raises the error, after the events of the step.
             const int32_t system = ParticleSystem_Create(-1, true);
             const int32_t type = ParticleType_Create();
             ParticleType_SetLife(type, 10, 10);
             ParticleType_SetStep(type, 1, type);
             ParticleSystem_CreateParticles(system, 0, 0, type, 1);
         }
     }),
     &g_slots[0]},
    {"kfl_bad_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
         if (g_fault == Fault::ErrorInStep)
         {
             ReportRuntimeError("broken in %s", "step");
         }
     }),
     &g_slots[1]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
}

// A temporary folder that a death test's child shares with its parent: the child is a new run of
// the test binary, so the parent hands it the path through the environment, and only the parent
// makes and removes the folder.
class SharedTempFolder
{
public:
    explicit SharedTempFolder(const char* variable) : variable_(variable)
    {
        if (const char* inherited = std::getenv(variable))
        {
            path_ = inherited;
            return;
        }
        own_.emplace();
        path_ = own_->path();
        setenv(variable, path_.c_str(), 1);
    }
    ~SharedTempFolder()
    {
        if (own_)
        {
            unsetenv(variable_);
        }
    }
    SharedTempFolder(const SharedTempFolder&) = delete;
    SharedTempFolder& operator=(const SharedTempFolder&) = delete;

    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    const char* variable_;
    std::optional<TempFolder> own_;
    fs::path path_;
};

// One room of speed 60 holding one obj_bad (Create and Step events); options as given.
template <typename Folder>
std::string WriteGame(const Folder& folder, const wadgen::OptionsChunk* options = nullptr)
{
    constexpr uint8_t kFormat = 17;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.majorVersion = 1;
    header.gameName = "errorgame";
    header.displayName = "Error Game";
    header.roomOrder = {0};
    wadgen::addGameHeader(f, header);
    if (options != nullptr)
    {
        wadgen::addOptionsChunk(f, *options);
    }
    loadertest::AddHandlerCode(f, g_rows, kFormat);
    wadgen::ObjectType bad;
    bad.name = "obj_bad";
    bad.events = {{kEventCreate, 0, 0}, {kEventStep, 0, 1}};
    wadgen::addObjectsChunk(f, {bad}, kFormat);
    wadgen::Room room;
    room.name = "room_one";
    room.speed = 60;
    wadgen::RoomInstance instance;
    instance.objectIndex = 0;
    instance.id = 100001;
    room.instances = {instance};
    wadgen::addRoomChunk(f, {room}, kFormat);
    const wadgen::Built built = f.build();
    EXPECT_TRUE(built.ok()) << built.error;
    const fs::path path = folder.path() / "errorgame.win";
    entrytest::WriteFile(
        path, std::string(reinterpret_cast<const char*>(built.bytes.data()), built.bytes.size()));
    return path.string();
}

// The child's body: the runner on the arguments, on the offscreen video driver, its standard
// output joined to standard error so that the test reads both; a normal return ends the child
// with the runner's exit code.
[[noreturn]] void RunRunner(std::vector<std::string> args)
{
    dup2(2, 1);
    // Never a real window or message box: a dialog would wait for a person.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    args.insert(args.begin(), "runner");
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    std::exit(RunnerMain(static_cast<int>(argv.size()), argv.data(), &FillTable));
}

const char kNumberSigns[] =
    "############################################################################################";
const char kDialogRule[] = "___________________________________________";

}  // namespace

TEST(ErrorExitDeathTest, AnUnhandledErrorNamesItsEventAndObjectAndEndsWithOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* name;
        Fault fault;
        std::vector<std::string> switches;
        std::string report;
        bool dialog;  // the error dialog's text (on the stream: no message boxes offscreen)
    };
    const std::string create = std::string("ERROR!!! :: ") + kNumberSigns +
                               "\nERROR in\naction number 1\nof Create Event\nfor object obj_bad:"
                               "\n\n\nbroken in create\n" +
                               kNumberSigns + "\n";
    const std::string step = std::string("ERROR!!! :: ") + kNumberSigns +
                             "\nERROR in\naction number 1\nof  Step Event0\nfor object obj_bad:"
                             "\n\n\nbroken in step\n" +
                             kNumberSigns + "\n";
    // The particle stage runs outside every event: its report names the stage and the system.
    const std::string particles =
        std::string("ERROR!!! :: ") + kNumberSigns +
        "\nERROR in\nthe particle update\nof particle system 0:\n\n\nError: a particle cannot "
        "spawn another of the same type\n" +
        kNumberSigns + "\n";
    const Case cases[] = {
        {"headless, Create", Fault::ErrorInCreate, {"-headless"}, create, false},
        {"window, particle stage", Fault::ParticleStepsIntoItself, {"-noerrors"}, particles, false},
        {"window, Step", Fault::ErrorInStep, {}, step, true},
        {"window, Step, -noerrors", Fault::ErrorInStep, {"-noerrors"}, step, false},
    };
    const SharedTempFolder folder("ERROREXIT_GAME_FOLDER");
    const std::string game = WriteGame(folder);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_fault = c.fault;
        std::vector<std::string> args = {"-game", game};
        args.insert(args.end(), c.switches.begin(), c.switches.end());
        const auto dialog = HasSubstr(std::string("Error Game: \r\n") + kDialogRule);
        if (c.dialog)
        {
            EXPECT_EXIT(RunRunner(args), testing::ExitedWithCode(1),
                        AllOf(HasSubstr(c.report), dialog));
        }
        else
        {
            EXPECT_EXIT(RunRunner(args), testing::ExitedWithCode(1),
                        AllOf(HasSubstr(c.report), Not(dialog)));
        }
    }
    g_fault = Fault::None;
}

TEST(ErrorExitDeathTest, ACrashWithMinidumpWritesItsReportIntoTheSaveAreaAndEndsWithOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SharedTempFolder home("ERROREXIT_SAVE_HOME");
    const SharedTempFolder folder("ERROREXIT_GAME_FOLDER");
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string restore = savedXdg != nullptr ? savedXdg : "";
    setenv("XDG_DATA_HOME", home.str().c_str(), 1);

    g_fault = Fault::CrashInCreate;
    const std::string game = WriteGame(folder);
    EXPECT_EXIT(
        RunRunner({"-game", game, "-minidump"}), testing::ExitedWithCode(1),
        AllOf(HasSubstr("Exception detected during headless!\nKFL stack frame is!\n"),
              HasSubstr("Minidump created.\nMinidump filepath is " + home.str() + "/errorgame/"),
              HasSubstr("Exception happened code=0000000b")));
    g_fault = Fault::None;

    std::vector<fs::path> reports;
    const fs::path saveArea = home.path() / "errorgame";
    if (fs::is_directory(saveArea))
    {
        for (const auto& entry : fs::directory_iterator(saveArea))
        {
            if (entry.path().extension() == ".dmp")
            {
                reports.push_back(entry.path());
            }
        }
    }
    EXPECT_EQ(reports.size(), 1u) << "one report in the save area";
    if (restore.empty())
    {
        unsetenv("XDG_DATA_HOME");
    }
    else
    {
        setenv("XDG_DATA_HOME", restore.c_str(), 1);
    }
}

namespace
{

std::string ErrorLastVariable()
{
    RValue value{};
    GV_ErrorLast(nullptr, 0, &value);
    const char* text = GetValueString(&value);
    std::string out = text != nullptr ? text : "";
    FreeValue(&value);
    return out;
}

double ErrorOccurredVariable()
{
    RValue value{};
    GV_ErrorOccurred(nullptr, 0, &value);
    return value.real;
}

// The runner's start-up on the error game, headless and without dialogs, in this process.
class RunnerErrorWiring : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallRunnerServices();
        EntryGlobals& entry = GetEntryGlobals();
        entry.settings = CommandLineSettings{};
        entry.settings.headless = true;
        entry.settings.errorDialogs = false;
        entry.exitCode = 0;
        g_fault = Fault::None;
    }
    void TearDown() override
    {
        ShutdownRunner();
        ResetRunnerGlobals();
        GetEntryGlobals().gameFile.clear();
        GetEntryGlobals().running = false;
        GetErrorDisplay().ClearAborting();
        ForgetQuitRequest();
        g_pendingRoom = -1;
        SetGameFunctionTableInit(nullptr);
    }

    void Start(const std::string& game)
    {
        SetGameFunctionTableInit(&FillTable);
        GetEntryGlobals().gameFile = game;
        ASSERT_TRUE(InitRunner());
        testing::internal::CaptureStdout();
        const std::optional<int> end = RunnerStartUp();
        out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(end, std::nullopt) << out;
        ASSERT_TRUE(GetEntryGlobals().running) << out;
    }

    TempFolder folder;
    std::string out;
};

}  // namespace

TEST_F(RunnerErrorWiring, AShownErrorIsWhatTheGameReadsAndAnAbortingOneQuits)
{
    Start(WriteGame(folder));
    testing::internal::CaptureStdout();
    ShowError("the door is locked", false);
    EXPECT_EQ(ErrorLastVariable(), "the door is locked");
    EXPECT_EQ(ErrorOccurredVariable(), 1.0);
    EXPECT_EQ(g_pendingRoom, -1) << "an error that does not abort leaves the game running";
    EXPECT_TRUE(ProcessMessages());

    ShowError("the door is gone", true);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ErrorLastVariable(), "the door is gone");
    EXPECT_EQ(g_pendingRoom, -400) << "the tick quits at its end";
    EXPECT_FALSE(ProcessMessages()) << "the quit message was posted";
    EXPECT_FALSE(GetEntryGlobals().running);
    EXPECT_NE(out.find("ERROR!!! :: the door is gone\n"), std::string::npos) << out;
}

TEST_F(RunnerErrorWiring, TheGamesAlwaysAbortOptionMakesEveryErrorAbort)
{
    wadgen::OptionsChunk options;
    options.bits |= wadgen::kOptnAlwaysAbortOnErrors;
    Start(WriteGame(folder, &options));
    testing::internal::CaptureStdout();
    ShowError("a mere warning", false);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(GetErrorDisplay().Aborting());
    EXPECT_EQ(g_pendingRoom, -400);
}

TEST_F(RunnerErrorWiring, AnAbortOfAnEarlierGameOfTheProcessIsOverAtTheNextStart)
{
    Start(WriteGame(folder));
    testing::internal::CaptureStdout();
    ShowError("the first game gives up", true);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(GetErrorDisplay().Aborting());
    ShutdownRunner();
    ResetRunnerGlobals();
    ForgetQuitRequest();
    g_pendingRoom = -1;

    Start(WriteGame(folder));
    testing::internal::CaptureStdout();
    ShowError("the second game stumbles", false);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ErrorLastVariable(), "the second game stumbles");
    EXPECT_FALSE(GetErrorDisplay().Aborting());
    EXPECT_EQ(g_pendingRoom, -1);
}

}  // namespace error_exit_test
