// The script properties of sequence instances and evaluation nodes, read and written through
// their accessors as compiled code does.
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Sequence/ParameterTrack.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sequence/TrackEval.h"
#include "Support/BuiltinCall.h"
#include "Support/DebugConsoleLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace instance_properties_test
{

using namespace runner;
using runner::test::Object;
using runner::test::Real;

namespace
{

// Pairs one object with the message of the last access made through it. Write and Read both
// replace error, so a test must check it before the next access of either kind, Number included.
struct Props
{
    VKObjectBase* o;
    std::string error;

    RValue* Slot(const char* name) { return o->prototype->FindPropertyByName(name); }
    // ErrorOf turns a raised script error into text, and a call without one leaves error as the
    // empty string. The default index addresses the property as a whole, a real index one element
    // of it.
    void Write(const char* name, const RValue& value, int32_t index = kNoArrayIndex)
    {
        error = test::ErrorOf([&] { AssignToSlot(Slot(name), &value, o, index); });
    }
    RValue Read(const char* name, int32_t index = kNoArrayIndex)
    {
        // Starts out zeroed, so an access that fails before it stores a result gives back a zeroed
        // value instead of stack contents.
        RValue out{};
        error = test::ErrorOf([&] { GetValueAtIndex(&out, Slot(name), o, index, false, false); });
        return out;
    }
    // Takes the real member without looking at the kind, so it suits numeric properties; for a
    // property that yields an object, use Read and compare obj.
    double Number(const char* name, int32_t index = kNoArrayIndex)
    {
        return Read(name, index).real;
    }
};

// Builds a script array from plain numbers. Grow has to come first because ElementAt addresses
// elements that must already exist, and only their real member is written here.
RValue ArrayOf(const std::vector<double>& items)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
    {
        array->ElementAt(static_cast<int>(i))->real = items[i];
    }
    return test::Array(array);
}

// Gives each test a registered sequence of 60 frames and one instance playing it. The instance
// names its sequence by index and not by pointer, so the sequence must be added to the manager
// before that index is copied. TearDown frees the instances before the sequences they refer to.
class InstanceProperties : public testing::Test
{
protected:
    void SetUp() override
    {
        Sequence_Init();
        sequence = new CSequence();
        sequence->length = 60;
        sequence->index = SequenceManager::AddSequence(sequence);
        instance = SequenceInstance_Create();
        instance->sequenceIndex = sequence->index;
    }
    void TearDown() override
    {
        SequenceInstance_FreeAll();
        Sequence_FreeAll();
    }

    CSequence* sequence = nullptr;
    CSequenceInstance* instance = nullptr;
};

}  // namespace

TEST_F(InstanceProperties, HeadDirectionAndVolumeKeepTheirLimits)
{
    Props p{instance, {}};
    EXPECT_STREQ(instance->className, "SequenceInstance");
    struct Case
    {
        const char* name;
        double written, stored;
    };
    // The rows run in order on one instance. The head is held within 0 and the sequence length, so
    // 1000 becomes 60; the direction collapses to -1 or 1, with 0 counted as -1; volume stops at 0
    // from below; a negative speedScale passes unchanged. 12.5 must stay the last headPosition
    // row, since the check of previousHead after the loop relies on it.
    const Case cases[] = {
        {"headPosition", -5, 0},     {"headPosition", 1000, 60}, {"headPosition", 12.5, 12.5},
        {"headDirection", -0.5, -1}, {"headDirection", 0, -1},   {"headDirection", 3, 1},
        {"volume", -1, 0},           {"volume", 0.25, 0.25},     {"speedScale", -2, -2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " = " << c.written);
        p.Write(c.name, Real(c.written));
        // Checked ahead of Number, whose own read would overwrite the result of the write.
        EXPECT_EQ(p.error, "");
        EXPECT_EQ(p.Number(c.name), c.stored);
    }
    // A jump of the head moves the previous head with it.
    EXPECT_EQ(instance->previousHead, 12.5f);

    // On an instance that no room plays, the written 1 does not stick and paused still reads 0.
    p.Write("paused", Real(1));
    EXPECT_EQ(p.Number("paused"), 0);
    EXPECT_EQ(p.Number("elementID"), -1);  // no room plays it
    // Index 0 is not the same as no index: even the first element of a scalar property is an
    // error.
    p.Read("volume", 0);
    EXPECT_EQ(p.error, "trying to index a property which is not an array");
}

TEST_F(InstanceProperties, TheSequenceIsChangedOnlyToAnExistingOne)
{
    runtest::DebugConsoleLog log;
    CSequence* other = new CSequence();
    // The fixture's sequence took index 0, so this one gets 1, the numbers that appear in the
    // expected log.
    other->index = SequenceManager::AddSequence(other);
    Props p{instance, {}};
    EXPECT_EQ(p.Read("sequence").obj, sequence);
    p.Write("sequence", Real(other->index));
    EXPECT_EQ(p.Read("sequence").obj, other);
    // With other at index 1 this writes 5, which names no sequence. The next line passes an object
    // of the wrong class, and the one after it a sequence object, which is accepted just like an
    // index.
    p.Write("sequence", Real(other->index + 4));
    p.Write("sequence", Object(instance));
    p.Write("sequence", Object(sequence));
    // Holds the outcome of the last write alone; the two refusals before it are seen in the
    // console text below.
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.Read("sequence").obj, sequence);
    EXPECT_EQ(log.Text(),
              "setting sequence ID 1!!!\n"
              "sequence property - specified sequence does not exist\n"
              "sequence property - specified object is not a sequence\n"
              "setting sequence ID 0!!!\n");
    // An index that names no sequence reads as that number.
    instance->sequenceIndex = 9;
    EXPECT_EQ(p.Number("sequence"), 9);
}

TEST_F(InstanceProperties, NodesReadTheirTrackKindsIds)
{
    auto* node = new TrackEvalNode();
    node->track = Track_CreateWithStore(kTrackGraphic);
    node->spriteIndex = 3;
    // This is the link through which activeTracks of the instance reaches the node further down.
    instance->rootNode = node;
    Props p{node, {}};
    EXPECT_EQ(p.Number("spriteIndex"), 3);
    // Ids that belong to other track kinds read as a placeholder on a graphic node: -4 for
    // instanceID, but -1 for soundIndex and sequence.
    EXPECT_EQ(p.Number("instanceID"), -4);
    EXPECT_EQ(p.Number("soundIndex"), -1);
    EXPECT_EQ(p.Number("sequence"), -1);
    EXPECT_EQ(p.Read("track").obj, node->track);
    EXPECT_EQ(p.Number("parent"), -1);
    Props owner{instance, {}};
    EXPECT_EQ(owner.Read("activeTracks", 0).obj, node);

    // Text metrics: ignored on other nodes, kept with their bit on text nodes.
    p.Write("frameSizeX", Real(100));
    EXPECT_EQ(node->frameSizeX, 0);
    // The property answers -1 for a node that is not text, although the field behind it is 0.
    EXPECT_EQ(p.Number("frameSizeX"), -1);
    // Exchanging the track is enough to make the text properties work, since the kind is taken
    // from the node's current track at each access.
    node->track = Track_CreateWithStore(kTrackText);
    p.Write("frameSizeX", Real(100));
    p.Write("lineSpacing", Real(4));
    EXPECT_EQ(p.Number("frameSizeX"), 100);
    EXPECT_EQ(node->paramBits, ParamBit(kParamFrameSize) | ParamBit(kParamLineSpacing));
}

TEST_F(InstanceProperties, NodePlacementRebuildsTheMatrix)
{
    auto* node = new TrackEvalNode();
    Props p{node, {}};
    p.Write("posx", Real(10));
    p.Write("scaley", Real(2));
    p.Write("xorigin", Real(3));
    // The origin is subtracted from the position in the translation element, 10 - 3 = 7, while
    // element 5 holds the y scale.
    EXPECT_EQ(node->matrix[12], 10 - 3);
    EXPECT_EQ(node->matrix[5], 2);
    // Of the three writes only the origin leaves an override flag; position and scale are recorded
    // in paramBits, checked below.
    EXPECT_EQ(node->overrideFlags, kNodeOriginXByScript);
    p.Write("imageindex", Real(2));
    EXPECT_EQ(node->overrideFlags, kNodeOriginXByScript | kNodeImageIndexByTrack);

    std::vector<double> m(16, 0.0);
    m[0] = m[5] = m[10] = m[15] = 1;
    m[13] = 7;
    p.Write("matrix", ArrayOf(m));
    EXPECT_EQ(p.Number("matrix", 13), 7);
    // Rotation was not written on its own before, so its bit comes from assigning the whole
    // matrix. The origin and image index add nothing to paramBits.
    EXPECT_EQ(node->paramBits,
              ParamBit(kParamRotation) | ParamBit(kParamPosition) | ParamBit(kParamScale));
    p.Write("matrix", Real(5), 16);
    // Valid indices are 0 to 15. The write message starts with a capital and the read message
    // below with a small letter, so the two texts are not interchangeable.
    EXPECT_EQ(p.error, "Trying to access index 16 from an array with 16 elements");
    p.Write("matrix", ArrayOf({1, 2}));
    EXPECT_EQ(p.error, "Invalid array passed to matrix property");
    p.Read("matrix", 16);
    EXPECT_EQ(p.error, "trying to access index 16 from an array with 16 elements");
}

TEST_F(InstanceProperties, NodeColoursReadAlphaFirstButIndexRedFirst)
{
    auto* node = new TrackEvalNode();
    Props p{node, {}};
    // Opaque red as a colour word goes to the added colour only.
    p.Write("coloradd", Real(static_cast<double>(0xFF0000FFu)));
    // The word holds red in its lowest byte and alpha in its highest, so 0xFF0000FF reads as alpha
    // 1, red 1, green 0, blue 0. Both spellings of the name reach the same value.
    EXPECT_EQ(test::ArrayOf(p.Read("colouradd")), (std::vector<double>{1, 1, 0, 0}));
    EXPECT_EQ(test::ArrayOf(p.Read("colormultiply")), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(node->paramBits, ParamBit(kParamBlendAdd));

    p.Write("colourmultiply", ArrayOf({0.5, 0.25, 0.75, 1}));
    EXPECT_EQ(test::ArrayOf(p.Read("colormultiply")), (std::vector<double>{0.5, 0.25, 0.75, 1}));
    // The whole array is alpha, red, green, blue, but single elements count red, green, blue,
    // alpha: {0.5, 0.25, 0.75, 1} has 0.25 at index 0 and 0.5 at index 3.
    EXPECT_EQ(p.Number("colormultiply", 0), 0.25);  // red
    EXPECT_EQ(p.Number("colormultiply", 3), 0.5);   // alpha
    // Index 2 is blue, and the node's own field uses the same red-first order.
    p.Write("colormultiply", Real(0), 2);
    EXPECT_EQ(node->colourMultiply[2], 0);
    p.Write("colormultiply", Real(0), 4);
    EXPECT_EQ(p.error, "Trying to access index 4 from an array with 4 elements");
    p.Write("colormultiply", ArrayOf({1}));
    EXPECT_EQ(p.error, "Invalid array passed to colorMultiply property");
    // Three components are refused as well; a missing alpha is not filled in.
    p.Write("coloradd", ArrayOf({1, 2, 3}));
    EXPECT_EQ(p.error, "Invalid array passed to colorAdd property");
}

}  // namespace instance_properties_test
