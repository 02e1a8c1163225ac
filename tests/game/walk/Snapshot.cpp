// The snapshot, filled from the game: the one file of the walker that reads the game's
// instances, variables, collisions and the runner's state.
#include "game/walk/Snapshot.h"

#include "game/core/Creatures.h"
#include "game/core/Game.h"
#include "game/walk/Hunters.h"
#include "game/walk/Pieces.h"
#include "game/walk/Targets.h"
#include "wadgen/GameFile.h"

#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Records.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace roomwalk
{

using namespace game;
using namespace detail;

namespace
{

Snapshot snapshot;

double Num(const Value& id, Var var)
{
    return of(id)[var].get().real();
}

// A variable of the instance, or `otherwise` when it has none.
Value VarOr(const Value& id, Var var, const Value& otherwise)
{
    const Slot slot = of(id)[var];
    return slot.exists() ? slot.get() : otherwise;
}

Point At(const Value& id)
{
    return {Num(id, "x"_v), Num(id, "y"_v)};
}

Area Box(const Value& id)
{
    return {Num(id, "bbox_left"_v), Num(id, "bbox_top"_v), Num(id, "bbox_right"_v),
            Num(id, "bbox_bottom"_v)};
}

Point BoxCentre(const Value& id)
{
    const Area box = Box(id);
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

std::vector<Cell> BoxCells(const Value& id)
{
    return detail::BoxCells(Box(id));
}

bool Switched(const Value& id)
{
    return variable_instance_exists(id, "activate").truthy() &&
           of(id)["activate"_v].get() == Value(true);
}

std::vector<double> ListOf(const Value& id, Var var)
{
    std::vector<double> out;
    const Value list = VarOr(id, var, Value(-1));
    if (!list.isNumber() || !ds_exists(list, 2).truthy())
    {
        return out;
    }
    const int n = ds_list_size(list).toInt();
    for (int i = 0; i < n; ++i)
    {
        out.push_back(ds_list_find_value(list, i).real());
    }
    return out;
}

// The flowers, night buttons and buds, by their handles.
void LookAtFlowers(Sight& s)
{
    for (Inst h : with(obj_item_handle))
    {
        const Value owner = h["target_id"_v].get();
        if (!instance_exists(owner).truthy())
        {
            continue;
        }
        const Value object = of(owner)["object_index"_v].get();
        const bool night = IsA(object, {obj_nightFlower, obj_nightButton});
        if (night || IsA(object, {obj_bloodFlower}))
        {
            s.flowers.push_back({h["id"_v].get(),
                                 owner,
                                 {h["x"_v].get().real(), h["y"_v].get().real()},
                                 night,
                                 NameOf(object)});
        }
    }
}

// The items lying still, and the sacks through what they hold.
void LookAtItems(Sight& s)
{
    for (Inst i : with(obj_item_parent))
    {
        const Value id = i["id"_v].get();
        if (VarOr(id, "move_speed"_v, Value(0)) > Value(kRestingSpeed))
        {
            continue;  // in flight
        }
        const Value object = i["object_index"_v].get();
        Loose item{id, object.real(), 1, At(id), NameOf(object)};
        if (IsA(object, {obj_item_sack}))
        {
            item.type = asset_get_index(VarOr(id, "item_name"_v, Value("noone"))).real();
            item.count = VarOr(id, "item_numb"_v, Value(1)).toInt();
            item.name = "a sack of " + NameOf(item.type);
            // A sack is picked up through its handle, high above it, and through no other.
            const Value handle = VarOr(id, "handle_id"_v, Value(noone));
            if (instance_exists(handle).truthy())
            {
                item.at = At(handle);
            }
        }
        if (item.type >= 0)
        {
            s.items.push_back(item);
        }
    }
}

// The house doors, whose leaves are pieces of their own.
void LookAtHouseDoors(Sight& s, std::set<double>& pieces)
{
    for (Inst d : with(obj_door_parent))
    {
        const Value id = d["id"_v].get();
        Blocker b;
        b.kind = Kind::HouseDoor;
        b.id = id;
        b.name = NameOf(d["object_index"_v].get());
        b.at = At(id);
        b.handleId = VarOr(id, "handle_id"_v, Value(noone));
        b.handle = {b.at.x, b.at.y - kHandRise};
        b.closed = !d["isDoorOpen"_v].get().truthy();
        b.locked = d["lock"_v].get().truthy();
        b.input = d["input_item"_v].get().real();
        b.needs = d["item_change_limit"_v].get().toInt() - d["item_changed_numb"_v].get().toInt();
        b.cells = CellsOf(b.at.x - 120, b.at.y - 10, b.at.x + 120, b.at.y + 10);
        // Its leaves are walls of its own, which it slides out of the doorway.
        for (const Var leaf : {"door_left"_v, "door_right"_v})
        {
            pieces.insert(VarOr(id, leaf, Value(noone)).real());
        }
        s.blockers.push_back(b);
    }
}

// The toggle doors, closed while their controllers are switched.
void LookAtToggleDoors(Sight& s, std::set<double>& pieces)
{
    for (const Obj controller : {obj_toggleDoor_h_controller, obj_toggleDoor_v_controller})
    {
        for (Inst t : with(controller))
        {
            const Value id = t["id"_v].get();
            const Value body = t["door_id"_v].get();
            Blocker b;
            b.kind = Kind::ToggleDoor;
            b.id = id;
            b.name = NameOf(controller);
            b.at = At(id);
            b.closed = Switched(id);
            s.switched[id.real()] = b.closed;
            b.cells = instance_exists(body).truthy() ? BoxCells(body) : BoxCells(id);
            if (instance_exists(body).truthy())
            {
                pieces.insert(body.real());
            }
            s.blockers.push_back(b);
        }
    }
}

// The key doors and the chests, on the room's flowers.
void LookAtKeyDoors(Sight& s, std::set<double>& pieces)
{
    for (Inst k : with(obj_magicDoor_parent))
    {
        const Value id = k["id"_v].get();
        pieces.insert(id.real());
        const bool blue = k["key_type"_v].get() == Value("blue");
        const int keys = k["key_numb"_v].get().toInt();
        if (k["object_index"_v].get() == Value(obj_chest))
        {
            s.chests.push_back({id, BoxCentre(id), keys});
            continue;
        }
        Blocker b;
        b.kind = Kind::KeyDoor;
        b.id = id;
        b.name = NameOf(k["object_index"_v].get());
        b.at = BoxCentre(id);
        b.blue = blue;
        b.keys = keys;
        b.cells = BoxCells(id);
        s.blockers.push_back(b);
    }
}

// The wood boxes still standing.
void LookAtBoxes(Sight& s, std::set<double>& pieces)
{
    for (Inst w : with(obj_woodBox))
    {
        const Value id = w["id"_v].get();
        pieces.insert(id.real());
        Blocker b;
        b.kind = Kind::Box;
        b.id = id;
        b.name = "obj_woodBox";
        b.at = BoxCentre(id);
        b.cells = BoxCells(id);
        s.blockers.push_back(b);
    }
}

// The levers, by their handles, and what each drives as learned by pulling it (`links`; all
// of it for a player who knows the room).
void LookAtLevers(Sight& s, const std::map<double, std::vector<double>>& links, bool knowsAll)
{
    for (Inst l : with(obj_lever))
    {
        const Value id = l["id"_v].get();
        const Value handle = VarOr(id, "handle_id"_v, Value(noone));
        if (!instance_exists(handle).truthy())
        {
            continue;
        }
        const auto learned = links.find(id.real());
        Lever lever;
        lever.id = id;
        lever.handle = handle;
        lever.at = At(handle);
        lever.pulled = knowsAll || learned != links.end();
        if (lever.pulled)
        {
            lever.targets = knowsAll ? ListOf(id, "activate_inst_list"_v) : learned->second;
        }
        for (const double t : lever.targets)
        {
            lever.spawns |=
                instance_exists(t).truthy() && IsA(of(t)["object_index"_v].get(), {obj_foxSpowner});
            s.switched[t] = Switched(t);
        }
        s.levers.push_back(lever);
    }
}

// The AND gates of the toggle signs.
void LookAtAndGates(Sight& s)
{
    for (Inst g : with(obj_toggleSign_controller))
    {
        const Value id = g["id"_v].get();
        AndGate gate{ListOf(id, "input_inst_list"_v), g["activate_inst"_v].get().real()};
        for (const double t : gate.inputs)
        {
            s.switched[t] = Switched(t);
        }
        if (instance_exists(gate.output).truthy())
        {
            s.switched[gate.output] = Switched(gate.output);
        }
        s.gates.push_back(gate);
    }
}

// The villagers that trade, and the hunters that keep their trades when `huntersTrade`.
void LookAtTraders(Sight& s, bool huntersTrade)
{
    for (Inst v : with(Value(-3)))  // all: the traders are villagers of several families
    {
        const Value id = v["id"_v].get();
        if (!variable_instance_exists(id, "return_item").truthy() ||
            !variable_instance_exists(id, "input_item").truthy() ||
            !variable_instance_exists(id, "item_change_limit").truthy() ||
            IsA(v["object_index"_v].get(), {obj_door_parent}) ||
            (!huntersTrade && IsHunter(v["object_index"_v].get())))
        {
            continue;
        }
        const Value input = v["input_item"_v].get();
        const Value output = v["return_item"_v].get();
        if (input == Value(noone) || output == Value(noone) || input < Value(0) ||
            output < Value(0))
        {
            continue;
        }
        const int limit = std::max(1, v["item_change_limit"_v].get().toInt());
        const int made = VarOr(id, "item_changed_numb"_v, Value(0)).toInt();
        s.traders.push_back({id,
                             {Num(id, "x"_v), Num(id, "y"_v) - kTradeRise},
                             input.real(),
                             output.real(),
                             std::max(1, limit - made),
                             NameOf(v["object_index"_v].get())});
    }
}

// A lit stove burns what its fire volume meets: the part of the volume beside the stove's
// own box (a wall), above its foot (a stove may stand on the floor's wall), is where an item
// thrown meets it.
void LookAtStoves(Sight& s)
{
    for (Inst st : with(obj_stove))
    {
        if (st["fire"_v].get() != Value(true))
        {
            continue;
        }
        const Value id = st["id"_v].get();
        const Value fire =
            instance_nearest(Num(id, "x"_v), Num(id, "y"_v) - kFireRise, obj_fireCollition);
        if (fire == Value(noone))
        {
            continue;
        }
        const double left = std::max(Num(fire, "bbox_left"_v), Num(id, "bbox_right"_v));
        const double right = Num(fire, "bbox_right"_v);
        const double top = Num(fire, "bbox_top"_v);
        const double bottom = std::min(Num(fire, "bbox_bottom"_v), Num(id, "bbox_bottom"_v));
        s.stoves.push_back({id, left < right && top < bottom
                                    ? Point{(left + right) / 2, (top + bottom) / 2}
                                    : BoxCentre(fire)});
    }
}

// The item spawners that have items to give.
void LookAtSpawners(Sight& s)
{
    for (Inst sp : with(obj_itemSpowner))
    {
        const Value id = sp["id"_v].get();
        if (VarOr(id, "activate_limit"_v, Value(0)) > Value(0))
        {
            s.spawners.push_back({id, VarOr(id, "item"_v, Value(noone)).real()});
        }
    }
}

// The cells that walls other than the pieces cover.
void LookAtWalls(Sight& s, const std::set<double>& pieces)
{
    for (Inst w : with(obj_wall))
    {
        const Value id = w["id"_v].get();
        if (pieces.count(id.real()) == 0)
        {
            for (const Cell& c : BoxCells(id))
            {
                s.walls.insert(c);
            }
        }
    }
}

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

std::vector<Volume> VolumesOf(Obj type)
{
    std::vector<Volume> found;
    for (Inst v : with(type))
    {
        const Value id = v["id"_v].get();
        found.push_back({id.real(), Box(id)});
    }
    return found;
}

std::vector<Volume> Covers()
{
    std::vector<Volume> covers;
    for (Inst h : with(obj_hideCollision))
    {
        Volume v;
        v.id = h["id"_v].get().real();
        v.box = {h["bbox_left"_v].get().real(), h["bbox_top"_v].get().real(),
                 h["bbox_right"_v].get().real(), h["bbox_bottom"_v].get().real()};
        const Value owner = h["target_id"_v].get();
        v.owner = owner.real();
        v.crab = instance_exists(owner).truthy() &&
                 of(owner)["object_index"_v].get() == Value(obj_npc_grassCrab);
        covers.push_back(v);
    }
    return covers;
}

std::vector<Volume> Waters()
{
    return VolumesOf(obj_water_slowCollition);
}

std::vector<Volume> Thorns()
{
    std::vector<Volume> thorns;
    for (Inst t : with(obj_thornFlower))
    {
        const Value id = t["id"_v].get();
        Volume v{id.real(), Box(id)};
        v.bloom = t["bloomNumb"_v].get().toInt();
        thorns.push_back(v);
    }
    return thorns;
}

std::vector<Volume> NightGates()
{
    return VolumesOf(obj_nightDoor);
}

std::vector<Volume> Breakables()
{
    return VolumesOf(obj_wall_breakable);
}

std::vector<Volume> SwitchBoxes()
{
    std::vector<Volume> boxes;
    for (Inst b : with(obj_trigerBox))
    {
        const Value id = b["id"_v].get();
        Volume v{id.real(), Box(id)};
        v.switches = b["activate_inst"_v].get().real();
        boxes.push_back(v);
    }
    return boxes;
}

std::vector<Sighting> Villagers()
{
    std::vector<Sighting> villagers;
    for (const Obj type : kVillagers)
    {
        for (Inst v : with(type))
        {
            Sighting one;
            one.id = v["id"_v].get().real();
            one.at = {v["x"_v].get().real(), v["y"_v].get().real()};
            villagers.push_back(one);
        }
    }
    return villagers;
}

std::optional<double> NightTarget()
{
    if (!instance_exists(obj_light_manager).truthy())
    {
        return std::nullopt;
    }
    return of(obj_light_manager)["target_shadow_alpha"_v].get().real();
}

int BloodSources()
{
    int sources = 0;
    for (Inst h : with(obj_item_handle))
    {
        const Value owner = h["target_id"_v].get();
        sources += instance_exists(owner).truthy() &&
                           IsA(of(owner)["object_index"_v].get(), {obj_bloodFlower})
                       ? 1
                       : 0;
    }
    return sources;
}

// The kinds of the room's pieces (game/walk/Pieces.h), their handles and the exits'.
const std::initializer_list<Obj> kPieceKinds = {obj_item_handle,
                                                obj_item_parent,
                                                obj_door_parent,
                                                obj_toggleDoor_h_controller,
                                                obj_toggleDoor_v_controller,
                                                obj_magicDoor_parent,
                                                obj_woodBox,
                                                obj_lever,
                                                obj_stove,
                                                obj_itemSpowner,
                                                obj_trigerBox,
                                                obj_nightDoor};

// The room the snapshot's memory of the screen belongs to: the room and its player (one made
// again, on a restart, finds the room as it began).
std::pair<double, double> shownIn{-1, -1};
// The view of the frame before in that room, and whether the camera has come to rest there since
// the room began: the camera glides in from the side over a room's first frames, and what it
// sweeps past meanwhile is not looked at.
// (A camera that never rests is taken as at rest after kGlideFrames.)
std::optional<View> viewBefore;
int glided = 0;
bool knowsTheRoom = false;
std::map<double, bool> leversWere;  // each lever's switch in the frame before
constexpr double kSettled = 2;      // pixels the view moves from one frame to the next at rest
constexpr int kGlideFrames = 60;

// A room, a player or a room's size other than the memory's own: the memory begins anew, with
// nothing shown and the camera not yet at rest.
void BeginMemory(Snapshot& s, const std::pair<double, double>& room, int across, int down)
{
    if (room != shownIn || s.shownAcross != across ||
        s.shownCells.size() != static_cast<size_t>(std::max(0, across * down)))
    {
        shownIn = room;
        s.shown.clear();
        s.piecesShown = 0;
        s.shownAcross = across;
        s.shownCells.assign(static_cast<size_t>(std::max(0, across * down)), false);
        viewBefore.reset();
        glided = 0;
        s.links.clear();
        leversWere.clear();
        s.viewSettled = false;
    }
}

// The view looked at this frame: the view, which is looked at once the camera has come to rest,
// or the whole room for a player who knows it.
View ViewLooked(Snapshot& s)
{
    View v = s.view;
    s.viewSettled = s.viewSettled || ++glided > kGlideFrames ||
                    (viewBefore && std::abs(v.left - viewBefore->left) < kSettled &&
                     std::abs(v.top - viewBefore->top) < kSettled);
    viewBefore = v;
    if (knowsTheRoom)
    {
        // A player who knows the room sees it whole from its first frame.
        v = {0, 0, global["room_width"_v].get().real(), global["room_height"_v].get().real()};
        s.viewSettled = true;
    }
    return v;
}

// The instances the view `v` shows, their origins or their boxes in it, join those shown.
void RememberInstances(Snapshot& s, const View& v)
{
    for (Inst i : with(Value(-3)))  // all
    {
        const double id = i["id"_v].get().real();
        if (s.shown.count(id) != 0)
        {
            continue;
        }
        const Area box{i["bbox_left"_v].get().real(), i["bbox_top"_v].get().real(),
                       i["bbox_right"_v].get().real(), i["bbox_bottom"_v].get().real()};
        const bool drawn = box.right > box.left && box.bottom > box.top;
        if (v.Holds({i["x"_v].get().real(), i["y"_v].get().real()}) || (drawn && box.Meets(v)))
        {
            s.shown.insert(id);
            s.piecesShown += IsA(i["object_index"_v].get(), kPieceKinds) ? 1 : 0;
        }
    }
}

// The cells of the room (`across` by `down`) that the view `v` meets join those shown.
void RememberCells(Snapshot& s, const View& v, int across, int down)
{
    const int left = std::max(0, static_cast<int>(std::floor(v.left / kCell)));
    const int top = std::max(0, static_cast<int>(std::floor(v.top / kCell)));
    const int right = std::min(across - 1, static_cast<int>(std::ceil(v.right / kCell)));
    const int bottom = std::min(down - 1, static_cast<int>(std::ceil(v.bottom / kCell)));
    for (int r = top; r <= bottom; ++r)
    {
        for (int c = left; c <= right; ++c)
        {
            const Point middle = WalkGrid::Centre({c, r});
            const Area cell{middle.x - kCell / 2, middle.y - kCell / 2, middle.x + kCell / 2,
                            middle.y + kCell / 2};
            if (cell.Meets(v))
            {
                s.shownCells[static_cast<size_t>(r * across + c)] = true;
            }
        }
    }
}

// What the view shows this frame joins what it showed before in the room.
void Remember(Snapshot& s)
{
    const std::pair<double, double> room{global["room"_v].get().real(), s.player};
    const int across = static_cast<int>(global["room_width"_v].get().real() / kCell);
    const int down = static_cast<int>(global["room_height"_v].get().real() / kCell);
    BeginMemory(s, room, across, down);
    const View v = ViewLooked(s);
    if (!s.viewSettled)
    {
        return;
    }
    RememberInstances(s, v);
    RememberCells(s, v, across, down);
}

// Whether a lever of the room drives a piece that darkens it when switched.
bool NightLever(const Snapshot& s)
{
    for (Inst l : with(obj_lever))
    {
        const std::vector<double> targets = ListOf(l["id"_v].get(), "activate_inst_list"_v);
        if (std::any_of(targets.begin(), targets.end(), [&](double t) { return s.Darkens(t); }))
        {
            return true;
        }
    }
    return false;
}

// A lever whose switch flipped since the frame before was pulled: the pieces it drives flipped
// with it, and are learned as its links.
void LearnLinks(Snapshot& s)
{
    for (Inst l : with(obj_lever))
    {
        const Value id = l["id"_v].get();
        const bool on = Switched(id);
        const auto was = leversWere.find(id.real());
        if (was != leversWere.end() && was->second != on)
        {
            s.links[id.real()] = ListOf(id, "activate_inst_list"_v);
        }
        leversWere[id.real()] = on;
    }
}

// Whether the player sees a piece that a lever drove flip: the screen has shown it or the door
// it keeps, or it acts where the player sees it act (the darkness it adds, what a spawner makes).
bool SeenFlip(const Snapshot& seen, const Sight& s, double id)
{
    if (seen.Known(id) || std::any_of(s.blockers.begin(), s.blockers.end(),
                                      [&](const Blocker& b) { return b.id.real() == id; }))
    {
        return true;
    }
    return instance_exists(id).truthy() &&
           IsA(of(id)["object_index"_v].get(), {obj_shadowAdd, obj_foxSpowner, obj_itemSpowner});
}

// The pieces of the sight that the screen has not shown yet are left out: a flower by its
// handle or its plant, a lever by itself or its handle, a door or box by itself or a cell it
// stands on.
void KeepShown(const Snapshot& seen, Sight& s)
{
    const auto known = [&](const Value& id) { return seen.Known(id.real()); };
    std::erase_if(s.flowers, [&](const Flower& f) { return !known(f.handle) && !known(f.owner); });
    std::erase_if(s.items, [&](const Loose& l) { return !known(l.id); });
    std::erase_if(s.blockers, [&](const Blocker& b) {
        return !known(b.id) && std::none_of(b.cells.begin(), b.cells.end(),
                                            [&](const Cell& c) { return seen.Shown(c); });
    });
    std::erase_if(s.levers, [&](const Lever& l) { return !known(l.id) && !known(l.handle); });
    for (Lever& l : s.levers)
    {
        std::erase_if(l.targets, [&](double t) { return !SeenFlip(seen, s, t); });
    }
    std::erase_if(s.traders, [&](const Trader& t) { return !known(t.id); });
    std::erase_if(s.chests, [&](const Chest& c) { return !known(c.id); });
    std::erase_if(s.stoves, [&](const Stove& st) { return !known(st.id); });
    std::erase_if(s.spawners, [&](const Spawner& sp) { return !known(sp.id); });
}

int NightSources()
{
    int sources = instance_number(obj_nightFlower).toInt();
    for (Inst b : with(obj_nightButton))
    {
        sources += instance_exists(b["light"_v].get()).truthy() ? 1 : 0;
    }
    return sources;
}

}  // namespace

bool Snapshot::Shown(std::pair<int, int> cell) const
{
    const auto [c, r] = cell;
    const size_t at = static_cast<size_t>(r * shownAcross + c);
    return c >= 0 && r >= 0 && c < shownAcross && at < shownCells.size() && shownCells[at];
}

void KnowTheRoom(bool knows)
{
    knowsTheRoom = knows;
}

const Snapshot& Seen()
{
    return snapshot;
}

void SeeFrame()
{
    Snapshot& s = snapshot;
    s.roomName = room_get_name(global["room"_v].get()).text();
    s.playing = instance_exists(obj_player).truthy();
    s.textBox = instance_exists(obj_gui_textBox).truthy();
    s.nightFlowers = global["nightFlower"_v].get().toInt();
    s.bloodFlowers = global["bloodFlower"_v].get().toInt();
    s.chosen = global["inven_index"_v].get().toInt();
    s.covers = Covers();
    s.waters = Waters();
    s.thorns = Thorns();
    s.nightGates = NightGates();
    s.breakables = Breakables();
    s.switchBoxes = SwitchBoxes();
    s.villagers = Villagers();
    s.nightTarget = NightTarget();
    s.nightLever = NightLever(s);
    s.nightSources = NightSources();
    s.bloodSources = BloodSources();
    s.slots.clear();
    const Value list = global["item_list"_v];
    const int n = ds_list_size(list).toInt();
    for (int i = 0; i < n; ++i)
    {
        const Value slot = ds_list_find_value(list, i);
        const Value name = ds_map_find_value(slot, "name");
        s.slots.emplace_back(name == Value("noone") ? -1.0 : asset_get_index(name).real(),
                             ds_map_find_value(slot, "numb").toInt());
    }
    if (!s.playing)
    {
        return;
    }
    const Value player = instance_find(obj_player, 0);
    s.player = player.real();
    s.at = At(player);
    s.body = Box(player);
    s.hp = Num(player, "hp"_v);
    s.hidden = Num(player, "detection_scale"_v) <= 0;
    for (Inst p : with(obj_player))
    {
        s.pointer = {p["mouse_x"_v].get().real(), p["mouse_y"_v].get().real()};
    }
    s.view = ViewNow(s.at);
    Remember(s);
    LearnLinks(s);
}

std::map<double, int> Snapshot::Held() const
{
    std::map<double, int> held;
    for (const auto& [type, count] : slots)
    {
        if (type >= 0 && count > 0)
        {
            held[type] += count;
        }
    }
    return held;
}

int Snapshot::SlotOf(double type) const
{
    for (size_t i = 0; i < slots.size(); ++i)
    {
        if (slots[i].first == type && slots[i].second > 0)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Sight Snapshot::Pieces(bool huntersTrade) const
{
    Sight s;
    std::set<double> pieces;
    LookAtFlowers(s);
    LookAtItems(s);
    LookAtHouseDoors(s, pieces);
    LookAtToggleDoors(s, pieces);
    LookAtKeyDoors(s, pieces);
    LookAtBoxes(s, pieces);
    LookAtLevers(s, links, knowsTheRoom);
    LookAtAndGates(s);
    LookAtTraders(s, huntersTrade);
    LookAtStoves(s);
    LookAtSpawners(s);
    LookAtWalls(s, pieces);
    KeepShown(*this, s);
    return s;
}

std::vector<Sighting> Snapshot::InSight(Obj kind) const
{
    std::vector<Sighting> seen;
    if (!playing)
    {
        return seen;
    }
    for (Inst c : with(kind))
    {
        const Point at{c["x"_v].get().real(), c["y"_v].get().real()};
        if (!Sees(at))
        {
            continue;
        }
        Sighting now;
        now.id = c["id"_v].get().real();
        now.object = static_cast<int32_t>(c["object_index"_v].get().real());
        now.at = at;
        now.facesLeft = c["image_xscale"_v].get().real() < 0;
        now.sprite = c["sprite_index"_v].get().real();
        now.image = c["image_index"_v].get().real();
        now.animation = skeleton_animation_get().text();
        seen.push_back(now);
    }
    return seen;
}

double Falloff::Loudness(double distance) const
{
    return std::max(0.0,
                    1 - factor * (std::min(distance, maximum) - reference) / (maximum - reference));
}

double Falloff::DistanceOf(double loudness) const
{
    return reference + (1 - loudness) * (maximum - reference) / factor;
}

std::vector<Sound> Snapshot::Hears(Obj kind) const
{
    std::vector<Sound> sounds;
    const runner::AudioListener* listener = runner::Audio_Listener();
    const Point ear = listener != nullptr ? Point{listener->x, listener->y} : at;
    for (Inst c : with(kind))
    {
        const Value id = c["id"_v].get();
        const Value emitter = VarOr(id, "sfx_footSteps_emitter"_v, Value(noone));
        if (!emitter.isNumber() || !runner::Audio_EmitterExists(emitter.toInt()))
        {
            continue;
        }
        const runner::AudioEmitter* e = runner::Audio_GetEmitter(emitter.toInt());
        const Falloff falloff{e->falloffReference, e->falloffMaximum, e->falloffFactor};
        const double dx = e->x - ear.x;
        const double dy = e->y - ear.y;
        const double far = std::hypot(dx, dy);
        const double loudness = falloff.Loudness(far);
        if (loudness > 0)
        {
            sounds.push_back({id.real(), far > 0 ? Point{dx / far, dy / far} : Point{}, loudness});
        }
    }
    return sounds;
}

std::vector<Sighting> Snapshot::Lights(Obj kind) const
{
    std::vector<Sighting> lights;
    for (Inst c : with(kind))
    {
        Sighting light;
        light.id = c["id"_v].get().real();
        light.object = static_cast<int32_t>(c["object_index"_v].get().real());
        light.at = {c["x"_v].get().real(), c["y"_v].get().real()};
        light.angle = c["image_angle"_v].get().real();
        lights.push_back(light);
    }
    return lights;
}

GridCells Snapshot::Grid() const
{
    GridCells g;
    g.id = global["nomal_grid"_v].get().real();
    g.across = static_cast<int>(global["room_width"_v].get().real() / kCell);
    g.down = static_cast<int>(global["room_height"_v].get().real() / kCell);
    g.open = OpenCells(g);
    return g;
}

std::vector<bool> Snapshot::OpenCells(const GridCells& g) const
{
    std::vector<bool> open(static_cast<size_t>(g.across * g.down), false);
    for (int r = 0; r < g.down; ++r)
    {
        for (int c = 0; c < g.across; ++c)
        {
            open[static_cast<size_t>(r * g.across + c)] = mp_grid_get_cell(g.id, c, r) == Value(0);
        }
    }
    return open;
}

bool Snapshot::Shows(double id) const
{
    return instance_exists(id).truthy();
}

Point Snapshot::PlaceOf(double id) const
{
    return At(id);
}

Point Snapshot::CentreOf(double id) const
{
    return BoxCentre(id);
}

Area Snapshot::BoxOf(double id) const
{
    return Box(id);
}

double Snapshot::ObjectOf(double id) const
{
    return of(id)["object_index"_v].get().real();
}

bool Snapshot::DoorOpen(double id) const
{
    return of(id)["isDoorOpen"_v].get().truthy();
}

double Snapshot::TradesMade(double id) const
{
    return VarOr(id, "item_changed_numb"_v, Value(0)).real();
}

int Snapshot::KeysAsked(double id) const
{
    return of(id)["key_numb"_v].get().toInt();
}

double Snapshot::SwitchOf(double id) const
{
    return of(id)["triger_inst"_v].get().real();
}

bool Snapshot::Darkens(double id) const
{
    if (!instance_exists(id).truthy())
    {
        return false;
    }
    const Value type = of(id)["object_index"_v].get();
    if (IsA(type, {obj_toggleFlower}))
    {
        return Switched(id) && VarOr(id, "shadow_alpha_add"_v, Value(0)).real() > 0;
    }
    return IsA(type, {obj_shadowAdd}) && of(id)["is_activated"_v].get() == Value(false) &&
           VarOr(id, "target_shadow_alpha_add"_v, Value(0)).real() > 0;
}

std::string Snapshot::HurtBy() const
{
    const Point me = At(instance_find(obj_player, 0));
    const Value hit = collision_rectangle(me.x - kBodyHalf, me.y - kBodyRise, me.x + kBodyHalf,
                                          me.y - kBodyLow, obj_damage_collision, true, true);
    if (hit == Value(noone))
    {
        return {};
    }
    return NameOf(of(hit)["object_index"_v].get()) + " at " + Where(me);
}

std::string Snapshot::NearestDanger(Point me) const
{
    std::string name = "nothing";
    double nearest = 0;
    for (Inst c : with(Value(-3)))  // all
    {
        const Value object = c["object_index"_v].get();
        const std::string n = NameOf(object);
        const bool harmful = n.rfind("obj_npc_", 0) == 0 || n.find("thorn") != std::string::npos ||
                             n.find("saw") != std::string::npos ||
                             n.find("Trap") != std::string::npos;
        const Point at{c["x"_v].get().real(), c["y"_v].get().real()};
        if (harmful && (name == "nothing" || Distance(at, me) < nearest))
        {
            name = NameOf(object) + " at " + Where(at);
            nearest = Distance(at, me);
        }
    }
    return name;
}

bool Snapshot::Sees(Point p) const
{
    const bool shows = view.left <= p.x && p.x <= view.right && view.top <= p.y &&
                       p.y - kShowsAbove <= view.bottom;
    return shows && (ClearLine({at.x, at.y - kBodyLowRise}, {p.x, p.y - kBodyLowRise}) ||
                     ClearLine({at.x, at.y - kBodyHighRise}, {p.x, p.y - kBodyHighRise}));
}

bool Snapshot::ClearLine(Point a, Point b) const
{
    return roomwalk::ClearLine(a, b);
}

double Snapshot::WallOn(Point a, Point b) const
{
    const Value wall = collision_line(a.x, a.y, b.x, b.y, obj_wall, true, true);
    return wall == Value(noone) ? -1 : wall.real();
}

bool Snapshot::WallAt(Point p) const
{
    return position_meeting(p.x, p.y, obj_wall_unbreakable).truthy();
}

bool ClearLine(Point a, Point b)
{
    return collision_line(a.x, a.y, b.x, b.y, obj_wall, false, true) == Value(noone);
}

int RunningRoom()
{
    return global["room"_v].get().toInt();
}

std::optional<Point> PlayerPlace()
{
    if (!instance_exists(obj_player).truthy())
    {
        return std::nullopt;
    }
    return At(instance_find(obj_player, 0));
}

bool PlayerIs(double id)
{
    return instance_exists(obj_player).truthy() && instance_find(obj_player, 0).real() == id;
}

void SetRoomLeft(int32_t from)
{
    global["room_left"_v] = from;
}

void DarkenRoom()
{
    for (Inst manager : with(obj_light_manager))
    {
        manager["shadow_alpha"_v] = 1;
        manager["target_shadow_alpha"_v] = 1;
    }
}

void ShrinkSurface()
{
    // The frames are drawn at the small window's size: the software renderer's work is most of
    // a frame's cost, and nothing here reads pixels.
    call(BuiltinFn<"surface_resize">(), global["application_surface"_v].get(),
         wadgen::kGameWidth / 4, wadgen::kGameHeight / 4);
}

}  // namespace roomwalk
