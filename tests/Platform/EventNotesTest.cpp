/*
 * NoteEvent formats a printf-style message and passes it with its category to the function in
 * g_eventNoteSink, if one is set. The tests install Take there, which records the notes in
 * g_taken.
 */
#include "Platform/EventNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace event_notes_test
{

using namespace runner;

namespace
{

std::vector<std::pair<int32_t, std::string>> g_taken;

void Take(int32_t category, const char* text)
{
    // Stores a copy, so the checks do not depend on how long the text pointer stays valid.
    g_taken.emplace_back(category, text);
}

class EventNotesTest : public ::testing::Test
{
protected:
    void SetUp() override { g_taken.clear(); }
    // The sink is global, so it is reset to keep later tests from writing here.
    void TearDown() override { g_eventNoteSink = nullptr; }
};

}  // namespace

TEST_F(EventNotesTest, WithoutASinkANoteIsDropped)
{
    g_eventNoteSink = nullptr;
    NoteEvent(4, "Free surface (id %i)", 3);
    EXPECT_TRUE(g_taken.empty());
}

TEST_F(EventNotesTest, TheSinkTakesTheFormattedTextAndItsCategory)
{
    g_eventNoteSink = &Take;
    NoteEvent(4, "Create %ix%i surface (id %i)", 64, 32, 7);
    NoteEvent(2, "Save game");
    ASSERT_EQ(g_taken.size(), 2u);
    EXPECT_EQ(g_taken[0], std::make_pair(int32_t{4}, std::string("Create 64x32 surface (id 7)")));
    EXPECT_EQ(g_taken[1], std::make_pair(int32_t{2}, std::string("Save game")));
}

TEST_F(EventNotesTest, ALongNoteIsCutToTheLimit)
{
    g_eventNoteSink = &Take;
    const std::string longText(kEventNoteTextLimit + 100, 'x');
    NoteEvent(1, "%s", longText.c_str());
    ASSERT_EQ(g_taken.size(), 1u);
    // The limit counts characters without the terminator.
    EXPECT_EQ(g_taken[0].second, longText.substr(0, kEventNoteTextLimit));
}

}  // namespace event_notes_test
