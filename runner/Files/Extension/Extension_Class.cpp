/*
 * Keeps the tree of packages, files and functions, built on two shared helpers: one swaps an owned
 * text, the other changes the length of a vector of owned records. A level is sized through its
 * count setter first, then its records are fetched by index and filled in. Teardown takes the same
 * path, since a count of zero deletes the children, whose destructors free theirs in turn.
 */
#include "Files/Extension/Extension_Class.h"

#include "Files/Code/StringRef.h"
#include "Platform/Random.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace runner
{

namespace
{

// The old copy goes before the new one is made, so text must not be the string already in the
// slot.
void ReplaceText(char** slot, const char* text)
{
    Code_Free(*slot);
    *slot = DupString(text);
}

// Deletes the records at n and above and gives new slots default records.
template <typename Record>
void Resize(std::vector<Record*>& records, int n)
{
    // Clamped before use as a size: -1 converted directly would become a huge count.
    const size_t count = static_cast<size_t>(std::max(n, 0));
    for (size_t i = count; i < records.size(); ++i)
    {
        delete records[i];
    }
    // Read before the resize, so that growing from 2 to 5 creates records 2, 3 and 4. When
    // shrinking, old exceeds count and the loop below does nothing.
    const size_t old = records.size();
    records.resize(count, nullptr);
    for (size_t i = old; i < count; ++i)
    {
        records[i] = new Record();
    }
}

template <typename Record>
Record* At(const std::vector<Record*>& records, int i)
{
    return i >= 0 && static_cast<size_t>(i) < records.size() ? records[i] : nullptr;
}

}  // namespace

// ---- CExtensionFunction ----------------------------------------------------------------------

CExtensionFunction::CExtensionFunction()
{
    // The array has no default initialiser in the class, so unset types would otherwise be
    // indeterminate.
    std::fill(std::begin(argTypes_), std::end(argTypes_), kExtensionTypeNumber);
}

CExtensionFunction::~CExtensionFunction()
{
    Code_Free(name_);
    Code_Free(externalName_);
}

int32_t CExtensionFunction::GetArgType(int i) const
{
    return i >= 0 && i < kExtensionArgTypeCount ? argTypes_[i] : kExtensionTypeNumber;
}

void CExtensionFunction::SetName(const char* name)
{
    ReplaceText(&name_, name);
}

void CExtensionFunction::SetExternalName(const char* name)
{
    ReplaceText(&externalName_, name);
}

void CExtensionFunction::SetArgType(int i, int32_t type)
{
    if (i >= 0 && i < kExtensionArgTypeCount)
    {
        argTypes_[i] = type;
    }
}

// ---- CExtensionFile --------------------------------------------------------------------------

CExtensionFile::~CExtensionFile()
{
    // The vector holds raw pointers and would not delete the functions itself.
    SetFunctionCount(0);
    Code_Free(fileName_);
    Code_Free(initFunction_);
    Code_Free(finalFunction_);
}

CExtensionFunction* CExtensionFile::GetFunction(int i) const
{
    return At(functions_, i);
}

void CExtensionFile::SetFileName(const char* name)
{
    ReplaceText(&fileName_, name);
}

void CExtensionFile::SetInitFunction(const char* name)
{
    ReplaceText(&initFunction_, name);
}

void CExtensionFile::SetFinalFunction(const char* name)
{
    ReplaceText(&finalFunction_, name);
}

void CExtensionFile::SetFunctionCount(int n)
{
    Resize(functions_, n);
}

// ---- CExtensionPackage -----------------------------------------------------------------------

CExtensionPackage::CExtensionPackage()
{
    char name[32] = {};
    std::snprintf(name, sizeof(name), "temp%d", Random_Int(999));
    // A heap copy, because SetName and the destructor free name_.
    name_ = DupString(name);
}

CExtensionPackage::~CExtensionPackage()
{
    SetFileCount(0);
    Code_Free(name_);
    Code_Free(text2_);
    Code_Free(text3_);
}

CExtensionFile* CExtensionPackage::GetFile(int i) const
{
    return At(files_, i);
}

void CExtensionPackage::SetName(const char* name)
{
    ReplaceText(&name_, name);
}

void CExtensionPackage::SetText2(const char* text)
{
    ReplaceText(&text2_, text);
}

void CExtensionPackage::SetText3(const char* text)
{
    ReplaceText(&text3_, text);
}

void CExtensionPackage::SetFileCount(int n)
{
    Resize(files_, n);
}

CExtensionFunction* CExtensionPackage::Find(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    // Needs no null check on file: Resize fills every slot it adds.
    for (const CExtensionFile* file : files_)
    {
        for (int i = 0; i < file->GetFunctionCount(); ++i)
        {
            CExtensionFunction* function = file->GetFunction(i);
            // Nameless functions are skipped, as strcmp needs two strings. The match is
            // case-sensitive and ignores the external name.
            if (function->GetName() != nullptr && std::strcmp(function->GetName(), name) == 0)
            {
                return function;
            }
        }
    }
    return nullptr;
}

}  // namespace runner
