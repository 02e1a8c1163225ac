// The text triggers and scenes through the running game: every trigger type is a context handle
// with its default story key and a context handle of its own; a trigger goes with its parent and
// its handle a step later; and the police scene's kill after its "text_2" box.
#include "game/GameFixture.h"
#include "game/dialogue/DialogueStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text_trigger_test
{

using namespace game;
using namespace dialoguetest;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// One row pairs an object with the context_id it must hold right after creation. The first test
// uses the row twice, once to create the trigger and once to build the expected text, so a new
// trigger type needs only a new row here.
struct TriggerType
{
    Obj type;
    const char* key;  // the default story key
};
// Results are matched to rows by position: entry i of the collected strings belongs to row i. Most
// rows expect "text_1"; obj_text_stupid, obj_text_resurrection and obj_text_LisaKill start from
// keys of their own.
const TriggerType kTriggers[] = {
    {obj_text_aboutDoor_1, "text_1"},
    {obj_text_aboutHeart, "text_1"},
    {obj_text_aboutSnail, "text_1"},
    {obj_text_atRestorant, "text_1"},
    {obj_text_ball, "text_1"},
    {obj_text_bed_1, "text_1"},
    {obj_text_book_1, "text_1"},
    {obj_text_bountySign, "text_1"},
    {obj_text_clothStore, "text_1"},
    {obj_text_cuteHuman, "text_1"},
    {obj_text_deadHuman, "text_1"},
    {obj_text_evacuate, "text_1"},
    {obj_text_fatHuman, "text_1"},
    {obj_text_fogetAndBeHappy, "text_1"},
    {obj_text_howToTrain, "text_1"},
    {obj_text_humanVill_father, "text_1"},
    {obj_text_humanVill_npc, "text_1"},
    {obj_text_kingSnail, "text_1"},
    {obj_text_knifeMachine, "text_1"},
    {obj_text_letter, "text_1"},
    {obj_text_LisaIsWalking, "text_1"},
    {obj_text_memory_alice, "text_1"},
    {obj_text_memory_alice_2, "text_1"},
    {obj_text_naturalBurger, "text_1"},
    {obj_text_neuterInfo, "text_1"},
    {obj_text_petHotel, "text_1"},
    {obj_text_picture_1, "text_1"},
    {obj_text_pileOfSyringe, "text_1"},
    {obj_text_policeReport, "text_1"},
    {obj_text_roomName, "text_1"},
    {obj_text_runningAlice, "text_1"},
    {obj_text_selfTalk_1, "text_1"},
    {obj_text_sheepDoctor, "text_1"},
    {obj_text_sheepInFear, "text_1"},
    {obj_text_shelf_1, "text_1"},
    {obj_text_sign_killTree, "text_1"},
    {obj_text_sign_magicDoor_1, "text_1"},
    {obj_text_sign_turimpLock, "text_1"},
    {obj_text_sign_watchOutTrap, "text_1"},
    {obj_text_sleepTogether, "text_1"},
    {obj_text_snailFarm, "text_1"},
    {obj_text_stupid, "text_sign"},
    {obj_text_treeFriends_1, "text_1"},
    {obj_text_treeFriends_2, "text_1"},
    {obj_text_urn_1, "text_1"},
    {obj_text_useBoomerang, "text_1"},
    {obj_text_vendingDoll, "text_1"},
    {obj_text_walkWithHuman, "text_1"},
    {obj_text_whereAmI, "text_1"},
    // The scenes.
    {obj_text_resurrection, "resurrection_1"},
    {obj_text_makeFlesh, "text_1"},
    {obj_text_makeFleshComplite, "text_1"},
    {obj_text_angryAlice, "text_1"},
    {obj_text_LisaInLimbo, "text_1"},
    {obj_text_LisaKill, "text_1_firstKill"},
    {obj_text_friendsOnTable, "text_1"},
    {obj_text_policeAllDead, "text_1"},
    {obj_text_LisaIsSick, "text_1"},
    {obj_text_foxTrainee, "text_1"},
};

TEST(TextTrigger, EveryTriggerIsAContextHandleWithItsDefaultKey)
{
    // Filled inside the frame callback through a reference capture and compared only after
    // run.start() has returned, so both strings must outlive the run.
    std::vector<std::string> seen;
    std::string scenes;
    GameRun run = StoryRun();
    run.at(1, [&](Frame&) {
        for (const TriggerType& t : kTriggers)
        {
            // Create events run before instance_create_layer returns, so handle_id can be read on
            // the next line, in the same frame.
            const Value trigger = instance_create_layer(100, 200, "Instances_obj", t.type);
            const Value handle = of(trigger)["handle_id"_v];
            // Each trigger is flattened into one string, so a single comparison covers every
            // property. The order of the pieces must match the expected text below; a wrong layer
            // or owner shows up as "?" in its place.
            seen.push_back(
                object_is_ancestor(t.type, obj_contextHandle_parent).text() + " " +
                of(trigger)["context_id"_v].get().text() + " " +
                of(trigger)["parent_id"_v].get().text() + " " +
                object_get_name(of(handle)["object_index"_v]).text() + " " +
                (of(handle)["layer"_v].get() == layer_get_id("Instances_handle") ? "handle" : "?") +
                " " + of(handle)["is_contaxt"_v].get().text() + " " +
                (of(handle)["target_id"_v].get() == trigger ? "owner" : "?") + " " +
                of(handle)["x"_v].get().text() + " " + of(handle)["y"_v].get().text());
        }
        // Creates one scene and appends the named defaults, a space after each value and "| "
        // after the last. For obj_text_LisaKill, a target_room of 20 and a cut_numb of 0 add "20 0
        // | ".
        auto fields = [&](Obj type, std::initializer_list<const char*> names) {
            const Value scene = instance_create_layer(0, 0, "Instances_obj", type);
            for (const char* name : names)
            {
                scenes += variable_instance_get(scene, name).text() + " ";
            }
            scenes += "| ";
        };
        fields(obj_text_LisaKill, {"target_room", "cut_numb"});
        fields(obj_text_friendsOnTable, {"target_room", "cut_numb"});
        fields(obj_text_angryAlice, {"target_room", "is_contextBox_created"});
        fields(obj_text_LisaInLimbo, {"target_room", "is_text_created"});
        fields(obj_text_makeFleshComplite, {"is_contextBox_created"});
        // Unset instance references read -4, the value of noone, while the two create_obj fields
        // already hold object indices. This call therefore adds "-4 -4 217 610 -4 | ".
        fields(obj_text_policeAllDead, {"destroy_inst_0", "destroy_inst_1", "create_obj_0",
                                        "create_obj_1", "context_box_id"});
        fields(obj_text_LisaIsSick, {"destroy_inst_0", "context_box_id"});
        fields(obj_text_foxTrainee, {"triger_inst"});
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // The sizes must agree before the loop, because seen[i] is indexed by the table's length.
    // ASSERT stops the test here instead of reading past the end.
    ASSERT_EQ(seen.size(), std::size(kTriggers));
    for (size_t i = 0; i < std::size(kTriggers); ++i)
    {
        SCOPED_TRACE(kTriggers[i].type.index);
        EXPECT_EQ(seen[i], std::string("1 ") + kTriggers[i].key +
                               " -4 obj_item_handle handle 1 owner 100 200");
    }
    // The groups stand in the order of the fields calls above, so a call that is added, removed or
    // moved changes this text too.
    EXPECT_EQ(scenes, "20 0 | 36 0 | 77 0 | 95 0 | 0 | -4 -4 217 610 -4 | -4 -4 | -4 | ");
}

// A trigger whose parent_id instance is gone removes itself in its next Step, and its handle
// follows in the Step after.
TEST(TextTrigger, ATriggerGoesWithItsParentAndItsHandleAStepLater)
{
    Value parent;
    Value trigger;
    Value handle;
    std::vector<std::string> seen;
    GameRun run = StoryRun();
    // Frame 2 shows the trigger gone, frame 3 its handle, and frame 4 that nothing comes back.
    run.frames(4);
    run.at(1, [&](Frame&) {
        parent = instance_create_layer(0, 0, "Instances_obj", obj_phone);
        trigger = instance_create_layer(0, 0, "Instances_obj", obj_text_letter);
        // A fresh trigger has a parent_id of -4, so the link is set by hand. The handle is fetched
        // now because the trigger's variables are out of reach once it is gone.
        of(trigger)["parent_id"_v] = parent;
        handle = of(trigger)["handle_id"_v];
        instance_destroy(parent);
    });
    run.every([&](Frame& f) {
        seen.push_back(std::to_string(f.number()) + ":" + instance_exists(trigger).text() +
                       instance_exists(handle).text());
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    // Each entry is the frame, then 1 or 0 for the trigger, then for the handle. "2:01" means that
    // in frame 2 the trigger is gone and its handle still exists.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:11", "2:01", "3:00", "4:00"}));
}

// After its "text_2" box the police scene turns to "text_3", destroys both characters it names,
// and leaves five death spots at whole angles from 0 to 360 and two ghosts: the biter 100 pixels
// to its left at 1.5 times speed, the officer 300 pixels to its right, mirrored, panicking.
TEST(TextTrigger, ThePoliceSceneKillsItsCharactersAfterItsSecondText)
{
    Value scene;
    Value first;
    Value second;
    struct Seen
    {
        std::string key;
        bool charactersGone = false;
        int spots = 0;
        // Starts true and is only ever narrowed, so it stays true when there are no spots at all.
        // The separate check for five spots is what gives it meaning.
        bool wholeAngles = true;
        std::string biter, officer;
    };
    Seen before;
    Seen after;
    // Takes the same snapshot for both moments, so before and after differ only by what the scene
    // did between them.
    auto look = [&](Seen& s) {
        s.key = of(scene)["context_id"_v].get().text();
        s.charactersGone = !instance_exists(first).truthy() && !instance_exists(second).truthy();
        s.spots = instance_number(obj_bloodFlower_lightDeathSport).toInt();
        for (Inst spot : with(obj_bloodFlower_lightDeathSport))
        {
            // The cast drops the fraction, so only a whole angle equals its own cast: 72 passes,
            // while 72.5 becomes 72 and fails.
            const double a = Value(spot["image_angle"_v]).real();
            s.wholeAngles = s.wholeAngles && a == static_cast<int>(a) && a >= 0 && a <= 360;
        }
        for (Inst g : with(obj_npc_foxBiter_ghost))
        {
            s.biter = Value(g["x"_v]).text() + " " + Value(g["image_speed"_v]).text();
        }
        for (Inst g : with(obj_npc_foxOfficer_ghost))
        {
            s.officer = Value(g["x"_v]).text() + " " + Value(g["image_xscale"_v]).text() + " " +
                        Value(g["anim_id"_v]).text();
        }
    };
    GameRun run = StoryRun();
    // Open in frame 3; the box draws from frame 8; complete in 10 and close in 12.
    run.key(kInteractKey, 3, 4).key(kInteractKey, 10, 11).key(kInteractKey, 12, 13);
    run.frames(13);
    run.at(1, [&](Frame&) {
        first = instance_create_layer(300, 300, "Instances_obj", obj_phone);
        second = instance_create_layer(320, 300, "Instances_obj", obj_phone);
        scene = instance_create_layer(500, 500, "Instances_obj", obj_text_policeAllDead);
        // Replaces the default "text_1" before the key press of frame 3, so the box that opens is
        // already the one whose end sets off the kill.
        of(scene)["context_id"_v] = "text_2";
        // Two phones stand in for the characters. Both destroy_inst fields default to -4, so
        // without these lines the scene would have nobody to remove.
        of(scene)["destroy_inst_0"_v] = first;
        of(scene)["destroy_inst_1"_v] = second;
        MakeReader(500, 500);
    });
    // Frame 12 is the frame of the closing press. Even at the end of its drawing the scene still
    // has its old key and both characters; the change is seen one frame later.
    run.at(
        12, [&](Frame&) { look(before); }, When::DrawGuiEnd);
    run.at(
        13, [&](Frame&) { look(after); }, When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(before.key, "text_2");
    EXPECT_FALSE(before.charactersGone);
    EXPECT_EQ(before.spots, 0);
    EXPECT_EQ(after.key, "text_3");
    EXPECT_TRUE(after.charactersGone);
    EXPECT_EQ(after.spots, 5);
    EXPECT_TRUE(after.wholeAngles);
    // The scene stands at x 500, so the biter belongs at 500 - 100 = 400 and the officer at 500 +
    // 300 = 800. A fractional number turns into text with two decimals, hence "1.50", while whole
    // ones print without any.
    EXPECT_EQ(after.biter, "400 1.50");
    EXPECT_EQ(after.officer, "800 -1 panic");
}

}  // namespace text_trigger_test
