#include "game/core/RoomLinks.h"

#include "game/core/Objects.h"
#include "game/core/RoomLayout.h"
#include "game/core/Table.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace game
{

namespace room_links_detail
{

constexpr double kFirstInstanceId = 100000;

std::vector<RoomNearDecl>& NearPieces()
{
    static std::vector<RoomNearDecl> pieces;
    return pieces;
}

std::map<std::string_view, std::set<int32_t>>& UnspecifiedIds()
{
    static std::map<std::string_view, std::set<int32_t>> ids;
    return ids;
}

// The kinds of linked instance, by what the host does with it.
//
// A switch that a follower reads (`triger_inst`): a light, ghost, jumper or text follows the
// `activate` of a trigger box, lever or floor button; where the room has none, a trigger box, so
// that the follower switches while the player stands by it.
RoomLinkKind SwitchKind()
{
    return {{obj_trigerBox.index, obj_lever.index, obj_floorButton.index,
             obj_trigerBox_onece_multi.index},
            obj_trigerBox.index};
}

// A thing that a toggle writer inverts (a lever's, floor button's or one-shot box's targets, the
// AND gate's and the washer's output): it acts on its own `activate`. Where the room has none, a
// toggle door, which the first inversion opens: the horizontal one (the layout makes the one along
// the floor of a wall of doors the vertical one, whose body fills that doorway).
RoomLinkKind ToggledKind()
{
    return {{obj_toggleDoor_h_controller.index, obj_toggleDoor_v_controller.index,
             obj_toggleFlower.index, obj_toggleSign.index, obj_itemSpowner.index,
             obj_foxSpowner.index, obj_brainWashMachine.index, obj_shadowAdd.index},
            obj_toggleDoor_h_controller.index};
}

// What a trigger box copies its state into: a key guide shown while the player stands in the
// box, a darkness adder, a sign. Which one a room leaves out is not told.
RoomLinkKind CopiedKind()
{
    return {{obj_gui_tuto_keyGuide.index, obj_shadowAdd.index, obj_toggleSign.index}, -1};
}

// An input of the AND gate: a toggle sign, which switches turn on and off.
RoomLinkKind InputKind()
{
    return {{obj_toggleSign.index}, obj_toggleSign.index};
}

// What flesh is bound to: a wall or a fish in flesh goes once that instance is gone, a heart or a
// flesh spawner that the player destroys. Which one a room leaves out is not told.
RoomLinkKind BoundKind()
{
    return {{obj_heart.index, obj_npc_fleshMonster_spowner.index}, -1};
}

// Where a human door lets the player out.
RoomLinkKind ExitKind()
{
    return {{obj_humanDoor_exit.index}, obj_humanDoor_exit.index};
}

// The link variable without its slot number: "activate_inst_3" -> "activate_inst_N".
std::string SlotForm(const char* variable)
{
    std::string name(variable);
    if (!name.empty() && name.back() >= '0' && name.back() <= '9' && name.size() > 1 &&
        name[name.size() - 2] == '_')
    {
        name.back() = 'N';
    }
    return name;
}

bool IsOrDescendsFrom(int32_t object, int32_t ancestor)
{
    for (int32_t at = object, guard = 0; at >= 0 && guard < 64; ++guard)
    {
        if (at == ancestor)
        {
            return true;
        }
        const ObjectDecl* decl = FindObject(at);
        at = decl != nullptr ? decl->parent : -1;
    }
    return false;
}

RoomLinkKind Intersect(const RoomLinkKind& a, const RoomLinkKind& b)
{
    RoomLinkKind both;
    for (const int32_t object : a.objects)
    {
        if (std::find(b.objects.begin(), b.objects.end(), object) != b.objects.end())
        {
            both.objects.push_back(object);
        }
    }
    const auto holds = [&](int32_t object) {
        return object >= 0 &&
               std::find(both.objects.begin(), both.objects.end(), object) != both.objects.end();
    };
    both.placed = holds(a.placed) ? a.placed : (holds(b.placed) ? b.placed : -1);
    return both;
}

// The links of one entry: (variable, id) for each instance id it writes.
void EntryLinks(const RoomEntryDecl& entry, std::vector<std::pair<const char*, int32_t>>* out)
{
    for (uint32_t i = 0; i < entry.count; ++i)
    {
        const RoomAssign& a = entry.assigns[i];
        if (a.form == RoomValueForm::Real && a.number >= kFirstInstanceId &&
            IsRoomLinkVariable(a.var.name()))
        {
            out->emplace_back(a.var.name(), static_cast<int32_t>(a.number));
        }
    }
}

bool HasSpot(const RoomLayout* layout, int32_t entry)
{
    if (layout == nullptr)
    {
        return false;
    }
    return std::any_of(layout->spots.begin(), layout->spots.end(),
                       [&](const RoomEntrySpotDecl& spot) { return spot.entry == entry; });
}

// The looks as the data file draws them (RoomLook): of the types that draw their own or stand
// on a look of the data file's own, then of the sprites whose box has an origin of its own; a
// sprite whose name ends in its size ("_64x64", "_128x128x2") is a box of that size from its top
// left, any other a box of 16 x 16. A handle 100 above its owner shows its prompt 46 around it.
struct TypeLookDecl
{
    Obj object;  // or a child type of it, the first row that fits
    RoomLook look;
};
constexpr RoomLook kHandlePrompt{-46, -146, 46, 0};
const TypeLookDecl kTypeLooks[] = {
    {obj_chest, {0, 0, kRoomBox, kRoomBox}},
    {obj_chest_toggle, {0, 0, kRoomBox, kRoomBox}},
    {obj_item_key, {0, 0, kRoomBox, kRoomBox}},
    {obj_lever, kHandlePrompt},  // a post of 48 x 96 standing on its origin, under its handle
    {obj_lever_stupid, kHandlePrompt},
    {obj_humanHouse_candle_3, {-12, -60, 12, 0}},  // a candle as tall as its flame stands
    {obj_humanHouse_candle_1, {-12, -130, 12, 0}},
    {obj_bloodFlower, kHandlePrompt},  // a bloom of 64 x 128 on its stem
    {obj_bloodFlower_deco, {-32, -128, 32, 0}},
    {obj_bloodFlower_dead, {-24, -48, 24, 0}},
    // A bud (48 x 64 on its origin) opens into the night flower, whose crystal (48 x 48) floats
    // between 260 and 160 above it.
    {obj_nightFlower, {-46, -284, 46, 0}},
    {obj_nightFlower_dead, {-46, -284, 46, 0}},
    {obj_heart, kHandlePrompt},
    {obj_nightDoor, {-64, -128, 64, 0}},    // a gate of 128 x 128 standing on its origin
    {obj_map_jumper, {-64, -64, 64, 64}},   // the exit's outline about the jump
    {obj_player_dead, {-30, -140, 30, 0}},  // the player's rig, 60 x 140 on its feet
    {obj_trigerBox, {}},                    // shown only while the player stands in it
};
struct SpriteLookDecl
{
    const char* sprite;  // a name, or the end of one
    bool suffix;
    RoomLook look;
};
const SpriteLookDecl kSpriteLooks[] = {
    // The creatures' rigs and the bodies: 100 x 200 standing on the origin.
    {"_skeleton", true, {-50, -200, 50, 0}},
    {"spr_npc_monster_mask_100x200", false, {-50, -200, 50, 0}},
    {"spr_prop_stove_out", false, {-60, -120, 60, 0}},
    {"spr_prop_stove_burning", false, {-60, -120, 60, 0}},
    {"spr_prop_humanHouse_shrine", false, {-50, -100, 50, 0}},
    {"spr_houseDoor_leaf", false, {-120, -10, 0, 10}},
    {"spr_fishHouse_door_day", false, {-120, -10, 0, 10}},
    {"spr_fishHouse_door_night", false, {-120, -10, 0, 10}},
};

const char* SpriteName(int32_t sprite)
{
    for (const AssetDecl& a : AssetTable())
    {
        if (a.kind == AssetKind::Sprite && a.index == sprite)
        {
            return a.name;
        }
    }
    return "";
}

// A box of the size that a sprite's name ends in (the numbers after its last '_', split at each
// 'x': a width, a height and perhaps a count of frames), 16 x 16 when it gives none.
RoomLook SizedBox(std::string_view name)
{
    const size_t cut = name.rfind('_');
    int32_t numbers[3] = {};
    int count = 0;
    std::string_view rest =
        cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
    while (!rest.empty() && count < 3)
    {
        const size_t by = rest.find('x');
        const std::string_view part = rest.substr(0, by);
        const auto r = std::from_chars(part.data(), part.data() + part.size(), numbers[count]);
        if (part.empty() || r.ec != std::errc{} || r.ptr != part.data() + part.size() ||
            numbers[count] <= 0)
        {
            return {0, 0, 16, 16};
        }
        ++count;
        rest = by == std::string_view::npos ? std::string_view() : rest.substr(by + 1);
    }
    return count >= 2 && rest.empty() ? RoomLook{0, 0, numbers[0], numbers[1]}
                                      : RoomLook{0, 0, 16, 16};
}

// A piece stands on another when it stands within a box and a half of it (so that a player whose
// hand is at one piece's handle does not reach the other's), or on a house door when it stands
// within the reach of the door's leaves (120 pixels to each side of it, a box wide).
constexpr int32_t kHandleReach = 96;
constexpr int32_t kLeafReach = 120 + kRoomBox;

bool Crowded(const RoomPlacement& placement, const RoomPlacedInstance& piece,
             const RoomPlacedInstance& host, int32_t x, int32_t y)
{
    // A spot in or past the edge walls is no spot for a piece: nobody reaches it there.
    const int32_t width = placement.width > 0 ? placement.width : 1920;
    const int32_t height = placement.height > 0 ? placement.height : 1080;
    if (x < kRoomBox || y < kRoomBox || x >= width - kRoomBox || y >= height - kRoomBox)
    {
        return true;
    }
    // Nor one where its look reaches into the walls or onto another piece's look.
    const RoomLook look = RoomLookOf(piece.object);
    const RoomInside inside = RoomInsideOf(width, height);
    if (!look.empty() && (x + look.left < inside.left || y + look.top < inside.top ||
                          x + look.right > inside.right || y + look.bottom > inside.bottom))
    {
        return true;
    }
    return std::any_of(
        placement.instances.begin(), placement.instances.end(),
        [&](const RoomPlacedInstance& other) {
            if (&other == &piece || !other.placed)
            {
                return false;
            }
            const RoomLook seen = RoomLookOf(other);
            if (!look.empty() && !seen.empty() && x + look.left < other.x + seen.right &&
                other.x + seen.left < x + look.right && y + look.top < other.y + seen.bottom &&
                other.y + seen.top < y + look.bottom)
            {
                return true;
            }
            // A pool is floor, not a handle: what lives in the water stands in it. A stretched
            // piece (a wall, a key door over its doorway) holds no handle.
            if (&other == &host || IsOrDescendsFrom(other.object, obj_water_slowCollition.index) ||
                other.xscale != 1 || other.yscale != 1)
            {
                return false;
            }
            const bool door = IsOrDescendsFrom(other.object, obj_door_parent.index);
            const int32_t reach = door ? kLeafReach : kHandleReach;
            return std::abs(other.x - x) < reach && std::abs(other.y - y) < kHandleReach;
        });
}

}  // namespace room_links_detail

using namespace room_links_detail;

RoomLinkKind RoomLinkKindOf(int32_t host, const char* variable)
{
    struct Rule
    {
        Obj host;  // or any of its child types
        const char* variable;
        RoomLinkKind (*kind)();
    };
    static const Rule kRules[] = {
        {obj_trigerBox, "activate_inst", &CopiedKind},
        {obj_toggleSign_controller, "activate_inst", &ToggledKind},
        {obj_washer, "activate_inst", &ToggledKind},
        {obj_lever, "activate_inst_N", &ToggledKind},
        {obj_floorButton, "activate_inst_N", &ToggledKind},
        {obj_trigerBox_onece_multi, "activate_inst_N", &ToggledKind},
        {obj_toggleSign_controller, "input_inst_N", &InputKind},
        {obj_npc_humanDoor, "exit_inst", &ExitKind},
        {obj_npc_humanDoor_fixing, "exit_inst", &ExitKind},
        {obj_fleshWall, "target_id", &BoundKind},
        {obj_fleshWall_part, "target_id", &BoundKind},
        {obj_fleshWall_loop_h, "target_id", &BoundKind},
        {obj_fleshWall_loop_h_2, "target_id", &BoundKind},
        {obj_fleshWall_loop_v, "target_id", &BoundKind},
        {obj_fleshWall_loop_v_2, "target_id", &BoundKind},
        {obj_npc_fish_inFlesh, "target_id", &BoundKind},
        {obj_npc_franken_sick, "target_id", &SwitchKind},
    };
    const std::string slot = SlotForm(variable);
    // Every follower reads the switch it names in triger_inst the same way.
    if (slot == "triger_inst")
    {
        return SwitchKind();
    }
    for (const Rule& rule : kRules)
    {
        if (slot == rule.variable && IsOrDescendsFrom(host, rule.host.index))
        {
            return rule.kind();
        }
    }
    return {};
}

bool IsRoomObjectOf(int32_t object, int32_t ancestor)
{
    return IsOrDescendsFrom(object, ancestor);
}

bool IsRoomLinkUnspecified(const char* room, int32_t id)
{
    const auto found = UnspecifiedIds().find(room);
    return found != UnspecifiedIds().end() && found->second.count(id) != 0;
}

RoomUnspecifiedLinkRegistrar::RoomUnspecifiedLinkRegistrar(const char* room,
                                                           std::initializer_list<int32_t> ids)
{
    UnspecifiedIds()[room].insert(ids.begin(), ids.end());
}

std::vector<RoomLinked> ResolveRoomLinks(std::span<const RowDecl> rows,
                                         const std::set<int32_t>& elsewhere,
                                         RoomPlacement* placement)
{
    struct Host
    {
        size_t instance;
        int32_t object;
        const char* variable;
    };
    std::map<int32_t, std::vector<Host>> hostsById;
    std::vector<bool> available(placement->instances.size(), false);  // free to take an id
    for (size_t i = 0; i < placement->instances.size(); ++i)
    {
        const RoomPlacedInstance& instance = placement->instances[i];
        std::vector<std::pair<const char*, int32_t>> links;
        for (const int32_t code : {instance.preCreationCode, instance.creationCode})
        {
            if (code >= 0 && rows[static_cast<size_t>(code)].roomEntry != nullptr)
            {
                EntryLinks(*rows[static_cast<size_t>(code)].roomEntry, &links);
            }
        }
        available[i] = instance.entry >= 0 && links.empty();
        for (const auto& [variable, id] : links)
        {
            if (elsewhere.count(id) == 0)
            {
                hostsById[id].push_back({i, instance.object, variable});
            }
        }
    }

    const RoomLayout* layout = FindRoomLayout(placement->room);
    std::vector<RoomLinked> linked;
    std::vector<RoomPlacedInstance> added;
    for (const auto& [id, hosts] : hostsById)
    {
        RoomLinkKind kind = RoomLinkKindOf(hosts.front().object, hosts.front().variable);
        for (size_t h = 1; h < hosts.size(); ++h)
        {
            kind = Intersect(kind, RoomLinkKindOf(hosts[h].object, hosts[h].variable));
        }
        const int32_t hostId = placement->instances[hosts.front().instance].id;
        RoomPlacedInstance* taker = nullptr;
        if (!IsRoomLinkUnspecified(placement->room, id))
        {
            for (size_t k = 0; k < kind.objects.size() && taker == nullptr; ++k)
            {
                for (size_t i = 0; i < placement->instances.size(); ++i)
                {
                    if (available[i] &&
                        IsOrDescendsFrom(placement->instances[i].object, kind.objects[k]))
                    {
                        available[i] = false;
                        taker = &placement->instances[i];
                        break;
                    }
                }
            }
        }
        if (taker != nullptr)
        {
            taker->id = id;
            linked.push_back({id, hostId, HasSpot(layout, taker->entry)});
            continue;
        }
        RoomPlacedInstance& target = added.emplace_back();
        target.id = id;
        if (kind.placed >= 0 && !IsRoomLinkUnspecified(placement->room, id))
        {
            target.object = kind.placed;
            linked.push_back({id, hostId, false});
        }
        else
        {
            target.object = RoomLinkTargetObject();
        }
    }
    placement->instances.insert(placement->instances.end(), added.begin(), added.end());
    return linked;
}

void PlaceLinkedNearHosts(std::span<const RoomLinked> linked, RoomPlacement* placement)
{
    const auto byId = [&](int32_t id) -> RoomPlacedInstance* {
        for (RoomPlacedInstance& instance : placement->instances)
        {
            if (instance.id == id)
            {
                return &instance;
            }
        }
        return nullptr;
    };
    std::map<int32_t, int32_t> placedAround;
    for (const RoomLinked& link : linked)
    {
        RoomPlacedInstance* host = byId(link.host);
        RoomPlacedInstance* instance = byId(link.id);
        if (link.placedByLayout || host == nullptr || instance == nullptr || !host->placed)
        {
            continue;
        }
        if (RoomCoverJumpWithItsSwitch(*host, instance))
        {
            continue;
        }
        // The first spot of the rings that no other piece stands on.
        int32_t dx = 0;
        int32_t dy = 0;
        for (int32_t tries = 0; tries < kRoomNearTries; ++tries)
        {
            RoomNearOffset(placedAround[link.host]++, &dx, &dy);
            if (!Crowded(*placement, *instance, *host, host->x + dx, host->y + dy))
            {
                break;
            }
        }
        instance->placed = true;
        instance->x = host->x + dx;
        instance->y = host->y + dy;
    }
}

bool RoomCoverJumpWithItsSwitch(const RoomPlacedInstance& host, RoomPlacedInstance* piece)
{
    if (host.object != obj_map_jumper.index || piece->entry >= 0 ||
        piece->object != obj_trigerBox.index)
    {
        return false;
    }
    piece->placed = true;
    piece->x = host.x - kRoomExitSwitchSize / 2;
    piece->y = host.y + kRoomExitSwitchTop;
    piece->xscale = kRoomExitSwitchXScale;
    piece->yscale = kRoomExitSwitchYScale;
    return true;
}

void RoomNearOffset(int32_t k, int32_t* dx, int32_t* dy)
{
    static constexpr int32_t kRing[][2] = {{110, 0},  {-110, 0}, {0, 110},  {78, 78},
                                           {-78, 78}, {78, -78}, {-78, -78}};
    constexpr auto kCount = static_cast<int32_t>(std::size(kRing));
    const int32_t ring = k / kCount;
    const int32_t scale = 110 + 90 * ring;
    *dx = kRing[k % kCount][0] * scale / 110;
    *dy = kRing[k % kCount][1] * scale / 110;
}

RoomNearRegistrar::RoomNearRegistrar(const RoomNearDecl& decl)
{
    NearPieces().push_back(decl);
}

std::vector<RoomNearDecl> RoomPiecesNearOf(const char* room)
{
    std::vector<RoomNearDecl> pieces;
    for (const RoomNearDecl& piece : NearPieces())
    {
        if (std::strcmp(piece.room, room) == 0)
        {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

void PlaceRoomPiecesNear(const std::set<int32_t>& named, int32_t* nextId, RoomPlacement* placement)
{
    for (const RoomNearDecl& piece : NearPieces())
    {
        if (std::strcmp(piece.room, placement->room) != 0)
        {
            continue;
        }
        const auto by =
            std::find_if(placement->instances.begin(), placement->instances.end(),
                         [&](const RoomPlacedInstance& i) { return i.entry == piece.entry; });
        while (named.count(*nextId) != 0)
        {
            ++*nextId;
        }
        RoomPlacedInstance instance;
        instance.object = piece.object;
        instance.id = (*nextId)++;
        if (by != placement->instances.end() && by->placed)
        {
            // At its offset, or the first spot of the rings around it that no piece stands on.
            instance.placed = true;
            int32_t dx = 0;
            int32_t dy = 0;
            for (int32_t k = 0;
                 k < kRoomNearTries &&
                 Crowded(*placement, instance, *by, by->x + piece.dx + dx, by->y + piece.dy + dy);
                 ++k)
            {
                RoomNearOffset(k, &dx, &dy);
            }
            instance.x = by->x + piece.dx + dx;
            instance.y = by->y + piece.dy + dy;
        }
        placement->instances.push_back(instance);
    }
}

RoomLook RoomLookOf(int32_t object)
{
    for (const TypeLookDecl& decl : kTypeLooks)
    {
        if (IsOrDescendsFrom(object, decl.object.index))
        {
            return decl.look;
        }
    }
    const ObjectDecl* type = FindObject(object);
    if (type == nullptr || !type->visible || type->sprite < 0)
    {
        return {};
    }
    const std::string_view name = SpriteName(type->sprite);
    for (const SpriteLookDecl& decl : kSpriteLooks)
    {
        if (decl.suffix ? name.ends_with(decl.sprite) : name == decl.sprite)
        {
            return decl.look;
        }
    }
    return SizedBox(name);
}

RoomLook RoomLookOf(const RoomPlacedInstance& piece)
{
    const RoomLook look = RoomLookOf(piece.object);
    return {look.left * piece.xscale, look.top * piece.yscale, look.right * piece.xscale,
            look.bottom * piece.yscale};
}

RoomInside RoomInsideOf(int32_t width, int32_t height)
{
    return {kRoomBox, kRoomBox, (width / kRoomBox - 1) * kRoomBox,
            (height / kRoomBox - 1) * kRoomBox};
}

void StandWithin(const RoomLook& look, const RoomInside& inside, int32_t left, int32_t top,
                 int32_t right, int32_t bottom, int32_t* x, int32_t* y)
{
    if (look.empty())
    {
        return;
    }
    // Along one axis: the look's start from `at` (the origin), within [from, to) and the walls.
    const auto within = [](int32_t at, int32_t lookFrom, int32_t lookTo, int32_t from, int32_t to,
                           int32_t wallFrom, int32_t wallTo) {
        const int32_t size = lookTo - lookFrom;
        int32_t start = at + lookFrom;
        if (size <= to - from)
        {
            start = std::clamp(start, from, to - size);
        }
        else
        {
            start = (from + to) / 2 - size / 2;
        }
        start = std::max(wallFrom, std::min(start, wallTo - size));
        return start - lookFrom;
    };
    left = std::max(left, inside.left);
    top = std::max(top, inside.top);
    right = std::min(right, inside.right);
    bottom = std::min(bottom, inside.bottom);
    *x = within(*x, look.left, look.right, left, right, inside.left, inside.right);
    *y = within(*y, look.top, look.bottom, top, bottom, inside.top, inside.bottom);
}

}  // namespace game
