#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Extension/Extension_Main.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkExtn.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace extension_chunk_test
{

using namespace runner;

namespace
{

using Packages = std::vector<std::optional<wadgen::ExtensionPackageData>>;

::test::BuiltChunk BuildChunk(const Packages& packages)
{
    wadgen::DataFile file;
    wadgen::addExtensionChunk(file, packages);
    return ::test::BuildAndFind(file, "EXTN");
}

Result<void> Load(const ::test::BuiltChunk& chunk)
{
    return Extension_Load(chunk.bytes(), chunk.dataOffset, chunk.length);
}

wadgen::ExtensionFunctionData Function(const char* name, int32_t id)
{
    wadgen::ExtensionFunctionData f;
    f.name = name;
    f.id = id;
    f.externalName = std::string("ext_") + name;
    return f;
}

wadgen::ExtensionPackageData Package(const char* name,
                                     std::vector<std::optional<wadgen::ExtensionFileData>> files)
{
    wadgen::ExtensionPackageData p;
    if (name != nullptr)
    {
        p.name = name;
    }
    p.files = std::move(files);
    return p;
}

wadgen::ExtensionFileData File(const char* name, std::vector<wadgen::ExtensionFunctionData> fns)
{
    wadgen::ExtensionFileData f;
    f.fileName = name;
    f.functions = std::move(fns);
    return f;
}

class ExtensionChunk : public testing::Test
{
protected:
    void SetUp() override { Extension_FillCodeServices(); }
    void TearDown() override { Extension_Clear(); }
};

}  // namespace

// The file record names its finalisation function before its initialisation function; the
// reader takes every field from its place in a record written word by word.
TEST_F(ExtensionChunk, ReadsEveryFieldFromItsPlace)
{
    wadgen::DataFile data;
    data.addChunk("EXTN", [](wadgen::ChunkWriter& w) {
        const wadgen::Label package = w.file().newLabel();
        const wadgen::Label file = w.file().newLabel();
        const wadgen::Label function = w.file().newLabel();
        w.u32(1);
        w.recordRef(package);
        w.bind(package);
        w.stringRef("pkg");
        w.stringRef("two");
        w.stringRef("three");
        w.u32(1);
        w.recordRef(file);
        w.bind(file);
        w.stringRef("lib.so");
        w.stringRef("on_final");
        w.stringRef("on_init");
        w.u32(7);
        w.u32(1);
        w.recordRef(function);
        w.bind(function);
        w.stringRef("f");
        w.i32(-3);
        w.u32(4);
        w.u32(1);
        w.stringRef("f_export");
        w.u32(3);
        w.u32(1);
        w.u32(2);
        w.u32(9);
    });
    ASSERT_TRUE(Load(::test::BuildAndFind(data, "EXTN")).ok());
    ASSERT_EQ(Extension_GetPackageCount(), 1);
    const CExtensionPackage* p = Extension_GetPackage(0);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetName(), "pkg");
    EXPECT_STREQ(p->GetText2(), "two");
    EXPECT_STREQ(p->GetText3(), "three");
    ASSERT_EQ(p->GetFileCount(), 1);
    const CExtensionFile* f = p->GetFile(0);
    EXPECT_STREQ(f->GetFileName(), "lib.so");
    EXPECT_STREQ(f->GetFinalFunction(), "on_final");
    EXPECT_STREQ(f->GetInitFunction(), "on_init");
    EXPECT_EQ(f->GetKind(), 7);
    ASSERT_EQ(f->GetFunctionCount(), 1);
    const CExtensionFunction* fn = f->GetFunction(0);
    EXPECT_STREQ(fn->GetName(), "f");
    EXPECT_EQ(fn->GetId(), -3);
    EXPECT_EQ(fn->GetKind(), 4);
    EXPECT_EQ(fn->GetReturnType(), 1);
    EXPECT_STREQ(fn->GetExternalName(), "f_export");
    EXPECT_EQ(fn->GetArgCount(), 3);
    EXPECT_EQ(fn->GetArgType(0), 1);
    EXPECT_EQ(fn->GetArgType(1), 2);
    EXPECT_EQ(fn->GetArgType(2), 9);
    EXPECT_EQ(fn->GetArgType(3), 2);
    EXPECT_EQ(f->GetFunction(1), nullptr);
    EXPECT_EQ(p->GetFile(-1), nullptr);
}

// What wadgen writes reads back: empty package entries, files left at their defaults, a
// package without a name, more than 16 argument types (stored as counted, 16 kept).
TEST_F(ExtensionChunk, RoundTripsEmptyEntriesAndLongArgumentLists)
{
    wadgen::ExtensionFunctionData wide = Function("wide", 5);
    wide.argTypes.assign(17, 1);
    wadgen::ExtensionFileData lib = File("lib.so", {wide, Function("g", 6)});
    lib.initName = "";
    Packages packages = {std::nullopt, Package(nullptr, {std::nullopt, lib})};
    ASSERT_TRUE(Load(BuildChunk(packages)).ok());

    ASSERT_EQ(Extension_GetPackageCount(), 2);
    EXPECT_EQ(Extension_GetPackage(0), nullptr);
    const CExtensionPackage* p = Extension_GetPackage(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetName(), nullptr);  // the chunk's 0 replaces the "temp" default
    ASSERT_EQ(p->GetFileCount(), 2);
    const CExtensionFile* defaults = p->GetFile(0);
    EXPECT_EQ(defaults->GetFileName(), nullptr);
    EXPECT_EQ(defaults->GetInitFunction(), nullptr);
    EXPECT_EQ(defaults->GetFunctionCount(), 0);
    const CExtensionFile* f = p->GetFile(1);
    EXPECT_STREQ(f->GetInitFunction(), "");
    EXPECT_EQ(f->GetFinalFunction(), nullptr);
    ASSERT_EQ(f->GetFunctionCount(), 2);
    const CExtensionFunction* fn = f->GetFunction(0);
    EXPECT_EQ(fn->GetArgCount(), 17);
    EXPECT_EQ(fn->GetArgType(15), 1);
    EXPECT_EQ(fn->GetArgType(16), 2);  // past the 16 stored types: number
    EXPECT_STREQ(f->GetFunction(1)->GetExternalName(), "ext_g");
    EXPECT_EQ(f->GetFunction(1)->GetArgCount(), 0);
}

TEST(ExtensionRecords, DefaultsAndCountChanges)
{
    CExtensionPackage package;
    EXPECT_EQ(std::string(package.GetName()).rfind("temp", 0), 0u);
    const int number = std::stoi(std::string(package.GetName()).substr(4));
    EXPECT_GE(number, 0);
    EXPECT_LT(number, 999);

    package.SetFileCount(2);
    package.GetFile(1)->SetFunctionCount(3);
    CExtensionFunction* fn = package.GetFile(1)->GetFunction(2);
    EXPECT_EQ(fn->GetArgCount(), -1);
    EXPECT_EQ(fn->GetReturnType(), 2);
    EXPECT_EQ(fn->GetArgType(0), 2);
    fn->SetArgType(16, 1);
    fn->SetArgType(-1, 1);
    EXPECT_EQ(fn->GetArgType(16), 2);
    package.GetFile(1)->SetFunctionCount(-4);
    EXPECT_EQ(package.GetFile(1)->GetFunctionCount(), 0);
    package.SetFileCount(1);
    EXPECT_EQ(package.GetFileCount(), 1);
    EXPECT_EQ(package.GetFile(1), nullptr);
}

TEST_F(ExtensionChunk, NoPackagesFindNothing)
{
    ASSERT_TRUE(Load(BuildChunk({})).ok());
    EXPECT_EQ(Extension_GetPackageCount(), 0);
    EXPECT_EQ(Extension_FindFunctionId("anything"), -1);
    EXPECT_EQ(Extension_FindFunctionId(""), -1);
}

// The earlier package wins, then the earlier file, then the earlier function; empty entries
// are skipped and the reserved package takes part; names compare exactly.
TEST_F(ExtensionChunk, FirstDeclarationWins)
{
    Packages packages = {
        std::nullopt,
        Package(kReservedExtensionPackage, {File("a.so", {Function("reserved_fn", 3)})}),
        Package("first", {std::nullopt, File("b.so", {Function("dup", 10), Function("dup", 11)}),
                          File("c.so", {Function("dup", 12), Function("in_file", 13)})}),
        Package("second", {File("d.so", {Function("dup", 20), Function("in_file", 21),
                                         Function("late", 22)})}),
    };
    ASSERT_TRUE(Load(BuildChunk(packages)).ok());
    const struct
    {
        const char* name;
        int id;
    } cases[] = {{"dup", 10}, {"in_file", 13}, {"late", 22},   {"reserved_fn", 3},
                 {"DUP", -1}, {"du", -1},      {"ext_dup", -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Extension_FindFunctionId(c.name), c.id);
    }
    const CExtensionPackage* first = Extension_GetPackage(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Find("dup")->GetId(), 10);
    EXPECT_EQ(first->Find("late"), nullptr);
    // The function id scripts see.
    int id = -1;
    EXPECT_TRUE(FindFunctionId("late", &id));
    EXPECT_EQ(id, kExtensionIdBase + 22);
}

// A damaged chunk is refused with an error and leaves no packages behind.
TEST_F(ExtensionChunk, DamagedChunksAreRefused)
{
    const Packages good = {Package("pkg", {File("lib.so", {Function("f", 1)})})};
    // Offsets of the records in the file wadgen writes: the package follows the chunk's count
    // and single offset; its file follows its four words and one offset; then the function.
    struct Case
    {
        const char* what;
        std::function<void(::test::BuiltChunk&)> damage;
    };
    const Case cases[] = {
        {"package count past the chunk",
         [](::test::BuiltChunk& c) { c.putU32(c.dataOffset, 0x40000000); }},
        {"package offset past the file",
         [](::test::BuiltChunk& c) { c.putU32(c.dataOffset + 4, 0xFFFFFFF0); }},
        {"package name offset past the file",
         [](::test::BuiltChunk& c) { c.putU32(c.dataOffset + 8, 0x7FFFFFFF); }},
        {"file count past the file",
         [](::test::BuiltChunk& c) { c.putU32(c.dataOffset + 20, 0x10000000); }},
        {"file offset past the file",
         [](::test::BuiltChunk& c) { c.putU32(c.dataOffset + 24, 0x7FFFFFFF); }},
        {"function count past the file",
         [](::test::BuiltChunk& c) { c.putU32(c.dataOffset + 28 + 16, 0x10000000); }},
        {"function offset 0", [](::test::BuiltChunk& c) { c.putU32(c.dataOffset + 28 + 20, 0); }},
        {"function offset past the file",
         [](::test::BuiltChunk& c) { c.putU32(c.dataOffset + 28 + 20, 0x7FFFFFF0); }},
        {"argument count past the file",
         [](::test::BuiltChunk& c) { c.putU32(c.dataOffset + 52 + 20, 0x7FFFFFFF); }},
        {"external name without a terminator",
         [](::test::BuiltChunk& c) {
             c.putU32(c.dataOffset + 52 + 16, static_cast<uint32_t>(c.file.size() - 1));
             c.file.back() = std::byte{'x'};
         }},
    };
    ::test::BuiltChunk plain = BuildChunk(good);
    ASSERT_TRUE(Load(plain).ok());
    ASSERT_EQ(Extension_GetPackage(0)->GetFile(0)->GetFunction(0)->GetId(), 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::test::BuiltChunk damaged = BuildChunk(good);
        c.damage(damaged);
        const Result<void> read = Load(damaged);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().message.rfind("EXTN: ", 0), 0u) << read.error().message;
        EXPECT_EQ(Extension_GetPackageCount(), 0);
        EXPECT_EQ(Extension_FindFunctionId("f"), -1);
    }
    // A chunk that claims to reach past the file.
    EXPECT_FALSE(Extension_Load(plain.bytes(), plain.dataOffset, plain.file.size()).ok());
}

// An initialisation or finalisation function that is neither a script nor a function of its
// package stops the run with its text; files without one are passed over.
TEST_F(ExtensionChunk, MissingInitialisationFunctionsAreReported)
{
    wadgen::ExtensionFileData quiet = File("a.so", {Function("helper", 1)});
    quiet.initName = "";
    wadgen::ExtensionFileData named = File("b.so", {});
    named.initName = "nowhere";
    named.finalName = "helper_elsewhere";
    const Packages packages = {Package(kReservedExtensionPackage, {quiet, named})};
    ASSERT_TRUE(Load(BuildChunk(packages)).ok());
    EXPECT_EQ(runner::test::ErrorOf([] { Extension_RunInitialisers(); }),
              "Could not locate initialization function nowhere");
    EXPECT_EQ(runner::test::ErrorOf([] { Extension_RunFinalisers(); }),
              "Could not locate finalization function helper_elsewhere");
    const SuppressedErrorScope suppressed;
    EXPECT_FALSE(Extension_RunInitialisers());
    EXPECT_FALSE(Extension_RunFinalisers());
}

}  // namespace extension_chunk_test
