// The variable_* built-ins by name on the global object, on structs and on the instances of a
// running room: reads, writes, the internal "@@" names, listing, counting and removal.
#include "ObjectRuntimeFixture.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/Function_Misc.h"
#include "Support/BuiltinCall.h"

#include <string>
#include <vector>

namespace runner::test::variable_builtins_test
{
namespace
{

class VariableBuiltins : public ObjectWorld
{
protected:
    void SetUp() override
    {
        ObjectWorld::SetUp();
        FreeVariableRegistry();
        InitVariableRegistry(4, 4, 0);
        g_globalObject = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
        InitMiscFunctions();
        AddType(0);
        Link();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        g_globalObject = nullptr;
        FreeVariableRegistry();
        ObjectWorld::TearDown();
    }

    // The call's result as text: numbers, strings, "undefined", or "[a,b]" for an array.
    // The call's result as text. The call owns the string arguments it is given and frees them.
    std::string Text(const char* name, std::vector<RValue> args, CInstance* self = nullptr)
    {
        RValue v = CallBuiltin(name, args, &error, self);
        for (RValue& arg : args)
        {
            if (GetValueKind(&arg) == kKindString)
            {
                FreeValue(&arg);
            }
        }
        std::string text;
        switch (GetValueKind(&v))
        {
            case kKindReal:
            case kKindBool:
            {
                char number[32];
                std::snprintf(number, sizeof number, "%g", v.real);
                text = number;
                break;
            }
            case kKindString:
                text = GetValueString(&v);
                break;
            case kKindArray:
                text = "[";
                for (int i = 0; i < v.arr->Length(); ++i)
                {
                    text += (i > 0 ? "," : "") + std::string(GetValueString(v.arr->ElementAt(i)));
                }
                text += "]";
                break;
            default:
                text = "undefined";
        }
        FreeValue(&v);
        return text;
    }

    std::string error;
};

TEST_F(VariableBuiltins, StructVariablesAreSetListedCountedAndRemoved)
{
    RValue s{};
    SetUndefined(&s);
    MakeStructValue(&s);
    struct Step
    {
        const char* name;
        std::vector<RValue> args;
        std::string result;
        std::string error;
    };
    const std::vector<Step> steps = {
        {"variable_struct_set", {s, StringValue("hp"), Real(5)}, "undefined", ""},
        {"variable_struct_set_pre", {s, StringValue("mp"), Real(2)}, "2", ""},
        {"variable_struct_set_post", {s, StringValue("hp"), Real(6)}, "5", ""},
        {"variable_struct_get", {s, StringValue("hp")}, "6", ""},
        {"variable_struct_exists", {s, StringValue("mp")}, "1", ""},
        {"variable_struct_exists", {s, StringValue("nope")}, "0", ""},
        {"variable_struct_get", {s, StringValue("nope")}, "undefined", ""},
        {"variable_struct_set",
         {s, StringValue("@@hidden"), Real(1)},
         "undefined",
         "illegal to use internal names (names that start with @@)"},
        {"variable_struct_names_count", {s}, "2", ""},
        {"variable_struct_remove", {s, StringValue("hp")}, "undefined", ""},
        {"variable_struct_remove", {s, StringValue("hp")}, "undefined", ""},
        {"variable_struct_exists", {s, StringValue("hp")}, "0", ""},
        {"variable_struct_names_count", {s}, "1", ""},
        {"variable_struct_get_names", {s}, "[mp]", ""},
        {"variable_struct_names_count", {Real(kSelectNoone)}, "-1", ""},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(Text(step.name, step.args), step.result);
        EXPECT_EQ(error, step.error);
    }
    FreeValue(&s);
}

TEST_F(VariableBuiltins, InstanceVariablesFollowTheSelectorAndGlobalsTheGlobalObject)
{
    CInstance* first = Make(0);
    CInstance* second = Make(0);
    const double id = second->id;
    EXPECT_EQ(Text("variable_instance_set", {Real(id), StringValue("power"), Real(3)}),
              "undefined");
    EXPECT_EQ(Text("variable_instance_get", {Real(id), StringValue("power")}), "3");
    // The object index picks the first active instance, which has no such variable; exists
    // tries every selected instance.
    EXPECT_EQ(Text("variable_instance_get", {Real(0), StringValue("power")}), "undefined");
    EXPECT_EQ(Text("variable_instance_exists", {Real(0), StringValue("power")}), "1");
    EXPECT_EQ(Text("variable_instance_get", {Real(kSelectSelf), StringValue("power")}, second),
              "3");
    EXPECT_EQ(Text("variable_instance_names_count", {Real(first->id)}), "0");

    // A deactivated instance is no target.
    second->instanceFlags |= kInstanceDeactivated;
    EXPECT_EQ(Text("variable_instance_get", {Real(id), StringValue("power")}), "undefined");
    EXPECT_EQ(Text("variable_instance_names_count", {Real(id)}), "-1");
    EXPECT_EQ(Text("variable_instance_exists", {Real(0), StringValue("power")}), "0");

    EXPECT_EQ(Text("variable_global_exists", {StringValue("level")}), "0");
    Text("variable_global_set", {StringValue("level"), Real(12)});
    EXPECT_EQ(Text("variable_global_get", {StringValue("level")}), "12");
    EXPECT_EQ(Text("variable_global_exists", {StringValue("level")}), "1");
    Text("variable_global_set", {StringValue("@@level"), Real(1)});
    EXPECT_EQ(error, "illegal to use internal names (names that start with @@)");
    EXPECT_EQ(Text("variable_global_get", {StringValue("@@level")}), "undefined");
}

}  // namespace
}  // namespace runner::test::variable_builtins_test
