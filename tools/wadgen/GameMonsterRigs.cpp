// The night creatures' rigs and masks (GameMonsterRigs.h).
#include "wadgen/GameMonsterRigs.h"

#include "game/core/Creatures.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/GameFile.h"
#include "wadgen/GameLooks.h"
#include "wadgen/SkeletonPayload.h"

#include <set>
#include <string>
#include <vector>

namespace wadgen
{

namespace game_monster_rigs_detail
{

struct Key
{
    const char* name;
    const char* text;
    int integer;
    float time;
};

struct Animation
{
    const char* name;
    float duration;
    std::vector<Key> keys;
};

struct Rig
{
    const char* sprite;
    float rate;
    std::vector<Animation> animations;
};

const Key kFootRun{"event_footSteps", "run", 5, 0.1f};

// The time into an attack animation of the step `at` of the attack that started it (step 0): at
// image speed 1 a rig's animation runs 1 / kGameSpeed seconds a step, whatever its frame rate, and
// a key is raised as the step that reaches it is drawn.
constexpr float AttackStepTime(int at)
{
    return static_cast<float>(at) / static_cast<float>(kGameSpeed);
}

std::vector<Animation> FoxBiter()
{
    return {{"idle", 1.0f, {}},
            {"run", 0.5f, {kFootRun}},
            {"run_chase", 0.5f, {kFootRun, {"event_scream", "", 0, 0.3f}}},
            {"attack",
             0.5f,
             {{"event_attack", "ready", 0, 0.05f},
              {"event_attack", "hit_start", 0, 0.15f},
              {"event_attack", "hit", 0, 0.2f},
              {"event_attack", "end", 0, 0.4f}}}};
}

// The leap of the jumping monsters: take-off at 0.2 s, landing at 0.6 s.
std::vector<Key> Leap()
{
    return {{"event_jump", "jump_start", 0, 0.2f}, {"event_jump", "jump_sit", 0, 0.6f}};
}

const Rig kRigs[] = {
    {kGameFoxBiterRig, 30, FoxBiter()},
    {kGameFoxPoliceRig, 30, {{"idle", 1.0f, {}}, {"run", 0.5f, {kFootRun}}, FoxBiter()[3]}},
    {kGameFoxWitchRig,
     30,
     {{"idle", 1.0f, {{"event_footSteps", "walk", 0, 0.5f}}},
      {"attack",
       0.5f,
       {{"event_attack", "ready", 0, 0.05f},
        {"event_attack", "spin", 0, 0.2f},
        {"event_attack", "hit", 0, 0.3f},
        {"event_attack", "end", 0, 0.4f}}}}},
    {kGameFoxScreamerRig,
     30,
     {{"idle", 1.0f, {{"event_search", "", 0, 0.5f}}},
      {"attack",
       0.6f,
       {{"event_attack", "attack_ready", 0, 0.05f},
        {"event_attack", "attack_start", 0, 0.1f},
        {"event_attack", "attack_fly", 0, 0.2f},
        {"event_attack", "attack_sit", 0, 0.4f},
        {"event_attack", "attack_end", 0, 0.5f}}}}},
    {kGameLampGuardRig,
     30,
     {{"idle", 1.0f, {}},
      {"run", 0.5f, {{"event_footSteps", "walk", 0, 0.1f}, {"event_sound", "rust", 0, 0.3f}}},
      {"search", 1.0f, {{"event_sound", "scream", 0, 0.1f}}}}},
    {kGameRabbitMonsterRig,
     60,
     {{"idle", 1.0f, {}},
      {"run", 0.5f, {kFootRun}},
      {"alert", 1.0f, {}},
      {"run_search", 0.5f, {kFootRun}},
      {"run_chasing", 0.5f, {kFootRun, {"event_scream", "", 0, 0.3f}}},
      {"attack", 1.0f, {{"event_mouth", "open", 0, 0.3f}, {"event_mouth", "close", 0, 0.5f}}}}},
    {kGameRabbitWalkerRig,
     30,
     {{"idle", 1.0f, {}},
      {"run", 0.5f, {{"event_footSteps", "jump", 5, 0.1f}}},
      {"attack",
       0.5f,
       {{"event_mouth", "open", 0, 0.1f},
        {"event_mouth", "close", 0, 0.2f},
        {"event_mouth", "end", 0, 0.4f}}}}},
    {kGameRabbitArcherRig, 30, {{"idle", 1.0f, {}}, {"run", 0.5f, {kFootRun}}}},
    {kGameBabyMonsterRig,
     30,
     {{"idle", 1.0f, {}},
      {"alert", 1.0f, {}},
      {"attack", 1.0f, {{"event_attack", "attack", 0, 0.5f}}}}},
    {kGameTeethMonsterRig, 30, {{"idle", 1.0f, {}}, {"run", 0.5f, {kFootRun}}}},
    {kGameCatBiterRig,
     30,
     {{"idle", 1.0f, {}},
      {"run", 0.5f, {kFootRun}},
      {"run_chase", 0.5f, {kFootRun}},
      {"attack", 0.5f, {{"event_attack", "hit", 0, 0.2f}, {"event_attack", "end", 0, 0.4f}}}}},
    {kGameFrankenRig,
     30,
     {{"idle", 1.0f, {}},
      {"run", 0.5f, {{"event_footsteps", "", 0, 0.1f}}},
      {"jump_thorn",
       1.0f,
       {{"event_attack_jump", "attack_ready", 0, 0.05f},
        {"event_attack_jump", "attack_start", 0, 0.2f},
        {"event_attack_jump", "attack_fly", 0, 0.4f},
        {"event_attack_jump", "attack_sit", 0, 0.7f},
        {"event_attack_jump", "attack_end", 0, 0.9f}}}}},
    {kGameSickFrankenRig, 30, {{"sick", 1.0f, {}}}},
    {kGameThornSnailRig, 30, {{"idle", 1.0f, {}}, {"run", 0.5f, {}}, {"attack", 1.0f, Leap()}}},
    {kGameFleshMonsterRig, 30, {{"idle", 1.0f, {}}, {"jump", 1.0f, Leap()}}},
    {kGameFleshSpawnerRig, 30, {{"idle", 1.0f, {}}, {"explode", 0.5f, {}}}},
    {kGameCornTeethRig,
     30,
     {{"idle", 1.0f, {}},
      {"attack",
       1.0f,
       {{"event_attack", "attack_ready", 0, 0.2f},
        {"event_attack", "attack", 0, 0.5f},
        {"event_attack", "end", 0, 0.8f}}},
      {"shrink", 1.0f, {}}}},
    {kGameSawHumanRig, 30, {{"idle", 1.0f, {}}, {"run", 0.5f, {}}}},
    {kGameSawTrapRig, 30, {{"run", 0.5f, {}}}},
    {kGameFishMonsterRig,
     30,
     {{"idle", 1.0f, {}},
      {"run", 0.5f, {{"event_footSteps", "", 5, 0.1f}}},
      {"run_chasing", 0.5f, {{"event_footSteps", "", 5, 0.1f}, {"event_scream", "", 0, 0.3f}}},
      {"attack",
       0.5f,
       {{"event_mouth", "open", 0, 0.1f},
        {"event_mouth", "close", 0, AttackStepTime(game::blows::obj_npc_fishMonster.at)},
        {"event_mouth", "end", 0, 0.4f}}}}},
    {kGameShipUndertakerRig,
     30,
     {{"idle", 1.0f, {}},
      {"run", 0.5f, {kFootRun}},
      {"attack",
       0.5f,
       {{"event_attack", "fire_ready", 0, 0.1f},
        {"event_attack", "fire", 0, 0.2f},
        {"event_attack", "end", 0, 0.4f}}}}},
    {kGameFishInFleshRig, 30, {{"idle", 1.0f, {}}}},
    {kGameWaterMouthRig,
     30,
     {{"idle", 1.0f, {}},
      {"chase", 0.5f, {{"event_chase", "", 0, 0.1f}}},
      {"attack",
       0.5f,
       {{"event_mouth", "open", 0, 0.1f},
        {"event_mouth", "close", 0, 0.2f},
        {"event_mouth", "end", 0, 0.4f}}}}},
    {kGameVillagerRig,
     30,
     {{"idle", 1.0f, {}},
      {"run", 0.5f, {kFootRun}},
      {"run_chase", 0.5f, {kFootRun}},
      {"idle_sit", 1.0f, {}},
      {"dance", 1.0f, {kFootRun}},
      {"hide", 1.0f, {}}}},
    {kGameCatGuardRig,
     30,
     {{"idle", 1.0f, {}},
      {"run", 0.5f, {kFootRun}},
      {"idle_angry", 1.0f, {}},
      {"run_angry", 0.5f, {kFootRun}},
      {"attack",
       0.5f,
       {{"event_attack", "ready", 0, 0.05f},
        {"event_attack", "jump", 0, 0.1f},
        {"event_attack", "hit_start", 0, 0.15f},
        {"event_attack", "hit", 0, AttackStepTime(game::blows::obj_npc_catGuard.at)},
        {"event_attack", "end", 0, 0.4f}}}}},
};

std::string Quoted(const char* text)
{
    return std::string("\"") + text + "\"";
}

// The label's attachment: over the body's middle, stretched as the body is.
std::string LabelAttachment(int labelWidth)
{
    constexpr double kStretch = 200.0 / kGameRigPictureHeight;
    return R"({"y": 100, "width": )" + std::to_string(labelWidth * kStretch) + R"(, "height": )" +
           std::to_string(kGameRigLabelHeight * kStretch) + "}";
}

// The skeleton text of a rig: its bones, body and label, the event names, and each animation as
// a still root (a key at its end gives it its length) with its event keys.
std::string RigJson(const Rig& rig, int labelWidth)
{
    std::string json = R"({"bones": [{"name": "root"},)"
                       R"({"name": "body", "parent": "root", "y": 150},)"
                       R"({"name": "eye", "parent": "root", "y": 300},)"
                       R"({"name": "stick_glow", "parent": "root", "x": 60, "y": 250},)"
                       R"({"name": "target", "parent": "root", "y": 150}],)"
                       // The label over the body's middle, in its own slot: its twin, the
                       // label mirrored, takes its place while the rig faces left (GameLooks.h).
                       R"("slots": [{"name": "body", "bone": "root", "attachment": "body"},)"
                       R"({"name": "label", "bone": "root", "attachment": "label"}],)"
                       R"("skins": [{"name": "default", "attachments": {"body": {"body": )"
                       R"({"y": 100, "width": 100, "height": 200}}, "label": {"label": )" +
                       LabelAttachment(labelWidth) + R"(, "label_mirrored": )" +
                       LabelAttachment(labelWidth) +
                       R"(}}},)"
                       // The three looks of the rabbit family (the body alone in each).
                       R"({"name": "skin_default_1", "attachments": {}},)"
                       R"({"name": "skin_default_2", "attachments": {}},)"
                       R"({"name": "skin_default_3", "attachments": {}}],)";
    std::set<std::string> names;
    for (const Animation& a : rig.animations)
    {
        for (const Key& k : a.keys)
        {
            names.insert(k.name);
        }
    }
    json += R"("events": [)";
    bool first = true;
    for (const std::string& n : names)
    {
        json += (first ? "" : ",") + std::string(R"({"name": ")") + n + "\"}";
        first = false;
    }
    json += R"(], "animations": [)";
    for (size_t i = 0; i < rig.animations.size(); ++i)
    {
        const Animation& a = rig.animations[i];
        json += (i ? "," : "") + std::string(R"({"name": )") + Quoted(a.name) +
                R"(, "bones": {"root": {"rotate": [{"time": 0}, {"time": )" +
                std::to_string(a.duration) + R"(}]}}, "events": [)";
        for (size_t k = 0; k < a.keys.size(); ++k)
        {
            const Key& key = a.keys[k];
            json += (k ? "," : "") + std::string(R"({"time": )") + std::to_string(key.time) +
                    R"(, "name": )" + Quoted(key.name) + R"(, "string": )" + Quoted(key.text) +
                    R"(, "int": )" + std::to_string(key.integer) + "}";
        }
        json += "]}";
    }
    json += "]}";
    return json;
}

// The pictures of a rig: its kind's look (GameLooks.h).
GameRigPictures gameRigPicture(const Rig& rig)
{
    return gameRigPictures(rig.sprite);
}

SpriteData RigSprite(const Rig& rig)
{
    SpriteData s;
    s.name = rig.sprite;
    s.width = 100;
    s.height = 200;
    s.bboxRight = 99;
    s.bboxBottom = 199;
    s.originX = 50;
    s.originY = 200;
    s.extendedVersion = 1;
    s.kind = 2;
    s.playbackSpeed = rig.rate;
    SkeletonRig skeleton;
    // The body and its label show what the creature is (GameLooks.h): one page, the body above
    // the label and its twin.
    const GameRigPictures pictures = gameRigPicture(rig);
    skeleton.json = RigJson(rig, pictures.labelWidth);
    const int width = std::max(kGameRigPictureWidth, pictures.labelWidth);
    const int height = kGameRigPictureHeight + 2 * kGameRigLabelHeight;
    const auto region = [](const char* name, int y, int w, int h) {
        return std::string("region ") + name + " 0 " + std::to_string(y) + " " + std::to_string(w) +
               " " + std::to_string(h) + "\n";
    };
    skeleton.atlas =
        "page monster.png " + std::to_string(width) + " " + std::to_string(height) + "\n" +
        region("body", 0, kGameRigPictureWidth, kGameRigPictureHeight) +
        region(kGameRigLabel, kGameRigPictureHeight, pictures.labelWidth, kGameRigLabelHeight) +
        region(kGameRigLabelTwin, kGameRigPictureHeight + kGameRigLabelHeight, pictures.labelWidth,
               kGameRigLabelHeight);
    // One page: the body above the label and its twin, each at the page's left edge.
    std::vector<uint8_t> page(static_cast<size_t>(width) * height * 4, 0);
    const auto put = [&](const std::vector<uint8_t>& picture, int w, int h, int y) {
        for (int row = 0; row < h; ++row)
        {
            std::copy_n(picture.begin() + static_cast<std::ptrdiff_t>(row) * w * 4, w * 4,
                        page.begin() + (static_cast<std::ptrdiff_t>(y + row) * width) * 4);
        }
    };
    put(pictures.body, kGameRigPictureWidth, kGameRigPictureHeight, 0);
    put(pictures.label, pictures.labelWidth, kGameRigLabelHeight, kGameRigPictureHeight);
    put(pictures.labelMirrored, pictures.labelWidth, kGameRigLabelHeight,
        kGameRigPictureHeight + kGameRigLabelHeight);
    skeleton.pages = {{static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                       makePngImage(width, height, page)}};
    s.skeletonPayload = skeletonPayloadWriter(3, skeleton);
    return s;
}

// The living lamps' night forms, the sprites whose asset name ends in "_rig": a 16 x 16 region on
// the bone "eye" under the root; the looping animation "idle" (2 s) moves the eye from 300 above
// the origin to 40 across and 280 above and back.
bool IsEyeRigName(std::string_view name)
{
    constexpr std::string_view kRig = "_rig";
    return name.size() > kRig.size() && name.substr(name.size() - kRig.size()) == kRig;
}

SpriteData EyeRigSprite(std::string_view name)
{
    SpriteData s;
    s.name = std::string(name);
    s.width = 16;
    s.height = 16;
    s.bboxRight = 15;
    s.bboxBottom = 15;
    s.extendedVersion = 1;
    s.kind = 2;
    SkeletonRig rig;
    rig.json = R"({
  "bones": [{"name": "root"}, {"name": "eye", "parent": "root", "y": 300}],
  "slots": [{"name": "body", "bone": "eye", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 16, "height": 16}}}}],
  "animations": [{"name": "idle", "bones": {"eye": {"translate": [
      {"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 40, "y": -20}, {"time": 2, "x": 0, "y": 0}]}}}]
})";
    rig.atlas = "page rig.png 16 16\nregion body 0 0 16 16\n";
    rig.pages = {{16, 16, makePngImage(16, 16, std::vector<uint8_t>(16 * 16 * 4, 0xFF))}};
    s.skeletonPayload = skeletonPayloadWriter(3, rig);
    return s;
}

// A sliding door's leaf: as wide as the door slides it and as high as the band of the doorway
// the door blocks.
constexpr int kLeafWidth = 120;
constexpr int kLeafHeight = 20;

// A box mask: its size and its origin.
struct Box
{
    const char* sprite;
    int width, height;
    int originX, originY;
};

// The masks of the boxes. The player is hit where its hit band, x - 30 .. x + 30 and y - 80 ..
// y - 10 about its feet, meets a box; each mask is chosen so that the box, at the place and the
// scale its creator gives it, meets that band for a player where the creature's attack reaches.
const Box kBoxes[] = {
    {kGameMonsterBodyMask, 100, 200, 50, 200},
    {kGameMonsterHitBox, 16, 16, 8, 8},
    {kGameLampSearchArea, 64, 32, 32, 16},
    // The grass crab moves its cover to its feet every step and stretches it 1.6 up and down:
    // 16 x 25.6 about the feet, so that a player crouched on the floor at the crab, its feet a
    // few pixels above or below the crab's as their masks stop them at a wall, lies in it.
    {kGameCrabCover, 16, 16, 8, 8},
    // The rabbit monster bites once its chase ends within 20 of the player on both axes, with
    // the box 90 in front of it and 120 up, scaled 2.2 x 2.6 (211 x 312): x - 15 .. x + 196 and
    // y - 224 .. y + 88 about the monster, over the band of a player 20 behind, above or below.
    // The walker's bite puts the same box 150 above its feet: y - 254 .. y + 58. Both reach down
    // past their feet to the food they chase, whose 64 x 64 box hangs below its origin: a chase
    // ends within 20 of the food's origin, and the bite is what eats it.
    {kGameRabbitBiteMask, 96, 120, 48, 40},
    // The fox biter bites once its chase ends within 6 of the player across and 400 up or down,
    // with the box 90 above its feet scaled 9 x 19 (144 x 988): y - 584 .. y + 404, over the band
    // of a player whose feet are from 574 above it to 484 below it.
    {kGameFoxBiteMask, 16, 52, 8, 26},
    // The fox police slashes once its chase ends within 20 of the player on both axes, with the
    // box 90 above its feet scaled 12 x 2 (192 x 80): x - 96 .. x + 96 and y - 130 .. y - 50, over
    // the band of a player whose feet are from 20 above it to 20 below it (against the bottom wall
    // it stops above the player).
    {kGameFoxSlashMask, 16, 40, 8, 20},
    // The cat biter bites a player within 200 of it with a bar 200 above its feet, scaled 2 x 11
    // (32 x 704) and turning 12 degrees a step about its middle for 15 steps: its half length,
    // 352, reaches the band of a player 200 below (320 away), and the turns, 12 degrees apart,
    // leave no gap as wide as the band that far out.
    {kGameCatBiterSweepMask, 16, 64, 8, 32},
    // The fish monster bites once its chase ends within 20 of the player on both axes, with the
    // box 200 above its feet, scaled 3.2 x 3.2 (307 x 205): x - 154 .. x + 154 and y - 251 ..
    // y - 46, over the band of a player 20 above or below, and no higher than that band needs.
    // A flesh wall in the cell above, which takes every hit box within 40 of it, steps after the
    // player: a bite that meets both is the player's, and the wall takes only one that misses.
    {kGameFishBiteMask, 96, 64, 48, 16},
    // The fox witch's spell bursts where the cast has drifted to, at the player's feet when the
    // player stood still, scaled 0.9 x 0.9 (144 x 144): 72 about the burst, over the band of a
    // player whose feet are within 100 of it across and from 60 above it to 150 below it.
    {kGameWitchBurstMask, 160, 160, 80, 80},
    // The thorn snail (2 x 1.5) and the flesh monsters (3 x 1.5, 4 x 2) land their box at their
    // own feet: 192 to 384 across, from 120 (160) above the feet to 48 (64) below. A leap is of
    // one length (some 210 pixels for the snail's launch of 15), so a jumper that leaps to and
    // fro over a prey standing still lands, at worst, half a leap from it on either side: the
    // snail's box meets the band of a player 126 to either side of its landing, 110 above it or
    // 128 below it.
    {kGameLandingMask, 96, 112, 48, 80},
    // The franken lands where its chase ends, within 20 of the player's feet on both axes, or,
    // when their cell is blocked (feet on the top edge of a piece that covers the cell), of the
    // top left corner of the free cell left of it: up to a cell and a half across from the
    // player. Its box at its feet, scaled 7 x 4 (238 x 96), reaches 119 to each side, 64 up and
    // 32 down, over the band of a player that far across whose feet it lands on or beside, above
    // or below them, as the others' landings do.
    {kGameFrankenLandingMask, 34, 24, 17, 16},
    // The saw human makes its saw at its "body" bone, 150 above its feet, scaled 3 x 3 (192 x
    // 192): y - 246 .. y - 54 and 96 either side, over the band of a player standing next to it.
    // The saw trap keeps its saw 105 above its foot scaled 1.8 x 2 (115 x 128: down to y - 41);
    // a thrown weapon carries one scaled 1.5 (96 x 96) about itself.
    {kGameSawMask, kGameSawSide, kGameSawSide, kGameSawSide / 2, kGameSawSide / 2},
    // The angry cat guard slashes once its chase ends within 20 of the player on both axes, the
    // player ahead of it, with the box 64 in front of it and 90 up, scaled 2.2 x 4 (106 x 128):
    // x + 11 .. x + 117 and y - 154 .. y - 26, over the band of a player at its feet or 20 ahead,
    // 20 above or below.
    {kGameCatGuardSlashMask, 48, 32, 24, 16},
    // The flying tooth keeps its box at itself on its way through the spot it aimed at, 100 above
    // the player's feet: 96 x 96 about it reaches down to 52 above the feet, over the band.
    {kGameToothHitBoxMask, 96, 96, 48, 48},
    // The teeth blast, scaled 2 x 2 (256 x 256): the head bomb bursts 90 above the spot it
    // landed on (100 above the player's feet), so the blast reaches down to 62 above the feet,
    // over the band; the teeth monster's, at its own feet, reaches a player up to 158 beside it.
    {kGameTeethBlastMask, 128, 128, 64, 64},
    // The stove keeps its fire volume 60 above its feet, at its middle, and lights its fire 120
    // above them, on its top: 120 x 120 standing on its origin, the same whether out or burning
    // so that lighting it does not change what it blocks.
    {kGameStoveOut, 120, 120, 60, 120},
    {kGameStoveBurning, 120, 120, 60, 120},
    // The house shrines carry their handle 50 above their feet, at their middle, and bleed from
    // 100 above them, their top: 100 x 100 standing on its origin.
    {kGameHouseShrine, 100, 100, 50, 100},
    // A door leaf's box lies left of its origin; the door mirrors its right leaf.
    {kGameHouseDoorLeaf, kLeafWidth, kLeafHeight, kLeafWidth, kLeafHeight / 2},
    {kGameFishDoorDayLeaf, kLeafWidth, kLeafHeight, kLeafWidth, kLeafHeight / 2},
    {kGameFishDoorNightLeaf, kLeafWidth, kLeafHeight, kLeafWidth, kLeafHeight / 2},
};

}  // namespace game_monster_rigs_detail

bool gameRigLabelNeedsTwin(std::string_view name)
{
    using namespace game_monster_rigs_detail;
    for (const Rig& rig : kRigs)
    {
        if (name == rig.sprite)
        {
            return gameRigPicture(rig).labelNeedsTwin;
        }
    }
    return false;
}

std::optional<SpriteData> gameMonsterSprite(std::string_view name)
{
    using namespace game_monster_rigs_detail;
    for (const Rig& rig : kRigs)
    {
        if (name == rig.sprite)
        {
            return RigSprite(rig);
        }
    }
    if (IsEyeRigName(name))
    {
        return EyeRigSprite(name);
    }
    for (const Box& b : kBoxes)
    {
        if (name == b.sprite)
        {
            SpriteData box;
            box.name = b.sprite;
            box.width = b.width;
            box.height = b.height;
            box.originX = b.originX;
            box.originY = b.originY;
            return box;
        }
    }
    return std::nullopt;
}

}  // namespace wadgen
