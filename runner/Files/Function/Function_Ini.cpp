// The ini_* built-ins and the INI entries of compiled game code: one open INI file at a time.
#include "Files/Base/IniFile.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_FileInternal.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace runner
{

namespace
{

// The message tells which kind of call found no open file; the two existence checks count as
// reads.
const char* const kNoFileToRead = "Trying to read from undefined INI file";
const char* const kNoFileToWrite = "Trying to write to undefined INI file";
const char* const kNoFileToChange = "Trying to change undefined INI file";

// The open file of the built-ins (none while null).
std::unique_ptr<IniFile> g_iniFile;

// Closes the open file: serialised (so written when it changed) and freed; its text.
std::string CloseOpenFile()
{
    if (g_iniFile == nullptr)
    {
        return {};
    }
    // The text has to be taken before reset() destroys the object that produces it.
    std::string text = g_iniFile->Serialise();
    g_iniFile.reset();
    return text;
}

// A null or empty name returns before anything is closed, so the file opened earlier stays open
// and usable.
void OpenNamed(const char* name)
{
    if (name == nullptr || name[0] == '\0')
    {
        return;
    }
    // The old file is closed before the new one is parsed, so opening the same name again reads
    // back the changes just written.
    CloseOpenFile();
    g_iniFile = std::make_unique<IniFile>(std::string(name), false);
    g_iniFile->Parse();
}

// Null text opens an empty INI. Unlike OpenNamed, this replaces the open file whatever it is
// given.
void OpenFromText(const char* text)
{
    CloseOpenFile();
    g_iniFile = std::make_unique<IniFile>(IniFile::FromText(text != nullptr ? text : ""));
}

// The open file, or null after reporting text.
IniFile* OpenFile(const char* text)
{
    // The pointer is borrowed from g_iniFile and dies with the next open or close. Callers test it
    // for null because execution can continue after the error is raised.
    if (g_iniFile == nullptr)
    {
        RaiseErrorText(text);
    }
    return g_iniFile.get();
}

// Converts the leading number and ignores the rest: "12abc" gives 12 and "abc" gives 0. A key that
// exists with unreadable text therefore yields 0, not the caller's default.
double ReadNumber(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// "%f" keeps six decimals, so 0.1234567 is stored as "0.123457" and 0.0000001 as "0.000000"; a
// value read back can differ from the one written.
std::string RealText(double value)
{
    // The longest finite double takes 309 digits, a sign, a point and six decimals, 317 characters
    // in all, so 512 leaves room for the terminator.
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

void F_IniOpen(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    OpenNamed(GetArgString(args, 0));
}

void F_IniOpenFromString(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // A missing argument opens an empty INI instead of reading past the arguments.
    OpenFromText(File_ArgMissing(argc, args, 0) ? "" : GetArgString(args, 0));
}

void F_IniClose(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The temporary string lives until the end of this statement, so its c_str() is valid during
    // the call.
    SetStringResult(result, CloseOpenFile().c_str());
}

void F_IniReadString(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // With no open file the result stays this empty string; the default in argument 2 is used only
    // when a file is open and lacks the key.
    SetStringResult(result, "");
    IniFile* file = OpenFile(kNoFileToRead);
    if (file == nullptr)
    {
        return;
    }
    // Copied into strings of their own, so that later argument reads cannot affect them.
    const std::string section = GetArgString(args, 0);
    const std::string key = GetArgString(args, 1);
    const IniKey* found = file->FindKey(section, key);
    SetStringResult(result, found != nullptr ? found->value.c_str() : GetArgString(args, 2));
}

void F_IniReadReal(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The default is stored first and so covers both a missing file and a missing key, unlike
    // ini_read_string.
    const double defaultValue = GetArgReal(args, 2);
    SetRealResult(result, defaultValue);
    IniFile* file = OpenFile(kNoFileToRead);
    if (file == nullptr)
    {
        return;
    }
    const std::string section = GetArgString(args, 0);
    const IniKey* found = file->FindKey(section, GetArgString(args, 1));
    if (found != nullptr)
    {
        SetRealResult(result, ReadNumber(found->value));
    }
}

void F_IniWriteString(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The change is made to the open file in memory; its text is produced when CloseOpenFile
    // serialises it.
    if (IniFile* file = OpenFile(kNoFileToWrite))
    {
        const std::string section = GetArgString(args, 0);
        const std::string key = GetArgString(args, 1);
        file->SetValue(section, key, GetArgString(args, 2));
    }
}

void F_IniWriteReal(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IniFile* file = OpenFile(kNoFileToWrite))
    {
        const std::string section = GetArgString(args, 0);
        const std::string key = GetArgString(args, 1);
        file->SetValue(section, key, RealText(GetArgReal(args, 2)));
    }
}

void F_IniKeyExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Without an open file the result is the real number 0; otherwise it is a boolean.
    SetRealResult(result, 0);
    if (IniFile* file = OpenFile(kNoFileToRead))
    {
        const std::string section = GetArgString(args, 0);
        SetBoolResult(result, file->FindKey(section, GetArgString(args, 1)) != nullptr);
    }
}

void F_IniSectionExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    if (IniFile* file = OpenFile(kNoFileToRead))
    {
        SetBoolResult(result, file->FindSection(GetArgString(args, 0)) != nullptr);
    }
}

void F_IniKeyDelete(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IniFile* file = OpenFile(kNoFileToChange))
    {
        const std::string section = GetArgString(args, 0);
        file->DeleteKey(section, GetArgString(args, 1));
    }
}

void F_IniSectionDelete(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (IniFile* file = OpenFile(kNoFileToChange))
    {
        file->DeleteSection(GetArgString(args, 0));
    }
}

// Each count covers the highest argument index its function reads, so the two must change
// together.
const BuiltinRow kIniRows[] = {
    {"ini_open", F_IniOpen, 1},
    {"ini_open_from_string", F_IniOpenFromString, 1},
    {"ini_close", F_IniClose, 0},
    {"ini_read_string", F_IniReadString, 3},
    {"ini_read_real", F_IniReadReal, 3},
    {"ini_write_string", F_IniWriteString, 3},
    {"ini_write_real", F_IniWriteReal, 3},
    {"ini_key_exists", F_IniKeyExists, 2},
    {"ini_section_exists", F_IniSectionExists, 1},
    {"ini_key_delete", F_IniKeyDelete, 2},
    {"ini_section_delete", F_IniSectionDelete, 1},
};

}  // namespace

std::span<const BuiltinRow> IniRows()
{
    return kIniRows;
}

// Closes like ini_close for callers outside the built-ins and drops the returned text. It does
// nothing when no file is open.
void Ini_CloseOpenFile()
{
    CloseOpenFile();
}

void File_IniOpen(const char* name)
{
    OpenNamed(name);
}

void File_IniOpenFromString(const char* text)
{
    OpenFromText(text);
}

// Shares g_iniFile with the built-ins, so a file opened by either route is seen here. A null
// section or key is looked up as an empty name.
double File_IniReadReal(const char* section, const char* key, double defaultValue)
{
    IniFile* file = OpenFile(kNoFileToRead);
    if (file == nullptr)
    {
        return defaultValue;
    }
    const IniKey* found =
        file->FindKey(section != nullptr ? section : "", key != nullptr ? key : "");
    return found != nullptr ? ReadNumber(found->value) : defaultValue;
}

void File_IniWriteReal(const char* section, const char* key, double value)
{
    if (IniFile* file = OpenFile(kNoFileToWrite))
    {
        // Goes through RealText as ini_write_real does, so both routes store the same text for the
        // same value.
        file->SetValue(section != nullptr ? section : "", key != nullptr ? key : "",
                       RealText(value));
    }
}

}  // namespace runner
