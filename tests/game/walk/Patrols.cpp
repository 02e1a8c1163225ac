// The hunters that patrol a box, as a careful player watches them and foresees where they go.
#include "game/walk/Evade.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace roomwalk::detail
{

void Careful::LookAtPatrols()
{
    patrols_.clear();
    for (const PatrolDecl& patrol : kPatrols)
    {
        double reach = 0;
        for (const HunterDecl& hunter : kHunters)
        {
            reach = hunter.object.index == patrol.object.index ? hunter.reach : reach;
        }
        // One heard out of sight may set out from where it is at any time.
        for (const Point at : screen_.Heard(patrol.object, patrol.falloff, patrol.heard))
        {
            PatrolSeen heard;
            heard.decl = &patrol;
            heard.reach = reach;
            heard.at = at;
            heard.glide = patrol.glide;
            patrols_.push_back(heard);
        }
        for (const Shown& h : screen_.Remembered(patrol.object))
        {
            PatrolSeen seen;
            seen.decl = &patrol;
            seen.reach = reach;
            seen.at = h.at;
            seen.unseen = screen_.Frame() - h.seenAt;
            if (seen.unseen > kPatrolRemembered)
            {
                continue;
            }
            const double speed = std::hypot(h.step.x, h.step.y);
            // Walking a leg it runs; standing it idles; anything else hunts.
            if (h.animation == "run")
            {
                // How long it has walked this leg, when seen from its start; else the whole
                // leg may lie ahead.
                seen.legLeft = h.shownFromStart ? std::max(0, patrol.leg - h.shownFor) : patrol.leg;
                if (speed > 0)
                {
                    seen.step = {h.step.x / speed * patrol.speed, h.step.y / speed * patrol.speed};
                }
                seen.standLeft = patrol.idle;
                seen.glide = patrol.glide;
            }
            else if (h.animation == "idle")
            {
                // A stand not seen from its start may end at once.
                seen.standLeft = h.shownFromStart ? std::max(0, patrol.idle - h.shownFor) : 0;
                seen.glide = speed > 0 ? patrol.glide : 0;
            }
            else
            {
                seen.hunts = true;
            }
            patrols_.push_back(seen);
        }
    }
}

double Careful::PatrolClearance(const PatrolSeen& h, Point p, double frames, bool going)
{
    Point at = h.at;
    double spread = 0;
    frames += h.unseen;
    if (h.hunts)
    {
        spread = h.decl->chase * frames;
    }
    else
    {
        const double walked = std::min(frames, h.legLeft);
        at = {at.x + h.step.x * walked, at.y + h.step.y * walked};
        spread = frames > h.legLeft ? h.glide : 0;
        // Its next legs, each of at most `leg` steps and each followed by a stand.
        const double rest =
            going ? 0 : std::max(0.0, std::min(frames, kForesee) - h.legLeft - h.standLeft);
        const double round = h.decl->leg + h.decl->idle;
        spread += h.decl->speed * (std::floor(rest / round) * h.decl->leg +
                                   std::min<double>(std::fmod(rest, round), h.decl->leg));
    }
    return Distance(p, at) - spread - h.reach;
}

double Careful::RefugeClearance(Cell c, int cost) const
{
    double clearance = Clearance(WalkGrid::Centre(c));
    for (const PatrolSeen& h : patrols_)
    {
        const double frames =
            (cost % kWatchedStep) * kCell * kStepStretch / kRunSpeed + kPatrolMargin + kRefugeWait;
        clearance =
            std::min({clearance, PatrolClearance(h, WalkGrid::Centre(c), frames), kRefugeFar});
    }
    return clearance;
}

}  // namespace roomwalk::detail
