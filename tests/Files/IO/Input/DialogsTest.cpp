// The dialog built-ins over a scripted person: answers of the modal forms, the input cleared
// after each dialog, the file choosers' filter, default extension and allow lists; and the
// rules for a text's number and a filter's parts.
#include "Entry/TempFolder.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/GameData.h"
#include "Files/Support/LoadSave.h"
#include "Host/Dialogs/Dialogs.h"
#include "Platform/OsQueries.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace dialogs_test
{

using namespace runner;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

using Answer = host::ScriptedDialogs::Answer;

// The scripted person is installed as the host of the modal dialogs under the title "Game". A test
// queues its answers, calls the built-ins by name, and then compares the results with the person's
// log.
class DialogBuiltins : public testing::Test
{
protected:
    // The function table is emptied before the registration so that nothing an earlier test
    // registered remains, and the input is cleared so that a key left down cannot disturb the
    // checks on held keys.
    void SetUp() override
    {
        FreeBuiltinFunctions();
        RegisterInteractionFunctions();
        SetModalDialogHost(&person, "Game", nullptr);
        IO_Clear();
        IO_ResetKeyMap();
        IO_Update();
    }
    void TearDown() override
    {
        // The host is taken away here because it points at a member of this fixture, which is
        // destroyed soon after TearDown.
        SetModalDialogHost(nullptr, std::string(), nullptr);
        FreeBuiltinFunctions();
        IO_Clear();
    }

    // The arguments are freed once the call is over, so tests can build string values inline. A
    // string result belongs to the caller, who frees it after reading. An unexpected error text
    // fails the test but the result is still returned.
    RValue Call(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = runner::test::CallBuiltin(name, args, &error);
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
        EXPECT_EQ(error, "") << name;
        return result;
    }

    host::ScriptedDialogs person;
};

// A value of another kind gives a marker text, so a wrong kind shows up as a failed comparison and
// is never read as a string. The value is not freed here.
std::string TextOf(const RValue& v)
{
    return GetValueKind(&v) == kKindString ? GetValueString(&v) : "<not a string>";
}

}  // namespace

TEST_F(DialogBuiltins, ModalFormsGiveTheAnswerAndClearTheInputAfter)
{
    // One answer is used up per dialog, in the order of the calls below: two for show_question,
    // two for get_integer, two for get_string. Adding a call in between shifts all later answers.
    person.answers = {Answer::Ok(),     Answer::Cancel(),    Answer::Ok("12abc"),
                      Answer::Cancel(), Answer::Ok("hello"), Answer::Cancel()};
    // Games before the second version read '#' as a line break.
    GameData().header.version2 = false;
    // The key event needs an IO_Update before it counts as held. The ASSERT proves that it is,
    // without which the check after the dialog would pass for nothing.
    IO_OnKeyDown('K', false);
    IO_Update();
    ASSERT_TRUE(IO_KeyDown('K'));

    EXPECT_EQ(Call("show_question", {StringValue("Sure?")}).real, 1.0);
    // A key held while the dialog was open is not held afterwards.
    EXPECT_FALSE(IO_KeyDown('K'));
    EXPECT_EQ(Call("show_question", {StringValue("Sure?")}).real, 0.0);

    // "12abc" is cut to its leading number, 12. Cancel gives undefined and not the default 5, so a
    // game can tell the two apart.
    RValue number = Call("get_integer", {StringValue("How many?"), Real(5)});
    EXPECT_EQ(GetValueKind(&number), kKindReal);
    EXPECT_EQ(number.real, 12.0);
    RValue cancelled = Call("get_integer", {StringValue("How many?"), Real(5)});
    EXPECT_EQ(GetValueKind(&cancelled), kKindUndefined);

    RValue typed = Call("get_string", {StringValue("Name"), StringValue("a#b")});
    EXPECT_EQ(TextOf(typed), "hello");
    FreeValue(&typed);
    RValue empty = Call("get_string", {StringValue("Name"), StringValue("")});
    EXPECT_EQ(TextOf(empty), "");
    FreeValue(&empty);

    // The default's '#' is a line break; the prompt is shown as it is.
    const std::vector<std::string> log = {
        "question: Game: Sure?",     "question: Game: Sure?",   "text: Game: How many? [5]",
        "text: Game: How many? [5]", "text: Game: Name [a\nb]", "text: Game: Name []",
    };
    EXPECT_EQ(person.log, log);
}

TEST_F(DialogBuiltins, FileChoosersAddTheExtensionCheckTheFileAndOpenTheSandbox)
{
    entrytest::TempFolder folder;
    const std::string existing = (folder.path() / "level.txt").string();
    std::ofstream(existing) << "1";
    const std::string bare = (folder.path() / "notes").string();
    const std::string missing = (folder.path() / "gone.txt").string();
    // The answers in call order: a save name without extension, an existing file to open, a file
    // that was never created, a cancel, and a save name that has its own extension.
    person.answers = {Answer::Ok(bare), Answer::Ok(existing), Answer::Ok(missing), Answer::Cancel(),
                      Answer::Ok(bare + ".dat")};

    RValue saved = Call("get_save_filename", {StringValue("Text files|*.txt"), StringValue("n")});
    EXPECT_EQ(TextOf(saved), bare + ".txt");
    // The allow list must hold the completed path, "notes.txt", and not the bare name the person
    // typed, since the completed one is what the game receives and will write.
    EXPECT_TRUE(FileAllowList_Contains(FileWriteAllowList(), bare + ".txt"));
    FreeValue(&saved);

    RValue opened =
        Call("get_open_filename_ext",
             {StringValue("Levels|*.txt;*.lvl|All|*.*"), StringValue("level"),
              StringValue(folder.path().string().c_str()), StringValue("Pick a level")});
    EXPECT_EQ(TextOf(opened), existing);
    EXPECT_TRUE(FileAllowList_Contains(FileReadAllowList(), existing));
    FreeValue(&opened);

    // Open needs an existing file; Cancel gives the empty string.
    for (int i = 0; i < 2; ++i)
    {
        // The first pass picks gone.txt, which does not exist, and the second is the cancel; the
        // game sees the same empty string for both.
        RValue none = Call("get_open_filename", {StringValue("Text files|*.txt"), StringValue("")});
        EXPECT_EQ(TextOf(none), "");
        FreeValue(&none);
    }
    // A name with an extension keeps it.
    RValue kept = Call("get_save_filename", {StringValue("Text files|*.txt"), StringValue("")});
    EXPECT_EQ(TextOf(kept), bare + ".dat");
    FreeValue(&kept);

    EXPECT_EQ(person.log[0], "save: : n [Text files *.txt]");
    EXPECT_EQ(person.log[1], "open: Pick a level: level [Levels *.txt *.lvl] [All *.*]");
}

TEST(FileDialogFilter, DefaultExtensionAndPairs)
{
    // The extension comes from the first pattern, so "*.png" wins over the later "*.*". "All|*"
    // has no dot to take one from, and "readme.txt" has no '|' and so no pattern part.
    const struct
    {
        const char* filter;
        const char* extension;
    } cases[] = {
        {"Text files|*.txt", "txt"},
        {"Images|*.png|All|*.*", "png"},
        {"All|*", ""},
        {"readme.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FileDialog_DefaultExtension(c.filter), c.extension) << c.filter;
    }
    const auto filters = FileDialog_ParseFilter("Docs|*.doc;*.txt|All|*.*");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Docs");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.doc", "*.txt"}));
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.*"}));
    EXPECT_TRUE(FileDialog_ParseFilter("").empty());
}

TEST(DialogText, NumberIsTheLeadingNumber)
{
    const struct
    {
        // In " -3.5e1x" the blank is skipped, the exponent counts and the x ends the number: -3.5
        // times 10 is -35. "0x10" is read as hexadecimal, and a text with no number gives 0.
        const char* text;
        double value;
    } cases[] = {{"12abc", 12}, {"abc", 0}, {"", 0}, {" -3.5e1x", -35}, {"0x10", 16}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(InputQuery_TextValue(c.text), c.value) << c.text;
    }
}

}  // namespace dialogs_test
