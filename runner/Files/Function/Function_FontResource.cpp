/*
 * Exposes the font table to scripts through handlers that unpack RValue arguments, call a Font_*
 * core and write the answer into result. The getters give a fallback value for an unknown font and
 * raise nothing, while the sprite, replace and delete forms report a runtime error first. Since
 * that report can return, those forms put their failure value in result before they check
 * anything. The table near the end ties script names to handlers and argument counts, and
 * RegisterFontResourceFunctions passes it to the built-in registry. No font state lives here; the
 * anti-aliasing switch is also held behind the Font_* calls.
 */
#include "Files/Function/Function_FontResource.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Sprite/Sprite_Main.h"

#include <string>

namespace runner
{

namespace
{

int32_t Int(RValue* args, int i)
{
    return GetArgInt32(args, i);
}

void F_FontExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Font_Exists(Int(args, 0)) ? 1 : 0);
}

void F_FontGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Font_GetName(Int(args, 0)));
}

void F_FontGetFontname(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // A null from Font_Get turns into an empty string, so a script asking about a missing font
    // gets an answer and no error.
    const CFontKF* font = Font_Get(Int(args, 0));
    SetStringResult(result, font != nullptr ? font->GetFontName() : "");
}

void F_FontGetSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CFontKF* font = Font_Get(Int(args, 0));
    // A missing font reads as size 0.
    SetRealResult(result, font != nullptr ? font->GetSize() : 0.0f);
}

void F_FontGetBold(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CFontKF* font = Font_Get(Int(args, 0));
    // The null test comes first and short-circuits, so GetBold is not reached without a font. A
    // missing font and a regular one both answer 0; font_exists tells them apart.
    SetRealResult(result, font != nullptr && font->GetBold() ? 1 : 0);
}

void F_FontGetItalic(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CFontKF* font = Font_Get(Int(args, 0));
    SetRealResult(result, font != nullptr && font->GetItalic() ? 1 : 0);
}

void F_FontGetFirst(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CFontKF* font = Font_Get(Int(args, 0));
    // -1 marks a missing font, which keeps it distinct from a range that starts at character 0.
    SetRealResult(result, font != nullptr ? font->GetFirst() : -1);
}

void F_FontGetLast(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CFontKF* font = Font_Get(Int(args, 0));
    SetRealResult(result, font != nullptr ? font->GetLast() : -1);
}

void F_FontAddEnableAa(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Writes no result: the call only changes the switch that font_add_get_enable_aa reads back.
    Font_SetAddAntialias(GetArgBool(args, 0));
}

void F_FontAddGetEnableAa(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Font_GetAddAntialias() ? 1 : 0);
}

void F_FontAdd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The local string owns the characters, so the pointer from c_str() stays valid for the whole
    // Font_AddFromFile call.
    const std::string name = GetArgString(args, 0);
    SetRealResult(result, Font_AddFromFile(name.c_str(), GetArgFloat(args, 1), GetArgBool(args, 2),
                                           GetArgBool(args, 3), Int(args, 4), Int(args, 5)));
}

// The sprite of the sprite forms; false after raising the message when it does not exist.
bool SpriteExists(RValue* args, int i, const char* message)
{
    if (Sprite_Exists(Int(args, i)))
    {
        return true;
    }
    // The text is passed as an argument of "%s", so a percent sign in a message would be printed
    // and not read as a conversion.
    ReportRuntimeError("%s", message);
    return false;
}

void F_FontAddSprite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Set before the check because ReportRuntimeError can return; the script then receives -1 for
    // a missing sprite.
    SetRealResult(result, -1);
    if (SpriteExists(args, 0, "Trying to create font from non-existing sprite."))
    {
        SetRealResult(result, Font_AddFromSprite(Int(args, 0), Int(args, 1), GetArgBool(args, 2),
                                                 Int(args, 3)));
    }
}

void F_FontAddSpriteExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    if (SpriteExists(args, 0, "Trying to create font from non-existing sprite."))
    {
        const std::string map = GetArgString(args, 1);
        // Differs from font_add_sprite in argument 1 only, which is a string here and an integer
        // there; the local keeps it alive during the call.
        SetRealResult(result, Font_AddFromSpriteMap(Int(args, 0), map.c_str(), GetArgBool(args, 2),
                                                    Int(args, 3)));
    }
}

// The font and sprite checks of the replace forms; a missing font does not stop the built-in
// while errors are suppressed (the core then refuses a slot outside the table).
bool ReplaceChecks(RValue* result, RValue* args)
{
    // This 0 is the final answer of both replace forms when the sprite check stops them.
    SetRealResult(result, 0);
    if (!Font_Exists(Int(args, 0)))
    {
        ReportRuntimeError("Trying to replace non-existing font.");
    }
    // Only the sprite decides the return value. With both resources missing and errors suppressed,
    // two messages are raised, the font's first.
    return SpriteExists(args, 1, "Trying to replace font from non-existing sprite.");
}

void F_FontReplaceSprite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (ReplaceChecks(result, args))
    {
        // The font to replace takes argument 0, so the sprite and the settings sit one place later
        // than in font_add_sprite.
        SetRealResult(result, Font_ReplaceFromSprite(Int(args, 0), Int(args, 1), Int(args, 2),
                                                     GetArgBool(args, 3), Int(args, 4))
                                  ? 1
                                  : 0);
    }
}

void F_FontReplaceSpriteExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (ReplaceChecks(result, args))
    {
        const std::string map = GetArgString(args, 2);
        SetRealResult(result, Font_ReplaceFromSpriteMap(Int(args, 0), Int(args, 1), map.c_str(),
                                                        GetArgBool(args, 3), Int(args, 4))
                                  ? 1
                                  : 0);
    }
}

void F_FontDelete(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    const int32_t font = Int(args, 0);
    if (!Font_Exists(font))
    {
        // Unlike the replace forms, deletion stops here even when the report returns, so
        // Font_Delete sees existing fonts only and result keeps its 0.
        ReportRuntimeError("Trying to delete non-existing font.");
        return;
    }
    SetRealResult(result, Font_Delete(font) ? 1 : 0);
}

void F_FontSetCacheSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, 0);
}

// The number in each row is the argument count. The handlers index args without looking at argc,
// so the count must cover the highest index they read: font_add reads 0 to 5 and has 6. Change
// both together.
constexpr BuiltinRow kFontResourceFunctions[] = {
    {"font_exists", F_FontExists, 1},
    {"font_get_name", F_FontGetName, 1},
    {"font_get_fontname", F_FontGetFontname, 1},
    {"font_get_size", F_FontGetSize, 1},
    {"font_get_bold", F_FontGetBold, 1},
    {"font_get_italic", F_FontGetItalic, 1},
    {"font_get_first", F_FontGetFirst, 1},
    {"font_get_last", F_FontGetLast, 1},
    {"font_add_enable_aa", F_FontAddEnableAa, 1},
    {"font_add_get_enable_aa", F_FontAddGetEnableAa, 0},
    {"font_add", F_FontAdd, 6},
    {"font_add_sprite", F_FontAddSprite, 4},
    {"font_add_sprite_ext", F_FontAddSpriteExt, 4},
    {"font_replace_sprite", F_FontReplaceSprite, 5},
    {"font_replace_sprite_ext", F_FontReplaceSpriteExt, 5},
    {"font_delete", F_FontDelete, 1},
    {"font_set_cache_size", F_FontSetCacheSize, 2},
};

}  // namespace

void RegisterFontResourceFunctions()
{
    RegisterBuiltinRows(kFontResourceFunctions);
}

}  // namespace runner
