// The room's puzzle: what it has done and given up, and the choice of the next thing to do.
#include "game/walk/Puzzle.h"

#include "game/walk/Search.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace roomwalk::detail
{

std::variant<Target, std::string> Puzzle::Next(const WalkGrid& grid, Point me)
{
    sight_ = Seen().Pieces(huntersTrade_);
    held_ = Seen().Held();
    unreached_.clear();
    traderAway_ = false;
    const std::optional<Cell> start = grid.Nearest(me);
    if (!start)
    {
        return std::string("the player stands on no free cell at " + Where(me));
    }
    start_ = *start;
    reach_ = grid.From(*start);
    grid_ = &grid;
    pieceAt_ = BlockerCells();
    // The harness's word for the exit to take: where it stands ("by the door on the right"),
    // which the walker goes towards while it has not seen it.
    toExit_ = ExitTargets(exit_).empty() && Seen().Shows(exit_.id)
                  ? std::optional<Point>(Seen().PlaceOf(exit_.id))
                  : std::nullopt;
    columnsShown_.assign(static_cast<size_t>(grid.Across()), false);
    for (int c = 0; c < grid.Across(); ++c)
    {
        for (int r = 0; r < grid.Down() && !columnsShown_[static_cast<size_t>(c)]; ++r)
        {
            columnsShown_[static_cast<size_t>(c)] = Seen().Shown({c, r});
        }
    }
    wayEnd_.reset();
    if (auto t = Choose())
    {
        return *t;
    }
    if (auto t = Explore())
    {
        return *t;
    }
    return Needs();
}

Target Puzzle::Unseen() const
{
    return {Goal::Explore, noone, noone, "the room not yet seen", {-kCell, -kCell}};
}

std::optional<Cell> Puzzle::UnseenBy(Cell c) const
{
    if (!Seen().Shown(c))
    {
        return c;
    }
    // Something stands on a cell beside it that the grid closes and no wall of the room covers:
    // a piece not seen yet.
    for (const Cell& n : {Cell{c.first + 1, c.second}, Cell{c.first - 1, c.second},
                          Cell{c.first, c.second + 1}, Cell{c.first, c.second - 1}})
    {
        if (n.first >= 0 && n.second >= 0 && n.first < grid_->Across() &&
            n.second < grid_->Down() && !Seen().Shown(n) && !grid_->Free(n) &&
            sight_.walls.count(n) == 0)
        {
            return n;
        }
    }
    return std::nullopt;
}

bool Puzzle::ToSee(Cell c, bool along) const
{
    const std::optional<Cell> u = UnseenBy(c);
    if (!u || looked_.count(*u) != 0)
    {
        return false;
    }
    return !along || !columnsShown_.at(static_cast<size_t>(u->first));
}

std::optional<Target> Puzzle::Explore() const
{
    // The cells not shown that the player reaches, or that something not seen closes beside one
    // it reaches: first those of the columns of the grid the view has shown nothing of, which the
    // view shows as the player walks along the room towards them, then the rest, up or down it.
    for (const bool along : {true, false})
    {
        // The cell to stand on and the cell to see; the fewest steps, then the shortest line (the
        // steps go aslant as well).
        std::optional<std::pair<Cell, Cell>> nearest;
        std::pair<int, double> nearestCost;
        const Point me = WalkGrid::Centre(start_);
        for (const auto& [c, n] : reach_.steps)
        {
            if (nearest && !toExit_ && n > nearestCost.first)
            {
                continue;
            }
            if (!ToSee(c, along))
            {
                continue;
            }
            const std::optional<Cell> u = UnseenBy(c);
            // Towards the exit it is to take while it has not seen it: the cell nearest to where it
            // stands, the fewest steps away of those; else the nearest first.
            const std::pair<int, double> cost =
                toExit_ ? std::pair<int, double>{static_cast<int>(
                                                     Distance(*toExit_, WalkGrid::Centre(c))),
                                                 n}
                        : std::pair<int, double>{n, Distance(me, WalkGrid::Centre(c))};
            if (!nearest || cost < nearestCost)
            {
                nearest = std::pair{c, *u};
                nearestCost = cost;
            }
        }
        if (nearest)
        {
            Target t = Unseen();
            t.at = WalkGrid::Centre(nearest->first);
            t.sees = WalkGrid::Centre(nearest->second);
            return t;
        }
    }
    return std::nullopt;
}

void Puzzle::Taken(const Target& t)
{
    if (t.goal == Goal::Explore)
    {
        return;
    }
    ++taken_;
    if (t.goal == Goal::Pull)
    {
        ++pulls_[t.owner.real()];
    }
    else if (t.goal != Goal::Throw)
    {
        Done(t);
    }
}

void Puzzle::Missed(const Target& t, const std::string& why)
{
    missed_.push_back(t.Said() + ": " + why);
    // A cell gone to see and not reached is given up; a piece is done with.
    if (t.goal == Goal::Explore)
    {
        looked_.insert(WalkGrid::Of(t.sees));
        return;
    }
    Done(t);
}

int Puzzle::Spare(double type) const
{
    std::vector<double> slots;
    for (const auto& [held, count] : Seen().slots)
    {
        if (held < 0 || held == type)
        {
            return -1;  // a slot free, or the item's own
        }
        slots.push_back(held);
    }
    std::set<double> taken;
    for (const Blocker& b : sight_.blockers)
    {
        taken.insert(b.input);
        if (b.kind == Kind::Box)
        {
            taken.insert(Value(obj_item_hammer).real());
        }
    }
    for (const Trader& t : sight_.traders)
    {
        taken.insert(t.input);
    }
    for (const Cooking& c : kCookings)
    {
        taken.insert(sight_.stoves.empty() ? -1 : Value(c.from).real());
    }
    for (size_t i = 0; i < slots.size(); ++i)
    {
        if (taken.count(slots[i]) == 0)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Puzzle::Chosen(const Target& t)
{
    tried_.push_back(t.Said());
    if (tried_.size() > kTold)
    {
        tried_.erase(tried_.begin());
    }
}

std::string Puzzle::Needs() const
{
    std::ostringstream out;
    if (exit_.nightGate && Seen().Shows(exit_.id))
    {
        out << "the night gate needs " << Seen().KeysAsked(exit_.id) << " night flowers, "
            << Seen().nightFlowers << " picked";
    }
    else
    {
        out << "the exit's switch is not reached";
    }
    out << " (" << taken_ << " things done, blood flowers " << Seen().bloodFlowers << ")";
    for (const std::string& why : unreached_)
    {
        out << "; " << why;
    }
    for (const std::string& why : missed_)
    {
        out << "; " << why;
    }
    if (!tried_.empty())
    {
        out << "; tried last: " << Join(tried_, ", ");
    }
    return out.str();
}

int Puzzle::GateNeeds() const
{
    if (!exit_.nightGate || !Seen().Shows(exit_.id) || !Seen().Known(exit_.id))
    {
        return 0;
    }
    return std::max(0, Seen().KeysAsked(exit_.id) - Seen().nightFlowers);
}

int Puzzle::ThornsBloom() const
{
    int bloom = 0;
    for (const Volume& thorn : Seen().thorns)
    {
        bloom = std::max(bloom, thorn.bloom);
    }
    return bloom;
}

std::optional<int> Puzzle::Steps(const Target& t, bool villagers) const
{
    std::optional<int> best;
    for (const auto& [c, n] : reach_.steps)
    {
        if ((!best || n < *best) && GoalCell(t, WalkGrid::Centre(c), villagers))
        {
            best = n;
        }
    }
    return best;
}

void Puzzle::NoRoute(const Target& t)
{
    unreached_.push_back(t.Said() + ": no route");
    // A trader walks about and may come back; a villager that stands in the flight of every throw
    // the player could make walks on.
    traderAway_ = traderAway_ || (t.goal == Goal::Throw &&
                                  (t.into == Into::Trader || Steps(t, false).has_value()));
}

std::optional<Target> Puzzle::Nearest(const std::vector<Target>& targets)
{
    std::optional<Target> best;
    int bestSteps = 0;
    for (const Target& t : targets)
    {
        if (Settled(t.id))
        {
            continue;
        }
        const std::optional<int> steps = Steps(t);
        if (!steps)
        {
            NoRoute(t);
        }
        else if (!best || *steps < bestSteps)
        {
            best = t;
            bestSteps = *steps;
        }
    }
    return best;
}

std::vector<Target> Puzzle::FlowerTargets(bool night) const
{
    std::vector<Target> found;
    for (const Flower& f : sight_.flowers)
    {
        if (f.night == night && !Settled(f.handle))
        {
            found.push_back({Goal::Take, f.handle, f.owner, f.name, f.at});
        }
    }
    return found;
}

int Puzzle::Held(double type) const
{
    const auto h = held_.find(type);
    return h == held_.end() ? 0 : h->second;
}

std::optional<Target> Puzzle::Open(const Blocker& b, const std::function<bool(Cell)>& goal,
                                   bool* flowersElsewhere)
{
    switch (b.kind)
    {
        case Kind::HouseDoor:
            return ByHandle(b);
        case Kind::ToggleDoor:
            return Pulls(b, goal);
        case Kind::KeyDoor:
            return KeyFlowers(b, flowersElsewhere);
        case Kind::Box:
            return BreakBox(b);
    }
    return std::nullopt;
}

std::optional<Target> Puzzle::ByHandle(const Blocker& b) const
{
    if (!b.locked && Seen().Shows(b.handleId.real()) && !Settled(b.handleId))
    {
        const Target t{Goal::Open, b.handleId, b.id, b.name, b.handle};
        if (Steps(t))
        {
            return t;
        }
    }
    return std::nullopt;
}

std::optional<Target> Puzzle::KeyFlowers(const Blocker& b, bool* flowersElsewhere)
{
    if (std::optional<Target> t = Nearest(FlowerTargets(b.blue)))
    {
        return t;
    }
    // Too few flowers left loose in the room for the door: the boxes may hold one, and the chests
    // a night button.
    const bool fewLoose = b.blue ? NightSources() < b.keys - Seen().nightFlowers
                                 : BloodSources() < b.keys - Seen().bloodFlowers;
    if (fewLoose)
    {
        int blood = 0;
        if (std::optional<Target> t = HiddenFlowers(b.blue, &blood))
        {
            return t;
        }
        if (blood > Seen().bloodFlowers)
        {
            if (std::optional<Target> t = Nearest(FlowerTargets(false)))
            {
                return t;
            }
        }
    }
    *flowersElsewhere = true;
    return std::nullopt;
}

std::optional<Target> Puzzle::BreakBox(const Blocker& b) const
{
    const double hammer = Value(obj_item_hammer).real();
    if (Held(hammer) > 0 && ThrowsLeft(b.id))
    {
        Target t{Goal::Throw, b.id, b.id, "the box", b.at};
        t.item = hammer;
        t.into = Into::Box;
        if (Steps(t))
        {
            return t;
        }
    }
    return std::nullopt;
}

std::vector<Target> Puzzle::Breaks() const
{
    std::vector<Target> found;
    const double hammer = Value(obj_item_hammer).real();
    for (const Blocker& b : sight_.blockers)
    {
        if (b.kind == Kind::Box && Held(hammer) > 0 && ThrowsLeft(b.id))
        {
            Target t{Goal::Throw, b.id, b.id, "the box", b.at};
            t.item = hammer;
            t.into = Into::Box;
            found.push_back(t);
        }
    }
    return found;
}

int Puzzle::ChestKeys() const
{
    int fewest = 0;
    for (const Chest& c : sight_.chests)
    {
        fewest = fewest == 0 ? c.keys : std::min(fewest, c.keys);
    }
    return fewest;
}

std::optional<Target> Puzzle::Hammer()
{
    const double hammer = Value(obj_item_hammer).real();
    const bool boxes = std::any_of(sight_.blockers.begin(), sight_.blockers.end(),
                                   [](const Blocker& b) { return b.kind == Kind::Box; });
    if (Held(hammer) > 0 || !boxes)
    {
        return std::nullopt;
    }
    std::vector<Target> found;
    for (const Loose& l : sight_.items)
    {
        if (l.type == hammer)
        {
            found.push_back({Goal::Pick, l.id, noone, l.name, l.at, l.type});
        }
    }
    std::optional<Target> t = Nearest(found);
    unreached_.clear();
    return t;
}

int Puzzle::NightSources()
{
    return Seen().nightSources;
}

int Puzzle::BloodSources()
{
    return Seen().bloodSources;
}

std::optional<Target> Puzzle::HiddenFlowers(bool night, int* blood)
{
    if (std::optional<Target> t = NearestOnTheWay(Breaks()))
    {
        return t;
    }
    if (night)
    {
        *blood = std::max(*blood, ChestKeys());
    }
    return std::nullopt;
}

std::optional<Target> Puzzle::EveryFlower()
{
    std::vector<Target> flowers = FlowerTargets(true);
    for (const Target& t : FlowerTargets(false))
    {
        flowers.push_back(t);
    }
    return Nearest(flowers);
}

std::optional<Target> Puzzle::BloodFlowers(int blood)
{
    if (blood > Seen().bloodFlowers)
    {
        return Nearest(FlowerTargets(false));
    }
    return std::nullopt;
}

std::vector<size_t> Puzzle::DoorsToOpen(const Passage& way) const
{
    std::vector<size_t> doors = way.pieces;
    if (use_ == Use::Every)
    {
        for (size_t i = 0; i < sight_.blockers.size(); ++i)
        {
            if (sight_.blockers[i].closed &&
                std::find(doors.begin(), doors.end(), i) == doors.end())
            {
                doors.push_back(i);
            }
        }
    }
    return doors;
}

std::optional<Target> Puzzle::OpenEvery(const std::vector<size_t>& doors,
                                        const std::function<bool(Cell)>& goal)
{
    if (std::optional<Target> t = Nearest(Breaks()))
    {
        return t;
    }
    bool pulled = false;  // the switches are planned once for every door
    for (const size_t i : doors)
    {
        const Blocker& b = sight_.blockers[i];
        bool elsewhere = false;
        if (b.kind == Kind::ToggleDoor && pulled)
        {
            continue;
        }
        pulled |= b.kind == Kind::ToggleDoor;
        std::optional<Target> t =
            b.kind == Kind::ToggleDoor ? Pulls(b, goal, true) : Open(b, goal, &elsewhere);
        if (t && Steps(*t))
        {
            return t;
        }
    }
    unreached_.clear();
    return std::nullopt;
}

std::optional<Target> Puzzle::OpenOnTheWay(const Passage& way,
                                           const std::function<bool(Cell)>& goal,
                                           std::optional<size_t>* flowerDoor)
{
    bool flowersElsewhere = false;
    for (const size_t i : way.pieces)
    {
        const Blocker& b = sight_.blockers[i];
        if (std::optional<Target> t = Open(b, goal, &flowersElsewhere))
        {
            return t;
        }
        if (flowersElsewhere && !*flowerDoor)
        {
            *flowerDoor = i;
        }
        unreached_.push_back(b.name + " at " + Where(b.at) + " stands closed in the way" +
                             (b.locked ? " (locked, " + std::to_string(b.needs) + " of " +
                                             NameOf(b.input) + " to give)"
                                       : ""));
    }
    return std::nullopt;
}

std::optional<Target> Puzzle::DoorToTheHand()
{
    std::vector<Target> doors;
    for (const Blocker& b : sight_.blockers)
    {
        if (b.kind == Kind::HouseDoor && b.closed && !b.locked && Seen().Shows(b.handleId.real()))
        {
            doors.push_back({Goal::Open, b.handleId, b.id, b.name, b.handle});
        }
    }
    const std::vector<std::string> noted = unreached_;
    std::optional<Target> door = Nearest(doors);
    unreached_ = noted;
    return door;
}

std::optional<Target> Puzzle::NightLevers()
{
    if (const std::optional<double> night = Seen().nightTarget; !night || *night >= 1)
    {
        return std::nullopt;
    }
    const auto darkens = [](double t) { return Seen().Darkens(t); };
    std::vector<Target> levers;
    for (const Lever& l : sight_.levers)
    {
        const Target pull{Goal::Pull, l.handle, l.id, "the lever that brings the night", l.at};
        if (!l.targets.empty() && std::all_of(l.targets.begin(), l.targets.end(), darkens) &&
            PullsLeft(l.id) && Steps(pull))
        {
            levers.push_back(pull);
        }
    }
    if (std::optional<Target> lever = Nearest(levers))
    {
        return lever;
    }
    // A room that one of its levers brings to night, none of those pulled doing so: the levers
    // not yet pulled are tried.
    return Seen().nightLever ? Untried("for the night, a lever not yet pulled") : std::nullopt;
}

std::optional<Target> Puzzle::Choose()
{
    std::optional<Target> t = ChooseOnTheWay();
    // Bringing the room's dangers, with nothing left on the way but the exit, the blood flowers
    // that the thorns bloom at: the way to the exit passes the thorns open.
    const bool exitNext = t && (t->goal == Goal::Gate || t->goal == Goal::Box);
    if (use_ == Use::Night && exitNext)
    {
        if (std::optional<Target> flower = BloodFlowers(ThornsBloom()))
        {
            return flower;
        }
    }
    if (use_ == Use::Night && exitNext)
    {
        if (std::optional<Target> lever = NightLevers())
        {
            return lever;
        }
    }
    return t;
}

std::optional<Target> Puzzle::ChooseGoals(std::vector<Target>* goals, int* blood)
{
    // The goal: the exit once its gate is open, else the night flowers it asks for.
    const std::vector<Target> exits = ExitTargets(exit_);
    const int gate = GateNeeds();
    *goals = gate > 0 ? FlowerTargets(true) : exits;
    if (gate > 0)
    {
        if (std::optional<Target> t = Nearest(*goals))
        {
            return t;
        }
        if (NightSources() < gate)
        {
            wayEnd_ = Across(Reaches(exits)).end;
            if (std::optional<Target> t = HiddenFlowers(true, blood))
            {
                return t;
            }
        }
    }
    if (std::optional<Target> t = BloodFlowers(*blood))
    {
        return t;
    }
    // The exit not seen yet, or none of the night flowers its gate asks for: the way to what
    // the screen has not shown, through the pieces that stand in it.
    if (goals->empty())
    {
        // A night gate not seen yet asks for night flowers all the same: those seen are picked
        // before the rest of the room is looked for.
        if (exit_.nightGate && !Seen().Known(exit_.id))
        {
            if (std::optional<Target> t = Nearest(FlowerTargets(true)))
            {
                return t;
            }
        }
        *goals = {Unseen()};
    }
    if (goals->empty())
    {
        unreached_.push_back(gate > 0
                                 ? "no night flower is left for the gate"
                                 : "the exit is not seen, or has no switch the player walks into");
    }
    return std::nullopt;
}

Puzzle::Passage Puzzle::WayTo(const std::vector<Target>& goals,
                              std::function<bool(Cell)>* goal) const
{
    const bool exploring = goals.front().goal == Goal::Explore;
    // Exploring: what the view has shown nothing of along the room first, then the rest.
    *goal = exploring ? std::function<bool(Cell)>([this](Cell c) { return ToSee(c, true); })
                      : Reaches(goals);
    Passage way = Across(*goal);
    if (exploring && way.cost < 0)
    {
        *goal = [this](Cell c) { return ToSee(c, false); };
        way = Across(*goal);
    }
    return way;
}

std::optional<Target> Puzzle::ForItemsNothingGives()
{
    if (std::optional<Target> t = Explore())
    {
        return t;
    }
    if (std::optional<Target> t = NearestOnTheWay(Breaks()))
    {
        return t;
    }
    return BloodFlowers(ChestKeys());
}

std::optional<Target> Puzzle::UseOnTheWay(const Passage& way, const std::function<bool(Cell)>& goal,
                                          int* blood)
{
    const std::vector<size_t> doors = DoorsToOpen(way);
    if (std::optional<Target> t = UseItems(doors, blood))
    {
        return t;
    }
    // Every closed piece opened, where every one is: the doors to the hand, the switched
    // doors by their levers, the boxes with a held hammer.
    if (use_ == Use::Every)
    {
        if (std::optional<Target> t = OpenEvery(doors, goal))
        {
            return t;
        }
    }
    return BloodFlowers(*blood);
}

Puzzle::Along Puzzle::AtTheGoals(const std::vector<Target>& goals)
{
    if (goals.front().goal == Goal::Explore)
    {
        return {Along::Then::Take, Explore()};
    }
    if (std::optional<Target> t = Nearest(goals))
    {
        return {Along::Then::Take, t};
    }
    unreached_.push_back(goals.front().Said() + ": not reached from " +
                         Where(WalkGrid::Centre(start_)));
    return {};
}

Puzzle::Along Puzzle::PastThePieces(const Passage& way, const std::function<bool(Cell)>& goal,
                                    std::vector<Target>* goals)
{
    std::optional<size_t> flowerDoor;
    if (std::optional<Target> t = OpenOnTheWay(way, goal, &flowerDoor))
    {
        return {Along::Then::Take, t};
    }
    if (lacksItems_)
    {
        if (std::optional<Target> t = ForItemsNothingGives())
        {
            return {Along::Then::Take, t};
        }
    }
    // The flowers a key door counts lie behind another piece: the way to them.
    if (flowerDoor)
    {
        std::vector<Target> flowers = FlowerTargets(sight_.blockers[*flowerDoor].blue);
        if (!flowers.empty())
        {
            *goals = flowers;
            return {Along::Then::Again, std::nullopt};
        }
    }
    return {};
}

Puzzle::Along Puzzle::AlongTheWay(std::vector<Target>* goals, int* blood)
{
    const bool exploring = goals->front().goal == Goal::Explore;
    std::function<bool(Cell)> goal;
    const Passage way = WayTo(*goals, &goal);
    wayEnd_ = way.end;
    if (way.cost < 0)
    {
        unreached_.push_back("no way to " +
                             (exploring ? goals->front().what : goals->front().Said()) +
                             " even through the room's doors");
        return {};
    }
    if (std::optional<Target> t = UseOnTheWay(way, goal, blood))
    {
        return {Along::Then::Take, t};
    }
    if (way.pieces.empty())
    {
        return AtTheGoals(*goals);
    }
    return PastThePieces(way, goal, goals);
}

std::optional<Target> Puzzle::ChooseOnTheWay()
{
    const bool every = use_ == Use::Flowers || use_ == Use::Every;
    // The flowers first where every one is taken.
    if (every)
    {
        if (std::optional<Target> t = EveryFlower())
        {
            return t;
        }
    }
    if (std::optional<Target> t = Hammer())
    {
        return t;
    }
    std::vector<Target> goals;
    int blood = 0;
    if (std::optional<Target> t = ChooseGoals(&goals, &blood))
    {
        return t;
    }
    if (goals.empty())
    {
        return std::nullopt;
    }
    // What stands in the way, the pieces the cheapest way passes: what opens the first that
    // can be opened now, after the items the locked doors among them take.
    for (int depth = 0; depth < 4; ++depth)
    {
        const Along along = AlongTheWay(&goals, &blood);
        if (along.then == Along::Then::Take)
        {
            return along.target;
        }
        if (along.then == Along::Then::Stop)
        {
            break;
        }
    }
    // Nothing on the way opens now: a closed door in reach that opens to the hand may lead to
    // what does (a lever behind it).
    return DoorToTheHand();
}

}  // namespace roomwalk::detail
