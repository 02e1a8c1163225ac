// The file_*, directory_* and filename_* built-ins, the two file tables, and the registration
// of the whole file group.
#include "Files/Function/Function_File.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_FileInternal.h"
#include "Files/Function/Function_Http.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_FileM.h"
#include "Platform/Console.h"

#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace runner
{

namespace
{

constexpr int kFileSlots = 32;  // handles 1 to 31; slot 0 is never used

// Binary modes.
constexpr int kBinRead = 0;
constexpr int kBinWrite = 1;
constexpr int kBinReadWrite = 2;
// Text modes (0 marks a free slot).
constexpr int kTextFree = 0;
constexpr int kTextRead = 1;
constexpr int kTextWrite = 2;

struct FileSlot
{
    std::string name;  // the resolved path
    int mode = 0;
    std::unique_ptr<LoadSaveFile> stream;
    bool open = false;  // binary slots only; a text slot is open while its mode is not 0
};

struct FileTable
{
    FileSlot slots[kFileSlots];
};

FileTable g_binaryFiles;
FileTable g_textFiles;

const char* const kTooManyFiles = "Cannot open another file (maximum exceeded).";
const char* const kNotOpened = "File is not opened.";
const char* const kNotForReading = "File is not opened for reading.";
const char* const kNotForWriting = "File not opened for writing.";

void ClearTables()
{
    for (FileTable* table : {&g_binaryFiles, &g_textFiles})
    {
        for (FileSlot& slot : table->slots)
        {
            slot = FileSlot{};
        }
    }
}

// The lowest free handle of a table, or 0 after the error report when all 31 are in use.
int FreeSlot(FileTable& table, bool binary)
{
    for (int handle = 1; handle < kFileSlots; ++handle)
    {
        const FileSlot& slot = table.slots[handle];
        if (binary ? !slot.open : slot.mode == kTextFree)
        {
            return handle;
        }
    }
    RaiseErrorText(kTooManyFiles);
    return 0;
}

bool InRange(int handle)
{
    return handle >= 1 && handle < kFileSlots;
}

// The open binary slot of a handle; null after reporting text when there is none.
FileSlot* OpenBinary(int handle, const char* text)
{
    if (!InRange(handle) || !g_binaryFiles.slots[handle].open)
    {
        RaiseErrorText(text);
        return nullptr;
    }
    return &g_binaryFiles.slots[handle];
}

// The open text slot of a handle in the wanted mode; null after reporting text otherwise.
FileSlot* OpenText(int handle, int mode, const char* text)
{
    if (!InRange(handle) || g_textFiles.slots[handle].mode != mode ||
        g_textFiles.slots[handle].stream == nullptr)
    {
        RaiseErrorText(text);
        return nullptr;
    }
    return &g_textFiles.slots[handle];
}

// Closes a slot's stream (written back when it was opened for writing) and frees the slot.
void CloseSlot(FileSlot& slot)
{
    LoadSave_FClose(std::move(slot.stream));
    slot = FileSlot{};
}

std::string ArgText(const RValue* args, int i)
{
    const char* text = GetArgString(args, i);
    return text != nullptr ? text : "";
}

// ---- Binary files ------------------------------------------------------------------------------

void F_FileBinOpen(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    const int handle = FreeSlot(g_binaryFiles, true);
    if (handle == 0)
    {
        return;
    }
    const std::string name = ArgText(args, 0);
    const int mode = GetArgInt32(args, 1);
    const std::string path = File_ResolveExisting(name.c_str());
    if (mode == kBinWrite || mode == kBinReadWrite)
    {
        File_CreatePathFolders(path);
    }
    const char* streamMode = mode == kBinRead ? "rb" : mode == kBinWrite ? "wb" : "rw";
    // A refused name has no path: the file cannot be opened, rather than be lost at its close.
    std::unique_ptr<LoadSaveFile> stream =
        path.empty() ? nullptr : LoadSave_FOpen(path, streamMode);
    if (stream == nullptr)
    {
        GetDebugConsole().Output("Error opening binary file %s\n", name.c_str());
        return;
    }
    FileSlot& slot = g_binaryFiles.slots[handle];
    slot.name = path;
    slot.mode = mode;
    slot.stream = std::move(stream);
    slot.open = true;
    SetRealResult(result, handle);
}

void F_FileBinRewrite(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    FileSlot* slot = OpenBinary(GetArgInt32(args, 0), "Trying to rewrite unopened file.");
    if (slot == nullptr)
    {
        return;
    }
    LoadSave_FClose(std::move(slot->stream));
    slot->stream = LoadSave_FOpen(slot->name, "wb+");
    slot->mode = kBinWrite;
}

void F_FileBinClose(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (FileSlot* slot = OpenBinary(GetArgInt32(args, 0), "Trying to close unopened file."))
    {
        CloseSlot(*slot);
    }
}

void F_FileBinPosition(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    if (FileSlot* slot = OpenBinary(GetArgInt32(args, 0), kNotOpened))
    {
        SetRealResult(result, static_cast<double>(LoadSave_FTell(*slot->stream)));
    }
}

void F_FileBinSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    if (FileSlot* slot = OpenBinary(GetArgInt32(args, 0), kNotOpened))
    {
        LoadSaveFile& stream = *slot->stream;
        const int64_t position = LoadSave_FTell(stream);
        const int64_t size = LoadSave_FSeek(stream, 0, 2);
        LoadSave_FSeek(stream, position, 0);
        SetRealResult(result, static_cast<double>(size));
    }
}

void F_FileBinSeek(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (FileSlot* slot = OpenBinary(GetArgInt32(args, 0), kNotOpened))
    {
        LoadSave_FSeek(*slot->stream, GetArgInt32(args, 1), 0);
    }
}

void F_FileBinReadByte(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    FileSlot* slot = OpenBinary(GetArgInt32(args, 0), kNotOpened);
    if (slot == nullptr)
    {
        return;
    }
    if ((slot->mode != kBinRead && slot->mode != kBinReadWrite) || LoadSave_FEof(*slot->stream))
    {
        RaiseErrorText("Error reading byte.");
        return;
    }
    SetRealResult(result, LoadSave_FGetC(*slot->stream));
}

void F_FileBinWriteByte(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    FileSlot* slot = OpenBinary(GetArgInt32(args, 0), kNotOpened);
    if (slot == nullptr || (slot->mode != kBinWrite && slot->mode != kBinReadWrite))
    {
        return;
    }
    const auto byte = static_cast<uint8_t>(GetArgInt32(args, 1));
    LoadSave_FWrite(&byte, 1, 1, *slot->stream);
}

// ---- Text files --------------------------------------------------------------------------------

// Opens a text slot over stream in mode; the handle, or -1 (logged) when there is no stream.
double StoreText(int handle, std::string path, std::unique_ptr<LoadSaveFile> stream, int mode,
                 const std::string& name)
{
    if (stream == nullptr)
    {
        GetDebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", name.c_str());
        return -1;
    }
    FileSlot& slot = g_textFiles.slots[handle];
    slot.name = std::move(path);
    slot.mode = mode;
    slot.stream = std::move(stream);
    return handle;
}

void F_FileTextOpenRead(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    const int handle = FreeSlot(g_textFiles, false);
    if (handle == 0)
    {
        return;
    }
    const std::string name = ArgText(args, 0);
    const std::string path = File_ResolveExisting(name.c_str());
    std::unique_ptr<LoadSaveFile> stream;
    if (LoadSave_CanOpenFile(path.c_str()))
    {
        stream = LoadSave_FOpen(path, "rt");
    }
    SetRealResult(result, StoreText(handle, path, std::move(stream), kTextRead, name));
}

void F_FileTextOpenWrite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    const int handle = FreeSlot(g_textFiles, false);
    if (handle == 0)
    {
        return;
    }
    const std::string name = ArgText(args, 0);
    const std::string path = SaveLocation_Resolve(name);
    File_CreatePathFolders(path);
    std::unique_ptr<LoadSaveFile> stream = path.empty() ? nullptr : LoadSave_FOpen(path, "w");
    SetRealResult(result, StoreText(handle, path, std::move(stream), kTextWrite, name));
}

void F_FileTextOpenAppend(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    const int handle = FreeSlot(g_textFiles, false);
    if (handle == 0)
    {
        return;
    }
    const std::string name = ArgText(args, 0);
    const std::string path = SaveLocation_Resolve(name);
    std::unique_ptr<LoadSaveFile> stream;
    if (!path.empty())
    {
        // A file shipped in the program folder is first copied to the save folder, and the
        // text is appended to the copy.
        if (!LoadSave_CanOpenFile(path.c_str()) && LoadSave_BundleFileExists(name.c_str()))
        {
            int size = 0;
            const ManagedText shipped = LoadSave_ReadBundleFile(name.c_str(), &size);
            if (shipped != nullptr)
            {
                LoadSave_WriteSaveFile(
                    path.c_str(),
                    std::as_bytes(std::span(shipped.get(), static_cast<size_t>(size))));
            }
        }
        File_CreatePathFolders(path);
        stream = LoadSave_FOpen(path, "a+");
    }
    SetRealResult(result, StoreText(handle, path, std::move(stream), kTextWrite, name));
}

void F_FileTextOpenFromString(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    const int handle = FreeSlot(g_textFiles, false);
    if (handle == 0)
    {
        return;
    }
    if (GetValueKind(&args[0]) != kKindString)
    {
        GetDebugConsole().Output("ERROR!!! :: wrong type for filename\n");
        return;
    }
    SetRealResult(result,
                  StoreText(handle, "FileFromString", LoadSave_FOpenBytes(GetValueString(&args[0])),
                            kTextRead, "FileFromString"));
}

void F_FileTextClose(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int handle = GetArgInt32(args, 0);
    if (!InRange(handle))
    {
        RaiseErrorText("Trying to close text file that has not been opened.");
        return;
    }
    CloseSlot(g_textFiles.slots[handle]);
}

void F_FileTextReadString(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, "");
    FileSlot* slot = OpenText(GetArgInt32(args, 0), kTextRead, kNotForReading);
    if (slot == nullptr)
    {
        return;
    }
    LoadSaveFile& stream = *slot->stream;
    std::string line;
    while (!LoadSave_FEoln(stream))
    {
        const int c = LoadSave_FGetC(stream);
        if (c != 0xFF)
        {
            line += static_cast<char>(c);
        }
    }
    SetStringResult(result, line.c_str());
}

void F_FileTextReadReal(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    if (FileSlot* slot = OpenText(GetArgInt32(args, 0), kTextRead, kNotForReading))
    {
        SetRealResult(result, LoadSave_FReadReal(*slot->stream));
    }
}

void F_FileTextReadln(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, "");
    FileSlot* slot = OpenText(GetArgInt32(args, 0), kTextRead, kNotForReading);
    if (slot == nullptr)
    {
        return;
    }
    // At the end there is no line: the result is empty (never the end marker as a byte).
    LoadSaveFile& stream = *slot->stream;
    std::string line;
    while (!LoadSave_FEof(stream))
    {
        const char c = static_cast<char>(LoadSave_FGetC(stream));
        line += c;
        if (c == '\n')
        {
            break;
        }
    }
    SetStringResult(result, line.c_str());
}

void F_FileTextEof(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    if (FileSlot* slot = OpenText(GetArgInt32(args, 0), kTextRead, kNotForReading))
    {
        SetBoolResult(result, LoadSave_FEof(*slot->stream));
    }
}

void F_FileTextEoln(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    if (FileSlot* slot = OpenText(GetArgInt32(args, 0), kTextRead, kNotForReading))
    {
        SetBoolResult(result, LoadSave_FEoln(*slot->stream));
    }
}

void F_FileTextWriteString(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (FileSlot* slot = OpenText(GetArgInt32(args, 0), kTextWrite, kNotForWriting))
    {
        LoadSave_FPutS(*slot->stream, GetArgString(args, 1));
    }
}

void F_FileTextWriteReal(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (FileSlot* slot = OpenText(GetArgInt32(args, 0), kTextWrite, kNotForWriting))
    {
        char text[64];
        std::snprintf(text, sizeof text, "%g ", GetArgReal(args, 1));
        LoadSave_FPutS(*slot->stream, text);
    }
}

void F_FileTextWriteln(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (FileSlot* slot = OpenText(GetArgInt32(args, 0), kTextWrite, kNotForWriting))
    {
        LoadSave_FWrite("\r\n", 1, 2, *slot->stream);
    }
}

// ---- Files and folders -------------------------------------------------------------------------

void F_FileExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string name = ArgText(args, 0);
    SetBoolResult(result, !name.empty() && (LoadSave_BundleFileExists(name.c_str()) ||
                                            LoadSave_SaveFileExists(name.c_str())));
}

void F_FileDelete(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string name = ArgText(args, 0);
    SetBoolResult(result,
                  LoadSave_SaveFileExists(name.c_str()) && LoadSave_DeleteSaveFile(name.c_str()));
}

void F_FileRename(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string from = ArgText(args, 0);
    const std::string to = ArgText(args, 1);
    // A file that is not in the save folder is not moved, and there is no result.
    if (!LoadSave_SaveFileExists(from.c_str()))
    {
        return;
    }
    SetBoolResult(result,
                  File_RenameUTF8(SaveLocation_Resolve(from), SaveLocation_Resolve(to)) == 0);
}

void F_FileCopy(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    const std::string from = ArgText(args, 0);
    const std::string to = ArgText(args, 1);
    const std::string source = LoadSave_SaveFileExists(from.c_str()) ? SaveLocation_Resolve(from)
                                                                     : BundleLocation_Resolve(from);
    int size = 0;
    const ManagedText bytes = LoadSave_ReadWholeFile(source.c_str(), &size);
    if (bytes == nullptr)
    {
        GetDebugConsole().Output("Unable to open source file %s\n", from.c_str());
        return;
    }
    const std::string destination = SaveLocation_Resolve(to);
    const auto data = std::as_bytes(std::span(bytes.get(), static_cast<size_t>(size)));
    if (destination.empty() || !LoadSave_WriteSaveFile(destination.c_str(), data))
    {
        GetDebugConsole().Output("Unable to open destination file %s\n", to.c_str());
        return;
    }
    SetRealResult(result, 0);
}

void F_FileAttributes(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string name = ArgText(args, 0);
    SetRealResult(result, LoadSave_GetFileAttributes(name.c_str()) & GetArgInt32(args, 1));
}

void F_DirectoryExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string name = ArgText(args, 0);
    SetBoolResult(result, Directory_Exists(SaveLocation_Resolve(name)) ||
                              Directory_Exists(BundleLocation_Resolve(name)));
}

void F_DirectoryCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string path = SaveLocation_Resolve(ArgText(args, 0));
    SetBoolResult(result, !path.empty() && Directory_Create(path));
}

void F_DirectoryDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string path = SaveLocation_Resolve(ArgText(args, 0));
    if (!path.empty())
    {
        Directory_Destroy(path);
    }
}

// ---- File find ---------------------------------------------------------------------------------

void FindClose()
{
    FileFindList& list = GetFileFindList();
    list = FileFindList{};
}

void F_FileFindFirst(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, "");
    FindClose();
    const std::string mask = ArgText(args, 0);
    FileFindList& list = GetFileFindList();
    FileFind_Collect(list, SaveLocation_Resolve(mask), BundleLocation_Resolve(mask),
                     GetArgInt32(args, 1));
    if (!list.names.empty())
    {
        list.active = true;
        list.index = 1;
        SetStringResult(result, list.names[0].c_str());
    }
}

void F_FileFindNext(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    FileFindList& list = GetFileFindList();
    if (!list.active || list.index >= static_cast<int>(list.names.size()))
    {
        SetStringResult(result, "");
        return;
    }
    SetStringResult(result, list.names[static_cast<size_t>(list.index++)].c_str());
}

void F_FileFindClose(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    FindClose();
}

// ---- File names --------------------------------------------------------------------------------

// The folder of the resolved name with '/' after it: save folder first, then the program
// folder, else empty.
std::string ResolvedFolder(const std::string& name)
{
    const std::string save = SaveLocation_Resolve(name);
    std::string path;
    if (LoadSave_CanOpenFile(save.c_str()))
    {
        path = save;
    }
    else
    {
        const std::string bundle = BundleLocation_Resolve(name);
        if (LoadSave_CanOpenFile(bundle.c_str()))
        {
            path = bundle;
        }
    }
    return path.empty() ? std::string() : Filename_PathPart(path);
}

void F_FilenameName(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (File_ArgMissing(argc, args, 0))
    {
        SetStringResult(result, "");
        return;
    }
    SetStringResult(result, Filename_Name(ArgText(args, 0)).c_str());
}

// The folder part of the name argument, with its separator: from the text itself, else from
// where the file resolves. Empty for an empty name; a missing one raises missingError.
std::string FolderPartOf(int argc, RValue* args, const char* missingError)
{
    if (File_ArgMissing(argc, args, 0))
    {
        RaiseErrorText(missingError);
        return {};
    }
    const std::string name = ArgText(args, 0);
    if (name.empty())
    {
        return {};
    }
    const std::string path = Filename_PathPart(name);
    return path.empty() ? ResolvedFolder(name) : path;
}

void F_FilenamePath(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetStringResult(result, "");
    SetStringResult(result,
                    FolderPartOf(argc, args, "null string passed to filename_path").c_str());
}

void F_FilenameDir(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetStringResult(result, "");
    std::string dir = FolderPartOf(argc, args, "null string passed to filename_dir");
    if (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
    {
        dir.pop_back();
    }
    SetStringResult(result, dir.c_str());
}

void F_FilenameDrive(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Filename_Drive(ArgText(args, 0)).c_str());
}

void F_FilenameExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Filename_Ext(ArgText(args, 0)).c_str());
}

void F_FilenameChangeExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string name = ArgText(args, 0);
    SetStringResult(result, Filename_ChangeExt(name, ArgText(args, 1)).c_str());
}

const BuiltinRow kFileRows[] = {
    {"file_bin_open", F_FileBinOpen, 2},
    {"file_bin_rewrite", F_FileBinRewrite, 1},
    {"file_bin_close", F_FileBinClose, 1},
    {"file_bin_position", F_FileBinPosition, 1},
    {"file_bin_size", F_FileBinSize, 1},
    {"file_bin_seek", F_FileBinSeek, 2},
    {"file_bin_read_byte", F_FileBinReadByte, 1},
    {"file_bin_write_byte", F_FileBinWriteByte, 2},
    {"file_text_open_read", F_FileTextOpenRead, 1},
    {"file_text_open_write", F_FileTextOpenWrite, 1},
    {"file_text_open_append", F_FileTextOpenAppend, 1},
    {"file_text_open_from_string", F_FileTextOpenFromString, 1},
    {"file_text_close", F_FileTextClose, 1},
    {"file_text_read_string", F_FileTextReadString, 1},
    {"file_text_read_real", F_FileTextReadReal, 1},
    {"file_text_readln", F_FileTextReadln, 1},
    {"file_text_eof", F_FileTextEof, 1},
    {"file_text_eoln", F_FileTextEoln, 1},
    {"file_text_write_string", F_FileTextWriteString, 2},
    {"file_text_write_real", F_FileTextWriteReal, 2},
    {"file_text_writeln", F_FileTextWriteln, 1},
    {"file_exists", F_FileExists, 1},
    {"file_delete", F_FileDelete, 1},
    {"file_rename", F_FileRename, 2},
    {"file_copy", F_FileCopy, 2},
    {"file_attributes", F_FileAttributes, 2},
    {"directory_exists", F_DirectoryExists, 1},
    {"directory_create", F_DirectoryCreate, 1},
    {"directory_destroy", F_DirectoryDestroy, 1},
    {"file_find_first", F_FileFindFirst, 2},
    {"file_find_next", F_FileFindNext, 0},
    {"file_find_close", F_FileFindClose, 0},
    {"filename_name", F_FilenameName, 1},
    {"filename_path", F_FilenamePath, 1},
    {"filename_dir", F_FilenameDir, 1},
    {"filename_drive", F_FilenameDrive, 1},
    {"filename_ext", F_FilenameExt, 1},
    {"filename_change_ext", F_FilenameChangeExt, 2},
};

}  // namespace

std::span<const BuiltinRow> FileRows()
{
    return kFileRows;
}

std::string File_ResolveExisting(const char* name)
{
    const std::string save = SaveLocation_Resolve(name != nullptr ? name : "");
    if (LoadSave_CanOpenFile(save.c_str()))
    {
        return save;
    }
    const std::string bundle = BundleLocation_Resolve(name != nullptr ? name : "");
    if (LoadSave_CanOpenFile(bundle.c_str()))
    {
        return bundle;
    }
    return save;
}

bool File_ArgMissing(int argc, const RValue* args, int i)
{
    if (i >= argc)
    {
        return true;
    }
    const uint32_t kind = GetValueKind(&args[i]);
    return kind == kKindUndefined || kind == kKindUnset;
}

void InitFileFunctions()
{
    ClearTables();
    RegisterBuiltinRows(FileRows());
    RegisterBuiltinRows(IniRows());
    RegisterBuiltinRows(JsonRows());
    InitHttpFunctions();
    RegisterBuiltinRows(FileMiscRows());
}

void File_CloseAll()
{
    // Text files opened for writing are written back too: the game's last lines are not lost
    // because it quit without closing them.
    for (FileTable* table : {&g_binaryFiles, &g_textFiles})
    {
        for (FileSlot& slot : table->slots)
        {
            if (slot.stream != nullptr)
            {
                CloseSlot(slot);
            }
            slot = FileSlot{};
        }
    }
    FindClose();
    Ini_CloseOpenFile();
}

}  // namespace runner
