// Look: the room's pieces read where each stands, with the links between switches and what
// they drive.
#include "game/walk/Pieces.h"

#include "game/walk/Hunters.h"

#include <algorithm>
#include <set>

namespace roomwalk::detail
{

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

namespace
{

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

// The levers, by their handles, and what each drives.
void LookAtLevers(Sight& s)
{
    for (Inst l : with(obj_lever))
    {
        const Value id = l["id"_v].get();
        const Value handle = VarOr(id, "handle_id"_v, Value(noone));
        if (!instance_exists(handle).truthy())
        {
            continue;
        }
        Lever lever{id, handle, At(handle), ListOf(id, "activate_inst_list"_v)};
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

}  // namespace

Sight Look(bool huntersTrade)
{
    Sight s;
    std::set<double> pieces;
    LookAtFlowers(s);
    LookAtItems(s);
    LookAtHouseDoors(s, pieces);
    LookAtToggleDoors(s, pieces);
    LookAtKeyDoors(s, pieces);
    LookAtBoxes(s, pieces);
    LookAtLevers(s);
    LookAtAndGates(s);
    LookAtTraders(s, huntersTrade);
    LookAtStoves(s);
    LookAtSpawners(s);
    LookAtWalls(s, pieces);
    return s;
}

}  // namespace roomwalk::detail
