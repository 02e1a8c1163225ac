// The background, sprite and legacy tile element built-ins on a running room: fresh values and
// the defaults of ids that name nothing or another kind of element, every setter read back, the
// frame wrap of backgrounds, blend colours, the count texts, and the order InitLayerFunctions
// registers its rows in.
#include "Files/Room/CGameRoom.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "LayerBuiltinsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace layer_element_functions_test
{

using namespace runner;

namespace
{

// Adds a sprite table to the layer fixture, so that background frames have a real frame count to
// wrap by. The tests make their elements on the base fixture's layer "Ground" and pass ids as
// reals, the way a script would.
class ElementBuiltins : public layer_test::LayerBuiltins
{
protected:
    void SetUp() override
    {
        // The base part goes first because it creates the layer, which L(), Element() and
        // ElementsOnLayer() dereference without a null check. If one of its assertions fails, only
        // that function returns and the lines below still run, but gtest then skips the test body.
        layer_test::LayerBuiltins::SetUp();
        Sprite_Init();
        // Sprite 0 has three frames.
        threeFrames = Sprite_AppendSlot();
        // The tables below rely on this slot being number 0: a background made with threeFrames is
        // expected to answer 0 as its sprite. The frame count is set by hand and no image is
        // loaded, since only the count matters to the wrap.
        Sprite_Get(threeFrames)->frameCount = 3;
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the sprite table is initialised again before the
        // base fixture clears the room, so the three-frame sprite does not reach the next test.
        Sprite_Init();
        layer_test::LayerBuiltins::TearDown();
    }

    double L() const { return layer->id; }
    // Puts an element of the given kind on the layer without going through a built-in, and returns
    // its id. The getter tests use it for an id that does exist but belongs to the wrong kind.
    double Element(int32_t type)
    {
        return RoomLayers_AddElement(&room, layer, RoomLayers_TakeElement(type), true);
    }
    // Counts elements of every kind on "Ground" only. Read from the layer itself, it shows whether
    // a refused create really made nothing and whether a destroy really removed something, which
    // the built-ins' -1 answers cannot tell.
    int32_t ElementsOnLayer() const { return layer->elementCount; }

    int32_t threeFrames = -1;
};

// One row of a getter table. Each getter is asked three times: for a fresh element, for an unused
// id and for an element of another kind. The last two must agree, so they share one field.
struct Getter
{
    const char* name;
    double fresh;    // the value of a freshly made element
    double missing;  // the answer for an id that names nothing or another kind
};

}  // namespace

TEST_F(ElementBuiltins, BackgroundGettersGiveFreshValuesAndTheirOwnDefaults)
{
    const double bg = Call("layer_background_create", {N(L()), N(threeFrames)});
    // A failed create answers -1, and each getter would then give its missing value. Stopping here
    // keeps one failure from turning into a row of misleading ones.
    ASSERT_GE(bg, 0);
    const double sprite = Element(kLayerElementSprite);
    // The missing value is not uniform, so each row spells it out: visible and the scales answer
    // 1, index and sprite -1, the rest 0. For visible and the scales, fresh and missing are equal,
    // so the answer alone does not tell whether the background exists.
    const Getter getters[] = {
        {"layer_background_get_alpha", 1, 0},   {"layer_background_get_blend", -1, 0},
        {"layer_background_get_htiled", 0, 0},  {"layer_background_get_vtiled", 0, 0},
        {"layer_background_get_stretch", 0, 0}, {"layer_background_get_visible", 1, 1},
        {"layer_background_get_index", 0, -1},  {"layer_background_get_speed", 1, 0},
        {"layer_background_get_sprite", 0, -1}, {"layer_background_get_xscale", 1, 1},
        {"layer_background_get_yscale", 1, 1},
    };
    for (const Getter& g : getters)
    {
        SCOPED_TRACE(g.name);
        // Call is given no error pointer here, so it also expects that nothing was raised: a bad
        // id is answered quietly. A result that is not a real comes back as NaN, which equals
        // nothing and fails the comparison.
        EXPECT_EQ(Call(g.name, {N(bg)}), g.fresh);
        EXPECT_EQ(Call(g.name, {N(9999)}), g.missing);
        EXPECT_EQ(Call(g.name, {N(sprite)}), g.missing) << "another kind of element";
    }
    EXPECT_EQ(Call("layer_background_exists", {N(L()), N(bg)}), 1);
    EXPECT_EQ(Call("layer_background_exists", {N(L()), N(sprite)}), 0);
    // The background is real but the layer is not: exists needs both to match, so it answers 0.
    EXPECT_EQ(Call("layer_background_exists", {N(9999), N(bg)}), 0);
}

TEST_F(ElementBuiltins, BackgroundSettersStoreWhatTheGettersGiveBack)
{
    const double bg = Call("layer_background_create", {N(L()), N(threeFrames)});
    // A setter, the getter that reads the same value, what goes in and what must come out. The
    // last two differ where the setter converts the value.
    struct Case
    {
        const char* set;
        const char* get;
        double value;
        double back;
    };
    // The rows share one background and run in order. Sprites 7 and 8 were never made, yet their
    // numbers are stored; the later row restoring threeFrames must stay ahead of the index rows,
    // which wrap by that sprite's count: 7.9 becomes 7, then 7 - 6 = 1, and -1 becomes 2. Blend
    // comes back as a signed 32-bit number, so 4294967295 (all bits set) reads as -1 and
    // 2147483648 (top bit only) as -2147483648.
    const Case cases[] = {
        {"layer_background_alpha", "layer_background_get_alpha", 0.25, 0.25},
        {"layer_background_blend", "layer_background_get_blend", 0xFF0000, 16711680},
        {"layer_background_blend", "layer_background_get_blend", 4294967295.0, -1},
        {"layer_background_blend", "layer_background_get_blend", 2147483648.0, -2147483648.0},
        {"layer_background_htiled", "layer_background_get_htiled", 1, 1},
        {"layer_background_vtiled", "layer_background_get_vtiled", 1, 1},
        {"layer_background_stretch", "layer_background_get_stretch", 1, 1},
        {"layer_background_visible", "layer_background_get_visible", 0, 0},
        {"layer_background_speed", "layer_background_get_speed", 2.5, 2.5},
        {"layer_background_xscale", "layer_background_get_xscale", 2, 2},
        {"layer_background_yscale", "layer_background_get_yscale", -0.5, -0.5},
        {"layer_background_sprite", "layer_background_get_sprite", 7, 7},
        {"layer_background_change", "layer_background_get_sprite", 8, 8},
        {"layer_background_sprite", "layer_background_get_sprite", double(threeFrames),
         double(threeFrames)},
        // The frame is truncated, then wrapped into the sprite's three frames.
        {"layer_background_index", "layer_background_get_index", 7.9, 1},
        {"layer_background_index", "layer_background_get_index", -1, 2},
        {"layer_background_index", "layer_background_get_index", 2.99, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.set << " " << c.value);
        // The setter answers -1 here and for the missing id below alike, so its result says
        // nothing about success. Only reading the value back does.
        EXPECT_EQ(Call(c.set, {N(bg), N(c.value)}), -1);
        EXPECT_EQ(Call(c.get, {N(bg)}), c.back);
        EXPECT_EQ(Call(c.set, {N(9999), N(c.value)}), -1) << "a missing background";
    }
    // A sprite that does not exist has no frames: the truncated value stays.
    Call("layer_background_sprite", {N(bg), N(50)});
    // The same 7.9 gave 1 in the table above, where the sprite had three frames; here it must give
    // 7.
    Call("layer_background_index", {N(bg), N(7.9)});
    EXPECT_EQ(Call("layer_background_get_index", {N(bg)}), 7);
}

TEST_F(ElementBuiltins, BackgroundsAreCreatedFoundAndDestroyedByLayer)
{
    runner::test::ScopedString nowhere("nowhere");
    std::string error;
    // The error pointer matters: without it, Call would report the raised text as a test failure.
    // A numeric argument names a layer by id, a string by name.
    EXPECT_EQ(Call("layer_background_create", {*nowhere.get(), N(0)}, &error), -1);
    EXPECT_EQ(error, "layer_background_create() - could not find specified layer in current room");
    EXPECT_EQ(ElementsOnLayer(), 0) << "nothing is made";

    // The layer's background is its first element that carries the layer's name.
    runner::test::ScopedString ground("GROUND");
    // The layer is called "Ground", so this succeeds only if the lookup by name ignores case.
    const double bg = Call("layer_background_create", {*ground.get(), N(0)});
    EXPECT_EQ(Call("layer_background_get_id", {N(L())}), -1) << "a made background has no name";
    // There is no setter for the name among these built-ins, so the test writes it into the
    // element directly. Lower case on purpose: the comparison with the layer's "Ground" must
    // ignore case here as well.
    RoomLayers_FindElement(&room, int32_t(bg))->name = "ground";
    EXPECT_EQ(Call("layer_background_get_id", {N(L())}), bg);
    EXPECT_EQ(Call("layer_background_get_id", {*ground.get()}), bg);
    // A null layer name must be survived too: the layer is found by id and the answer is -1.
    CRoomLayer* unnamed = RoomLayers_CreateLayer(&room, 5, nullptr);
    EXPECT_EQ(Call("layer_background_get_id", {N(unnamed->id)}), -1);

    // Destroy deletes whatever element the id names.
    const double tilemap = Create(1, 1);
    EXPECT_EQ(Call("layer_background_destroy", {N(tilemap)}), -1);
    // The destroy call answers -1 whatever happens, so the proof is that the room no longer finds
    // the tilemap's id.
    EXPECT_EQ(RoomLayers_FindElement(&room, int32_t(tilemap)), nullptr);
    Call("layer_background_destroy", {N(bg)});
    // The destroyed id now behaves like one that was never used: the sprite getter falls back to
    // its missing value, although the background had sprite 0.
    EXPECT_EQ(Call("layer_background_get_sprite", {N(bg)}), -1);
    EXPECT_EQ(ElementsOnLayer(), 0);
}

TEST_F(ElementBuiltins, SpriteGettersGiveFreshValuesAndTheirOwnDefaults)
{
    // Arguments are layer, x, y and sprite. The fraction and the negative number show that
    // positions are neither rounded nor clamped.
    const double sprite = Call("layer_sprite_create", {N(L()), N(12.5), N(-3), N(threeFrames)});
    ASSERT_GE(sprite, 0);
    const double bg = Call("layer_background_create", {N(L()), N(0)});
    // Sprites differ from backgrounds in two ways. Their fresh blend reads as unsigned, 4294967295
    // instead of -1, which keeps it apart from the missing answer -1. Their missing value is -1
    // except for the scales, which give 1.
    const Getter getters[] = {
        {"layer_sprite_get_sprite", 0, -1},
        {"layer_sprite_get_index", 0, -1},
        {"layer_sprite_get_speed", 1, -1},
        {"layer_sprite_get_xscale", 1, 1},
        {"layer_sprite_get_yscale", 1, 1},
        {"layer_sprite_get_angle", 0, -1},
        {"layer_sprite_get_blend", 4294967295.0, -1},
        {"layer_sprite_get_alpha", 1, -1},
        {"layer_sprite_get_x", 12.5, -1},
        {"layer_sprite_get_y", -3, -1},
    };
    for (const Getter& g : getters)
    {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(Call(g.name, {N(sprite)}), g.fresh);
        EXPECT_EQ(Call(g.name, {N(9999)}), g.missing);
        EXPECT_EQ(Call(g.name, {N(bg)}), g.missing) << "another kind of element";
    }
    // The scale getters answer 1 only once the count is right.
    std::string error;
    EXPECT_EQ(Call("layer_sprite_get_xscale", {}, &error), -1);
    EXPECT_EQ(error, "layer_sprite_get_xscale() - wrong number of arguments");
}

TEST_F(ElementBuiltins, SpriteSettersStoreTheirValuesUnchecked)
{
    const double sprite = Call("layer_sprite_create", {N(L()), N(0), N(0), N(threeFrames)});
    struct Case
    {
        const char* set;
        const char* get;
        double value;
        double back;
        // Needed as a column of its own because layer_sprite_index answers 0 while the other
        // setters here answer -1. The missing-sprite call must give the same answer as the
        // successful one.
        double result;  // the setter's answer
    };
    // Values are kept as they come: sprite 42 does not exist, index 5.5 keeps its fraction where a
    // background would truncate it, angle 400 is not reduced to 40, and alpha 1.5 is not cut to 1.
    // Only blend is converted: -1 becomes the unsigned 4294967295.
    const Case cases[] = {
        {"layer_sprite_change", "layer_sprite_get_sprite", 42, 42, -1},
        {"layer_sprite_index", "layer_sprite_get_index", 5.5, 5.5, 0},
        {"layer_sprite_speed", "layer_sprite_get_speed", -2, -2, -1},
        {"layer_sprite_xscale", "layer_sprite_get_xscale", 3, 3, -1},
        {"layer_sprite_yscale", "layer_sprite_get_yscale", 0.5, 0.5, -1},
        {"layer_sprite_angle", "layer_sprite_get_angle", 400, 400, -1},
        {"layer_sprite_blend", "layer_sprite_get_blend", -1, 4294967295.0, -1},
        {"layer_sprite_blend", "layer_sprite_get_blend", 0x00FF00, 65280, -1},
        {"layer_sprite_alpha", "layer_sprite_get_alpha", 1.5, 1.5, -1},
        {"layer_sprite_x", "layer_sprite_get_x", -7.25, -7.25, -1},
        {"layer_sprite_y", "layer_sprite_get_y", 99, 99, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.set << " " << c.value);
        EXPECT_EQ(Call(c.set, {N(sprite), N(c.value)}), c.result);
        EXPECT_EQ(Call(c.get, {N(sprite)}), c.back);
        EXPECT_EQ(Call(c.set, {N(9999), N(c.value)}), c.result) << "a missing sprite";
    }
}

TEST_F(ElementBuiltins, SpritesAreCreatedFoundAndDestroyedByLayer)
{
    runner::test::ScopedString nowhere("nowhere");
    std::string error;
    EXPECT_EQ(Call("layer_sprite_create", {*nowhere.get(), N(0), N(0), N(0)}, &error), -1);
    // Unlike the background text, this one ends in a newline. The comparison is exact, so the two
    // must not be merged into one shared message.
    EXPECT_EQ(error, "layer_sprite_create() - could not find specified layer in current room\n");
    // An unknown numeric id takes the same path as an unknown name and raises the same text.
    Call("layer_sprite_create", {N(9999), N(0), N(0), N(0)}, &error);
    EXPECT_EQ(error, "layer_sprite_create() - could not find specified layer in current room\n");
    EXPECT_EQ(ElementsOnLayer(), 0);

    const double first = Call("layer_sprite_create", {N(L()), N(0), N(0), N(0)});
    const double second = Call("layer_sprite_create", {N(L()), N(0), N(0), N(0)});
    // Two creates in a row must give neighbouring ids, so nothing else may take an id from the
    // counter between them.
    EXPECT_EQ(second, first + 1) << "ids come from the element counter";
    EXPECT_EQ(Call("layer_sprite_exists", {N(L()), N(first)}), 1);
    CRoomLayer* other = RoomLayers_CreateLayer(&room, 10, "Other");
    // The sprite exists, but on "Ground": the search covers only the layer that is passed in.
    EXPECT_EQ(Call("layer_sprite_exists", {N(other->id), N(first)}), 0);

    // get_id stops at the first element of the name, whatever its kind.
    const double tilemap = Create(1, 1);
    RoomLayers_FindElement(&room, int32_t(first))->name = "Hero";
    runner::test::ScopedString hero("hero");
    // "hero" finds the element named "Hero", so element names are compared without case.
    EXPECT_EQ(Call("layer_sprite_get_id", {N(L()), *hero.get()}), first);
    // Now two elements match "hero": the tilemap and the sprite. The tilemap was created later and
    // so stands ahead of the sprite in the list, which the assertion below makes sure of.
    RoomLayers_FindElement(&room, int32_t(tilemap))->name = "HERO";
    ASSERT_EQ(layer->firstElement->id, int32_t(tilemap)) << "a new element goes first";
    // The search meets the tilemap first, sees that it is no sprite and gives up with -1. It does
    // not go on to the sprite that still carries the name.
    EXPECT_EQ(Call("layer_sprite_get_id", {N(L()), *hero.get()}), -1);

    // Destroy deletes whatever element the id names.
    const double bg = Call("layer_background_create", {N(L()), N(0)});
    EXPECT_EQ(Call("layer_sprite_destroy", {N(bg)}), -1);
    EXPECT_EQ(RoomLayers_FindElement(&room, int32_t(bg)), nullptr);
    // Destroying an id that names nothing is quiet: -1 and no raised text.
    EXPECT_EQ(Call("layer_sprite_destroy", {N(9999)}), -1);
}

TEST_F(ElementBuiltins, TileGettersGiveCreatedValuesAndTheirOwnDefaults)
{
    // Eight arguments: layer, x, y, sprite and then the four numbers of the region, which
    // layer_tile_get_region must hand back in the same order. They are all different, so a swapped
    // pair would show.
    const double tile =
        Call("layer_tile_create", {N(L()), N(4.5), N(6), N(threeFrames), N(1), N(2), N(8), N(9)});
    ASSERT_GE(tile, 0);
    const double sprite = Element(kLayerElementSprite);
    // Tiles have their own defaults again: a missing tile is reported as not visible (0), whereas
    // a missing background answers 1. A missing blend is 0, where a sprite gives -1.
    const Getter getters[] = {
        {"layer_tile_get_alpha", 1, 0},   {"layer_tile_get_blend", 4294967295.0, 0},
        {"layer_tile_get_sprite", 0, -1}, {"layer_tile_get_visible", 1, 0},
        {"layer_tile_get_x", 4.5, 0},     {"layer_tile_get_y", 6, 0},
        {"layer_tile_get_xscale", 1, 1},  {"layer_tile_get_yscale", 1, 1},
    };
    for (const Getter& g : getters)
    {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(Call(g.name, {N(tile)}), g.fresh);
        EXPECT_EQ(Call(g.name, {N(9999)}), g.missing);
        EXPECT_EQ(Call(g.name, {N(sprite)}), g.missing) << "another kind of element";
    }
    std::string error;
    // Called directly because Call keeps only reals and would turn the array into NaN. The result
    // then belongs to the test, which has to release it with FreeValue after reading it.
    RValue region = runner::test::CallBuiltin("layer_tile_get_region", {N(tile)}, &error);
    EXPECT_EQ(runner::test::ArrayOf(region), (std::vector<double>{1, 2, 8, 9}));
    FreeValue(&region);
    // An id that names no tile gives the real -1, not an array.
    RValue none = runner::test::CallBuiltin("layer_tile_get_region", {N(sprite)}, &error);
    EXPECT_EQ(GetValueKind(&none), kKindReal);
    EXPECT_EQ(none.real, -1);
    FreeValue(&none);
}

TEST_F(ElementBuiltins, TileSettersKeepEveryBitOfTheBlendColour)
{
    const double tile =
        Call("layer_tile_create", {N(L()), N(0), N(0), N(0), N(0), N(0), N(4), N(4)});
    struct Case
    {
        const char* set;
        const char* get;
        double value;
        double back;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold; passing through one
    // would give 16777216. Visible takes whatever is not zero as true: 0.0001 would become 0 if
    // truncated to an integer, yet must read 1, and so must NaN, which does not compare equal to
    // 0.
    const Case cases[] = {
        {"layer_tile_blend", "layer_tile_get_blend", 16777215, 16777215},
        {"layer_tile_blend", "layer_tile_get_blend", 4294967295.0, 4294967295.0},
        {"layer_tile_blend", "layer_tile_get_blend", 16777217, 16777217},  // above 2^24
        {"layer_tile_blend", "layer_tile_get_blend", -1, 4294967295.0},
        {"layer_tile_alpha", "layer_tile_get_alpha", 0.5, 0.5},
        {"layer_tile_change", "layer_tile_get_sprite", 9, 9},
        {"layer_tile_visible", "layer_tile_get_visible", 0, 0},
        {"layer_tile_visible", "layer_tile_get_visible", 0.0001, 1},
        {"layer_tile_visible", "layer_tile_get_visible", nan, 1},
        {"layer_tile_x", "layer_tile_get_x", -3.5, -3.5},
        {"layer_tile_y", "layer_tile_get_y", 12, 12},
        {"layer_tile_xscale", "layer_tile_get_xscale", 2, 2},
        {"layer_tile_yscale", "layer_tile_get_yscale", 0.25, 0.25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.set << " " << c.value);
        EXPECT_EQ(Call(c.set, {N(tile), N(c.value)}), -1);
        EXPECT_EQ(Call(c.get, {N(tile)}), c.back);
        EXPECT_EQ(Call(c.set, {N(9999), N(c.value)}), -1) << "a missing tile";
    }
    // All four numbers are replaced at once: the region starts as 0, 0, 4, 4 and must read 3, 4,
    // 5, 6.
    EXPECT_EQ(Call("layer_tile_region", {N(tile), N(3), N(4), N(5), N(6)}), -1);
    std::string error;
    RValue region = runner::test::CallBuiltin("layer_tile_get_region", {N(tile)}, &error);
    EXPECT_EQ(runner::test::ArrayOf(region), (std::vector<double>{3, 4, 5, 6}));
    FreeValue(&region);
}

TEST_F(ElementBuiltins, TilesAreCreatedFoundAndDestroyed)
{
    // A missing layer is only logged.
    runner::test::ScopedString nowhere("nowhere");
    // Passing no error pointer is the check: Call fails the test if any text is raised. The
    // background and sprite creates do raise one in this case, so the three must not share that
    // branch.
    EXPECT_EQ(Call("layer_tile_create", {*nowhere.get(), N(0), N(0), N(0), N(0), N(0), N(1), N(1)}),
              -1);
    EXPECT_EQ(ElementsOnLayer(), 0);

    const double tile =
        Call("layer_tile_create", {N(L()), N(0), N(0), N(0), N(0), N(0), N(1), N(1)});
    const double tilemap = Create(1, 1);
    const double instance = room.CreateInstanceOnLayer(0, 0, layer, 0)->id;
    // An instance on a layer is wrapped in a layer element with an id of its own. The room's map
    // leads from the instance's id to that element, and it is the element's id that the exists
    // calls below need.
    const double instanceElement = room.layers.instanceElements.Find(int32_t(instance))->value->id;
    // An id and the two answers expected for it, since the same built-in checks differently
    // depending on how many arguments it gets.
    struct Case
    {
        double id;
        double anyKind;  // one argument: any element of the room
        double onLayer;  // with the layer: a tile only
    };
    const Case cases[] = {{tile, 1, 1}, {tilemap, 1, 0}, {instanceElement, 1, 0}, {9999, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // The function is registered with two arguments but accepts one as well, and then stops
        // looking at the kind: the tilemap gives 1 here and 0 in the call with the layer.
        EXPECT_EQ(Call("layer_tile_exists", {N(c.id)}), c.anyKind);
        EXPECT_EQ(Call("layer_tile_exists", {N(L()), N(c.id)}), c.onLayer);
    }
    EXPECT_EQ(Call("layer_tile_exists", {N(9999), N(tile)}), 0) << "a missing layer";
    std::string error;
    // With three arguments neither form applies, and the text differs from the usual "wrong number
    // of arguments".
    Call("layer_tile_exists", {N(L()), N(tile), N(0)}, &error);
    EXPECT_EQ(error, "layer_tile_exists() - takes one or two parameters");

    EXPECT_EQ(Call("layer_tile_destroy", {N(tilemap)}), -1);
    EXPECT_EQ(RoomLayers_FindElement(&room, int32_t(tilemap)), nullptr);
    Call("layer_tile_destroy", {N(tile)});
    EXPECT_EQ(Call("layer_tile_exists", {N(tile)}), 0);
}

TEST_F(ElementBuiltins, WrongArgumentCountsRaiseTheMembersOwnTexts)
{
    struct Case
    {
        const char* name;
        int argc;
        const char* text;
    };
    // The texts are compared letter by letter, with their irregularities. layer_background_change
    // reports layer_background_sprite because both names share one function, and the plain tile
    // setters and getters put their name in quotes. The counts include too few as well as too
    // many.
    const Case cases[] = {
        {"layer_background_create", 1, "layer_background_create() - wrong number of arguments"},
        {"layer_background_get_alpha", 2,
         "layer_background_get_alpha() - wrong number of arguments"},
        {"layer_background_index", 1, "layer_background_index() - wrong number of arguments"},
        {"layer_background_change", 3, "layer_background_sprite() - wrong number of arguments"},
        {"layer_background_sprite", 3, "layer_background_sprite() - wrong number of arguments"},
        {"layer_background_get_id", 0, "layer_background_get_id() - wrong number of arguments"},
        {"layer_sprite_create", 3, "layer_sprite_create() - wrong number of arguments"},
        {"layer_sprite_x", 1, "layer_sprite_x() - wrong number of arguments"},
        {"layer_sprite_get_id", 1, "layer_sprite_get_id() - wrong number of arguments"},
        {"layer_sprite_get_yscale", 2, "layer_sprite_get_yscale() - wrong number of arguments"},
        {"layer_tile_create", 7, "layer_tile_create() - wrong number of arguments"},
        {"layer_tile_destroy", 0, "layer_tile_destroy() - wrong number of arguments"},
        {"layer_tile_region", 4, "layer_tile_region() - wrong number of arguments"},
        {"layer_tile_get_region", 2, "layer_tile_get_region() - wrong number of arguments"},
        {"layer_tile_exists", 0, "layer_tile_exists() - takes one or two parameters"},
        {"layer_tile_alpha", 1, "\"layer_tile_alpha\"() - wrong number of arguments"},
        {"layer_tile_get_blend", 0, "\"layer_tile_get_blend\"() - wrong number of arguments"},
        {"layer_tile_yscale", 3, "\"layer_tile_yscale\"() - wrong number of arguments"},
    };
    const double bg = Call("layer_background_create", {N(L()), N(0)});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        // Builds argc copies of the background's id; a count of 0 gives an empty list. The id is a
        // valid one, so a refusal can be put down to the count alone.
        Call(c.name, std::vector<RValue>(size_t(c.argc), N(bg)), &error);
        EXPECT_EQ(error, c.text);
    }
    // The one element is the background made above. The short create calls must not have added
    // any, nor a refused call removed it.
    EXPECT_EQ(ElementsOnLayer(), 1) << "a refused call changes nothing";
}

TEST_F(ElementBuiltins, InitLayerFunctionsRegistersTheFamiliesInTheirOrder)
{
    // Fixed places: the general rows, backgrounds, sprites, sequences, legacy tiles, tilemaps
    // and tilesets follow each other in this order.
    struct Anchor
    {
        const char* name;
        int index;
        int argc;
    };
    // A sample with literal positions, mostly the ends of families, so that a shifted family shows
    // up by name. Each start is the sum of the sizes before it: 42 general rows fill 0 to 41, 27
    // background rows fill 42 to 68, and sprites begin at 69.
    const Anchor anchors[] = {
        {"instance_activate_layer", 0, 1},
        {"layer_add_instance", 2, 2},
        {"layer_create", 3, 2},
        {"layer_get_all", 10, 0},
        {"sequence_instance_exists", 41, 1},
        {"layer_background_alpha", 42, 2},
        {"layer_background_change", 44, 2},
        {"layer_background_create", 45, 2},
        {"layer_background_sprite", 63, 2},
        {"layer_background_yscale", 68, 2},
        {"layer_sprite_alpha", 69, 2},
        {"layer_sprite_create", 73, 4},
        {"layer_sprite_yscale", 92, 2},
        {"layer_sequence_angle", 93, 2},
        {"layer_sequence_create", 94, 4},
        {"layer_sequence_yscale", 118, 2},
        {"layer_tile_alpha", 119, 2},
        {"layer_tile_create", 122, 8},
        {"layer_tile_region", 134, 5},
        {"layer_tile_yscale", 139, 2},
        {"draw_tile", 140, 5},
        {"layer_tilemap_create", 142, 6},
        {"tilemap_y", 179, 2},
        {"tileset_get_uvs", 180, 1},
        {"tileset_get_texture", 181, 1},
        {"tileset_get_name", 182, 1},
    };
    // The fixture empties the table and then registers only the layer functions, so the count is
    // theirs alone: 42 + 27 + 24 + 26 + 21 + 40 + 3 = 183.
    EXPECT_EQ(GetBuiltinFunctionCount(), 183);
    for (const Anchor& a : anchors)
    {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(FindBuiltinIndex(a.name), a.index);
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        // Starts at a value no row expects, so a lookup that leaves it untouched cannot pass by
        // accident.
        int argc = -2;
        GetBuiltinRecord(a.index, &record, &function, &argc);
        EXPECT_EQ(argc, a.argc);
    }
    // Every row, as "name:count", family after family.
    const char* const rows[] = {
        "instance_activate_layer:1 instance_deactivate_layer:1 layer_add_instance:2 "
        "layer_create:2 layer_depth:2 layer_destroy:1 layer_destroy_instances:1 "
        "layer_element_move:2 layer_exists:1 layer_force_draw_depth:2 layer_get_all:0 "
        "layer_get_all_elements:1 layer_get_depth:1 layer_get_element_layer:1 "
        "layer_get_element_type:1 layer_get_forced_depth:0 layer_get_hspeed:1 layer_get_id:1 "
        "layer_get_id_at_depth:1 layer_get_name:1 layer_get_script_begin:1 "
        "layer_get_script_end:1 layer_get_shader:1 layer_get_target_room:0 layer_get_visible:1 "
        "layer_get_vspeed:1 layer_get_x:1 layer_get_y:1 layer_has_instance:2 layer_hspeed:2 "
        "layer_instance_get_instance:1 layer_is_draw_depth_forced:0 layer_reset_target_room:0 "
        "layer_script_begin:2 layer_script_end:2 layer_set_target_room:1 layer_set_visible:2 "
        "layer_shader:2 layer_vspeed:2 layer_x:2 layer_y:2 sequence_instance_exists:1",
        "layer_background_alpha:2 layer_background_blend:2 layer_background_change:2 "
        "layer_background_create:2 layer_background_destroy:1 layer_background_exists:2 "
        "layer_background_get_alpha:1 layer_background_get_blend:1 "
        "layer_background_get_htiled:1 layer_background_get_id:1 layer_background_get_index:1 "
        "layer_background_get_speed:1 layer_background_get_sprite:1 "
        "layer_background_get_stretch:1 layer_background_get_visible:1 "
        "layer_background_get_vtiled:1 layer_background_get_xscale:1 "
        "layer_background_get_yscale:1 layer_background_htiled:2 layer_background_index:2 "
        "layer_background_speed:2 layer_background_sprite:2 layer_background_stretch:2 "
        "layer_background_visible:2 layer_background_vtiled:2 layer_background_xscale:2 "
        "layer_background_yscale:2",
        "layer_sprite_alpha:2 layer_sprite_angle:2 layer_sprite_blend:2 layer_sprite_change:2 "
        "layer_sprite_create:4 layer_sprite_destroy:1 layer_sprite_exists:2 "
        "layer_sprite_get_alpha:1 layer_sprite_get_angle:1 layer_sprite_get_blend:1 "
        "layer_sprite_get_id:2 layer_sprite_get_index:1 layer_sprite_get_speed:1 "
        "layer_sprite_get_sprite:1 layer_sprite_get_x:1 layer_sprite_get_xscale:1 "
        "layer_sprite_get_y:1 layer_sprite_get_yscale:1 layer_sprite_index:2 "
        "layer_sprite_speed:2 layer_sprite_x:2 layer_sprite_xscale:2 layer_sprite_y:2 "
        "layer_sprite_yscale:2",
        "layer_sequence_angle:2 layer_sequence_create:4 layer_sequence_destroy:1 "
        "layer_sequence_exists:2 layer_sequence_get_angle:1 layer_sequence_get_headdir:1 "
        "layer_sequence_get_headpos:1 layer_sequence_get_instance:1 layer_sequence_get_length:1 "
        "layer_sequence_get_sequence:1 layer_sequence_get_speedscale:1 layer_sequence_get_x:1 "
        "layer_sequence_get_xscale:1 layer_sequence_get_y:1 layer_sequence_get_yscale:1 "
        "layer_sequence_headdir:2 layer_sequence_headpos:2 layer_sequence_is_finished:1 "
        "layer_sequence_is_paused:1 layer_sequence_pause:1 layer_sequence_play:1 "
        "layer_sequence_speedscale:2 layer_sequence_x:2 layer_sequence_xscale:2 "
        "layer_sequence_y:2 layer_sequence_yscale:2",
        "layer_tile_alpha:2 layer_tile_blend:2 layer_tile_change:2 layer_tile_create:8 "
        "layer_tile_destroy:1 layer_tile_exists:2 layer_tile_get_alpha:1 layer_tile_get_blend:1 "
        "layer_tile_get_region:1 layer_tile_get_sprite:1 layer_tile_get_visible:1 "
        "layer_tile_get_x:1 layer_tile_get_xscale:1 layer_tile_get_y:1 layer_tile_get_yscale:1 "
        "layer_tile_region:5 layer_tile_visible:2 layer_tile_x:2 layer_tile_xscale:2 "
        "layer_tile_y:2 layer_tile_yscale:2",
        "draw_tile:5 draw_tilemap:3 layer_tilemap_create:6 layer_tilemap_destroy:1 "
        "layer_tilemap_exists:2 layer_tilemap_get_id:1 tile_get_empty:1 tile_get_flip:1 "
        "tile_get_index:1 tile_get_mirror:1 tile_get_rotate:1 tile_set_empty:1 tile_set_flip:2 "
        "tile_set_index:2 tile_set_mirror:2 tile_set_rotate:2 tilemap_clear:2 tilemap_get:3 "
        "tilemap_get_at_pixel:3 tilemap_get_cell_x_at_pixel:3 tilemap_get_cell_y_at_pixel:3 "
        "tilemap_get_frame:1 tilemap_get_global_mask:0 tilemap_get_height:1 tilemap_get_mask:1 "
        "tilemap_get_tile_height:1 tilemap_get_tile_width:1 tilemap_get_tileset:1 "
        "tilemap_get_width:1 tilemap_get_x:1 tilemap_get_y:1 tilemap_set:4 "
        "tilemap_set_at_pixel:4 tilemap_set_global_mask:1 tilemap_set_height:1 "
        "tilemap_set_mask:2 tilemap_set_width:1 tilemap_tileset:2 tilemap_x:2 tilemap_y:2",
        "tileset_get_uvs:1 tileset_get_texture:1 tileset_get_name:1",
    };
    // Runs on across the families instead of starting again for each. One row added, dropped or
    // moved therefore shifts the ones after it and fails at the first wrong name.
    int index = 0;
    for (const char* family : rows)
    {
        // The adjacent literals of a family are joined into one string, so each line but a
        // family's last must end in a space. Without it two entries would fuse into one word.
        std::istringstream words(family);
        for (std::string word; words >> word; ++index)
        {
            SCOPED_TRACE(word);
            // Splits an entry at the colon: "layer_create:2" gives the name layer_create and the
            // argument count 2, read by std::stoi below.
            const size_t colon = word.find(':');
            const std::string name = word.substr(0, colon);
            EXPECT_EQ(FindBuiltinIndex(name.c_str()), index);
            BuiltinFunctionRecord* record = nullptr;
            BuiltinFunction function = nullptr;
            int argc = -2;
            GetBuiltinRecord(index, &record, &function, &argc);
            EXPECT_EQ(argc, std::stoi(word.substr(colon + 1)));
        }
    }
    // Catches a list that is too short: the loop checks only the entries it has, so rows missing
    // from its end would otherwise go unnoticed.
    EXPECT_EQ(index, 183);
    // Fetches the function registered under a name; the record and the count are only there
    // because the lookup fills them too.
    auto functionOf = [](const char* name) {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(FindBuiltinIndex(name), &record, &function, &argc);
        return function;
    };
    // Two rows, one function. This is why a wrong count for layer_background_change is reported
    // under the other name.
    EXPECT_EQ(functionOf("layer_background_change"), functionOf("layer_background_sprite"));
}

}  // namespace layer_element_functions_test
