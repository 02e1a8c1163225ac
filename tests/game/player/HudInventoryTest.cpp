// The inventory bar: the builder lays out one widget per slot from (160, 928), 110 pixels apart,
// pads the row with the shared free slot, adds one widget per step while the slots grow and
// brings up one compass at (1760, 928) once it is switched on; each widget eases its scale an
// eighth of the way to 1 (selected) or 0.8, draws its frame tinted by the selection, the item's
// sprite fitted into 140 x 140 and its count, and selects its slot on a click unless it is free.
#include "game/GameFixture.h"
#include "game/player/HudStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace hud_inventory_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using hudtest::CaseRun;
using hudtest::Channel;
using hudtest::NewGameGlobals;
using hudtest::RunCases;
using hudtest::SetObjectSprite;
using hudtest::SlotMap;
using hudtest::SolidSprite;
using hudtest::SpriteColour;

constexpr double kFirstX = 160;
constexpr double kY = 928;
constexpr double kSlotWidth = 110;
constexpr double kFrameSprite = 151;
constexpr double kFreeSprite = 52;

// The widgets by slot number: "slot x y" each.
std::vector<std::string> Widgets()
{
    std::vector<std::string> out(static_cast<size_t>(instance_number(obj_gui_inven_slot).toInt()));
    for (Inst w : with(obj_gui_inven_slot))
    {
        const size_t slot = static_cast<size_t>(w["slot_index"_v].get().toInt());
        if (slot < out.size())
        {
            out[slot] = w["slot_index"_v].get().text() + " " + w["x"_v].get().text() + " " +
                        w["y"_v].get().text();
        }
    }
    return out;
}

std::vector<std::string> Expected(int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
    {
        out.push_back(std::to_string(i) + " " + Value(kFirstX + kSlotWidth * i).text() + " " +
                      Value(kY).text());
    }
    return out;
}

TEST(HudInventoryBar, TheBuilderMakesAWidgetPerSlotAndPadsTheRowWithTheFreeSlot)
{
    struct Case
    {
        int held;  // entries of the row before the builder (maps of their own)
        int slots;
        int length;  // of the row after
    };
    const Case cases[] = {{0, 4, 4}, {2, 4, 4}, {4, 4, 4}, {6, 4, 6}, {0, 5, 5}, {3, 0, 3}};
    struct Seen
    {
        std::vector<std::string> widgets;
        int length = 0;
        int held = 0;  // entries that are not the free slot map, from the front
        bool restFree = true;
    };
    std::vector<Seen> seen;
    const GameResult result = RunCases({
        std::size(cases),
        [] {
            NewGameGlobals();
            SetObjectSprite(obj_item_carrot, kFrameSprite);
        },
        nullptr,
        [&](size_t i) {
            const Case& c = cases[i];
            for (Inst w : with(obj_gui_inven_slot))
            {
                instance_destroy(w, false);
            }
            for (Inst b : with(obj_gui_inven_creater))
            {
                instance_destroy(b, false);
            }
            const Value list = ds_list_create();
            global["item_list"_v] = list;
            for (int k = 0; k < c.held; ++k)
            {
                ds_list_add(list, SlotMap("obj_item_carrot", 1));
            }
            global["inven_max"_v] = c.slots;
            global["compass_ui_activate"_v] = 0;
            instance_create_layer(0, 0, "Instances_gui", obj_gui_inven_creater);
            Seen s;
            s.widgets = Widgets();
            s.length = ds_list_size(list).toInt();
            for (int k = 0; k < s.length; ++k)
            {
                const bool free = ds_list_find_value(list, k) == global["item_noone"_v];
                if (!free && s.held == k)
                {
                    ++s.held;
                }
                s.restFree = s.restFree && (k < c.held || free);
            }
            seen.push_back(s);
        },
        [](size_t, Frame&) {},
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.held << " held, " << c.slots << " slots");
        EXPECT_EQ(seen[i].widgets, Expected(c.slots));
        EXPECT_EQ(seen[i].length, c.length);
        EXPECT_EQ(seen[i].held, c.held);
        EXPECT_TRUE(seen[i].restFree);
    }
}

TEST(HudInventoryBar, RaisedSlotsAddOneWidgetPerStepAndTheCompassComesOnce)
{
    // Frame by frame, at the End Step: widgets, row length, compasses.
    std::vector<std::string> widgets;
    std::vector<int> lengths;
    std::vector<int> compasses;
    std::string compassAt;
    GameRun run;
    run.frames(5);
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            global["compass_ui_activate"_v] = 0;
            instance_create_layer(0, 0, "Instances_gui", obj_gui_inven_creater);
            // The backpack twice: two more slots, one per step from this frame's step.
            global["inven_max"_v] = 6;
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        const std::vector<std::string> now = Widgets();
        widgets.push_back(now.empty() ? "" : now.back());
        lengths.push_back(ds_list_size(global["item_list"_v]).toInt());
        compasses.push_back(instance_number(obj_gui_compass).toInt());
        if (f.number() == 2)
        {
            global["compass_ui_activate"_v] = 1;
        }
        if (f.number() == 4)
        {
            for (Inst c : with(obj_gui_compass))
            {
                compassAt = c["x"_v].get().text() + " " + c["y"_v].get().text() + " " +
                            std::to_string(c["layer"_v].get() == layer_get_id("Instances_gui"));
            }
        }
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(widgets, (std::vector<std::string>{"4 600 928", "5 710 928", "5 710 928", "5 710 928",
                                                 "5 710 928"}));
    EXPECT_EQ(lengths, (std::vector<int>{5, 6, 6, 6, 6}));
    EXPECT_EQ(compasses, (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(compassAt, "1760 928 1");
}

TEST(HudInventorySlot, TheScaleEasesAnEighthOfTheWayToTheSelectionsSize)
{
    // now_slot_scale of slots 0 and 1 after each frame's GUI drawing; the selection moves from
    // slot 0 to slot 1 after the third.
    std::vector<std::pair<double, double>> scales;
    GameRun run;
    run.frames(6);
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            instance_create_layer(0, 0, "Instances_gui", obj_gui_inven_creater);
        },
        When::BeginStep);
    run.every(
        [&](Frame& f) {
            double s[2] = {};
            for (Inst w : with(obj_gui_inven_slot))
            {
                const int slot = w["slot_index"_v].get().toInt();
                if (slot < 2)
                {
                    s[slot] = w["now_slot_scale"_v].get().real();
                }
            }
            scales.emplace_back(s[0], s[1]);
            if (f.number() == 3)
            {
                global["inven_index"_v] = 1;
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // An eighth of the gap each frame from 0: towards 1 for the selected slot and 0.8 for the
    // other, then back towards 0.8 and on towards 1 once the selection moved.
    const std::pair<double, double> expected[] = {
        {0.125, 0.1},
        {0.234375, 0.1875},
        {0.330078125, 0.2640625},
        {0.388818359375, 0.3560546875},
        {0.440216064453125, 0.4365478515625},
        {0.485189056396484, 0.506979370117188},
    };
    ASSERT_EQ(scales.size(), std::size(expected));
    for (size_t i = 0; i < scales.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(scales[i].first, expected[i].first, 1e-9);
        EXPECT_NEAR(scales[i].second, expected[i].second, 1e-9);
    }
}

// The widget of a slot.
Value Widget(int slot)
{
    for (Inst w : with(obj_gui_inven_slot))
    {
        if (w["slot_index"_v] == Value(slot))
        {
            return w;
        }
    }
    return noone;
}

// Pixels of a rectangle of the screen that are white text (every channel 250 or more) and black
// shadow (every channel 8 or less).
std::pair<int, int> TextPixels(Frame& f, int x0, int y0, int x1, int y1)
{
    int white = 0;
    int black = 0;
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            const uint32_t p = f.screenPixel(x, y);
            int low = 255;
            int high = 0;
            for (int c = 0; c < 3; ++c)
            {
                low = std::min(low, Channel(p, c));
                high = std::max(high, Channel(p, c));
            }
            white += low >= 250;
            black += high <= 8;
        }
    }
    return {white, black};
}

TEST(HudInventorySlot, TheItemsSpriteFitsIntoTheBoxWithItsCountOverAShadow)
{
    struct Case
    {
        const char* name;  // of slot 0
        double count;
        int w, h;          // the item sprite
        bool selected;     // slot 0 is inven_index
        int iconW, iconH;  // drawn, at the widget's scale (1 selected, 0.8 not); 0: no icon
    };
    const Case cases[] = {
        {"obj_item_knife", 3, 280, 70, true, 140, 35},
        {"obj_item_knife", 1, 280, 280, true, 70, 70},
        {"obj_item_knife", 3, 140, 140, true, 140, 140},
        {"obj_item_knife", 3, 70, 280, false, 28, 112},
        // A slot whose count ran out shows its item and 0 until the slot is freed.
        {"obj_item_knife", 0, 100, 100, true, 100, 100},
        {"noone", 1, 100, 100, true, 0, 0},
        {"noone", 1, 100, 100, false, 0, 0},
        // A name of no object type shows as a free slot.
        {"obj_not_a_type", 3, 100, 100, true, 0, 0},
    };
    // The item sprite's colour (0xBBGGRR).
    constexpr double kGreen = 0x00FF00;
    struct Seen
    {
        bool iconIn = false, iconOut = false, iconBelow = false;
        uint32_t frame = 0;
        std::pair<int, int> text;
        double sprite = 0;
    };
    std::vector<Seen> seen;
    std::vector<Value> sprites;
    uint32_t frameColour = 0;
    const GameResult result = RunCases({
        std::size(cases),
        [] {
            NewGameGlobals();
            instance_create_layer(0, 0, "Instances_gui", obj_gui_inven_creater);
        },
        [&](Frame& f) {
            frameColour = SpriteColour(f, kFrameSprite, 0);
            for (const Case& c : cases)
            {
                sprites.push_back(SolidSprite(c.w, c.h, kGreen));
            }
        },
        [&](size_t i) {
            const Case& c = cases[i];
            SetObjectSprite(obj_item_knife, sprites[i]);
            ds_list_replace(global["item_list"_v], 0, SlotMap(c.name, c.count));
            global["inven_index"_v] = c.selected ? 0 : 3;
            of(Widget(0))["now_slot_scale"_v] = c.selected ? 1 : 0.8;
        },
        [&](size_t i, Frame& f) {
            const Case& c = cases[i];
            const double scale = c.selected ? 1 : 0.8;
            const int x = static_cast<int>(kFirstX);
            const int y = static_cast<int>(kY);
            const double tint = c.selected ? 1 : 64.0 / 255;
            const auto isIcon = [&](uint32_t p) {
                return Channel(p, 0) < 8 && Channel(p, 2) < 8 &&
                       std::abs(Channel(p, 1) - 255 * tint) <= 2;
            };
            Seen s;
            const int iw = c.iconW > 0 ? c.iconW : 100;
            const int ih = c.iconH > 0 ? c.iconH : 100;
            s.iconIn = isIcon(f.screenPixel(x + iw - 2, y + 2)) &&
                       isIcon(f.screenPixel(x + 2, y + ih - 2));
            s.iconOut = isIcon(f.screenPixel(x + iw + 2, y + 2));
            s.iconBelow = isIcon(f.screenPixel(x + 2, y + ih + 2));
            // The frame's middle, where a free slot shows nothing else.
            s.frame =
                f.screenPixel(x + static_cast<int>(50 * scale), y + static_cast<int>(50 * scale));
            // The count: 40 right of and 65 below the widget at its scale, the white copy 5 up.
            const int tx = x + static_cast<int>(40 * scale);
            const int ty = y + static_cast<int>(65 * scale);
            s.text = TextPixels(f, tx - 16, ty - 25, tx + 16, ty + 20);
            s.sprite = of(Widget(0))["sprite_index"_v].get().real();
            seen.push_back(s);
        },
    });
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(testing::Message() << c.name << " " << c.count << " " << c.w << "x" << c.h
                                        << (c.selected ? " selected" : ""));
        const bool held = c.iconW > 0;
        EXPECT_EQ(s.iconIn, held);
        EXPECT_FALSE(s.iconOut);
        EXPECT_FALSE(s.iconBelow);
        EXPECT_EQ(s.sprite, held ? sprites[i].real() : kFreeSprite);
        EXPECT_EQ(s.text.first > 0, held) << s.text.first;
        EXPECT_EQ(s.text.second > 0, held) << s.text.second;
        if (!held)
        {
            // The frame: white at 0.95 when selected, dark grey (0x404040) at 0.8 when not.
            const double factor = c.selected ? 0.95 : 64.0 / 255 * 0.8;
            for (int channel = 0; channel < 3; ++channel)
            {
                EXPECT_NEAR(Channel(s.frame, channel), factor * Channel(frameColour, channel), 3)
                    << channel;
            }
        }
    }
    // "3" and "1" are different texts.
    EXPECT_NE(seen[0].text.first, seen[1].text.first);
}

TEST(HudInventorySlot, AClickOnAWidgetSelectsItsSlotUnlessTheSlotIsFreeOrADialogueIsOpen)
{
    // The pointer's place by frame, and the clicks: over slot 2 (held), slot 3 (free), the gap
    // between slots 0 and 1, then slot 1 (held) with a dialogue box open and after it closed.
    const int middle = static_cast<int>(kY) + 50;
    const auto over = [](int slot) { return static_cast<int>(kFirstX + kSlotWidth * slot) + 50; };
    std::vector<int> selected;
    Value box;
    GameRun run;
    run.frames(12);
    run.mouse(2, over(2), middle).click(3);
    run.mouse(4, over(3), middle).click(5);
    run.mouse(6, static_cast<int>(kFirstX) + 105, middle).click(7);
    run.mouse(8, over(1), middle).click(9);
    run.click(11);
    run.at(
        1,
        [&](Frame&) {
            NewGameGlobals();
            SetObjectSprite(obj_item_knife, kFrameSprite);
            SetObjectSprite(obj_item_carrot, kFrameSprite);
            instance_create_layer(0, 0, "Instances_gui", obj_gui_inven_creater);
            ds_list_replace(global["item_list"_v], 1, SlotMap("obj_item_carrot", 2));
            ds_list_replace(global["item_list"_v], 2, SlotMap("obj_item_knife", 1));
        },
        When::BeginStep);
    run.at(8, [&](Frame&) { box = instance_create_layer(0, 0, "Instances_gui", obj_gui_textBox); });
    run.at(10, [&](Frame&) { instance_destroy(box, false); });
    run.every([&](Frame&) { selected.push_back(global["inven_index"_v].get().toInt()); },
              When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(selected, (std::vector<int>{0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1}));
}

}  // namespace hud_inventory_test
