// The switches: which levers to pull, through their links and the AND gates, to open a way.
#include "game/walk/Puzzle.h"

#include "game/walk/Search.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

namespace roomwalk::detail
{

// Looks for the cheapest run of lever pulls by trying them on a model of the switches; nothing in
// the room is touched. Pulls works breadth first from no pulls at start_: Toggled gives the switch
// states for a set of pulls, PulledCost prices the way they leave, and PullOnce queues each
// further pull. Only the first pull of the best run is returned. If no run beats leaving the
// levers alone, Untried offers a lever not yet pulled.
std::map<double, bool> Puzzle::Toggled(const std::vector<bool>& pulled) const
{
    std::map<double, bool> state = sight_.switched;
    std::map<double, bool> flipped;
    for (size_t i = 0; i < sight_.levers.size(); ++i)
    {
        if (pulled[i])
        {
            for (const double t : sight_.levers[i].targets)
            {
                // Only parity counts, so two pulled levers that share a target leave it as it was.
                flipped[t] = !flipped[t];
            }
        }
    }
    for (auto& [id, on] : state)
    {
        on = on != flipped[id];
    }
    // An AND gate flips its output when its result changes; gates that feed gates settle
    // in a few rounds.
    for (int round = 0; round < 3; ++round)
    {
        // Each gate reads state and writes to out, so the order of the gates in the list does not
        // affect a round.
        std::map<double, bool> out = state;
        for (const AndGate& g : sight_.gates)
        {
            const auto result = [&](const std::map<double, bool>& of) {
                return std::all_of(g.inputs.begin(), g.inputs.end(), [&](double in) {
                    const auto s = of.find(in);
                    return s != of.end() && s->second;
                });
            };
            if (result(state) != result(sight_.switched) && out.count(g.output) != 0)
            {
                out[g.output] = !(state.at(g.output));
            }
        }
        state = out;
    }
    return state;
}

// Here a closed piece blocks, where StepCost would only charge for it, because the player must
// walk to a lever with the doors as modelled. A toggle door goes by toggles, not by its closed
// flag, and counts as open without an entry.
Search Puzzle::ReachWith(const std::map<double, bool>& toggles, Cell at) const
{
    return Cheapest(
        grid_->Across(), grid_->Down(), at,
        [&](Cell c) {
            const auto p = pieceAt_.find(c);
            if (p != pieceAt_.end())
            {
                const Blocker& b = sight_.blockers[p->second];
                if (b.kind == Kind::ToggleDoor)
                {
                    const auto t = toggles.find(b.id.real());
                    return t != toggles.end() && t->second ? -1 : 0;
                }
                return b.closed ? -1 : 0;
            }
            return grid_->Free(c) ? 0 : -1;
        },
        {}, true);
}

std::optional<Cell> Puzzle::PullFrom(const Search& reach, size_t lever) const
{
    const Target pull{Goal::Pull, sight_.levers[lever].handle, sight_.levers[lever].id, "",
                      sight_.levers[lever].at};
    std::optional<Cell> from;
    reach.ForEach([&](Cell c, int steps) {
        if ((!from || steps < reach.To(*from)) && GoalCell(pull, WalkGrid::Centre(c)))
        {
            from = c;
        }
    });
    return from;
}

int Puzzle::ClosedDoors(const std::map<double, bool>& toggles, bool everyDoor) const
{
    int closed = 0;
    for (const Blocker& b : sight_.blockers)
    {
        const auto t = toggles.find(b.id.real());
        closed += everyDoor && b.kind == Kind::ToggleDoor && t != toggles.end() && t->second;
    }
    return closed * kPassSwitched;
}

int Puzzle::PulledCost(const Pulling& s, const std::map<double, bool>& toggles, size_t levers,
                       const std::function<bool(Cell)>& goal, bool everyDoor) const
{
    const Passage p = Across(goal, &toggles, s.at);
    int spawners = 0;
    for (size_t i = 0; i < levers; ++i)
    {
        spawners += s.pulled[i] && sight_.levers[i].spawns ? kSpawnerPull : 0;
    }
    // No way gives INT32_MAX, which can never beat bestCost. A way costing 20 after two pulls,
    // with no spawner lever and no door charge, comes to 28, so of equal ways the one with fewer
    // pulls wins.
    return p.cost < 0 ? INT32_MAX
                      : p.cost + spawners + 4 * s.pulls + ClosedDoors(toggles, everyDoor);
}

void Puzzle::PullOnce(const Pulling& s, const std::map<double, bool>& toggles, size_t levers,
                      std::deque<Pulling>* next) const
{
    // The levers reached from here with the doors as they now stand, of those whose links are
    // learned.
    const Search reach = ReachWith(toggles, s.at);
    for (size_t i = 0; i < levers; ++i)
    {
        const Lever& lever = sight_.levers[i];
        const std::optional<Cell> from =
            lever.pulled && PullsLeft(lever.id) ? PullFrom(reach, i) : std::nullopt;
        if (!from)
        {
            continue;
        }
        Pulling t = s;
        t.pulled[i] = !t.pulled[i];
        t.at = *from;
        // Every later pull carries the index of the run's opening one, as that is the lever Pulls
        // returns; a negative value means none yet.
        t.first = s.first < 0 ? static_cast<int>(i) : s.first;
        ++t.pulls;
        next->push_back(t);
    }
}

std::optional<Target> Puzzle::Untried(const std::string& why, std::optional<Point> near)
{
    std::vector<Target> levers;
    for (const Lever& l : sight_.levers)
    {
        const Target pull{Goal::Pull, l.handle, l.id, why, l.at};
        if (!l.pulled && !Settled(l.handle) && PullsLeft(l.id) && Steps(pull))
        {
            levers.push_back(pull);
        }
    }
    // An empty list must go to Nearest too, because min_element would return its end, which must
    // not be dereferenced. With near given, the lever's distance to that point decides.
    if (!near || levers.empty())
    {
        return Nearest(levers);
    }
    return *std::min_element(levers.begin(), levers.end(), [&](const Target& a, const Target& b) {
        return Distance(a.at, *near) < Distance(b.at, *near);
    });
}

std::optional<Target> Puzzle::Pulls(const Blocker& door, const std::function<bool(Cell)>& goal,
                                    bool everyDoor)
{
    const size_t n = std::min<size_t>(sight_.levers.size(), kMaxLevers);
    if (n == 0)
    {
        return std::nullopt;
    }
    const int now = Across(goal).cost + ClosedDoors(sight_.switched, everyDoor);
    std::optional<Pulling> best;
    int bestCost = now < 0 ? INT32_MAX : now;
    std::set<std::pair<std::vector<bool>, Cell>> seen;
    // Levers beyond kMaxLevers are not pulled in the model, yet pulled has an entry for every
    // lever because Toggled indexes them all.
    std::deque<Pulling> next = {{std::vector<bool>(sight_.levers.size(), false), start_}};
    constexpr size_t kStates = 4096;
    while (!next.empty() && seen.size() < kStates)
    {
        const Pulling s = next.front();
        next.pop_front();
        // The cell is part of the key, as the same levers pulled from another side may leave
        // different ones in reach. Pulls never fall along the queue, so the first copy of a state
        // has the fewest.
        if (!seen.insert({s.pulled, s.at}).second)
        {
            continue;
        }
        const std::map<double, bool> toggles = Toggled(s.pulled);
        // The opening state is not priced, so best holds at least one pull and best->first is a
        // valid index.
        if (s.pulls > 0)
        {
            const int cost = PulledCost(s, toggles, n, goal, everyDoor);
            if (cost < bestCost)
            {
                best = s;
                bestCost = cost;
            }
        }
        PullOnce(s, toggles, n, &next);
    }
    if (!best)
    {
        return Untried("for a closed toggle door, a lever not yet pulled", door.at);
    }
    const Lever& lever = sight_.levers[static_cast<size_t>(best->first)];
    return Target{Goal::Pull, lever.handle, lever.id,
                  NameOf(Value(Seen().ObjectOf(lever.id.real()))), lever.at};
}

}  // namespace roomwalk::detail
