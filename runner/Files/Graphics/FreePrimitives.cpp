/*
 * Collects script vertices in one shared builder and submits them to the vertex batch as a single
 * primitive. Begin resets the builder and settles the texture, the vertex calls append to it, and
 * end checks the type and count before copying the list out. The script built-ins are thin
 * wrappers that read arguments and call the public functions, so native callers share the same
 * list. Only one list exists at a time, and a second begin discards the vertices of the first.
 */
#include "Files/Graphics/FreePrimitives.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <array>
#include <cstring>

namespace runner
{

namespace
{

// The page entry is borrowed, not owned, and is read at each textured vertex, so it has to stay
// valid until the last of them. The width and height are those of the whole page and matter only
// while entry is set.
struct PrimitiveBuilder
{
    int type = 0;
    int texture = -1;
    const TexturePageEntry* entry = nullptr;
    float textureWidth = 1.0f;
    float textureHeight = 1.0f;
    int count = 0;
    std::array<Vertex24, kPrimitiveBuilderCapacity> vertices{};
} g_builder;

void Append(float x, float y, float u, float v, uint32_t word)
{
    if (g_builder.count >= kPrimitiveBuilderCapacity)
    {
        return;
    }
    // The depth is read for each vertex, so a depth change between two vertices gives them
    // different z values.
    g_builder.vertices[g_builder.count++] = {u, v, word, x, y, GR_GetDrawDepth()};
}

// Texture coordinates of the list's page entry mapped onto its page; as given without one.
void Mapped(float& u, float& v)
{
    if (const TexturePageEntry* e = g_builder.entry; e != nullptr)
    {
        // With sourceX 64, targetWidth 32 and a page 256 wide, u = 0.5 becomes (64 + 16) / 256 =
        // 0.3125. Nothing is clamped, so u outside 0..1 lands outside the entry's part of the
        // page.
        u = (e->sourceX + u * e->targetWidth) / g_builder.textureWidth;
        v = (e->sourceY + v * e->targetHeight) / g_builder.textureHeight;
    }
}

// Gives how many whole primitives n vertices make: 7 vertices are 3 of type 2, 6 of type 3, 2 of
// type 4 and 5 of type 5 or 6. Short lists can give a negative number, such as -2 for an empty
// type 5, so callers test for <= 0 rather than 0.
int PrimitiveCount(int type, int n)
{
    switch (type)
    {
        case 1:
            return n;
        case 2:
            return n / 2;
        case 3:
            return n - 1;
        case 4:
            return n / 3;
        case 5:
        case 6:
            return n - 2;
        default:
            return 0;
    }
}

void F_PrimitiveBegin(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_PrimitiveBegin(GetArgInt32(args, 0), -1);
}

void F_PrimitiveBeginTexture(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The handle stays 64 bits wide because it may be a pointer to a page entry as well as a small
    // texture id.
    Graphics_PrimitiveBegin(GetArgInt32(args, 0), GetArgNumberOrPointer(args, 1));
}

void F_PrimitiveEnd(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Graphics_PrimitiveEnd();
}

void F_Vertex(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_PrimitiveVertex(GetArgFloat(args, 0), GetArgFloat(args, 1));
}

void F_VertexColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_PrimitiveVertexColour(GetArgFloat(args, 0), GetArgFloat(args, 1),
                                   static_cast<uint32_t>(GetArgInt32(args, 2)),
                                   GetArgFloat(args, 3));
}

void F_VertexTexture(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_PrimitiveVertexTexture(GetArgFloat(args, 0), GetArgFloat(args, 1),
                                    GetArgFloat(args, 2), GetArgFloat(args, 3));
}

void F_VertexTextureColour(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    Graphics_PrimitiveVertexTextureColour(
        GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3),
        static_cast<uint32_t>(GetArgInt32(args, 4)), GetArgFloat(args, 5));
}

// Both spellings of colour map to the same handler. The number in each row matches the count of
// arguments its handler reads.
constexpr BuiltinRow kFreePrimitiveFunctions[] = {
    {"draw_primitive_begin", F_PrimitiveBegin, 1},
    {"draw_primitive_begin_texture", F_PrimitiveBeginTexture, 2},
    {"draw_primitive_end", F_PrimitiveEnd, 0},
    {"draw_vertex", F_Vertex, 2},
    {"draw_vertex_color", F_VertexColour, 4},
    {"draw_vertex_colour", F_VertexColour, 4},
    {"draw_vertex_texture", F_VertexTexture, 4},
    {"draw_vertex_texture_color", F_VertexTextureColour, 6},
    {"draw_vertex_texture_colour", F_VertexTextureColour, 6},
};

}  // namespace

void Graphics_PrimitiveBegin(int type, int64_t textureHandle)
{
    // Everything is reset before the handle is looked at, so a refused handle cannot leave the
    // previous list's vertices or texture behind.
    g_builder.type = type;
    g_builder.count = 0;
    g_builder.entry = nullptr;
    g_builder.texture = -1;
    if (textureHandle == -1)
    {
        return;
    }
    // Only handles the texture registry knows are used; anything else is refused.
    const TextureHandleValue t = Texture_ResolveHandle(textureHandle);
    // A plain texture id leaves entry null, so its coordinates pass through Mapped unchanged and
    // refer to the whole texture.
    if (t.kind == TextureHandleValue::Kind::Id && GR_Texture_Exists(t.id))
    {
        g_builder.texture = t.id;
        return;
    }
    if (t.kind == TextureHandleValue::Kind::Entry && t.entry != nullptr)
    {
        const CTexture* page = GR_Texture_GetCTexture(t.entry->texture);
        // The size must be positive because Mapped divides by it.
        if (page != nullptr && page->width > 0 && page->height > 0)
        {
            g_builder.entry = t.entry;
            g_builder.texture = t.entry->texture;
            g_builder.textureWidth = static_cast<float>(page->width);
            g_builder.textureHeight = static_cast<float>(page->height);
            return;
        }
    }
    // Reached for an unknown id, a null entry, or an entry whose page is absent or has no size.
    ReportRuntimeError("Illegal texture supplied.");
}

void Graphics_PrimitiveVertex(float x, float y)
{
    Append(x, y, 0, 0, DrawColour());
}

void Graphics_PrimitiveVertexColour(float x, float y, uint32_t colour, float alpha)
{
    Append(x, y, 0, 0, ColourWithAlpha(colour, AlphaByte(alpha)));
}

void Graphics_PrimitiveVertexTexture(float x, float y, float u, float v)
{
    // Mapped rewrites the local u and v in place, so it has to run before Append stores them.
    Mapped(u, v);
    Append(x, y, u, v, DrawColour());
}

void Graphics_PrimitiveVertexTextureColour(float x, float y, float u, float v, uint32_t colour,
                                           float alpha)
{
    Mapped(u, v);
    Append(x, y, u, v, ColourWithAlpha(colour, AlphaByte(alpha)));
}

void Graphics_PrimitiveEnd()
{
    const int n = g_builder.count;
    // The count only decides whether anything is drawn; the submission below still passes all n
    // vertices, including any left over from an incomplete last primitive.
    if (g_builder.type < 1 || g_builder.type > 6 || PrimitiveCount(g_builder.type, n) <= 0)
    {
        return;
    }
    // Existence is checked again because the texture may have gone since begin; the list is then
    // submitted with a null texture.
    CTexture* texture =
        GR_Texture_Exists(g_builder.texture) ? GR_Texture_GetCTexture(g_builder.texture) : nullptr;
    void* out = VertexBatch_Alloc(g_builder.type, texture, kVertexFormat24, n);
    // With no space reserved the draw is skipped, while the builder keeps its vertices.
    if (out != nullptr)
    {
        // A raw byte copy, so the layout of Vertex24 must stay identical to what kVertexFormat24
        // describes.
        std::memcpy(out, g_builder.vertices.data(), static_cast<size_t>(n) * sizeof(Vertex24));
    }
}

std::span<const BuiltinRow> FreePrimitiveFunctionRows()
{
    return kFreePrimitiveFunctions;
}

}  // namespace runner
