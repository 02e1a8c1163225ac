// INI files: the parser's rules, the order a file is written back in, and the ini_* built-ins
// with their one open file.
#include "FileBuiltinsFixture.h"
#include "Files/Base/IniFile.h"

namespace ini_file_test
{

using namespace runner;
using namespace filestest;

namespace
{

// Every section and key in list order, as "[s] k=v" words.
std::string Listing(const IniFile& file)
{
    std::string text;
    for (const IniSection& s : file.Sections())
    {
        text += "[" + s.name + "]";
        for (const IniKey& k : s.keys)
        {
            text += " " + k.key + "=" + k.value;
        }
        text += ";";
    }
    return text;
}

class IniBuiltins : public FileBuiltins
{};

}  // namespace

TEST(IniParse, KeysValuesAndCommentsFollowTheFormatRules)
{
    struct Case
    {
        const char* text;
        const char* listing;
    };
    const Case cases[] = {
        {"[a]\nx=1\n", "[a] x=1;"},
        // Unquoted values lose trailing blanks and comments; quoted ones are kept exactly.
        {"[a]\nv = hello  ; note\n", "[a] v=hello;"},
        {"[a]\nv=b#c\n", "[a] v=b;"},
        {"[a]\nq = '  spaced  ' rest\n", "[a] q=  spaced  ;"},
        {"[a]\nq=\"open\n", "[a] q=open;"},
        // A key whose '=' is followed by a line end, or only a comment, is dropped.
        {"[a]\nk=\nnext=2\n", "[a] next=2;"},
        {"[a]\nk= ; comment\nnext=2\n", "[a] next=2;"},
        // '=' at the very end stores an empty value; a line starting with '=' an empty key.
        {"[a]\nk=", "[a] k=;"},
        {"[a]\n=v\n", "[a] =v;"},
        // Blanks before '=' go; the key keeps inner spaces.
        {"[a]\n my key \t= 3\n", "[a] my key=3;"},
        // Text before the first header is ignored; so is a file without a whole header.
        {"x=1\n[a]\ny=2\n", "[a] y=2;"},
        {"x=1\n", ""},
        {"[a\nx=1\n", ""},
        {"", ""},
        // A '[' without ']' later on ends the parse there.
        {"[a]\nx=1\n[b\ny=2\n", "[a] x=1;"},
        // Section names are kept untrimmed; comments and CR LF line ends are skipped.
        {"; head\r\n[ s ]\r\n# c\r\nx=1\r\n", "[ s ] x=1;"},
        // A byte-order mark is skipped.
        {"\xEF\xBB\xBF[a]\nx=1\n", "[a] x=1;"},
        // Sections and keys go to the head of their lists.
        {"[a]\nx=1\ny=2\n[b]\nz=3\n", "[b] z=3;[a] y=2 x=1;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Listing(IniFile::FromText(c.text)), c.listing);
    }
}

TEST(IniParse, LookupsTakeTheLaterKeyAndTheLaterSection)
{
    IniFile file = IniFile::FromText("[s]\nk=first\nk=second\n[t]\nu=1\n[s]\nother=x\n");
    // The later [s] comes first, and it alone is searched.
    EXPECT_EQ(file.FindKey("s", "k"), nullptr);
    EXPECT_EQ(file.GetString("s", "other", "-"), "x");
    IniFile keys = IniFile::FromText("[s]\nk=first\nk=second\n");
    EXPECT_EQ(keys.GetString("s", "k", "-"), "second");
    EXPECT_EQ(keys.GetString("s", "missing", "-"), "-");
    // Both lines are written back, in reverse.
    EXPECT_EQ(keys.Serialise(), "[s]\r\nk=\"second\"\r\nk=\"first\"\r\n");
}

TEST(IniParse, WritingBackReversesTheOrderAndQuotesEveryValue)
{
    IniFile file = IniFile::FromText("[a]\nx=1\n[b]\ny=2\n");
    EXPECT_EQ(file.Serialise(), "[b]\r\ny=\"2\"\r\n[a]\r\nx=\"1\"\r\n");
    file.SetValue("c", "n", "new");
    file.SetValue("a", "w", "v");
    EXPECT_EQ(file.Serialise(),
              "[c]\r\nn=\"new\"\r\n[b]\r\ny=\"2\"\r\n[a]\r\nw=\"v\"\r\nx=\"1\"\r\n");
    // Nothing is escaped: a quote inside a value reads back differently.
    IniFile quoted = IniFile::FromText("[a]\r\n");
    quoted.SetValue("a", "q", "say \"hi\"");
    const std::string text = quoted.Serialise();
    EXPECT_EQ(text, "[a]\r\nq=\"say \"hi\"\"\r\n");
    EXPECT_EQ(IniFile::FromText(text).GetString("a", "q", "-"), "say ");
    EXPECT_TRUE(file.DeleteKey("a", "x"));
    EXPECT_FALSE(file.DeleteKey("a", "x"));
    EXPECT_TRUE(file.DeleteSection("b"));
    EXPECT_FALSE(file.DeleteSection("b"));
    EXPECT_EQ(file.Serialise(), "[c]\r\nn=\"new\"\r\n[a]\r\nw=\"v\"\r\n");
}

TEST_F(IniBuiltins, ValuesAreWrittenAtCloseInTheSaveFolder)
{
    Write(program / "option", "[video]\nscale=2\n");
    Number("ini_open", {Str("option")});
    EXPECT_EQ(Text("ini_read_string", {Str("video"), Str("scale"), Str("1")}), "2");
    EXPECT_EQ(Number("ini_read_real", {Str("video"), Str("scale"), Num(1)}), 2);
    EXPECT_EQ(Text("ini_read_string", {Str("video"), Str("none"), Num(7)}), "7");
    EXPECT_EQ(Number("ini_read_real", {Str("video"), Str("none"), Num(0.5)}), 0.5);
    Number("ini_write_real", {Str("audio"), Str("volume"), Num(1)});
    Number("ini_write_string", {Str("audio"), Str("name"), Str("loud")});
    EXPECT_EQ(Number("ini_key_exists", {Str("audio"), Str("volume")}), 1);
    EXPECT_EQ(Number("ini_section_exists", {Str("audio")}), 1);
    EXPECT_FALSE(fs::exists(save / "option"));
    const std::string closed = Text("ini_close");
    const std::string expected =
        "[audio]\r\nname=\"loud\"\r\nvolume=\"1.000000\"\r\n[video]\r\nscale=\"2\"\r\n";
    EXPECT_EQ(closed, expected);
    EXPECT_EQ(Read(save / "option"), expected);
    EXPECT_EQ(Read(program / "option"), "[video]\nscale=2\n");

    // The save folder's copy is read from now on.
    Number("ini_open", {Str("option")});
    EXPECT_EQ(Number("ini_read_real", {Str("audio"), Str("volume"), Num(0)}), 1);
    Number("ini_key_delete", {Str("audio"), Str("name")});
    Number("ini_section_delete", {Str("video")});
    EXPECT_EQ(Number("ini_key_exists", {Str("audio"), Str("name")}), 0);
    EXPECT_EQ(Number("ini_section_exists", {Str("video")}), 0);
    Text("ini_close");
    EXPECT_EQ(Read(save / "option"), "[audio]\r\nvolume=\"1.000000\"\r\n");
}

TEST_F(IniBuiltins, TheFlushCommandWritesAndKeepsTheFileOpen)
{
    Number("ini_open", {Str("slot")});
    Number("ini_write_string", {Str("s"), Str("k"), Str("v")});
    Number("ini_write_string", {Str("SYSTEM_COMMAND"), Str("INI_FILE_FLUSH"), Str("NOW")});
    EXPECT_EQ(Read(save / "slot"), "[s]\r\nk=\"v\"\r\n");
    // The command itself is not stored, and the file stays open.
    EXPECT_EQ(Number("ini_section_exists", {Str("SYSTEM_COMMAND")}), 0);
    EXPECT_EQ(Text("ini_read_string", {Str("s"), Str("k"), Str("")}), "v");
    // Nothing changed since the flush: the close does not write again.
    Write(save / "slot", "changed outside");
    Text("ini_close");
    EXPECT_EQ(Read(save / "slot"), "changed outside");
}

TEST_F(IniBuiltins, OneOpenFileAtATime)
{
    // Opening another file writes the changed one first; an empty name keeps it open.
    Number("ini_open", {Str("a.ini")});
    Number("ini_write_real", {Str("s"), Str("k"), Num(2.5)});
    Number("ini_open", {Str("")});
    EXPECT_EQ(Number("ini_key_exists", {Str("s"), Str("k")}), 1);
    Number("ini_open_from_string", {Str("[m]\nx=3\n")});
    EXPECT_EQ(Read(save / "a.ini"), "[s]\r\nk=\"2.500000\"\r\n");
    EXPECT_EQ(Number("ini_read_real", {Str("m"), Str("x"), Num(0)}), 3);
    // A file from a string is never written; a value that is no number reads as 0.
    Number("ini_write_string", {Str("m"), Str("word"), Str("abc")});
    EXPECT_EQ(Number("ini_read_real", {Str("m"), Str("word"), Num(9)}), 0);
    EXPECT_EQ(Text("ini_close"), "[m]\r\nword=\"abc\"\r\nx=\"3\"\r\n");
    EXPECT_EQ(Text("ini_close"), "");

    // The entries of compiled game code work on the same file.
    File_IniOpen("direct.ini");
    File_IniWriteReal("s", "k", 4);
    EXPECT_EQ(File_IniReadReal("s", "k", 0), 4);
    EXPECT_EQ(File_IniReadReal("s", "none", -1), -1);
    File_IniOpenFromString("[z]");
    EXPECT_EQ(Read(save / "direct.ini"), "[s]\r\nk=\"4.000000\"\r\n");
}

TEST_F(IniBuiltins, WithoutAnOpenFileEachBuiltinRaisesItsError)
{
    struct Case
    {
        const char* name;
        int args;
        const char* error;
    };
    const Case cases[] = {
        {"ini_read_string", 3, "Trying to read from undefined INI file"},
        {"ini_read_real", 3, "Trying to read from undefined INI file"},
        {"ini_key_exists", 2, "Trying to read from undefined INI file"},
        {"ini_section_exists", 1, "Trying to read from undefined INI file"},
        {"ini_write_string", 3, "Trying to write to undefined INI file"},
        {"ini_write_real", 3, "Trying to write to undefined INI file"},
        {"ini_key_delete", 2, "Trying to change undefined INI file"},
        {"ini_section_delete", 1, "Trying to change undefined INI file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<RValue> args;
        for (int i = 0; i < c.args; ++i)
        {
            args.push_back(Num(1));
        }
        EXPECT_EQ(Error(c.name, std::move(args)), c.error);
    }
    // With errors suppressed, ini_read_real gives its default.
    SuppressedErrorScope quiet;
    EXPECT_EQ(Call("ini_read_real", {Str("s"), Str("k"), Num(6)}).number, 6);
}

TEST_F(IniBuiltins, AFailedWriteKeepsTheChangesForTheNextTry)
{
    // A folder in the way of the file makes the write fail.
    fs::create_directories(save / "blocked.ini");
    IniFile file(std::string("blocked.ini"), true);
    file.SetValue("s", "k", "v");
    DebugLines([&] { file.Serialise(); });
    EXPECT_TRUE(file.Dirty());
    fs::remove(save / "blocked.ini");
    file.Serialise();
    EXPECT_FALSE(file.Dirty());
    EXPECT_EQ(Read(save / "blocked.ini"), "[s]\r\nk=\"v\"\r\n");
}

}  // namespace ini_file_test
