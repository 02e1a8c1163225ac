// The secure map built-ins over the save-folder sandbox and the buffer table: what they write,
// what they read back as new maps, and the files and buffers they refuse.
#include "FileBuiltinsFixture.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_DS_Secure.h"
#include "Files/Support/Support_Json.h"
#include "Platform/Base64.h"
#include "Platform/OsQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace secure_map_files_test
{

namespace
{

using namespace filestest;
using runner::DS_SecureSignature;
using runner::kSecureSignatureLength;

// Fixture that gives each test empty data structure tables and the default mixing text, and drives
// the built-ins by name through Call and Number. A saved file is checked as two parts: a signature
// of fixed length, then the base64 payload.
class SecureMapFiles : public FileBuiltins
{
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so everything this fixture adds lives
        // inside the base's own set-up.
        FileBuiltins::SetUp();
        runner::DS_FreeAll();
        runner::InitDSFunctions();
        runner::InitBufferFunctions();
        // The mixing text is process-wide and goes into the signature, so a text left by another
        // test would change each header compared here.
        runner::DS_SetSecureMixing(runner::kSecureMapDefaultMixing);
    }
    void TearDown() override
    {
        // Maps, lists and buffers sit in global tables that outlast the fixture object, so they
        // have to be emptied by hand.
        runner::DS_FreeAll();
        runner::Buffer_FreeAll();
        runner::DS_SetSecureMixing(runner::kSecureMapDefaultMixing);
        FileBuiltins::TearDown();
    }

    // A new map holding "level" = 3 and "name" = "ada".
    static double Progress()
    {
        const double map = Number("ds_map_create");
        Call("ds_map_add", {Num(map), Str("level"), Num(3)});
        Call("ds_map_add", {Num(map), Str("name"), Str("ada")});
        return map;
    }
    // The map's JSON text ("" when it is no map).
    static std::string Json(double map)
    {
        return runner::File_MapToJSON(static_cast<int32_t>(map)).value_or("");
    }
    // The base64 payload of a saved file, decoded.
    static std::string Payload(const std::string& file)
    {
        // The text must be at least as long as the signature, or substr throws; callers assert the
        // size before they come here.
        const std::string text = file.substr(kSecureSignatureLength);
        // Decoded base64 is never longer than its text, so a buffer of the text's size is enough.
        std::vector<std::byte> out(text.size());
        const size_t n = runner::Base64Decode(text.c_str(), out, false);
        // Built from the pointer and the count, because the payload holds a zero byte that would
        // end a plain C string early.
        return std::string(reinterpret_cast<const char*>(out.data()), n);
    }
};

TEST_F(SecureMapFiles, ASavedMapLoadsBackAsANewMapEachTime)
{
    const double map = Progress();
    EXPECT_EQ(Call("ds_map_secure_save", {Num(map), Str("progress.sav")}).number, 0.0);

    const std::string file = Read(save / "progress.sav");
    // Strictly greater: a file with the signature alone would carry no payload, and the slices
    // below rely on this length.
    ASSERT_GT(file.size(), kSecureSignatureLength);
    EXPECT_EQ(file.substr(0, kSecureSignatureLength), DS_SecureSignature());
    // The payload is the JSON text and its zero byte, in whole base64 groups.
    const std::string json = Json(map);
    // The zero is appended as a one-character string, since appending the literal "\0" would add
    // nothing.
    EXPECT_EQ(Payload(file), json + std::string(1, '\0'));
    EXPECT_EQ((file.size() - kSecureSignatureLength) % 4, 0u);
    // The size helper counts one byte more than the saved text has, hence the minus one; the plus
    // one inside is the zero byte after the JSON.
    EXPECT_EQ(file.size() - kSecureSignatureLength, runner::Base64EncodedSize(json.size() + 1) - 1);

    // The same file is loaded twice while the saved map is still alive, so all three handles have
    // to differ: loading neither overwrites the source nor hands out an earlier result.
    const double first = Number("ds_map_secure_load", {Str("progress.sav")});
    const double second = Number("ds_map_secure_load", {Str("progress.sav")});
    EXPECT_GE(first, 0);
    EXPECT_NE(first, map);
    EXPECT_NE(second, first);
    for (double loaded : {first, second})
    {
        SCOPED_TRACE(loaded);
        EXPECT_EQ(Json(loaded), json);
        EXPECT_EQ(Number("ds_map_find_value", {Num(loaded), Str("level")}), 3.0);
        EXPECT_EQ(Call("ds_map_find_value", {Num(loaded), Str("name")}).text, "ada");
    }
}

TEST_F(SecureMapFiles, NestedListsAndMapsTravelInPlace)
{
    const double map = Progress();
    const double list = Number("ds_list_create");
    Call("ds_list_add", {Num(list), Num(1), Str("two")});
    // Added through the list call and not ds_map_add, so that the entry counts as a list and not
    // as the plain number of its handle; ds_map_is_list below checks that this kind survives the
    // file.
    Call("ds_map_add_list", {Num(map), Str("items"), Num(list)});
    const double inner = Number("ds_map_create");
    Call("ds_map_add", {Num(inner), Str("x"), Num(5)});
    Call("ds_map_add_map", {Num(map), Str("pos"), Num(inner)});
    ASSERT_EQ(Call("ds_map_secure_save", {Num(map), Str("deep.sav")}).number, 0.0);

    const double loaded = Number("ds_map_secure_load", {Str("deep.sav")});
    EXPECT_EQ(Json(loaded), Json(map));
    EXPECT_EQ(Number("ds_map_is_list", {Num(loaded), Str("items")}), 1.0);
    EXPECT_EQ(Number("ds_map_is_map", {Num(loaded), Str("pos")}), 1.0);
    const double items = Number("ds_map_find_value", {Num(loaded), Str("items")});
    // The loaded map refers to a list of its own, so changes to one do not show in the other.
    EXPECT_NE(items, list);
    // Positions count from zero, so 1 is the second element.
    EXPECT_EQ(Call("ds_list_find_value", {Num(items), Num(1)}).text, "two");
}

TEST_F(SecureMapFiles, ADestroyedMapSavesAnEmptyObject)
{
    const double map = Progress();
    // Only the handle's number is left after this; the save still answers 0 and writes a file that
    // loads as a map of size 0.
    Call("ds_map_destroy", {Num(map)});
    EXPECT_EQ(Call("ds_map_secure_save", {Num(map), Str("gone.sav")}).number, 0.0);
    const std::string file = Read(save / "gone.sav");
    EXPECT_EQ(file, DS_SecureSignature() + "eyB9AA==");
    const Called loaded = Call("ds_map_secure_load", {Str("gone.sav")});
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(Number("ds_map_size", {Num(loaded.number)}), 0.0);
}

TEST_F(SecureMapFiles, FilesOfAnotherMachineOrWithAnEditedHeaderAreRefusedQuietly)
{
    const double map = Progress();
    ASSERT_EQ(Call("ds_map_secure_save", {Num(map), Str("progress.sav")}).number, 0.0);
    const std::string good = Read(save / "progress.sav");
    const std::string payload = good.substr(kSecureSignatureLength);
    std::string flipped = good;
    // Picks a letter that differs from the one already there, so the edit is a real change
    // whatever the signature holds.
    flipped[17] = flipped[17] == 'a' ? 'b' : 'a';

    // The cases with a foreign signature keep the good payload, and the case with a bad payload
    // keeps the good signature, so each refusal can come from one cause only.
    const struct
    {
        const char* what;
        std::string file;
    } cases[] = {
        {"another machine's id", runner::DS_SecureSignatureFor("00000000000000000000000000000001",
                                                               runner::kSecureMapDefaultMixing) +
                                     payload},
        {"another mixing text",
         runner::DS_SecureSignatureFor(runner::GetMachineGuid(), "another mixing text") + payload},
        {"an edited header", flipped},
        {"a header cut short", good.substr(0, 79)},
        {"an empty file", ""},
        {"a payload that is no JSON", DS_SecureSignature() + "bm90IGpzb24A"},  // "not json"
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Write(save / "other.sav", c.file);
        // Both halves of the answer matter: a refusal is -1 as the number and no error text, so a
        // game can test for it and go on.
        const Called loaded = Call("ds_map_secure_load", {Str("other.sav")});
        EXPECT_EQ(loaded.number, -1.0);
        EXPECT_EQ(loaded.error, "");
    }
    // The file of a missing name, and one from the program folder, which is read first.
    EXPECT_EQ(Number("ds_map_secure_load", {Str("missing.sav")}), -1.0);
    // These are the unchanged bytes, so a successful load also shows that the refusals above came
    // from the edits. The name exists in the program folder only.
    Write(program / "shipped.sav", good);
    EXPECT_GE(Number("ds_map_secure_load", {Str("shipped.sav")}), 0.0);
}

TEST_F(SecureMapFiles, ASaveThatCannotBeWrittenAnswersMinusOne)
{
    const double map = Progress();
    // A folder where the file should be, and a name the sandbox refuses.
    fs::create_directories(save / "taken.sav");
    EXPECT_EQ(Call("ds_map_secure_save", {Num(map), Str("taken.sav")}).number, -1.0);
    // Starts empty, so the comparison below fails if the lambda never runs; std::to_string prints
    // six decimals, which turns -1 into "-1.000000".
    std::string refused;
    DebugLines([&] {
        refused = std::to_string(
            Call("ds_map_secure_save", {Num(map), Str((root / "elsewhere.sav").string())}).number);
    });
    EXPECT_EQ(refused, "-1.000000");
    // The answer alone would not show that nothing was written at the refused path.
    EXPECT_FALSE(fs::exists(root / "elsewhere.sav"));
}

TEST_F(SecureMapFiles, BuffersTakeTheTextAtTheirPositionAndReadFromIt)
{
    const double map = Progress();
    // Sixteen bytes are fewer than the block needs, so the save has to grow the buffer; alignment
    // 1 keeps padding out of the positions counted below.
    const double buffer = Number("buffer_create", {Num(16), Num(runner::kBufferGrow), Num(1)});
    // One byte moves the position to 1, so a save that began at the start of the buffer would be
    // noticed.
    Call("buffer_write", {Num(buffer), Num(runner::eBuffer_U8), Num(7)});
    EXPECT_EQ(Number("ds_map_secure_save_buffer", {Num(map), Num(buffer)}), 0.0);
    const std::string block = runner::DS_SecureBlock(DS_SecureSignature(), Json(map));
    // The position ends right behind the block: one byte written before it plus the block's own
    // size.
    EXPECT_EQ(Number("buffer_tell", {Num(buffer)}), 1.0 + double(block.size()));

    // Loading reads from the position: from where the save began.
    Call("buffer_seek", {Num(buffer), Num(0), Num(1)});
    const double loaded = Number("ds_map_secure_load_buffer", {Num(buffer)});
    EXPECT_GE(loaded, 0.0);
    EXPECT_EQ(Json(loaded), Json(map));
    // From the start the header is off by the byte before it.
    Call("buffer_seek", {Num(buffer), Num(0), Num(0)});
    EXPECT_EQ(Number("ds_map_secure_load_buffer", {Num(buffer)}), -1.0);

    // Only one buffer exists, so this index is unknown. Loading from it is a quiet -1, while
    // saving to it raises an error that names the index.
    const Called unknownLoad = Call("ds_map_secure_load_buffer", {Num(buffer + 9)});
    EXPECT_EQ(unknownLoad.number, -1.0);
    EXPECT_EQ(unknownLoad.error, "");
    const Called unknownSave = Call("ds_map_secure_save_buffer", {Num(map), Num(buffer + 9)});
    EXPECT_EQ(unknownSave.error, "Illegal Buffer Index " + std::to_string(int(buffer) + 9));
    // With errors suppressed the call goes on and answers the write's -1.
    runner::g_errorSuppressed = true;
    EXPECT_EQ(Call("ds_map_secure_save_buffer", {Num(map), Num(buffer + 9)}).number, -1.0);
    // The flag is global and would silence errors in later tests if it stayed set.
    runner::g_errorSuppressed = false;
}

}  // namespace

}  // namespace secure_map_files_test
