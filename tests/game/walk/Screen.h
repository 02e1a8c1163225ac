// What the screen shows: all that a careful walker knows of the creatures and hazards of a room,
// which a player learns by watching it. Each frame it looks at the snapshot (game/walk/Snapshot.h)
// and, of the creatures of the kinds it is told of, keeps those the player sees: inside the view,
// with no wall (the solid wall objects) between the player's body and theirs. Of each it
// knows what is drawn: where it stands, which way it faces (its image x scale), its sprite and
// frame, and the skeleton animation it shows; and what watching it frame to frame tells: how it
// moves (from the places it was seen at), how long it has shown its animation, where it was first
// seen. It reads nothing else of a creature: no state, no timer, no target, no speed variable;
// what a walker must know beyond it (how far a hunter sees, how fast it runs, how long it stands
// before it bites) it knows as a player learns it, as fixed numbers of its own.
// It is read by the careful walker's pace on the thread that runs the game, between frames.
#pragma once

#include "game/walk/Snapshot.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace roomwalk
{

// One creature as the screen shows it.
struct Shown
{
    double id = -1;       // the instance, to tell it apart from others of its kind
    int32_t object = -1;  // its object type, as its look tells
    Point at;             // its origin: where it stands
    Point step;           // its move a frame, between the last two frames it was seen in
    bool moves = false;   // it has been seen in two frames running, so `step` is known
    bool facesLeft = false;
    double angle = 0;             // a light's image angle, the way it points (LightsInView)
    double sprite = -1;           // the sprite drawn
    double image = 0;             // its frame
    std::string animation;        // the skeleton animation drawn; empty for a plain sprite
    int shownFor = 0;             // frames it has been seen showing that animation
    bool shownFromStart = false;  // seen since the animation began, so `shownFor` is its age
    Point firstSeen;              // where it was first seen in the room
    bool inSight = false;         // seen in the last frame looked at (else remembered)
    int seenAt = -1;              // the frame it was last seen in
};

class Screen
{
public:
    // Watches the creatures of these kinds (each with its children).
    explicit Screen(std::vector<game::Obj> kinds);

    // Looks at the frame just drawn: the view, and the creatures in sight. Called once every
    // frame; `frame` counts the frames of the room.
    void See(int frame);

    // The creatures of the kind (one of those watched) in sight in the last frame looked at.
    std::vector<Shown> Of(game::Obj kind) const;
    // Those of the kind seen at some time in the room, where they were last seen.
    std::vector<Shown> Remembered(game::Obj kind) const;
    // The creatures of the kind that the player hears out of sight, where it reckons them: the
    // way a sound comes from, and its distance back from its loudness along the kind's `falloff`,
    // those within `within` pixels of the player.
    std::vector<Point> Heard(game::Obj kind, const Falloff& falloff, double within) const;
    // The lights of the kind that the view shows, walls or not (a light is drawn over them):
    // where each stands and the way it points, no more.
    std::vector<Shown> LightsInView(game::Obj kind) const;
    // The creature with the instance id, when in sight; else null.
    const Shown* InSight(double id) const;

    const View& Viewed() const { return view_; }
    // The frame last looked at.
    int Frame() const { return frame_; }
    // Whether the player, where it stands now, sees a creature standing on the point: its body
    // or its light in the view, and no wall between their bodies.
    bool Sees(Point at) const;

private:
    // The step of See for a creature in sight in the frame `frame`: what it shows now, and what
    // watching it tells, from when it was seen last (in the frame before, with `lastFrame`, the
    // frame looked at before this one).
    Shown Sighted(const Sighting& c, int frame, bool lastFrame) const;

    std::vector<game::Obj> kinds_;
    std::map<int32_t, std::vector<double>> byKind_;   // the ids of each kind seen last
    std::map<int32_t, std::set<double>> everByKind_;  // the ids of each kind ever seen
    std::map<double, Shown> known_;                   // every creature ever seen, by id
    View view_;
    Point player_;  // where the player stands
    int frame_ = -1;
};

}  // namespace roomwalk
