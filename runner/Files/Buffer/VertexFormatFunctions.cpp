/*
 * Lets game code assemble a vertex format one element at a time. The functions share one piece of
 * state, the format being built, which is kept behind the VertexFormat_* calls: begin opens it,
 * the add functions append to it, and end closes it and returns its number to the script. The
 * fixed add functions differ only in the type and usage they hand to AddFixed, which makes the
 * state checks; the custom one first checks values supplied by the script. The table near the end
 * ties script names to these functions.
 */
#include "Files/Buffer/VertexFormatFunctions.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"

namespace runner
{

namespace
{

void SetRealResult(RValue* result, double value)
{
    result->real = value;
    result->flags = 0;
    result->kind = kKindReal;
}

// One fixed adder: the element, or the adder's own error when no format is being built or it
// already has 32 elements.
void AddFixed(const char* name, int32_t type, int32_t usage)
{
    // Tested before the element limit, so an add without a begin gets its own message.
    if (VertexFormat_Building() == nullptr)
    {
        ReportRuntimeError("%s(): haven't started a new format.", name);
        return;
    }
    // A next bit of zero is the sign that the format is full.
    if (VertexFormat_NextBit() == 0)
    {
        ReportRuntimeError("%s(): Too many elements", name);
        return;
    }
    VertexFormat_Add(type, usage);
}

void F_VertexFormatBegin(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue*)
{
    // Set before any check, so both error paths leave -1; a successful begin returns -1 as well,
    // and the format's number comes only from vertex_format_end.
    SetRealResult(result, -1.0);
    if (argc != 0)
    {
        ReportRuntimeError("vertex_format_begin(): Illegal argument count");
        return;
    }
    if (!VertexFormat_Begin())
    {
        ReportRuntimeError(
            "vertex_format_begin(): Can't start a new format, still creating another one.");
    }
}

void F_VertexFormatDelete(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // A negative id wraps instead of being refused here: -1 arrives as 4294967295.
    VertexFormat_Delete(GetArgUInt32(args, 0));
}

// The result is written only on success; the error path leaves it as the caller prepared it.
void F_VertexFormatEnd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    if (VertexFormat_Building() == nullptr)
    {
        ReportRuntimeError("vertex_format_end(): Can't end format, you haven't started one yet.");
        return;
    }
    SetRealResult(result, static_cast<double>(VertexFormat_End()));
}

void F_VertexFormatAddPosition(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    AddFixed("vertex_format_add_position", kVertexTypeFloat2, kUsagePosition);
}

void F_VertexFormatAddPosition3d(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    AddFixed("vertex_format_add_position_3d", kVertexTypeFloat3, kUsagePosition);
}

void F_VertexFormatAddColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    AddFixed("vertex_format_add_colour", kVertexTypeColour, kUsageColour);
}

void F_VertexFormatAddNormal(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    AddFixed("vertex_format_add_normal", kVertexTypeFloat3, kUsageNormal);
}

void F_VertexFormatAddTextcoord(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    AddFixed("vertex_format_add_textcoord", kVertexTypeFloat2, kUsageTexCoord);
}

// Any type and usage; blend weights and indices are stored as texture coordinates. Like the
// fixed adders it refuses to add when no format is being built or the format is full.
void F_VertexFormatAddCustom(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t type = GetArgInt32(args, 0);
    int32_t usage = GetArgInt32(args, 1);
    // The range test relies on the type constants being consecutive; a type added outside these
    // two ends would be refused.
    if (type < kVertexTypeFloat1 || type > kVertexTypeUByte4)
    {
        ReportRuntimeError("vertex_format_add_custom(): illegal types");
        return;
    }
    if (usage < kUsagePosition || usage > kUsageSample)
    {
        ReportRuntimeError("vertex_format_add_custom(): illegal usage");
        return;
    }
    // Remapped only after the range check, which therefore sees the usage the script passed.
    if (usage == kUsageBlendWeight || usage == kUsageBlendIndices)
    {
        usage = kUsageTexCoord;
    }
    // The builder state is checked last, so a bad type with no format begun reports the illegal
    // type.
    AddFixed("vertex_format_add_custom", type, usage);
}

// Both spellings of colour and textcoord share one function, whose errors name the first spelling:
// a failing vertex_format_add_color reports vertex_format_add_colour().
constexpr BuiltinRow kVertexFormatFunctions[] = {
    {"vertex_format_begin", F_VertexFormatBegin, 0},
    {"vertex_format_delete", F_VertexFormatDelete, 1},
    {"vertex_format_end", F_VertexFormatEnd, 0},
    {"vertex_format_add_position", F_VertexFormatAddPosition, 0},
    {"vertex_format_add_position_3d", F_VertexFormatAddPosition3d, 0},
    {"vertex_format_add_colour", F_VertexFormatAddColour, 0},
    {"vertex_format_add_color", F_VertexFormatAddColour, 0},
    {"vertex_format_add_normal", F_VertexFormatAddNormal, 0},
    {"vertex_format_add_textcoord", F_VertexFormatAddTextcoord, 0},
    {"vertex_format_add_texcoord", F_VertexFormatAddTextcoord, 0},
    {"vertex_format_add_custom", F_VertexFormatAddCustom, 2},
};

}  // namespace

void InitVertexFormatFunctions()
{
    RegisterBuiltinRows(kVertexFormatFunctions);
}

}  // namespace runner
