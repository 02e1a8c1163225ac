#include "Files/Code/AssetNames.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Run/GameData.h"
#include "Files/Script/ListChunks.h"
#include "Files/Script/Script_Main.h"
#include "Files/Tags/TagManager.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tag_functions_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Object types 0 "obj_player" and 1 "obj_shared"; sprite 3 "obj_shared" and 5 "spr_coin";
// background 2 "bg_sky".
const char* ObjectName(int index)
{
    return index == 0 ? "obj_player" : index == 1 ? "obj_shared" : nullptr;
}
int FindObject(const char* name)
{
    return std::strcmp(name, "obj_player") == 0 ? 0 : std::strcmp(name, "obj_shared") == 0 ? 1 : -1;
}
const char* SpriteName(int index)
{
    return index == 3 ? "obj_shared" : index == 5 ? "spr_coin" : nullptr;
}
int FindSprite(const char* name)
{
    return std::strcmp(name, "obj_shared") == 0 ? 3 : std::strcmp(name, "spr_coin") == 0 ? 5 : -1;
}
const char* BackgroundName(int index)
{
    return index == 2 ? "bg_sky" : nullptr;
}
int FindBackground(const char* name)
{
    return std::strcmp(name, "bg_sky") == 0 ? 2 : -1;
}
const AssetNameTable kObjects{ObjectName, FindObject};
const AssetNameTable kSprites{SpriteName, FindSprite};
const AssetNameTable kBackgrounds{BackgroundName, FindBackground};

std::string g_debug;
void CaptureDebug(const char* text)
{
    g_debug += text;
}

// Script values the test owns and frees.
class Values
{
public:
    ~Values()
    {
        for (RValue& v : values_)
        {
            FreeValue(&v);
        }
    }
    RValue Text(const char* text)
    {
        RValue v{};
        MakeStringValue(&v, text);
        values_.push_back(v);
        return v;
    }
    // An array of the given values (texts as strings, the rest as they are).
    RValue List(std::initializer_list<RValue> items)
    {
        RefDynamicArrayOfRValue* array = CreateArrayObject();
        array->Grow(static_cast<int64_t>(items.size()));
        int i = 0;
        for (const RValue& item : items)
        {
            AssignValue(array->ElementAt(i++), &item);
        }
        RValue v = Array(array);
        values_.push_back(v);
        return v;
    }

private:
    std::vector<RValue> values_;
};

class TagFunctions : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitResourceFunctions();
        SetAssetNameTable(kAssetObject, &kObjects);
        SetAssetNameTable(kAssetSprite, &kSprites);
        SetAssetNameTable(kAssetBackground, &kBackgrounds);
        GetTagStore().Clear();
        g_errorSuppressed = false;
        g_debug.clear();
        SetDebugConsoleSink(CaptureDebug);
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        for (int kind = 0; kind < kAssetKindCount; ++kind)
        {
            SetAssetNameTable(kind, nullptr);
        }
        GetTagStore().Clear();
        SetDebugConsoleSink(nullptr);
        GameData().header.version2 = false;
    }

    // Calls the built-in; result holds what it returned, also when it raised.
    std::string Call(const char* name, std::vector<RValue> args, RValue* result)
    {
        const int index = FindBuiltinIndex(name);
        EXPECT_GE(index, 0) << name;
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(index, &record, &function, &argc);
        SetUndefined(result);
        return ErrorOf([&] {
            function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        });
    }

    double Real(const char* name, std::vector<RValue> args)
    {
        RValue result{};
        const std::string error = Call(name, std::move(args), &result);
        EXPECT_EQ(error, "") << name;
        EXPECT_EQ(GetValueKind(&result), kKindReal) << name;
        return result.real;
    }

    // The array result as texts (numbers in their %g form).
    std::vector<std::string> List(const char* name, std::vector<RValue> args)
    {
        RValue result{};
        const std::string error = Call(name, std::move(args), &result);
        EXPECT_EQ(error, "") << name;
        return Texts(&result);
    }

    static std::vector<std::string> Texts(RValue* result)
    {
        std::vector<std::string> out;
        EXPECT_EQ(GetValueKind(result), kKindArray);
        if (GetValueKind(result) == kKindArray && result->arr != nullptr)
        {
            for (int i = 0; i < result->arr->Length(); ++i)
            {
                const RValue* item = result->arr->ElementAt(i);
                out.push_back(GetValueKind(item) == kKindString ? GetValueString(item)
                                                                : std::to_string(item->real));
            }
        }
        FreeValue(result);
        return out;
    }

    Values values;
};

}  // namespace

TEST_F(TagFunctions, AnAssetIsNamedOrGivenByIndexAndKind)
{
    RValue player = values.Text("obj_player");
    EXPECT_EQ(
        Real("asset_add_tags", {player, values.List({values.Text("hero"), runner::test::Real(5),
                                                     values.Text("blue")})}),
        1.0);
    EXPECT_EQ(List("asset_get_tags", {player}), (std::vector<std::string>{"hero", "blue"}));
    EXPECT_EQ(List("asset_get_tags", {runner::test::Real(0), runner::test::Real(kAssetObject)}),
              (std::vector<std::string>{"hero", "blue"}));
    EXPECT_EQ(Real("asset_has_tags", {player, values.Text("hero")}), 1.0);
    EXPECT_EQ(Real("asset_has_any_tag",
                   {runner::test::Real(0), values.Text("nope"), runner::test::Real(kAssetObject)}),
              0.0);

    // An array holding numbers only adds nothing.
    EXPECT_EQ(Real("asset_add_tags", {player, values.List({runner::test::Real(1)})}), 0.0);

    // A name used by an object type and a sprite is the object type's.
    EXPECT_EQ(Real("asset_add_tags", {values.Text("obj_shared"), values.Text("twin")}), 1.0);
    EXPECT_EQ(List("asset_get_tags", {runner::test::Real(1), runner::test::Real(kAssetObject)}),
              std::vector<std::string>{"twin"});
    EXPECT_TRUE(
        List("asset_get_tags", {runner::test::Real(3), runner::test::Real(kAssetSprite)}).empty());

    // A name no asset bears is index -1: nothing happens and the answer is false.
    RValue nobody = values.Text("obj_nobody");
    EXPECT_EQ(Real("asset_add_tags", {nobody, values.Text("x")}), 0.0);
    EXPECT_EQ(Real("asset_clear_tags", {nobody}), 0.0);
    EXPECT_TRUE(List("asset_get_tags", {nobody}).empty());
}

TEST_F(TagFunctions, BackgroundsAreKindNineWithTheVersionTwoFlag)
{
    for (bool version2 : {false, true})
    {
        SCOPED_TRACE(version2);
        GetTagStore().Clear();
        g_version2 = version2;  // as the loader sets it from the header
        EXPECT_EQ(Real("asset_add_tags", {values.Text("bg_sky"), values.Text("far")}), 1.0);
        const int kind = version2 ? kAssetTileset : kAssetBackground;
        EXPECT_EQ(Real("asset_get_type", {values.Text("bg_sky")}), kind);
        EXPECT_EQ(Real("asset_get_index", {values.Text("bg_sky")}), 2.0);
        EXPECT_EQ(List("asset_get_tags", {runner::test::Real(2), runner::test::Real(kind)}),
                  std::vector<std::string>{"far"});
        // Both kinds name the one table.
        EXPECT_EQ(List("tag_get_assets", {values.Text("far")}), std::vector<std::string>{"bg_sky"});
    }
    g_version2 = false;
}

TEST_F(TagFunctions, RemoveClearAndListAcrossAssets)
{
    RValue player = values.Text("obj_player");
    RValue coin = values.Text("spr_coin");
    Real("asset_add_tags",
         {player, values.List({values.Text("a"), values.Text("b"), values.Text("c")})});
    Real("asset_add_tags", {coin, values.Text("c")});

    EXPECT_EQ(Real("asset_remove_tags", {player, values.Text("a")}), 1.0);
    EXPECT_EQ(List("asset_get_tags", {player}), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(Real("asset_remove_tags", {player, values.Text("zzz")}), 0.0);

    std::vector<std::string> names = List("tag_get_assets", {values.Text("c")});
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"obj_player", "spr_coin"}));
    EXPECT_EQ(List("tag_get_asset_ids", {values.Text("c"), runner::test::Real(kAssetSprite)}),
              std::vector<std::string>{std::to_string(5.0)});
    EXPECT_EQ(List("tag_get_asset_ids", {values.Text("c"), runner::test::Real(-1)}).size(), 2u);

    EXPECT_EQ(Real("asset_clear_tags", {player}), 1.0);
    EXPECT_TRUE(List("asset_get_tags", {player}).empty());
    EXPECT_EQ(Real("asset_clear_tags", {player}), 1.0);
    EXPECT_EQ(Real("asset_has_tags", {player, values.Text("zzz")}), 1.0);
    EXPECT_EQ(Real("asset_has_any_tag", {player, values.Text("zzz")}), 0.0);
}

TEST_F(TagFunctions, ArgumentMisuseRaisesTheBuiltinsErrors)
{
    RValue player = values.Text("obj_player");
    RValue tag = values.Text("t");
    RValue one = runner::test::Real(1);
    struct Case
    {
        const char* name;
        std::vector<RValue> args;
        const char* error;
        bool arrayResult;
    };
    const Case cases[] = {
        {"asset_add_tags", {player}, "asset_add_tags() - wrong number of arguments", false},
        {"asset_add_tags",
         {player, tag, one, one},
         "asset_add_tags() - wrong number of arguments",
         false},
        {"asset_remove_tags",
         {one, tag},
         "asset_remove_tags() - asset type argument is required",
         false},
        {"asset_clear_tags", {}, "asset_clear_tags() - wrong number of arguments", false},
        {"asset_clear_tags", {one}, "asset_clear_tags() - asset type argument is required", false},
        {"asset_get_tags",
         {player, one, one},
         "asset_get_tags() - wrong number of arguments",
         true},
        {"asset_get_tags", {one}, "asset_get_tags() - asset type argument is required", true},
        {"asset_has_tags", {player}, "asset_has_tag() - wrong number of arguments", false},
        {"asset_has_tags", {one, tag}, "asset_has_tag() - asset type argument is required", false},
        {"asset_has_any_tag",
         {one, tag},
         "asset_has_any_tag() - asset type argument is required",
         false},
        {"tag_get_assets", {}, "tag_get_assets() - wrong number of arguments", true},
        {"tag_get_asset_ids", {tag}, "tag_get_asset_ids() - wrong number of arguments", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue result{};
        EXPECT_EQ(Call(c.name, c.args, &result), c.error);
        if (c.arrayResult)
        {
            EXPECT_TRUE(Texts(&result).empty());
        }
        else
        {
            EXPECT_EQ(GetValueKind(&result), kKindReal);
            EXPECT_EQ(result.real, 0.0);
        }
    }
}

TEST_F(TagFunctions, TagsOfAnotherKindAreANoteNotAnError)
{
    RValue player = values.Text("obj_player");
    EXPECT_EQ(Real("asset_add_tags", {player, runner::test::Real(3)}), 0.0);
    EXPECT_EQ(g_debug, "asset_add_tags: parameter 2 should be string or array of strings\n");
    g_debug.clear();

    RValue noStorage = Array(nullptr);
    EXPECT_EQ(Real("asset_has_any_tag", {player, noStorage}), 0.0);
    EXPECT_EQ(g_debug, "asset_has_tag: array parameter 2 invalid\n");
    g_debug.clear();

    EXPECT_TRUE(List("tag_get_asset_ids", {runner::test::Real(3), runner::test::Real(-1)}).empty());
    EXPECT_EQ(g_debug, "tag_get_asset_ids: parameter 1 should be string or array of strings\n");
    EXPECT_EQ(GetTagStore().AssetCount(), 0);
}

TEST_F(TagFunctions, ScriptsAreAssetsByTheirScriptId)
{
    SetAssetNameTable(kAssetObject, nullptr);  // the runner's own rows
    const std::string stored = "kfl_Script_spawn_wave";
    std::vector<std::optional<ScriptRecord>> records{std::nullopt, ScriptRecord{stored, 0}};
    Script_Init();
    Script_Load(records);

    EXPECT_EQ(Real("asset_add_tags", {values.Text("spawn_wave"), values.Text("ai")}), 1.0);
    EXPECT_EQ(
        List("asset_get_tags", {runner::test::Real(100001), runner::test::Real(kAssetScript)}),
        std::vector<std::string>{"ai"});
    EXPECT_EQ(List("tag_get_assets", {values.Text("ai")}), std::vector<std::string>{"spawn_wave"});
    EXPECT_EQ(List("tag_get_asset_ids", {values.Text("ai"), runner::test::Real(kAssetScript)}),
              std::vector<std::string>{std::to_string(100001.0)});

    // A script slot that holds nothing has no name to list.
    EXPECT_EQ(Real("asset_add_tags", {runner::test::Real(100000), values.Text("ai"),
                                      runner::test::Real(kAssetScript)}),
              1.0);
    EXPECT_EQ(List("tag_get_assets", {values.Text("ai")}), std::vector<std::string>{"spawn_wave"});
    Script_Free();
}

}  // namespace tag_functions_test
