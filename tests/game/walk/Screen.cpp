// What the screen shows of the creatures of the kinds watched, looked at frame by frame.
#include "game/walk/Screen.h"

#include "game/core/Creatures.h"
#include "game/core/Game.h"
#include "wadgen/GameFile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace roomwalk
{

using namespace game;

namespace
{

// The room is seen from above: a creature is seen where a line over the ground from the player's
// body to its own, low or high above their feet, meets no wall.
constexpr double kBodyLowRise = 10;
constexpr double kBodyHighRise = 40;
// A creature shows in the view wherever its body, or the view light a hunter carries above its
// feet, does: anywhere from its feet to as far above them as the highest view light of the
// creatures' table rides.
constexpr double HighestViewLight()
{
    double highest = 0;
#define GAME_CREATURE(object, ...) highest = std::max(highest, stats::object.light);
#define GAME_BLOW(object, boxType, ...)
#define GAME_HIT_BOX(object, ...)
#include "game/table/Creatures.def"
#undef GAME_CREATURE
#undef GAME_BLOW
#undef GAME_HIT_BOX
    return highest;
}
constexpr double kShowsAbove = HighestViewLight();

View ViewNow(Point player)
{
    if (instance_exists(obj_camera_manager).truthy())
    {
        const auto camera = of(obj_camera_manager);
        return {camera["view_x_start"_v].get().real(), camera["view_y_start"_v].get().real(),
                camera["view_x_end"_v].get().real(), camera["view_y_end"_v].get().real()};
    }
    // A room with no camera of its own shows the window's size about the player.
    const double halfWide = wadgen::kGameWidth / 2.0;
    const double halfTall = wadgen::kGameHeight / 2.0;
    return {player.x - halfWide, player.y - halfTall, player.x + halfWide, player.y + halfTall};
}

}  // namespace

bool ClearLine(Point a, Point b)
{
    return collision_line(a.x, a.y, b.x, b.y, obj_wall, false, true) == Value(noone);
}

Screen::Screen(std::vector<Obj> kinds) : kinds_(std::move(kinds))
{}

void Screen::See(int frame)
{
    if (frame == frame_)
    {
        return;
    }
    const bool lastFrame = frame == frame_ + 1;
    frame_ = frame;
    byKind_.clear();
    for (auto& [id, shown] : known_)
    {
        shown.inSight = false;
    }
    if (!instance_exists(obj_player).truthy())
    {
        return;
    }
    const auto player = of(obj_player);
    const Point feet{player["x"_v].get().real(), player["y"_v].get().real()};
    player_ = feet;
    view_ = ViewNow(feet);
    for (const Obj kind : kinds_)
    {
        std::vector<double>& ids = byKind_[kind.index];
        std::set<double>& ever = everByKind_[kind.index];
        for (Inst c : with(kind))
        {
            const Point at{c["x"_v].get().real(), c["y"_v].get().real()};
            if (!Sees(at))
            {
                continue;
            }
            const double id = c["id"_v].get().real();
            ids.push_back(id);
            ever.insert(id);
            const auto before = known_.find(id);
            const bool seenJustBefore =
                before != known_.end() && lastFrame && before->second.seenAt == frame - 1;
            Shown now;
            now.id = id;
            now.object = static_cast<int32_t>(c["object_index"_v].get().real());
            now.at = at;
            now.facesLeft = c["image_xscale"_v].get().real() < 0;
            now.sprite = c["sprite_index"_v].get().real();
            now.image = c["image_index"_v].get().real();
            now.animation = skeleton_animation_get().text();
            now.firstSeen = before != known_.end() ? before->second.firstSeen : at;
            now.inSight = true;
            now.seenAt = frame;
            if (seenJustBefore)
            {
                const Shown& last = before->second;
                now.step = {at.x - last.at.x, at.y - last.at.y};
                now.moves = true;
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
            known_[id] = now;
        }
    }
}

std::vector<Shown> Screen::Of(Obj kind) const
{
    std::vector<Shown> shown;
    const auto ids = byKind_.find(kind.index);
    if (ids == byKind_.end())
    {
        return shown;
    }
    for (const double id : ids->second)
    {
        shown.push_back(known_.at(id));
    }
    return shown;
}

std::vector<Shown> Screen::Remembered(Obj kind) const
{
    std::vector<Shown> shown;
    const auto ids = everByKind_.find(kind.index);
    if (ids == everByKind_.end())
    {
        return shown;
    }
    for (const double id : ids->second)
    {
        shown.push_back(known_.at(id));
    }
    return shown;
}

std::vector<Shown> Screen::LightsInView(Obj kind) const
{
    std::vector<Shown> lights;
    for (Inst c : with(kind))
    {
        Shown light;
        light.id = c["id"_v].get().real();
        light.object = static_cast<int32_t>(c["object_index"_v].get().real());
        light.at = {c["x"_v].get().real(), c["y"_v].get().real()};
        light.angle = c["image_angle"_v].get().real();
        if (view_.Holds(light.at))
        {
            lights.push_back(light);
        }
    }
    return lights;
}

std::vector<Point> Screen::Heard(Obj kind, double within) const
{
    std::vector<Point> heard;
    for (Inst c : with(kind))
    {
        const Point at{c["x"_v].get().real(), c["y"_v].get().real()};
        if (InSight(c["id"_v].get().real()) == nullptr &&
            std::hypot(at.x - player_.x, at.y - player_.y) <= within)
        {
            heard.push_back(at);
        }
    }
    return heard;
}

const Shown* Screen::InSight(double id) const
{
    const auto found = known_.find(id);
    return found != known_.end() && found->second.inSight ? &found->second : nullptr;
}

bool Screen::Sees(Point at) const
{
    const bool shows = view_.left <= at.x && at.x <= view_.right && view_.top <= at.y &&
                       at.y - kShowsAbove <= view_.bottom;
    return shows &&
           (ClearLine({player_.x, player_.y - kBodyLowRise}, {at.x, at.y - kBodyLowRise}) ||
            ClearLine({player_.x, player_.y - kBodyHighRise}, {at.x, at.y - kBodyHighRise}));
}

}  // namespace roomwalk
