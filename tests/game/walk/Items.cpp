// The items: what the locked doors take and where it comes from (lying about, a trade, a stove,
// an item spawner), and what nothing seen gives, which a box or a chest may hold.
#include "game/walk/Puzzle.h"

#include "game/walk/Search.h"

#include <algorithm>
#include <map>
#include <vector>

namespace roomwalk::detail
{

// Works out which items the locked doors still call for and turns that into one next move.
// UseItems calls Wants, which starts from what the doors take and widens it round by round to what
// traders, stoves and boxes need first. Pick-ups, throws and lever pulls that serve those wants go
// into one list for Nearest, with ToTrader as the fallback. Demand is set against held and visible
// items together, while a move is offered by what is held alone.
std::map<double, int> Puzzle::HeldOrSeen() const
{
    std::map<double, int> have;
    for (const auto& [type, n] : held_)
    {
        have[type] += n;
    }
    for (const Loose& l : sight_.items)
    {
        have[l.type] += l.count;
    }
    return have;
}

bool Puzzle::AtHandNow(double type) const
{
    const auto h = held_.find(type);
    if (h != held_.end() && h->second > 0)
    {
        return true;
    }
    return std::any_of(sight_.items.begin(), sight_.items.end(), [&](const Loose& l) {
        return l.type == type && Steps({Goal::Pick, l.id, noone, l.name, l.at, l.type}).has_value();
    });
}

std::map<double, int> Puzzle::DoorsTake(const std::vector<size_t>& doors) const
{
    std::map<double, int> take;
    for (const size_t i : doors)
    {
        const Blocker& b = sight_.blockers[i];
        if (b.kind == Kind::HouseDoor && b.locked && b.input >= 0)
        {
            // Needs add up across doors: two doors wanting 1 and 2 of the same item give 3.
            take[b.input] += b.needs;
        }
    }
    return take;
}

// Returns how much of shortOf no trader, stove or spawner in sight covers, and adds to more what
// the traders and stoves take for the rest. have is not const because looking up a missing type
// with [] enters it as zero.
int Puzzle::StillShort(double type, int shortOf, std::map<double, int>* have,
                       std::map<double, int>* more) const
{
    // The traders whose input is at hand first: another's may be locked away.
    for (const bool atHand : {true, false})
    {
        for (const Trader& t : sight_.traders)
        {
            // Each trader can pass this test in just one of the two passes, since the counts in
            // have do not change in between. One that takes the very item it gives is no source of
            // it.
            if (shortOf > 0 && t.output == type && t.input != type &&
                ((*have)[t.input] > 0 && AtHandNow(t.input)) == atHand)
            {
                // One input buys one output: 3 short with 2 trades left adds 2 to the input's
                // demand and leaves 1 for the next source.
                const int trades = std::min(shortOf, t.left);
                (*more)[t.input] += trades;
                shortOf -= trades;
            }
        }
    }
    for (const Cooking& c : kCookings)
    {
        // Cooking has no limit here, so a stove in sight takes over the whole remainder, one for
        // one. A spawner below does the same but adds nothing to more, as a lever works it and not
        // an item.
        if (shortOf > 0 && type == Value(c.made).real() && !sight_.stoves.empty())
        {
            (*more)[Value(c.from).real()] += shortOf;
            shortOf = 0;
        }
    }
    for (const Spawner& sp : sight_.spawners)
    {
        shortOf = sp.item == type ? 0 : shortOf;
    }
    return shortOf;
}

void Puzzle::NothingGives(double type, std::map<double, int>* more, int* blood,
                          std::set<double>* lacking) const
{
    // A box may hold it (not the hammer that breaks the boxes), and once no box is left to
    // break, a chest.
    lacking->insert(type);
    const double hammer = Value(obj_item_hammer).real();
    const bool boxes = std::any_of(sight_.blockers.begin(), sight_.blockers.end(),
                                   [](const Blocker& b) { return b.kind == Kind::Box; });
    // One hammer is asked for however many types are lacking, hence the maximum and not a sum. A
    // lacking hammer goes to the chest branch even while boxes stand.
    if (boxes && type != hammer)
    {
        (*more)[hammer] = std::max(1, (*more)[hammer]);
    }
    else
    {
        *blood = std::max(*blood, ChestKeys());
    }
}

// Raises wants to the counts in more and never lowers one. It takes the larger count, not the sum,
// because each round works out its demand afresh: if 2 of one item cost 2 of another, the next
// round finds the same 2, nothing grows and Wants stops.
bool Puzzle::Grows(const std::map<double, int>& more, std::map<double, int>* wants)
{
    bool grew = false;
    for (const auto& [type, n] : more)
    {
        if ((*wants)[type] < n)
        {
            (*wants)[type] = n;
            grew = true;
        }
    }
    return grew;
}

std::map<double, int> Puzzle::Wants(const std::vector<size_t>& doors, int* blood,
                                    std::set<double>* lacking) const
{
    std::map<double, int> wants = DoorsTake(doors);
    std::map<double, int> have = HeldOrSeen();
    // Each round follows the chain one link further back: a door's item, then what a trader takes
    // for it, then what gives that.
    for (int round = 0; round < 4; ++round)
    {
        std::map<double, int> more;
        for (const auto& [type, n] : wants)
        {
            // None of what the player sees gives what is still short.
            if (StillShort(type, n - have[type], &have, &more) > 0)
            {
                NothingGives(type, &more, blood, lacking);
            }
        }
        if (!Grows(more, &wants))
        {
            break;
        }
    }
    return wants;
}

void Puzzle::Trades(const std::map<double, int>& wants, std::vector<Target>* options) const
{
    for (const Trader& tr : sight_.traders)
    {
        const auto w = wants.find(tr.output);
        if (w != wants.end() && Held(tr.output) < w->second && Held(tr.input) > 0 &&
            ThrowsLeft(tr.id))
        {
            Target t{Goal::Throw, tr.id, tr.id, "the trader " + tr.name, tr.area};
            t.item = tr.input;
            t.into = Into::Trader;
            for (const Trader& other : sight_.traders)
            {
                const auto give = wants.find(other.output);
                // A trader whose own output is still wanted stays off both lists, since an item it
                // takes still yields something needed.
                if (other.id == tr.id || (give != wants.end() && Held(other.output) < give->second))
                {
                    continue;
                }
                if (other.input == tr.input)
                {
                    t.takeThrown.push_back(other.id);
                }
                if (other.input == tr.output)
                {
                    t.takeReturned.push_back(other.id);
                }
            }
            options->push_back(t);
        }
    }
}

void Puzzle::Makers(const std::map<double, int>& wants, std::vector<Target>* options) const
{
    for (const Cooking& c : kCookings)
    {
        const double made = Value(c.made).real();
        const double from = Value(c.from).real();
        const auto wanted = wants.find(made);
        if (wanted == wants.end() || Held(made) >= wanted->second || Held(from) == 0)
        {
            continue;
        }
        for (const Stove& st : sight_.stoves)
        {
            if (ThrowsLeft(st.id))
            {
                Target t{Goal::Throw, st.id, st.id, "the lit stove", st.fire};
                t.item = from;
                t.into = Into::Stove;
                options->push_back(t);
            }
        }
    }
    // An item spawner drops a sack of its item each time a lever switches it on.
    for (const Spawner& sp : sight_.spawners)
    {
        const auto w = wants.find(sp.item);
        if (w == wants.end() || Held(sp.item) >= w->second)
        {
            continue;
        }
        // Which lever drives it is learned by pulling them: while none pulled drives it, the
        // levers not yet pulled.
        const auto drives = [&](const Lever& l) {
            return std::find(l.targets.begin(), l.targets.end(), sp.id.real()) != l.targets.end();
        };
        const bool known = std::any_of(sight_.levers.begin(), sight_.levers.end(), drives);
        for (const Lever& l : sight_.levers)
        {
            if ((known ? drives(l) : !l.pulled) && PullsLeft(l.id))
            {
                const std::string of = "the spawner of " + NameOf(Value(sp.item));
                options->push_back(
                    {Goal::Pull, l.handle, l.id,
                     known ? "the lever of " + of : "for " + of + ", a lever not yet pulled",
                     l.at});
            }
        }
    }
}

std::optional<Target> Puzzle::UseItems(const std::vector<size_t>& doors, int* blood)
{
    std::set<double> lacking;
    const std::map<double, int> wants = Wants(doors, blood, &lacking);
    const double hammer = Value(obj_item_hammer).real();
    // Set before the early return so that each call refreshes it. A missing hammer alone does not
    // count.
    lacksItems_ =
        std::any_of(lacking.begin(), lacking.end(), [&](double type) { return type != hammer; });
    if (wants.empty())
    {
        return std::nullopt;
    }
    std::vector<Target> options;
    for (const Loose& l : sight_.items)
    {
        const auto w = wants.find(l.type);
        if (w != wants.end() && w->second > 0 && Held(l.type) < w->second)
        {
            options.push_back({Goal::Pick, l.id, noone, l.name, l.at, l.type});
        }
    }
    for (const size_t i : doors)
    {
        const Blocker& b = sight_.blockers[i];
        // One item in hand is enough to offer the throw, even when the door needs more: a door
        // that takes 3 can be fed as they come.
        if (b.kind == Kind::HouseDoor && b.locked && b.input >= 0 && Held(b.input) > 0 &&
            ThrowsLeft(b.id))
        {
            Target t{Goal::Throw, b.id, b.id, "locked " + b.name, b.at};
            t.item = b.input;
            t.into = Into::Door;
            options.push_back(t);
        }
    }
    Trades(wants, &options);
    Makers(wants, &options);
    if (std::optional<Target> t = Nearest(options))
    {
        return t;
    }
    return ToTrader(options);
}

// When Nearest picks nothing, looks for a trader cut off by a shut but unlocked door, and opens
// that door. Options are tried in list order, and the first door that is shown and can be reached
// wins, not the nearest.
std::optional<Target> Puzzle::ToTrader(const std::vector<Target>& options)
{
    for (const Target& t : options)
    {
        if (t.goal != Goal::Throw || t.into != Into::Trader)
        {
            continue;
        }
        // Across charges for closed pieces instead of stopping at them, so it can find a way that
        // is not yet open. Taking the member straight from the returned Passage keeps that
        // temporary alive until the loop ends.
        for (const size_t i : Across(Reaches({t})).pieces)
        {
            const Blocker& b = sight_.blockers[i];
            if (b.kind == Kind::HouseDoor && b.closed && !b.locked &&
                Seen().Shows(b.handleId.real()))
            {
                const Target open{Goal::Open, b.handleId, b.id, b.name, b.handle};
                if (Steps(open))
                {
                    return open;
                }
            }
        }
    }
    return std::nullopt;
}

// No entry counts as no pulls yet, so a lever starts with its full allowance.
bool Puzzle::PullsLeft(const Value& lever) const
{
    const auto p = pulls_.find(lever.real());
    return p == pulls_.end() || p->second < kPullsPerLever;
}

// Doors, traders and stoves share throws_, keyed by the id thrown at.
bool Puzzle::ThrowsLeft(const Value& at) const
{
    const auto t = throws_.find(at.real());
    return t == throws_.end() || t->second < kThrowsPerTarget;
}

}  // namespace roomwalk::detail
