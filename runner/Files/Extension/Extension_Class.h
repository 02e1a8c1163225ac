// The records of the game's extension packages: a package holds files, a file names a native
// library with its initialisation and finalisation functions and the functions it offers game
// code.
//
// Every text is an owned copy (DupString), null when the data file gives none; every record owns
// its children and deletes them with itself or when a count shrinks. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace runner
{

constexpr int kExtensionArgTypeCount = 16;
constexpr int32_t kExtensionTypeString = 1;
constexpr int32_t kExtensionTypeNumber = 2;

class CExtensionPackage;

class CExtensionFunction
{
public:
    CExtensionFunction();
    virtual ~CExtensionFunction();
    CExtensionFunction(const CExtensionFunction&) = delete;
    CExtensionFunction& operator=(const CExtensionFunction&) = delete;

    const char* GetName() const { return name_; }
    const char* GetExternalName() const { return externalName_; }
    int32_t GetKind() const { return kind_; }
    int32_t GetId() const { return id_; }
    int32_t GetArgCount() const { return argCount_; }
    int32_t GetReturnType() const { return returnType_; }
    // Type i; number for any i outside 0..15.
    int32_t GetArgType(int i) const;
    CExtensionPackage* GetPackage() const { return package_; }

    void SetName(const char* name);
    void SetExternalName(const char* name);
    void SetKind(int32_t kind) { kind_ = kind; }
    void SetId(int32_t id) { id_ = id; }
    void SetArgCount(int32_t count) { argCount_ = count; }
    void SetReturnType(int32_t type) { returnType_ = type; }
    // Ignores i outside 0..15.
    void SetArgType(int i, int32_t type);
    void SetPackage(CExtensionPackage* package) { package_ = package; }

private:
    char* name_ = nullptr;
    char* externalName_ = nullptr;
    int32_t kind_ = 0;
    int32_t id_ = 0;
    int32_t argCount_ = -1;
    int32_t argTypes_[kExtensionArgTypeCount];
    int32_t returnType_ = kExtensionTypeNumber;
    CExtensionPackage* package_ = nullptr;  // not owned
};

class CExtensionFile
{
public:
    CExtensionFile() = default;
    virtual ~CExtensionFile();
    CExtensionFile(const CExtensionFile&) = delete;
    CExtensionFile& operator=(const CExtensionFile&) = delete;

    const char* GetFileName() const { return fileName_; }
    const char* GetInitFunction() const { return initFunction_; }
    const char* GetFinalFunction() const { return finalFunction_; }
    int32_t GetKind() const { return kind_; }
    int GetFunctionCount() const { return static_cast<int>(functions_.size()); }
    // Null for i outside 0..count-1.
    CExtensionFunction* GetFunction(int i) const;

    void SetFileName(const char* name);
    void SetInitFunction(const char* name);
    void SetFinalFunction(const char* name);
    void SetKind(int32_t kind) { kind_ = kind; }
    // A negative n counts as 0; functions at n and above are deleted, new slots get defaults.
    void SetFunctionCount(int n);

private:
    char* fileName_ = nullptr;
    char* initFunction_ = nullptr;
    char* finalFunction_ = nullptr;
    int32_t kind_ = 0;
    std::vector<CExtensionFunction*> functions_;
};

class CExtensionPackage
{
public:
    // The name starts as "temp" and a random number below 999 until the data file sets it.
    CExtensionPackage();
    virtual ~CExtensionPackage();
    CExtensionPackage(const CExtensionPackage&) = delete;
    CExtensionPackage& operator=(const CExtensionPackage&) = delete;

    const char* GetName() const { return name_; }
    const char* GetText2() const { return text2_; }
    const char* GetText3() const { return text3_; }
    int GetFileCount() const { return static_cast<int>(files_.size()); }
    // Null for i outside 0..count-1.
    CExtensionFile* GetFile(int i) const;

    void SetName(const char* name);
    void SetText2(const char* text);
    void SetText3(const char* text);
    // A negative n counts as 0; files at n and above are deleted, new slots get defaults.
    void SetFileCount(int n);

    // The first function named exactly name, files in order and functions in order within a
    // file; null when none.
    CExtensionFunction* Find(const char* name) const;

private:
    char* name_ = nullptr;
    char* text2_ = nullptr;
    char* text3_ = nullptr;
    std::vector<CExtensionFile*> files_;
};

}  // namespace runner
