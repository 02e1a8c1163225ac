// The debugger link end to end: the runner program starts a wadgen game with "-debug" (and its
// debug information beside it), and the client tool attaches over loopback with the token, sets
// a breakpoint in the Step event, is told the game stopped there, reads the call stack, an
// instance and a global, steps into the script, over a line and out again, evaluates a watch and
// lets the game go on; the game's debug message reaches it with the status. A client without the
// token is refused. And a script error in code with debug information names its source line.
#include "Entry/TempFolder.h"
#include "dbgclient/DebugClient.h"
#include "wadgen/Assembler.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/Code.h"
#include "wadgen/DebugInfo.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace debugger_link_test
{

namespace
{

using namespace wadgen::bc;

constexpr const char* kToken = "link-test-token";
constexpr int kTimeout = 10000;

// A line table record: u32 byte size, then {s32 code offset, s32 text position} per line.
wadgen::Bytes LineTable(const std::vector<std::pair<int32_t, int32_t>>& lines)
{
    wadgen::Bytes out;
    const auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
        {
            out.push_back(static_cast<std::byte>(v >> (8 * i)));
        }
    };
    put(static_cast<uint32_t>(lines.size() * 8));
    for (const auto& [offset, position] : lines)
    {
        put(static_cast<uint32_t>(offset));
        put(static_cast<uint32_t>(position));
    }
    return out;
}

struct DebugGame
{
    wadgen::Bytes game;
    wadgen::Bytes debug;
    uint32_t stepLine2 = 0;  // code offsets of the Step event's lines 2 and 3
    uint32_t stepLine3 = 0;
    uint32_t bumpLine2 = 0;  // the script's second line
};

// obj_counter's Step event, three source lines: count += 1; var seen = count; scr_bump(); if
// (count >= 36000) game_end(0);  The script scr_bump, two lines: global.total += 1; return
// global.total; room0 holds one obj_counter at (32, 48), whose Create event shows the debug message
// "hello debugger" and makes a red surface.
DebugGame BuildGame()
{
    DebugGame out;
    wadgen::GameHeader header;
    header.gameName = "debuggee";
    header.displayName = "debuggee";
    header.roomOrder = {0};
    header.debuggerOff = 0;
    const uint8_t format = header.formatVersion;

    wadgen::DataFile file;
    wadgen::CodeProgram program;
    wadgen::Assembler create;
    create.pushShort(0).popVar(kSelf, "count", kInt32);
    create.pushString(file.internString("hello debugger"))
        .conv(kString, kVariable)
        .call("show_debug_message", 1)
        .popZ(kVariable);
    // Surface 0, 4 x 2, cleared to red: surface_create(4, 2); surface_set_target(0);
    // draw_clear(c_red); surface_reset_target();
    create.pushDouble(2)
        .conv(kDouble, kVariable)
        .pushDouble(4)
        .conv(kDouble, kVariable)
        .call("surface_create", 2)
        .popZ(kVariable)
        .pushDouble(0)
        .conv(kDouble, kVariable)
        .call("surface_set_target", 1)
        .popZ(kVariable)
        .pushDouble(0x0000FF)
        .conv(kDouble, kVariable)
        .call("draw_clear", 1)
        .popZ(kVariable)
        .call("surface_reset_target", 0)
        .popZ(kVariable);
    const uint32_t createCode =
        wadgen::addAssembledCode(program, "gml_Object_obj_counter_Create_0", create, format);

    wadgen::Assembler step;
    step.pushVar(kSelf, "count")
        .pushShort(1)
        .binary(kOpAdd, kInt32, kVariable)
        .popVar(kSelf, "count")
        .pushVar(kSelf, "count")
        .popVar(kLocal, "seen");
    out.stepLine2 = static_cast<uint32_t>(step.offset());
    step.call("scr_bump", 0).popZ(kVariable);
    out.stepLine3 = static_cast<uint32_t>(step.offset());
    step.pushVar(kSelf, "count")
        .pushInt32(36000)
        .compare(kGreaterEqual, kInt32, kVariable)
        .branch(kOpBranchFalse, "done")
        .pushImmediate(0)
        .conv(kInt32, kVariable)
        .call("game_end", 1)
        .popZ(kVariable)
        .label("done");
    const uint32_t stepCode =
        wadgen::addAssembledCode(program, "gml_Object_obj_counter_Step_0", step, format);

    wadgen::Assembler bump;
    bump.pushVar(kGlobal, "total")
        .pushShort(1)
        .binary(kOpAdd, kInt32, kVariable)
        .popVar(kGlobal, "total");
    out.bumpLine2 = static_cast<uint32_t>(bump.offset());
    bump.pushVar(kGlobal, "total").ret(kVariable);
    const uint32_t bumpCode =
        wadgen::addAssembledCode(program, "gml_Script_scr_bump", bump, format);

    wadgen::Assembler setup;
    setup.pushShort(0).popVar(kGlobal, "total", kInt32);
    const uint32_t setupCode =
        wadgen::addAssembledCode(program, "gml_GlobalScript_setup", setup, format);

    wadgen::ObjectType counter;
    counter.name = "obj_counter";
    counter.events = {{0, 0, static_cast<int32_t>(createCode)},
                      {3, 0, static_cast<int32_t>(stepCode)}};
    wadgen::Room room;
    wadgen::RoomInstance instance;
    instance.x = 32;
    instance.y = 48;
    room.instances.push_back(instance);

    wadgen::addGameHeader(file, header);
    wadgen::addScriptChunk(file, {wadgen::ScriptEntry{"scr_bump", bumpCode}});
    wadgen::addCodeIndexChunk(file, "GLOB", {setupCode});
    wadgen::addObjectsChunk(file, {counter}, format);
    wadgen::addRoomChunk(file, {room}, format);
    wadgen::addCodeChunks(file, program, format);
    file.addStringChunk();
    const wadgen::Built built = file.build();
    EXPECT_TRUE(built.ok()) << built.error;
    out.game = built.bytes;

    // The debug information: source texts and line tables of the Step event and the script.
    const std::string stepText =
        "count += 1; var seen = count;\nscr_bump();\nif (count >= 36000) game_end(0);\n";
    const std::string bumpText = "global.total += 1;\nreturn global.total;\n";
    wadgen::DebugInfo info;
    const uint32_t codes = static_cast<uint32_t>(program.code.size());
    info.entryIndices.assign(codes, 0xFFFFFFFFu);
    info.sourceTexts.resize(codes);
    info.entryIndices[stepCode] = 0;
    info.entryIndices[bumpCode] = 1;
    info.records.push_back(LineTable(
        {{0, 0},
         {int32_t(out.stepLine2), int32_t(stepText.find('\n') + 1)},
         {int32_t(out.stepLine3), int32_t(stepText.find('\n', stepText.find('\n') + 1) + 1)}}));
    info.records.push_back(
        LineTable({{0, 0}, {int32_t(out.bumpLine2), int32_t(bumpText.find('\n') + 1)}}));
    info.sourceTexts[stepCode] = stepText;
    info.sourceTexts[bumpCode] = bumpText;
    const wadgen::Built debug = wadgen::buildDebugFile(info);
    EXPECT_TRUE(debug.ok()) << debug.error;
    out.debug = debug.bytes;
    return out;
}

void WriteFile(const std::filesystem::path& path, const wadgen::Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The runner program on the game, its output in a file of the folder.
class RunningGame
{
public:
    // The switches come before "-game FILE".
    RunningGame(const entrytest::TempFolder& folder, std::vector<std::string> switches)
        : log_(folder.path() / "runner.log")
    {
        const std::string game = (folder.path() / "game.win").string();
        const std::string log = log_.string();
        std::vector<std::string> words = {RUNNER_PROGRAM};
        words.insert(words.end(), switches.begin(), switches.end());
        words.insert(words.end(), {"-game", game});
        std::vector<char*> argv;
        for (std::string& word : words)
        {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e)
        {
            if (std::strncmp(*e, "RUNNER_DEBUG_TOKEN=", 19) != 0)
            {
                environment.emplace_back(*e);
            }
        }
        environment.push_back(std::string("RUNNER_DEBUG_TOKEN=") + kToken);
        std::vector<char*> envp;
        for (std::string& e : environment)
        {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, RUNNER_PROGRAM, &actions, nullptr, argv.data(), envp.data()) != 0)
        {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningGame()
    {
        if (pid_ > 0)
        {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    RunningGame(const RunningGame&) = delete;

    // Waits for the program to end: its exit code (-1 when it did not end normally).
    int Wait()
    {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_)
        {
            return -1;
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    RunningGame& operator=(const RunningGame&) = delete;

    // The port the link listens on, from the runner's output; 0 when it did not say in time.
    int Port()
    {
        const std::regex line("Debugger listening on 127\\.0\\.0\\.1:([0-9]+)");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline)
        {
            std::smatch match;
            const std::string text = ReadText(log_);
            if (std::regex_search(text, match, line))
            {
                return std::stoi(match[1]);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    std::string Log() const { return ReadText(log_); }
    pid_t Pid() const { return pid_; }

private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
};

const dbgclient::CodeSymbol* Find(const std::vector<dbgclient::CodeSymbol>& symbols,
                                  const char* name)
{
    for (const auto& symbol : symbols)
    {
        if (symbol.name == name)
        {
            return &symbol;
        }
    }
    return nullptr;
}

// The game's global.total once it has counted past the given value, asked of the running game
// until it has (the game steps on its own; a loaded machine only makes that take longer);
// nothing when the game stops answering or does not count on within half a minute.
std::optional<double> CountPast(dbgclient::Client& client, double count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (true)
    {
        const std::optional<dbgclient::Value> now = client.WatchVariable("total", -5, kTimeout);
        if (!now.has_value() || now->real > count || std::chrono::steady_clock::now() > deadline)
        {
            return now.has_value() ? std::optional<double>(now->real) : std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

TEST(DebuggerLink, ClientDebugsARunningGameAndAPeerWithoutTheTokenIsRefused)
{
    entrytest::TempFolder folder;
    const DebugGame game = BuildGame();
    WriteFile(folder.path() / "game.win", game.game);
    WriteFile(folder.path() / "game.vkdebug", game.debug);
    RunningGame runner(folder, {"-debug", "-debugport", "0"});
    const int port = runner.Port();
    ASSERT_GT(port, 0) << runner.Log();

    {
        dbgclient::Client intruder;
        std::string error;
        EXPECT_FALSE(intruder.Connect("127.0.0.1", port, "not-the-token", &error));
        EXPECT_EQ(error, "refused");
    }

    dbgclient::Client client;
    std::string error;
    ASSERT_TRUE(client.Connect("127.0.0.1", port, kToken, &error)) << error << runner.Log();
    // The debug message of the Create event waited in the queue for the first status reply.
    const std::optional<std::vector<dbgclient::Message>> messages = client.Messages(kTimeout);
    ASSERT_TRUE(messages.has_value());
    bool shown = false;
    for (const dbgclient::Message& message : *messages)
    {
        shown = shown || (message.category == 1 && message.text == "hello debugger");
    }
    EXPECT_TRUE(shown);

    const std::vector<dbgclient::CodeSymbol> symbols = client.Symbols(kTimeout);
    const dbgclient::CodeSymbol* stepCode = Find(symbols, "gml_Object_obj_counter_Step_0");
    const dbgclient::CodeSymbol* bumpCode = Find(symbols, "gml_Script_scr_bump");
    ASSERT_NE(stepCode, nullptr);
    ASSERT_NE(bumpCode, nullptr);
    ASSERT_NE(stepCode->key, 0u);

    // The breakpoint at the call of scr_bump stops the game there.
    ASSERT_TRUE(client.SetBreakpoint(stepCode->key + game.stepLine2, true));
    ASSERT_TRUE(client.WaitPaused(kTimeout)) << runner.Log();
    std::optional<dbgclient::PausedState> state = client.State(kTimeout);
    ASSERT_TRUE(state && state->paused);
    EXPECT_EQ(state->current.key, stepCode->key);
    EXPECT_EQ(state->current.offset, game.stepLine2);
    EXPECT_EQ(state->current.selfId, 100001);
    EXPECT_TRUE(state->callers.empty());

    // The instance and a global, read while held.
    const std::optional<dbgclient::Instance> instance = client.ReadInstance(100001, kTimeout);
    ASSERT_TRUE(instance.has_value());
    EXPECT_EQ(instance->objectIndex, 0);
    EXPECT_EQ(instance->x, 32.0f);
    EXPECT_EQ(instance->y, 48.0f);
    ASSERT_EQ(instance->variables.size(), 1u) << "count is its one variable";
    const double count = instance->variables[0].second.real;
    EXPECT_GE(count, 1.0);
    const std::optional<dbgclient::Value> total = client.WatchVariable("total", -5, kTimeout);
    ASSERT_TRUE(total.has_value());
    EXPECT_EQ(total->kind & 0xFFFFFF, 0u);
    EXPECT_EQ(total->real, count - 1.0) << "scr_bump has not run in this step yet";
    const std::optional<dbgclient::Value> seen = client.WatchVariable("seen", -7, kTimeout);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->real, count) << "a local of the frame the game is held in";
    bool local = false;
    for (const auto& [id, value] : state->locals)
    {
        local = local || value.real == count;
    }
    EXPECT_TRUE(local) << "seen is among the frame's locals";
    bool listed = false;
    for (const auto& [id, value] : state->globals)
    {
        listed = listed || value.real == total->real;
    }
    EXPECT_TRUE(listed) << "global.total is among the globals";

    // Step into: the script's first line, called from the Step event.
    ASSERT_TRUE(client.Step(0));
    ASSERT_TRUE(client.WaitPaused(kTimeout));
    state = client.State(kTimeout);
    ASSERT_TRUE(state && state->paused);
    EXPECT_EQ(state->current.key, bumpCode->key);
    EXPECT_EQ(state->current.offset, 0u);
    ASSERT_EQ(state->callers.size(), 1u);
    EXPECT_EQ(state->callers[0].key, stepCode->key);

    // Step over inside the script: its second line.
    ASSERT_TRUE(client.Step(1));
    ASSERT_TRUE(client.WaitPaused(kTimeout));
    state = client.State(kTimeout);
    ASSERT_TRUE(state && state->paused);
    EXPECT_EQ(state->current.key, bumpCode->key);
    EXPECT_EQ(state->current.offset, game.bumpLine2);
    const std::optional<dbgclient::Value> bumped = client.WatchVariable("total", -5, kTimeout);
    ASSERT_TRUE(bumped.has_value());
    EXPECT_EQ(bumped->real, count) << "the script's first line ran";

    // Step out: back in the Step event, at the instruction after the call (still its line 2).
    ASSERT_TRUE(client.Step(2));
    ASSERT_TRUE(client.WaitPaused(kTimeout));
    state = client.State(kTimeout);
    ASSERT_TRUE(state && state->paused);
    EXPECT_EQ(state->current.key, stepCode->key);
    EXPECT_EQ(state->current.offset, game.stepLine2 + 8);
    EXPECT_TRUE(state->callers.empty());

    // Resume: the next step stops at the breakpoint again; stepping over the call stays in the
    // Step event and stops at its third line.
    ASSERT_TRUE(client.Resume());
    ASSERT_TRUE(client.WaitPaused(kTimeout));
    state = client.State(kTimeout);
    ASSERT_TRUE(state && state->paused);
    EXPECT_EQ(state->current.offset, game.stepLine2);
    ASSERT_TRUE(client.Step(1));
    ASSERT_TRUE(client.WaitPaused(kTimeout));
    state = client.State(kTimeout);
    ASSERT_TRUE(state && state->paused);
    EXPECT_EQ(state->current.key, stepCode->key);
    EXPECT_EQ(state->current.offset, game.stepLine3);

    // Without the breakpoint the game runs on.
    ASSERT_TRUE(client.SetBreakpoint(stepCode->key + game.stepLine2, false));
    ASSERT_TRUE(client.Resume());
    const std::optional<double> later = CountPast(client, count);
    ASSERT_TRUE(later.has_value());
    EXPECT_GT(*later, count);
    const std::optional<bool> paused = client.Paused(kTimeout);
    ASSERT_TRUE(paused.has_value());
    EXPECT_FALSE(*paused);
}

TEST(DebugSourceLines, AScriptErrorNamesItsSourceLine)
{
    wadgen::GameHeader header;
    header.roomOrder = {0};
    const uint8_t format = header.formatVersion;
    wadgen::CodeProgram program;
    wadgen::Assembler create;
    create.pushShort(0).popVar(kSelf, "count", kInt32);
    const int32_t line2 = static_cast<int32_t>(create.offset());
    create.pushVar(kSelf, "nothere")
        .pushShort(1)
        .binary(kOpAdd, kInt32, kVariable)
        .popVar(kSelf, "count");
    const uint32_t createCode =
        wadgen::addAssembledCode(program, "gml_Object_obj_broken_Create_0", create, format);
    wadgen::ObjectType broken;
    broken.name = "obj_broken";
    broken.events = {{0, 0, static_cast<int32_t>(createCode)}};
    wadgen::Room room;
    room.instances.push_back(wadgen::RoomInstance{});
    wadgen::DataFile file;
    wadgen::addGameHeader(file, header);
    wadgen::addObjectsChunk(file, {broken}, format);
    wadgen::addRoomChunk(file, {room}, format);
    wadgen::addCodeChunks(file, program, format);
    file.addStringChunk();
    const wadgen::Built game = file.build();
    ASSERT_TRUE(game.ok()) << game.error;

    wadgen::DebugInfo info;
    info.entryIndices.assign(program.code.size(), 0xFFFFFFFFu);
    info.sourceTexts.resize(program.code.size());
    info.entryIndices[createCode] = 0;
    info.records.push_back(LineTable({{0, 0}, {line2, 11}}));
    info.sourceTexts[createCode] = std::string("count = 0;\ncount = nothere + 1;\n");
    const wadgen::Built debug = wadgen::buildDebugFile(info);
    ASSERT_TRUE(debug.ok()) << debug.error;

    entrytest::TempFolder folder;
    WriteFile(folder.path() / "game.win", game.bytes);
    WriteFile(folder.path() / "game.vkdebug", debug.bytes);
    RunningGame runner(folder, {"-headless"});
    EXPECT_EQ(runner.Wait(), 1);
    const std::string printed = runner.Log();
    EXPECT_NE(printed.find("(line 2) - count = nothere + 1;"), std::string::npos) << printed;
}

namespace
{

// Runs the client program with the words and the test token; its output and exit code.
struct ClientRun
{
    int exitCode = -1;
    std::string output;
};

ClientRun RunClient(const entrytest::TempFolder& folder, int port,
                    const std::vector<std::string>& commands)
{
    const std::filesystem::path out = folder.path() / "client.out";
    std::vector<std::string> words = {DBGCLIENT_PROGRAM, "-port", std::to_string(port), "-token",
                                      kToken};
    words.insert(words.end(), commands.begin(), commands.end());
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ClientRun run;
    pid_t pid = -1;
    if (posix_spawn(&pid, DBGCLIENT_PROGRAM, &actions, nullptr, argv.data(), environ) == 0)
    {
        int status = 0;
        if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        {
            run.exitCode = WEXITSTATUS(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    run.output = ReadText(out);
    return run;
}

}  // namespace

// The client program as a person types it: one run sets two breakpoints, clears one, lists what
// is left, waits for the stop, prints the call stack and a global and resumes. A second run
// leaves while the game is held at a breakpoint: the game runs on by itself, the breakpoint
// gone with its debugger. Commands that name nothing are logged and not answered, and a
// surface the game made is read back through the link.
TEST(DebuggerLink, ClientProgramListsBreakpointsPrintsTheStackAndTheGameRunsOnAfterIt)
{
    entrytest::TempFolder folder;
    const DebugGame game = BuildGame();
    WriteFile(folder.path() / "game.win", game.game);
    WriteFile(folder.path() / "game.vkdebug", game.debug);
    const std::filesystem::path console = folder.path() / "console.txt";
    RunningGame runner(folder, {"-debug", "-debugport", "0", "-debugoutput", console.string()});
    const int port = runner.Port();
    ASSERT_GT(port, 0) << runner.Log();

    const std::string step = "gml_Object_obj_counter_Step_0";
    const std::string line2 = std::to_string(game.stepLine2);
    const std::string line3 = std::to_string(game.stepLine3);
    const ClientRun run =
        RunClient(folder, port,
                  {"break", step, line2, "break", step, line3, "clear", step, line3, "breakpoints",
                   "wait", "stack", "global", "total", "resume"});
    EXPECT_EQ(run.exitCode, 0) << run.output << runner.Log();
    const std::string at = step + " +" + line2;
    // The listing, the stop, the frame it is held in (no callers) and global.total.
    const std::string listed = "1 breakpoints\n  " + at + "\npaused\n" + at + "\n";
    ASSERT_EQ(run.output.substr(0, listed.size()), listed) << run.output;
    EXPECT_TRUE(std::regex_match(run.output.substr(listed.size()), std::regex("[0-9]+\n")))
        << run.output;

    // The runner takes one debugger at a time: each new client connects once the runner has
    // seen the one before leave (a connection before that is refused).
    const auto waitForLeaving = [&runner](size_t clients) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline)
        {
            const std::string log = runner.Log();
            size_t seen = 0;
            for (size_t at = log.find("Client(-1) Disconnected"); at != std::string::npos;
                 at = log.find("Client(-1) Disconnected", at + 1))
            {
                ++seen;
            }
            if (seen >= clients)
            {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    waitForLeaving(1);
    // A second run leaves while the game is held at its breakpoint, on an unknown command that
    // fails the run and says which.
    const ClientRun gone =
        RunClient(folder, port, {"break", step, line2, "wait", "breakpoints", "frobnicate"});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_NE(gone.output.find("paused\n1 breakpoints\n  " + at + "\n"), std::string::npos)
        << gone.output;
    EXPECT_NE(gone.output.find("unknown command frobnicate"), std::string::npos) << gone.output;

    // Both clients have gone: nothing holds the game, and global.total keeps counting.
    waitForLeaving(2);
    dbgclient::Client client;
    std::string error;
    ASSERT_TRUE(client.Connect("127.0.0.1", port, kToken, &error)) << error;
    const std::optional<dbgclient::Value> first = client.WatchVariable("total", -5, kTimeout);
    ASSERT_TRUE(first.has_value());
    const std::optional<double> later = CountPast(client, first->real);
    ASSERT_TRUE(later.has_value());
    EXPECT_GT(*later, first->real);
    const std::optional<bool> paused = client.Paused(kTimeout);
    ASSERT_TRUE(paused.has_value());
    EXPECT_FALSE(*paused);

    // Commands 5 and 0 name nothing: they are logged and answered with nothing, so the next
    // frame to come back is the status reply asked for after them.
    dbgclient::Request status;
    status.U32(7);
    status.S32(0);
    ASSERT_TRUE(client.Send(5));
    ASSERT_TRUE(client.Send(0));
    ASSERT_TRUE(client.Send(1, status));
    const std::optional<dbgclient::Reply> reply = client.Receive(kTimeout);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->command, 1u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReadText(console).find("unknown command 0") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string log = ReadText(console);
    EXPECT_NE(log.find("ProcessDebugPacket called with unknown command 5\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("ProcessDebugPacket called with unknown command 0\n"), std::string::npos)
        << log;

    // Command 18: the Create event's surface read back whole, 4 x 2 red; a surface id that
    // does not exist answers -1.
    dbgclient::Request images;
    images.U32(2);
    images.S32(0);
    images.U32(0);
    images.S32(7);
    images.U32(0);
    const std::optional<dbgclient::Reply> image = client.Ask(18, images, kTimeout);
    ASSERT_TRUE(image.has_value());
    dbgclient::Reader in(image->payload);
    EXPECT_EQ(in.U32(), 2u);
    EXPECT_GE(in.S32(), 0) << "the surface's texture";
    EXPECT_EQ(in.S32(), 0) << "the surface id";
    EXPECT_EQ(in.U32(), 4u);
    EXPECT_EQ(in.U32(), 2u);
    ASSERT_EQ(in.U32(), 4u * 2u * 4u);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(in.U32(), 0xFF0000FFu) << "pixel " << i << " as R, G, B, A bytes";
    }
    EXPECT_EQ(in.S32(), -1);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(in.Failed());
}

namespace
{

// Waits until the runner's output holds the text n times (a minute at most: a loaded machine
// may take a while to run the game's frames).
bool WaitForOutput(const RunningGame& runner, const std::string& text, size_t n)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const std::string log = runner.Log();
        size_t seen = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        {
            ++seen;
        }
        if (seen >= n)
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A raw TCP connection to the link whose reads and writes give up after two seconds.
int RawConnect(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadGreeting(int fd)
{
    char greeting[18] = {};
    size_t got = 0;
    while (got < sizeof greeting)
    {
        const ssize_t n = ::recv(fd, greeting + got, sizeof greeting - got, 0);
        if (n <= 0)
        {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return std::memcmp(greeting, "KF:Wrenly-Connect", 18) == 0;
}

// The local addresses (host order) of the process's UDP sockets.
std::vector<uint32_t> UdpAddressesOf(pid_t pid)
{
    std::vector<std::string> inodes;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error))
    {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.rfind("socket:[", 0) == 0)
        {
            inodes.push_back(target.substr(8, target.size() - 9));
        }
    }
    std::vector<uint32_t> addresses;
    std::istringstream table(ReadText("/proc/" + std::to_string(pid) + "/net/udp"));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
            timeout >> inode;
        if (std::find(inodes.begin(), inodes.end(), inode) != inodes.end())
        {
            // The address is in network order as written by the kernel on a little-endian
            // machine: "0100007F" is 127.0.0.1.
            addresses.push_back(ntohl(
                static_cast<uint32_t>(std::stoul(local.substr(0, local.find(':')), nullptr, 16))));
        }
    }
    return addresses;
}

}  // namespace

// Hostile peers on loopback against the link of a running game: one that connects and resets,
// one that says nothing after the greeting, one that sends a 60 MB packet instead of its answer.
// None keeps the link's one client place, and a debugger with the token is served after each.
// The ping socket that announces the link is bound to the loopback address.
TEST(DebuggerLink, HostilePeersDoNotLockTheDebuggerOut)
{
    entrytest::TempFolder folder;
    const DebugGame game = BuildGame();
    WriteFile(folder.path() / "game.win", game.game);
    WriteFile(folder.path() / "game.vkdebug", game.debug);
    RunningGame runner(folder, {"-debug", "-debugport", "0"});
    const int port = runner.Port();
    ASSERT_GT(port, 0) << runner.Log();

    // Pings go out every half second from a socket on 127.0.0.1 only: the first ping has made it.
    std::vector<uint32_t> udp;
    const auto pingedBy = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((udp = UdpAddressesOf(runner.Pid())).empty() &&
           std::chrono::steady_clock::now() < pingedBy)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(udp.empty());
    for (const uint32_t address : udp)
    {
        EXPECT_EQ(address, INADDR_LOOPBACK);
    }

    struct Case
    {
        const char* name;
        // Plays the peer; returns its connection when it is to stay open, else -1.
        std::function<int()> hostile;
    };
    const Case cases[] = {
        {"connect and reset",
         [port] {
             const int fd = RawConnect(port);
             linger reset{1, 0};
             ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
             ::close(fd);
             return -1;
         }},
        {"silent after the greeting",
         [port] {
             const int fd = RawConnect(port);
             EXPECT_TRUE(ReadGreeting(fd));
             return fd;
         }},
        {"60 MB before the handshake",
         [port] {
             const int fd = RawConnect(port);
             EXPECT_TRUE(ReadGreeting(fd));
             const uint32_t header[3] = {0xdeadc0de, 12, 60u << 20};
             const std::string piece(1 << 20, 'x');
             bool ok = ::send(fd, header, sizeof header, MSG_NOSIGNAL) == sizeof header;
             size_t sent = 0;
             int why = 0;
             while (ok && sent < (60u << 20))
             {
                 ok = ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL) ==
                      static_cast<ssize_t>(piece.size());
                 why = errno;
                 sent += piece.size();
             }
             // The link closed the connection (a send that only waited in vain would say
             // EAGAIN) long before the body had gone.
             EXPECT_FALSE(ok);
             EXPECT_TRUE(why == EPIPE || why == ECONNRESET) << std::strerror(why);
             EXPECT_LT(sent, size_t(60u << 20));
             ::close(fd);
             return -1;
         }},
    };
    size_t leftBefore = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int held = c.hostile();
        if (held >= 0)
        {
            // While the peer holds the place a debugger is refused; the link closes the peer
            // once its handshake is late, and then serves the debugger.
            dbgclient::Client early;
            std::string error;
            EXPECT_FALSE(early.Connect("127.0.0.1", port, kToken, &error));
            char byte = 0;
            // (The runner's frames see the late handshake: on a loaded machine well after its
            // time has passed.)
            const auto closedBy = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            bool closed = false;
            while (!closed && std::chrono::steady_clock::now() < closedBy)
            {
                const ssize_t r = ::recv(held, &byte, 1, 0);
                closed = r == 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
            }
            EXPECT_TRUE(closed) << "the link closes the silent peer" << runner.Log();
            ::close(held);
        }
        dbgclient::Client client;
        std::string error;
        ASSERT_TRUE(client.Connect("127.0.0.1", port, kToken, &error)) << error << runner.Log();
        const std::optional<bool> paused = client.Paused(kTimeout);
        ASSERT_TRUE(paused.has_value());
        EXPECT_FALSE(*paused);
        client.Close();
        ++leftBefore;
        ASSERT_TRUE(WaitForOutput(runner, "Client(-1) Disconnected", leftBefore)) << runner.Log();
    }
}

// The runner options' "Debug" key turns debug mode on for the overlay, but only "-debug" on the
// command line starts the link.
TEST(DebuggerLink, TheOptionsFileDebugKeyStartsNoLink)
{
    entrytest::TempFolder folder;
    const DebugGame game = BuildGame();
    WriteFile(folder.path() / "game.win", game.game);
    {
        std::ofstream(folder.path() / "options.ini") << "[DEFAULT]\nDebug=1\n";
    }
    RunningGame runner(folder, {});
    ASSERT_TRUE(WaitForOutput(runner, "Entering main loop.", 1)) << runner.Log();
    EXPECT_EQ(runner.Log().find("Debugger listening"), std::string::npos) << runner.Log();
}

}  // namespace debugger_link_test
