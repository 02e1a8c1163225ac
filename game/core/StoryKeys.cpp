/*
 * Works out which story texts a room's placed instances ask for. Registrars fill one map, keyed by
 * object type, before main. A query then walks the room's placements, merges the declarations
 * along each instance's chain of types, lets the instance's entry rows override the keys, follows
 * the moves to further keys and adds the endings. Nothing is cached, so each query repeats the
 * whole walk.
 */
#include "game/core/StoryKeys.h"

#include "game/core/Register.h"
#include "game/core/RoomEntry.h"
#include "game/core/Table.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace game
{

namespace story_keys_detail
{

std::map<int32_t, StoryKeyDecl>& Decls()
{
    // Built on first call, so a registrar in another source file can use the map whatever order
    // the static objects are initialised in.
    static std::map<int32_t, StoryKeyDecl> decls;
    return decls;
}

// The declarations of a type and its ancestors, merged: a variable takes the value that the
// nearest declaration gives it; keys, moves and endings add up.
std::optional<StoryKeyDecl> DeclOf(int32_t object)
{
    const std::map<int32_t, StoryKeyDecl>& decls = Decls();
    std::optional<StoryKeyDecl> merged;
    // No more steps than there are types, should the table loop.
    for (size_t steps = 0; object >= 0 && steps <= ObjectTable().size(); ++steps)
    {
        const auto found = decls.find(object);
        if (found != decls.end())
        {
            const StoryKeyDecl& d = found->second;
            if (!merged)
            {
                // The first declaration found is the nearest one, and the merged result keeps its
                // `object`.
                merged = d;
            }
            else
            {
                for (const auto& variable : d.variables)
                {
                    // The walk goes from child to ancestor, so a variable already present wins: a
                    // child's "text_2" for `context_id` stays when its parent says "noone". Names
                    // are compared as text.
                    const bool given = std::any_of(
                        merged->variables.begin(), merged->variables.end(), [&](const auto& v) {
                            return std::strcmp(v.first.name(), variable.first.name()) == 0;
                        });
                    if (!given)
                    {
                        merged->variables.push_back(variable);
                    }
                }
                merged->own.insert(merged->own.end(), d.own.begin(), d.own.end());
                merged->next.insert(merged->next.end(), d.next.begin(), d.next.end());
                merged->endings.insert(merged->endings.end(), d.endings.begin(), d.endings.end());
            }
        }
        const ObjectDecl* row = FindObject(object);
        // An index with no row ends the walk, after any declaration under that index has been
        // merged.
        object = row != nullptr ? row->parent : -1;
    }
    return merged;
}

// The text a room's entry row assigns to the variable last, if it assigns one.
const char* AssignedText(int32_t code, Var var)
{
    const std::vector<RowDecl>& rows = GameRows();
    // A negative code or one past the table counts as assigning nothing.
    if (code < 0 || static_cast<size_t>(code) >= rows.size())
    {
        return nullptr;
    }
    const RoomEntryDecl* entry = rows[static_cast<size_t>(code)].roomEntry;
    const char* text = nullptr;
    for (uint32_t i = 0; entry != nullptr && i < entry->count; ++i)
    {
        const RoomAssign& a = entry->assigns[i];
        if (a.form == RoomValueForm::String && std::strcmp(a.var.name(), var.name()) == 0)
        {
            // No early exit here: a later assignment to the same variable replaces an earlier one.
            text = a.text;
        }
    }
    return text;
}

// The keys one placed instance asks for.
std::set<std::string> KeysOf(const StoryKeyDecl& decl, const RoomPlacedInstance& instance)
{
    std::set<std::string> keys(decl.own.begin(), decl.own.end());
    for (const auto& [var, initial] : decl.variables)
    {
        const char* key = initial;
        // The creation code comes second, so its text wins over the pre-creation code's; where
        // neither assigns one, the declared value stands.
        for (const int32_t code : {instance.preCreationCode, instance.creationCode})
        {
            if (const char* set = AssignedText(code, var))
            {
                key = set;
            }
        }
        keys.insert(key);
    }
    // Removed before the moves are followed, so that no move can start from it.
    keys.erase(kNoStoryKey);
    keys.erase("");
    // The keys the type moves on to, and the ones it moves on to from those.
    for (bool grew = true; grew;)
    {
        // Passes repeat until one adds nothing, so the order of the moves does not matter: from
        // "a", with b to c listed before a to b, the first pass adds "b" and the second "c". Moves
        // in a circle end too, as a key already present does not count as growth.
        grew = false;
        for (const auto& [from, to] : decl.next)
        {
            if (keys.count(from) != 0 && keys.insert(to).second)
            {
                grew = true;
            }
        }
    }
    if (decl.endings.empty())
    {
        return keys;
    }
    std::set<std::string> ended;
    for (const std::string& key : keys)
    {
        for (const char* ending : decl.endings)
        {
            // The bare key is not kept: "text_1" with "_day" and "_night" gives just "text_1_day"
            // and "text_1_night".
            ended.insert(key + ending);
        }
    }
    return ended;
}

}  // namespace story_keys_detail

StoryKeyRegistrar::StoryKeyRegistrar(StoryKeyDecl decl)
{
    const int32_t object = decl.object;
    // A second declaration for the same type replaces the first instead of merging with it.
    story_keys_detail::Decls()[object] = std::move(decl);
}

std::string RoomStoryTag(const char* room)
{
    return room;
}

std::vector<RoomStoryText> RoomStoryTexts(const char* room)
{
    using namespace story_keys_detail;
    std::set<RoomStoryText> texts;
    for (const RoomPlacement& placement : RoomPlacements())
    {
        if (std::strcmp(placement.room, room) != 0)
        {
            continue;
        }
        for (const RoomPlacedInstance& instance : placement.instances)
        {
            const std::optional<StoryKeyDecl> decl = DeclOf(instance.object);
            const ObjectDecl* type = FindObject(instance.object);
            if (!decl || type == nullptr)
            {
                continue;
            }
            for (const std::string& key : KeysOf(*decl, instance))
            {
                // Filed under the instance's own type name, even when the declaration came from an
                // ancestor.
                texts.insert({type->name, key});
            }
        }
    }
    return {texts.begin(), texts.end()};
}

}  // namespace game
