#include "game/core/RoomEntry.h"

#include "game/core/Call.h"
#include "game/core/Objects.h"
#include "game/core/Table.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace game
{

namespace room_entry_detail
{

constexpr int32_t kFirstPlacedId = 100001;
constexpr double kFirstInstanceId = 100000;

std::map<std::string_view, std::set<int32_t>>& ElsewhereIds()
{
    static std::map<std::string_view, std::set<int32_t>> ids;
    return ids;
}

// The instance ids an entry links to.
void CollectLinks(const RoomEntryDecl& entry, std::set<int32_t>* ids)
{
    for (uint32_t i = 0; i < entry.count; ++i)
    {
        const RoomAssign& a = entry.assigns[i];
        if (a.form == RoomValueForm::Real && a.number >= kFirstInstanceId &&
            IsRoomLinkVariable(a.var.name()))
        {
            ids->insert(static_cast<int32_t>(a.number));
        }
    }
}

}  // namespace room_entry_detail

using namespace room_entry_detail;

void RunRoomEntry(const RoomEntryDecl& entry, runner::VKObjectBase* self,
                  runner::VKObjectBase* other)
{
    ContextFrame frame(entry.name, self, other);
    const Inst me(self);
    for (uint32_t i = 0; i < entry.count; ++i)
    {
        const RoomAssign& a = entry.assigns[i];
        switch (a.form)
        {
            case RoomValueForm::Real:
                me[a.var] = Value(a.number);
                break;
            case RoomValueForm::String:
                me[a.var] = Value(a.text);
                break;
            case RoomValueForm::Bool:
                me[a.var] = Value(a.number != 0.0);
                break;
            case RoomValueForm::Colour:
                me[a.var] = Value(a.bits);
                break;
            case RoomValueForm::Global:
                me[a.var] = global[a.from].get();
                break;
        }
    }
}

RoomElsewhereRegistrar::RoomElsewhereRegistrar(const char* room, std::initializer_list<int32_t> ids)
{
    ElsewhereIds()[room].insert(ids.begin(), ids.end());
}

int32_t RoomLinkTargetObject()
{
    return dummyActivate.index;
}

bool IsRoomLinkVariable(const char* name)
{
    static constexpr const char* kExact[] = {"triger_inst", "activate_inst", "target_id",
                                             "target_obj",  "exit_inst",     "parent_id"};
    static constexpr const char* kNumbered[] = {"activate_inst_", "input_inst_", "destroy_inst_"};
    for (const char* exact : kExact)
    {
        if (std::strcmp(name, exact) == 0)
        {
            return true;
        }
    }
    for (const char* prefix : kNumbered)
    {
        const size_t length = std::strlen(prefix);
        if (std::strncmp(name, prefix, length) == 0 && name[length] >= '0' && name[length] <= '9' &&
            name[length + 1] == '\0')
        {
            return true;
        }
    }
    return false;
}

const std::vector<RoomPlacement>& RoomPlacements()
{
    static const std::vector<RoomPlacement> placements = [] {
        // The entries of each room, by room name; every id any entry names.
        struct RoomRows
        {
            std::vector<const RowDecl*> overrides;
            std::vector<const RowDecl*> creationCodes;
            std::set<int32_t> links;
        };
        std::map<std::string_view, RoomRows> byRoom;
        std::set<int32_t> named;
        const std::vector<RowDecl>& rows = GameRows();
        for (const RowDecl& row : rows)
        {
            if (row.kind != RowKind::RoomEntry || row.roomEntry == nullptr)
            {
                continue;
            }
            RoomRows& room = byRoom[row.roomEntry->room];
            (row.roomEntry->creationCode ? room.creationCodes : room.overrides).push_back(&row);
            CollectLinks(*row.roomEntry, &room.links);
        }
        for (const auto& [room, rowsOfRoom] : byRoom)
        {
            named.insert(rowsOfRoom.links.begin(), rowsOfRoom.links.end());
        }
        for (const auto& [room, ids] : ElsewhereIds())
        {
            named.insert(ids.begin(), ids.end());
        }

        std::vector<RoomPlacement> out;
        int32_t nextId = kFirstPlacedId;
        for (const RoomDecl& decl : RoomTable())
        {
            const auto found = byRoom.find(decl.name);
            if (found == byRoom.end())
            {
                continue;
            }
            const RoomRows& room = found->second;
            RoomPlacement& placement = out.emplace_back();
            placement.room = decl.name;
            for (const RowDecl* row : room.overrides)
            {
                while (named.count(nextId) != 0)
                {
                    ++nextId;
                }
                RoomPlacedInstance& instance = placement.instances.emplace_back();
                instance.object = row->roomEntry->object;
                instance.id = nextId++;
                instance.entry = row->roomEntry->entry;
                instance.preCreationCode = static_cast<int32_t>(row - rows.data());
            }
            for (const RowDecl* row : room.creationCodes)
            {
                const auto host = std::find_if(
                    placement.instances.begin(), placement.instances.end(),
                    [&](const RoomPlacedInstance& i) { return i.entry == row->roomEntry->host; });
                assert(host != placement.instances.end() && "a creation code names no override");
                if (host != placement.instances.end())
                {
                    host->creationCode = static_cast<int32_t>(row - rows.data());
                }
            }
            const auto elsewhere = ElsewhereIds().find(decl.name);
            for (const int32_t id : room.links)
            {
                if (elsewhere != ElsewhereIds().end() && elsewhere->second.count(id) != 0)
                {
                    continue;
                }
                RoomPlacedInstance& target = placement.instances.emplace_back();
                target.object = RoomLinkTargetObject();
                target.id = id;
            }
        }
        return out;
    }();
    return placements;
}

}  // namespace game
