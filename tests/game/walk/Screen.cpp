// What the screen shows of the creatures of the kinds watched, looked at frame by frame.
#include "game/walk/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace roomwalk
{

using namespace game;

Screen::Screen(std::vector<Obj> kinds) : kinds_(std::move(kinds))
{}

void Screen::See(int frame)
{
    // A second look at the same frame must change nothing: it would count as a gap, and the steps
    // and animation ages would be lost.
    if (frame == frame_)
    {
        return;
    }
    // Worked out before frame_ is overwritten. After a skipped frame it is false, so a step never
    // spans more than one frame.
    const bool lastFrame = frame == frame_ + 1;
    frame_ = frame;
    byKind_.clear();
    // Done before the check on playing, so that a frame without play leaves nothing in sight,
    // while the places last seen stay remembered.
    for (auto& [id, shown] : known_)
    {
        shown.inSight = false;
    }
    SeeFrame();
    const Snapshot& seen = Seen();
    if (!seen.playing)
    {
        return;
    }
    player_ = seen.at;
    view_ = seen.view;
    for (const Obj kind : kinds_)
    {
        std::vector<double>& ids = byKind_[kind.index];
        std::set<double>& ever = everByKind_[kind.index];
        for (const Sighting& c : seen.InSight(kind))
        {
            ids.push_back(c.id);
            ever.insert(c.id);
            // Reads the creature's earlier record in known_, so it has to run before that record
            // is replaced.
            const Shown now = Sighted(c, frame, lastFrame);
            known_[c.id] = now;
        }
    }
}

Shown Screen::Sighted(const Sighting& c, int frame, bool lastFrame) const
{
    const auto before = known_.find(c.id);
    // Both frame checks are needed. A creature seen in frame 10, hidden in 11 and back in 12
    // passes lastFrame, but its seenAt is 10, not 11.
    const bool seenJustBefore =
        before != known_.end() && lastFrame && before->second.seenAt == frame - 1;
    Shown now;
    now.id = c.id;
    now.object = c.object;
    now.at = c.at;
    now.facesLeft = c.facesLeft;
    now.sprite = c.sprite;
    now.image = c.image;
    now.animation = c.animation;
    now.firstSeen = before != known_.end() ? before->second.firstSeen : c.at;
    now.inSight = true;
    now.seenAt = frame;
    if (seenJustBefore)
    {
        const Shown& last = before->second;
        now.step = {c.at.x - last.at.x, c.at.y - last.at.y};
        now.moves = true;
        // First seen in frame 10, a creature has shownFor 1, then 2 in frame 11, its start
        // unknown. A new animation in frame 12 sets it to 1 with shownFromStart true, as the
        // change itself was seen.
        const bool same = last.animation == now.animation && last.sprite == now.sprite;
        now.shownFor = same ? last.shownFor + 1 : 1;
        now.shownFromStart = same ? last.shownFromStart : true;
    }
    else
    {
        // Come into sight: how long it has shown what it shows is not known.
        now.shownFor = 1;
        now.shownFromStart = false;
    }
    return now;
}

namespace
{

// What is known of the creatures of the kind that `byKind` holds the ids of.
template <typename Ids>
std::vector<Shown> KnownOf(const std::map<int32_t, Ids>& byKind,
                           const std::map<double, Shown>& known, Obj kind)
{
    std::vector<Shown> shown;
    const auto ids = byKind.find(kind.index);
    if (ids == byKind.end())
    {
        return shown;
    }
    for (const double id : ids->second)
    {
        // The id is always found: See files it in known_ in the same pass, and nothing is erased
        // from there.
        shown.push_back(known.at(id));
    }
    return shown;
}

}  // namespace

std::vector<Shown> Screen::Of(Obj kind) const
{
    return KnownOf(byKind_, known_, kind);
}

std::vector<Shown> Screen::Remembered(Obj kind) const
{
    return KnownOf(everByKind_, known_, kind);
}

std::vector<Shown> Screen::LightsInView(Obj kind) const
{
    std::vector<Shown> lights;
    for (const Sighting& c : Seen().Lights(kind))
    {
        Shown light;
        light.id = c.id;
        light.object = c.object;
        light.at = c.at;
        light.angle = c.angle;
        if (view_.Holds(light.at))
        {
            lights.push_back(light);
        }
    }
    return lights;
}

std::vector<Point> Screen::Heard(Obj kind, const Falloff& falloff, double within) const
{
    std::vector<Point> heard;
    for (const Sound& sound : Seen().Hears(kind))
    {
        const double far = falloff.DistanceOf(sound.loudness);
        // A creature of a kind not watched is never in known_, so its sound counts as out of
        // sight.
        if (InSight(sound.from) == nullptr && far <= within)
        {
            heard.push_back(
                {player_.x + sound.direction.x * far, player_.y + sound.direction.y * far});
        }
    }
    return heard;
}

const Shown* Screen::InSight(double id) const
{
    const auto found = known_.find(id);
    // The pointer leads into known_, so the next See may change what it shows.
    return found != known_.end() && found->second.inSight ? &found->second : nullptr;
}

bool Screen::Sees(Point at) const
{
    return Seen().Sees(at);
}

}  // namespace roomwalk
