// Sprites made at run time: image files cut into strips, duplicates read back from the texture
// pages, assignment, merging, alpha from another sprite, and the files they come from.
#include "Files/Sprite/Sprite_RunTime.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/ImageFiles.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Image/PngDecode.h"
#include "Files/Instance/CInstance.h"
#include "Files/Sprite/NineSlice.h"
#include "Files/Sprite/SkeletonRig.h"
#include "Files/Sprite/SpriteRoomHooks.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace runner
{

namespace
{

// The name with '/' separators, or nothing when it is absolute or has a ".." part.
std::optional<std::string> RelativeName(const char* name)
{
    // Null and empty names are refused first, so the front() call further down always has a
    // character to look at.
    if (name == nullptr || *name == '\0')
    {
        return std::nullopt;
    }
    std::string relative(name);
    // Backslashes are turned into '/' before the tests below, so "..\a.png" is caught by the same
    // part-by-part check as "../a.png". The result therefore holds '/' only.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // A ':' as second character marks a drive name, so "C:a.png" is refused as well as "C:/a.png".
    if (relative.front() == '/' || (relative.size() > 1 && relative[1] == ':'))
    {
        return std::nullopt;
    }
    size_t start = 0;
    // Walks the name one part at a time and compares whole parts, so "a/../b" is refused at its
    // second part while "a..b" passes. When no '/' is left, find gives npos and min turns that
    // into the length. The start then becomes length + 1, which ends the loop; a trailing '/' only
    // adds one last empty part.
    while (start <= relative.size())
    {
        const size_t end = std::min(relative.find('/', start), relative.size());
        if (relative.compare(start, end - start, "..") == 0)
        {
            return std::nullopt;
        }
        start = end + 1;
    }
    return relative;
}

// Only the text is lowered, not the suffix, so callers must pass the suffix in lower case, as with
// ".json" and ".vks".
bool EndsWithNoCase(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    if (text.size() < n)
    {
        return false;
    }
    for (size_t i = 0; i < n; ++i)
    {
        // The cast to unsigned char matters: std::tolower is undefined for negative values other
        // than EOF, and bytes above 127 are negative where char is signed.
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i])
        {
            return false;
        }
    }
    return true;
}

// The match is case-sensitive and looks only at the start of the name. The name must not be null;
// Sprite_Add and Sprite_Replace test for that before they call.
bool IsUrl(const char* name)
{
    return std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------------

std::optional<std::vector<std::byte>> Sprite_ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk; text mode on Windows would change line
    // endings and damage image data.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        // Nothing is returned only when the file can't be opened. An empty file gives an empty
        // vector, which the image loader then has to turn down.
        return std::nullopt;
    }
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

// Gives the full path of an existing file, or nothing when the name is refused by RelativeName or
// no folder holds it.
std::optional<std::string> Sprite_ResolveReadPath(const char* name)
{
    const auto relative = RelativeName(name);
    if (!relative)
    {
        return std::nullopt;
    }
    // The save folder is tried before the game directory, so a file the game has written hides a
    // shipped one of the same name. Swapping the two would make such files unreachable by that
    // name.
    for (const std::string& folder : {GetSavePrePend(), GetGameDirectory()})
    {
        if (folder.empty())
        {
            continue;
        }
        // The separator is added only when the folder lacks one, so "save" and "save/" both give
        // "save/a.png".
        std::string path = folder + (folder.back() == '/' ? "" : "/") + *relative;
        if (host::isPlainFile(path))
        {
            return path;
        }
    }
    return std::nullopt;
}

// Unlike the read side, this looks in the save folder alone and does not ask for the file to
// exist. It makes the folders the file needs, so a caller can open the path for writing straight
// away. Nothing is returned when the name is refused, no save folder is set or a folder can't be
// made.
std::optional<std::string> Sprite_ResolveWritePath(const char* name)
{
    const auto relative = RelativeName(name);
    const std::string folder = GetSavePrePend();
    if (!relative || folder.empty())
    {
        return std::nullopt;
    }
    // Only the part before the last '/' names folders: "shots/day/a.png" asks for "shots/day"
    // inside the save folder, and a plain "a.png" skips this step.
    const size_t slash = relative->rfind('/');
    if (slash != std::string::npos &&
        !host::makeDirectoriesWithin(folder, relative->substr(0, slash)).ok())
    {
        return std::nullopt;
    }
    if (!host::makeDirectories(folder).ok())
    {
        return std::nullopt;
    }
    return folder + (folder.back() == '/' ? "" : "/") + *relative;
}

// ---------------------------------------------------------------------------------------------
// Loading frames
// ---------------------------------------------------------------------------------------------

bool CSprite::LoadFromStrip(CBitmap32&& strip, int32_t imageCount, bool preciseMasks,
                            int32_t xOrigin, int32_t yOrigin)
{
    // Expects a sprite without frames, since frames are appended and not replaced;
    // LoadFromImageData calls Clear just before. The strip is taken over, so the caller must not
    // use its pixels afterwards.
    if (strip.Empty())
    {
        GetErrorConsole().Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        return true;
    }
    // A count of zero or less is read as one frame, which also keeps the division below from
    // dividing by zero.
    const int32_t count = imageCount > 0 ? imageCount : 1;
    // Whole division: a strip 100 wide with 3 images gives frames 33 wide, starting at 0, 33 and
    // 66, and the last column belongs to no frame.
    width = strip.width / count;
    height = strip.height;
    frameCount = count;
    if (count == 1)
    {
        // A single image is moved instead of copied, so a large picture is not held twice.
        frameBitmaps.push_back(std::move(strip));
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
        {
            frameBitmaps.push_back(CBitmap32::FromRegion(strip, i * width, 0, width, height));
        }
    }
    // The strip's pixels go before the textures are made from the frames.
    strip = CBitmap32{};
    bboxMode = kBBoxAutomatic;
    preload = true;
    precise = preciseMasks;
    originX = xOrigin;
    originY = yOrigin;
    // The order counts. Textures come from frameBitmaps and the entries describe those textures,
    // while the box and the masks need the size, mode and precise flag set above. Each method here
    // that changes the set of frames ends with a similar run of calls.
    CreateTextures();
    BuildFrameEntries();
    ComputeBBox();
    BuildPixelMasks();
    return true;
}

bool CSprite::LoadFromImageData(std::span<const std::byte> data, int32_t imageCount,
                                bool preciseMasks, bool transparentBackground, bool smoothEdges,
                                int32_t xOrigin, int32_t yOrigin, bool keepAlpha)
{
    // With the alpha kept the background and the edges are left as they are.
    const bool removeBackground = !keepAlpha && transparentBackground;
    const bool smoothStrip = !keepAlpha && smoothEdges;
    CBitmap32 strip;
    // The format is chosen from the bytes and not from a file extension, so a PNG named "a.jpg"
    // still loads. Downloads, which come as bare data, can use the same path.
    const ImageKind imageKind = SniffImage(data);
    if (imageKind == ImageKind::Png)
    {
        // Refused from its header, before any pixel is made.
        if (const auto size = PNG_StatedSize(data);
            size && (size->width > kLargestImageSide || size->height > kLargestImageSide))
        {
            GetErrorConsole().Output(
                "Image of %d x %d pixels refused: an image may be at most %d pixels on a side\n",
                size->width, size->height, kLargestImageSide);
            return false;
        }
        // Decoded into the buffer that becomes the strip's pixels.
        std::vector<uint32_t> pixels;
        const Result<ImageSize> size = PNG_DecodeInto(data, pixels);
        if (!size)
        {
            GetErrorConsole().Output("%s\n", size.error().message.c_str());
            return false;
        }
        strip = CBitmap32::FromPixels(std::move(pixels), size->width, size->height, keepAlpha,
                                      removeBackground, smoothStrip);
    }
    else
    {
        Result<DecodedImage> decoded = Error{"unknown image"};
        switch (imageKind)
        {
            case ImageKind::Jpeg:
                decoded = DecodeJPEG(data);
                break;
            case ImageKind::Gif:
                decoded = ReadGIF(data);
                break;
            // PNG was dealt with in the branch above, so here it only completes the switch;
            // unknown data is refused without a console message.
            case ImageKind::Png:
            case ImageKind::Unknown:
                return false;
        }
        if (!decoded)
        {
            GetErrorConsole().Output("%s\n", decoded.error().message.c_str());
            return false;
        }
        strip = CBitmap32::FromRGBA(decoded->pixels, decoded->width, decoded->height, keepAlpha,
                                    removeBackground, smoothStrip);
    }
    // Clear comes only after decoding has succeeded. Data that fails to decode leaves the sprite
    // with the frames it had, which Sprite_Replace and a failed download rely on. The two flags
    // are set after it so that clearing can't undo them.
    Clear();
    transparent = transparentBackground;
    smooth = smoothEdges;
    return LoadFromStrip(std::move(strip), imageCount, preciseMasks, xOrigin, yOrigin);
}

bool CSprite::LoadFromFile(const std::string& path, int32_t imageCount, bool preciseMasks,
                           bool transparentBackground, bool smoothEdges, bool, int32_t xOrigin,
                           int32_t yOrigin, bool keepAlpha)
{
    // A ".json" file is a skeleton with its ".atlas"; an incomplete rig is dropped and the file
    // is then tried as an image.
    if (path.size() > 4 && EndsWithNoCase(path, ".json"))
    {
        // The skeleton loader is an optional service. When it isn't filled in, the rig is null and
        // the file goes on to the image path.
        SkeletonRig rig = SERVICE_FILLED(g_spriteSkeletonHooks, fromFile)
                              ? g_spriteSkeletonHooks.fromFile(path.c_str())
                              : nullptr;
        if (rig != nullptr)
        {
            // The name and index are carried across Clear by hand, so the sprite keeps its
            // identity in the table while its contents change to a skeleton.
            const char* keptName = name;
            const int32_t keptIndex = index;
            Clear();
            name = keptName;
            index = keptIndex;
            kind = kSpriteKindSkeleton;
            frameCount = kSkeletonFrameCount;
            skeleton = std::move(rig);
            return true;
        }
    }
    const auto data = Sprite_ReadFile(path);
    if (!data)
    {
        return false;
    }
    return LoadFromImageData(*data, imageCount, preciseMasks, transparentBackground, smoothEdges,
                             xOrigin, yOrigin, keepAlpha);
}

// Fills frameBitmaps with pixels read back from the texture pages, one bitmap per frame. It
// changes neither textures nor entries, so the caller has to rebuild those, as Sprite_Duplicate
// does. False means that this isn't a bitmap sprite or that a page could not be read.
bool CSprite::ReadFramesFromPages()
{
    if (kind != kSpriteKindBitmap)
    {
        return false;
    }
    // Every frame gets an empty bitmap first, so the index in frameBitmaps stays equal to the
    // frame number even when a frame is skipped below.
    frameBitmaps.assign(static_cast<size_t>(std::max(frameCount, 0)), CBitmap32{});
    for (int32_t i = 0; i < frameCount; ++i)
    {
        const TexturePageEntry* e = GetFrameEntry(i);
        // A frame without an entry, or with nothing on its page, stays empty.
        if (e == nullptr || e->sourceWidth <= 0 || e->sourceHeight <= 0)
        {
            continue;
        }
        CTexture* page = GR_Texture_GetCTexture(e->texture);
        const std::vector<uint32_t> region =
            page != nullptr ? GR_D3D_ReadTextureRegion(page, e->sourceX, e->sourceY, e->sourceWidth,
                                                       e->sourceHeight)
                            : std::vector<uint32_t>{};
        if (region.empty())
        {
            return false;
        }
        // Pages may hold a frame at a reduced scale: f page texels stand for one frame pixel.
        const int32_t f = std::max(1, e->targetWidth / e->sourceWidth);
        CBitmap32 bitmap(std::max(1, e->originalWidth / f), std::max(1, e->originalHeight / f), 0);
        // Pages hold only the trimmed part of a frame, so what the region doesn't cover stays
        // zero, which is fully transparent.
        std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), 0u);
        const int32_t left = e->targetX / f;
        const int32_t top = e->targetY / f;
        for (int32_t y = 0; y < e->sourceHeight; ++y)
        {
            for (int32_t x = 0; x < e->sourceWidth; ++x)
            {
                const int32_t bx = left + x;
                const int32_t by = top + y;
                // Offsets and sizes were each rounded down on their own, so an edge texel can fall
                // outside the bitmap. It is dropped here instead of being written past a row or
                // past the buffer.
                if (bx >= 0 && bx < bitmap.width && by >= 0 && by < bitmap.height)
                {
                    bitmap.pixels[size_t(by) * bitmap.width + bx] =
                        region[size_t(y) * size_t(e->sourceWidth) + size_t(x)];
                }
            }
        }
        frameBitmaps[static_cast<size_t>(i)] = std::move(bitmap);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Copies
// ---------------------------------------------------------------------------------------------

void CSprite::Assign(const CSprite& source)
{
    // Assigning a sprite to itself must stop here, because Clear below would wipe the source
    // before it is copied.
    if (source.kind != kSpriteKindBitmap || &source == this)
    {
        return;
    }
    const int32_t keptKind = kind;
    Clear();
    kind = keptKind;
    width = source.width;
    height = source.height;
    // The box is copied along with its mode, which is why ComputeBBox isn't called below: a box
    // that was set by hand stays as it was.
    bboxLeft = source.bboxLeft;
    bboxTop = source.bboxTop;
    bboxRight = source.bboxRight;
    bboxBottom = source.bboxBottom;
    transparent = source.transparent;
    smooth = source.smooth;
    preload = source.preload;
    bboxMode = source.bboxMode;
    precise = source.precise;
    originX = source.originX;
    originY = source.originY;
    frameCount = source.frameCount;
    boundingRadius = source.boundingRadius;
    // Entries the source doesn't own describe texture pages, so the copy can point to the same
    // ones and take the packed masks that go with them. Entries the source does own belong to its
    // own textures; for those the copy builds new entries further down, after its own textures
    // exist.
    if (source.HasFrameEntries() && !source.entriesOwned)
    {
        entryOffsets_ = source.entryOffsets_;
        frameEntries_ = source.frameEntries_;
        packedMasks = source.packedMasks;
        packedMaskCount = source.packedMaskCount;
        masksPerFrame = source.masksPerFrame;
    }
    frameBitmaps = source.frameBitmaps;
    CreateTextures();
    if (!source.HasFrameEntries() || source.entriesOwned)
    {
        BuildFrameEntries();
    }
    BuildPixelMasks();
    // The nine-slice data is copied into a new object, so later changes to one sprite's slices
    // don't show up in the other.
    if (source.nineSlice != nullptr)
    {
        auto* copy = new CNineSliceData();
        copy->left = source.nineSlice->left;
        copy->top = source.nineSlice->top;
        copy->right = source.nineSlice->right;
        copy->bottom = source.nineSlice->bottom;
        copy->enabled = source.nineSlice->enabled;
        std::copy(std::begin(source.nineSlice->tileModes), std::end(source.nineSlice->tileModes),
                  copy->tileModes);
        copy->MarkDirty();
        SetNineSlice(copy);
    }
}

void CSprite::Merge(const CSprite& source)
{
    // A destination without frames takes the source's size, so the resize below leaves the merged
    // frames at their own size. Otherwise the destination's size wins.
    if (frameCount <= 0)
    {
        width = source.width;
        height = source.height;
    }
    // Frames that exist only on texture pages have no bitmaps to merge with. Sprite_Duplicate
    // reads them back, which is why the message asks for a duplicate.
    if (frameBitmaps.empty() && frameCount > 0)
    {
        ReportRuntimeError(
            "sprite_merge() requires the destination sprite to have been duplicated");
        return;
    }
    if (source.frameBitmaps.empty())
    {
        ReportRuntimeError("sprite_merge() requires the source sprite to have been duplicated");
        return;
    }
    for (const CBitmap32& frame : source.frameBitmaps)
    {
        // Resizing works on a copy, so the source keeps its frames at their own size. With a
        // destination of 32 x 32, a source frame of 64 x 48 is added as 32 x 32.
        CBitmap32 copy = frame;
        copy.Resize(width, height);
        frameBitmaps.push_back(std::move(copy));
    }
    frameCount += static_cast<int32_t>(source.frameBitmaps.size());
    CreateTextures();
    BuildFrameEntries();
    ComputeBBox();
    BuildPixelMasks();
}

namespace
{

// A run-time frame from a bitmap: its alpha kept, or opaque with the background removed and the
// edges smoothed as asked.
CBitmap32 FrameFromBitmap(const CBitmap32& bitmap, bool transparent, bool smooth, bool keepAlpha)
{
    // The pixels are viewed as bytes without a copy, four to a pixel, because FromRGBA takes
    // bytes. The view is valid only while the bitmap lives, which covers this call.
    const auto* bytes = reinterpret_cast<const uint8_t*>(bitmap.pixels.data());
    const std::span<const uint8_t> rgba(bytes, bitmap.pixels.size() * 4);
    return keepAlpha
               ? CBitmap32::FromRGBA(rgba, bitmap.width, bitmap.height, true, false, false)
               : CBitmap32::FromRGBA(rgba, bitmap.width, bitmap.height, false, transparent, smooth);
}

}  // namespace

void CSprite::FromBitmap(const CBitmap32& bitmap, bool preciseMasks, bool transparentBackground,
                         bool smoothEdges, bool preloadTextures, int32_t xOrigin, int32_t yOrigin,
                         bool keepAlpha)
{
    // The sprite starts over with one frame of the bitmap's size; further frames are added with
    // AddFromBitmap.
    Clear();
    transparent = transparentBackground;
    smooth = smoothEdges;
    preload = preloadTextures;
    precise = preciseMasks;
    bboxMode = kBBoxAutomatic;
    originX = xOrigin;
    originY = yOrigin;
    width = bitmap.width;
    height = bitmap.height;
    frameCount = 1;
    frameBitmaps.push_back(FrameFromBitmap(bitmap, transparentBackground, smoothEdges, keepAlpha));
    CreateTextures();
    BuildFrameEntries();
    ComputeBBox();
    BuildPixelMasks();
}

void CSprite::AddFromBitmap(const CBitmap32& bitmap, bool transparentBackground, bool smoothEdges,
                            bool keepAlpha)
{
    // The first frame sets the sprite's size and later ones are stretched to it: after a 64 x 64
    // frame, a 100 x 50 bitmap is stored as 64 x 64.
    if (frameCount <= 0)
    {
        width = bitmap.width;
        height = bitmap.height;
    }
    CBitmap32 frame = FrameFromBitmap(bitmap, transparentBackground, smoothEdges, keepAlpha);
    frame.Resize(width, height);
    frameBitmaps.push_back(std::move(frame));
    ++frameCount;
    // Textures, entries, box and masks are made again for the whole sprite on each call, so the
    // cost of adding a frame grows with the number already there.
    CreateTextures();
    BuildFrameEntries();
    ComputeBBox();
    BuildPixelMasks();
}

void CSprite::SetAlphaFromSprite(const CSprite& source)
{
    if (source.frameCount <= 0)
    {
        return;
    }
    // Entries that aren't owned point to texture pages. Changing the alpha works on the sprite's
    // own bitmaps, so both sprites must have been duplicated or made at run time.
    if (HasFrameEntries() && !entriesOwned)
    {
        ReportRuntimeError(
            "sprite_set_alpha_from_sprite() requires the destination sprite to have been "
            "duplicated");
        return;
    }
    if (source.HasFrameEntries() && !source.entriesOwned)
    {
        ReportRuntimeError(
            "sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated");
        return;
    }
    if (source.frameBitmaps.empty())
    {
        return;
    }
    for (size_t i = 0; i < frameBitmaps.size(); ++i)
    {
        // Source frames are used in a circle when there are fewer of them: five frames here and
        // two in the source take alpha from source frames 0, 1, 0, 1, 0.
        frameBitmaps[i].SetAlphaFromBitmap(source.frameBitmaps[i % source.frameBitmaps.size()]);
    }
    CreateTextures();
    BuildFrameEntries();
}

void CSprite::DropSharedFrameEntries()
{
    // Entries the sprite owns are left alone; only those taken over from another sprite's pages
    // are let go.
    if (!entriesOwned)
    {
        entryOffsets_.clear();
        frameEntries_.clear();
    }
}

bool CSprite::GetFrameBitmap(int32_t frame, CBitmap32* out) const
{
    // On false, out is not touched. A frame that lives only on a texture page counts as missing,
    // since only frameBitmaps is looked at.
    if (kind != kSpriteKindBitmap || frame < 0 || frame >= frameCount ||
        static_cast<size_t>(frame) >= frameBitmaps.size() || frameBitmaps[frame].Empty())
    {
        return false;
    }
    *out = frameBitmaps[frame];
    return true;
}

OpaqueBounds CSprite::GetFrameContentRect(int32_t frame) const
{
    // The default rectangle is returned for a frame out of range or without content of any kind.
    // Otherwise a vector sprite answers from its shapes, and other sprites from the frame's entry
    // first and the bitmap's opaque pixels only when there is no entry.
    OpaqueBounds r;
    if (frame < 0 || frame >= frameCount)
    {
        return r;
    }
    if (kind == kSpriteKindVector)
    {
        if (vectorShapes != nullptr && static_cast<size_t>(frame) < vectorShapes->frames.size())
        {
            const VectorBounds& b = vectorShapes->frames[static_cast<size_t>(frame)].bounds;
            r = {b.left, b.top, b.right, b.bottom};
        }
        return r;
    }
    if (const TexturePageEntry* e = GetFrameEntry(frame))
    {
        r.left = e->targetX;
        r.top = e->targetY;
        r.right = static_cast<float>(e->targetX + e->sourceWidth);
        r.bottom = static_cast<float>(e->targetY + e->sourceHeight);
        return r;
    }
    if (static_cast<size_t>(frame) < frameBitmaps.size())
    {
        return frameBitmaps[frame].GetOpaqueBounds();
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// The table's side
// ---------------------------------------------------------------------------------------------

void Sprite_InvalidateInstanceBBoxes(int32_t index)
{
    // The room side is reached through a hook, so sprites work without it; when the hook isn't
    // filled in, nothing happens.
    if (SERVICE_FILLED(g_spriteRoomHooks, invalidateInstanceBoxes))
    {
        g_spriteRoomHooks.invalidateInstanceBoxes(index);
    }
}

int32_t Sprite_CreateEmpty()
{
    return Sprite_AppendSlot();
}

// Makes an empty sprite slot for a download and the request that describes it. The caller owns the
// returned request; as an HTTP request's user data it can be released by
// Sprite_FreeDownloadRequest.
SpriteDownloadRequest* Sprite_CreateDownloadSlot(int32_t* index, int32_t imageCount,
                                                 int32_t xOrigin, int32_t yOrigin, int32_t options)
{
    *index = Sprite_CreateEmpty();
    Sprite_BindSlot(*index);
    return new SpriteDownloadRequest{*index, imageCount, xOrigin, yOrigin, options};
}

// Runs when the download is over, whether it worked or not. It loads the data into the waiting
// sprite, then fills the map for the asynchronous event and returns that event's kind. The user
// data is only read here; Sprite_FreeDownloadRequest deletes it.
int32_t Sprite_AddDownloaded(HTTP_REQ_CONTEXT* request, void* userData, int32_t* map)
{
    const auto* r = static_cast<const SpriteDownloadRequest*>(userData);
    const int32_t status = request->m_Status.load();
    const int32_t received = request->m_BytesReceived.load();
    const char* url = request->m_pURL != nullptr ? request->m_pURL : "";
    bool decoded = false;
    // The sprite may have been deleted while the download ran. Nothing is loaded then, but the
    // event is still reported, with a "status" of -1.
    if (CSprite* sprite = Sprite_Get(r->index))
    {
        if (status == 200 && received > 0 && request->m_pBuffer != nullptr)
        {
            const bool transparent = (r->options & kDownloadTransparent) != 0;
            // The last argument keeps the image's alpha unless a transparent background was asked
            // for, the same rule as for files in Sprite_Add.
            decoded = sprite->LoadFromImageData(
                std::span(reinterpret_cast<const std::byte*>(request->m_pBuffer),
                          static_cast<size_t>(received)),
                r->imageCount, (r->options & kDownloadPrecise) != 0, transparent,
                (r->options & kDownloadSmooth) != 0, r->xOrigin, r->yOrigin, !transparent);
            if (!decoded)
            {
                GetErrorConsole().Output("Failed to decode data in Sprite_Add %s\n", url);
            }
        }
        Sprite_BindSlot(r->index);
        Sprite_InvalidateInstanceBBoxes(r->index);
    }
    // "status" says whether the image arrived and decoded; "http_status" keeps the code.
    const DSMapPair pairs[] = {
        {"filename", 0, url},
        {"id", static_cast<double>(r->index), nullptr},
        {"http_status", static_cast<double>(status), nullptr},
        {"status", decoded ? 0.0 : -1.0, nullptr},
    };
    *map = DS_MapCreateFromPairs(pairs);
    return kSpriteDownloadEvent;
}

void Sprite_FreeDownloadRequest(HTTP_REQ_CONTEXT* request)
{
    delete static_cast<SpriteDownloadRequest*>(request->m_pUserData);
    // Clearing the pointer makes a second call harmless, because deleting null does nothing.
    request->m_pUserData = nullptr;
}

namespace
{

void StartDownload(const char* url, int32_t index, int32_t imageCount, bool precise,
                   bool transparent, bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin)
{
    // Each flag has its own bit, so the choices travel in one integer and Sprite_AddDownloaded can
    // test them one by one.
    const int32_t options = (precise ? kDownloadPrecise : 0) |
                            (transparent ? kDownloadTransparent : 0) |
                            (smooth ? kDownloadSmooth : 0) | (preload ? kDownloadPreload : 0);
    Http_SetErrorLogging(true);
    // Every download gets a request object of its own. It holds the sprite's index and not a
    // pointer, so the sprite is looked up again when the data arrives.
    Http_Get(url, &Sprite_AddDownloaded, &Sprite_FreeDownloadRequest,
             new SpriteDownloadRequest{index, imageCount, xOrigin, yOrigin, options});
}

}  // namespace

// Returns the new sprite's index, or -1 when nothing could be loaded. For a URL the index comes
// back at once, before any frame exists, and success is known only from the later event.
int32_t Sprite_Add(const char* name, int32_t imageCount, bool precise, bool transparent,
                   bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin)
{
    if (name == nullptr)
    {
        return -1;
    }
    const int32_t index = Sprite_AppendSlot();
    CSprite* sprite = Sprite_Get(index);
    if (IsUrl(name))
    {
        // The frames arrive with the asynchronous image event.
        Sprite_BindSlot(index);
        StartDownload(name, index, imageCount, precise, transparent, smooth, preload, xOrigin,
                      yOrigin);
        return index;
    }
    bool loaded = false;
    try
    {
        const std::optional<std::string> path = Sprite_ResolveReadPath(name);
        // Keeping alpha is the opposite of transparent, so the background is removed and the edges
        // smoothed only when transparent is true. With transparent false, smooth has no effect on
        // the pixels.
        loaded =
            path && (EndsWithNoCase(*path, ".vks")
                         ? sprite->LoadVectorFile(*path, xOrigin, yOrigin)
                         : sprite->LoadFromFile(*path, imageCount, precise, transparent, smooth,
                                                preload, xOrigin, yOrigin, !transparent));
    }
    catch (...)
    {
        // An error on the way (memory that ran out) leaves no half-made sprite: its slot and
        // the frames it had go with it.
        Sprite_DropLastSlot();
        throw;
    }
    if (!loaded)
    {
        // The slot was appended above, so it is still the last one; dropping it leaves the table
        // as long as it was before the call.
        Sprite_DropLastSlot();
        return -1;
    }
    Sprite_BindSlot(index);
    return index;
}

bool Sprite_Replace(int32_t index, const char* name, int32_t imageCount, bool precise,
                    bool transparent, bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin)
{
    // The index must lie inside the table; this function never makes the table longer.
    if (index < 0 || index >= Sprite_TableLength() || name == nullptr)
    {
        return false;
    }
    if (IsUrl(name))
    {
        Sprite_EnsureSlot(index);
        Sprite_BindSlot(index);
        StartDownload(name, index, imageCount, precise, transparent, smooth, preload, xOrigin,
                      yOrigin);
        // False here means only that nothing is loaded yet. The present frames are not cleared by
        // this call, and Sprite_AddDownloaded replaces them once the image has decoded.
        return false;
    }
    // The path is settled before the slot is touched, so a name that leads to no file changes
    // nothing.
    const std::optional<std::string> path = Sprite_ResolveReadPath(name);
    if (!path)
    {
        return false;
    }
    CSprite* sprite = Sprite_EnsureSlot(index);
    const bool loaded = sprite->LoadFromFile(*path, imageCount, precise, transparent, smooth,
                                             preload, xOrigin, yOrigin, !transparent);
    Sprite_BindSlot(index);
    // Instances may hold boxes worked out from the old frames, so these are marked stale once the
    // sprite has been bound again.
    Sprite_InvalidateInstanceBBoxes(index);
    return loaded;
}

int32_t Sprite_Duplicate(int32_t index)
{
    const CSprite* source = Sprite_Get(index);
    if (source == nullptr)
    {
        return -1;
    }
    const int32_t copyIndex = Sprite_AppendSlot();
    CSprite* copy = Sprite_Get(copyIndex);
    // The source is looked up again after the append, so nothing here depends on the pointer taken
    // before the table grew.
    copy->Assign(*Sprite_Get(index));
    // Assign is enough when the source has bitmaps. A sprite that lives on texture pages has none,
    // so its pixels are read back and the copy gets textures and entries of its own. Such a copy
    // is what Sprite_Merge's and SetAlphaFromSprite's messages ask for.
    if (copy->frameBitmaps.empty() && copy->ReadFramesFromPages())
    {
        // The page entries are copied by value before they are dropped, because the sizes in them
        // are needed after the new entries have been built. Frames without an entry get a blank
        // one to keep the numbering.
        std::vector<TexturePageEntry> old;
        for (int32_t i = 0; i < copy->frameCount; ++i)
        {
            const TexturePageEntry* e = copy->GetFrameEntry(i);
            old.push_back(e != nullptr ? *e : TexturePageEntry{});
        }
        copy->DropSharedFrameEntries();
        copy->CreateTextures();
        copy->BuildFrameEntries();
        for (int32_t i = 0; i < copy->frameCount && static_cast<size_t>(i) < old.size(); ++i)
        {
            TexturePageEntry* e = copy->GetFrameEntry(i);
            const CBitmap32& bitmap = copy->frameBitmaps[static_cast<size_t>(i)];
            if (e == nullptr || old[i].sourceWidth <= 0)
            {
                continue;
            }
            // The copy's frames are drawn at the size the page entries gave them.
            const int32_t f = std::max(1, old[i].targetWidth / old[i].sourceWidth);
            e->targetWidth = e->originalWidth = static_cast<int16_t>(f * bitmap.width);
            e->targetHeight = e->originalHeight = static_cast<int16_t>(f * bitmap.height);
        }
    }
    Sprite_BindSlot(copyIndex);
    return copyIndex;
}

bool Sprite_Assign(int32_t destination, int32_t source)
{
    const CSprite* from = Sprite_Get(source);
    // The source must exist, while the destination only has to be an index within the table;
    // Sprite_EnsureSlot then supplies the sprite to assign to.
    if (from == nullptr || destination < 0 || destination >= Sprite_TableLength())
    {
        return false;
    }
    CSprite* to = Sprite_EnsureSlot(destination);
    to->Assign(*from);
    Sprite_BindSlot(destination);
    return true;
}

}  // namespace runner
