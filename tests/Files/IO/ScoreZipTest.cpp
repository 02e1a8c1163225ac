// The high-score table and its "hiscore.dat", zip extraction into the save folder, and the
// command-line parameters and environment.
#include "FileBuiltinsFixture.h"
#include "Files/Function/ProgramServices.h"
#include "Files/Run/Run_Score.h"
#include "Files/Support/Support_Zip.h"

#include <zip.h>

namespace score_zip_test
{

using namespace runner;
using namespace filestest;

namespace
{

// Copies by length, so zero bytes survive and the result can be compared with expectations joined
// together as strings.
std::string Bytes(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Writes the lowest byte first by shifting, whatever the byte order of the machine: 168 gives the
// byte 0xA8 and then three zeros, and 300 gives 0x2C, 0x01, 0, 0.
std::string U32(uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
    {
        out += static_cast<char>(v >> (8 * i));
    }
    return out;
}

// The table's places as "name:score" words.
std::string Places()
{
    std::string text;
    // Places count from 1, not 0. Each word ends in a space, the last one too, so expectations
    // must carry that trailing space.
    for (int place = 1; place <= kScorePlaces; ++place)
    {
        text += Score_GetName(place) + ":" + std::to_string(Score_GetValue(place)) + " ";
    }
    return text;
}

// Spelled out without the score functions, so that a mistake in them cannot slip into the
// expectation as well.
const std::string kDefaultPlaces = [] {
    std::string text;
    for (int i = 0; i < kScorePlaces; ++i)
    {
        text += "<nobody>:0 ";
    }
    return text;
}();

class Scores : public FileBuiltins
{
protected:
    void SetUp() override
    {
        // The base set-up must run first, because Score_Load reads from the folders it prepares.
        // The table belongs to the runner and not to the fixture, so Score_Init is needed to drop
        // what an earlier test entered.
        FileBuiltins::SetUp();
        Score_Init();
        Score_Load();
    }
};

// Writes a zip archive with libzip: folders for names ending in '/', files for the others.
void MakeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // An assertion that fails here returns from this helper only; the calling test is marked as
    // failed but runs on.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : entries)
    {
        // Looking at the last character requires a name that is not empty.
        if (name.back() == '/')
        {
            ASSERT_GE(zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // The final 0 leaves the data in the caller's hands. The archive is written in zip_close,
        // so the buffers in entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

}  // namespace

TEST_F(Scores, EntriesGoAboveLowerScoresAndBelowEqualOnes)
{
    EXPECT_EQ(Places(), kDefaultPlaces);
    // The empty places already hold 0 and an equal score goes below them, so this entry finds no
    // place and the table is not marked as changed.
    Score_Add("zero", 0);
    EXPECT_FALSE(Score_Changed());
    Score_Add("a", 5);
    Score_Add("b", 9);
    Score_Add("c", 5);
    EXPECT_TRUE(Score_Changed());
    // Each of these words has four characters, so the first 12 cover three places. The entry c
    // comes after a, which had the same score first.
    EXPECT_EQ(Places().substr(0, 12), "b:9 a:5 c:5 ");
    EXPECT_EQ(Score_GetName(4), "<nobody>");
    // The sevens go in below 9 and above both fives, and push the fives out. After nine of them
    // the table is full, and the tenth no longer fits.
    for (int i = 0; i < 10; ++i)
    {
        Score_Add("x", 7);
    }
    // Ten places only: the lowest fell out, and a score not above place 10 is not entered.
    EXPECT_EQ(Score_GetValue(1), 9);
    EXPECT_EQ(Score_GetValue(10), 7);
    // A score equal to the one in place 10 would belong in place 11, so it is dropped and the name
    // there stays x.
    Score_Add("y", 7);
    EXPECT_EQ(Score_GetName(10), "x");
    // Places outside 1 to 10 are answered with an empty name and a score of 0.
    EXPECT_EQ(Score_GetName(0), "");
    EXPECT_EQ(Score_GetValue(11), 0);
    Score_Clear();
    EXPECT_EQ(Places(), kDefaultPlaces);
}

TEST_F(Scores, TheDefaultFileIs168Bytes)
{
    // The number is the size of the whole file: 8 bytes for the mark and the size itself, then ten
    // entries of 4 + 8 + 4 bytes, so 8 + 160 = 168.
    std::string expected = "HISC" + U32(168);
    for (int i = 0; i < kScorePlaces; ++i)
    {
        expected += U32(8) + "<nobody>" + U32(0);
    }
    EXPECT_EQ(Bytes(Score_Serialise()), expected);

    // A name of 5 bytes is padded with three 0xF0 bytes.
    Score_Add("abcde", 3);
    const std::string bytes = Bytes(Score_Serialise());
    // The first entry starts after the 8 header bytes. Names are filled up to a multiple of four,
    // so 5 becomes 8 and the entry takes 4 + 8 + 4 = 16 bytes; the stored length stays 5, which
    // lets a reader drop the filler.
    EXPECT_EQ(bytes.substr(8, 16), U32(5) + "abcde\xF0\xF0\xF0" + U32(3));
    // It takes the place of a default entry of the same size.
    EXPECT_EQ(bytes.substr(4, 4), U32(168));
}

TEST_F(Scores, TheTableIsSavedWhenChangedAndReadBack)
{
    // Nothing was entered since loading, so saving must not create a file.
    Score_Save();
    EXPECT_FALSE(fs::exists(save / "hiscore.dat"));
    Score_Add("me", 42);
    Score_Save();
    EXPECT_FALSE(Score_Changed());
    EXPECT_EQ(Read(save / "hiscore.dat"), Bytes(Score_Serialise()));
    // Empties the table in memory, so that the values checked below can come only from the file.
    Score_Init();
    Score_Load();
    EXPECT_EQ(Score_GetName(1), "me");
    EXPECT_EQ(Score_GetValue(1), 42);
    EXPECT_EQ(Score_GetName(2), "<nobody>");

    // A save that cannot be written keeps the table marked for the next try.
    fs::remove(save / "hiscore.dat");
    // A folder under the file's own name makes the write fail. It is empty, so the plain remove
    // further down can take it away again.
    fs::create_directories(save / "hiscore.dat");
    Score_Add("you", 50);
    DebugLines([] { Score_Save(); });
    EXPECT_TRUE(Score_Changed());
    fs::remove(save / "hiscore.dat");
    Score_Save();
    EXPECT_FALSE(Score_Changed());
    EXPECT_TRUE(fs::is_regular_file(save / "hiscore.dat"));
}

TEST_F(Scores, DamagedFilesLeaveTheTableAsFarAsTheyCannotBeRead)
{
    // One complete entry of 12 bytes: a length of 2, the name with two filler bytes, and the
    // score. The sums below count it as 12 after the 8 header bytes.
    const std::string good = U32(2) + "ok\xF0\xF0" + U32(77);
    struct Case
    {
        std::string bytes;
        std::string first;  // place 1 afterwards
        std::string second;
    };
    // Damage in the header leaves the whole table at its defaults, while damage further on keeps
    // the entries read before it. In the last case the second entry has a length and a name but no
    // score, so it is not taken even in part: place 2 still shows the default.
    const Case cases[] = {
        {"HISX" + U32(8), "<nobody>:0", "<nobody>:0"},
        {"HIS", "<nobody>:0", "<nobody>:0"},
        // The stored length is longer than the file.
        {"HISC" + U32(400) + good, "<nobody>:0", "<nobody>:0"},
        // The second name is longer than 256 bytes: reading stops there.
        {"HISC" + U32(8 + 12 + 4) + good + U32(300), "ok:77", "<nobody>:0"},
        // An entry without a name.
        {"HISC" + U32(8 + 12 + 8) + good + U32(0) + U32(0), "ok:77", ":0"},
        // The stored length ends inside the second entry.
        {"HISC" + U32(8 + 12 + 6) + good + U32(2) + "zz", "ok:77", "<nobody>:0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.first + " " + c.second);
        Write(save / "hiscore.dat", c.bytes);
        // Puts the defaults back before each file; otherwise ok:77 from one case would still stand
        // in the next.
        Score_Init();
        Score_Load();
        EXPECT_EQ(Score_GetName(1) + ":" + std::to_string(Score_GetValue(1)), c.first);
        EXPECT_EQ(Score_GetName(2) + ":" + std::to_string(Score_GetValue(2)), c.second);
        // Loading does not count as a change, even from a damaged file, so a save straight
        // afterwards would write nothing over it.
        EXPECT_FALSE(Score_Changed());
    }
}

TEST_F(Scores, ZipArchivesExtractTheirFilesAndRefuseEscapingEntries)
{
    const fs::path archive = program / "pack.zip";
    MakeZip(archive, {{"dir/", ""},
                      {"dir/a.txt", "alpha"},
                      {"b.txt", "beta"},
                      {"../evil.txt", "no"},
                      {"/abs.txt", "no"},
                      {"dir/../../up.txt", "no"},
                      {"empty.txt", ""}});
    double entries = 0;
    DebugLines([&] { entries = Number("zip_unzip", {Str("pack.zip"), Str("unpacked")}); });
    // The count is that of the archive's entries and not of the files written: the folder, the
    // three refused names and the empty file are all included.
    EXPECT_EQ(entries, 7);
    EXPECT_EQ(Read(save / "unpacked/dir/a.txt"), "alpha");
    EXPECT_EQ(Read(save / "unpacked/b.txt"), "beta");
    // From the folder unpacked, ../evil.txt and dir/../../up.txt would both land one level higher,
    // directly in the save folder, so that is where the test looks for them.
    EXPECT_FALSE(fs::exists(save / "evil.txt"));
    EXPECT_FALSE(fs::exists(save / "up.txt"));
    EXPECT_FALSE(fs::exists(root / "evil.txt"));
    // An entry of zero bytes is counted but leaves no file behind.
    EXPECT_FALSE(fs::exists(save / "unpacked/empty.txt"));

    // The example of a folder and two files gives 3.
    MakeZip(save / "small.zip", {{"f/", ""}, {"f/1", "1"}, {"2", "2"}});
    // This archive lies in the save folder while the first one lay in the program folder, so both
    // places are searched for the name.
    EXPECT_EQ(Number("zip_unzip", {Str("small.zip"), Str("small")}), 3);
    EXPECT_EQ(Read(save / "small/f/1"), "1");

    // Something that is no archive gives 0.
    Write(save / "fake.zip", "not a zip");
    DebugLines([&] {
        EXPECT_EQ(Number("zip_unzip", {Str("fake.zip"), Str("x")}), 0);
        EXPECT_EQ(Number("zip_unzip", {Str("missing.zip"), Str("x")}), 0);
    });
    // The backslash counts as a separator, which makes the middle part a step upwards. In the next
    // name ..b is an ordinary part that merely begins with two dots.
    EXPECT_FALSE(Zip_EntryNameIsSafe("a\\..\\b"));
    EXPECT_TRUE(Zip_EntryNameIsSafe("a/..b/c"));
}

// Entries that cannot be read are left out with a line that names them and says why; the count
// is still the archive's entries.
TEST_F(Scores, ZipEntriesLeftOutAreLogged)
{
    struct Entry
    {
        const char* name;
        zip_int32_t compression;
        zip_uint16_t encryption;
    };
    std::vector<Entry> entries = {{"plain.txt", ZIP_CM_DEFLATE, ZIP_EM_NONE},
                                  {"stored.txt", ZIP_CM_STORE, ZIP_EM_NONE},
                                  {"lzma.txt", ZIP_CM_STORE, ZIP_EM_NONE}};
    for (zip_uint16_t method : {ZIP_EM_TRAD_PKWARE, ZIP_EM_AES_256})
    {
        // Asks libzip whether this build can encrypt with the method. The archive therefore has
        // three to five entries, and the checks below use the list's size instead of a fixed
        // number.
        if (zip_encryption_method_supported(method, 1) != 0)
        {
            entries.push_back(
                {method == ZIP_EM_AES_256 ? "aes.txt" : "pkware.txt", ZIP_CM_DEFLATE, method});
        }
    }
    // Shared by all the sources without being copied, so it must live until the archive is closed.
    const std::string data = "the same text in every entry";
    int error = 0;
    zip_t* archive = zip_open((program / "mixed.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const Entry& e : entries)
    {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, e.name, source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        ASSERT_EQ(
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), e.compression, 0),
            0);
        // The password is needed to write the entry. The call to zip_unzip passes none, so such
        // entries are expected to be left out.
        if (e.encryption != ZIP_EM_NONE)
        {
            ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                              e.encryption, "secret"),
                      0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
    // lzma.txt is marked as compressed with LZMA (method 14) in its local and central headers,
    // as an archiver with LZMA writes it; Debian's libzip reads no LZMA.
    std::string bytes = Read(program / "mixed.zip");
    for (const std::string& signature : {std::string("PK\x03\x04"), std::string("PK\x01\x02")})
    {
        // The third signature byte tells the two header kinds apart. The central header has two
        // more bytes before the method and a longer fixed part, so the method sits at 10 instead
        // of 8 and the name at 46 instead of 30.
        const size_t methodAt = signature[2] == '\x03' ? 8 : 10;
        const size_t nameAt = signature[2] == '\x03' ? 30 : 46;
        for (size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 4))
        {
            // Limits the change to the one entry, since each entry in the archive has both
            // headers.
            if (bytes.compare(at + nameAt, 8, "lzma.txt") == 0)
            {
                // The method is a two-byte number with its low byte first. The entry was stored
                // with method 0, so its high byte is already 0 and one byte is enough. Its data
                // stays uncompressed, which does not matter as long as the method itself is
                // refused.
                bytes[at + methodAt] = 14;
            }
        }
    }
    Write(program / "mixed.zip", bytes);

    double count = 0;
    const std::string log = DebugLines([&] {
        count = Number("zip_unzip", {Str("mixed.zip"), Str("out")});
    });
    EXPECT_EQ(count, static_cast<double>(entries.size()));
    for (const Entry& e : entries)
    {
        SCOPED_TRACE(e.name);
        // What this libzip reads is written; what it cannot is named in the log.
        const bool readable = e.encryption == ZIP_EM_NONE && std::strcmp(e.name, "lzma.txt") != 0;
        EXPECT_EQ(fs::exists(save / "out" / e.name), readable);
        if (readable)
        {
            EXPECT_EQ(Read(save / "out" / e.name), data);
        }
        // Checks both directions: an entry left out must be named in the log, and one that was
        // written must not be. The reason after the colon is not compared.
        EXPECT_EQ(
            log.find(std::string("UNZIP: leaving out entry ") + e.name + ": ") != std::string::npos,
            !readable)
            << log;
    }
}

TEST_F(Scores, ParametersAndEnvironment)
{
    // Static, so that the lambda below can use it without a capture and the reference it returns
    // stays valid after the call.
    static std::vector<std::string> list;
    list = {"runner", "-game", "x.win"};
    // The services are shared by the whole program, so the old set is kept and put back once the
    // parameters have been checked.
    const ProgramServices saved = g_programServices;
    g_programServices.parameters = []() -> const std::vector<std::string>& { return list; };
    EXPECT_EQ(Number("parameter_count"), 3);
    // Indexes start at 0 with the program's name, which the count of 3 includes. The last valid
    // index is therefore 2, and both -1 and 3 give an empty text.
    EXPECT_EQ(Text("parameter_string", {Num(1)}), "-game");
    EXPECT_EQ(Text("parameter_string", {Num(-1)}), "");
    EXPECT_EQ(Text("parameter_string", {Num(3)}), "");
    g_programServices = saved;

    ::setenv("RUNNER_FILES_TEST", "v\xC3\xA4lue", 1);
    // The name is read when the call is made, and the two bytes of the UTF-8 letter come back
    // unchanged. A variable that is not set gives an empty text, as does an undefined argument.
    EXPECT_EQ(Text("environment_get_variable", {Str("RUNNER_FILES_TEST")}), "v\xC3\xA4lue");
    ::unsetenv("RUNNER_FILES_TEST");
    EXPECT_EQ(Text("environment_get_variable", {Str("RUNNER_FILES_TEST")}), "");
    RValue undefined{};
    SetUndefined(&undefined);
    EXPECT_EQ(Text("environment_get_variable", {undefined}), "");
}

TEST_F(Scores, TheFileGroupRegistersItsBuiltinsInOrder)
{
    // The position in this list is the position of registration, so a builtin that is added or
    // moved has to be entered here at the same place.
    const char* const names[] = {"file_bin_open",
                                 "file_bin_rewrite",
                                 "file_bin_close",
                                 "file_bin_position",
                                 "file_bin_size",
                                 "file_bin_seek",
                                 "file_bin_read_byte",
                                 "file_bin_write_byte",
                                 "file_text_open_read",
                                 "file_text_open_write",
                                 "file_text_open_append",
                                 "file_text_open_from_string",
                                 "file_text_close",
                                 "file_text_read_string",
                                 "file_text_read_real",
                                 "file_text_readln",
                                 "file_text_eof",
                                 "file_text_eoln",
                                 "file_text_write_string",
                                 "file_text_write_real",
                                 "file_text_writeln",
                                 "file_exists",
                                 "file_delete",
                                 "file_rename",
                                 "file_copy",
                                 "file_attributes",
                                 "directory_exists",
                                 "directory_create",
                                 "directory_destroy",
                                 "file_find_first",
                                 "file_find_next",
                                 "file_find_close",
                                 "filename_name",
                                 "filename_path",
                                 "filename_dir",
                                 "filename_drive",
                                 "filename_ext",
                                 "filename_change_ext",
                                 "ini_open",
                                 "ini_open_from_string",
                                 "ini_close",
                                 "ini_read_string",
                                 "ini_read_real",
                                 "ini_write_string",
                                 "ini_write_real",
                                 "ini_key_exists",
                                 "ini_section_exists",
                                 "ini_key_delete",
                                 "ini_section_delete",
                                 "json_encode",
                                 "json_decode",
                                 "json_stringify",
                                 "json_parse",
                                 "load_csv",
                                 "http_get",
                                 "http_get_file",
                                 "http_post_string",
                                 "http_request",
                                 "http_get_request_crossorigin",
                                 "http_set_request_crossorigin",
                                 "zip_unzip",
                                 "parameter_count",
                                 "parameter_string",
                                 "environment_get_variable"};
    // Must stop the test on a mismatch: the loop runs up to the registered count and would read
    // past the end of names if there were more functions than entries.
    ASSERT_EQ(GetBuiltinFunctionCount(), static_cast<int>(std::size(names)));
    for (int i = 0; i < GetBuiltinFunctionCount(); ++i)
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = -2;
        GetBuiltinRecord(i, &record, &function, &argc);
        // Just the name is compared; the function and the argument count are fetched because the
        // call fills all three.
        EXPECT_STREQ(GetBuiltinName(record), names[i]);
    }
}

}  // namespace score_zip_test
