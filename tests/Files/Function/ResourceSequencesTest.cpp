// The sequence, track and curve built-ins over the sequence and curve tables: new sequences and
// their settings, destruction rules, track queries, curves, channels and their evaluation.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Run/GameData.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace runner;
using namespace runner::test;

namespace
{

class ResourceSequences : public testing::Test
{
protected:
    void SetUp() override
    {
        GameData().header.version2 = true;
        FreeBuiltinFunctions();
        InitResourceFunctions();
        Sequence_Init();
    }
    void TearDown() override
    {
        Sequence_FreeAll();
        FreeBuiltinFunctions();
        GameData().header.version2 = false;
    }

    // The result (the caller's to free) and the raised message in *error.
    RValue Call(const char* name, std::vector<RValue> args, std::string* error)
    {
        return CallBuiltin(name, std::move(args), error);
    }
    double Number(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, std::move(args), &error);
        EXPECT_EQ(error, "") << name;
        const double value = GetValueKind(&result) == kKindReal ? result.real : NAN;
        FreeValue(&result);
        return value;
    }
    std::string Raised(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, std::move(args), &error);
        FreeValue(&result);
        return error;
    }
};

TEST_F(ResourceSequences, ANewSequenceHasTheDefaultsAndTakesItsSettings)
{
    std::string error;
    RValue sequence = Call("sequence_create", {}, &error);
    ASSERT_EQ(GetValueKind(&sequence), kKindObject);
    RValue name = Call("sequence_get_name", {sequence}, &error);
    EXPECT_STREQ(GetValueString(&name), "");
    FreeValue(&name);
    EXPECT_EQ(Number("sequence_get_loopmode", {sequence}), 0.0);
    EXPECT_EQ(Number("sequence_get_fps", {sequence}), 30.0);
    EXPECT_EQ(Number("sequence_get_length", {sequence}), 0.0);
    RValue tracks = Call("sequence_get_tracks", {sequence}, &error);
    EXPECT_EQ(GetValueKind(&tracks), kKindArray);
    EXPECT_TRUE(ArrayOf(tracks).empty());
    FreeValue(&tracks);

    const double index = static_cast<CSequence*>(sequence.obj)->index;
    Number("sequence_fps", {Real(index), Real(-5)});
    Number("sequence_length", {Real(index), Real(12.7)});
    Number("sequence_loopmode", {sequence, Real(2)});
    Number("sequence_name", {sequence, StringValue("seq_made")});
    EXPECT_EQ(Number("sequence_get_fps", {sequence}), 0.0);
    EXPECT_EQ(Number("sequence_get_length", {sequence}), 12.0);
    EXPECT_EQ(Number("sequence_get_loopmode", {StringValue("seq_made")}), 2.0);
    EXPECT_EQ(Number("sequence_get_fps", {Real(index + 1)}), -1.0);
    EXPECT_EQ(Raised("sequence_get_fps", {}), "sequence_get_fps() - wrong number of arguments");

    // Destroyed: its object is no longer in the table.
    EXPECT_EQ(Number("sequence_exists", {Real(index)}), 1.0);
    EXPECT_EQ(Raised("sequence_destroy", {sequence}), "");
    EXPECT_EQ(Number("sequence_exists", {sequence}), 0.0);
    EXPECT_EQ(Number("sequence_exists", {Real(index)}), 0.0);
    EXPECT_EQ(Raised("sequence_get", {Real(index)}),
              "sequence_get() - specified sequence not valid");

    // A sequence of the data file stays.
    RValue loaded = Call("sequence_create", {}, &error);
    static_cast<CSequence*>(loaded.obj)->fromDataFile = true;
    EXPECT_EQ(Raised("sequence_destroy", {loaded}),
              "sequence_destroy() - can't delete a sequence created in the IDE");
    EXPECT_EQ(Number("sequence_exists", {loaded}), 1.0);
}

TEST_F(ResourceSequences, TracksAreFoundByIdOrObject)
{
    CSequenceBaseTrack* track = Track_CreateOfType(kTrackReal);
    ASSERT_NE(track, nullptr);
    CSequenceBaseTrack* child = Track_CreateOfType(kTrackGroup);
    track->AddChild(child);
    RValue object = Object(track);
    EXPECT_EQ(Number("sequence_track_get_type", {Real(track->trackId)}), 3.0);
    EXPECT_EQ(Number("sequence_track_get_type", {object}), 3.0);
    EXPECT_EQ(Number("sequence_track_get_numkeyframes", {object}), 0.0);
    std::string error;
    RValue children = Call("sequence_track_get_tracks", {object}, &error);
    EXPECT_EQ(ArrayOf(children), std::vector<double>{static_cast<double>(child->trackId)});
    FreeValue(&children);
    EXPECT_EQ(Number("sequence_track_get_type", {Real(9999)}), -1.0);
    EXPECT_EQ(Number("sequence_track_get_numkeyframes", {Real(9999)}), 0.0);
}

TEST_F(ResourceSequences, CurvesChannelsAndEvaluation)
{
    std::string error;
    RValue curveValue = Call("animcurve_create", {}, &error);
    ASSERT_EQ(GetValueKind(&curveValue), kKindObject);
    auto* curve = static_cast<CAnimCurve*>(curveValue.obj);
    EXPECT_EQ(Number("animcurve_exists", {curveValue}), 1.0);
    EXPECT_EQ(Number("animcurve_exists", {Real(curve->index + 1)}), 0.0);

    RValue channelValue = Call("animcurve_channel_new", {}, &error);
    auto* channel = static_cast<CAnimCurveChannel*>(channelValue.obj);
    channel->name = "x";
    channel->hasName = true;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 10.0f}})
    {
        RValue pointValue = Call("animcurve_point_new", {}, &error);
        auto* point = static_cast<CCurvePoint*>(pointValue.obj);
        point->posx = x;
        point->value = y;
        channel->points.push_back(point);
    }
    curve->channels.push_back(channel);

    EXPECT_EQ(Number("animcurve_get_channel_index", {curveValue, StringValue("x")}), 0.0);
    EXPECT_EQ(Number("animcurve_get_channel_index", {curveValue, StringValue("y")}), -1.0);
    EXPECT_EQ(Number("animcurve_get_channel", {curveValue, StringValue("y")}), -1.0);
    RValue found = Call("animcurve_get_channel", {Real(curve->index), Real(0)}, &error);
    EXPECT_EQ(found.obj, channel);
    EXPECT_EQ(Raised("animcurve_get_channel", {curveValue, Real(-1)}),
              "animcurve_get_channel() - specified channel index out of range");
    EXPECT_EQ(Raised("animcurve_get_channel", {channelValue, Real(0)}),
              "animcurve_get_channel() - invalid object specified as curve object (either null "
              "or wrong type)");

    // Positions outside 0..1 are clamped.
    const struct
    {
        double x;
        double value;
    } cases[] = {{-0.5, 0}, {0, 0}, {0.5, 5}, {1, 10}, {2, 10}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Number("animcurve_channel_evaluate", {channelValue, Real(c.x)}), c.value, 1e-4)
            << c.x;
    }
    RValue result = Call("animcurve_channel_evaluate", {curveValue, Real(0.5)}, &error);
    EXPECT_EQ(error,
              "animcurvechannel_evaluate() - first parameter is not valid animation curve channel");
    EXPECT_EQ(result.real, 0.0);
    EXPECT_EQ(Raised("animcurve_channel_evaluate", {channelValue}),
              "animcurvechannel_evaluate() - wrong number of arguments");

    curve->fromDataFile = true;
    EXPECT_EQ(Raised("animcurve_destroy", {curveValue}),
              "animcurve_destroy() - can't delete a curve created in the IDE");
    curve->fromDataFile = false;
    EXPECT_EQ(Raised("animcurve_destroy", {curveValue}), "");
    EXPECT_EQ(Number("animcurve_exists", {curveValue}), 0.0);
    EXPECT_EQ(Raised("animcurve_get", {Real(curve->index)}),
              "animcurve_get() - specified curve not valid");
}

}  // namespace
