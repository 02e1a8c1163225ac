// scripts/check-layers on small trees of its own: an include that goes up the layers, or from
// the game past game/core into the runner, fails in every spelling the compiler takes; what the
// compiler never reads as an include passes.
#include "Entry/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace checklayerstest
{

namespace fs = std::filesystem;

// A tree of files (path -> text) written under a fresh folder.
using Tree = std::map<std::string, std::string>;

// What one run of the script gave back. The folder is held as text because the TempFolder object
// is local to Check and has ended by the time a test reads this.
struct Checked
{
    // Stays -1 when the pipe cannot be opened, and is set to -1 when the script does not exit
    // normally. WEXITSTATUS gives 0 to 255, so -1 can match neither the 0 nor the 1 the tests
    // expect.
    int exitCode = -1;
    std::string printed;
    std::string root;  // the folder the tree was written under
};

// The text of a tree's file with every "@ROOT@" replaced by the folder the tree is written under,
// for includes that name a file of the tree by its absolute path.
std::string AtRoot(std::string text, const std::string& root)
{
    // The search goes on behind the text just put in, so a root that itself held the marker would
    // not be replaced over and over. Text without the marker comes back unchanged.
    for (size_t at = text.find("@ROOT@"); at != std::string::npos; at = text.find("@ROOT@", at))
    {
        // 6 is the length of "@ROOT@"; it has to change together with the marker.
        text.replace(at, 6, root);
        at += root.size();
    }
    return text;
}

// Symbolic links (path -> what the link holds) made beside the tree's files.
using Links = std::map<std::string, std::string>;

// Writes the files, then the links, runs scripts/check-layers with the folder as its argument and
// returns the exit code with everything printed. The markers in file texts are filled in here,
// because the folder's name is not known before; link targets are used as they stand.
Checked Check(const Tree& tree, const Links& links = {})
{
    entrytest::TempFolder folder;
    for (const auto& [path, text] : tree)
    {
        const fs::path file = folder.path() / path;
        // The tree names files only, so their folders are made on the way. A folder that is
        // already there is no error.
        fs::create_directories(file.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // script later reads whole files.
        std::ofstream(file, std::ios::binary) << AtRoot(text, folder.str());
    }
    // A relative target is resolved from the folder the link stands in: "../Room" at
    // runner/Files/Particle/rooms leads to runner/Files/Room. create_symlink throws when its path
    // is taken, so a tree that links runner/Files/Particle itself must not also write files below
    // that path.
    for (const auto& [path, target] : links)
    {
        const fs::path link = folder.path() / path;
        fs::create_directories(link.parent_path());
        fs::create_symlink(target, link);
    }
    Checked checked;
    checked.root = folder.str();
    // The script's error output is joined to its standard output, since popen reads the latter
    // alone and the tests look for messages in a single text.
    const std::string command = std::string(SCRIPTS_DIR "/check-layers ") + folder.str() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return checked;
    }
    std::array<char, 4096> buffer{};
    // fread gives 0 at the end of the output, which ends the loop. Reading to the end before
    // pclose keeps the script from blocking on a full pipe while the test waits for it. Bytes are
    // appended by count, so a zero byte would not cut the text short.
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    {
        checked.printed.append(buffer.data(), n);
    }
    // pclose waits for the script and returns a wait status, not the exit code itself; the macros
    // take the code out of it. A run ended by a signal has no exit code and becomes -1.
    const int status = ::pclose(pipe);
    checked.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return checked;
}

// The files every case shares: a room header above the particles, a code header below them.
Tree Base()
{
    // Neither header includes anything, so a fault in a tree built on them comes from what the
    // case adds. Every call gives a new map, which lets a case change its tree without touching
    // the next one.
    return {
        {"runner/Files/Room/RoomThing.h", "#pragma once\n"},
        {"runner/Files/Code/Value.h", "#pragma once\n"},
    };
}

// Puts each text into one file of the Particle folder and expects the same fault each time, with
// only the line number changing. The spelling must therefore affect neither whether the include is
// found nor which file it is taken to mean.
TEST(CheckLayers, AnUpGoingIncludeFailsInEverySpellingTheCompilerTakes)
{
    struct Case
    {
        const char* name;
        const char* text;  // runner/Files/Particle/Emitter.cpp
        int line;          // of the directive
    };
    const Case cases[] = {
        {"the plain spelling", "#include \"Files/Room/RoomThing.h\"\n", 1},
        {"no space", "#include\"Files/Room/RoomThing.h\"\n", 1},
        {"angle brackets", "#include <Files/Room/RoomThing.h>\n", 1},
        {"angle brackets, no space", "#include<Files/Room/RoomThing.h>\n", 1},
        {"a path beside the file", "int a;\n#include \"../Room/RoomThing.h\"\n", 2},
        {"a path up to the root", "#include \"../../Files/Room/./RoomThing.h\"\n", 1},
        {"tabs and a spaced hash", "\t#\t include  \"Files/Room/RoomThing.h\" // why\n", 1},
        {"the digraph", "%:include \"Files/Room/RoomThing.h\"\n", 1},
        {"include_next", "#include_next <Files/Room/RoomThing.h>\n", 1},
        {"a spliced directive", "#inc\\\nlude \\\n\"Files/Room/RoomThing.h\"\n", 1},
        {"a comment inside", "#/* why */include /* here */ \"Files/Room/RoomThing.h\"\n", 1},
        {"a comment of two lines inside", "#include /* one\n two */ \"Files/Room/RoomThing.h\"\n",
         1},
        {"after a string that holds a comment's start",
         "const char* k = \"/*\";\n#include \"Files/Room/RoomThing.h\"\n// */\n", 2},
        {"after a comment of two lines", "/* one\n two */ #include \"Files/Room/RoomThing.h\"\n",
         2},
        {"a macro of the tree",
         "#define ROOM_THING_HEADER \"Files/Room/RoomThing.h\"\n#include ROOM_THING_HEADER\n", 2},
    };
    for (const Case& c : cases)
    {
        // The expectations below do not stop the loop, so the trace is what tells which spelling a
        // failure belongs to.
        SCOPED_TRACE(c.name);
        Tree tree = Base();
        tree["runner/Files/Particle/Emitter.cpp"] = c.text;
        const Checked checked = Check(tree);
        // Exactly 1 is expected, not just a failure: a shell that cannot find the script ends with
        // 127, which must not count as a fault found.
        EXPECT_EQ(checked.exitCode, 1) << checked.printed;
        // For "a path beside the file" this looks for "runner/Files/Particle/Emitter.cpp:2:
        // Particle includes Room (runner/Files/Room/RoomThing.h)": the place, both folders, and
        // the resolved file instead of the name as it was written.
        EXPECT_NE(
            checked.printed.find("runner/Files/Particle/Emitter.cpp:" + std::to_string(c.line) +
                                 ": Particle includes Room (runner/Files/Room/RoomThing.h)"),
            std::string::npos)
            << checked.printed;
    }
}

// What reaches a file above the layers by another way than its name: a macro whose value is a
// macro, a linked folder or header (the file is where the link leads), and the includes of a
// header of any name.
TEST(CheckLayers, AnUpGoingIncludeFailsThroughMacroChainsLinksAndHeadersOfAnyName)
{
    // The files are added to the shared ones and the links are made after them. The last field is
    // a piece of the expected output, so it may stop before the end of a message.
    struct Case
    {
        const char* name;
        Tree files;
        Links links;
        const char* shown;
    };
    const char* const upFromEmitter =
        "runner/Files/Particle/Emitter.cpp:3: Particle includes Room "
        "(runner/Files/Room/RoomThing.h)";
    // In the second case C leads to B, B to A and A to the header, although Names.h defines B
    // before A: values are followed at the place of use. Draw.h shows that a link counts by where
    // it leads: Room may include Particle, yet the folder is a link to elsewhere, outside the
    // runner, and that makes the fault. The .inl, .hh and extensionless files are read without
    // anything including them, while Table.txt is reached through Emitter.cpp.
    const Case cases[] = {
        {"a macro whose value is another macro",
         {{"runner/Files/Particle/Emitter.cpp",
           "#define IN \"Files/Room/RoomThing.h\"\n#define H IN\n#include H\n"}},
         {},
         upFromEmitter},
        {"a chain of macros defined after their use and in another file",
         {{"runner/Files/Particle/Emitter.cpp",
           "#include \"Files/Particle/Names.h\"\n#define C B\n#include C\n"},
          {"runner/Files/Particle/Names.h", "#define B A\n#define A <Files/Room/RoomThing.h>\n"}},
         {},
         upFromEmitter},
        {"a linked folder",
         {{"runner/Files/Particle/Emitter.cpp", "int a;\n\n#include \"rooms/RoomThing.h\"\n"}},
         {{"runner/Files/Particle/rooms", "../Room"}},
         upFromEmitter},
        {"a linked header",
         {{"runner/Files/Particle/Emitter.cpp", "int a;\n\n#include \"Thing.h\"\n"}},
         {{"runner/Files/Particle/Thing.h", "../Room/RoomThing.h"}},
         upFromEmitter},
        {"a linked folder out of the runner",
         {{"runner/Files/Particle/Emitter.cpp", "int a;\n\n#include \"ext/Tool.h\"\n"},
          {"tools/Tool.h", "#pragma once\n"}},
         {{"runner/Files/Particle/ext", "../../../tools"}},
         "runner/Files/Particle/Emitter.cpp:3: the runner includes tools/Tool.h, which lies "
         "outside"},
        {"a header of the tree reached through a linked folder",
         {{"elsewhere/Emitter.h", "#pragma once\n"},
          {"runner/Files/Room/Draw.h", "#include \"Files/Particle/Emitter.h\"\n"}},
         {{"runner/Files/Particle", "../../elsewhere"}},
         "runner/Files/Room/Draw.h:1: the runner includes elsewhere/Emitter.h"},
        {"an .inl header",
         {{"runner/Files/Particle/Emitter.inl", "\n\n#include \"Files/Room/RoomThing.h\"\n"}},
         {},
         "runner/Files/Particle/Emitter.inl:3: Particle includes Room"},
        {"an .hh header",
         {{"runner/Files/Particle/Emitter.hh", "\n\n#include \"Files/Room/RoomThing.h\"\n"}},
         {},
         "runner/Files/Particle/Emitter.hh:3: Particle includes Room"},
        {"a header without an extension",
         {{"runner/Files/Particle/Emitter", "\n\n#include \"Files/Room/RoomThing.h\"\n"}},
         {},
         "runner/Files/Particle/Emitter:3: Particle includes Room"},
        {"an absolute name",
         {{"runner/Platform/Log.cpp", "\n\n#include \"@ROOT@/runner/Files/Room/RoomThing.h\"\n"}},
         {},
         "runner/Platform/Log.cpp:3: Platform includes Room (runner/Files/Room/RoomThing.h)"},
        {"an absolute name in angle brackets, with steps back",
         {{"runner/Platform/Log.cpp",
           "\n\n#include <@ROOT@/runner/Files/Code/../Room/./RoomThing.h>\n"}},
         {},
         "runner/Platform/Log.cpp:3: Platform includes Room (runner/Files/Room/RoomThing.h)"},
        {"an absolute name from the game's world past game/core",
         {{"game/world/Layout.cpp", "\n\n#include \"@ROOT@/runner/Host/Window.h\"\n"},
          {"runner/Host/Window.h", "#pragma once\n"}},
         {},
         "game/world/Layout.cpp:3: a game file outside game/core includes the runner's "
         "runner/Host/Window.h"},
        {"a header that an absolute name reaches",
         {{"runner/Files/Particle/Emitter.cpp", "#include \"@ROOT@/runner/Files/Particle/E.h\"\n"},
          {"runner/Files/Particle/E.h", "\n\n#include \"Files/Room/RoomThing.h\"\n"}},
         {},
         "runner/Files/Particle/E.h:3: Particle includes Room"},
        {"a file of any other name that an include reaches",
         {{"runner/Files/Particle/Emitter.cpp", "#include \"Table.txt\"\n"},
          {"runner/Files/Particle/Table.txt", "\n\n#include \"Files/Room/RoomThing.h\"\n"}},
         {},
         "runner/Files/Particle/Table.txt:3: Particle includes Room"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Tree tree = Base();
        // insert keeps an entry that is already there, so a case that named a shared header would
        // silently lose its own text. The cases here use other paths; replacing a shared file
        // would need an assignment.
        tree.insert(c.files.begin(), c.files.end());
        const Checked checked = Check(tree, c.links);
        EXPECT_EQ(checked.exitCode, 1) << checked.printed;
        EXPECT_NE(checked.printed.find(c.shown), std::string::npos) << checked.printed;
        // Files are named by their place in the tree, never by an absolute path.
        EXPECT_EQ(checked.printed.find(checked.root), std::string::npos) << checked.printed;
    }
}

// The counterpart of the tests for faults: a checker that searched the text for include lines
// without reading comments, strings and splices would fail here.
TEST(CheckLayers, WhatTheCompilerDoesNotReadAsAnIncludePasses)
{
    struct Case
    {
        const char* name;
        const char* text;  // runner/Files/Particle/Emitter.cpp
    };
    // In the spliced comment the backslash joins the next line to the comment, so the include
    // there is never a directive; in the raw string it is text between "x(" and ")x". A Room name
    // without a file behind it passes, as relative and as absolute name: the fault needs a file of
    // the tree. FT_FREETYPE_H has no definition in the tree and passes as a library's macro.
    const Case cases[] = {
        {"an include down the layers", "#include \"Files/Code/Value.h\"\n"},
        {"a header beside the file", "#include \"Emitter.h\"\n"},
        {"a library's header", "#include <vector>\n#include \"zlib.h\"\n#include FT_FREETYPE_H\n"},
        {"a line comment", "// #include \"Files/Room/RoomThing.h\"\n"},
        {"a block comment", "/*\n#include \"Files/Room/RoomThing.h\"\n*/\n"},
        {"a spliced line comment", "// note \\\n#include \"Files/Room/RoomThing.h\"\n"},
        {"a raw string", "const char* k = R\"x(\n#include \"Files/Room/RoomThing.h\"\n)x\";\n"},
        {"a name that is no file of the tree", "#include \"Files/Room/Missing.h\"\n"},
        {"an absolute name down the layers", "#include \"@ROOT@/runner/Files/Code/Value.h\"\n"},
        {"an absolute name of no file", "#include \"@ROOT@/runner/Files/Room/Missing.h\"\n"},
        {"an absolute name outside the tree", "#include </usr/include/stdint.h>\n"},
    };
    // game/core's own sources reach the runner; the rest of the game reaches game/core.
    const Tree game = {
        {"game/core/Value.cpp",
         "#include \"game/core/Value.h\"\n#include \"Files/Code/Value.h\"\n"},
        {"game/core/Value.h", "#pragma once\n"},
        {"game/items/Key.cpp", "#include \"game/core/Value.h\"\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Tree tree = Base();
        // Gives "a header beside the file" something to find. It is written before the game files
        // are inserted, and shares no path with them.
        tree["runner/Files/Particle/Emitter.h"] = "#pragma once\n";
        tree["runner/Files/Particle/Emitter.cpp"] = c.text;
        // The game files go into every tree, so each case also shows that they pass. Value.cpp may
        // include the runner's Files/Code/Value.h because it is a source of game/core; the same
        // line in game/core/Value.h is a fault in the next test.
        tree.insert(game.begin(), game.end());
        const Checked checked = Check(tree);
        EXPECT_EQ(checked.exitCode, 0) << checked.printed;
    }
}

// Covers the faults that are not an upward include: an operand that cannot be read, a circle, a
// folder unknown to the layer order, and includes that cross the border between game, runner and
// the rest of the tree.
TEST(CheckLayers, RefusesWhatItCannotReadCirclesAndIncludesOutOfTheRunner)
{
    struct Case
    {
        const char* name;
        Tree files;
        const char* shown;
    };
    // A header and a source of the same name count as one module. A.h includes B.h, and B.cpp
    // includes A.h, so modules A and B form a circle although no header ever reaches itself. The
    // three Key.cpp cases spell the same runner header in three ways and must give the same
    // message. "../../../tools/Tool.h" climbs from runner/Files/Code to the root of the tree.
    const Case cases[] = {
        {"an operand that is no name",
         {{"runner/Files/Particle/Emitter.cpp", "#include Files/Room/RoomThing.h\n"}},
         "runner/Files/Particle/Emitter.cpp:1: an include the check cannot read"},
        {"a circle in one folder",
         {{"runner/Files/Code/A.h", "#include \"Files/Code/B.h\"\n"},
          {"runner/Files/Code/B.cpp", "\n#include \"A.h\"\n"},
          {"runner/Files/Code/B.h", "#pragma once\n"}},
         "an include circle of 2 modules (Files/Code/A, Files/Code/B), closed by:\n"
         "    runner/Files/Code/A.h:1 -> runner/Files/Code/B.h, "
         "runner/Files/Code/B.cpp:2 -> runner/Files/Code/A.h (a round within the layers)\n"},
        {"a folder out of the order",
         {{"runner/Files/Elsewhere/A.cpp", "#include \"Files/Code/Value.h\"\n"}},
         "runner/Files/Elsewhere/A.cpp: its folder has no place in the layer order"},
        {"a game file that names a runner header on the runner's path",
         {{"game/items/Key.cpp", "#include \"Files/Code/Value.h\"\n"}},
         "game/items/Key.cpp:1: a game file outside game/core includes the runner's "
         "runner/Files/Code/Value.h"},
        {"a game file that reaches the runner from the root",
         {{"game/items/Key.cpp", "#include <runner/Files/Code/Value.h>\n"}},
         "game/items/Key.cpp:1: a game file outside game/core includes the runner's "
         "runner/Files/Code/Value.h"},
        {"a game file that reaches the runner by a path beside it",
         {{"game/items/Key.cpp", "#include \"../../runner/Files/Code/Value.h\"\n"}},
         "game/items/Key.cpp:1: a game file outside game/core includes the runner's "
         "runner/Files/Code/Value.h"},
        {"a header of game/core",
         {{"game/core/Value.h", "#include \"Files/Code/Value.h\"\n"}},
         "game/core/Value.h:1: a header of game/core includes the runner's "
         "runner/Files/Code/Value.h"},
        {"a file outside the runner",
         {{"runner/Files/Code/A.cpp", "#include \"../../../tools/Tool.h\"\n"},
          {"tools/Tool.h", "#pragma once\n"}},
         "runner/Files/Code/A.cpp:1: the runner includes tools/Tool.h, which lies outside"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Tree tree = Base();
        tree.insert(c.files.begin(), c.files.end());
        const Checked checked = Check(tree);
        EXPECT_EQ(checked.exitCode, 1) << checked.printed;
        // The circle's text spans two lines and ends with a line break, so this also holds the
        // layout of the report and that nothing follows the round on its line.
        EXPECT_NE(checked.printed.find(c.shown), std::string::npos) << checked.printed;
    }
}

// One include up the layers closes a circle through many modules: the report names that include
// and the way back, on lines of their own, and no longer lists every module.
TEST(CheckLayers, ACircleIsReportedByTheIncludesThatCloseIt)
{
    Tree tree = Base();
    // Files/Code/M0 -> M1 -> ... -> M7 -> Platform/Log, and Platform/Log.cpp back up to M0.
    for (int i = 0; i < 8; ++i)
    {
        // The last header, M7, leads to Platform/Log.h in place of a next M, which takes the chain
        // down out of the code folder.
        const std::string next =
            i < 7 ? "Files/Code/M" + std::to_string(i + 1) + ".h" : "Platform/Log.h";
        tree["runner/Files/Code/M" + std::to_string(i) + ".h"] = "#include \"" + next + "\"\n";
    }
    tree["runner/Platform/Log.h"] = "#pragma once\n";
    // Log.h includes nothing; the way back up is in Log.cpp, on its second line. The circle closes
    // only because both files belong to the module Platform/Log.
    tree["runner/Platform/Log.cpp"] = "#include \"Log.h\"\n#include \"Files/Code/M0.h\"\n";
    // A second circle, within the code folder, beside the first: M3 -> M9 -> M3.
    tree["runner/Files/Code/M3.h"] += "#include \"Files/Code/M9.h\"\n";
    tree["runner/Files/Code/M9.h"] = "#include \"Files/Code/M3.h\"\n";

    const Checked checked = Check(tree);
    EXPECT_EQ(checked.exitCode, 1) << checked.printed;
    // Ten modules are M0 to M7, Platform/Log and M9. The two rounds share M3, so they are reported
    // as one circle with two closing entries: the upward include with its way back, then the round
    // that stays within the layers.
    EXPECT_NE(
        checked.printed.find(
            "an include circle of 10 modules, closed by:\n"
            "    runner/Platform/Log.cpp:2 -> runner/Files/Code/M0.h (up the layers; back by "
            "Files/Code/M0 -> Files/Code/M1 -> Files/Code/M2 -> Files/Code/M3 -> "
            "Files/Code/M4 -> Files/Code/M5 -> Files/Code/M6 -> Files/Code/M7 -> "
            "Platform/Log)\n"
            "    runner/Files/Code/M3.h:2 -> runner/Files/Code/M9.h, "
            "runner/Files/Code/M9.h:1 -> runner/Files/Code/M3.h (a round within the layers)\n"),
        std::string::npos)
        << checked.printed;
    // The total is pinned as well, so a long circle cannot swell into one fault per module or per
    // include.
    EXPECT_NE(checked.printed.find("check-layers: 2 fault(s)"), std::string::npos)
        << checked.printed;
}

}  // namespace checklayerstest
