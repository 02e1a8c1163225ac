// The game's data file, written from its manifest (GameFile.h).
#include "wadgen/GameFile.h"

#include "wadgen/Assembler.h"
#include "wadgen/AudioPayloads.h"
#include "wadgen/ChunkOptn.h"
#include "wadgen/ChunkSeqn.h"
#include "wadgen/ChunkShdr.h"
#include "wadgen/ChunkSond.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTags.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/Code.h"
#include "wadgen/GameHeader.h"
#include "wadgen/GameLooks.h"
#include "wadgen/GameManifestReader.h"
#include "wadgen/GameMonsterRigs.h"
#include "wadgen/GameSkeletons.h"
#include "wadgen/Scripts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace wadgen
{

namespace
{

constexpr uint8_t kGameFormatVersion = 17;
constexpr int32_t kGameFirstInstanceId = 100001;
constexpr int32_t kGameEventPreCreate = 14;
constexpr int32_t kGameEventOther = 7;
constexpr int32_t kGameEventDraw = 8;
// The Other event that a skeleton's draw raises before it poses the skeleton.
constexpr int32_t kGameOtherAnimationUpdate = 58;
constexpr int kGameToneRate = 22050;
constexpr int kGameToneFrames = kGameToneRate / 10;  // a tenth of a second
constexpr const char* kGameTestRoom = "room_game_test";
// The grid the table's rooms place their instances on: columns, spacing and margin in pixels.
constexpr int32_t kGamePlaceColumns = 16;
constexpr int32_t kGamePlaceSpacing = 112;
constexpr int32_t kGamePlaceMargin = 96;
// The height of the walls that the room layouts stand along a room's top edge.
constexpr int32_t kGameEdgeWall = 64;
// The shapes of the types that the table leaves without a sprite and a mask but that must have
// one: every type derived from the wall (the closed doors among them) blocks the player and
// stands on the navigation grids on the breakable walls' box (64 x 64 from its top left), and the
// shallow water slows whoever walks in it on a box of its own (128 x 128 from its top left).
constexpr const char* kGameWallType = "obj_wall";
constexpr const char* kGameWallSprite = "spr_prop_64x64";
constexpr const char* kGameWaterType = "obj_water_slowCollition";
constexpr const char* kGameWaterSprite = "spr_water_shallow_128x128";

// ---------------------------------------------------------------------------------------------
// Placeholder assets
// ---------------------------------------------------------------------------------------------

// The box colours (0xAABBGGRR), one per sprite index in turn.
constexpr uint32_t kGameBoxColours[] = {
    0xFF3C3CE6, 0xFF3CB43C, 0xFFE6783C, 0xFF28C8E6, 0xFFC850C8, 0xFFC8C828, 0xFF8C8C8C, 0xFF2878F0,
};

// The edits (a letter put in, left out or changed) between a and b, letters told apart only by
// their case being none.
size_t editDistance(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
    {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i)
    {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
        {
            const size_t above = row[j];
            const size_t changed = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, changed});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The refusal of a room name the game does not have, with the three names nearest to it.
std::string noRoomNamed(std::string_view name,
                        const std::unordered_map<std::string_view, int32_t>& byName)
{
    std::vector<std::pair<size_t, std::string_view>> nearest;
    for (const auto& [known, index] : byName)
    {
        nearest.emplace_back(editDistance(name, known), known);
    }
    std::sort(nearest.begin(), nearest.end());
    std::string text = "no room named " + std::string(name);
    for (size_t i = 0; i < nearest.size() && i < 3; ++i)
    {
        text.append(i == 0 ? "; the nearest: " : ", ").append(nearest[i].second);
    }
    return text;
}

}  // namespace

GameSpriteShape gameSpriteShape(std::string_view name)
{
    // The numbers after the last '_', split at each 'x': two or three positive whole numbers.
    const size_t cut = name.rfind('_');
    if (cut == std::string_view::npos)
    {
        return {};
    }
    int numbers[3] = {};
    int count = 0;
    std::string_view rest = name.substr(cut + 1);
    while (count < 3)
    {
        const size_t by = rest.find('x');
        const std::string_view part = rest.substr(0, by);
        const auto r = std::from_chars(part.data(), part.data() + part.size(), numbers[count]);
        if (part.empty() || r.ec != std::errc{} || r.ptr != part.data() + part.size() ||
            numbers[count] <= 0 || numbers[count] > 4096)
        {
            return {};
        }
        ++count;
        if (by == std::string_view::npos)
        {
            break;
        }
        rest = rest.substr(by + 1);
        if (count == 3)
        {
            return {};
        }
    }
    if (count < 2 || (count == 3 && numbers[2] > kGameMaxSpriteFrames))
    {
        return {};
    }
    return {numbers[0], numbers[1], count == 3 ? numbers[2] : 1};
}

GameSpriteShape gameLookShape(std::string_view name, GameSpriteShape shape)
{
    const GameLook* look = findGameLook(name);
    if (look != nullptr && look->width > 0 && look->height > 0)
    {
        shape.width = look->width;
        shape.height = look->height;
    }
    if (look != nullptr && look->litSecond)
    {
        shape.frames = std::max(shape.frames, 2);
    }
    return shape;
}

namespace
{

// The tone of sound i: a tenth of a second of a sine on a scale of two octaves from 220 Hz,
// faded in and out over 5 ms so that it does not click. Made once per index and kept.
const Bytes& GameTone(size_t index)
{
    static std::vector<Bytes> tones;
    if (index >= tones.size())
    {
        tones.resize(index + 1);
    }
    Bytes& tone = tones[index];
    if (tone.empty())
    {
        const double frequency = 220.0 * std::pow(2.0, static_cast<double>(index % 24) / 12.0);
        std::vector<int16_t> samples =
            SineSamples(frequency, 0.4, kGameToneRate, 1, kGameToneFrames);
        const size_t fade = kGameToneRate / 200;
        for (size_t i = 0; i < fade && i < samples.size(); ++i)
        {
            const double gain = static_cast<double>(i) / static_cast<double>(fade);
            samples[i] = static_cast<int16_t>(samples[i] * gain);
            samples[samples.size() - 1 - i] =
                static_cast<int16_t>(samples[samples.size() - 1 - i] * gain);
        }
        tone = MakeWav(samples, kGameToneRate, 1);
    }
    return tone;
}

constexpr const char* kGameVertexGlsl = R"(#version 330 core
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
uniform mat4 kf_Matrices[5];
out vec4 v_colour;
out vec2 v_uv;
void main()
{
    gl_Position = kf_Matrices[4] * vec4(in_Position, 1.0);
    v_colour = in_Colour;
    v_uv = in_TextureCoord;
}
)";

// A uniform the game sets on one of its shaders: name and float count (1 or 2).
struct GameUniform
{
    const char* name;
    uint32_t floats;
};

// What the pixel stage of a shader does with its uniforms.
enum class GameShaderEffect
{
    PassThrough,
    HitFlash,      // paints the shape in the draw colour
    Wave,          // the water waves of gameWave
    Fringe,        // colour fringe: red and blue drawn apart by u_threshold
    DepthOfField,  // blur of spread u_scale, weighted per pixel by the map in sampler0
    Vignette,      // darkening by u_amount, shaped by the map in sampler0
};

struct GameShaderKind
{
    std::vector<GameUniform> uniforms;
    bool sampler0 = false;  // a second texture stage "sampler0"
    GameShaderEffect effect = GameShaderEffect::PassThrough;
};

// What the game's code sets on shader i: 0 and 7 the water waves, 1 the scene fringe, 2 the hit
// flash, 5 the vignette, 6 the depth of field; the others take nothing.
GameShaderKind GameShaderFor(int32_t index)
{
    switch (index)
    {
        case 0:
        case 7:
            return {{{"Time", 1}, {"Texel", 2}, {"yOffset", 1}, {"xOffset", 1}},
                    false,
                    GameShaderEffect::Wave};
        case 1:
            return {{{"u_vRatio", 1}, {"u_threshold", 1}}, false, GameShaderEffect::Fringe};
        case 2:
            return {{}, false, GameShaderEffect::HitFlash};
        case 5:
            return {{{"u_vRatio", 1}, {"u_amount", 1}}, true, GameShaderEffect::Vignette};
        case 6:
            return {{{"u_vRatio", 1}, {"u_scale", 1}}, true, GameShaderEffect::DepthOfField};
        default:
            return {};
    }
}

std::string GlslNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    std::string out = text;
    if (out.find_first_of(".e") == std::string::npos)
    {
        out += ".0";
    }
    return out;
}

// The body of main() of a shader's pixel stage, which writes `colour`. The screen passes are
// drawn opaque (the draw colour's alpha): they replace the screen with their picture. u_vRatio
// stretches their effect across (1 on this platform).
std::string GamePixelMain(int32_t index, GameShaderEffect effect)
{
    switch (effect)
    {
        case GameShaderEffect::HitFlash:
            return "    colour = vec4(v_colour.rgb, v_colour.a * texture(kf_BaseTexture, "
                   "v_uv).a);\n";
        case GameShaderEffect::Wave:
        {
            const GameWave w = gameWave(index);
            return "    const float tau = 6.28318530718;\n"
                   "    float rowPhase = tau * " +
                   GlslNumber(w.rowWaves) + " * (v_uv.y + yOffset) + " + GlslNumber(w.rowSpeed) +
                   " * Time;\n"
                   "    float columnPhase = tau * " +
                   GlslNumber(w.columnWaves) + " * (v_uv.x + xOffset) + " +
                   GlslNumber(w.columnSpeed) +
                   " * Time;\n"
                   "    vec2 shift = vec2(" +
                   GlslNumber(w.shiftX) + " * Texel.x * sin(rowPhase), " + GlslNumber(w.shiftY) +
                   " * Texel.y * sin(columnPhase));\n"
                   "    colour = texture(kf_BaseTexture, v_uv + shift) * v_colour;\n";
        }
        case GameShaderEffect::Fringe:
            return "    vec2 apart = (v_uv - 0.5) * vec2(u_vRatio, 1.0) * u_threshold;\n"
                   "    vec4 middle = texture(kf_BaseTexture, v_uv);\n"
                   "    float red = texture(kf_BaseTexture, v_uv + apart).r;\n"
                   "    float blue = texture(kf_BaseTexture, v_uv - apart).b;\n"
                   "    colour = vec4(red, middle.g, blue, 1.0) * v_colour;\n";
        case GameShaderEffect::DepthOfField:
            // A 5 x 5 grid of taps over the spread, as wide as the map says.
            return "    vec2 spread = u_scale * texture(sampler0, v_uv).r * vec2(u_vRatio, 1.0);\n"
                   "    vec3 sum = vec3(0.0);\n"
                   "    for (int i = -2; i <= 2; ++i)\n"
                   "    {\n"
                   "        for (int j = -2; j <= 2; ++j)\n"
                   "        {\n"
                   "            sum += texture(kf_BaseTexture, v_uv + spread * vec2(i, j) / "
                   "2.0).rgb;\n"
                   "        }\n"
                   "    }\n"
                   "    colour = vec4(sum / 25.0, 1.0) * v_colour;\n";
        case GameShaderEffect::Vignette:
            return "    vec2 at = vec2(0.5 + (v_uv.x - 0.5) * u_vRatio, v_uv.y);\n"
                   "    float level = texture(sampler0, at).r;\n"
                   "    vec3 base = texture(kf_BaseTexture, v_uv).rgb;\n"
                   "    colour = vec4(base * (1.0 - u_amount * level), 1.0) * v_colour;\n";
        case GameShaderEffect::PassThrough:
            break;
    }
    return "    colour = texture(kf_BaseTexture, v_uv) * v_colour;\n";
}

ShaderData GameShader(int32_t index, std::string name)
{
    const GameShaderKind kind = GameShaderFor(index);
    std::string pixel =
        "#version 330 core\nin vec4 v_colour;\nin vec2 v_uv;\n"
        "uniform sampler2D kf_BaseTexture;\n";
    ShaderBlobData pixelBlob;
    uint32_t offset = 0;
    for (const GameUniform& u : kind.uniforms)
    {
        pixel += std::string("uniform ") + (u.floats == 2 ? "vec2 " : "float ") + u.name + ";\n";
        pixelBlob.uniforms.push_back({u.name, 0, offset, 4 * u.floats, 3, u.floats, 1, 0});
        offset += 4 * u.floats;
    }
    if (!kind.uniforms.empty())
    {
        pixelBlob.buffers = {{"PixelUniforms", 1, (offset + 15) / 16 * 16}};
    }
    pixelBlob.samplers = {{"kf_BaseTexture", 0}};
    if (kind.sampler0)
    {
        pixel += "uniform sampler2D sampler0;\n";
        pixelBlob.samplers.push_back({"sampler0", 1});
    }
    pixel += "out vec4 colour;\nvoid main()\n{\n";
    pixel += GamePixelMain(index, kind.effect);
    pixel += "}\n";
    pixelBlob.bytecode = {std::byte{0}};

    ShaderBlobData vertexBlob;
    vertexBlob.header = 0x11;
    vertexBlob.buffers = {{"VertexUniforms", 0, 320}};
    vertexBlob.uniforms = {{"kf_Matrices", 0, 0, 320, 5, 4, 4, 5}};
    vertexBlob.inputs = {{"POSITION", 0}, {"COLOR", 0}, {"TEXCOORD", 0}};
    vertexBlob.bytecode = {std::byte{0}};

    ShaderData shader;
    shader.name = std::move(name);
    shader.type = 4;
    shader.sources[0] = kGameVertexGlsl;
    shader.sources[1] = pixel;
    shader.vertex = vertexBlob;
    shader.pixel = pixelBlob;
    shader.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
    return shader;
}

CurveData GameCurve(std::string name)
{
    // Scales rest at 1, positions at 0.
    static const std::pair<const char*, float> channels[] = {
        {"x", 0.0f},           {"y", 0.0f},           {"scale", 1.0f},
        {"cur_x_scale", 1.0f}, {"cur_y_scale", 1.0f}, {"cur_y_pos", 0.0f},
    };
    CurveData curve;
    curve.name = std::move(name);
    for (const auto& [channelName, value] : channels)
    {
        CurveChannelData channel;
        channel.name = channelName;
        channel.points = {{0.0f, value, 0, 0, 0, 0}, {1.0f, value, 0, 0, 0, 0}};
        curve.channels.push_back(channel);
    }
    return curve;
}

// The sequences the menu screens play, and the menu backdrop that each of them carries on an
// instance track for as long as the screen is up: while a backdrop exists, a click on the
// screen's widgets is not also the player's throw.
constexpr int32_t kGameMenuSequences[] = {4, 10, 11, 18, 22, 25, 27, 28};
constexpr const char* kGameMenuBackdrop = "obj_gui_menu";

SeqTrackData GameMenuBackdropTrack(int32_t object, float length)
{
    SeqTrackData track;
    track.kind = "InstanceTrack";
    track.name = kGameMenuBackdrop;
    track.keyframes = {{0, length, false, false, {{0, {SeqField::Int(object)}}}}};
    return track;
}

// ---------------------------------------------------------------------------------------------
// The writer
// ---------------------------------------------------------------------------------------------

class GameFileWriter
{
public:
    GameFileWriter(const GameManifestRecords& manifest, const GameFileOptions& options)
        : m_(manifest), options_(options)
    {}

    Built build();

private:
    bool fail(std::string message)
    {
        if (error_.empty())
        {
            error_ = std::move(message);
        }
        return false;
    }

    // The name of an asset of the table, or the placeholder's.
    std::string assetName(ManifestAssetKind kind, int32_t index, const char* prefix) const;
    int32_t assetCount(ManifestAssetKind kind) const;
    void indexAssets();

    bool makeObjects();
    void shapeUnshapedTypes();
    void standOnLooks();
    bool makeRooms();
    bool addRoom(const GameRoom& wanted, int32_t index);
    void writeSprites(DataFile& file, std::vector<TexturePageItemData>* items,
                      std::vector<Label>* labels, std::vector<TexturePageData>* pages);
    bool inLine(int32_t object, int32_t type, int32_t number) const;
    bool belowHas(int32_t object, int32_t type, int32_t number) const;
    int32_t firstFreeCode() const;
    void addPlaceholderDraws(DataFile& file);

    const GameManifestRecords& m_;
    const GameFileOptions& options_;
    std::string error_;

    std::vector<std::optional<ObjectType>> objects_;
    std::vector<std::optional<Room>> rooms_;
    std::vector<uint32_t> roomOrder_;
    int32_t nextInstanceId_ = kGameFirstInstanceId;
    std::unordered_set<int32_t> placedIds_;
    int32_t nextLayerId_ = 1;
    int32_t spriteCount_ = 0;
    // The types that shapeUnshapedTypes put on the wall box.
    std::vector<int32_t> shapedWalls_;
    // The names the table gives assets, by kind and index (empty: none).
    std::vector<std::string_view> assetNames_[5];
    // The room creation entries: (room, entry) -> {pre-creation code, creation code}.
    std::map<std::pair<std::string_view, int32_t>, std::pair<int32_t, int32_t>> entries_;
    // The asset tags of the rooms that have any (none is an empty chunk).
    TagsData tags_;
    // The twins of the sprites whose looks a mirror would turn (GameLooks.h): {sprite, twin}.
    std::vector<std::pair<int32_t, int32_t>> twins_;
    // The placeholders' own code, the draws that show the twins, after every code index that the
    // game's rows and the caller's use (which run rows of the game function table).
    CodeProgram code_;
};

void GameFileWriter::indexAssets()
{
    for (const ManifestAsset& a : m_.assets)
    {
        std::vector<std::string_view>& names = assetNames_[static_cast<size_t>(a.kind)];
        if (names.size() <= static_cast<size_t>(a.index))
        {
            names.resize(static_cast<size_t>(a.index) + 1);
        }
        names[static_cast<size_t>(a.index)] = a.name;
    }
}

std::string GameFileWriter::assetName(ManifestAssetKind kind, int32_t index,
                                      const char* prefix) const
{
    const std::vector<std::string_view>& names = assetNames_[static_cast<size_t>(kind)];
    if (static_cast<size_t>(index) < names.size() && !names[static_cast<size_t>(index)].empty())
    {
        return std::string(names[static_cast<size_t>(index)]);
    }
    return prefix + std::to_string(index);
}

int32_t GameFileWriter::assetCount(ManifestAssetKind kind) const
{
    return static_cast<int32_t>(assetNames_[static_cast<size_t>(kind)].size());
}

bool GameFileWriter::makeObjects()
{
    int32_t count = 0;
    for (const ManifestObject& o : m_.objects)
    {
        count = std::max(count, o.index + 1);
    }
    for (const GameObjectType& o : options_.objects)
    {
        if (o.index < 0)
        {
            return fail("added object type " + o.name + ": index " + std::to_string(o.index));
        }
        count = std::max(count, o.index + 1);
    }
    objects_.assign(static_cast<size_t>(count), std::nullopt);
    std::unordered_set<std::string> names;
    for (const ManifestObject& o : m_.objects)
    {
        ObjectType& t = objects_[static_cast<size_t>(o.index)].emplace();
        t.name = std::string(o.name);
        t.sprite = o.sprite;
        t.mask = o.mask;
        t.depth = o.depth;
        t.visible = o.visible;
        t.solid = o.solid;
        t.persistent = o.persistent;
        t.parent = o.parent;
        names.insert(*t.name);
        spriteCount_ = std::max({spriteCount_, o.sprite + 1, o.mask + 1});
    }
    shapeUnshapedTypes();
    for (const GameObjectType& o : options_.objects)
    {
        std::optional<ObjectType>& slot = objects_[static_cast<size_t>(o.index)];
        if (slot)
        {
            return fail("added object type " + o.name + ": index " + std::to_string(o.index) +
                        " is " + *slot->name + "'s");
        }
        if (!names.insert(o.name).second)
        {
            return fail("added object type " + o.name + ": the name is taken");
        }
        ObjectType& t = slot.emplace();
        t.name = o.name;
        t.sprite = o.sprite;
        t.mask = o.mask;
        t.depth = o.depth;
        t.visible = o.visible;
        t.solid = o.solid;
        t.persistent = o.persistent;
        t.parent = o.parent;
        t.events = o.events;
        spriteCount_ = std::max({spriteCount_, o.sprite + 1, o.mask + 1});
    }
    for (const GameObjectType& o : options_.objects)
    {
        if (o.parent >= 0 &&
            (o.parent >= count || !objects_[static_cast<size_t>(o.parent)] || o.parent == o.index))
        {
            return fail("added object type " + o.name + ": parent " + std::to_string(o.parent) +
                        " is no object type");
        }
    }
    for (const ManifestRow& r : m_.rows)
    {
        if (r.kind == 'E')
        {
            objects_[static_cast<size_t>(r.object)]->events.push_back(
                {r.eventType, r.eventNumber, r.code});
        }
    }
    // Indices the table leaves free hold a type of no events, so that every index stays.
    for (size_t i = 0; i < objects_.size(); ++i)
    {
        if (objects_[i])
        {
            std::stable_sort(objects_[i]->events.begin(), objects_[i]->events.end(),
                             [](const ObjectEvent& a, const ObjectEvent& b) {
                                 return std::tie(a.type, a.number) < std::tie(b.type, b.number);
                             });
            continue;
        }
        std::string name = "obj_free_" + std::to_string(i);
        while (!names.insert(name).second)
        {
            name += "_";
        }
        objects_[i].emplace().name = name;
    }
    return true;
}

// The types of the families that share a table sprite with others stand on their own looks,
// which the sprites after the table's hold (GameLooks.h).
void GameFileWriter::standOnLooks()
{
    const int32_t first = std::max(spriteCount_, assetCount(ManifestAssetKind::Sprite));
    const auto own = [&](std::string_view name) {
        for (size_t i = 0; i < std::size(kGameOwnSprites); ++i)
        {
            if (name == kGameOwnSprites[i].name)
            {
                return first + static_cast<int32_t>(i);
            }
        }
        return -1;
    };
    for (const int32_t wall : shapedWalls_)
    {
        objects_[static_cast<size_t>(wall)]->sprite = own(kGameWallLook);
    }
    for (std::optional<ObjectType>& o : objects_)
    {
        for (const GameLookType& type : kGameLookTypes)
        {
            if (o && o->name == type.object && type.sprite != nullptr)
            {
                o->sprite = own(type.sprite);
            }
            if (o && o->name == type.object && type.mask != nullptr)
            {
                o->mask = own(type.mask);
            }
        }
        // The pieces' looks follow the data file's own sprites.
        const std::span<const GamePieceLook> pieces = gamePieceLooks();
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            if (o && o->name == pieces[i].object)
            {
                o->sprite = first + static_cast<int32_t>(std::size(kGameOwnSprites) + i);
            }
        }
    }
}

void GameFileWriter::shapeUnshapedTypes()
{
    const std::vector<std::string_view>& sprites =
        assetNames_[static_cast<size_t>(ManifestAssetKind::Sprite)];
    const auto sprite = [&](std::string_view name) {
        const auto at = std::find(sprites.begin(), sprites.end(), name);
        return at == sprites.end() ? -1 : static_cast<int32_t>(at - sprites.begin());
    };
    const auto type = std::find_if(objects_.begin(), objects_.end(),
                                   [](const auto& o) { return o && o->name == kGameWallType; });
    const int32_t wall =
        type == objects_.end() ? -1 : static_cast<int32_t>(type - objects_.begin());
    const int32_t wallSprite = sprite(kGameWallSprite);
    const int32_t waterSprite = sprite(kGameWaterSprite);
    for (std::optional<ObjectType>& o : objects_)
    {
        if (!o || o->sprite >= 0 || o->mask >= 0)
        {
            continue;
        }
        if (o->name == kGameWaterType)
        {
            o->sprite = waterSprite;
            continue;
        }
        // Up the parents (no more steps than there are types, should the table loop).
        int32_t at = o->parent;
        for (size_t steps = 0; at >= 0 && at != wall && steps < objects_.size(); ++steps)
        {
            const std::optional<ObjectType>& parent = objects_[static_cast<size_t>(at)];
            at = parent ? parent->parent : -1;
        }
        if (wall >= 0 && (at == wall || o->name == kGameWallType))
        {
            o->sprite = wallSprite;
            shapedWalls_.push_back(static_cast<int32_t>(&o - objects_.data()));
        }
    }
}

bool GameFileWriter::addRoom(const GameRoom& wanted, int32_t index)
{
    const std::vector<GameLayer>& layers =
        wanted.layers.empty() ? gameInstanceLayers() : wanted.layers;
    Room room;
    room.name = wanted.name;
    room.width = wanted.width;
    room.height = wanted.height;
    room.speed = wanted.speed;
    room.persistent = wanted.persistent;
    room.backgroundColour = wanted.backgroundColour;
    room.views = wanted.views.empty() ? std::vector<RoomView>{gameWholeWindowView()} : wanted.views;
    room.viewsEnabled = !wanted.views.empty();
    if (!wanted.tags.empty())
    {
        constexpr uint32_t kRoomAssetKind = 3;
        tags_.assets.push_back(
            {tagAssetKey(static_cast<uint32_t>(index), kRoomAssetKind), wanted.tags});
        for (const std::string& tag : wanted.tags)
        {
            if (std::find(tags_.tags.begin(), tags_.tags.end(), tag) == tags_.tags.end())
            {
                tags_.tags.push_back(tag);
            }
        }
    }
    for (const GameLayer& l : layers)
    {
        RoomLayer layer;
        layer.name = l.name;
        layer.id = nextLayerId_++;
        layer.depth = l.depth;
        layer.type = kRoomLayerInstances;
        room.layers.push_back(layer);
    }
    for (const GamePlacedInstance& p : wanted.instances)
    {
        const std::string where =
            "room " + wanted.name + ": an instance of object " + std::to_string(p.object);
        if (p.object < 0 || static_cast<size_t>(p.object) >= objects_.size())
        {
            return fail(where + ", which is no object type");
        }
        const auto layer = std::find_if(layers.begin(), layers.end(),
                                        [&](const GameLayer& l) { return l.name == p.layer; });
        if (layer == layers.end())
        {
            return fail(where + " on layer \"" + p.layer + "\", which the room does not have");
        }
        RoomInstance instance;
        instance.x = p.x;
        instance.y = p.y;
        instance.objectIndex = p.object;
        instance.xScale = p.xScale;
        instance.yScale = p.yScale;
        instance.id = p.id >= 0 ? p.id : nextInstanceId_++;
        if (!placedIds_.insert(instance.id).second)
        {
            return fail(where + " has id " + std::to_string(instance.id) +
                        ", which another instance has");
        }
        nextInstanceId_ = std::max(nextInstanceId_, instance.id + 1);
        if (p.entry >= 0)
        {
            const auto rows = entries_.find({std::string_view(wanted.name), p.entry});
            if (rows == entries_.end())
            {
                return fail(where + " names entry " + std::to_string(p.entry) +
                            ", which has no room creation entry rows");
            }
            instance.preCreationCode = rows->second.first;
            instance.creationCode = rows->second.second;
        }
        if (p.preCreationCode >= 0)
        {
            instance.preCreationCode = p.preCreationCode;
        }
        if (p.creationCode >= 0)
        {
            instance.creationCode = p.creationCode;
        }
        room.instances.push_back(instance);
        room.layers[static_cast<size_t>(layer - layers.begin())].instanceIds.push_back(instance.id);
    }
    rooms_[static_cast<size_t>(index)] = std::move(room);
    return true;
}

bool GameFileWriter::makeRooms()
{
    for (const ManifestRow& r : m_.rows)
    {
        if (r.kind == 'R')
        {
            auto& codes = entries_.try_emplace({r.room, r.entry}, -1, -1).first->second;
            (r.eventType == kGameEventPreCreate ? codes.first : codes.second) = r.code;
        }
    }

    // The table's rooms at their indices, then the caller's own (or the test room).
    int32_t count = 0;
    std::unordered_map<std::string_view, int32_t> byName;
    for (const ManifestRoom& r : m_.rooms)
    {
        count = std::max(count, r.index + 1);
        byName.emplace(r.name, r.index);
    }
    std::vector<std::optional<GameRoom>> planned(static_cast<size_t>(count));
    for (const ManifestRoom& r : m_.rooms)
    {
        GameRoom& plan = planned[static_cast<size_t>(r.index)].emplace();
        plan.name = std::string(r.name);
    }
    for (const ManifestRoomSize& size : m_.sizes)
    {
        GameRoom& plan = *planned[static_cast<size_t>(byName.at(size.room))];
        plan.width = size.width;
        plan.height = size.height;
    }
    for (const ManifestRoomTag& tag : m_.tags)
    {
        planned[static_cast<size_t>(byName.at(tag.room))]->tags.emplace_back(tag.tag);
    }
    // The caller's instances of table rooms come first, in the middle of the room.
    for (const GameFileOptions::TablePlace& t : options_.tablePlaces)
    {
        const auto room = byName.find(t.room);
        const auto o = std::find_if(m_.objects.begin(), m_.objects.end(),
                                    [&](const ManifestObject& x) { return x.name == t.object; });
        const auto own = std::find_if(options_.objects.begin(), options_.objects.end(),
                                      [&](const GameObjectType& x) { return x.name == t.object; });
        if (room == byName.end())
        {
            return fail(noRoomNamed(t.room, byName));
        }
        if (o == m_.objects.end() && own == options_.objects.end())
        {
            return fail("the placed " + t.object + " of " + t.room + " names no object type");
        }
        GamePlacedInstance& instance =
            planned[static_cast<size_t>(room->second)]->instances.emplace_back();
        instance.object = o != m_.objects.end() ? o->index : own->index;
        instance.x = kGameWidth / 2;
        instance.y = kGameHeight / 2;
        instance.layer = t.layer;
        instance.creationCode = t.creationCode;
    }
    // The table's rooms place what the manifest places; the caller's instances get ids past them.
    for (const ManifestPlace& p : m_.places)
    {
        GameRoom& plan = *planned[static_cast<size_t>(byName.at(p.room))];
        const auto at = static_cast<int32_t>(plan.instances.size());
        GamePlacedInstance& instance = plan.instances.emplace_back();
        instance.object = p.object;
        instance.x = kGamePlaceMargin + at % kGamePlaceColumns * kGamePlaceSpacing;
        instance.y = kGamePlaceMargin + at / kGamePlaceColumns * kGamePlaceSpacing;
        // A look that stands on its origin (a candle under its flame, a lever under its handle)
        // starts at the grid's row, so that all of it stands inside the room; a candle placed
        // where its flame would burn in the top wall stands lower.
        const std::string type = p.object >= 0 && static_cast<size_t>(p.object) < objects_.size() &&
                                         objects_[static_cast<size_t>(p.object)]
                                     ? objects_[static_cast<size_t>(p.object)]->name.value_or("")
                                     : std::string();
        instance.y += gameLookStanding(type);
        if (p.placed)
        {
            instance.x = p.x;
            instance.y = gameLookBelowTopWall(type, p.y, kGameEdgeWall);
            instance.layer = std::string(p.layer);
            instance.xScale = static_cast<float>(p.xscale);
            instance.yScale = static_cast<float>(p.yscale);
        }
        instance.preCreationCode = p.preCreationCode;
        instance.creationCode = p.creationCode;
        instance.id = p.id;
        nextInstanceId_ = std::max(nextInstanceId_, p.id + 1);
    }
    std::vector<GameRoom> added = options_.rooms;
    if (added.empty())
    {
        GameRoom test;
        test.name = kGameTestRoom;
        // View 0 shows the whole window, as in every room of the game; the camera manager steers
        // it.
        test.views = {gameWholeWindowView()};
        // The managers first, so that the game's globals are set before the player is made;
        // the depth sorter draws the player.
        for (const char* manager :
             {"obj_game_manager", "obj_camera_manager", "obj_depth_sorter", "obj_player"})
        {
            const auto o = std::find_if(m_.objects.begin(), m_.objects.end(),
                                        [&](const ManifestObject& x) { return x.name == manager; });
            if (o == m_.objects.end())
            {
                return fail(std::string("the test room needs ") + manager +
                            ", which the manifest does not have");
            }
            test.instances.push_back({o->index, kGameWidth / 2, kGameHeight / 2});
        }
        added.push_back(test);
    }
    std::optional<int32_t> first;
    for (const GameRoom& room : added)
    {
        const auto table = byName.find(room.name);
        int32_t index = count;
        if (table != byName.end())
        {
            index = table->second;
        }
        else
        {
            byName.emplace(room.name, count);
            planned.emplace_back();
            ++count;
        }
        planned[static_cast<size_t>(index)] = room;
        if (!first)
        {
            first = index;
        }
    }
    if (options_.firstRoom)
    {
        const auto named = byName.find(*options_.firstRoom);
        if (named == byName.end())
        {
            return fail("the first room: " + noRoomNamed(*options_.firstRoom, byName));
        }
        first = named->second;
    }

    rooms_.assign(planned.size(), std::nullopt);
    for (size_t i = 0; i < planned.size(); ++i)
    {
        if (planned[i] && !addRoom(*planned[i], static_cast<int32_t>(i)))
        {
            return false;
        }
    }
    roomOrder_.push_back(static_cast<uint32_t>(*first));
    for (size_t i = 0; i < rooms_.size(); ++i)
    {
        if (rooms_[i] && static_cast<int32_t>(i) != *first)
        {
            roomOrder_.push_back(static_cast<uint32_t>(i));
        }
    }
    return true;
}

// Sprite i is a box of its own colour: one page item per distinct size and colour, packed in
// rows on the first page. The screen passes' maps come after it, one page each.
void GameFileWriter::writeSprites(DataFile& file, std::vector<TexturePageItemData>* items,
                                  std::vector<Label>* labels, std::vector<TexturePageData>* pages)
{
    const int32_t count = std::max(spriteCount_, assetCount(ManifestAssetKind::Sprite));
    struct Box
    {
        int width, height;
        uint32_t colour;
        int x = 0, y = 0;
        // The family's picture (GameLooks.h) and its frame, else a plain box of the colour.
        const GameLook* look = nullptr;
        int frame = 0;
        // A picture of its own (the title's), RGBA.
        const std::vector<uint8_t>* picture = nullptr;
        // The look's twin: its shape mirrored, its label reading the right way.
        bool mirrored = false;
    };
    std::vector<Box> boxes;
    // The boxes of each sprite's frames.
    std::vector<std::vector<size_t>> boxOf(static_cast<size_t>(count));
    std::vector<std::string> names(static_cast<size_t>(count));
    std::vector<int32_t> maps;
    // Rigs and boxes with an origin (GameSkeletons.h, GameMonsterRigs.h) replace the
    // placeholders of their names.
    std::vector<std::optional<SpriteData>> special(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        names[static_cast<size_t>(i)] = assetName(ManifestAssetKind::Sprite, i, "spr_");
        if (gameMapLevel(i, 0.5, 0.5) >= 0)
        {
            maps.push_back(i);
            continue;
        }
        std::optional<SpriteData>& own = special[static_cast<size_t>(i)];
        own = gameSpecialSprite(names[static_cast<size_t>(i)]);
        GameSpriteShape shape = gameSpriteShape(names[static_cast<size_t>(i)]);
        if (own)
        {
            shape = {own->width, own->height, 1};
        }
        else
        {
            // The creatures' boxes give their size and origin.
            own = gameMonsterSprite(names[static_cast<size_t>(i)]);
            if (own && own->kind != 2)
            {
                shape = {own->width, own->height, 1};
            }
        }
        const GameLook* look = findGameLook(names[static_cast<size_t>(i)]);
        shape = gameLookShape(names[static_cast<size_t>(i)], shape);
        for (int frame = 0; frame < shape.frames; ++frame)
        {
            const uint32_t colour =
                look != nullptr
                    ? look->colour
                    : kGameBoxColours[static_cast<size_t>(i + frame) % std::size(kGameBoxColours)];
            const int lookFrame = look != nullptr ? frame : 0;
            const auto same = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) {
                return b.width == shape.width && b.height == shape.height && b.colour == colour &&
                       b.look == look && b.frame == lookFrame && b.picture == nullptr &&
                       !b.mirrored;
            });
            boxOf[static_cast<size_t>(i)].push_back(static_cast<size_t>(same - boxes.begin()));
            if (same == boxes.end())
            {
                boxes.push_back({shape.width, shape.height, colour, 0, 0, look, lookFrame});
            }
        }
    }
    // The sprites of the data file's own, after the table's: the title's picture and the looks.
    static const std::vector<uint8_t> title = gameTitlePicture();
    for (const GameOwnSprite& own : kGameOwnSprites)
    {
        names.emplace_back(own.name);
        SpriteData& origin = special.emplace_back().emplace();
        origin.originX = own.originX;
        origin.originY = own.originY;
        boxOf.push_back({boxes.size()});
        const GameLook* look = findGameLook(own.name);
        boxes.push_back({own.width, own.height, look != nullptr ? look->colour : 0, 0, 0, look, 0,
                         look != nullptr ? nullptr : &title});
    }
    for (const GamePieceLook& piece : gamePieceLooks())
    {
        names.emplace_back(piece.look.sprite);
        special.emplace_back().emplace();
        boxOf.push_back({boxes.size()});
        boxes.push_back({kGamePieceSize, kGamePieceSize, piece.look.colour, 0, 0, &piece.look, 0});
    }
    // The twins, after them: of each sprite whose look a mirror would turn, the same sprite with
    // the look's shape mirrored and its label reading the right way, its origin mirrored too. A
    // draw that shows the sprite mirrored shows the twin unmirrored instead
    // (addPlaceholderDraws).
    const size_t looked = names.size();
    const size_t twinsFrom = boxes.size();
    for (size_t i = 0; i < looked; ++i)
    {
        const GameLook* look = findGameLook(names[i]);
        if (look == nullptr || boxOf[i].empty() || (special[i] && special[i]->kind == 2))
        {
            continue;
        }
        const Box first = boxes[boxOf[i].front()];
        const int frames = static_cast<int>(boxOf[i].size());
        if (!gameLookNeedsTwin(*look, first.width, first.height, frames))
        {
            continue;
        }
        GameLookPoint origin{0, 0};
        if (special[i])
        {
            origin = {special[i]->originX, special[i]->originY};
        }
        else if (look->origin != GameLookOrigin::Kept)
        {
            origin = gameLookOrigin(*look, first.width, first.height);
        }
        twins_.emplace_back(static_cast<int32_t>(i), static_cast<int32_t>(names.size()));
        names.push_back(names[i] + "_mirrored");
        SpriteData& twin = special.emplace_back().emplace();
        twin.originX = first.width - origin.x;
        twin.originY = origin.y;
        std::vector<size_t>& twinFrames = boxOf.emplace_back();
        for (const size_t frame : boxOf[i])
        {
            Box b = boxes[frame];
            b.mirrored = true;
            twinFrames.push_back(boxes.size());
            boxes.push_back(b);
        }
    }

    // The boxes [begin, end) on a page of their own, in rows each as high as its tallest; their
    // items follow the items before them, so that a box's item has the box's index.
    const auto writePage = [&](size_t begin, size_t end) {
        const auto page = static_cast<int16_t>(pages->size());
        const auto span = std::span(boxes).subspan(begin, end - begin);
        int pageWidth = 256;
        for (const Box& b : span)
        {
            pageWidth = std::max(pageWidth, b.width);
        }
        int x = 0;
        int y = 0;
        int rowHeight = 0;
        for (Box& b : span)
        {
            if (x + b.width > pageWidth)
            {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            b.x = x;
            b.y = y;
            x += b.width;
            rowHeight = std::max(rowHeight, b.height);
        }
        const int pageHeight = std::max(1, y + rowHeight);
        std::vector<uint8_t> rgba(static_cast<size_t>(pageWidth) * static_cast<size_t>(pageHeight) *
                                  4);
        for (const Box& b : span)
        {
            if (b.look != nullptr || b.picture != nullptr)
            {
                std::vector<uint8_t> own;
                if (b.look != nullptr)
                {
                    own.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height) * 4);
                    paintGameLook(*b.look, b.frame, b.width, b.height, own.data(), b.mirrored);
                }
                const std::vector<uint8_t>& picture = b.picture != nullptr ? *b.picture : own;
                for (int py = 0; py < b.height; ++py)
                {
                    std::copy_n(
                        picture.data() + static_cast<size_t>(py) * b.width * 4,
                        static_cast<size_t>(b.width) * 4,
                        rgba.data() + (static_cast<size_t>(b.y + py) * pageWidth + b.x) * 4);
                }
            }
            else
            {
                // The box's colour, with a darker frame one pixel wide.
                for (int py = 0; py < b.height; ++py)
                {
                    for (int px = 0; px < b.width; ++px)
                    {
                        const bool edge =
                            px == 0 || py == 0 || px == b.width - 1 || py == b.height - 1;
                        const size_t at =
                            (static_cast<size_t>(b.y + py) * static_cast<size_t>(pageWidth) +
                             static_cast<size_t>(b.x + px)) *
                            4;
                        for (int c = 0; c < 3; ++c)
                        {
                            const uint8_t v = static_cast<uint8_t>(b.colour >> (8 * c));
                            rgba[at + static_cast<size_t>(c)] = edge ? v / 2 : v;
                        }
                        rgba[at + 3] = 255;
                    }
                }
            }
            items->push_back({static_cast<int16_t>(b.x), static_cast<int16_t>(b.y),
                              static_cast<int16_t>(b.width), static_cast<int16_t>(b.height), 0, 0,
                              static_cast<int16_t>(b.width), static_cast<int16_t>(b.height),
                              static_cast<int16_t>(b.width), static_cast<int16_t>(b.height), page});
        }
        pages->push_back({1, 0, makeRawImage(pageWidth, pageHeight, rgba)});
    };
    // The table's and the own sprites on the first page; the twins on one after it, so that
    // the first is the same with or without them.
    writePage(0, twinsFrom);
    if (twinsFrom < boxes.size())
    {
        writePage(twinsFrom, boxes.size());
    }

    // The maps: grey levels at the texel centres, each the only item of its page.
    for (const int32_t map : maps)
    {
        std::vector<uint8_t> grey(static_cast<size_t>(kGameMapSize) * kGameMapSize * 4, 255);
        for (int py = 0; py < kGameMapSize; ++py)
        {
            for (int px = 0; px < kGameMapSize; ++px)
            {
                const double level =
                    gameMapLevel(map, (px + 0.5) / kGameMapSize, (py + 0.5) / kGameMapSize);
                const auto v = static_cast<uint8_t>(std::lround(level * 255));
                const size_t at = (static_cast<size_t>(py) * kGameMapSize + px) * 4;
                grey[at] = grey[at + 1] = grey[at + 2] = v;
            }
        }
        boxOf[static_cast<size_t>(map)] = {boxes.size()};
        boxes.push_back({kGameMapSize, kGameMapSize, 0});
        items->push_back({0, 0, kGameMapSize, kGameMapSize, 0, 0, kGameMapSize, kGameMapSize,
                          kGameMapSize, kGameMapSize, static_cast<int16_t>(pages->size())});
        pages->push_back({1, 0, makeRawImage(kGameMapSize, kGameMapSize, grey)});
    }
    *labels = newTexturePageLabels(file, items->size());

    std::vector<std::optional<SpriteData>> sprites;
    sprites.reserve(names.size());
    for (int32_t i = 0; i < static_cast<int32_t>(names.size()); ++i)
    {
        const std::optional<SpriteData>& own = special[static_cast<size_t>(i)];
        if (own && own->kind == 2)
        {
            sprites.emplace_back(own);
            continue;
        }
        const std::vector<size_t>& frames = boxOf[static_cast<size_t>(i)];
        const Box& b = boxes[frames.front()];
        SpriteData& s = sprites.emplace_back().emplace();
        s.name = names[static_cast<size_t>(i)];
        s.width = b.width;
        s.height = b.height;
        s.bboxRight = b.width - 1;
        s.bboxBottom = b.height - 1;
        for (const size_t box : frames)
        {
            s.frames.push_back((*labels)[box]);
        }
        s.masks = {std::vector<uint8_t>(static_cast<size_t>(b.width) * b.height, 1)};
        if (own)
        {
            s.originX = own->originX;
            s.originY = own->originY;
        }
        else if (const GameLook* look = findGameLook(s.name);
                 look != nullptr && look->origin != GameLookOrigin::Kept)
        {
            const GameLookPoint origin = gameLookOrigin(*look, b.width, b.height);
            s.originX = origin.x;
            s.originY = origin.y;
        }
    }
    addSpriteChunk(file, sprites, true);
}

// Whether the object type or one of its ancestors has the event.
bool GameFileWriter::inLine(int32_t object, int32_t type, int32_t number) const
{
    for (int32_t o = object; o >= 0 && static_cast<size_t>(o) < objects_.size();
         o = objects_[static_cast<size_t>(o)]->parent)
    {
        for (const ObjectEvent& e : objects_[static_cast<size_t>(o)]->events)
        {
            if (e.type == type && e.number == number)
            {
                return true;
            }
        }
    }
    return false;
}

// Whether a type that descends from the object type has the event of its own.
bool GameFileWriter::belowHas(int32_t object, int32_t type, int32_t number) const
{
    for (size_t i = 0; i < objects_.size(); ++i)
    {
        for (int32_t o = objects_[i]->parent; o >= 0 && static_cast<size_t>(o) < objects_.size();
             o = objects_[static_cast<size_t>(o)]->parent)
        {
            if (o == object)
            {
                if (inLine(static_cast<int32_t>(i), type, number) && !inLine(object, type, number))
                {
                    return true;
                }
                break;
            }
        }
    }
    return false;
}

// The first code index that neither the game's rows nor the caller's code use.
int32_t GameFileWriter::firstFreeCode() const
{
    int32_t first = static_cast<int32_t>(m_.rows.size());
    for (const ManifestRow& r : m_.rows)
    {
        first = std::max(first, r.code + 1);
    }
    for (const std::optional<ObjectType>& o : objects_)
    {
        for (const ObjectEvent& e : o->events)
        {
            first = std::max(first, e.codeIndex.value_or(-1) + 1);
        }
    }
    for (const std::optional<Room>& room : rooms_)
    {
        if (!room)
        {
            continue;
        }
        first = std::max(first, room->creationCode + 1);
        for (const RoomInstance& i : room->instances)
        {
            first = std::max({first, i.creationCode + 1, i.preCreationCode + 1});
        }
    }
    return first;
}

// The placeholders' draws, so that a label reads right whichever way its instance faces:
// - a type that draws itself as the runner does when it has no Draw event (no Draw in its line,
//   none in a type below it, whose event_inherited would reach this one) and stands on a sprite
//   with a twin draws itself, but mirrored it draws the twin of its sprite unmirrored;
// - a type that stands on a creature's rig whose label a mirror would turn shows the label's
//   twin while it faces left, set as the skeleton's draw poses it (its Animation Update event),
//   when it has none of its own in its line or below.
void GameFileWriter::addPlaceholderDraws(DataFile& file)
{
    using namespace bc;
    const int32_t first = firstFreeCode();
    CodeEntry row;
    row.present = false;  // a row of the game function table
    code_.code.assign(static_cast<size_t>(first), row);
    const auto twinOf = [&](int32_t sprite) {
        return std::any_of(twins_.begin(), twins_.end(),
                           [&](const auto& t) { return t.first == sprite; });
    };
    const std::vector<std::string_view>& spriteNames =
        assetNames_[static_cast<size_t>(ManifestAssetKind::Sprite)];
    const auto rigWithTwin = [&](int32_t sprite) {
        return sprite >= 0 && static_cast<size_t>(sprite) < spriteNames.size() &&
               gameRigLabelNeedsTwin(spriteNames[static_cast<size_t>(sprite)]);
    };
    const auto free = [&](int32_t object, int32_t type, int32_t number) {
        return !inLine(object, type, number) && !belowHas(object, type, number);
    };
    for (size_t i = 0; i < objects_.size(); ++i)
    {
        ObjectType& o = *objects_[i];
        const auto index = static_cast<int32_t>(i);
        if (twinOf(o.sprite) && free(index, kGameEventDraw, 0))
        {
            Assembler draw;
            // Without a sprite it draws nothing, as the runner does.
            draw.pushVar(kBuiltin, "sprite_index")
                .call("sprite_exists", 1)
                .conv(kVariable, kBool)
                .branch(kOpBranchFalse, "end");
            draw.pushVar(kBuiltin, "image_xscale")
                .pushShort(0)
                .compare(kLess, kInt32, kVariable)
                .branch(kOpBranchFalse, "self");
            for (size_t k = 0; k < twins_.size(); ++k)
            {
                const std::string next = "not" + std::to_string(k);
                draw.pushVar(kBuiltin, "sprite_index")
                    .pushShort(static_cast<int16_t>(twins_[k].first))
                    .compare(kEqual, kInt32, kVariable)
                    .branch(kOpBranchFalse, next);
                // draw_sprite_ext(twin, image_index, x, y, -image_xscale, image_yscale,
                // image_angle, image_blend, image_alpha), its arguments last first.
                draw.pushVar(kBuiltin, "image_alpha")
                    .pushVar(kBuiltin, "image_blend")
                    .pushVar(kBuiltin, "image_angle")
                    .pushVar(kBuiltin, "image_yscale")
                    .pushVar(kBuiltin, "image_xscale")
                    .op(kOpNeg, kVariable)
                    .pushVar(kBuiltin, "y")
                    .pushVar(kBuiltin, "x")
                    .pushVar(kBuiltin, "image_index")
                    .pushShort(static_cast<int16_t>(twins_[k].second))
                    .conv(kInt32, kVariable)
                    .call("draw_sprite_ext", 9)
                    .popZ(kVariable)
                    .exit()
                    .label(next);
            }
            draw.label("self").call("draw_self", 0).popZ(kVariable).label("end").exit();
            const uint32_t code = addAssembledCode(code_, "gml_Object_" + *o.name + "_Draw_0", draw,
                                                   kGameFormatVersion);
            o.events.push_back({kGameEventDraw, 0, static_cast<int32_t>(code)});
        }
        if (rigWithTwin(o.sprite) && free(index, kGameEventOther, kGameOtherAnimationUpdate))
        {
            const auto text = [&](const char* t) { return file.internString(t); };
            Assembler update;
            update.pushVar(kBuiltin, "image_xscale")
                .pushShort(0)
                .compare(kLess, kInt32, kVariable)
                .branch(kOpBranchFalse, "ahead");
            for (const char* attachment : {kGameRigLabelTwin, kGameRigLabel})
            {
                // skeleton_attachment_set(slot, attachment), its arguments last first.
                update.pushString(text(attachment))
                    .conv(kString, kVariable)
                    .pushString(text(kGameRigLabelSlot))
                    .conv(kString, kVariable)
                    .call("skeleton_attachment_set", 2)
                    .popZ(kVariable)
                    .exit();
                if (attachment == kGameRigLabelTwin)
                {
                    update.label("ahead");
                }
            }
            const uint32_t code = addAssembledCode(
                code_,
                "gml_Object_" + *o.name + "_Other_" + std::to_string(kGameOtherAnimationUpdate),
                update, kGameFormatVersion);
            o.events.push_back(
                {kGameEventOther, kGameOtherAnimationUpdate, static_cast<int32_t>(code)});
        }
        std::stable_sort(o.events.begin(), o.events.end(),
                         [](const ObjectEvent& a, const ObjectEvent& b) {
                             return std::tie(a.type, a.number) < std::tie(b.type, b.number);
                         });
    }
}

Built GameFileWriter::build()
{
    indexAssets();
    if (!makeObjects() || !makeRooms())
    {
        return {{}, error_};
    }
    standOnLooks();

    DataFile file;
    GameHeader header;
    header.formatVersion = kGameFormatVersion;
    header.majorVersion = 2;
    header.gameName = kGameName;
    header.displayName = kGameName;
    header.windowWidth = kGameWidth;
    header.windowHeight = kGameHeight;
    // On a screen smaller than the game the window shrinks to it in the game's proportions, and
    // the picture and the GUI are scaled into the window without being stretched.
    header.infoFlags = kInfoShowCursor | kInfoKeepAspectRatio;
    header.gameSpeed = static_cast<float>(kGameSpeed);
    header.roomOrder = roomOrder_;
    header.lastInstanceId = static_cast<uint32_t>(nextInstanceId_ - 1);
    addGameHeader(file, header);

    OptionsChunk options;
    options.bits |= kOptnAudioEngine;
    addOptionsChunk(file, options);

    // Sounds: one tone each, in memory.
    const int32_t soundCount = assetCount(ManifestAssetKind::Sound);
    std::vector<std::optional<SoundEntry>> sounds;
    std::vector<std::optional<Bytes>> waves;
    for (int32_t i = 0; i < soundCount; ++i)
    {
        const std::string name = assetName(ManifestAssetKind::Sound, i, "snd_");
        sounds.push_back(SoundEntry{name, kSoundWav, name + ".wav", 1.0f, 0, i});
        waves.emplace_back(GameTone(static_cast<size_t>(i)));
    }
    addSoundChunk(file, sounds);

    std::vector<TexturePageItemData> items;
    std::vector<Label> labels;
    std::vector<TexturePageData> pages;
    writeSprites(file, &items, &labels, &pages);

    std::vector<std::optional<ScriptEntry>> scripts;
    for (const ManifestScript& s : m_.scripts)
    {
        scripts.push_back(ScriptEntry{std::string(s.name), static_cast<uint32_t>(s.code)});
    }
    addScriptChunk(file, scripts);
    std::vector<uint32_t> globals;
    for (const ManifestRow& r : m_.rows)
    {
        if (r.kind == 'G')
        {
            globals.push_back(static_cast<uint32_t>(r.code));
        }
    }
    addCodeIndexChunk(file, "GLOB", globals);

    ShdrData shaders;
    for (int32_t i = 0; i < assetCount(ManifestAssetKind::Shader); ++i)
    {
        shaders.entries.emplace_back(GameShader(i, assetName(ManifestAssetKind::Shader, i, "sh_")));
    }
    addShdrChunk(file, shaders);

    addPlaceholderDraws(file);
    addObjectsChunk(file, objects_, kGameFormatVersion);

    std::vector<CurveData> curves;
    for (int32_t i = 0; i < assetCount(ManifestAssetKind::Curve); ++i)
    {
        curves.push_back(GameCurve(assetName(ManifestAssetKind::Curve, i, "curve_")));
    }
    curves.insert(curves.end(), options_.curves.begin(), options_.curves.end());
    addCurveChunk(file, curves);
    std::vector<std::optional<SequenceData>> sequences;
    const auto backdrop =
        std::find_if(m_.objects.begin(), m_.objects.end(),
                     [](const ManifestObject& o) { return o.name == kGameMenuBackdrop; });
    for (int32_t i = 0; i < assetCount(ManifestAssetKind::Sequence); ++i)
    {
        SequenceData& s = sequences.emplace_back().emplace();
        s.name = assetName(ManifestAssetKind::Sequence, i, "seq_");
        s.playbackSpeed = static_cast<float>(kGameSpeed);
        s.playbackSpeedType = 0;
        s.length = static_cast<float>(kGameSpeed);
        if (backdrop != m_.objects.end() &&
            std::find(std::begin(kGameMenuSequences), std::end(kGameMenuSequences), i) !=
                std::end(kGameMenuSequences))
        {
            s.tracks = {GameMenuBackdropTrack(backdrop->index, s.length)};
        }
    }
    addSequenceChunk(file, sequences);

    addRoomChunk(file, rooms_, kGameFormatVersion);
    // Written also when no room has tags, so that loading the file sets the whole tag store.
    addTagsChunk(file, tags_);
    addTexturePageItemChunk(file, items, labels);
    // The code is the game's compiled rows, whose indices hold no records, and the
    // placeholders' draws after them.
    addCodeChunks(file, code_, kGameFormatVersion);
    file.addStringChunk();
    addTexturePageChunk(file, pages, true);
    addAudioDataChunk(file, waves);
    return file.build();
}

}  // namespace

GameWave gameWave(int32_t shader)
{
    switch (shader)
    {
        case 0:  // surface water: quick small ripples
            return {5, 0.003, 6, 3, 0.002, 3};
        case 7:  // underwater: slow wide swaying
            return {2, 0.0015, 10, 1.5, 0.001, 5};
        default:
            return {};
    }
}

double gameMapLevel(int32_t sprite, double u, double v)
{
    switch (sprite)
    {
        case kGameDofMapSprite:
            return std::clamp(4 * std::abs(v - 0.5) - 1, 0.0, 1.0);
        case kGameVignetteMapSprite:
            return std::clamp((std::hypot(u - 0.5, v - 0.5) - 0.3) / 0.4, 0.0, 1.0);
        default:
            return -1;
    }
}

RoomView gameWholeWindowView()
{
    RoomView view;
    view.visible = true;
    view.viewWidth = view.portWidth = kGameWidth;
    view.viewHeight = view.portHeight = kGameHeight;
    return view;
}

const std::vector<GameLayer>& gameInstanceLayers()
{
    static const std::vector<GameLayer> layers = {
        {"Instances_gui", 100}, {"Instances_light", 200}, {"Instances_effect", 300},
        {"Instances_obj", 400}, {"Instances_prop", 450},  {"Instances_handle", 500},
    };
    return layers;
}

GameFileOptions titleStartOptions()
{
    GameFileOptions options;
    options.firstRoom = "map_title";
    return options;
}

Built buildGameFile(std::string_view manifest, const GameFileOptions& options)
{
    GameManifestRecords records;
    std::string error;
    if (!readGameManifest(manifest, &records, &error))
    {
        return {{}, error};
    }
    return GameFileWriter(records, options).build();
}

}  // namespace wadgen
