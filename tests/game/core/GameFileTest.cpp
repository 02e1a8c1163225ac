// The game's data file as the runner loads it: written from the game's manifest by wadgen (the
// command and the library write the same bytes), started by the real program entry with the
// game's function table, and read back through the runner's own tables: every declared row bound
// at its code index, every object type at its index with its name, parent and events, the rooms,
// the placeholder assets and the game folder's fonts and text tables. A malformed manifest is
// refused with a message that names its line.
#include "game/GameFixture.h"

#include "Entry/TempFolder.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScript.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/CObjectEvent.h"
#include "Files/Room/RoomChunk.h"
#include "Files/Script/Script_Main.h"
#include "Support/RunGameFile.h"
#include "game/core/Manifest.h"
#include "game/core/Register.h"
#include "game/core/Table.h"
#include "wadgen/ContainerReader.h"
#include "wadgen/GameFile.h"
#include "wadgen/GameMonsterRigs.h"
#include "wadgen/GameSkeletons.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare environ. Both tests that start wadgen pass it to
// posix_spawn, so the child runs with this process's environment.
extern char** environ;

namespace
{

namespace fs = std::filesystem;
using namespace game;
using namespace gametest;

// Opens in binary so that the text has exactly the file's bytes, which the byte comparison with
// the library's output needs. A file that cannot be opened gives an empty string and no error, so
// a missing file shows up as a mismatch in the caller.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows that the game's sources declare with the registration macros, by the names the
// macros give them: what the linked program must hold, whatever its linker kept. (The rows of a
// macro that uses them, as the doorways' or the props' do, are left to the other checks.)
std::set<std::string> DeclaredRowNames()
{
    // Group 1 is the macro's kind, group 2 its arguments up to the first closing parenthesis. The
    // text is matched line by line, so a declaration is seen when the macro begins its line, after
    // blanks at most, and closes on that same line.
    const std::regex declaration(
        R"(^\s*GAME_(EVENT|INHERITED_PRECREATE|COLLISION|SCRIPT|METHOD|SCRIPT_FILE|ROOM_ENTRY)\(([^)]*)\))");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(GAME_SOURCE_DIR))
    {
        if (entry.path().extension() != ".cpp")
        {
            continue;
        }
        std::istringstream lines(ReadText(entry.path()));
        std::string line;
        while (std::getline(lines, line))
        {
            // A line of a macro's definition declares rows only where the macro is used.
            if (!line.empty() && line.back() == '\\')
            {
                continue;
            }
            std::smatch m;
            if (!std::regex_search(line, m, declaration))
            {
                continue;
            }
            std::vector<std::string> a;
            // Blanks go first, so that the pieces between commas are bare names: GAME_EVENT(obj_a,
            // Step, 0) splits into obj_a, Step and 0, which become kfl_Object_obj_a_Step_0 below.
            std::istringstream words(std::regex_replace(m[2].str(), std::regex(R"(\s)"), ""));
            for (std::string w; std::getline(words, w, ',');)
            {
                a.push_back(w);
            }
            const std::string kind = m[1];
            // Kind and argument count are tested together in this chain, so the a[...] accesses in
            // a branch stay within the pieces that were read.
            if (kind == "EVENT" && a.size() == 3)
            {
                names.insert("kfl_Object_" + a[0] + "_" + a[1] + "_" + a[2]);
            }
            else if (kind == "INHERITED_PRECREATE" && a.size() == 1)
            {
                names.insert("kfl_Object_" + a[0] + "_PreCreate_0");
            }
            else if (kind == "COLLISION" && a.size() == 2)
            {
                names.insert("kfl_Object_" + a[0] + "_Collision_" + a[1]);
            }
            else if (kind == "SCRIPT" && a.size() == 1)
            {
                names.insert("kfl_Script_" + a[0]);
            }
            else if (kind == "METHOD" && a.size() == 4)
            {
                // The method's own name is the last argument but comes first in the row's name:
                // the arguments obj_a, Create, 0, jump give
                // kfl_Script_jump_kfl_Object_obj_a_Create_0.
                names.insert("kfl_Script_" + a[3] + "_kfl_Object_" + a[0] + "_" + a[1] + "_" +
                             a[2]);
            }
            else if (kind == "SCRIPT_FILE" && a.size() == 1)
            {
                names.insert("kfl_GlobalScript_" + a[0]);
            }
            else if (kind == "ROOM_ENTRY" && a.size() == 3)
            {
                names.insert("kfl_RoomCC_" + a[0] + "_" + a[1] + "_" + a[2]);
            }
            else
            {
                // A declaration whose argument count fits no branch fails the calling test instead
                // of being passed over. Otherwise a macro that gains an argument would quietly
                // drop its rows from the check.
                ADD_FAILURE() << entry.path() << ": cannot read " << line;
            }
        }
    }
    return names;
}

// The rooms of a data file as the runner's reader reads them, and the header's room order.
struct ReadRooms
{
    // Indexed by room index. A slot can be empty, so it has to hold a record before it is
    // dereferenced.
    std::vector<std::optional<runner::RoomRecord>> rooms;
    // Indices into `rooms`, in the order that the header lists them.
    std::vector<uint32_t> order;
};

// Two readers work together here: the wadgen test reader finds the chunks and the header's order,
// and the runner's own ReadRoomChunk decodes the rooms. The function returns a value, so it cannot
// use the ASSERT macros; a failed step is recorded with EXPECT and what has been read so far is
// returned, with `rooms` left empty.
ReadRooms ReadBackRooms(const wadgen::Bytes& bytes)
{
    ReadRooms out;
    const auto chunks = wadgen::test::readContainer(bytes);
    EXPECT_TRUE(chunks);
    if (!chunks)
    {
        return out;
    }
    const wadgen::test::ChunkView* header = wadgen::test::findChunk(*chunks, "GEN8");
    const wadgen::test::ChunkView* rooms = wadgen::test::findChunk(*chunks, "ROOM");
    EXPECT_TRUE(header != nullptr && rooms != nullptr);
    if (header == nullptr || rooms == nullptr)
    {
        return out;
    }
    // Format 17: the room order is a count and the indices at 0x80.
    const uint32_t count = wadgen::test::u32At(bytes, header->start + 0x80);
    // The indices follow the count directly, four bytes apart: index 2 lies at 0x84 + 8 = 0x8C
    // from the header's start.
    for (uint32_t i = 0; i < count; ++i)
    {
        out.order.push_back(wadgen::test::u32At(bytes, header->start + 0x84 + 4 * i));
    }
    // The reader gets the whole file with the chunk's start and size, not a slice of it, because
    // the offsets stored in the chunk count from the start of the file.
    auto read =
        runner::ReadRoomChunk(bytes, rooms->start, static_cast<uint32_t>(rooms->data.size()), 17);
    // The message after << is evaluated only when the expectation fails, so error() is not asked
    // of a successful read.
    EXPECT_TRUE(read) << read.error().describe();
    if (read)
    {
        out.rooms = std::move(*read);
    }
    return out;
}

// A run of the game's real start-up in the test room with the two managers.
GameRun ManagersRun(int frames)
{
    // The position is the middle of a 1920 x 1080 room. The run is returned unstarted, so that a
    // test can add its frame callbacks with at() before it calls start().
    GameRun run;
    run.place(obj_game_manager, 960, 540).place(obj_camera_manager, 960, 540).frames(frames);
    return run;
}

}  // namespace

TEST(GameFile, RunsSixHundredFramesOfTheTestRoomWithNoScriptError)
{
    GameRun run = ManagersRun(600);
    int managers = 0;
    // The count is taken in the last frame, from inside the callback, because the instances can be
    // asked about only while the game runs. The result goes into a local that outlives start().
    run.at(600, [&](Frame&) {
        // Two counts are packed into one number, the game managers as tens and the camera managers
        // as units: one of each gives 1 * 10 + 1 = 11, while a second game manager would give 21.
        managers = instance_number(obj_game_manager).toInt() * 10 +
                   instance_number(obj_camera_manager).toInt();
    });
    const GameResult result = run.start();
    EXPECT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(result.frames, 600);
    EXPECT_EQ(managers, 11) << "one game manager and one camera manager";
}

TEST(GameFile, TheWadgenCommandWritesTheLibrarysFileAndTheGameFolder)
{
    entrytest::TempFolder temp;
    // The test does not create the folder "made", so the command has to make the missing parent
    // folder itself to pass.
    const fs::path out = temp.path() / "made" / "data.win";
    std::string program = WADGEN_PROGRAM;
    std::string verb = "game";
    std::string path = out.string();
    // posix_spawn takes pointers to mutable characters, hence the std::string locals, whose data()
    // supplies them. They must live until the spawn call, and the null pointer ends the list.
    char* argv[] = {program.data(), verb.data(), path.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so 0 is success. It does not search PATH:
    // WADGEN_PROGRAM has to be a path to the program.
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    // Waiting for the child reaps it and also makes sure that its output is complete before the
    // file is read below.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wadgen game failed";

    const wadgen::Built built = BuildGame();
    ASSERT_TRUE(built.ok()) << built.error;
    const std::string written = ReadText(out);
    // The sizes are compared first because std::equal with three iterators reads as many built
    // bytes as the written file has, which would run past the end of a shorter buffer. EXPECT_TRUE
    // over the whole condition also keeps a failure from printing two complete data files.
    EXPECT_TRUE(written.size() == built.bytes.size() &&
                std::equal(written.begin(), written.end(),
                           reinterpret_cast<const char*>(built.bytes.data())))
        << "the command's file differs from buildGameFile of the linked game's manifest";
    // These files must lie beside data.win, in the folder the command made. The last name stands
    // for the story texts, which are nested three folders deep.
    for (const char* name : {"NotoSansCJKkr-Regular.ttf", "Mus_B.ttf", "text_gui/buttonName.csv",
                             "text_title/title.csv", "text_tuto/tutorial.csv",
                             "text_story/map_rabbitVill_5/obj_text_selfTalk_1/text_3.csv"})
    {
        EXPECT_TRUE(fs::is_regular_file(out.parent_path() / name)) << name;
    }
}

// A misspelt room: the command says that no room has the name, and which names are nearest.
TEST(GameFile, TheRoomCommandNamesTheNearestRoomsOfAnUnknownOne)
{
    entrytest::TempFolder temp;
    const fs::path out = temp.path() / "data.win";
    const fs::path said = temp.path() / "said.txt";
    std::string program = WADGEN_PROGRAM;
    std::string verb = "room";
    // Differs from the real room name map_heartLake_2 in the case of one letter, so the nearest
    // name is unambiguous and the lookup has to be case-sensitive to refuse it.
    std::string room = "map_heartlake_2";
    std::string path = out.string();
    char* argv[] = {program.data(), verb.data(), room.data(), path.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptor 2 of the child, its standard error, is opened on said.txt, so the message can be
    // read back after the child has ended. The test's own standard error stays as it is.
    posix_spawn_file_actions_addopen(&files, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // An orderly exit with status 1 is asked for; a child killed by a signal fails WIFEXITED, even
    // if it has printed the message.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    // A refused room must leave no data file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(out));
    const std::string text = ReadText(said);
    // The comma and blank at the end of the expected text are part of the check: the right name
    // has to come first and at least one more suggestion has to follow it.
    EXPECT_THAT(text, testing::HasSubstr("no room named map_heartlake_2; the nearest: "
                                         "map_heartLake_2, "));
    // The suggestions come from the rooms; a known object name among them would mean that another
    // kind of name was searched too.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("obj_game_manager")));
}

TEST(GameFile, EveryDeclaredRowIsBoundAtItsCodeIndex)
{
    // The names are copied into strings during the frame, so the comparisons can run after start()
    // has returned without touching the runner's table.
    struct BoundRow
    {
        std::string name;
        bool hasFunction;
    };
    std::vector<BoundRow> bound;
    std::vector<std::string> scriptProblems;
    GameRun run = ManagersRun(1);
    run.at(1, [&](Frame&) {
        const runner::GameFunctionTable* table = runner::Code_GetGameFunctionTable();
        // Inside the callback a failed ASSERT leaves just the lambda, not the test. `bound` then
        // stays empty, and the size check after the run stops the test.
        ASSERT_NE(table, nullptr);
        for (int i = 0; i < table->codeCount; ++i)
        {
            bound.push_back({table->rows[i].name, table->rows[i].function != nullptr});
        }
        // Every script of the data file runs the row its code index names.
        for (int i = 0; i < runner::Script_GetCount(); ++i)
        {
            const runner::CScript* script = runner::Script_Get(i);
            // The top bit of the code index is masked off before the index is used, so for an
            // existing script `code` is never negative. The condition below relies on its order:
            // the null test comes before any access through `script`, and the bound on `code`
            // before the address of its row is taken.
            const int code = script != nullptr ? script->codeIndex & 0x7FFFFFFF : -1;
            if (script == nullptr || script->row == nullptr || code >= table->codeCount ||
                script->row != &table->rows[code])
            {
                scriptProblems.push_back("script " + std::to_string(i));
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_THAT(scriptProblems, testing::IsEmpty());

    // The game's rows first, at the code indices GameRows() gives them; the fixture's observer
    // rows after them.
    const std::vector<RowDecl>& rows = GameRows();
    // Fatal on purpose: with fewer bound rows than declared ones, the comparison by index would
    // end early and leave the rest of the game's rows unchecked.
    ASSERT_GE(bound.size(), rows.size());
    std::set<std::string> boundNames;
    for (size_t i = 0; i < bound.size(); ++i)
    {
        SCOPED_TRACE(bound[i].name);
        EXPECT_TRUE(bound[i].hasFunction);
        if (i < rows.size())
        {
            EXPECT_EQ(bound[i].name, rows[i].name) << "code index " << i;
            // rfind with position 0 looks at the start of the name only, so it returns 0 for a
            // name with this prefix and npos for anything else.
            EXPECT_EQ(bound[i].name.rfind("kfl_", 0), 0u);
        }
        else
        {
            // Past the game's own rows the fixture's observer may add rows and nobody else. A
            // stray game row here would mean that the program holds one that GameRows() does not
            // list.
            EXPECT_EQ(bound[i].name.rfind("kfl_Object_obj_test_observer_", 0), 0u);
        }
        // insert reports false for a name already in the set, which catches two rows of one name.
        // The filled set also serves the search for missing rows below.
        EXPECT_TRUE(boundNames.insert(bound[i].name).second) << "bound twice";
    }
    // Nothing the sources declare is missing from the program.
    const std::set<std::string> declared = DeclaredRowNames();
    // An empty set would let the loop below pass without checking anything, for instance if the
    // macros were renamed and the pattern no longer matched them.
    ASSERT_FALSE(declared.empty());
    for (const std::string& name : declared)
    {
        EXPECT_EQ(boundNames.count(name), 1u) << name << " is declared but not bound";
    }
}

TEST(GameFile, EveryObjectTypeIsTheRunnersAtItsIndexWithItsParentAndEvents)
{
    std::vector<std::string> problems;
    int freeIndices = 0;
    std::string observer;
    GameRun run = ManagersRun(1);
    run.at(1, [&](Frame&) {
        // The highest index in the table. It is searched for because the table may have gaps in
        // its indices, so its size would not give it.
        int32_t last = 0;
        for (const ObjectDecl& o : ObjectTable())
        {
            last = std::max(last, o.index);
        }
        for (int32_t i = 0; i <= last; ++i)
        {
            // Counts the indices from 0 to `last` at which the runner has no type. Expecting 0
            // means that gaps in the table must be filled too: if the table declared 0, 1 and 3,
            // index 2 would still need a type.
            freeIndices += runner::FindGameObject(i) == nullptr ? 1 : 0;
        }
        // The fixture adds its observer type at the next index after the table's last. If a
        // placeholder too many or too few were written, another name would be found here.
        observer = runner::Object_GetName(last + 1);
        for (const ObjectDecl& o : ObjectTable())
        {
            const std::string at = std::string(o.name) + " (" + std::to_string(o.index) + ")";
            runner::CGameObject* object = runner::FindGameObject(o.index);
            if (object == nullptr)
            {
                problems.push_back(at + ": no object type");
                // The checks that follow read through `object`, so a missing type is reported once
                // and skipped.
                continue;
            }
            // The null test has to come first, since building a std::string from a null pointer is
            // undefined.
            if (object->GetName() == nullptr || std::string(object->GetName()) != o.name)
            {
                problems.push_back(at + ": named " +
                                   (object->GetName() ? object->GetName() : "(none)"));
            }
            if (object->parentIndex != o.parent)
            {
                problems.push_back(at + ": parent " + std::to_string(object->parentIndex));
            }
            if (object->IsPersistent() != o.persistent || object->IsVisible() != o.visible ||
                object->IsSolid() != o.solid || object->depth != o.depth)
            {
                problems.push_back(at + ": flags or depth");
            }
        }
        const runner::GameFunctionTable* table = runner::Code_GetGameFunctionTable();
        const std::vector<RowDecl>& rows = GameRows();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const RowDecl& r = rows[i];
            if (r.kind != RowKind::Event)
            {
                // Only event rows hang on an object type; the code indices of script rows are
                // compared in EveryDeclaredRowIsBoundAtItsCodeIndex.
                continue;
            }
            runner::CGameObject* object = runner::FindGameObject(r.object);
            runner::CObjectEvent* event =
                object != nullptr ? object->GetOwnEvent(r.eventType, r.eventNumber) : nullptr;
            // A row's place in GameRows() is its code index, so the event must carry exactly `i`
            // and point at that very entry of the runner's table. Comparing the row's address, not
            // its name, shows that the event was bound to this entry. The null tests stand first
            // because the later ones read through `event->code`.
            if (event == nullptr || event->code == nullptr ||
                event->code->codeIndex != static_cast<int32_t>(i) ||
                event->code->row != &table->rows[i])
            {
                problems.push_back(std::string(r.name) + ": not its object's event");
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_THAT(problems, testing::IsEmpty());
    // Every index up to the table's last holds a type (the free ones a placeholder), and the
    // observer comes right after them.
    EXPECT_EQ(freeIndices, 0) << "indices without an object type";
    EXPECT_EQ(observer, "obj_test_observer");
}

TEST(GameFile, RoomsAssetsFontsAndTextTablesAreThereForTheGame)
{
    // Faults are gathered as text while the game runs and compared with an empty list afterwards,
    // so one run reports them together, with the index of each asset concerned.
    std::vector<std::string> problems;
    GameRun run = ManagersRun(1);
    run.at(1, [&](Frame&) {
        for (const RoomDecl& r : RoomTable())
        {
            const std::string name = room_get_name(r.index).text();
            if (name != r.name)
            {
                problems.push_back("room " + std::to_string(r.index) + " is " + name);
            }
        }
        for (const AssetDecl& a : AssetTable())
        {
            const std::string at = std::to_string(a.index);
            switch (a.kind)
            {
                case AssetKind::Sprite:
                    // The branches go from the special sprites to the general rule, and the first
                    // that fits decides. `rig`, looked up in the second condition, stays in scope
                    // for the third: a creature's sprite of another kind than 2 is measured by its
                    // own data, and gameSpecialSprite is asked only when there is no rig.
                    if (a.index == wadgen::kGameDofMapSprite ||
                        a.index == wadgen::kGameVignetteMapSprite)
                    {
                        // The screen passes' maps each fill a texture page of their own.
                        const Value texture = sprite_get_texture(a.index, 0);
                        // A texel's width is 1 divided by the page's width, so equality with 1 /
                        // kGameMapSize shows that the page is exactly as wide as the map. On a
                        // wider page shared with other sprites the texel would be smaller.
                        if (sprite_get_width(a.index).toInt() != wadgen::kGameMapSize ||
                            sprite_get_height(a.index).toInt() != wadgen::kGameMapSize ||
                            texture_get_texel_width(texture).real() != 1.0 / wadgen::kGameMapSize)
                        {
                            problems.push_back("sprite " + at + " is not a map of its own page");
                        }
                    }
                    else if (const auto rig = wadgen::gameMonsterSprite(a.name);
                             rig && rig->kind == 2)
                    {
                        // A creature's rig: a skeleton sprite with the animations it plays.
                        if (!call(BuiltinFn<"sprite_exists">(), a.index).truthy())
                        {
                            problems.push_back("sprite " + at + " is no rig");
                        }
                    }
                    else if (const std::optional<wadgen::SpriteData> own =
                                 rig ? rig : wadgen::gameSpecialSprite(a.name))
                    {
                        // The rigs and the boxes with an origin keep their own sizes.
                        if (sprite_get_width(a.index).toInt() != own->width ||
                            sprite_get_height(a.index).toInt() != own->height)
                        {
                            problems.push_back("sprite " + at + " is not a " +
                                               std::to_string(own->width) + " x " +
                                               std::to_string(own->height) + " box");
                        }
                    }
                    else
                    {
                        // A box of the size and frame count its name gives (16 x 16 and one
                        // frame unless it gives them), or its look's.
                        // A sprite without a name of its own is written as "spr_<index>".
                        const std::string written =
                            std::string(a.name).empty() ? "spr_" + at : std::string(a.name);
                        // Two names are in play. For a nameless sprite at index 12 the shape comes
                        // from the empty name, which gives 16 x 16 and one frame, but the look is
                        // searched under the written name "spr_12". The name's shape is handed to
                        // gameLookShape as the one to use when there is no look.
                        const wadgen::GameSpriteShape shape =
                            wadgen::gameLookShape(written, wadgen::gameSpriteShape(a.name));
                        if (sprite_get_width(a.index).toInt() != shape.width ||
                            sprite_get_height(a.index).toInt() != shape.height ||
                            call(BuiltinFn<"sprite_get_number">(), a.index).toInt() != shape.frames)
                        {
                            problems.push_back("sprite " + at + " is not a " +
                                               std::to_string(shape.width) + " x " +
                                               std::to_string(shape.height) + " box of " +
                                               std::to_string(shape.frames) + " frames");
                        }
                    }
                    break;
                case AssetKind::Sound:
                    if (!audio_exists(a.index).truthy())
                    {
                        problems.push_back("no sound " + at);
                    }
                    break;
                case AssetKind::Shader:
                    if (!call(BuiltinFn<"shader_is_compiled">(), a.index).truthy())
                    {
                        problems.push_back("shader " + at + " is not compiled");
                    }
                    break;
                case AssetKind::Curve:
                {
                    const Value curve = animcurve_get(a.index);
                    // Every curve in the table has to offer all four channels, whichever of them a
                    // given use reads. A channel that is not there comes back as undefined.
                    for (const char* channel : {"cur_x_scale", "cur_y_scale", "x", "y"})
                    {
                        if (animcurve_get_channel(curve, channel).isUndefined())
                        {
                            problems.push_back("curve " + at + " has no channel " + channel);
                        }
                    }
                    break;
                }
                case AssetKind::Sequence:
                    if (!call(BuiltinFn<"sequence_exists">(), a.index).truthy())
                    {
                        problems.push_back("no sequence " + at);
                    }
                    break;
            }
        }
        // The uniforms the game's code sets.
        const std::pair<int, const char*> uniforms[] = {
            {0, "Time"},     {0, "Texel"},    {0, "yOffset"},     {0, "xOffset"},
            {7, "Time"},     {1, "u_vRatio"}, {1, "u_threshold"}, {5, "u_vRatio"},
            {5, "u_amount"}, {6, "u_vRatio"}, {6, "u_scale"},
        };
        // A uniform is found by its name and gets a handle of 0 or more; a negative handle means
        // that the shader has none of that name. The first number of each pair is the shader's
        // asset index, so shader 0 is asked for four uniforms.
        for (const auto& [shader, uniform] : uniforms)
        {
            if (call(BuiltinFn<"shader_get_uniform">(), shader, uniform).toInt() < 0)
            {
                problems.push_back("shader " + std::to_string(shader) + " lacks " + uniform);
            }
        }
        for (const int shader : {5, 6})
        {
            if (call(BuiltinFn<"shader_get_sampler_index">(), shader, "sampler0").toInt() < 0)
            {
                problems.push_back("shader " + std::to_string(shader) + " lacks sampler0");
            }
        }
        // The game folder, as the game manager and the text lookup read it.
        for (const char* font : {"NotoSansCJKkr-Regular.ttf", "Mus_B.ttf"})
        {
            // The arguments after the file name are the size, bold, italic and the first and last
            // character. The range 32 to 127 keeps the load small, and a negative result means
            // that the font could not be added.
            if (call(BuiltinFn<"font_add">(), font, 30, false, false, 32, 127).toInt() < 0)
            {
                problems.push_back(std::string("font_add of ") + font + " failed");
            }
        }
        for (const char* table :
             {"text_gui/buttonName.csv", "text_title/title.csv", "text_tuto/tutorial.csv"})
        {
            // load_csv gives the id of a grid, negative when it fails. That test comes first in
            // the condition, so the grid functions are not called with an invalid id. A height of
            // at least 2 asks for more than a single line in the file.
            const Value grid = call(BuiltinFn<"load_csv">(), table);
            if (grid.toInt() < 0 || ds_grid_width(grid).toInt() != 8 ||
                ds_grid_height(grid).toInt() < 2)
            {
                problems.push_back(std::string(table) + " is no table of 8 columns");
            }
        }
        const Value buttons = call(BuiltinFn<"load_csv">(), "text_gui/buttonName.csv");
        // Searches column 0 from the first to the last row. Both corners of the region are
        // inclusive, hence the height less one.
        if (ds_grid_value_exists(buttons, 0, 0, 0, ds_grid_height(buttons) - 1, "Return_To_Loby")
                .truthy() == false)
        {
            problems.push_back("no Return_To_Loby row");
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_THAT(problems, testing::IsEmpty());
}

TEST(GameFile, ASpriteNameEndingInASizeGivesTheBoxThatSizeAndFrames)
{
    struct Case
    {
        const char* name;
        int width, height, frames;
    };
    // The size is the part after the last '_', as width x height with an optional frame count:
    // "spr_a_b_7x9x16" gives 7 x 9 with 16 frames. One bad part discards the whole suffix, so
    // "spr_x_5x5x17" does not keep its 5 x 5 but falls back to 16 x 16 with one frame. The refused
    // cases probe the limits: a zero, a sign, a fourth number, 17 frames and a width of 4097.
    const Case cases[] = {
        {"", 16, 16, 1},
        {"32", 16, 16, 1},
        {"spr_box", 16, 16, 1},
        {"spr_bar_200x24", 200, 24, 1},
        {"spr_heart_48x48x2", 48, 48, 2},
        {"spr_a_b_7x9x16", 7, 9, 16},
        // Anything else after the last '_' gives the small box.
        {"spr_x_48", 16, 16, 1},
        {"spr_x_48x", 16, 16, 1},
        {"spr_x_x48", 16, 16, 1},
        {"spr_x_0x5", 16, 16, 1},
        {"spr_x_5x5x0", 16, 16, 1},
        {"spr_x_5x5x17", 16, 16, 1},
        {"spr_x_5x5x2x2", 16, 16, 1},
        {"spr_x_4097x5", 16, 16, 1},
        {"spr_x_5x-5", 16, 16, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wadgen::GameSpriteShape shape = wadgen::gameSpriteShape(c.name);
        EXPECT_EQ(shape.width, c.width);
        EXPECT_EQ(shape.height, c.height);
        EXPECT_EQ(shape.frames, c.frames);
    }
}

TEST(GameFile, AMalformedManifestIsRefusedNamingItsLine)
{
    const std::string head = "manifest 1\n";
    // Nine fields follow the word "object", among them the index, the name and the parent, with
    // the visible flag seventh. obj_b has obj_a as its parent, so these two lines are also a valid
    // example of inheritance.
    const std::string objects =
        "object 0 obj_a -1 -1 -1 0 1 0 0\n"
        "object 1 obj_b 0 -1 -1 0 1 0 0\n";
    const std::string rooms = "room 0 map_a\n";
    struct Case
    {
        const char* what;
        std::string text;
        // Matched as a substring of the error, so a case may leave out the line number or the end
        // of the message.
        std::string message;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"no header", objects, "line 1: \"manifest 1\" expected"},
        {"another version", "manifest 2\n" + objects, "line 1: \"manifest 1\" expected"},
        {"unknown record", head + "thing 1 2\n", "line 2: unknown record \"thing\""},
        {"short object", head + "object 0 obj_a -1 -1 -1 0 1 0\n", "line 2: object record has 9"},
        {"double space", head + "object 0  obj_a -1 -1 -1 0 1 0 0\n", "line 2: object record"},
        {"index not a number", head + "object x obj_a -1 -1 -1 0 1 0 0\n",
         "line 2: object index \"x\" is not a whole number"},
        {"negative index", head + "object -2 obj_a -1 -1 -1 0 1 0 0\n",
         "line 2: object index -2 is below 0"},
        {"flag not 0 or 1", head + "object 0 obj_a -1 -1 -1 0 2 0 0\n",
         "line 2: visible \"2\" is not 0 or 1"},
        {"index taken twice", head + objects + "object 1 obj_c -1 -1 -1 0 1 0 0\n",
         "line 4: object index 1 is taken twice"},
        {"name taken twice", head + objects + "object 2 obj_a -1 -1 -1 0 1 0 0\n",
         "line 4: object name obj_a is taken twice"},
        {"missing parent", head + "object 0 obj_a 7 -1 -1 0 1 0 0\n",
         "line 2: object obj_a: parent 7 is no object"},
        {"parent loop", head + "object 0 obj_a 1 -1 -1 0 1 0 0\nobject 1 obj_b 0 -1 -1 0 1 0 0\n",
         "line 2: object obj_a is its own ancestor"},
        {"row out of order", head + objects + "row 1 S kfl_Script_s -1 -1 -1 - -1\n",
         "line 4: row code 1 out of order"},
        {"row kind", head + objects + "row 0 X kfl_x -1 -1 -1 - -1\n", "line 4: row kind \"X\""},
        {"event of no object", head + objects + "row 0 E kfl_Object_obj_z_Step_0 9 3 0 - -1\n",
         "line 4: row kfl_Object_obj_z_Step_0: object 9 is no object"},
        {"event type", head + objects + "row 0 E kfl_Object_obj_a_Trigger_0 0 11 0 - -1\n",
         "event type 11 is no event"},
        {"two handlers",
         head + objects +
             "row 0 E kfl_Object_obj_a_Step_0 0 3 0 - -1\n"
             "row 1 E kfl_Object_obj_a_Step_0x 0 3 0 - -1\n",
         "line 5: row kfl_Object_obj_a_Step_0x: a second handler of one event"},
        {"collision with no object",
         head + objects + "row 0 E kfl_Object_obj_a_Collision_obj_z 0 4 5 - -1\n",
         "collision with object 5, which is no object"},
        {"entry of no room",
         head + objects + rooms + "row 0 R kfl_RoomCC_map_z_0_PreCreate -1 14 -1 map_z 0\n",
         "line 5: row kfl_RoomCC_map_z_0_PreCreate: room map_z is no room"},
        {"entry of another event",
         head + objects + rooms + "row 0 R kfl_RoomCC_map_a_0_Step -1 3 -1 map_a 0\n",
         "is neither PreCreate (14) nor Create (0)"},
        {"placed in no room", head + objects + rooms + "place map_z 0 100001 -1 -1\n",
         "line 5: placed instance 100001: room map_z is no room"},
        {"placed id below the instances'", head + objects + rooms + "place map_a 0 5 -1 -1\n",
         "line 5: instance id 5 is below 100000"},
        {"scale below 1",
         head + objects + rooms + "place map_a 0 100001 -1 -1 0 0 Instances_obj 0 1\n",
         "line 5: x scale 0 is below 1"},
        {"placed twice",
         head + objects + rooms + "place map_a 0 100001 -1 -1\nplace map_a 1 100001 -1 -1\n",
         "line 6: placed instance 100001 is placed twice"},
        {"placed with an entry of another room",
         head + objects + rooms + "room 1 map_b\n" +
             "row 0 R kfl_RoomCC_map_b_0_PreCreate 0 14 -1 map_b 0\n"
             "place map_a 0 100001 0 -1\n",
         "line 7: placed instance 100001: code 0 is no entry of room map_a"},
        {"script of no row", head + objects + "script kfl_Script_s 0\n",
         "line 4: script kfl_Script_s: code 0 is no row"},
        {"script of an event row",
         head + objects +
             "row 0 E kfl_Object_obj_a_Step_0 0 3 0 - -1\n"
             "script kfl_Script_s 0\n",
         "line 5: script kfl_Script_s: row 0 is no script, method or script file"},
        {"tag of no room", head + objects + rooms + "tag map_z map_z\n",
         "line 5: tag of map_z: no room"},
        {"tag that is no file name", head + objects + rooms + "tag map_a ../map_a\n",
         "line 5: tag \"../map_a\" is no file name"},
        {"story text of no object", head + objects + rooms + "story map_a obj_z text_1\n",
         "line 5: story text of map_a by obj_z: no such room or object"},
        {"story key that is no file name", head + objects + rooms + "story map_a obj_a ..\n",
         "line 5: story key \"..\" is no file name"},
        {"story key with a comma", head + objects + rooms + "story map_a obj_a text,1\n",
         "line 5: story key \"text,1\" is no file name"},
        {"asset kind", head + "asset picture 0 -\n", "line 2: asset kind \"picture\""},
        {"asset twice", head + "asset sound 3 -\nasset sound 3 x\n",
         "line 3: asset index 3 is listed twice"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wadgen::Built built = wadgen::buildGameFile(c.text);
        EXPECT_FALSE(built.ok());
        // A refusal must come without any bytes, so a caller cannot write out a half-built file by
        // mistake.
        EXPECT_TRUE(built.bytes.empty());
        EXPECT_THAT(built.error, testing::HasSubstr(c.message));
    }
}

TEST(GameFile, OptionsThatContradictTheManifestAreRefused)
{
    struct Case
    {
        const char* what;
        wadgen::GameFileOptions options;
        std::string message;
    };
    // The two object types separate the two kinds of clash: `taken` has a new name at an index the
    // game uses, and `named` a name the game uses at index 5000.
    wadgen::GameObjectType taken;
    taken.index = obj_game_manager.index;
    taken.name = "obj_test";
    wadgen::GameObjectType named;
    named.index = 5000;
    named.name = "obj_player";
    wadgen::GameRoom badLayer;
    badLayer.name = "room_x";
    // The object is a real one, so the unknown layer is what gets refused.
    badLayer.instances.push_back({obj_player.index, 0, 0, "Instances_nowhere"});
    wadgen::GameRoom badEntry;
    badEntry.name = "room_y";
    // The layer is valid here and the fifth value names entry 0, for which room_y has no rows.
    badEntry.instances.push_back({obj_player.index, 0, 0, "Instances_obj", 0});
    wadgen::GameRoom badObject;
    badObject.name = "room_z";
    // The short form without a layer keeps the default one, so only the object index is at fault.
    badObject.instances.push_back({99999, 0, 0});
    // The braces fill the options in the order object types, rooms, first room; an empty pair
    // leaves that option unset.
    const Case cases[] = {
        {"object at a taken index", {{taken}, {}, {}}, "index 90 is obj_game_manager's"},
        {"object of a taken name", {{named}, {}, {}}, "obj_player: the name is taken"},
        {"unknown layer", {{}, {badLayer}, {}}, "on layer \"Instances_nowhere\""},
        {"entry without rows", {{}, {badEntry}, {}}, "names entry 0, which has no room creation"},
        {"unknown object", {{}, {badObject}, {}}, "object 99999, which is no object type"},
        {"unknown first room", {{}, {}, std::string("map_nowhere")}, "no room named map_nowhere"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The options are laid over the linked game's real manifest, which is why the first
        // message can name obj_game_manager as the owner of index 90.
        const wadgen::Built built = BuildGame(c.options);
        EXPECT_FALSE(built.ok());
        EXPECT_THAT(built.error, testing::HasSubstr(c.message));
    }
}

TEST(GameFile, WithoutRoomsOfItsOwnTheGameStartsInTheTestRoomAfterTheTables)
{
    const wadgen::Built built = BuildGame();
    ASSERT_TRUE(built.ok()) << built.error;
    const ReadRooms read = ReadBackRooms(built.bytes);
    const size_t tableRooms = RoomTable().size();
    // The rooms of the table keep the indices 0 to tableRooms - 1 and the test room is appended,
    // so its index equals tableRooms. The check is fatal because the lines below index by that
    // number.
    ASSERT_EQ(read.rooms.size(), tableRooms + 1);
    ASSERT_FALSE(read.order.empty());
    // The test room has the highest index yet stands first in the order: the order, not the index,
    // decides where the game starts.
    EXPECT_EQ(read.order[0], tableRooms) << "the test room comes first";
    EXPECT_EQ(read.order.size(), tableRooms + 1) << "every room is in the room order";
    const runner::RoomRecord& test = *read.rooms[tableRooms];
    EXPECT_EQ(test.name, "room_game_test");
    std::vector<int32_t> placed;
    for (const runner::RoomInstanceEntry& i : test.instances)
    {
        placed.push_back(i.objectIndex);
    }
    // ElementsAre compares the sequence as well as the contents, so the order in which the
    // instances are placed is fixed here too.
    EXPECT_THAT(placed, testing::ElementsAre(obj_game_manager.index, obj_camera_manager.index,
                                             obj_depth_sorter.index, obj_player.index));
    for (const RoomDecl& r : RoomTable())
    {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(read.rooms[static_cast<size_t>(r.index)]);
        const runner::RoomRecord& room = *read.rooms[static_cast<size_t>(r.index)];
        EXPECT_EQ(room.name, r.name);
        // The window's size, unless the room's layout makes it larger.
        const auto placement =
            std::find_if(RoomPlacements().begin(), RoomPlacements().end(),
                         [&](const RoomPlacement& p) { return std::strcmp(p.room, r.name) == 0; });
        // A layout without a width of its own has 0 or less there and counts as unsized, as does a
        // room without a placement. Both are then expected at 1920 x 1080.
        const bool sized = placement != RoomPlacements().end() && placement->width > 0;
        EXPECT_EQ(room.width, sized ? placement->width : 1920);
        EXPECT_EQ(room.height, sized ? placement->height : 1080);
        std::vector<std::string> layers;
        for (const auto& layer : room.layers)
        {
            layers.push_back(layer.name.value_or(""));
        }
        // The order of the layers matters as well as their names, and rooms that place nothing
        // have the same six.
        EXPECT_THAT(layers,
                    testing::ElementsAre("Instances_gui", "Instances_light", "Instances_effect",
                                         "Instances_obj", "Instances_prop", "Instances_handle"));
    }
}

namespace
{

// The instances layer whose ids lie last in the data file's ROOM chunk: its room, its layer and
// the file offset of its id count.
struct LastInstanceLayer
{
    size_t room = 0;
    size_t layer = 0;
    // 0 means that no instances layer was found. No real count can lie there, since a chunk's
    // contents come after the start of the file.
    uint32_t countAt = 0;
};

// Walks the raw bytes of the chunk, independently of the reader under test: a count of rooms with
// their offsets, in each room entry the offset of its layer list at 0x58, and there again a count
// with offsets. The offsets count from the start of the file, so they are used on `bytes`
// directly.
LastInstanceLayer FindLastInstanceLayer(const wadgen::Bytes& bytes, size_t roomData)
{
    using wadgen::test::u32At;
    LastInstanceLayer last;
    const uint32_t rooms = u32At(bytes, roomData);
    for (uint32_t r = 0; r < rooms; ++r)
    {
        // An offset of 0 marks an absent room or layer list. It turns into a count of 0, so the
        // inner loop does nothing and no bytes at the start of the file are taken for a room.
        const uint32_t entry = u32At(bytes, roomData + 4 + 4 * r);
        const uint32_t layers = entry != 0 ? u32At(bytes, entry + 0x58) : 0;
        const uint32_t count = layers != 0 ? u32At(bytes, layers) : 0;
        for (uint32_t l = 0; l < count; ++l)
        {
            const uint32_t layer = u32At(bytes, layers + 4 + 4 * l);
            // Between a layer's fixed part and its ids lie as many records of 12 bytes as the
            // number at 44 says. With two of them the id count is at layer + 48 + 24 = layer + 72.
            const uint32_t countAt = layer + 48 + 12 * u32At(bytes, layer + 44);
            // Type 2 is an instances layer. Keeping the largest offset picks the id count with the
            // fewest bytes of the chunk behind it, where a count that is too large soonest leaves
            // the chunk.
            if (u32At(bytes, layer + 8) == 2 && countAt > last.countAt)
            {
                last = {r, l, countAt};
            }
        }
    }
    return last;
}

// Has the signature that RunGameFile expects for filling the function table, and adds no rows of
// the fixture's.
void FillGameTable(runner::GameFunctionTable& table)
{
    runner::GameFunctionTable_Init(table);
}

}  // namespace

// A layer's instance ids lie in the ROOM chunk: a damaged id count is held to what the chunk
// holds after it, not to the rest of the file, whose bytes would each fourth become an id and
// an instance element at room start. The reader refuses the count the chunk cannot hold, and so
// does the runner's start-up, before it takes memory for the ids.
TEST(GameFile, ALayersInstanceIdCountIsHeldToTheRoomChunk)
{
    const wadgen::Built built = BuildGame();
    ASSERT_TRUE(built.ok()) << built.error;
    const auto chunks = wadgen::test::readContainer(built.bytes);
    ASSERT_TRUE(chunks);
    const wadgen::test::ChunkView* rooms = wadgen::test::findChunk(*chunks, "ROOM");
    ASSERT_NE(rooms, nullptr);
    const size_t chunkEnd = rooms->start + rooms->data.size();
    const LastInstanceLayer last = FindLastInstanceLayer(built.bytes, rooms->start);
    ASSERT_GT(last.countAt, 0u);
    const uint32_t shipped = wadgen::test::u32At(built.bytes, last.countAt);
    // Here `room` is space, not a map: how many ids of four bytes fit between the count and the
    // chunk's end. If the count began 40 bytes before the end, 36 bytes would follow it and 9 ids
    // would fit.
    const uint32_t room = static_cast<uint32_t>(chunkEnd - last.countAt - 4) / 4;
    ASSERT_GE(room, shipped);

    struct Case
    {
        const char* name;
        uint32_t count;
        bool reads;
    };
    // The second and third cases stand on either side of the limit. The second makes ids of
    // whatever bytes follow the real ones and must still be read, because the rule is about
    // fitting the chunk and not about what the ids mean. In the fourth, 21 in the third byte adds
    // 21 * 65536 = 1376256 to a small count.
    const Case cases[] = {
        {"the shipped count", shipped, true},
        {"every id the chunk holds after it", room, true},
        {"one id past the chunk's end", room + 1, false},
        // One damaged byte: what the runner once started on, taking hundreds of megabytes.
        {"21 in the count's third byte", shipped | (21u << 16), false},
        {"the largest count", 0x7FFFFFFF, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that the damage of one does not carry over into the next.
        wadgen::Bytes bytes = built.bytes;
        for (int b = 0; b < 4; ++b)
        {
            // Writes the count with its lowest byte first, as the file stores it: 0x00150004
            // becomes 04 00 15 00. The cast keeps the low eight bits of the shifted number.
            bytes[last.countAt + b] = static_cast<std::byte>(c.count >> (8 * b));
        }
        const auto read = runner::ReadRoomChunk(bytes, rooms->start,
                                                static_cast<uint32_t>(rooms->data.size()), 17);
        if (c.reads)
        {
            ASSERT_TRUE(read) << read.error().describe();
            EXPECT_EQ((*read)[last.room]->layers[last.layer].instanceIds.size(), c.count);
            continue;
        }
        // Fatal, since the line below may ask for the error only when the read has failed.
        ASSERT_FALSE(read.ok());
        // The full message is compared, so it has to name the damaged room and layer by index and
        // repeat the count as it was read.
        EXPECT_EQ(read.error().message, "ROOM: room " + std::to_string(last.room) + ": layer " +
                                            std::to_string(last.layer) + " instance id count " +
                                            std::to_string(c.count) + " does not fit the chunk");
    }

    // The runner's own start-up on the damaged byte ends with the reader's message.
    wadgen::Bytes bytes = built.bytes;
    // Offset 2 is the third byte of the count. With a shipped count below 65536 that byte was 0,
    // so the result equals shipped | (21u << 16), the number expected in the message.
    bytes[last.countAt + 2] = std::byte{21};
    // Makes sure that the example tells the two limits apart: the damaged count would still fit
    // the file as a whole, so a check against the file's size would let it pass and only the
    // chunk's end refuses it.
    ASSERT_LE(last.countAt + 4 + 4 * size_t(shipped | (21u << 16)), bytes.size())
        << "the damaged count fits the file";
    std::string printed;
    // The start-up has to end by itself with a code other than 0, and its printed text is captured
    // so that the reason can be checked too.
    const int code = runtest::RunGameFile(bytes, "data.win", &FillGameTable, &printed, nullptr, {},
                                          {"-headless"});
    EXPECT_NE(code, 0) << printed;
    EXPECT_NE(printed.find("layer " + std::to_string(last.layer) + " instance id count " +
                           std::to_string(shipped | (21u << 16)) + " does not fit the chunk"),
              std::string::npos)
        << printed;
}

TEST(GameFile, TheTablesRoomsPlaceTheInstancesOfTheirEntriesWithTheirIds)
{
    const wadgen::Built built = BuildGame();
    ASSERT_TRUE(built.ok()) << built.error;
    const ReadRooms read = ReadBackRooms(built.bytes);
    ASSERT_FALSE(RoomPlacements().empty());
    // Collects the highest id placed in any of the table's rooms, for the comparison with the test
    // room's ids at the end.
    int32_t last = 0;
    for (const RoomPlacement& p : RoomPlacements())
    {
        SCOPED_TRACE(p.room);
        // A placement knows its room by name while the data file is indexed by number, so the
        // table translates the one into the other.
        const auto decl =
            std::find_if(RoomTable().begin(), RoomTable().end(),
                         [&](const RoomDecl& r) { return std::strcmp(r.name, p.room) == 0; });
        ASSERT_NE(decl, RoomTable().end());
        const runner::RoomRecord& room = *read.rooms[static_cast<size_t>(decl->index)];
        ASSERT_EQ(room.instances.size(), p.instances.size());
        // The instances are compared position by position: besides the ids and codes, their order
        // in the room must be the layout's.
        for (size_t i = 0; i < p.instances.size(); ++i)
        {
            const runner::RoomInstanceEntry& placed = room.instances[i];
            EXPECT_EQ(placed.objectIndex, p.instances[i].object);
            EXPECT_EQ(placed.id, p.instances[i].id);
            EXPECT_EQ(placed.preCreationCode, p.instances[i].preCreationCode);
            EXPECT_EQ(placed.creationCode, p.instances[i].creationCode);
            // A layout's walls and switches are stretched.
            EXPECT_EQ(placed.xScale, static_cast<float>(p.instances[i].xscale));
            // The file holds the scales as floats, so the table's number is narrowed in the same
            // way before the exact comparison.
            EXPECT_EQ(placed.yScale, static_cast<float>(p.instances[i].yscale));
            // An instance's origin must lie inside its room, from 0 up to but not including the
            // width and the height.
            EXPECT_GE(placed.x, 0);
            EXPECT_LT(placed.x, room.width);
            EXPECT_GE(placed.y, 0);
            EXPECT_LT(placed.y, room.height);
            last = std::max(last, placed.id);
        }
    }
    // The test room's instances come after every placed id.
    for (const runner::RoomInstanceEntry& i : read.rooms[RoomTable().size()]->instances)
    {
        // Instances are addressed by id, so an id of the test room that repeated a placed one
        // would make two rooms' instances indistinguishable.
        EXPECT_GT(i.id, last);
    }
}

TEST(GameFile, RoomEntriesBecomeTheCodeOfThePlacedInstancesThatNameThem)
{
    // A row's number is its code. Entry 0 of map_a has a Create (code 1) and a PreCreate (code 2),
    // entry 1 has only a PreCreate (code 3), and code 4 belongs to an entry 0 too, but of map_b.
    // This shows that entries are looked up by room as well as by number.
    const std::string manifest =
        "manifest 1\n"
        "object 0 obj_a -1 -1 -1 0 1 0 0\n"
        "object 1 obj_b -1 -1 -1 0 1 0 0\n"
        "room 0 map_a\n"
        "room 1 map_b\n"
        "row 0 E kfl_Object_obj_a_Step_0 0 3 0 - -1\n"
        "row 1 R kfl_RoomCC_map_a_0_Create -1 0 -1 map_a 0\n"
        "row 2 R kfl_RoomCC_map_a_0_PreCreate -1 14 -1 map_a 0\n"
        "row 3 R kfl_RoomCC_map_a_1_PreCreate -1 14 -1 map_a 1\n"
        "row 4 R kfl_RoomCC_map_b_0_PreCreate -1 14 -1 map_b 0\n";
    wadgen::GameFileOptions options;
    wadgen::GameRoom room;
    room.name = "map_a";
    // After the layer come the entry, a pre-creation code and a creation code, with -1 for none.
    // The third instance names no entry and brings code 9 itself; the fourth names entry 0 but
    // gives pre-creation code 8 of its own.
    room.instances = {{0, 10, 20, "Instances_obj", 0},
                      {1, 30, 40, "Instances_gui", 1},
                      {0, 50, 60, "Instances_obj", -1, -1, 9},
                      {1, 70, 80, "Instances_obj", 0, 8}};
    options.rooms = {room};
    const wadgen::Built built = wadgen::buildGameFile(manifest, options);
    ASSERT_TRUE(built.ok()) << built.error;
    const ReadRooms read = ReadBackRooms(built.bytes);
    // A room in the options with a name from the manifest replaces that room at its index instead
    // of being added, so two rooms remain and not three.
    ASSERT_EQ(read.rooms.size(), 2u) << "map_a took the table room's place";
    EXPECT_EQ(read.order, (std::vector<uint32_t>{0, 1}));
    const runner::RoomRecord& a = *read.rooms[0];
    EXPECT_EQ(a.name, "map_a");
    struct Codes
    {
        int32_t pre, create;
    };
    // Entry 0 gives {2, 1}. Entry 1 has no Create row and gives {3, -1}. The instance without an
    // entry keeps its own {-1, 9}. In the last, its own 8 wins over the entry's 2, while the
    // creation code it left open still comes from the entry as 1.
    const Codes expected[] = {{2, 1}, {3, -1}, {-1, 9}, {8, 1}};
    ASSERT_EQ(a.instances.size(), std::size(expected));
    for (size_t i = 0; i < a.instances.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.instances[i].preCreationCode, expected[i].pre);
        EXPECT_EQ(a.instances[i].creationCode, expected[i].create);
    }
    // Each instance is on the layer it names; ids are unique.
    std::set<int32_t> ids;
    for (const auto& layer : a.layers)
    {
        for (const int32_t id : layer.instanceIds)
        {
            // insert fails on an id seen before, so an instance listed on two layers is caught as
            // well as two instances that share an id.
            EXPECT_TRUE(ids.insert(id).second);
        }
        if (layer.name == "Instances_gui")
        {
            EXPECT_EQ(layer.instanceIds, (std::vector<int32_t>{a.instances[1].id}));
        }
    }
    // Together with the uniqueness above, four ids mean that each of the four placed instances is
    // on exactly one layer.
    EXPECT_EQ(ids.size(), 4u);
    // An entry row alone creates nothing: map_b has code 4, but no instance names it.
    EXPECT_TRUE(read.rooms[1]->instances.empty()) << "map_b places nothing yet";
}
