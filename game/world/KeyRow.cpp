// The key row shared by the night gate and the key doors.
#include "game/world/KeyRow.h"

namespace game
{

namespace key_row_detail
{

// Keeps a row of key icons that opens, follows its owner and closes. The owner runs key_row_start
// once, then key_row_ease and key_row_show for each drawn frame; easing changes the spacing and
// scale that showing reads. The array of glows links the calls: showing fills a slot, and
// releasing empties it when the row closes or the owner goes.
constexpr double kSpacing = 100;
constexpr double kNear = 500;
constexpr double kRowDy = -100;
constexpr double kShown = 10;

}  // namespace key_row_detail

void key_row_start(Inst self)
{
    self["key_x_length"_v] = 0;
    self["target_key_x_length"_v] = key_row_detail::kSpacing;
    self["key_x_scale"_v] = 0;
    self["target_key_x_scale"_v] = 0;
    // The slots are made for the count held now, while showing and releasing index up to the
    // current `key_numb`. The count must be set before this call and must not grow afterwards.
    const int n = self["key_numb"_v].get().toInt();
    for (int i = 0; i < n; ++i)
    {
        self["ef_keyGlow"_v][i] = noone;
    }
}

bool key_row_ease(Inst self)
{
    using namespace key_row_detail;
    if (!instance_exists(obj_player).truthy())
    {
        return false;
    }
    const Value d =
        point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
    const bool near = d <= Value(kNear);
    self["target_key_x_length"_v] = near ? kSpacing : 0;
    self["target_key_x_scale"_v] = near ? 1 : 0;
    // From rest, the first near call gives 100 / 8 = 12.5, already over kShown, so the row appears
    // at once at scale 0.125. From full spacing it takes 18 far calls to fall below 10.
    self["key_x_length"_v] += (self["target_key_x_length"_v] - self["key_x_length"_v]) / 8;
    self["key_x_scale"_v] += (self["target_key_x_scale"_v] - self["key_x_scale"_v]) / 8;
    return true;
}

void key_row_show(Inst self, const Value& lit, double sprite, Obj glow)
{
    using namespace key_row_detail;
    // Easing only approaches 0, so this cut-off is what really hides the row. While hidden, every
    // call releases again, which does nothing for slots holding noone.
    if (!(self["key_x_length"_v] > Value(kShown)))
    {
        key_row_release(self);
        return;
    }
    const Value n = self["key_numb"_v];
    const Value length = self["key_x_length"_v];
    const Value scale = self["key_x_scale"_v];
    const Value rowY = self["y"_v] + Value(kRowDy);
    // n icons have n - 1 gaps, half of them on each side. Three icons at x 500 and spacing 100
    // start at 400 and stand at 400, 500 and 600; a single icon stands at the owner's x.
    const Value startX = self["x"_v] - length * (n - Value(1)) / 2;
    for (int i = 0; Value(i) < n; ++i)
    {
        // A count above `key_numb` simply lights the whole row.
        const bool on = Value(i) < lit;
        const Value keyX = startX + length * Value(i);
        draw_sprite_ext(sprite, on ? 1 : 0, keyX, rowY, scale, scale, 0, 16777215, scale);
        if (!on)
        {
            continue;
        }
        const Value g = self["ef_keyGlow"_v][i];
        // A filled slot is only moved, so a lit icon doesn't get a new glow each frame.
        if (g != Value(noone))
        {
            if (instance_exists(g).truthy())
            {
                of(g)["x"_v] = keyX;
                of(g)["y"_v] = rowY;
            }
        }
        else
        {
            self["ef_keyGlow"_v][i] = instance_create_layer(keyX, rowY, self["layer"_v], glow);
        }
    }
}

void key_row_release(Inst self)
{
    const Value n = self["key_numb"_v];
    for (int i = 0; Value(i) < n; ++i)
    {
        const Value g = self["ef_keyGlow"_v][i];
        if (g != Value(noone) && instance_exists(g).truthy())
        {
            of(g)["destroy_activate"_v] = true;
            // Emptying the slot lets the next opening make a new glow without waiting for the old
            // one to end.
            self["ef_keyGlow"_v][i] = noone;
        }
    }
}

}  // namespace game
