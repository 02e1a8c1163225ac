// The activation link's shared steps: the target-list build, toggle propagation and the list's
// release.
#include "game/world/ActivationLink.h"

#include <string>

namespace game
{

namespace activation_link_detail
{

constexpr int kSlots = 10;
// ds_exists needs the kind as well as the id, because an id is unique only among structures of one
// kind.
constexpr double kListType = 2;

}  // namespace activation_link_detail

void link_clear_slots(Inst self)
{
    for (int i = 0; i < activation_link_detail::kSlots; ++i)
    {
        variable_instance_set(self["id"_v], "activate_inst_" + std::to_string(i), noone);
    }
}

Value link_build_list(Inst self, const char* prefix, int count)
{
    // The caller owns this list and must release it, as link_free_list does.
    const Value list = ds_list_create();
    const Value me = self["id"_v];
    for (int i = 0; i < count; ++i)
    {
        const Value v = variable_instance_get(me, Value(prefix) + string(i));
        if (v != Value(noone) && instance_exists(v).truthy())
        {
            ds_list_add(list, v);
        }
    }
    return list;
}

void link_build_targets(Inst self)
{
    // The list is a snapshot: slots changed later have no effect until it is rebuilt, and a
    // rebuild does not free the list it replaces.
    self["activate_inst_list"_v] =
        link_build_list(self, "activate_inst_", activation_link_detail::kSlots);
}

bool link_toggle(const Value& target)
{
    // Existence is tested first, so the variable lookup runs only on a live instance.
    if (!instance_exists(target).truthy() || !variable_instance_exists(target, "activate").truthy())
    {
        return false;
    }
    const bool on = of(target)["activate"_v].get().truthy();
    of(target)["activate"_v] = on ? 0.0 : 1.0;
    return true;
}

void link_toggle_targets(Inst self)
{
    const Value list = self["activate_inst_list"_v];
    if (!ds_exists(list, activation_link_detail::kListType).truthy())
    {
        return;
    }
    const int n = ds_list_size(list).toInt();
    // A target listed twice is inverted twice, 0 to 1 to 0, and so ends unchanged.
    for (int i = 0; i < n; ++i)
    {
        link_toggle(ds_list_find_value(list, i));
    }
}

void link_free_list(Inst self, Var list)
{
    const Value l = self[list];
    // The variable keeps the old id after the release, so later readers must test it with
    // ds_exists, as link_toggle_targets does.
    if (ds_exists(l, activation_link_detail::kListType).truthy())
    {
        ds_list_destroy(l);
    }
}

}  // namespace game
