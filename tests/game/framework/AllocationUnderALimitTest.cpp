// The runner under an address-space limit (RLIMIT_AS), as a container or a shared host sets one:
// a built-in whose allocation fails raises the runtime error "Memory allocation failed:
// Attempting to allocate N bytes", as often as it is called, and keeps nothing of what it had
// begun: game code that catches script errors plays on with its memory, and an error left
// uncaught ends the game with its report as any runtime error does; nothing aborts or crashes. Each
// run is a child of its own, limited from its second frame on, past the start-up.
#include "Entry/TempFolder.h"
#include "Files/Code/RuntimeError.h"
#include "Support/ProcessMemory.h"
#include "game/GameFixture.h"
#include "wadgen/ImageFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace allocation_under_a_limit_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr int kLimitFrame = 2;
constexpr int kFrames = 8;

// An honest grey PNG of width x height pixels, all black: its rows deflated a block at a time.
std::string BlackPng(uint32_t width, uint32_t height)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&](const char* type, const std::string& data) {
        const auto be32 = [&](uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8)
            {
                png.push_back(static_cast<char>(v >> shift & 0xFF));
            }
        };
        be32(static_cast<uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        png += body;
        be32(static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string header;
    for (uint32_t v : {width, height})
    {
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            header.push_back(static_cast<char>(v >> shift & 0xFF));
        }
    }
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
    chunk("IHDR", header);

    z_stream z{};
    deflateInit(&z, 9);
    std::string row(width + 1, '\0');  // filter byte 0, then the row
    std::string deflated;
    char out[65536];
    for (uint32_t y = 0; y <= height; ++y)
    {
        const bool last = y == height;
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do
        {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            deflated.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk("IDAT", deflated);
    chunk("IEND", "");
    return png;
}

// Runs `run` in a child process and gives its wait status; the child ends with 0 once `run` has
// returned.
int InAChild(const std::function<void()>& run)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        run();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    int status = -1;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR)
    {}
    return status;
}

// The bytes of memory this process has resident. (Its address space is no measure: the C
// library's allocator may set a new arena of 64 MB aside when the heap refuses a request.)
int64_t Resident()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        resident = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2 ? resident : 0;
        std::fclose(statm);
    }
    return int64_t{resident} * 4096;
}

struct Case
{
    const char* what;
    const char* file;
    std::string contents;
    rlim_t headroom;
    std::function<Value()> call;
    std::function<bool(const Value&)> loaded;
    // Whether the room left cannot hold the work, so that the call raises the allocation's
    // error; otherwise it does its work (or refuses it) without one.
    bool fails = true;
    // How many times in a row game code makes the call and catches its error.
    int times = 1;
    // The memory a caught failure may keep resident, past what the process held before the call.
    int64_t mayKeep = INT64_MAX;
    // What the calls after the second may add to what the first two keep resident: what a failure
    // keeps must not pile up. (The C library's allocator may keep a freed block of the second
    // resident, as a hole in its heap.)
    int64_t mayGrow = INT64_MAX;
    // A file more, and a call that must work after the failures: the memory is the game's again.
    const char* nextFile = nullptr;
    std::string nextContents = {};
    std::function<bool()> next = {};
};

constexpr char kFailed[] = "Memory allocation failed: Attempting to allocate ";

// The built-in is called under the limit as game code that catches script errors calls it: it
// raises the allocation's error each time (or does its work when the room holds it), keeps no
// half-made result, and the game runs on to its last frame.
void ExpectTheGameGoesOn(const Case& c)
{
    const int status = InAChild([&] {
        bool limited = false;
        bool worked = false;
        std::vector<std::string> caught;
        int64_t kept = 0;
        int64_t grown = 0;
        bool nextWorked = true;
        int framesAfter = 0;
        GameRun run;
        run.frames(kFrames).saveFile(c.file, c.contents);
        if (c.nextFile != nullptr)
        {
            run.saveFile(c.nextFile, c.nextContents);
        }
        run.at(
            kLimitFrame,
            [&](Frame&) {
                limited = testmemory::LimitAddressSpace(c.headroom);
                const int64_t before = Resident();
                int64_t afterSecond = 0;
                for (int i = 0; i < c.times; ++i)
                {
                    try
                    {
                        worked = c.loaded(c.call());
                    }
                    catch (const runner::VKKFLException& error)
                    {
                        caught.push_back(error.message());
                    }
                    afterSecond = i <= 1 ? Resident() : afterSecond;
                }
                kept = Resident() - before;
                grown = Resident() - afterSecond;
                if (c.next)
                {
                    try
                    {
                        nextWorked = c.next();
                    }
                    catch (const runner::VKKFLException& error)
                    {
                        nextWorked = false;
                        caught.push_back(error.message());
                    }
                }
            },
            When::BeginStep);
        run.every([&](Frame& f) { framesAfter += f.number() > kLimitFrame ? 1 : 0; });
        const GameResult result = run.start();
        bool told = caught.size() == size_t(c.fails ? c.times : 0);
        for (const std::string& message : caught)
        {
            told = told && message.rfind(kFailed, 0) == 0;
        }
        if (!limited || !result.ranClean() || framesAfter != kFrames - kLimitFrame || !told ||
            worked == c.fails || kept > c.mayKeep || grown > c.mayGrow || !nextWorked)
        {
            std::fprintf(stderr,
                         "%s: limited %d, frames after the limit %d, worked %d, caught %zu (%s), "
                         "kept %lld bytes (%lld after the second), the next call worked %d\n%s%s\n",
                         c.what, limited, framesAfter, worked, caught.size(),
                         caught.empty() ? "" : caught.back().c_str(), static_cast<long long>(kept),
                         static_cast<long long>(grown), nextWorked, result.printed.c_str(),
                         result.errors.c_str());
            std::_Exit(1);
        }
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": status " << status;
}

// 9000 x 9000 pixels decode to 324 MB, and the texture keeps a copy of them as large: the room
// left holds the one, not both. The failure keeps neither the sprite's slot nor its pixels: a
// sprite of 6000 x 6000 (two copies of 144 MB) loads afterwards.
Case SpriteCase()
{
    Case c{"sprite_add of a 9000 x 9000 PNG",
           "big.png",
           BlackPng(9000, 9000),
           rlim_t{480} << 20,
           [] { return call(BuiltinFn<"sprite_add">(), "big.png", 1, false, false, 0, 0); },
           [](const Value& sprite) { return call(BuiltinFn<"sprite_exists">(), sprite).truthy(); }};
    c.mayKeep = int64_t{16} << 20;
    c.nextFile = "mid.png";
    c.nextContents = BlackPng(6000, 6000);
    c.next = [] {
        const Value sprite = call(BuiltinFn<"sprite_add">(), "mid.png", 1, false, false, 0, 0);
        return call(BuiltinFn<"sprite_exists">(), sprite).truthy() &&
               call(BuiltinFn<"sprite_get_width">(), sprite).real() == 6000;
    };
    return c;
}

// 8,000,000 cells of 7 letters: 61 MiB of text, under the limits of a table; the room left
// holds the text, its cells and the grid, not the strings of all the cells. Caught three times
// over, the error is told each time (its report never short of memory) and a small table loads
// afterwards.
Case TableCase(rlim_t headroom = rlim_t{400} << 20)
{
    std::string line;
    for (int column = 0; column < 1000; ++column)
    {
        line += column + 1 < 1000 ? "abcdefg," : "abcdefg\n";
    }
    std::string table;
    table.reserve(line.size() * 8000);
    for (int row = 0; row < 8000; ++row)
    {
        table += line;
    }
    Case c{"load_csv of a 61 MiB table",
           "big.csv",
           std::move(table),
           headroom,
           [] { return call(BuiltinFn<"load_csv">(), "big.csv"); },
           [](const Value& grid) { return grid.real() >= 0; }};
    c.times = 3;
    c.mayGrow = int64_t{4} << 20;
    c.nextFile = "small.csv";
    c.nextContents = "a,b\nc,d\n";
    c.next = [] {
        const Value grid = call(BuiltinFn<"load_csv">(), "small.csv");
        return grid.real() >= 0 && call(BuiltinFn<"ds_grid_height">(), grid).real() == 2;
    };
    return c;
}

// A JPEG of a few hundred bytes whose header says 8192 x 8192 is refused from its header, with
// room for none of its 256 MB of pixels: sprite_add gives -1.
Case LyingJpegCase()
{
    wadgen::Bytes jpeg = wadgen::makeJpegImage(16, 16, 1, std::vector<uint8_t>(256, 128));
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
    {
        if (jpeg[i] == std::byte{0xFF} && jpeg[i + 1] == std::byte{0xC0})
        {
            // The frame header's height and width.
            for (size_t at : {i + 5, i + 7})
            {
                jpeg[at] = std::byte{0x20};
                jpeg[at + 1] = std::byte{0x00};
            }
            break;
        }
    }
    Case c{"sprite_add of a JPEG stating 8192 x 8192",
           "lie.jpg",
           std::string(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()),
           rlim_t{48} << 20,
           [] { return call(BuiltinFn<"sprite_add">(), "lie.jpg", 1, false, false, 0, 0); },
           [](const Value& sprite) { return sprite.real() < 0; }};
    c.fails = false;
    return c;
}

TEST(AllocationUnderALimit, ABuiltinThatRunsOutOfMemoryRaisesItsErrorAndTheGameGoesOn)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    ExpectTheGameGoesOn(SpriteCase());
    ExpectTheGameGoesOn(TableCase());
    ExpectTheGameGoesOn(TableCase(rlim_t{180} << 20));
    ExpectTheGameGoesOn(LyingJpegCase());
}

// Uncaught, the error ends the game as every runtime error does: its report and exit code 1,
// never an abort or a crash.
TEST(AllocationUnderALimit, UncaughtTheErrorIsReportedAndTheGameEndsWithOne)
{
#if defined(RUNNER_SANITIZE)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    const Case c = TableCase();
    entrytest::TempFolder folder;
    const std::string said = (folder.path() / "said.txt").string();
    const int status = InAChild([&] {
        GameRun run;
        run.frames(kFrames).noPixels().saveFile(c.file, c.contents);
        run.at(
            kLimitFrame,
            [&](Frame&) {
                if (testmemory::LimitAddressSpace(c.headroom) && c.loaded(c.call()))
                {
                    std::_Exit(3);  // loaded after all: nothing ran out
                }
            },
            When::BeginStep);
        // The fixture tells what the game printed as the runner ends the process.
        const int fd = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        run.start();
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_NE(WEXITSTATUS(status), 3) << "the table loaded";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(kFailed), std::string::npos) << text;
    EXPECT_EQ(text.find("terminate called"), std::string::npos) << text;
}

}  // namespace allocation_under_a_limit_test
