// The drawn dialog forms as a person works them: typing, editing keys, Tab between fields, the
// buttons by key and click, and the file form's completion and checks over a real folder; and the
// runner's dialogs without a window to draw in.
#include "Entry/TempFolder.h"
#include "Files/Debug/DialogForm.h"
#include "Files/Debug/DialogForms.h"
#include "Host/Window/KeyMap.h"
#include "Host/Window/Window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace dialog_form_test
{

using namespace runner;

namespace
{

// One input: a key press or typed text.
using Input = std::variant<int, std::string>;

// Plays the inputs into the form in order: an int goes to key() with a second argument of 0, a
// string goes to type() whole. Nothing is checked between inputs, so a test that needs to look at
// the form midway splits its list into several calls.
void Apply(DialogForm& form, const std::vector<Input>& inputs)
{
    for (const Input& input : inputs)
    {
        if (const int* key = std::get_if<int>(&input))
        {
            form.key(*key, 0);
        }
        else
        {
            form.type(std::get<std::string>(input));
        }
    }
}

// Turns a state into a word so that a failed EXPECT_STREQ prints "open" or "accepted" rather than
// a raw enum value. The "?" is returned just for a value outside the three enumerators.
const char* StateName(DialogFormState state)
{
    switch (state)
    {
        case DialogFormState::Open:
            return "open";
        case DialogFormState::Accepted:
            return "accepted";
        case DialogFormState::Cancelled:
            return "cancelled";
    }
    return "?";
}

constexpr int kBack = host::kVkBack;
constexpr int kDel = host::kVkDelete;
constexpr int kLeft = host::kVkLeft;
constexpr int kRight = host::kVkRight;
constexpr int kHome = host::kVkHome;
constexpr int kEnd = host::kVkEnd;
constexpr int kTab = host::kVkTab;
constexpr int kEnter = host::kVkReturn;
constexpr int kEsc = host::kVkEscape;

}  // namespace

TEST(DialogForm, TextFieldEditsLikeAnEditBox)
{
    struct Case
    {
        const char* name;
        std::vector<Input> inputs;
        DialogFormState state;
        // What fieldText(0) must hold after the last input, whether or not the form was answered.
        std::string text;
    };
    // One byte short of kTextFieldBytes. Typing "y" after it lands exactly on the limit and is
    // taken, while "yz" would go one byte over and is refused whole rather than cut to fit.
    const std::string full(DialogForm::kTextFieldBytes - 1, 'x');
    // Caret positions decide these results. For "insert", End then Left puts the caret between "i"
    // and "m", so "x" gives "Kixm". For "home and delete", Delete takes the "K", Right steps over
    // the "i", and "e" lands before the "m". The literal after \x7F is split because "c" is a hex
    // digit and would otherwise be read as part of the escape.
    const Case cases[] = {
        // The default starts selected: typing replaces it.
        {"replace", {std::string("Ann"), kEnter}, DialogFormState::Accepted, "Ann"},
        {"append", {kEnd, std::string("!")}, DialogFormState::Open, "Kim!"},
        {"insert", {kEnd, kLeft, std::string("x")}, DialogFormState::Open, "Kixm"},
        {"home and delete", {kHome, kDel, kRight, std::string("e")}, DialogFormState::Open, "iem"},
        {"selected goes", {kBack}, DialogFormState::Open, ""},
        {"backspace on empty", {kBack, kBack, kBack}, DialogFormState::Open, ""},
        {"delete at end", {kEnd, kDel}, DialogFormState::Open, "Kim"},
        // A character of two bytes goes with one backspace.
        {"code point",
         {kEnd, std::string("\xC3\xA9"), std::string("z"), kLeft, kBack},
         DialogFormState::Open,
         "Kimz"},
        {"controls dropped",
         {std::string("a\tb\x7F"
                      "c")},
         DialogFormState::Open,
         "abc"},
        {"fills up", {full, std::string("y")}, DialogFormState::Open, full + "y"},
        {"too long refused", {full, std::string("yz")}, DialogFormState::Open, full},
        // Cancel wipes what was typed.
        {"escape", {std::string("secret"), kEsc}, DialogFormState::Cancelled, ""},
        {"typing after the answer",
         {kEnter, std::string("late")},
         DialogFormState::Accepted,
         "Kim"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh form, since a selection, a caret position or an answer would
        // carry over into the next one.
        auto form = DialogForm::Text("Game", "Name?", "Kim");
        Apply(*form, c.inputs);
        EXPECT_STREQ(StateName(form->state()), StateName(c.state));
        EXPECT_EQ(form->fieldText(0), c.text);
    }
}

TEST(DialogForm, PasteTypesTheFirstLine)
{
    // Pasting replaces the selected "Kim", as typing does. The text ends at the first line break,
    // of either kind. "\nb" therefore has an empty first line, nothing is inserted and the default
    // stays. A tab inside the line is dropped as it is when typed.
    const struct
    {
        const char* pasted;
        const char* text;
    } cases[] = {{"one\ntwo", "one"}, {"a\r\nb", "a"}, {"\nb", "Kim"}, {"tab\tbed", "tabbed"}};
    for (const auto& c : cases)
    {
        auto form = DialogForm::Text("Game", "Name?", "Kim");
        form->paste(c.pasted);
        EXPECT_EQ(form->fieldText(0), c.text) << c.pasted;
    }
}

TEST(DialogForm, LoginTabsToTheMaskedPasswordAndCancelWipesBoth)
{
    auto form = DialogForm::Login("sam", "old");
    EXPECT_EQ(form->caption(), "Login");
    // Fatal on failure, because the next two lines index both fields.
    ASSERT_EQ(form->fields().size(), 2u);
    EXPECT_FALSE(form->fields()[0].masked);
    EXPECT_TRUE(form->fields()[1].masked);
    // Tab moves from the user name to the password and selects what is there, so "xy" replaces
    // "old" instead of being added to it.
    Apply(*form, {kTab, std::string("xy"), kEnter});
    EXPECT_EQ(form->state(), DialogFormState::Accepted);
    EXPECT_EQ(form->fieldText(0), "sam");
    EXPECT_EQ(form->fieldText(1), "xy");

    // Escape must also empty the user name, which was prefilled and never edited here.
    auto cancelled = DialogForm::Login("sam", "old");
    Apply(*cancelled, {kTab, std::string("xy"), kEsc});
    EXPECT_EQ(cancelled->state(), DialogFormState::Cancelled);
    EXPECT_EQ(cancelled->fieldText(0), "");
    EXPECT_EQ(cancelled->fieldText(1), "");
}

TEST(DialogForm, QuestionAndMessageTakeOnlyTheirButtons)
{
    struct Case
    {
        const char* name;
        bool question;
        std::vector<Input> inputs;
        DialogFormState state;
    };
    // Focus starts on the first button, Yes. One Tab reaches No, a second wraps back to Yes, and
    // Left and Right move between the two. Escape leaves both kinds of form open, so a button has
    // to be used to answer them.
    const Case cases[] = {
        {"yes by return", true, {kEnter}, DialogFormState::Accepted},
        {"escape ignored", true, {kEsc}, DialogFormState::Open},
        {"no by tab", true, {kTab, kEnter}, DialogFormState::Cancelled},
        {"no by arrow", true, {kTab, kLeft, kRight, kEnter}, DialogFormState::Cancelled},
        {"yes by space", true, {kTab, kTab, host::kVkSpace}, DialogFormState::Accepted},
        {"typing ignored", true, {std::string("n")}, DialogFormState::Open},
        {"message ok", false, {kEnter}, DialogFormState::Accepted},
        {"message escape", false, {kEsc}, DialogFormState::Open},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto form = c.question ? DialogForm::Question("Game", "Quit?")
                               : DialogForm::Message("Game", "Saved");
        Apply(*form, c.inputs);
        EXPECT_STREQ(StateName(form->state()), StateName(c.state));
    }
}

TEST(DialogForm, ClicksFollowTheDrawnLayout)
{
    auto form = DialogForm::Login("sam", "");
    // The layout is filled in by hand so that clicks can be tested without drawing. Rectangles are
    // x, y, width and height: the first button covers x from 10 up to 50, and the second starts at
    // 60.
    form->layout.panel = {0, 0, 200, 100};
    form->layout.fields = {{10, 10, 100, 12}, {10, 30, 100, 12}};
    form->layout.buttons = {{10, 70, 40, 14}, {60, 70, 40, 14}};
    // Falls in the second field, which runs from y 30 to 42, so the focus moves to the password
    // and the typed text goes there.
    form->click(50, 35);
    EXPECT_EQ(form->focusedField(), 1);
    form->type("pw");
    form->click(5, 5);  // the panel, nothing on it
    EXPECT_TRUE(form->open());
    form->click(59, 75);  // between the buttons
    EXPECT_TRUE(form->open());
    // The left edge belongs to the button: x 60 hits it where 59 did not. The second button
    // cancels, which wipes the password just typed.
    form->click(60, 75);
    EXPECT_EQ(form->state(), DialogFormState::Cancelled);
    EXPECT_EQ(form->fieldText(1), "");
}

TEST(DialogFormPattern, WildcardsAndCase)
{
    // "*.*" also takes a name without a dot, while "*.txt" does need its dot, so "txt" fails. "?"
    // stands for exactly one character. A semicolon does not separate patterns, so a list such as
    // "*.sav;*.dat" has to be split before matching.
    const struct
    {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.txt", "a.txt", true},
        {"*.txt", "A.TXT", true},
        {"*.TXT", "a.txt", true},
        {"*.txt", "a.txt.bak", false},
        {"*.txt", "txt", false},
        {"*.*", "README", true},
        {"*", "", true},
        {"?.png", "a.png", true},
        {"?.png", "ab.png", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"save??.dat", "save01.dat", true},
        {"*.sav;*.dat", "x.sav", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DialogForm_MatchPattern(c.pattern, c.name), c.match)
            << c.pattern << " " << c.name;
    }
}

class DialogFormFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // The names are chosen to overlap: two text files and the folder "levels" share the prefix
        // "level", "lemon.png" shares just "le", and the last one starts with a dot.
        for (const char* name : {"level1.txt", "level2.txt", "lemon.png", ".levelx.txt"})
        {
            std::ofstream(folder.path() / name) << "1";
        }
        std::filesystem::create_directory(folder.path() / "levels");
        // The single file in the folder, so completion inside "levels" has one possible result.
        std::ofstream(folder.path() / "levels" / "deep.txt") << "1";
        // Ends in a slash so that expected paths can be built by appending a name.
        root = folder.path().string() + "/";
    }

    // Builds a form over the test folder with the text filter first and the catch-all second. The
    // default extension is set for saving alone.
    std::unique_ptr<DialogForm> Form(bool save, const char* fileName)
    {
        host::FileDialogRequest request;
        request.save = save;
        request.filters = {{"Text files", {"*.txt"}}, {"All", {"*.*"}}};
        request.fileName = fileName;
        request.folder = folder.path().string();
        request.defaultExtension = save ? "txt" : "";
        return DialogForm::File(request);
    }

    entrytest::TempFolder folder;
    std::string root;
};

TEST_F(DialogFormFile, TabCompletesOverFoldersAndFilteredFiles)
{
    auto form = Form(false, "le");
    EXPECT_EQ(form->caption(), "Open");
    EXPECT_EQ(form->fieldText(0), root + "le");
    // "lemon.png" is not a text file and ".levelx.txt" does not start with "le".
    form->key(kTab, 0);
    // Three names match, so the text grows to their longest common prefix, "level", and the
    // matches are listed as candidates.
    EXPECT_EQ(form->fieldText(0), root + "level");
    EXPECT_EQ(form->candidates(),
              (std::vector<std::string>{"level1.txt", "level2.txt", "levels/"}));
    // With "levels" typed a single match is left. It is completed with its trailing slash and the
    // candidate list is emptied, so the next Tab looks inside the folder.
    Apply(*form, {std::string("s"), kTab});
    EXPECT_EQ(form->fieldText(0), root + "levels/");
    EXPECT_TRUE(form->candidates().empty());
    Apply(*form, {kTab});
    EXPECT_EQ(form->fieldText(0), root + "levels/deep.txt");

    // The other filter takes every file.
    auto all = Form(false, "lem");
    all->key(host::kVkDown, 0);
    EXPECT_EQ(all->filterLine(), "Type: All (*.*)");
    all->key(kTab, 0);
    EXPECT_EQ(all->fieldText(0), root + "lemon.png");
    // Without a match the typed text stays as it was and the notice says why nothing happened.
    auto none = Form(false, "zz");
    none->key(kTab, 0);
    EXPECT_EQ(none->fieldText(0), root + "zz");
    EXPECT_EQ(none->notice(), "No matching files");
}

TEST_F(DialogFormFile, OpenNeedsAFileAndAFolderIsOpenedNotChosen)
{
    auto form = Form(false, "missing.txt");
    form->key(kEnter, 0);
    EXPECT_TRUE(form->open());
    EXPECT_EQ(form->notice(), "File not found: missing.txt");

    // Eleven backspaces remove the eleven characters of "missing.txt" and leave the folder path in
    // place. Enter on a folder then moves into it and fills in its one file, so a second Enter is
    // needed to choose that file.
    Apply(*form, {kBack, kBack, kBack, kBack, kBack, kBack, kBack, kBack, kBack, kBack, kBack,
                  std::string("levels"), kEnter});
    EXPECT_TRUE(form->open());
    EXPECT_EQ(form->fieldText(0), root + "levels/deep.txt");

    Apply(*form, {kEnter});
    EXPECT_EQ(form->state(), DialogFormState::Accepted);
    EXPECT_EQ(form->chosenPath(), root + "levels/deep.txt");

    // A relative name is taken from the start folder.
    auto relative = Form(false, "");
    // The field starts with the folder path, so it is deleted from the front, one Delete per byte
    // of root. Extra presses on an empty field would do nothing.
    Apply(*relative, {kHome});
    for (size_t i = 0; i < root.size(); ++i)
    {
        relative->key(kDel, 0);
    }
    Apply(*relative, {std::string("levels/../level2.txt"), kEnter});
    // The path is normalized: "levels/.." cancels out and does not appear in the result.
    EXPECT_EQ(relative->chosenPath(), root + "level2.txt");
}

// The filter chosen in an answered save form is where the next save form offering it starts; an
// open form, a cancelled save form and a save form without that filter leave it alone.
TEST_F(DialogFormFile, ASaveFormStartsWithTheFilterLastChosenForSaving)
{
    // The remembered filter outlives the form that set it, so the steps below depend on their
    // order.
    auto chose = Form(true, "first");
    chose->key(host::kVkDown, 0);
    ASSERT_EQ(chose->filterLine(), "Type: All (*.*)");
    chose->key(kEnter, 0);
    ASSERT_EQ(chose->state(), DialogFormState::Accepted);

    EXPECT_EQ(Form(true, "next")->filterLine(), "Type: All (*.*)");
    EXPECT_EQ(Form(false, "next")->filterLine(), "Type: Text files (*.txt)");

    auto cancelled = Form(true, "other");
    cancelled->key(host::kVkUp, 0);
    Apply(*cancelled, {kEsc});
    ASSERT_EQ(cancelled->state(), DialogFormState::Cancelled);
    EXPECT_EQ(Form(true, "next")->filterLine(), "Type: All (*.*)");

    // Another game's list without it: the first filter. Choosing there keeps that one.
    host::FileDialogRequest images;
    images.save = true;
    images.filters = {{"Images", {"*.png"}}, {"Text files", {"*.txt"}}};
    images.folder = folder.path().string();
    EXPECT_EQ(DialogForm::File(images)->filterLine(), "Type: Images (*.png)");
    // The remembered choice is found by its pattern, not by its label or position: "Everything"
    // shares "*.*" with the earlier "All" and is picked although it is third in the list.
    images.filters.push_back({"Everything", {"*.*"}});
    EXPECT_EQ(DialogForm::File(images)->filterLine(), "Type: Everything (*.*)");

    // Replacing a file answers the form too; the text filter is kept again.
    auto replaced = Form(true, "level1");
    // This form starts on the second of two filters, so Down wraps round to the first.
    replaced->key(host::kVkDown, 0);
    ASSERT_EQ(replaced->filterLine(), "Type: Text files (*.txt)");
    Apply(*replaced, {kEnter});
    ASSERT_TRUE(replaced->open());
    replaced->type("y");
    ASSERT_EQ(replaced->state(), DialogFormState::Accepted);
    EXPECT_EQ(Form(true, "next")->filterLine(), "Type: Text files (*.txt)");
}

TEST_F(DialogFormFile, SaveAddsTheExtensionAndAsksBeforeReplacing)
{
    auto fresh = Form(true, "notes");
    EXPECT_EQ(fresh->caption(), "Save As");
    fresh->key(kEnter, 0);
    EXPECT_EQ(fresh->state(), DialogFormState::Accepted);
    EXPECT_EQ(fresh->chosenPath(), root + "notes.txt");

    auto existing = Form(true, "level1");
    existing->key(kEnter, 0);
    ASSERT_TRUE(existing->open());
    EXPECT_EQ(existing->notice(), "level1.txt already exists. Replace it?");
    EXPECT_EQ(existing->buttons()[0].label, "Yes");
    // No is the default; the form goes back to the name.
    existing->key(kEnter, 0);
    EXPECT_TRUE(existing->open());
    EXPECT_EQ(existing->buttons()[0].label, "Save");
    EXPECT_EQ(existing->notice(), "");
    // The question was withdrawn, so Enter asks it again, and this time typing "y" answers Yes.
    existing->key(kEnter, 0);
    existing->type("y");
    EXPECT_EQ(existing->state(), DialogFormState::Accepted);
    EXPECT_EQ(existing->chosenPath(), root + "level1.txt");

    // A name that already has an extension keeps it, even though the default is "txt".
    auto kept = Form(true, "photo.png");
    kept->key(kEnter, 0);
    EXPECT_EQ(kept->chosenPath(), root + "photo.png");

    auto nowhere = Form(true, "gone/notes");
    nowhere->key(kEnter, 0);
    EXPECT_TRUE(nowhere->open());
    EXPECT_EQ(nowhere->notice(), "Folder not found: " + root + "gone");

    auto cancelled = Form(true, "level1");
    // The first Escape withdraws the replace question and the second cancels the form itself,
    // leaving no chosen path.
    Apply(*cancelled, {kEnter, kEsc, kEsc});
    EXPECT_EQ(cancelled->state(), DialogFormState::Cancelled);
    EXPECT_EQ(cancelled->chosenPath(), "");
}

TEST(WindowDialogs, WithoutAWindowTheSystemDriverAnswersAndNeverPrintsThePassword)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // The wrapped stream driver writes its prompts to the temporary file, where the test can read
    // them back.
    const auto dialogs = MakeWindowDialogs(host::makeStreamDialogs(out));
    EXPECT_FALSE(dialogs->formsInWindow());
    EXPECT_FALSE(dialogs->getText("Game", "Name?", "Kim").has_value());
    EXPECT_FALSE(dialogs->getLogin("Login", "sam", "hunter2").has_value());
    host::FileDialogRequest request;
    request.fileName = "save1";
    EXPECT_FALSE(dialogs->chooseFile(request).has_value());

    // The same stream was just written to, and C requires a repositioning call before reading from
    // it.
    std::rewind(out);
    std::string printed;
    // The character is held as an int so that EOF stays distinct from every byte value.
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
    {
        printed += static_cast<char>(c);
    }
    std::fclose(out);
    EXPECT_NE(printed.find("Game: Name?"), std::string::npos) << printed;
    EXPECT_NE(printed.find("save1"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("hunter2"), std::string::npos) << printed;
}

}  // namespace dialog_form_test
