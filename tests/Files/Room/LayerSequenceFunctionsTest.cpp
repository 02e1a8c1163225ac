// The sequence element built-ins on a running room: creation with its errors, the transform
// setters with their change bits and miss messages, the play-state members with their clamps
// and the defaults of ids that name nothing or another kind of element, and destruction.
#include "Files/Room/CGameRoom.h"
#include "Files/Sequence/SequenceInstance.h"
#include "LayerBuiltinsFixture.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace layer_sequence_functions_test
{

using namespace runner;

namespace
{

// Has static storage because the console sink below is a lambda without captures. The sink
// appends, so the string must be cleared before each call whose output is compared.
std::string g_logged;

// Gives each test one registered sequence of length 60, named seq_walk, on top of the room and
// layer that the tests take from the base fixture.
class SequenceBuiltins : public layer_test::LayerBuiltins
{
protected:
    void SetUp() override
    {
        layer_test::LayerBuiltins::SetUp();
        RoomLayers_FillServices();
        sequence = new CSequence();
        sequence->length = 60;
        // Create and the error cases address the sequence by number, so this must be the first one
        // added. The Clear in TearDown keeps that true from test to test.
        sequence->index = SequenceManager::AddSequence(sequence);
        sequence->name = "seq_walk";
        sequence->hasName = true;
    }
    void TearDown() override
    {
        layer_test::LayerBuiltins::TearDown();
        SequenceInstance_FreeAll();
        SequenceManager::Clear();
        // Resets the global hooks to their default values, so that nothing set during one test
        // reaches the next.
        g_layerSequenceHooks = LayerSequenceHooks{};
    }

    // Places sequence 0 at x 3, y 4 and returns the new element's id as a double. The getter table
    // expects exactly these coordinates back.
    double Create() { return Call("layer_sequence_create", {N(layer->id), N(3), N(4), N(0)}); }
    CSequenceInstance* InstanceOf(double element)
    {
        // The cast doesn't check the element's kind, so pass only ids of sequence elements. An id
        // that isn't found gives null here instead of a crash.
        auto* e = static_cast<CLayerSequenceElement*>(
            RoomLayers_FindElement(&room, static_cast<int32_t>(element)));
        return e != nullptr ? SequenceInstance_Get(e->instanceId) : nullptr;
    }

    CSequence* sequence = nullptr;
};

}  // namespace

TEST_F(SequenceBuiltins, CreatedElementsAnswerAndMissesKeepTheirDefaults)
{
    const double element = Create();
    ASSERT_GE(element, 0);
    // A real element of the wrong kind. It tells a check of the element type apart from a plain
    // failed lookup.
    const double sprite =
        RoomLayers_AddElement(&room, layer, RoomLayers_TakeElement(kLayerElementSprite), true);
    ASSERT_NE(InstanceOf(element), nullptr) << "the current room makes the instance at once";
    // Here fresh is the answer for an element straight from Create, and missing is the answer for
    // both an unknown id and the sprite.
    struct Getter
    {
        const char* name;
        double fresh;
        double missing;
    };
    // The 3, 4 and 60 come from Create and SetUp. Direction is the odd one out: its default for a
    // miss is 1, the same as its fresh value, so that getter alone can't reveal a missing element.
    const Getter getters[] = {
        {"layer_sequence_get_x", 3, -1},       {"layer_sequence_get_y", 4, -1},
        {"layer_sequence_get_angle", 0, -1},   {"layer_sequence_get_xscale", 1, -1},
        {"layer_sequence_get_yscale", 1, -1},  {"layer_sequence_get_headpos", 0, -1},
        {"layer_sequence_get_headdir", 1, 1},  {"layer_sequence_get_speedscale", 1, -1},
        {"layer_sequence_get_length", 60, -1}, {"layer_sequence_is_paused", 0, -1},
        {"layer_sequence_is_finished", 0, -1},
    };
    for (const Getter& g : getters)
    {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(Call(g.name, {N(element)}), g.fresh);
        EXPECT_EQ(Call(g.name, {N(9999)}), g.missing);
        EXPECT_EQ(Call(g.name, {N(sprite)}), g.missing) << "another kind of element";
    }
    std::string error;
    // Called without the Call helper because the result is an object, whose kind has to be
    // checked, and not a number.
    RValue got = runner::test::CallBuiltin("layer_sequence_get_sequence", {N(element)}, &error);
    EXPECT_TRUE(IsObjectOfKind(&got, kObjectKindSequence));
    got = runner::test::CallBuiltin("layer_sequence_get_instance", {N(element)}, &error);
    EXPECT_TRUE(IsObjectOfKind(&got, kObjectKindSequenceInstance));
    EXPECT_EQ(Call("layer_sequence_get_instance", {N(sprite)}), -1);
    EXPECT_EQ(Call("layer_sequence_exists", {N(layer->id), N(element)}), 1);
    EXPECT_EQ(Call("layer_sequence_exists", {N(layer->id), N(sprite)}), 0);

    // By name too; a missing layer or sequence is an error.
    runner::test::ScopedString walk("seq_walk");
    EXPECT_GE(Call("layer_sequence_create", {N(layer->id), N(0), N(0), *walk.get()}), 0);
    // Each failing call has just one bad argument: first an unknown layer with a valid sequence,
    // then a valid layer with an unregistered sequence 7. The texts are compared exactly, and only
    // the second ends in a newline.
    Call("layer_sequence_create", {N(999), N(0), N(0), N(0)}, &error);
    EXPECT_EQ(error, "layer_sequence_create() - could not find specified layer in current room");
    Call("layer_sequence_create", {N(layer->id), N(0), N(0), N(7)}, &error);
    EXPECT_EQ(error, "layer_sequence_create() - couldn't find specified sequence\n");
}

TEST_F(SequenceBuiltins, TransformSettersMarkTheirChangeAndMissesAreLogged)
{
    const double element = Create();
    auto* e = static_cast<CLayerSequenceElement*>(
        RoomLayers_FindElement(&room, static_cast<int32_t>(element)));
    // The pointer to member lets one loop check that each built-in writes its own field.
    struct Setter
    {
        const char* name;
        float CLayerSequenceElement::*field;
        uint32_t bit;
    };
    // Both position setters share one bit and both scale setters share another, while the angle
    // has its own.
    const Setter setters[] = {
        {"layer_sequence_x", &CLayerSequenceElement::x, 0x4000},
        {"layer_sequence_y", &CLayerSequenceElement::y, 0x4000},
        {"layer_sequence_angle", &CLayerSequenceElement::angle, 0x100},
        {"layer_sequence_xscale", &CLayerSequenceElement::xscale, 0x8000},
        {"layer_sequence_yscale", &CLayerSequenceElement::yscale, 0x8000},
    };
    const double sprite =
        RoomLayers_AddElement(&room, layer, RoomLayers_TakeElement(kLayerElementSprite), true);
    for (const Setter& s : setters)
    {
        SCOPED_TRACE(s.name);
        // Clears the bits left by creation or by the previous setter. The check below is for
        // equality, so a setter that marks anything extra fails too.
        e->dirtyFlags = 0;
        // A successful set also answers -1, so the result is no sign of failure.
        EXPECT_EQ(Call(s.name, {N(element), N(2.5)}), -1);
        EXPECT_EQ(e->*s.field, 2.5f);
        EXPECT_EQ(e->dirtyFlags, s.bit);
        g_logged.clear();
        // The sink is installed for this one call only, so the exact comparison sees nothing but
        // the miss message.
        SetDebugConsoleSink([](const char* text) { g_logged += text; });
        Call(s.name, {N(sprite), N(9)});
        SetDebugConsoleSink(nullptr);
        EXPECT_EQ(g_logged, std::string(s.name) + "() - invalid sequence element specified\n");
    }
}

TEST_F(SequenceBuiltins, HeadPositionDirectionAndPlayFollowTheirRules)
{
    const double element = Create();
    CSequenceInstance* instance = InstanceOf(element);
    ASSERT_NE(instance, nullptr);
    // Positions are clamped to 0 through the length, with 60 itself allowed: 1000 becomes 60 and
    // -5 becomes 0. Fractions such as 12.5 survive, and NaN becomes 0.
    const std::pair<double, float> positions[] = {{-5, 0}, {1000, 60}, {12.5, 12.5f}, {NAN, 0}};
    for (auto [given, head] : positions)
    {
        Call("layer_sequence_headpos", {N(element), N(given)});
        EXPECT_EQ(instance->head, head) << given;
        // The previous head moves along with the head, so a jump leaves no distance between the
        // two.
        EXPECT_EQ(instance->previousHead, head);
    }
    // Only the sign counts: -3 is stored as -1.
    Call("layer_sequence_headdir", {N(element), N(-3)});
    EXPECT_EQ(instance->direction, -1);
    Call("layer_sequence_headdir", {N(element), N(0)});
    EXPECT_EQ(instance->direction, -1) << "0 keeps the direction";

    // A finished sequence playing backwards starts again at its length - 1, forwards at 0.
    instance->finished = true;
    Call("layer_sequence_play", {N(element)});
    EXPECT_FALSE(instance->finished);
    EXPECT_EQ(instance->head, 59);
    instance->finished = true;
    instance->direction = 1;
    Call("layer_sequence_play", {N(element)});
    EXPECT_EQ(instance->head, 0);

    // A paused, unfinished sequence resumes where it stopped.
    instance->head = 7;
    Call("layer_sequence_pause", {N(element)});
    EXPECT_EQ(Call("layer_sequence_is_paused", {N(element)}), 1);
    Call("layer_sequence_play", {N(element)});
    EXPECT_EQ(Call("layer_sequence_is_paused", {N(element)}), 0);
    EXPECT_EQ(instance->head, 7);
    // The speed scale isn't clamped at zero; a negative value is stored as given.
    Call("layer_sequence_speedscale", {N(element), N(-2)});
    EXPECT_EQ(Call("layer_sequence_get_speedscale", {N(element)}), -2);
}

TEST_F(SequenceBuiltins, DestroyRemovesTheElementWithItsInstanceOrAnyOtherElement)
{
    const double element = Create();
    ASSERT_EQ(SequenceInstance_Count(), 1);
    EXPECT_EQ(room.layers.sequenceElementIds.size(), 1u);
    Call("layer_sequence_destroy", {N(element)});
    EXPECT_EQ(RoomLayers_FindElement(&room, static_cast<int32_t>(element)), nullptr);
    EXPECT_EQ(SequenceInstance_Count(), 0);
    // The room keeps a separate list of sequence element ids, which must shrink together with the
    // element and its instance.
    EXPECT_TRUE(room.layers.sequenceElementIds.empty());
    const double sprite =
        RoomLayers_AddElement(&room, layer, RoomLayers_TakeElement(kLayerElementSprite), true);
    // Unlike the getters and setters, destroy doesn't check the kind: a sprite's id removes the
    // sprite.
    Call("layer_sequence_destroy", {N(sprite)});
    EXPECT_EQ(RoomLayers_FindElement(&room, static_cast<int32_t>(sprite)), nullptr);
}

}  // namespace layer_sequence_functions_test
