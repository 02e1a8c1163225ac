// The skeleton built-ins in a running game: a data file written by wadgen with a skeleton sprite
// (and a bitmap sprite to attach), an instance of it started through the program entry, and a
// Step handler that calls the built-ins as game code does, frame after frame.
#include "../Sprite/SpriteGame.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/StringRef.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Support/BuiltinCall.h"
#include "wadgen/SkeletonPayload.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace skeleton_builtins_game_test
{

using namespace runner;

namespace
{

using runner::test::Real;
using runner::test::StringValue;

// RigGame hands this slot to its one row, which carries the same function name.
NameIdSlot g_slots[1] = {{"kfl_skelapi_Step", 100000}};

// Sprites of the game: 0 a 4x4 bitmap, 1 the rig.
constexpr double kBitmap = 0;
// kBitmap and kRig are positions in the sprites list that RigGame fills, bitmap first. A change of
// that order has to be made here and in the object's sprite number too.
constexpr double kRig = 1;

// The rig: "arm" under the root carries "body" (two regions in the default skin, a bigger one in
// "blue"); the root carries the bounding box "box". "walk" lasts 2 s with "step" events at 0.5 s
// and 1.5 s, "run" 1 s.
const char* const kRigJson = R"({
  "bones": [{"name": "root"},
            {"name": "arm", "parent": "root", "length": 5, "x": 2, "y": 3, "rotation": 10}],
  "slots": [{"name": "body", "bone": "arm", "attachment": "body"},
            {"name": "hit", "bone": "root", "attachment": "box"}],
  "skins": [{"name": "default", "attachments": {
               "body": {"body": {"width": 4, "height": 4}, "alt": {"width": 2, "height": 2}},
               "hit": {"box": {"type": "boundingbox", "vertices": [0, 0, 4, 0, 4, 4, 0, 4]}}}},
            {"name": "blue", "attachments": {"body": {"cape": {"path": "body", "width": 8,
                                                               "height": 8}}}}],
  "events": [{"name": "step"}],
  "animations": [
    {"name": "walk", "bones": {"arm": {"rotate": [{"time": 0}, {"time": 2, "angle": 90}]}},
     "events": [{"time": 0.5, "name": "step"}, {"time": 1.5, "name": "step"}]},
    {"name": "run", "bones": {"arm": {"rotate": [{"time": 1, "angle": 10}]}}}
  ]
})";

// What a call answered: a number, a text, an array (numbers, texts as "'text'") and the error.
struct Answer
{
    // -1000 means that the call answered no number. MapOf, ListOf, Shown and ChangeAndCopy test
    // for it to tell numbers from texts, so a built-in whose real answer is -1000 would be taken
    // for a text.
    double number = -1000;
    std::string text;
    // The quotes keep a text apart from a number with the same characters: the bounds of the box
    // start with 4 and then 'box'.
    std::vector<std::string> array;
    std::string error;
    // Needed beside number and text, since an undefined answer leaves both at their start values,
    // just as an empty text does.
    bool undefined = false;
};

// A string value without a string or without characters counts as the empty text, so callers need
// no null check.
std::string TextOf(const RValue& v)
{
    return v.str != nullptr && v.str->text != nullptr ? v.str->text : "";
}

// Runs one built-in with self as the calling instance, which may be null, and turns its result
// into an Answer. The values in args are freed here, so a caller hands over new ones for each call
// and leaves them alone afterwards.
Answer Call(const char* name, CInstance* self, std::vector<RValue> args)
{
    Answer answer;
    RValue result = runner::test::CallBuiltin(name, args, &answer.error, self);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    // Just the member of the result's kind is filled; the others keep their start values. A kind
    // not listed leaves the Answer looking like an empty text.
    switch (GetValueKind(&result))
    {
        case kKindReal:
            answer.number = result.real;
            break;
        case kKindString:
            answer.text = TextOf(result);
            break;
        case kKindArray:
            // The null check makes an array value without storage come out as an empty array.
            for (int i = 0; result.arr != nullptr && i < result.arr->Length(); ++i)
            {
                const RValue* e = result.arr->ElementAt(i);
                char number[64];
                // The format %g drops trailing zeros, so 30.0 becomes "30" and the tests can
                // compare whole arrays as texts.
                std::snprintf(number, sizeof number, "%g", e->real);
                answer.array.push_back(GetValueKind(e) == kKindString ? "'" + TextOf(*e) + "'"
                                                                      : std::string(number));
            }
            break;
        case kKindUndefined:
            answer.undefined = true;
            break;
        default:
            break;
    }
    // The result can go now because its texts were copied into the Answer's own strings.
    FreeValue(&result);
    return answer;
}

// For calls that should succeed: an error is recorded as a test failure, but the step goes on. An
// answer that is not a number comes back as -1000. Calls whose error is itself under test go
// through Call instead.
double Number(const char* name, CInstance* self, std::vector<RValue> args)
{
    const Answer a = Call(name, self, std::move(args));
    EXPECT_EQ(a.error, "") << name;
    return a.number;
}

// The counterpart of Number for texts; an answer of another kind comes back as the empty text.
std::string Text(const char* name, CInstance* self, std::vector<RValue> args)
{
    const Answer a = Call(name, self, std::move(args));
    EXPECT_EQ(a.error, "") << name;
    return a.text;
}

// A map's values under the keys, each as its number or 'text'; "-" for a missing key.
std::map<std::string, std::string> MapOf(CInstance* self, double map,
                                         std::initializer_list<const char*> keys)
{
    std::map<std::string, std::string> out;
    for (const char* key : keys)
    {
        // Asking for existence first keeps a key that is absent ("-") apart from a key holding an
        // empty text ("''"). The tests rely on it: the bone data of the root has an empty parent,
        // while its bone state has no parent key.
        if (Number("ds_map_exists", self, {Real(map), StringValue(key)}) == 0)
        {
            out[key] = "-";
            continue;
        }
        const Answer a = Call("ds_map_find_value", self, {Real(map), StringValue(key)});
        char number[64];
        std::snprintf(number, sizeof number, "%g", a.number);
        // With six significant digits from %g, whole numbers such as 12 compare exactly as texts,
        // while a turned angle is parsed back and compared with a tolerance.
        out[key] = a.number == -1000 ? "'" + a.text + "'" : number;
    }
    return out;
}

// The strings of a list, in order; numbers (map handles) are looked up as slot maps.
std::vector<std::string> ListOf(CInstance* self, double list)
{
    // Works for both sorts of listing: lists of names give the names unquoted, lists of maps give
    // one line a slot, such as 'body'/'arm'/'body', with the quotes that MapOf adds.
    std::vector<std::string> out;
    const double size = Number("ds_list_size", self, {Real(list)});
    for (int i = 0; i < static_cast<int>(size); ++i)
    {
        const Answer a = Call("ds_list_find_value", self, {Real(list), Real(i)});
        // A number in the list is taken as a map handle, so a list of plain numbers cannot be read
        // with this function.
        if (a.number != -1000)
        {
            const auto m = MapOf(self, a.number, {"name", "bone", "attachment"});
            out.push_back(m.at("name") + "/" + m.at("bone") + "/" + m.at("attachment"));
        }
        else
        {
            out.push_back(a.text);
        }
    }
    return out;
}

// Everything the Step handler observes while the game runs. The handler writes it and the tests
// compare it after the game has ended, so an expectation that fails there does not disturb later
// steps.
struct Seen
{
    // Counts the steps of the room's own instance; the copy made in step 30 is not counted.
    int steps = 0;
    // Step 1: queries of a fresh record.
    std::map<std::string, Answer> first;
    // Read from a map that held a key "stale" before the call, which shows whether the call
    // emptied it.
    std::map<std::string, std::string> boneData;
    std::map<std::string, std::string> rootData;
    std::map<std::string, std::string> boneState;
    // The frame of track 0 read just before boneState, from which the test works out the angle the
    // arm should have.
    double boneStateFrame = -1;
    std::map<std::string, std::string> rootState;
    // The three maps that follow are read back after a write of "angle" alone, of a world position
    // alone and of "length" alone, in that order; each write builds on the one before.
    std::map<std::string, std::string> afterAngle;
    std::map<std::string, std::string> afterMove;
    std::map<std::string, std::string> afterDataSet;
    // One entry for each name in listings, in the order of that array in FreshQueries.
    std::vector<std::string> lists[5];
    // The slots of the instance, as opposed to the slots of the sprite in lists[4].
    std::vector<std::string> slotsNow;
    // Frames.
    double frameBeforeSwitch = -1;
    // The image index is what the instance counts on, the frame is what the built-in reports for
    // track 0. Both are kept around the switch because it has to reset both.
    double imageBeforeSwitch = -1;
    double frameAfterSwitch = -1;
    double imageAfterSwitch = -1;
    std::string afterSwitch;
    double imageBeforeMix = -1;
    double imageAfterMix = -1;
    // Starts at -1 so that a step 24 that never ran cannot pass for the expected answer 1.
    double mixSetAnswer = -1;
    std::string afterMix;
    // Skins and attachments set by game code, and the copy.
    std::map<std::string, std::string> changed;
    // Asked with the copied instance as self, so it shows the copy's own record and not that of
    // the instance it came from.
    std::map<std::string, std::string> copy;
    std::vector<std::string> copySlots;
    // Each self member called without a skeleton record: its answer as text.
    std::map<std::string, std::string> defaults;
    // The frame draw_skeleton posed the instance's record at for frame 2.9.
    float posedFrame = -1;
};
// Shared by all tests of the fixture; it is reset once, before the game runs.
Seen g_seen;

// Puts any answer into one text, so that calls with different kinds of result fit one table. The
// order of the checks counts: error, undefined and array come before the number, which is -1000
// for all three. Fractions are cut off, so 0.5 would show as 0.
std::string Shown(const Answer& a)
{
    if (!a.error.empty())
    {
        return "error: " + a.error;
    }
    if (a.undefined)
    {
        return "undefined";
    }
    if (!a.array.empty())
    {
        std::string out = "[";
        for (const std::string& e : a.array)
        {
            // The opening bracket makes the length 1, so the comma is left out before the first
            // element alone: 0 and '' give [0,''].
            out += (out.size() > 1 ? "," : "") + e;
        }
        return out + "]";
    }
    return a.number != -1000 ? std::to_string(static_cast<long long>(a.number))
                             : "'" + a.text + "'";
}

// The self members with a self that has no skeleton record.
void Defaults(CInstance* me)
{
    // The list handle 99 in two of the rows names no list. With a skeleton record these calls
    // raise an error; here they are expected to answer their default before they look at the list.
    const struct
    {
        const char* name;
        std::vector<RValue> args;
    } calls[] = {
        {"skeleton_animation_get", {}},
        {"skeleton_animation_get_ext", {Real(0)}},
        {"skeleton_animation_set", {StringValue("walk")}},
        {"skeleton_animation_set_ext", {StringValue("walk"), Real(0)}},
        {"skeleton_animation_clear", {Real(0)}},
        {"skeleton_animation_get_frame", {Real(0)}},
        {"skeleton_animation_set_frame", {Real(0), Real(1)}},
        {"skeleton_animation_mix", {StringValue("walk"), StringValue("run"), Real(1)}},
        {"skeleton_animation_get_duration", {StringValue("walk")}},
        {"skeleton_animation_get_frames", {StringValue("walk")}},
        {"skeleton_animation_get_event_frames", {StringValue("walk"), StringValue("step")}},
        {"skeleton_attachment_get", {StringValue("body")}},
        {"skeleton_attachment_set", {StringValue("body"), StringValue("alt")}},
        {"skeleton_attachment_create",
         {StringValue("a"), Real(kBitmap), Real(0), Real(0), Real(0), Real(1), Real(1), Real(0)}},
        {"skeleton_bone_data_get", {StringValue("arm"), Real(0)}},
        {"skeleton_bone_state_set", {StringValue("arm"), Real(0)}},
        {"skeleton_collision_draw_set", {Real(1)}},
        {"skeleton_skin_get", {}},
        {"skeleton_skin_set", {StringValue("blue")}},
        {"skeleton_slot_alpha_get", {StringValue("body")}},
        {"skeleton_slot_colour_get", {StringValue("body")}},
        {"skeleton_slot_colour_set", {StringValue("body"), Real(255), Real(1)}},
        {"skeleton_slot_data_instance", {Real(99)}},
        {"skeleton_get_minmax", {}},
        {"skeleton_get_num_bounds", {}},
        {"skeleton_get_bounds", {Real(0)}},
        {"skeleton_find_slot", {Real(0), Real(0), Real(99)}},
    };
    (void)me;
    // Each row is used for one call, as Call frees the argument values.
    for (const auto& call : calls)
    {
        // The null self is what makes the record missing. Results are stored by name, so a second
        // row for the same built-in would replace the first.
        g_seen.defaults[call.name] = Shown(Call(call.name, nullptr, call.args));
    }
}

// Runs in step 1, right after the first pose at frame 0. The calls build on each other: values are
// read before they are changed, and the handles made here serve several later calls. What it
// changes on the arm's length is put back before the end, since later steps use the same rig.
void FreshQueries(CInstance* me)
{
    Defaults(me);
    auto& q = g_seen.first;
    q["frames"] = Call("skeleton_animation_get_frames", me, {StringValue("walk")});
    q["framesRun"] = Call("skeleton_animation_get_frames", me, {StringValue("run")});
    q["framesMissing"] = Call("skeleton_animation_get_frames", me, {StringValue("fly")});
    q["duration"] = Call("skeleton_animation_get_duration", me, {StringValue("walk")});
    // A background of the rig wraps its frame by the frames of the rig's first animation.
    const double layer = Number("layer_create", me, {Real(100), StringValue("rig_back")});
    // The background uses the rig without any instance, so its frame count has to come from the
    // sprite.
    const double back = Number("layer_background_create", me, {Real(layer), Real(kRig)});
    // "walk" comes first in the rig and has 120 frames, so index 130 wraps to 130 - 120 = 10.
    Number("layer_background_index", me, {Real(back), Real(130)});
    q["backgroundIndex"] = Call("layer_background_get_index", me, {Real(back)});
    q["events"] =
        Call("skeleton_animation_get_event_frames", me, {StringValue("walk"), StringValue("step")});
    // "run" has no event keys, which gives an array with the single element -1 instead of an empty
    // one.
    q["eventsNone"] =
        Call("skeleton_animation_get_event_frames", me, {StringValue("run"), StringValue("step")});
    q["animation"] = Call("skeleton_animation_get", me, {});
    q["animationTrack1"] = Call("skeleton_animation_get_ext", me, {Real(1)});
    q["skin"] = Call("skeleton_skin_get", me, {});
    q["attachment"] = Call("skeleton_attachment_get", me, {StringValue("body")});
    // No slot is called "leg". The missing slot gives an empty text here, white for the colour and
    // 1 for the alpha, without an error.
    q["attachmentNoSlot"] = Call("skeleton_attachment_get", me, {StringValue("leg")});
    q["colourWhite"] = Call("skeleton_slot_colour_get", me, {StringValue("body")});
    // This call uses the other spelling of the name, so both spellings are covered.
    q["colourMissing"] = Call("skeleton_slot_color_get", me, {StringValue("leg")});
    q["alphaMissing"] = Call("skeleton_slot_alpha_get", me, {StringValue("leg")});
    // Colours have red in the low byte, so 0x0000FF is red. The colour reads back as 0xFF0000FF =
    // 4278190335: its top byte stays 0xFF although alpha is now 0.5, which the alpha call answers
    // separately.
    q["colourSet"] =
        Call("skeleton_slot_colour_set", me, {StringValue("body"), Real(0x0000FF), Real(0.5)});
    q["colourRed"] = Call("skeleton_slot_colour_get", me, {StringValue("body")});
    q["alphaHalf"] = Call("skeleton_slot_alpha_get", me, {StringValue("body")});
    q["numBounds"] = Call("skeleton_get_num_bounds", me, {});
    q["bounds0"] = Call("skeleton_get_bounds", me, {Real(0)});
    // The rig has one bounding box, at index 0, so index 1 is the first one past the end.
    q["boundsPast"] = Call("skeleton_get_bounds", me, {Real(1)});
    q["minmax"] = Call("skeleton_get_minmax", me, {});
    q["collisionDraw"] = Call("skeleton_collision_draw_set", me, {Real(1)});
    // Nothing plays on track 3, so "walk" on track 0 is not disturbed for the queries that follow.
    q["clear"] = Call("skeleton_animation_clear", me, {Real(3)});
    q["setFrame"] = Call("skeleton_animation_set_frame", me, {Real(0), Real(0)});
    // A mix of 0 seconds from "walk" to "run" counts as no mix: the switch in step 12 still
    // restarts the animation.
    q["mix"] =
        Call("skeleton_animation_mix", me, {StringValue("walk"), StringValue("run"), Real(0)});

    // Listings of the sprite and their errors: the sprite check first, then the list.
    const double list = Number("ds_list_create", me, {});
    // The order fixes the meaning of g_seen.lists[0] to lists[4]; the last one fills the list with
    // map handles, the others with names.
    const char* listings[] = {"skeleton_animation_list", "skeleton_skin_list", "skeleton_bone_list",
                              "skeleton_slot_list", "skeleton_slot_data"};
    for (int i = 0; i < 5; ++i)
    {
        const std::string n = listings[i];
        q[n] = Call(listings[i], me, {Real(kRig), Real(list)});
        // The list has to be read before the next line empties it for the following listing.
        g_seen.lists[i] = ListOf(me, list);
        Number("ds_list_clear", me, {Real(list)});
        q[n + "OnBitmap"] = Call(listings[i], me, {Real(kBitmap), Real(list)});
        // Sprite and list are both wrong here. The error that comes back tells which of them is
        // checked first.
        q[n + "OnBitmapBadList"] = Call(listings[i], me, {Real(kBitmap), Real(99)});
        q[n + "BadList"] = Call(listings[i], me, {Real(kRig), Real(99)});
    }
    // Unlike in Defaults, the instance has a record now, so the missing list is reached and raises
    // an error.
    q["slotDataInstanceBadList"] = Call("skeleton_slot_data_instance", me, {Real(99)});
    q["findSlotBadList"] = Call("skeleton_find_slot", me, {Real(0), Real(0), Real(99)});
    q["findSlot"] = Call("skeleton_find_slot", me, {Real(0), Real(0), Real(list)});
    q["slotDataInstance"] = Call("skeleton_slot_data_instance", me, {Real(list)});
    g_seen.slotsNow = ListOf(me, list);

    // Bones through maps.
    const double map = Number("ds_map_create", me, {});
    // With an unknown bone or an unknown map the bone calls answer 0 and raise no error, unlike
    // the listings with an unknown list.
    q["boneDataMissing"] = Call("skeleton_bone_data_get", me, {StringValue("leg"), Real(map)});
    q["boneDataBadMap"] = Call("skeleton_bone_data_get", me, {StringValue("arm"), Real(77)});
    q["boneStateBadMap"] = Call("skeleton_bone_state_set", me, {StringValue("arm"), Real(77)});
    // A leftover key: if the next call only added its own keys, "stale" would still be found.
    Number("ds_map_add", me, {Real(map), StringValue("stale"), Real(1)});
    q["boneData"] = Call("skeleton_bone_data_get", me, {StringValue("arm"), Real(map)});
    g_seen.boneData =
        MapOf(me, map, {"length", "x", "y", "angle", "xscale", "yscale", "parent", "stale"});
    // Writes into the map used for the arm, which is fine because MapOf has already copied the
    // arm's values out.
    Number("skeleton_bone_data_get", me, {StringValue("root"), Real(map)});
    g_seen.rootData = MapOf(me, map, {"parent"});
    // Has to be read before the bone is changed, together with the state below, so that frame and
    // angle belong to the same pose.
    g_seen.boneStateFrame = Number("skeleton_animation_get_frame", me, {Real(0)});
    q["boneState"] = Call("skeleton_bone_state_get", me, {StringValue("arm"), Real(map)});
    g_seen.boneState =
        MapOf(me, map,
              {"x", "y", "angle", "xscale", "yscale", "worldX", "worldY", "worldAngleX",
               "worldAngleY", "worldScaleX", "worldScaleY", "appliedAngle", "parent"});
    // The root has no parent bone; the test expects its state map to lack the key, where the data
    // map holds an empty text.
    Number("skeleton_bone_state_get", me, {StringValue("root"), Real(map)});
    g_seen.rootState = MapOf(me, map, {"worldX", "worldY", "parent"});

    // Only "angle": the bone turns and keeps its place.
    const double set = Number("ds_map_create", me, {});
    // With "angle" as the only key, x and y must stay 2 and 3 although the arm is now turned to
    // 45.
    Number("ds_map_add", me, {Real(set), StringValue("angle"), Real(45)});
    q["boneStateSet"] = Call("skeleton_bone_state_set", me, {StringValue("arm"), Real(set)});
    Number("skeleton_bone_state_get", me, {StringValue("arm"), Real(map)});
    g_seen.afterAngle = MapOf(me, map, {"x", "y", "angle"});
    // A world target far away moves the bone there through its parent.
    Number("ds_map_clear", me, {Real(set)});
    // The map is emptied first so that "angle" is not written a second time; the arm should keep
    // its 45 degrees from the earlier write.
    Number("ds_map_add", me, {Real(set), StringValue("worldX"), Real(30)});
    Number("ds_map_add", me, {Real(set), StringValue("worldY"), Real(5)});
    Number("skeleton_bone_state_set", me, {StringValue("arm"), Real(set)});
    Number("skeleton_bone_state_get", me, {StringValue("arm"), Real(map)});
    g_seen.afterMove = MapOf(me, map, {"x", "y", "angle"});
    // Setup values: only the keys given change.
    Number("ds_map_clear", me, {Real(set)});
    // "length" is written alone, so x must stay at its setup value 2. The moved place of the bone,
    // x = 20, belongs to the state and not to the setup data.
    Number("ds_map_add", me, {Real(set), StringValue("length"), Real(7)});
    q["boneDataSet"] = Call("skeleton_bone_data_set", me, {StringValue("arm"), Real(set)});
    Number("skeleton_bone_data_get", me, {StringValue("arm"), Real(map)});
    g_seen.afterDataSet = MapOf(me, map, {"length", "x"});
    // Back to the setup rotation for the frames that follow.
    Number("ds_map_clear", me, {Real(set)});
    Number("ds_map_add", me, {Real(set), StringValue("length"), Real(5)});
    Number("skeleton_bone_data_set", me, {StringValue("arm"), Real(set)});

    // A missing animation still answers 1 and restarts the image index.
    me->imageIndex = 3;
    // The image index was set to 3 so that the restart at 0 can be seen. "walk" stays the current
    // animation.
    q["setMissing"] = Call("skeleton_animation_set", me, {StringValue("fly")});
    // Stored as an Answer without an error, so the table of expected numbers can check it like a
    // call.
    q["imageAfterMissing"].number = me->imageIndex;
    q["animationAfterMissing"] = Call("skeleton_animation_get", me, {});
}

// Skins and attachments set by game code, then the copy.
void ChangeAndCopy(CInstance* me)
{
    auto& c = g_seen.changed;
    // Short form of Shown for the calls below, whose answers are whole numbers or texts. Texts are
    // quoted, so an empty attachment shows as '' and cannot be mistaken for a missing entry.
    const auto answer = [&](const char* name, std::vector<RValue> args) {
        const Answer a = Call(name, me, std::move(args));
        return a.error.empty() ? (a.number != -1000 ? std::to_string(static_cast<int>(a.number))
                                                    : "'" + a.text + "'")
                               : "error: " + a.error;
    };
    // "alt" is in the default skin, which is the current one at this point.
    c["setAlt"] = answer("skeleton_attachment_set", {StringValue("body"), StringValue("alt")});
    c["afterAlt"] = answer("skeleton_attachment_get", {StringValue("body")});
    // The answer is 1 even though no attachment is called "wing"; that the slot still shows "alt"
    // is what tells the two cases apart.
    c["setUnknown"] = answer("skeleton_attachment_set", {StringValue("body"), StringValue("wing")});
    c["afterUnknown"] = answer("skeleton_attachment_get", {StringValue("body")});
    c["skinBlue"] = answer("skeleton_skin_set", {StringValue("blue")});
    c["skin"] = answer("skeleton_skin_get", {});
    // A skin change puts every slot back to its setup attachment.
    c["afterSkin"] = answer("skeleton_attachment_get", {StringValue("body")});
    // As with an unknown attachment, the answer is 1 and the skin stays "blue".
    c["skinUnknown"] = answer("skeleton_skin_set", {StringValue("green")});
    c["skinAfterUnknown"] = answer("skeleton_skin_get", {});
    // An attachment of another skin is found there.
    c["setCape"] = answer("skeleton_attachment_set", {StringValue("body"), StringValue("cape")});
    // The name that is reported is "cape", the attachment's key in the skin, and not "body", the
    // region its path refers to.
    c["afterCape"] = answer("skeleton_attachment_get", {StringValue("body")});
    // A sprite becomes an attachment of its name.
    c["setSprite"] = answer("skeleton_attachment_set", {StringValue("body"), Real(kBitmap)});
    c["afterSprite"] = answer("skeleton_attachment_get", {StringValue("body")});
    // The second time the sprite's attachment is found, not made again.
    answer("skeleton_attachment_set", {StringValue("body"), StringValue("alt")});
    // The slot was moved to "alt" first, so that this is a real change back to the sprite.
    answer("skeleton_attachment_set", {StringValue("body"), Real(kBitmap)});
    // Read before "patch" is created below, so that the count covers the sprite's attachment
    // alone: two calls with the sprite, one attachment made.
    c["createdBySprite"] = std::to_string(me->GetSkeletonInstance()->GetCreatedCount());
    // An attachment made from a sprite frame is shown once a slot is set to it.
    c["create"] =
        answer("skeleton_attachment_create", {StringValue("patch"), Real(kBitmap), Real(0), Real(2),
                                              Real(2), Real(1), Real(1), Real(0)});
    // The rig exists but is a skeleton sprite, which cannot supply a frame for an attachment; the
    // answer is -1.
    c["createOnRig"] = answer(
        "skeleton_attachment_create",
        {StringValue("nope"), Real(kRig), Real(0), Real(0), Real(0), Real(1), Real(1), Real(0)});
    // There is no sprite 9. The call also covers the variant that takes a colour and an alpha
    // after the rotation.
    c["createMissing"] = answer("skeleton_attachment_create_colour",
                                {StringValue("nope"), Real(9), Real(0), Real(0), Real(0), Real(1),
                                 Real(1), Real(0), Real(255), Real(1)});
    // Creating "patch" must not change any slot, so "hit" still shows "box".
    c["afterCreate"] = answer("skeleton_attachment_get", {StringValue("hit")});
    c["setPatch"] = answer("skeleton_attachment_set", {StringValue("hit"), StringValue("patch")});
    c["afterPatch"] = answer("skeleton_attachment_get", {StringValue("hit")});
    // A sprite index that names no sprite clears the slot.
    c["setNoSprite"] = answer("skeleton_attachment_set", {StringValue("hit"), Real(42)});
    c["afterNoSprite"] = answer("skeleton_attachment_get", {StringValue("hit")});
    // The rig's one bounding box sat in "hit", so with that slot empty no bounds are left.
    c["boundsCleared"] = answer("skeleton_get_num_bounds", {});
    // Fills the slot again, so that the copy is made while both slots show attachments created at
    // run time: the sprite's in "body" and "patch" in "hit".
    Number("skeleton_attachment_set", me, {StringValue("hit"), StringValue("patch")});

    const double id = Number("instance_copy", me, {Real(0)});
    CInstance* copy = g_instanceMap.Find(static_cast<int32_t>(id));
    // A failed assertion leaves this function only; g_seen.copy and copySlots then stay empty and
    // the last test fails as well.
    ASSERT_NE(copy, nullptr);
    auto& k = g_seen.copy;
    // From here on the copy is self, not me.
    const auto of = [&](const char* name, std::vector<RValue> args) {
        return Text(name, copy, std::move(args));
    };
    k["animation"] = of("skeleton_animation_get", {});
    k["skin"] = of("skeleton_skin_get", {});
    k["body"] = of("skeleton_attachment_get", {StringValue("body")});
    k["hit"] = of("skeleton_attachment_get", {StringValue("hit")});
    const double list = Number("ds_list_create", copy, {});
    Number("skeleton_slot_data_instance", copy, {Real(list)});
    g_seen.copySlots = ListOf(copy, list);
}

// The script of the whole test, run once a step: a draw in each step, the queries in step 1, a
// switch without a mix in step 12, one with a mix in step 24 and the changes and the copy in step
// 30.
void Step(CInstance* me)
{
    // The room's own instance has the id 100001. Without this check the copy would count steps and
    // run the blocks below as well.
    if (me->id != 100001)
    {
        return;  // the copy made below runs this too
    }
    const int step = ++g_seen.steps;
    // The instance's own record is posed at its image index, as its draw does; the first pose
    // at frame 0, the animation's setup.
    // It names the current animation: with no name a draw sets the rig's first animation.
    const std::string current = Text("skeleton_animation_get", me, {});
    // The built-ins answer from the posed record, so this draw has to come before the queries of
    // the same step. Scale 1, rotation 0 and the instance's own place give the world positions the
    // tests expect.
    Number("draw_skeleton", me,
           {Real(kRig), StringValue(current.c_str()), StringValue(""),
            Real(step == 1 ? 0 : me->imageIndex), Real(me->x), Real(me->y), Real(1), Real(1),
            Real(0), Real(0xFFFFFF), Real(1)});
    if (step == 1)
    {
        FreshQueries(me);
    }
    if (step == 12)
    {
        // Both values have to be read before the switch, which sets them to 0.
        g_seen.frameBeforeSwitch = Number("skeleton_animation_get_frame", me, {Real(0)});
        g_seen.imageBeforeSwitch = me->imageIndex;
        // No mix from walk to run: the switch restarts.
        Number("skeleton_animation_set", me, {StringValue("run")});
        g_seen.frameAfterSwitch = Number("skeleton_animation_get_frame", me, {Real(0)});
        g_seen.imageAfterSwitch = me->imageIndex;
        g_seen.afterSwitch = Text("skeleton_animation_get", me, {});
    }
    if (step == 24)
    {
        // A mix belongs to one direction: this one goes from "run", current since step 12, to
        // "walk". It has to be set before the switch to take effect on it.
        Number("skeleton_animation_mix", me, {StringValue("run"), StringValue("walk"), Real(0.25)});
        g_seen.imageBeforeMix = me->imageIndex;
        // The image index is read right before and right after this call, in the same step, so any
        // difference would come from the switch itself.
        g_seen.mixSetAnswer = Number("skeleton_animation_set", me, {StringValue("walk")});
        g_seen.imageAfterMix = me->imageIndex;
        g_seen.afterMix = Text("skeleton_animation_get", me, {});
    }
    if (step == 30)
    {
        Number("draw_skeleton", me,
               {Real(kRig), StringValue(""), StringValue(""), Real(2.9), Real(me->x), Real(me->y),
                Real(1), Real(1), Real(0), Real(0xFFFFFF), Real(1)});
        // Must be read before ChangeAndCopy touches the record. The fraction of 2.9 is expected to
        // be gone.
        g_seen.posedFrame = me->GetSkeletonInstance()->GetLastFrame();
        ChangeAndCopy(me);
        g_pendingRoom = -100;
    }
}

// Builds the data of the game: one texture page, the two sprites, one object with a Step event and
// a room with one instance of it at (10, 20).
spritegame::Game RigGame()
{
    spritegame::Game game;
    game.pageWidth = game.pageHeight = 8;
    // Four bytes a pixel, all 0xFF, for an opaque white page of 8 by 8 pixels.
    game.page.assign(8 * 8 * 4, 0xFF);
    wadgen::TexturePageItemData item;
    item.sourceWidth = item.sourceHeight = 4;
    item.targetWidth = item.targetHeight = 4;
    item.originalWidth = item.originalHeight = 4;
    game.items = {item};
    wadgen::SpriteData bitmap;
    bitmap.name = "spr_bitmap";
    bitmap.width = bitmap.height = 4;
    bitmap.originX = bitmap.originY = 2;
    wadgen::SpriteData rigged;
    rigged.name = "spr_rig";
    rigged.extendedVersion = 1;
    rigged.kind = 2;
    wadgen::SkeletonRig rig;
    rig.json = kRigJson;
    // The region names are what the skins refer to: "body" and "alt" by their own names, "cape"
    // through its path "body". Renaming a region here means changing the rig's JSON too.
    rig.atlas = "page rig.png 8 8\nregion body 0 0 4 4\nregion alt 4 0 2 2\n";
    rig.pages = {{8, 8, wadgen::makePngImage(8, 8, std::vector<uint8_t>(8 * 8 * 4, 0xFF))}};
    rigged.skeletonPayload = wadgen::skeletonPayloadWriter(3, rig);
    // The order gives the sprites their numbers, kBitmap = 0 and kRig = 1.
    game.sprites = {bitmap, rigged};
    game.frames = {{0}};
    game.rows = {{"kfl_skelapi_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      Step(InstanceOf(self));
                  }),
                  &g_slots[0]}};
    wadgen::ObjectType object;
    object.name = "obj_rig";
    object.sprite = 1;
    // The last number picks the entry of game.rows that handles the event.
    object.events = {{kEventStep, 0, 0}};
    game.objects = {object};
    game.room.name = "room0";
    game.room.width = game.room.height = 64;
    wadgen::RoomInstance instance;
    instance.x = 10;
    instance.y = 20;
    game.room.instances = {instance};
    return game;
}

// One run of the game serves all tests of this fixture. They only read g_seen, so their order does
// not matter.
class SkeletonBuiltinsGame : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The reset has to come before the run, as the Step handler adds to g_seen while RunGame
        // is at work.
        g_seen = {};
        spritegame::Game game = RigGame();
        std::string printed;
        exitCode_ = spritegame::RunGame(game, &printed);
        printed_ = printed;
    }
    // A fatal failure in SetUp keeps the test body from running, so after a failed run each test
    // reports the printed output instead of comparing half-filled data.
    void SetUp() override { ASSERT_EQ(exitCode_, 0) << printed_; }

    // Starts at a value other than 0, so a game that never ran counts as failed.
    static inline int exitCode_ = -1;
    static inline std::string printed_;
};

TEST_F(SkeletonBuiltinsGame, QueriesOfAFreshRecordAnswerTheRigsValues)
{
    // Step 30 holds the last block of the handler; fewer steps would mean that part of g_seen was
    // never filled.
    ASSERT_GE(g_seen.steps, 30);
    const auto& q = g_seen.first;
    struct Row
    {
        const char* key;
        double number;
    };
    // Game speed 60: a 2-s animation has 120 frames.
    const Row numbers[] = {
        {"frames", 120},
        {"framesRun", 60},
        {"framesMissing", 0},
        {"duration", 2},
        {"backgroundIndex", 10},
        {"colourWhite", 4294967295.0},
        {"colourMissing", 4294967295.0},
        {"alphaMissing", 1},
        {"colourSet", 1},
        {"colourRed", 4278190335.0},
        {"alphaHalf", 0.5},
        {"numBounds", 1},
        {"collisionDraw", 1},
        {"clear", 0},
        {"setFrame", 0},
        {"mix", 1},
        {"boneDataMissing", 0},
        {"boneDataBadMap", 0},
        {"boneStateBadMap", 0},
        {"boneData", 1},
        {"boneState", 1},
        {"boneStateSet", 1},
        {"boneDataSet", 1},
        {"setMissing", 1},
        {"imageAfterMissing", 0},
        {"skeleton_animation_list", -1},
        {"skeleton_slot_data", 1},
        {"slotDataInstance", 1},
    };
    for (const Row& row : numbers)
    {
        SCOPED_TRACE(row.key);
        // The assertion comes before at(), which throws for a missing key.
        ASSERT_TRUE(q.count(row.key));
        EXPECT_EQ(q.at(row.key).error, "");
        EXPECT_DOUBLE_EQ(q.at(row.key).number, row.number);
    }
    const std::pair<const char*, const char*> texts[] = {
        {"animation", "walk"},  {"animationTrack1", ""},  {"skin", "default"},
        {"attachment", "body"}, {"attachmentNoSlot", ""}, {"animationAfterMissing", "walk"},
    };
    for (const auto& [key, text] : texts)
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(q.at(key).text, text);
    }
    using Strings = std::vector<std::string>;
    // Frames of the event keys at 60 frames a second; [-1] where the event is missing.
    EXPECT_EQ(q.at("events").array, (Strings{"30", "90"}));
    // A single -1, so game code has to look at the value and not at the length to see that the
    // event is missing.
    EXPECT_EQ(q.at("eventsNone").array, (Strings{"-1"}));
    // The box on the root at (10, 20), y growing downwards.
    EXPECT_EQ(q.at("bounds0").array,
              (Strings{"4", "'box'", "10", "20", "14", "20", "14", "16", "10", "16"}));
    // Past the last box the array has a point count of 0 and an empty name, and no coordinates.
    EXPECT_EQ(q.at("boundsPast").array, (Strings{"0", "''"}));
    // In the order left, top, right, bottom: the box reaches 4 to the right of x = 10 and, as the
    // rig's y points up, from 20 up to 20 - 4 = 16.
    EXPECT_EQ(q.at("minmax").array, (Strings{"10", "16", "14", "20"}));
    EXPECT_TRUE(q.at("findSlot").undefined);
}

TEST_F(SkeletonBuiltinsGame, SelfWithoutSkeletonAnswersTheDefaults)
{
    using Map = std::map<std::string, std::string>;
    // The maps are compared as a whole, so a row added to Defaults needs its row here. The
    // defaults are not uniform: skeleton_animation_set answers 0 where skeleton_animation_set_ext
    // answers -1.
    EXPECT_EQ(g_seen.defaults, (Map{
                                   {"skeleton_animation_get", "''"},
                                   {"skeleton_animation_get_ext", "''"},
                                   {"skeleton_animation_set", "0"},
                                   {"skeleton_animation_set_ext", "-1"},
                                   {"skeleton_animation_clear", "0"},
                                   {"skeleton_animation_get_frame", "-1"},
                                   {"skeleton_animation_set_frame", "0"},
                                   {"skeleton_animation_mix", "-1"},
                                   {"skeleton_animation_get_duration", "0"},
                                   {"skeleton_animation_get_frames", "0"},
                                   {"skeleton_animation_get_event_frames", "[-1]"},
                                   {"skeleton_attachment_get", "''"},
                                   {"skeleton_attachment_set", "-1"},
                                   {"skeleton_attachment_create", "-1"},
                                   {"skeleton_bone_data_get", "-1"},
                                   {"skeleton_bone_state_set", "-1"},
                                   {"skeleton_collision_draw_set", "-1"},
                                   {"skeleton_skin_get", "''"},
                                   {"skeleton_skin_set", "-1"},
                                   {"skeleton_slot_alpha_get", "-1"},
                                   {"skeleton_slot_colour_get", "-1"},
                                   {"skeleton_slot_colour_set", "-1"},
                                   // No list check without a record.
                                   {"skeleton_slot_data_instance", "-1"},
                                   {"skeleton_get_minmax", "[0,0,0,0]"},
                                   {"skeleton_get_num_bounds", "0"},
                                   {"skeleton_get_bounds", "[0,'']"},
                                   {"skeleton_find_slot", "undefined"},
                               }));
}

TEST_F(SkeletonBuiltinsGame, SpriteListingsAndTheirErrors)
{
    const auto& q = g_seen.first;
    using Strings = std::vector<std::string>;
    // The names come in the order in which the rig's JSON lists them, not sorted.
    EXPECT_EQ(g_seen.lists[0], (Strings{"walk", "run"}));
    EXPECT_EQ(g_seen.lists[1], (Strings{"default", "blue"}));
    EXPECT_EQ(g_seen.lists[2], (Strings{"root", "arm"}));
    EXPECT_EQ(g_seen.lists[3], (Strings{"body", "hit"}));
    EXPECT_EQ(g_seen.lists[4], (Strings{"'body'/'arm'/'body'", "'hit'/'root'/'box'"}));
    // The instance's slots with their current attachments.
    EXPECT_EQ(g_seen.slotsNow, (Strings{"'body'/'arm'/'body'", "'hit'/'root'/'box'"}));
    const std::string bad = "Data structure with index does not exist.";
    // The names in these messages are not always the name of the built-in called: the bone and
    // slot listings report skeleton_skin_list, and skeleton_slot_data reports skeleton_slot_map.
    const std::pair<const char*, const char*> errors[] = {
        {"skeleton_animation_list", "skeleton_animation_list: Sprite is not a Skeleton"},
        {"skeleton_skin_list", "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_bone_list", "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_slot_list", "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_slot_data", "skeleton_slot_map: Sprite is not a Skeleton"},
    };
    for (const auto& [name, text] : errors)
    {
        SCOPED_TRACE(name);
        const std::string n = name;
        EXPECT_NE(q.at(n + "OnBitmap").error.find(text), std::string::npos)
            << q.at(n + "OnBitmap").error;
        // The sprite is checked before the list.
        EXPECT_NE(q.at(n + "OnBitmapBadList").error.find(text), std::string::npos);
        // The sprite is a skeleton here, so the check of the list is the one that fails.
        EXPECT_NE(q.at(n + "BadList").error.find(bad), std::string::npos);
    }
    EXPECT_NE(q.at("slotDataInstanceBadList").error.find(bad), std::string::npos);
    EXPECT_NE(q.at("findSlotBadList").error.find(bad), std::string::npos);
}

TEST_F(SkeletonBuiltinsGame, BonesReadAndWriteThroughMaps)
{
    using Map = std::map<std::string, std::string>;
    // The get clears the map first.
    EXPECT_EQ(g_seen.boneData, (Map{{"length", "5"},
                                    {"x", "2"},
                                    {"y", "3"},
                                    {"angle", "10"},
                                    {"xscale", "1"},
                                    {"yscale", "1"},
                                    {"parent", "'root'"},
                                    {"stale", "-"}}));
    // The key is there for the root too, with an empty text.
    EXPECT_EQ(g_seen.rootData, (Map{{"parent", "''"}}));
    // The arm at (2, 3) of the root at (10, 20), y down, turned 10 degrees.
    EXPECT_EQ(g_seen.boneState.at("x"), "2");
    // "walk" turns the arm from its setup 10 degrees by 90 over 2 s (120 frames at 60): the state
    // is the pose at the animation's current frame.
    const double angle = 10.0 + 90.0 * g_seen.boneStateFrame / 120.0;
    // At frame 0 the angle is the setup's 10; at frame 1 it would be 10 + 90 / 120 = 10.75. The
    // frame is taken from the run, so the test does not depend on which frame was reached.
    EXPECT_NEAR(std::stod(g_seen.boneState.at("angle")), angle, 1e-3);
    // The root stands at (10, 20) without a turn, so the arm is at 10 + 2 = 12 across and, with y
    // up in the rig, at 20 - 3 = 17 down.
    EXPECT_EQ(g_seen.boneState.at("worldX"), "12");
    EXPECT_EQ(g_seen.boneState.at("worldY"), "17");
    EXPECT_EQ(g_seen.boneState.at("parent"), "'root'");
    EXPECT_NEAR(std::stod(g_seen.boneState.at("appliedAngle")), angle, 1e-3);
    EXPECT_EQ(g_seen.rootState, (Map{{"worldX", "10"}, {"worldY", "20"}, {"parent", "-"}}));
    // Only "angle": turned, in place.
    EXPECT_EQ(g_seen.afterAngle, (Map{{"x", "2"}, {"y", "3"}, {"angle", "45"}}));
    // (30, 5) in the world is (20, 15) from the root at (10, 20) with y up in the bone.
    EXPECT_EQ(g_seen.afterMove, (Map{{"x", "20"}, {"y", "15"}, {"angle", "45"}}));
    // "length" took the new value while "x" kept the setup's 2.
    EXPECT_EQ(g_seen.afterDataSet, (Map{{"length", "7"}, {"x", "2"}}));
}

TEST_F(SkeletonBuiltinsGame, SwitchesRestartWithoutAMixAndKeepTheFrameWithOne)
{
    // Eleven frames after the start (the first pose is frame 0).
    EXPECT_GT(g_seen.imageBeforeSwitch, 5);
    // The image index can have moved on since the pose the frame comes from, so the two may be one
    // frame apart.
    EXPECT_NEAR(g_seen.frameBeforeSwitch, g_seen.imageBeforeSwitch, 1.01);
    EXPECT_EQ(g_seen.afterSwitch, "run");
    EXPECT_EQ(g_seen.imageAfterSwitch, 0);
    EXPECT_EQ(g_seen.frameAfterSwitch, 0);
    // With a mix the image index goes on.
    EXPECT_GT(g_seen.imageBeforeMix, 5);
    EXPECT_EQ(g_seen.mixSetAnswer, 1);
    // Exact equality is right here: the value must not be touched by the switch, whatever it was.
    EXPECT_EQ(g_seen.imageAfterMix, g_seen.imageBeforeMix);
    EXPECT_EQ(g_seen.afterMix, "walk");
    // draw_skeleton truncates its frame.
    EXPECT_EQ(g_seen.posedFrame, 2.0f);
}

TEST_F(SkeletonBuiltinsGame, SkinsAndAttachmentsSetByGameCodeAndCopies)
{
    using Map = std::map<std::string, std::string>;
    // Compared as a whole, so each new entry in ChangeAndCopy needs its row here. Unknown names
    // answer 1 like known ones; only creating from an unsuitable sprite answers -1.
    EXPECT_EQ(g_seen.changed, (Map{
                                  {"setAlt", "1"},
                                  {"afterAlt", "'alt'"},
                                  {"setUnknown", "1"},
                                  {"afterUnknown", "'alt'"},
                                  {"skinBlue", "1"},
                                  {"skin", "'blue'"},
                                  {"afterSkin", "'body'"},
                                  {"skinUnknown", "1"},
                                  {"skinAfterUnknown", "'blue'"},
                                  {"setCape", "1"},
                                  {"afterCape", "'cape'"},
                                  {"setSprite", "1"},
                                  {"afterSprite", "'spr_bitmap'"},
                                  {"createdBySprite", "1"},
                                  {"create", "1"},
                                  {"createOnRig", "-1"},
                                  {"createMissing", "-1"},
                                  {"afterCreate", "'box'"},
                                  {"setPatch", "1"},
                                  {"afterPatch", "'patch'"},
                                  {"setNoSprite", "1"},
                                  {"afterNoSprite", "''"},
                                  {"boundsCleared", "0"},
                              }));
    // The copy shows the same animation, skin and attachments, the created ones included.
    EXPECT_EQ(
        g_seen.copy,
        (Map{{"animation", "walk"}, {"skin", "blue"}, {"body", "spr_bitmap"}, {"hit", "patch"}}));
    // The bones are those of the rig, while the attachments are the ones set by game code, not
    // "body" and "box" from the setup.
    EXPECT_EQ(g_seen.copySlots,
              (std::vector<std::string>{"'body'/'arm'/'spr_bitmap'", "'hit'/'root'/'patch'"}));
}

}  // namespace

}  // namespace skeleton_builtins_game_test
