// The game's rigged and framed sprites (GameSkeletons.h).
#include "wadgen/GameSkeletons.h"

#include "wadgen/ChunkTxtr.h"
#include "wadgen/SkeletonPayload.h"

#include <string>
#include <vector>

namespace wadgen
{

namespace
{

constexpr int32_t kRigPlayback = 60;  // one skeleton frame per game frame
constexpr int kBodyWidth = 60;
constexpr int kBodyHeight = 140;

// An animation of the rig: its length (a root key at the end gives it that length) and its
// event keys.
std::string Animation(const char* name, float length)
{
    std::string events;
    for (const GameFootstep& f : kGameFootsteps)
    {
        if (std::string_view(f.animation) == name)
        {
            events +=
                std::string(events.empty() ? "" : ", ") + "{\"time\": " + std::to_string(f.time) +
                ", \"name\": \"event_footSteps\", \"int\": " + std::to_string(f.loudness) + "}";
        }
    }
    return std::string("{\"name\": \"") + name +
           "\", \"bones\": {\"root\": {\"rotate\": [{\"time\": 0}, {\"time\": " +
           std::to_string(length) + "}]}}" +
           (events.empty() ? "" : ", \"events\": [" + events + "]") + "}";
}

// A one-bone rig: a body standing on the origin, and a pair of ears in the rabbit skin.
SkeletonRig Rig(const std::vector<std::string>& animations, uint32_t colour)
{
    std::string list;
    for (const std::string& a : animations)
    {
        list += (list.empty() ? "" : ", ") + a;
    }
    SkeletonRig rig;
    rig.json = R"({"bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "ears", "bone": "root", "attachment": "ears"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"y": 70, "width": 60, "height": 140}}}},
            {"name": "skin_default", "attachments": {}},
            {"name": "skin_rabbit", "attachments": {"ears": {"ears": {"path": "body", "y": 160, "width": 20, "height": 40}}}}],
  "events": [{"name": "event_footSteps", "int": 0}],
  "animations": [)" +
               list + "]}";
    rig.atlas = "page rig.png 4 4\nregion body 0 0 4 4\n";
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16; ++i)
    {
        rgba.insert(rgba.end(), {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                                 static_cast<uint8_t>(colour >> 16), 255});
    }
    rig.pages = {{4, 4, makePngImage(4, 4, rgba)}};
    return rig;
}

SpriteData RigSprite(std::string name, SkeletonRig rig)
{
    SpriteData s;
    s.name = std::move(name);
    s.width = kBodyWidth;
    s.height = kBodyHeight;
    s.bboxRight = kBodyWidth - 1;
    s.bboxBottom = kBodyHeight - 1;
    s.originX = kBodyWidth / 2;
    s.originY = kBodyHeight;
    s.extendedVersion = 1;
    s.kind = 2;
    s.playbackSpeed = kRigPlayback;
    s.skeletonPayload = skeletonPayloadWriter(2, std::move(rig));
    return s;
}

// A box centred on its origin across that stands on it, reaching below pixels under it: a mask
// of the given size.
SpriteData StandingBox(std::string name, int width, int height, int below = 0)
{
    SpriteData s;
    s.name = std::move(name);
    s.width = width;
    s.height = height;
    s.bboxRight = width - 1;
    s.bboxBottom = height - 1;
    s.originX = width / 2;
    s.originY = height - below;
    s.masks = {std::vector<uint8_t>(static_cast<size_t>(width) * height, 1)};
    return s;
}

}  // namespace

std::optional<SpriteData> gameSpecialSprite(std::string_view name)
{
    const std::vector<std::string> walking = {
        Animation("idle", 1.0f), Animation("idle_crouch", 1.0f), Animation("run", 0.5f),
        Animation("run_crouch", 0.7f)};
    if (name == kGamePlayerRig)
    {
        return RigSprite(std::string(name), Rig(walking, 0xE6E6E6));
    }
    if (name == kGameSecondRig)
    {
        std::vector<std::string> animations = walking;
        animations.push_back(Animation("idle_binding", 1.0f));
        animations.push_back(Animation("run_binding", 0.5f));
        return RigSprite(std::string(name), Rig(animations, 0xC8A0F0));
    }
    if (name == kGameDeadRig)
    {
        return RigSprite(
            std::string(name),
            Rig({Animation("death_start", 1.0f), Animation("death_end", 1.0f)}, 0x5050A0));
    }
    if (name == kGameToggleFlowerRig)
    {
        return RigSprite(
            std::string(name),
            Rig({Animation("activate", 1.0f), Animation("deactivate", 1.0f)}, 0x4040E0));
    }
    if (name == kGamePlayerMask)
    {
        return StandingBox(std::string(name), 40, 20);
    }
    if (name == kGamePlayerVolume)
    {
        // The body the monsters look for: 140 across, 300 up from the feet and 20 below them,
        // and half that while the player crouches in the open. The hunters' sight rays run
        // parallel, 150 (or 100) pixels apart one above the other from their feet up, along a
        // heading up to a step of their sweep (1.5 degrees) past the bearing to this body's
        // origin: half of this body is as tall as that spacing, so one of them meets it whatever
        // the heading's slant, and as wide as that step strays at the farthest sight (1300 x
        // tan 1.5 degrees, 34 to either side), so the rays, which lie on one line along a
        // bearing straight up or down, meet it there too.
        return StandingBox(std::string(name), 140, 320, 20);
    }
    return std::nullopt;
}

}  // namespace wadgen
