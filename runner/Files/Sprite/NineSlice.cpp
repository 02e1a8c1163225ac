// Nine-slice settings: the script object and its properties, the sprite's proxy, and the sliced
// drawing of a frame.
#include "Files/Sprite/NineSlice.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/ClassPrototype.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Platform/ByteReader.h"
#include "Platform/Console.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace runner
{

namespace
{

constexpr float kPi = 3.1415927f;

// Shared by the settings objects: their constructor passes its address to InitClassPrototype, and
// NineSlice_ResetPrototype clears it.
VKObjectBase* g_nineSlicePrototype = nullptr;

// The kind is checked before the cast, so an accessor called on another sort of object gets null
// and changes nothing.
CNineSliceData* Settings(VKObjectBase* self)
{
    return self != nullptr && self->objectKind == kObjectKindNineSlice
               ? static_cast<CNineSliceData*>(self)
               : nullptr;
}

// Accessors receive the array index they were called with (kNoArrayIndex for the property
// itself): a getter as its only argument, a setter after the value.
bool Indexed(int64_t index)
{
    return index != kNoArrayIndex;
}

// ---- Properties --------------------------------------------------------------------------------

template <int32_t CNineSliceData::*Margin>
RValue* GetMargin(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    if (Indexed(args[0]->i64))
    {
        ReportRuntimeError("trying to index a property which is not an array");
        return result;
    }
    if (CNineSliceData* s = Settings(self))
    {
        SetRealResult(result, s->*Margin);
    }
    return result;
}

template <int32_t CNineSliceData::*Margin>
RValue* SetMargin(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    if (Indexed(args[1]->i64))
    {
        ReportRuntimeError("trying to index a property which is not an array");
        return result;
    }
    if (CNineSliceData* s = Settings(self))
    {
        s->*Margin = GetArgInt32(args[0], 0);
        // The cache test in CSprite_DrawNineSlice compares size, frame and sprite but not margins
        // or tile modes, so a change to those has to be flagged.
        s->MarkDirty();
    }
    return result;
}

RValue* GetEnabled(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    if (Indexed(args[0]->i64))
    {
        ReportRuntimeError("trying to index a property which is not an array");
        return result;
    }
    if (CNineSliceData* s = Settings(self))
    {
        SetRealResult(result, s->enabled ? 1.0 : 0.0);
    }
    return result;
}

RValue* SetEnabled(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    if (Indexed(args[1]->i64))
    {
        ReportRuntimeError("trying to index a property which is not an array");
        return result;
    }
    if (CNineSliceData* s = Settings(self))
    {
        // BuildGeometry does not read this flag, so cached geometry stays valid and is not marked
        // dirty.
        s->enabled = GetArgBool(args[0], 0);
    }
    return result;
}

void ReportIndex(int64_t index)
{
    ReportRuntimeError("trying to access index %d from an array with %d elements",
                       static_cast<int>(index), kTileModeCount);
}

RValue* GetTileMode(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CNineSliceData* s = Settings(self);
    if (s == nullptr)
    {
        return result;
    }
    const int64_t index = args[0]->i64;
    if (!Indexed(index))
    {
        // Reading the whole property gives a new array filled with copies, so changing that array
        // does not change the settings.
        RefDynamicArrayOfRValue* array = NewArrayResult(result);
        array->Grow(kTileModeCount);
        for (int i = 0; i < kTileModeCount; ++i)
        {
            SetRealResult(array->ElementAt(i), s->tileModes[i]);
        }
        return result;
    }
    if (index < 0 || index >= kTileModeCount)
    {
        ReportIndex(index);
        return result;
    }
    SetRealResult(result, s->tileModes[index]);
    return result;
}

RValue* SetTileMode(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    CNineSliceData* s = Settings(self);
    if (s == nullptr)
    {
        return result;
    }
    const int64_t index = args[1]->i64;
    const RValue* value = args[0];
    if (Indexed(index))
    {
        if (index < 0 || index >= kTileModeCount)
        {
            ReportIndex(index);
            return result;
        }
        // A single element is stored as given, and BuildGeometry draws a value outside stretch to
        // hidden as kTileSingle. In a whole array, handled below, such a value becomes stretch
        // instead.
        s->tileModes[index] = GetArgInt32(value, 0);
        s->MarkDirty();
        return result;
    }
    if (GetValueKind(value) != kKindArray || value->arr == nullptr)
    {
        return result;
    }
    const RefDynamicArrayOfRValue* array = value->arr;
    // These checks run before the first write, so a refused array leaves the modes as they were.
    // Elements beyond kTileModeCount are ignored.
    if (array->length > 0 && array->items == nullptr)
    {
        ReportRuntimeError("Invalid array passed to tilemode property");
        return result;
    }
    if (array->length < kTileModeCount)
    {
        ReportRuntimeError(
            "Array passed to tilemode property is too small - should have %d elements",
            kTileModeCount);
        return result;
    }
    for (int i = 0; i < kTileModeCount; ++i)
    {
        int32_t mode = GetArgInt32(array->items, i);
        if (mode < kTileStretch || mode > kTileHidden)
        {
            GetErrorConsole().Output(
                "Invalid mode (%d) passed to tilemode property in nineslice, defaulting to stretch "
                "mode\n",
                mode);
            mode = kTileStretch;
        }
        s->tileModes[i] = mode;
    }
    s->MarkDirty();
    return result;
}

const ClassPropertyRow kNineSliceProperties[] = {
    {"left", GetMargin<&CNineSliceData::left>, SetMargin<&CNineSliceData::left>},
    {"top", GetMargin<&CNineSliceData::top>, SetMargin<&CNineSliceData::top>},
    {"right", GetMargin<&CNineSliceData::right>, SetMargin<&CNineSliceData::right>},
    {"bottom", GetMargin<&CNineSliceData::bottom>, SetMargin<&CNineSliceData::bottom>},
    {"enabled", GetEnabled, SetEnabled},
    {"tilemode", GetTileMode, SetTileMode},
};

// ---- Geometry ----------------------------------------------------------------------------------

// One axis of a piece: destination [d0, d1] shows source [s0, s1] (s1 < s0 when flipped).
struct Span
{
    float d0 = 0;
    float d1 = 0;
    float s0 = 0;
    float s1 = 0;
};

// The three slices of one axis: frame size, low and high margin, drawn size (unsigned). An empty
// slice has d1 <= d0.
std::array<Span, 3> CutAxis(float size, float low, float high, float drawn)
{
    // Slices not assigned below stay at zero length, which TileAxis drops.
    std::array<Span, 3> out{};
    if (low > drawn)
    {
        out[0] = {0, drawn, 0, drawn};
    }
    else if (drawn < low + high)
    {
        // The margins no longer fit side by side, so the middle vanishes and the high slice loses
        // its far end: size 32, margins of 8 and drawn 12 give 0 to 8 from source 0 to 8, and 8 to
        // 12 from source 24 to 28.
        out[0] = {0, low, 0, low};
        out[2] = {low, drawn, size - high, size - high + (drawn - low)};
    }
    else
    {
        // The margins keep their pixel size and the middle takes the rest: size 32 and margins of
        // 8 drawn at 100 put source 8 to 24 on 8 to 92, and 24 to 32 on 92 to 100.
        out[0] = {0, low, 0, low};
        out[1] = {low, drawn - high, low, size - high};
        out[2] = {drawn - high, drawn, size - high, size};
    }
    return out;
}

// The copies of a slice along one axis for a tile mode.
std::vector<Span> TileAxis(const Span& slice, int32_t mode)
{
    std::vector<Span> out;
    const float length = slice.d1 - slice.d0;
    const float source = slice.s1 - slice.s0;
    // The middle's source is empty when the margins together cover the frame. Returning here also
    // keeps the division below from meeting zero.
    if (length <= 0 || source <= 0 || mode == kTileHidden)
    {
        return out;
    }
    if (mode == kTileStretch)
    {
        out.push_back(slice);
        return out;
    }
    const bool repeats = mode == kTileRepeat || mode == kTileMirror;
    // A part copy counts as one: 84 units from a 16-unit source need ceil(5.25) = 6 copies, the
    // last 4 wide. A mode that does not repeat places one copy at its own size, cut to the slice,
    // and leaves the rest bare.
    const int count = repeats ? static_cast<int>(std::ceil(length / source)) : 1;
    for (int k = 0; k < count; ++k)
    {
        const float start = slice.d0 + static_cast<float>(k) * source;
        const float shown = std::min(source, slice.d1 - start);
        if (shown <= 0)
        {
            break;
        }
        if (mode == kTileMirror && (k & 1) != 0)
        {
            // Odd copies run backwards from s1, so neighbouring copies meet on the same source
            // edge.
            out.push_back({start, start + shown, slice.s1, slice.s1 - shown});
        }
        else
        {
            out.push_back({start, start + shown, slice.s0, slice.s0 + shown});
        }
    }
    return out;
}

// Keeps the part of a span whose source lies in [low, high]; false when nothing is left.
bool ClipSpan(Span& span, float low, float high)
{
    const float a = span.s0;
    const float b = span.s1;
    float t0 = 0;
    float t1 = 1;
    // A span with no source length would divide by zero below, so it is kept whole or dropped.
    if (a == b)
    {
        return a >= low && a <= high;
    }
    const float ta = (low - a) / (b - a);
    const float tb = (high - a) / (b - a);
    // ta and tb tell how far along the span, from 0 to 1, the source reaches low and high; a
    // mirrored span yields them in reverse. Source 8 to 24 on 0 to 84, clipped to 12 to 30, gives
    // 0.25 and 1.375, so source 12 to 24 lands on 21 to 84.
    t0 = std::max(t0, std::min(ta, tb));
    t1 = std::min(t1, std::max(ta, tb));
    if (t1 <= t0)
    {
        return false;
    }
    const float d = span.d1 - span.d0;
    span = {span.d0 + t0 * d, span.d0 + t1 * d, a + t0 * (b - a), a + t1 * (b - a)};
    return true;
}

// Ties a frame to its texture page. The entry is borrowed, and the texel sizes turn page pixels
// into texture coordinates.
struct FramePlace
{
    const TexturePageEntry* entry = nullptr;
    float texelWidth = 0;
    float texelHeight = 0;
};

// The spans count frame pixels, but the entry covers only sourceWidth by sourceHeight of the
// frame, starting at targetX, targetY. Clipping to that area keeps a piece from sampling other
// parts of the page; a piece wholly outside it adds no vertices. The spans come by value because
// clipping rewrites them and the caller reuses ys along a row.
void AddPiece(NineSliceGeometry& g, Span xs, Span ys, const FramePlace& place)
{
    const TexturePageEntry& e = *place.entry;
    if (!ClipSpan(xs, e.targetX, float(e.targetX) + e.sourceWidth) ||
        !ClipSpan(ys, e.targetY, float(e.targetY) + e.sourceHeight))
    {
        return;
    }
    // With targetX 4 and sourceX 100, frame pixel 10 is page pixel 106 before the scaling to
    // texture coordinates.
    auto u = [&](float s) { return (s - e.targetX + e.sourceX) * place.texelWidth; };
    auto v = [&](float s) { return (s - e.targetY + e.sourceY) * place.texelHeight; };
    // Two faces: corners 1, 2, 3 and 3, 4, 1.
    g.AddVertex(xs.d0, ys.d0, u(xs.s0), v(ys.s0));
    g.AddVertex(xs.d1, ys.d0, u(xs.s1), v(ys.s0));
    g.AddVertex(xs.d1, ys.d1, u(xs.s1), v(ys.s1));
    g.AddVertex(xs.d1, ys.d1, u(xs.s1), v(ys.s1));
    g.AddVertex(xs.d0, ys.d1, u(xs.s0), v(ys.s1));
    g.AddVertex(xs.d0, ys.d0, u(xs.s0), v(ys.s0));
}

// Works on the unsigned drawn size. DrawGeometry adds sign, origin, position, angle and colour, so
// those can change without a new build.
void BuildGeometry(NineSliceGeometry& g, const CNineSliceData& s, const CSprite& sprite, float w,
                   float h, const FramePlace& place)
{
    g.Clear();
    const auto columns = CutAxis(static_cast<float>(sprite.width), static_cast<float>(s.left),
                                 static_cast<float>(s.right), w);
    const auto rows = CutAxis(static_cast<float>(sprite.height), static_cast<float>(s.top),
                              static_cast<float>(s.bottom), h);
    // Corners are set to stretch, but CutAxis gives them equal source and destination lengths, so
    // they keep their pixel size. An edge's mode is applied on both axes; across its thickness the
    // slice is as long as its source, so repeating yields one copy there.
    const int32_t modes[3][3] = {
        {kTileStretch, s.tileModes[kTileTop], kTileStretch},
        {s.tileModes[kTileLeft], s.tileModes[kTileCentre], s.tileModes[kTileRight]},
        {kTileStretch, s.tileModes[kTileBottom], kTileStretch}};
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            int32_t mode = modes[r][c];
            if (mode < kTileStretch || mode > kTileHidden)
            {
                mode = kTileSingle;
            }
            for (const Span& ys : TileAxis(rows[r], mode))
            {
                for (const Span& xs : TileAxis(columns[c], mode))
                {
                    AddPiece(g, xs, ys, place);
                }
            }
        }
    }
    // The size, frame and sprite that the cache is compared by are left to the caller to record.
    g.dirty = false;
}

void DrawGeometry(const NineSliceGeometry& g, CTexture* texture, float x, float y, float signX,
                  float signY, float originX, float originY, float angle, uint32_t colour)
{
    const float radians = angle * kPi / 180.0f;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const bool rotated = angle != 0;
    // Mirroring one axis reverses the winding of the triangles, so their corners go out as 2, 1, 0
    // to restore it. Mirroring both is a half turn and keeps the winding.
    const bool reversed = (signX < 0) != (signY < 0);
    const float z = GR_GetDrawDepth();
    const int faces = g.VertexCount() / 3;
    for (int first = 0; first < faces; first += kNineSliceFacesPerBatch)
    {
        const int batch = std::min(kNineSliceFacesPerBatch, faces - first);
        auto* out =
            static_cast<Vertex24*>(VertexBatch_Alloc(4, texture, kVertexFormat24, batch * 3));
        for (int f = 0; f < batch; ++f)
        {
            for (int k = 0; k < 3; ++k)
            {
                const int i = (first + f) * 3 + (reversed ? 2 - k : k);
                // The origin must already carry the sign: a width of -100 with the origin in the
                // middle passes -50, and positions 0 and 100 land at 50 and -50.
                const float rx = signX * g.positions[2 * i] - originX;
                const float ry = signY * g.positions[2 * i + 1] - originY;
                // Counter-clockwise on screen, as y grows downwards: at 90 degrees a corner 10 to
                // the right of the pivot ends 10 above it.
                const float px = rotated ? x + c * rx + s * ry : x + rx;
                const float py = rotated ? y - s * rx + c * ry : y + ry;
                out[f * 3 + k] = Vertex24{g.uvs[2 * i], g.uvs[2 * i + 1], colour, px, py, z};
            }
        }
    }
}

}  // namespace

// ---- Geometry cache
// ------------------------------------------------------------------------------

void NineSliceGeometry::Clear()
{
    // clear keeps the vectors' capacity, so a rebuild of the cached geometry reuses its memory.
    positions.clear();
    uvs.clear();
}

void NineSliceGeometry::AddVertex(float x, float y, float u, float v)
{
    // Both arrays hold two floats per vertex and must grow in step, because DrawGeometry reads
    // them with one index.
    if (positions.size() == positions.capacity())
    {
        positions.reserve(std::max<size_t>(2, positions.capacity() * 2));
        uvs.reserve(std::max<size_t>(2, uvs.capacity() * 2));
    }
    positions.push_back(x);
    positions.push_back(y);
    uvs.push_back(u);
    uvs.push_back(v);
}

// ---- The settings object -----------------------------------------------------------------------

CNineSliceData::CNineSliceData()
{
    // The object must come from new, because both free methods end in delete this.
    objectKind = kObjectKindNineSlice;
    RegisterNewObject(this);
    InitClassPrototype(this, &g_nineSlicePrototype, "NineSlice", "NineSlicePrototype",
                       kNineSliceProperties, static_cast<int>(std::size(kNineSliceProperties)));
}

CNineSliceData::~CNineSliceData() = default;

bool CNineSliceData::Tiled() const
{
    // Hidden counts as tiled too. With stretch throughout there are at most nine pieces, or 54
    // vertices, which CSprite_DrawNineSlice builds afresh instead of caching.
    return std::any_of(std::begin(tileModes), std::end(tileModes),
                       [](int32_t mode) { return mode != kTileStretch; });
}

void CNineSliceData::FreeContents(bool)
{
    // Weak references and held values are released first, since the object is gone after the last
    // line.
    DetachWeakRefs();
    FreeValues(false, nullptr);
    delete this;
}

void CNineSliceData::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    FreeValues(true, deferred);
    delete this;
}

Sprite_GCProxy::Sprite_GCProxy(CSprite* owner) : sprite(owner)
{
    objectKind = kObjectKindSpriteProxy;
    RegisterNewObject(this);
}

bool Sprite_GCProxy::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    // The link to the sprite may already be cut, so it is tested. Pushing the settings on the mark
    // stack is what keeps them alive for as long as the sprite uses them.
    if (sprite != nullptr && sprite->nineSlice != nullptr)
    {
        sprite->nineSlice->PushMarkStack(false);
    }
    return true;
}

void Sprite_GCProxy::FreeContents(bool)
{
    DetachWeakRefs();
    FreeValues(false, nullptr);
    delete this;
}

void Sprite_GCProxy::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    FreeValues(true, deferred);
    delete this;
}

// ---- The sprite's side -----------------------------------------------------------------------

void CSprite::SetNineSlice(CNineSliceData* settings)
{
    // Script objects always belong to the collector here: the sprite keeps its settings
    // reachable through its pinned proxy and never deletes them itself.
    if (settings != nullptr)
    {
        // The proxy is made and rooted once; replacing one settings object with another reuses it.
        if (nineSliceProxy == nullptr)
        {
            nineSliceProxy = new Sprite_GCProxy(this);
            AddGCRoot(nineSliceProxy);
        }
        WriteBarrier(nineSliceProxy, settings);
    }
    else if (nineSliceProxy != nullptr)
    {
        // The proxy may live on until the collector takes it, so its pointer to the sprite is
        // cleared before the root goes. MarkDeep then finds null rather than a sprite that may
        // have been destroyed.
        nineSliceProxy->sprite = nullptr;
        RemoveGCRoot(nineSliceProxy);
        nineSliceProxy = nullptr;
    }
    nineSlice = settings;
}

void CSprite::ReadNineSlice(std::span<const std::byte> block)
{
    // The block is a run of 32-bit words in fixed order: left, top, right, bottom, the enabled
    // flag, then the tile modes. The caller must pass at least 5 + kTileModeCount of them.
    ByteReader words(block);
    auto* settings = new CNineSliceData();
    settings->left = *words.i32();
    settings->top = *words.i32();
    settings->right = *words.i32();
    settings->bottom = *words.i32();
    settings->enabled = *words.i32() != 0;
    for (int32_t& mode : settings->tileModes)
    {
        mode = *words.i32();
    }
    settings->MarkDirty();
    SetNineSlice(settings);
}

bool CSprite::NineSliceEnabled() const
{
    // CSprite_DrawNineSlice does not test the enabled flag itself, so code that honours the flag
    // has to ask before calling it.
    return nineSlice != nullptr && nineSlice->enabled;
}

void NineSlice_ResetPrototype()
{
    g_nineSlicePrototype = nullptr;
}

// Maps a frame coordinate to its place in the sliced drawing, taking the centre as stretched. Size
// 32, scale 2 and margins of 8 give 64 drawn and a centre of 48: 4 stays 4, 16 goes to 8 / 16 * 48
// + 8 = 32, and 28 goes to 4 + 56 = 60.
float NineSlice_MapCoordinate(float u, float size, float scale, float low, float high)
{
    const float drawn = size * scale;
    const float centre = std::max(0.0f, drawn - (low + high));
    const float lowSlice = std::min(low, drawn);
    float out = 0;
    if (u <= low)
    {
        out = u;
    }
    else if (u >= size - high)
    {
        out = u - (size - high) + (lowSlice + centre);
    }
    else
    {
        // Reached only when u lies between low and size - high, so the divisor is above zero.
        out = (u - low) / (size - high - low) * centre + lowSlice;
    }
    // Matters when the drawn size is smaller than the margins: the same frame at scale 0.25 is 8
    // wide, and 28 would otherwise land at 12.
    return std::min(out, drawn);
}

void CSprite_DrawNineSlice(CSprite& sprite, float x, float y, float width, float height,
                           float angle, uint32_t colour, float alpha, int32_t frame, bool stretched)
{
    CNineSliceData* s = sprite.nineSlice;
    if (s == nullptr || sprite.kind != kSpriteKindBitmap || sprite.frameCount <= 0 ||
        sprite.width <= 0 || sprite.height <= 0)
    {
        return;
    }
    frame = Sprite_WrapFrame(frame, sprite.frameCount);
    const TexturePageEntry* entry = sprite.GetFrameEntry(frame);
    const TextureEntry* row = entry != nullptr ? GR_Texture_GetEntry(entry->texture) : nullptr;
    if (row == nullptr || row->texture == nullptr)
    {
        return;
    }
    const FramePlace place{entry, row->texelWidth, row->texelHeight};
    const float w = std::fabs(width);
    const float h = std::fabs(height);
    const float signX = width < 0 ? -1.0f : 1.0f;
    const float signY = height < 0 ? -1.0f : 1.0f;
    // The origin scales with the drawn size, so 16 of 32 becomes 50 of 100, and takes its sign. A
    // stretched draw has no origin, and x and y mark the corner the area extends from.
    const float originX =
        stretched ? 0.0f : w / static_cast<float>(sprite.width) * sprite.originX * signX;
    const float originY =
        stretched ? 0.0f : h / static_cast<float>(sprite.height) * sprite.originY * signY;
    // The top byte of colour is dropped and replaced by the alpha.
    const uint32_t vertexColour = (colour & 0xFFFFFFu) | AlphaByte(alpha) << 24;

    if (!s->Tiled())
    {
        NineSliceGeometry direct;
        BuildGeometry(direct, *s, sprite, w, h, place);
        DrawGeometry(direct, row->texture, x, y, signX, signY, originX, originY, angle,
                     vertexColour);
        return;
    }
    NineSliceGeometry& g = s->geometry;
    // The settings hold one build, for the last size, frame and sprite drawn. The sprite's index
    // is compared because one settings object can be attached to several sprites, whose frames
    // differ.
    if (g.dirty || g.width != w || g.height != h || g.frame != frame || g.sprite != sprite.index)
    {
        BuildGeometry(g, *s, sprite, w, h, place);
        g.width = w;
        g.height = h;
        g.frame = frame;
        g.sprite = sprite.index;
    }
    g.originOffsetX = originX;
    g.originOffsetY = originY;
    DrawGeometry(g, row->texture, x, y, signX, signY, originX, originY, angle, vertexColour);
}

}  // namespace runner
