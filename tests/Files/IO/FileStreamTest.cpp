// Binary and text files through the file built-ins: line ends, the handle limit, what reaches
// the disk and when, and the files and folders built-ins over the save and program folders.
#include "FileBuiltinsFixture.h"

namespace file_stream_test
{

using namespace runner;
using namespace filestest;

namespace
{

// Drives the file, folder and file-name built-ins over real files in a sandbox and checks both
// what the calls return and what ends up on disk. A successful open hands out a number that later
// calls pass back; text and binary files are numbered separately. Written data is expected in the
// save folder after the close, so the order of write, close and compare matters. Lookups try the
// save folder before the program folder, while changes go to the save folder alone. Handles that a
// test leaves open are closed by the inherited tear-down.
class FileStreams : public FileBuiltins
{};

}  // namespace

TEST_F(FileStreams, TextLineEndsAreWrittenAsCrLf)
{
    struct Case
    {
        std::vector<std::string> writes;  // "\n" alone stands for file_text_writeln
        std::string bytes;
    };
    // A \n without a \r before it gains one, also at the start of the text and twice in a row,
    // while \r\n passes through unchanged. The cases share one file name, so the previous result
    // is still on disk during the next case. Neighbouring cases must expect different bytes, or
    // the check before the close would match the old contents.
    const Case cases[] = {
        {{"a\nb", "\n"}, "a\r\nb\r\n"}, {{"\nx"}, "\r\nx"}, {{"a\r\nb"}, "a\r\nb"},
        {{"a\n\n"}, "a\r\n\r\n"},       {{"x"}, "x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        const double file = Number("file_text_open_write", {Str("lines.txt")});
        ASSERT_GE(file, 1);
        for (const std::string& w : c.writes)
        {
            // Only a write that is exactly \n becomes file_text_writeln; \nx goes out as ordinary
            // text.
            if (w == "\n")
            {
                Number("file_text_writeln", {Num(file)});
            }
            else
            {
                Number("file_text_write_string", {Num(file), Str(w)});
            }
        }
        // Nothing reaches the disk before the close.
        EXPECT_FALSE(fs::exists(save / "lines.txt") && Read(save / "lines.txt") == c.bytes);
        Number("file_text_close", {Num(file)});
        EXPECT_EQ(Read(save / "lines.txt"), c.bytes);
    }
    const double file = Number("file_text_open_write", {Str("real.txt")});
    // A space follows each number, and -2 is written without decimals.
    Number("file_text_write_real", {Num(file), Num(1.5)});
    Number("file_text_write_real", {Num(file), Num(-2)});
    Number("file_text_close", {Num(file)});
    EXPECT_EQ(Read(save / "real.txt"), "1.5 -2 ");
}

TEST_F(FileStreams, TextReadersStopAtLineEnds)
{
    // The reads share one position. The string read stops in front of \r\n, so eoln is 1 and
    // readln has only the line end to return. The real read skips the two spaces and stops at the
    // a, which leaves abc for the next string read. The last line has no line end, so readln
    // returns the bare text and reaches the end.
    const double file = Number("file_text_open_from_string", {Str("x\r\n  12.5abc\nlast")});
    EXPECT_EQ(Text("file_text_read_string", {Num(file)}), "x");
    EXPECT_EQ(Number("file_text_eoln", {Num(file)}), 1);
    EXPECT_EQ(Text("file_text_readln", {Num(file)}), "\r\n");
    EXPECT_EQ(Number("file_text_read_real", {Num(file)}), 12.5);
    EXPECT_EQ(Text("file_text_read_string", {Num(file)}), "abc");
    EXPECT_EQ(Text("file_text_readln", {Num(file)}), "\n");
    EXPECT_EQ(Text("file_text_readln", {Num(file)}), "last");
    EXPECT_EQ(Number("file_text_eof", {Num(file)}), 1);
    // At the end there is no line left.
    EXPECT_EQ(Text("file_text_readln", {Num(file)}), "");
    // Reading at the end gives an empty text or 0 without an error; Text and Number would fail on
    // one.
    EXPECT_EQ(Text("file_text_read_string", {Num(file)}), "");
    EXPECT_EQ(Number("file_text_read_real", {Num(file)}), 0);
    Number("file_text_close", {Num(file)});

    // With nothing read beforehand, readln returns the text and its line end together.
    const double line = Number("file_text_open_from_string", {Str("x\r\n")});
    EXPECT_EQ(Text("file_text_readln", {Num(line)}), "x\r\n");
    Number("file_text_close", {Num(line)});
}

TEST_F(FileStreams, ReadingStepsOverAByteOrderMarkInTextModeOnly)
{
    Write(program / "bom.txt", "\xEF\xBB\xBFhello");
    const double text = Number("file_text_open_read", {Str("bom.txt")});
    EXPECT_EQ(Text("file_text_read_string", {Num(text)}), "hello");
    // The file is now open twice, as text and as binary. The binary handle sees the mark too, so 3
    // bytes and 5 letters make a size of 8.
    const double binary = Number("file_bin_open", {Str("bom.txt"), Num(0)});
    EXPECT_EQ(Number("file_bin_read_byte", {Num(binary)}), 0xEF);
    EXPECT_EQ(Number("file_bin_size", {Num(binary)}), 8);
    // A string's own text is taken as it is.
    const double from = Number("file_text_open_from_string", {Str("\xEF\xBB\xBFx")});
    EXPECT_EQ(Text("file_text_read_string", {Num(from)}), "\xEF\xBB\xBFx");
}

TEST_F(FileStreams, ThirtyOneFilesOfEachKindAndNoMore)
{
    // The 31 binary files are still open when the text pass begins, yet its first handle is 1
    // again, because the two kinds do not share their numbers.
    for (const char* kind : {"bin", "text"})
    {
        SCOPED_TRACE(kind);
        const bool binary = std::string(kind) == "bin";
        for (int i = 1; i <= 31; ++i)
        {
            const double handle =
                binary ? Number("file_bin_open", {Str("f" + std::to_string(i)), Num(1)})
                       : Number("file_text_open_write", {Str("t" + std::to_string(i))});
            ASSERT_EQ(handle, i);
        }
        // The text pass is refused on a file made from a string, so such a file counts towards the
        // limit like one on disk.
        const Called refused = binary ? Call("file_bin_open", {Str("one-more"), Num(1)})
                                      : Call("file_text_open_from_string", {Str("one-more")});
        EXPECT_EQ(refused.error, "Cannot open another file (maximum exceeded).");
        // A closed handle is the next one given out.
        Number(binary ? "file_bin_close" : "file_text_close", {Num(7)});
        EXPECT_EQ(binary ? Number("file_bin_open", {Str("again"), Num(1)})
                         : Number("file_text_open_write", {Str("again")}),
                  7);
    }
}

TEST_F(FileStreams, BinaryModesDecideWhatTheCloseLeaves)
{
    // The last argument of file_bin_open selects the mode: 0 reads, 1 writes and 2 does both. One
    // file goes through them in turn, so each step starts from what the step before left on disk.
    Write(save / "data.bin", "ABCDEF");
    // Read and write: reading a little and closing leaves the file as it was.
    const double both = Number("file_bin_open", {Str("data.bin"), Num(2)});
    EXPECT_EQ(Number("file_bin_read_byte", {Num(both)}), 'A');
    EXPECT_EQ(Number("file_bin_read_byte", {Num(both)}), 'B');
    Number("file_bin_close", {Num(both)});
    EXPECT_EQ(Read(save / "data.bin"), "ABCDEF");

    // Read and write, overwriting one byte: the rest is kept.
    const double patch = Number("file_bin_open", {Str("data.bin"), Num(2)});
    Number("file_bin_seek", {Num(patch), Num(2)});
    // Only the low byte is stored: 0x17A becomes 0x7A, the letter z, which replaces the C at
    // offset 2.
    Number("file_bin_write_byte", {Num(patch), Num(0x17A)});
    EXPECT_EQ(Number("file_bin_position", {Num(patch)}), 3);
    Number("file_bin_close", {Num(patch)});
    EXPECT_EQ(Read(save / "data.bin"), "ABzDEF");

    // Write: the file becomes exactly what was written.
    const double write = Number("file_bin_open", {Str("data.bin"), Num(1)});
    Number("file_bin_write_byte", {Num(write), Num('Q')});
    Number("file_bin_close", {Num(write)});
    EXPECT_EQ(Read(save / "data.bin"), "Q");

    // Read only: writes do nothing; reading past the end is an error with 0.
    const double read = Number("file_bin_open", {Str("data.bin"), Num(0)});
    // The write is dropped without an error and without moving the position, so the next read
    // still gets the first byte.
    Number("file_bin_write_byte", {Num(read), Num('Z')});
    EXPECT_EQ(Number("file_bin_read_byte", {Num(read)}), 'Q');
    const Called past = Call("file_bin_read_byte", {Num(read)});
    EXPECT_EQ(past.error, "Error reading byte.");
    Number("file_bin_close", {Num(read)});
    EXPECT_EQ(Read(save / "data.bin"), "Q");

    // Rewrite starts the file again; a seek below 0 goes to 0, beyond the end is allowed.
    const double again = Number("file_bin_open", {Str("data.bin"), Num(2)});
    Number("file_bin_rewrite", {Num(again)});
    EXPECT_EQ(Number("file_bin_size", {Num(again)}), 0);
    Number("file_bin_seek", {Num(again), Num(-5)});
    EXPECT_EQ(Number("file_bin_position", {Num(again)}), 0);
    Number("file_bin_seek", {Num(again), Num(2)});
    Number("file_bin_write_byte", {Num(again), Num('x')});
    Number("file_bin_close", {Num(again)});
    // Writing at offset 2 of an empty file fills the two bytes before it with zeros. The length is
    // passed because the text would otherwise end at its first zero byte.
    EXPECT_EQ(Read(save / "data.bin"), std::string("\0\0x", 3));
}

TEST_F(FileStreams, MisusedHandlesRaiseTheirErrors)
{
    struct Case
    {
        const char* name;
        std::vector<double> args;
        const char* error;
    };
    // Handles run from 1 to 31, so the cases mix numbers outside that range, such as 0, 32 and -1,
    // with numbers inside it that have no open file, such as 1 and 5. file_text_write_string even
    // gets a number for its text, and the error is still the one about the handle.
    const Case cases[] = {
        {"file_bin_close", {1}, "Trying to close unopened file."},
        {"file_bin_rewrite", {0}, "Trying to rewrite unopened file."},
        {"file_bin_position", {32}, "File is not opened."},
        {"file_bin_size", {-1}, "File is not opened."},
        {"file_bin_seek", {3, 0}, "File is not opened."},
        {"file_bin_read_byte", {1}, "File is not opened."},
        {"file_bin_write_byte", {1, 0}, "File is not opened."},
        {"file_text_close", {0}, "Trying to close text file that has not been opened."},
        {"file_text_close", {32}, "Trying to close text file that has not been opened."},
        {"file_text_read_string", {1}, "File is not opened for reading."},
        {"file_text_eof", {5}, "File is not opened for reading."},
        {"file_text_write_string", {1, 0}, "File not opened for writing."},
        {"file_text_writeln", {1}, "File not opened for writing."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<RValue> args;
        for (double a : c.args)
        {
            args.push_back(Num(a));
        }
        EXPECT_EQ(Error(c.name, std::move(args)), c.error);
    }
    // A text handle in range that is not open is simply closed; a read file refuses writes.
    EXPECT_EQ(Error("file_text_close", {Num(4)}), "");
    const double read = Number("file_text_open_from_string", {Str("x")});
    EXPECT_EQ(Error("file_text_write_string", {Num(read), Str("y")}),
              "File not opened for writing.");
}

TEST_F(FileStreams, OpeningLooksInTheSaveFolderThenTheProgramFolder)
{
    Write(program / "shipped.txt", "from program");
    Write(program / "both.txt", "program copy");
    Write(save / "both.txt", "save copy");
    const double both = Number("file_text_open_read", {Str("both.txt")});
    EXPECT_EQ(Text("file_text_read_string", {Num(both)}), "save copy");

    std::string logged;
    double missing = 0;
    // A missing file gives -1 and a debug line, not a runtime error, which Number would report as
    // a failure. DebugLines returns what was logged while the lambda ran.
    logged = DebugLines([&] { missing = Number("file_text_open_read", {Str("missing.txt")}); });
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(logged, "ERROR!!! :: Failed to open file: missing.txt\n");
    logged = DebugLines([&] { missing = Number("file_bin_open", {Str("missing.bin"), Num(0)}); });
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(logged, "Error opening binary file missing.bin\n");

    // A shipped file that is changed ends up in the save folder; the program folder is not
    // written.
    const double shipped = Number("file_bin_open", {Str("shipped.txt"), Num(2)});
    // The shipped text is 12 bytes long, so this seek goes to its end and the new byte is added
    // there.
    Number("file_bin_seek", {Num(shipped), Num(12)});
    Number("file_bin_write_byte", {Num(shipped), Num('!')});
    Number("file_bin_close", {Num(shipped)});
    EXPECT_EQ(Read(save / "shipped.txt"), "from program!");
    EXPECT_EQ(Read(program / "shipped.txt"), "from program");
}

TEST_F(FileStreams, AppendingToAShippedFileCopiesItToTheSaveFolderFirst)
{
    Write(program / "log.txt", "one\r\n");
    const double file = Number("file_text_open_append", {Str("log.txt")});
    Number("file_text_write_string", {Num(file), Str("two\n")});
    Number("file_text_close", {Num(file)});
    EXPECT_EQ(Read(save / "log.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(Read(program / "log.txt"), "one\r\n");
    // The save folder now has its own log.txt, and this append continues it. Copying the shipped
    // file a second time would lose the line added above.
    const double more = Number("file_text_open_append", {Str("log.txt")});
    Number("file_text_write_string", {Num(more), Str("three")});
    Number("file_text_close", {Num(more)});
    EXPECT_EQ(Read(save / "log.txt"), "one\r\ntwo\r\nthree");
}

TEST_F(FileStreams, ARefusedNameOpensNothingAndWritesNothing)
{
    // Names that climb with .. and absolute names are both refused, with -1 from the opens and 0
    // from directory_create. The text that DebugLines collects is not compared.
    DebugLines([&] {
        EXPECT_EQ(Number("file_text_open_write", {Str("../escape.txt")}), -1);
        EXPECT_EQ(Number("file_text_open_append", {Str("/etc/escape.txt")}), -1);
        EXPECT_EQ(Number("file_bin_open", {Str("../escape.bin"), Num(1)}), -1);
        EXPECT_EQ(Number("directory_create", {Str("../made")}), 0);
    });
    EXPECT_FALSE(fs::exists(root / "escape.txt"));
    EXPECT_FALSE(fs::exists(root / "escape.bin"));
    EXPECT_FALSE(fs::exists(root / "made"));
}

TEST_F(FileStreams, FilesAreCopiedDeletedAndRenamedOnlyInTheSaveFolder)
{
    Write(program / "shipped.dat", "p");
    fs::create_directories(save / "folder");
    EXPECT_EQ(Number("file_exists", {Str("shipped.dat")}), 1);
    EXPECT_EQ(Number("file_exists", {Str("folder")}), 0);
    EXPECT_EQ(Number("file_exists", {Str("nothing")}), 0);

    // Deleting or renaming a shipped file changes nothing; renaming it gives no result.
    EXPECT_EQ(Number("file_delete", {Str("shipped.dat")}), 0);
    // Number would give 0 for an undefined result just as for a refused rename, so the kind is
    // checked through Call.
    const Called rename = Call("file_rename", {Str("shipped.dat"), Str("moved.dat")});
    EXPECT_EQ(rename.kind, kKindUndefined);
    EXPECT_TRUE(fs::exists(program / "shipped.dat"));
    EXPECT_FALSE(fs::exists(save / "moved.dat"));

    // file_copy gives 0 on success and -1 for a missing source, while file_rename and file_delete
    // give 1 on success. The source is found in the program folder; the copy lands in the save
    // folder, where the folder copies is made on the way.
    EXPECT_EQ(Number("file_copy", {Str("shipped.dat"), Str("copies/one.dat")}), 0);
    EXPECT_EQ(Read(save / "copies/one.dat"), "p");
    EXPECT_EQ(Number("file_rename", {Str("copies/one.dat"), Str("two.dat")}), 1);
    EXPECT_EQ(Read(save / "two.dat"), "p");
    Write(save / "three.dat", "3");
    // The target of a rename is never replaced.
    EXPECT_EQ(Number("file_rename", {Str("three.dat"), Str("two.dat")}), 0);
    EXPECT_EQ(Read(save / "two.dat"), "p");
    EXPECT_EQ(Number("file_delete", {Str("two.dat")}), 1);
    EXPECT_FALSE(fs::exists(save / "two.dat"));

    const std::string logged = DebugLines([] {
        EXPECT_EQ(Number("file_copy", {Str("none.dat"), Str("x.dat")}), -1);
    });
    EXPECT_EQ(logged, "Unable to open source file none.dat\n");
}

TEST_F(FileStreams, FoldersAreMadeAndRemovedInTheSaveFolder)
{
    fs::create_directories(program / "levels");
    EXPECT_EQ(Number("directory_exists", {Str("levels")}), 1);
    EXPECT_EQ(Number("directory_exists", {Str("slots")}), 0);
    // Missing parent folders are made as well.
    EXPECT_EQ(Number("directory_create", {Str("slots/a/b")}), 1);
    EXPECT_TRUE(fs::is_directory(save / "slots/a/b"));
    Write(save / "slots/a/file", "x");
    // The folder is removed together with its contents, here two nested folders and a file.
    Number("directory_destroy", {Str("slots")});
    EXPECT_FALSE(fs::exists(save / "slots"));
    EXPECT_TRUE(fs::exists(program / "levels"));
}

TEST_F(FileStreams, FileFindWalksTheCollectedNames)
{
    Write(save / "s1.sav", "");
    Write(program / "s1.sav", "");
    Write(program / "s2.sav", "");
    fs::create_directories(save / "dir.sav");
    // s1.sav is in both folders but comes up once, and the folder dir.sav is left out because the
    // attribute argument is 0. Past the last name, and after the close, file_find_next gives an
    // empty text.
    EXPECT_EQ(Text("file_find_first", {Str("*.sav"), Num(0)}), "s1.sav");
    EXPECT_EQ(Text("file_find_next"), "s2.sav");
    EXPECT_EQ(Text("file_find_next"), "");
    Number("file_find_close");
    EXPECT_EQ(Text("file_find_next"), "");

    // The directory attribute adds folders to the files; it does not limit the search to folders.
    EXPECT_EQ(Text("file_find_first", {Str("*.sav"), Num(kFileAttrDirectory)}), "dir.sav");
    EXPECT_EQ(Text("file_find_next"), "s1.sav");
    // A new search replaces the one before it: s2.sav had not been handed out yet, and
    // file_find_next still has nothing to give.
    EXPECT_EQ(Text("file_find_first", {Str("*.none"), Num(0)}), "");
    EXPECT_EQ(Text("file_find_next"), "");
}

TEST_F(FileStreams, AttributesAndFileNames)
{
    Write(save / "game.sav", "x");
    fs::create_directories(save / "folder");
    // The second argument is a mask over the attributes, so asking a folder about the archive
    // attribute leaves 0.
    EXPECT_EQ(Number("file_attributes", {Str("game.sav"), Num(0x37)}), kFileAttrArchive);
    EXPECT_EQ(Number("file_attributes", {Str("folder"), Num(kFileAttrDirectory)}),
              kFileAttrDirectory);
    EXPECT_EQ(Number("file_attributes", {Str("folder"), Num(kFileAttrArchive)}), 0);

    const std::string saveFolder = save.string() + "/";
    struct Case
    {
        const char* builtin;
        std::string name;
        std::string result;
    };
    // Both kinds of slash separate folders. A bare name gets the save folder in front when the
    // file is there, which is why game.sav is written above, and nowhere.sav gives an empty text.
    // filename_path keeps the last separator; filename_dir drops it, except in /c.txt, where
    // nothing else would remain. The extension starts at the last dot, and no drive is reported
    // even for C:\x.
    const Case cases[] = {
        {"filename_path", "a\\b/c.txt", "a\\b/"}, {"filename_path", "game.sav", saveFolder},
        {"filename_path", "nowhere.sav", ""},     {"filename_path", "", ""},
        {"filename_dir", "a/b/c.txt", "a/b"},     {"filename_dir", "game.sav", save.string()},
        {"filename_dir", "/c.txt", "/"},          {"filename_name", "a/b\\c.txt", "c.txt"},
        {"filename_ext", "c.tar.gz", ".gz"},      {"filename_drive", "C:\\x", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.builtin) + " " + c.name);
        EXPECT_EQ(Text(c.builtin, {Str(c.name)}), c.result);
    }
    // The new extension is joined on as given once the old one is cut off, dot included. A name
    // without an extension gets a dot put in first.
    EXPECT_EQ(Text("filename_change_ext", {Str("a.dat"), Str("txt")}), "atxt");
    EXPECT_EQ(Text("filename_change_ext", {Str("a"), Str("txt")}), "a.txt");
    // Call frees the arguments it is given. An undefined value holds nothing to free, so this one
    // can be passed several times, while a text needs a new Str for each call.
    RValue undefined{};
    SetUndefined(&undefined);
    EXPECT_EQ(Error("filename_path", {undefined}), "null string passed to filename_path");
    EXPECT_EQ(Error("filename_dir", {undefined}), "null string passed to filename_dir");
    EXPECT_EQ(Text("filename_name", {undefined}), "");
}

TEST_F(FileStreams, ShutdownClosesAndWritesBackWhatIsStillOpen)
{
    const double binary = Number("file_bin_open", {Str("left.bin"), Num(1)});
    Number("file_bin_write_byte", {Num(binary), Num('b')});
    const double text = Number("file_text_open_write", {Str("left.txt")});
    Number("file_text_write_string", {Num(text), Str("t")});
    // Neither file has been closed, so this call alone must write both back and give up their
    // handles. TearDown calls it once more, which closes next.bin.
    File_CloseAll();
    EXPECT_EQ(Read(save / "left.bin"), "b");
    EXPECT_EQ(Read(save / "left.txt"), "t");
    // Every handle is free again.
    EXPECT_EQ(Number("file_bin_open", {Str("next.bin"), Num(1)}), 1);
}

}  // namespace file_stream_test
