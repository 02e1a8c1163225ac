// One frame of the runner recorded draw by draw, for another engine to draw the same picture
// (bench/love_gameframe replays it in LÖVE). While it records, the runner takes every draw as
// asked (no copy or clear stands in for a draw, GR_D3D_SetDrawsAsAsked), and the recording holds
// each whole clear of colour and each run the vertex batch sends, in order: its target, its
// vertices on that target's pixels (through the world-view-projection matrix and the viewport,
// the viewport's bounds kept as a scissor rectangle, which is also the runner's scissor), colours
// and texture coordinates, its texture with the sampler's filter and address modes, its blend (as
// GL factors and equations) and colour mask, and the game shader bound with its pixel stage's text,
// the values of its uniforms and the textures of its other samplers. Each texture is read back as
// it is first met (a render target whose first use in the frame is not a whole clear keeps what it
// held).
//
// The folder then holds frame.lua (the frame as a Lua table), vertices.bin (x, y, u, v as floats
// and the colour as four bytes, 20 bytes a vertex) and texture<N>.rgba (rows top first). What the
// recording cannot say (another vertex format, lines and points, depth, stencil or culling, the
// alpha test, fog, several targets at once) makes it fail with the reason.
#pragma once

#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderTargetStack.h"
#include "Files/Graphics_API/WinMetro/StateManager.h"
#include "Files/Graphics_API/WinMetro/TextureStages.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Gpu/GpuTranslate.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace bench
{

// Begin hooks two static observers into the runner, and they reach the recording through active_;
// End unhooks them and writes frame.lua. In between, each clear or vertex run becomes one line of
// Lua text in ops_, while vertices go straight to disk and textures and shader texts are numbered
// as they are first met. A fault does not stop the recording: the first one is kept, and End then
// returns false without writing frame.lua. The object must stay alive from Begin to End, and it
// serves one recording, since Begin does not reset the counts and tables.
class FrameRecording
{
public:
    // Starts recording into the folder (made empty first).
    bool Begin(const std::string& folder)
    {
        folder_ = folder;
        std::error_code failed;
        // Texture files of an earlier recording with more textures would otherwise stay among the
        // new ones.
        std::filesystem::remove_all(folder_, failed);
        std::filesystem::create_directories(folder_, failed);
        vertices_.open(folder_ + "/vertices.bin", std::ios::binary | std::ios::trunc);
        if (failed || !vertices_)
        {
            fault_ = "cannot write into " + folder_;
            return false;
        }
        // Nine significant digits are enough for a float to come back unchanged from its text.
        ops_.precision(9);
        // Set before the observers are installed, because they use it without a null test. The
        // failure above returns earlier, so the runner is then left as it was.
        active_ = this;
        runner::GR_D3D_SetDrawsAsAsked(true);
        runner::VertexBatch_SetObserver(&OnRun);
        runner::GR_D3D_SetClearObserver(&OnClear);
        return true;
    }

    // Ends the recording and writes frame.lua; false (with the fault) when the frame could not
    // be recorded whole.
    bool End()
    {
        // Sends what the batch still holds while the observer is in place; after its removal those
        // last vertices would be missing from the recording.
        runner::VertexBatch_Flush();
        runner::GR_D3D_SetDrawsAsAsked(false);
        runner::VertexBatch_SetObserver(nullptr);
        runner::GR_D3D_SetClearObserver(nullptr);
        active_ = nullptr;
        vertices_.close();
        if (!fault_.empty())
        {
            return false;
        }
        std::ofstream out(folder_ + "/frame.lua", std::ios::trunc);
        runner::host::GpuDevice* gpu = runner::GR_GetDevice();
        // Without a device the size is written as 0 x 0.
        const runner::host::Box back = gpu != nullptr ? gpu->backBufferSize() : runner::host::Box{};
        out << "return {\n  width = " << back.width << ", height = " << back.height
            << ",\n  textures = {\n";
        // Written in number order, so that texture N is entry N of the Lua table, which counts
        // from 1, and belongs to texture<N>.rgba.
        for (const Texture& t : textures_)
        {
            // Restore is true for a render target that was drawn into and whose earlier contents
            // count; its pixels must be put back before the frame is replayed.
            out << "    {w = " << t.width << ", h = " << t.height
                << ", canvas = " << (t.canvas ? "true" : "false")
                << ", restore = " << (t.canvas && t.target && t.keeps ? "true" : "false") << "},\n";
        }
        out << "  },\n  shaders = {\n";
        for (const std::string& text : shaders_)
        {
            // A Lua long bracket takes line breaks, quotes and ]] without escaping. The text must
            // not contain ]==] itself, which would end the string.
            out << "    [==[" << text << "]==],\n";
        }
        out << "  },\n  ops = {\n" << ops_.str() << "  },\n}\n";
        if (!out)
        {
            fault_ = "cannot write frame.lua";
            return false;
        }
        return true;
    }

    const std::string& Fault() const { return fault_; }
    int Draws() const { return draws_; }
    int Clears() const { return clears_; }

private:
    struct Texture
    {
        int width = 0;
        int height = 0;
        bool canvas = false;  // a render target
        bool target = false;  // drawn into in the frame
        bool keeps = false;   // what it held before the frame counts (not first cleared whole)
    };

    // The observers are static functions with no pointer to an object, so they find the recording
    // here; it is null outside a recording.
    static inline FrameRecording* active_ = nullptr;

    void Fail(const std::string& why)
    {
        // The first reason is kept, since later ones may just follow from it.
        if (fault_.empty())
        {
            fault_ = why;
        }
    }

    // The texture's number in the recording (0: the back buffer, which is the window), read back
    // the first time it is met; `clearing` when that first meeting is a whole clear of it.
    int TextureId(const runner::CTexture* texture, bool clearing)
    {
        if (texture == nullptr || texture == runner::GR_D3D_GetBackBufferTexture())
        {
            return 0;
        }
        // The flags set at the first meeting stay: a target that is drawn into first and cleared
        // later still keeps what it held.
        if (const auto at = ids_.find(texture); at != ids_.end())
        {
            return at->second;
        }
        runner::host::GpuDevice* gpu = runner::GR_GetDevice();
        const runner::host::TextureHandle handle =
            runner::GR_D3D_TextureHandle(const_cast<runner::CTexture*>(texture));
        const runner::host::TextureDesc* desc = gpu->textureDesc(handle);
        if (desc == nullptr || desc->format != runner::host::TextureFormat::Rgba8)
        {
            // The 0 returned here stands in for a number the op still needs; the fault already
            // keeps frame.lua from being written.
            Fail("a texture that is not 8-bit RGBA");
            return 0;
        }
        Texture t;
        t.width = desc->width;
        t.height = desc->height;
        t.canvas = desc->renderTarget;
        t.keeps = !clearing;
        textures_.push_back(t);
        // Taken after the push, so the first texture is number 1 and its entry is textures_[0].
        const int id = static_cast<int>(textures_.size());
        // Entered before the read-back, so a texture that cannot be read is not tried again at its
        // next use.
        ids_[texture] = id;
        // A target whose first use is a whole clear needs no earlier pixels, so no file is written
        // for it.
        if (!clearing)
        {
            auto pixels = gpu->readPixels(handle, runner::host::Box{0, 0, t.width, t.height});
            if (!pixels)
            {
                Fail("a texture cannot be read back: " + pixels.error().message);
                return id;
            }
            std::ofstream file(folder_ + "/texture" + std::to_string(id) + ".rgba",
                               std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(pixels->data()),
                       static_cast<std::streamsize>(pixels->size()));
        }
        return id;
    }

    int TargetId(bool clearing)
    {
        const auto targets = runner::GR_D3D_GetRenderTargets();
        // An op names a single target, so a texture in any slot after the first cannot be
        // recorded.
        for (size_t slot = 1; slot < targets.size(); ++slot)
        {
            if (targets[slot] != nullptr)
            {
                Fail("a draw into several targets at once");
            }
        }
        const int id = TextureId(targets[0], clearing);
        // The back buffer is number 0 and has no entry to mark.
        if (id > 0)
        {
            textures_[static_cast<size_t>(id - 1)].target = true;
        }
        return id;
    }

    static const char* Filter(int d3dFilter)
    {
        // The magnifying bit decides for both directions, as Sampler notes a fault when the
        // minifying one differs. The names are those LÖVE uses for its filters.
        return (d3dFilter & runner::host::d3d11::kFilterMagLinear) != 0 ? "linear" : "nearest";
    }

    static const char* Address(int d3dAddress)
    {
        namespace d3d = runner::host::d3d11;
        switch (d3dAddress)
        {
            case d3d::kAddressWrap:
                // These are LÖVE's names for the wrap modes.
                return "repeat";
            case d3d::kAddressMirror:
                return "mirroredrepeat";
            default:
                return "clamp";
        }
    }

    void Sampler(std::ostream& out, const runner::host::SamplerDesc& s)
    {
        namespace d3d = runner::host::d3d11;
        if ((s.filter & d3d::kFilterMagLinear) != (s.filter & d3d::kFilterMinLinear) ||
            s.filter == d3d::kFilterAnisotropic || s.addressU == d3d::kAddressBorder ||
            s.addressV == d3d::kAddressBorder || s.addressU == d3d::kAddressMirrorOnce)
        {
            // Notes the fault and goes on, so the op's text stays complete; the same holds for the
            // tests in Run that do not return.
            Fail("a sampler of another kind than point or linear, clamped, wrapped or mirrored");
        }
        out << "filter = \"" << Filter(s.filter) << "\", wrapu = \"" << Address(s.addressU)
            << "\", wrapv = \"" << Address(s.addressV) << "\"";
    }

    static void OnClear(const std::array<float, 4>& rgba)
    {
        FrameRecording& r = *active_;
        // If the target is first met here, it is entered as not keeping its earlier contents.
        const int target = r.TargetId(true);
        // Once set it stays set. Run asks for it before a draw into the back buffer, whose earlier
        // contents are not read back.
        r.screenCleared_ = r.screenCleared_ || target == 0;
        ++r.clears_;
        r.ops_ << "    {op = \"clear\", target = " << target << ", c = {" << rgba[0] << ", "
               << rgba[1] << ", " << rgba[2] << ", " << rgba[3] << "}},\n";
    }

    static void OnRun(int primitiveType, uint32_t vertexFormat, const runner::CTexture* texture,
                      std::span<const std::byte> vertices, int count)
    {
        active_->Run(primitiveType, vertexFormat, texture, vertices, count);
    }

    void Run(int primitiveType, uint32_t vertexFormat, const runner::CTexture* texture,
             std::span<const std::byte> vertices, int count)
    {
        using namespace runner;
        namespace d3d = host::d3d11;
        host::GpuDevice* gpu = GR_GetDevice();
        // Without a device or vertices there is nothing to draw, so the run leaves no op and no
        // fault.
        if (gpu == nullptr || count <= 0)
        {
            return;
        }
        CShader* shader = Shader_GetBoundShader();
        // Comes before the descriptions are read, so that they are those of this run; the argument
        // is true when no game shader is bound.
        UpdateD3DStates(shader == nullptr);
        const StateManagerDescs& descs = StateManager_GetDescs();
        const D3DStateModel& model = GR_D3D_GetStateModel();
        if (descs.depthStencil.depthEnable || descs.depthStencil.stencilEnable)
        {
            Fail("a draw with a depth or stencil test");
        }
        if (descs.rasterizer.cullMode != d3d::kCullNone ||
            descs.rasterizer.fillMode != d3d::kFillSolid)
        {
            Fail("a culled or wireframe draw");
        }
        // Tested without a game shader only: with one, its own pixel text is recorded and decides
        // the colour. Lighting matters just for the 36-byte format.
        if (shader == nullptr && (model.alphaTestEnable != 0 || model.fogEnable != 0 ||
                                  (vertexFormat == kVertexFormat36 && model.lighting != 0)))
        {
            Fail("a draw with the alpha test, fog or lighting");
        }
        if (descs.blend.alphaToCoverage)
        {
            Fail("a draw with alpha to coverage");
        }

        // The vertices on the target's pixels, a fan made a list.
        size_t stride = 0;
        size_t position = 0;
        // Stays empty for the 16-byte format, which has no texture coordinates; u and v are then
        // written as 0.
        std::optional<size_t> uv;
        size_t colour = 0;
        switch (vertexFormat)
        {
            case kVertexFormat16:
                stride = sizeof(Vertex16);
                position = offsetof(Vertex16, x);
                colour = offsetof(Vertex16, colour);
                break;
            case kVertexFormat24:
                stride = sizeof(Vertex24);
                position = offsetof(Vertex24, x);
                colour = offsetof(Vertex24, colour);
                uv = offsetof(Vertex24, u);
                break;
            case kVertexFormat36:
                stride = sizeof(Vertex36);
                position = offsetof(Vertex36, x);
                colour = offsetof(Vertex36, colour);
                uv = offsetof(Vertex36, u);
                break;
            default:
                Fail("a run of a vertex format of the game's own");
                // The layout is unknown, so the vertices cannot be read; nothing has been written
                // for this run yet.
                return;
        }
        const char* mode = "triangles";
        std::vector<int> order;
        switch (primitiveType)
        {
            case 4:
            case 5:
                // Lists and strips keep their vertices in the order given and differ just in the
                // mode name.
                mode = primitiveType == 4 ? "triangles" : "strip";
                for (int i = 0; i < count; ++i)
                {
                    order.push_back(i);
                }
                break;
            case 6:
                // Each triangle takes vertex 0 and two neighbours: a fan of 5 becomes 0 1 2, 0 2
                // 3, 0 3 4, so 9 vertices are written. Fewer than 3 give none.
                for (int k = 1; k + 1 < count; ++k)
                {
                    order.insert(order.end(), {0, k, k + 1});
                }
                break;
            default:
                Fail("a run of lines or points");
                return;
        }
        const host::Viewport viewport = gpu->viewport();
        const Matrix& m = GR_D3D_GetMatrices()[kMatrixWorldViewProjection];
        // The run's start in vertices.bin, counted in vertices from 0; its byte offset is 20 times
        // this.
        const size_t first = vertexCount_;
        for (const int i : order)
        {
            const std::byte* v = vertices.data() + static_cast<size_t>(i) * stride;
            float p[3];
            // Copied out, since the bytes of the span need not be aligned for floats.
            std::memcpy(p, v + position, sizeof p);
            // The position is a row vector with w = 1, so the translation sits in m[12] to m[15].
            // The depth is not worked out, as a draw with a depth test is refused.
            const double cx = p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12];
            const double cy = p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13];
            const double cw = p[0] * m[3] + p[1] * m[7] + p[2] * m[11] + m[15];
            // Divides by w and maps -1..1 onto the viewport, with y turned over because pixel rows
            // count downwards. In a 640 x 480 viewport at 0, 0 the point (0.5, 0.5) lands on x =
            // 1.5 * 320 = 480 and y = 0.5 * 240 = 120.
            float out[4] = {static_cast<float>(viewport.x + (cx / cw + 1) * viewport.width / 2),
                            static_cast<float>(viewport.y + (1 - cy / cw) * viewport.height / 2),
                            0.0f, 0.0f};
            if (uv)
            {
                std::memcpy(out + 2, v + *uv, 2 * sizeof(float));
            }
            vertices_.write(reinterpret_cast<const char*>(out), sizeof out);
            // The four colour bytes are copied as they lie in memory, which completes the 20 bytes
            // of the vertex.
            vertices_.write(reinterpret_cast<const char*>(v + colour), 4);
            ++vertexCount_;
        }
        ++draws_;

        // A target first met by a draw has its pixels read back, since the draw may leave parts of
        // them visible.
        const int targetId = TargetId(false);
        if (targetId == 0 && !screenCleared_)
        {
            Fail("a draw into the back buffer before its first whole clear");
        }
        std::ostringstream op;
        // A new stream starts with six digits, so the precision set in Begin has to be repeated
        // here.
        op.precision(9);
        op << "    {op = \"draw\", target = " << targetId << ", mode = \"" << mode
           << "\", first = " << first << ", count = " << vertexCount_ - first;
        const host::Box size = targetId == 0
                                   ? gpu->backBufferSize()
                                   : host::Box{0, 0, textures_[size_t(targetId - 1)].width,
                                               textures_[size_t(targetId - 1)].height};
        // A viewport over the whole target needs no scissor. One of 320 x 240 at 320, 0 on a 640 x
        // 480 target is written as scissor = {320, 0, 320, 240}.
        if (viewport.x != 0 || viewport.y != 0 || viewport.width != size.width ||
            viewport.height != size.height)
        {
            // The scissor is kept in whole pixels, so a bound such as 10.5 could not be replayed
            // exactly.
            if (viewport.x != std::floor(viewport.x) || viewport.y != std::floor(viewport.y) ||
                viewport.width != std::floor(viewport.width) ||
                viewport.height != std::floor(viewport.height))
            {
                Fail("a viewport off the pixel grid");
            }
            op << ", scissor = {" << viewport.x << ", " << viewport.y << ", " << viewport.width
               << ", " << viewport.height << "}";
        }
        const int baseStage = Shader_GetBaseTextureStage();
        // A run without a texture, or with no base stage, gets no texture key at all.
        if (texture != nullptr && baseStage >= 0)
        {
            op << ", texture = " << TextureId(texture, false) << ", ";
            // The remainder keeps the index inside the array of samplers.
            Sampler(op, descs.samplers[static_cast<size_t>(baseStage) % descs.samplers.size()]);
        }
        // The first target's blend is enough, since draws into several targets are refused.
        const host::TargetBlendDesc& b = descs.blend.targets[0];
        const auto factor = [&](int d3dBlend) {
            // The op has no place for a constant blend colour or a second shader output, which
            // these factors would need.
            if (d3dBlend == d3d::kBlendFactor || d3dBlend == d3d::kBlendInvFactor ||
                d3dBlend >= d3d::kBlendSrc1Colour)
            {
                Fail("a blend with the blend factor or a second source");
            }
            // A code without a GL counterpart is written as 0.
            return host::gltranslate::blendFactor(d3dBlend).value_or(0);
        };
        const auto equation = [&](int op) { return host::gltranslate::blendOp(op).value_or(0); };
        // In order: enabled, source and destination factor for colour, the same two for alpha,
        // then the equations for colour and alpha.
        op << ", blend = {" << (b.blendEnable ? "true" : "false") << ", " << factor(b.srcBlend)
           << ", " << factor(b.destBlend) << ", " << factor(b.srcBlendAlpha) << ", "
           << factor(b.destBlendAlpha) << ", " << equation(b.blendOp) << ", "
           << equation(b.blendOpAlpha) << "}";
        // The bits 1, 2, 4 and 8 are red, green, blue and alpha: a mask of 7 gives true, true,
        // true, false.
        const auto bit = [&](int mask) { return (b.writeMask & mask) != 0 ? "true" : "false"; };
        op << ", mask = {" << bit(1) << ", " << bit(2) << ", " << bit(4) << ", " << bit(8) << "}";
        if (shader != nullptr)
        {
            // Adds its keys before the op's closing brace is written.
            ShaderOp(op, *shader, descs);
        }
        op << "},\n";
        ops_ << op.str();
    }

    void ShaderOp(std::ostream& op, const runner::CShader& shader,
                  const runner::StateManagerDescs& descs)
    {
        // Index 1 is the pixel stage, as in the stage tests below. The vertex stage's text is not
        // written, because the positions are already on the target's pixels.
        const std::string& text = shader.texts.sources[1];
        size_t id = 0;
        // Compares whole texts, so shaders with the same pixel text share a number. Ending at the
        // size means the text is new, and the push below then puts it at exactly this index.
        while (id < shaders_.size() && shaders_[id] != text)
        {
            ++id;
        }
        if (id == shaders_.size())
        {
            shaders_.push_back(text);
        }
        // One is added because Lua counts the shaders from 1.
        op << ", shader = " << id + 1 << ", uniforms = {";
        for (const runner::ShaderUniform& u : shader.uniforms)
        {
            const runner::ShaderConstantBuffer& buffer =
                shader.buffers[static_cast<size_t>(u.bufferIndex)];
            // Uniforms outside the pixel stage and arrays are passed over without a fault.
            if (buffer.stage != 1 || u.elements > 1)
            {
                continue;
            }
            op << u.name << " = {";
            // Takes four bytes at a time as a float: a uniform of 16 bytes gives four numbers,
            // from dataOffset + 0, 4, 8 and 12.
            for (int i = 0; i < u.size / 4; ++i)
            {
                float value = 0;
                std::memcpy(&value, buffer.shadow.data() + u.dataOffset + 4 * i, sizeof value);
                op << (i > 0 ? ", " : "") << value;
            }
            // The comma after the last entry is allowed in a Lua table.
            op << "}, ";
        }
        op << "}, stages = {";
        for (const runner::ShaderSampler& s : shader.samplers)
        {
            // The base texture is left out because Run has already written it as the op's own
            // texture.
            if (s.stage != 1 || s.name == "kf_BaseTexture")
            {
                continue;
            }
            runner::CTexture* t = runner::GR_D3D_GetStageTexture(s.slot);
            if (t == nullptr)
            {
                Fail("a sampler of the game shader without a texture");
                // Skips the entry before any of its text is written.
                continue;
            }
            op << s.name << " = {texture = " << TextureId(t, false) << ", ";
            Sampler(op, descs.samplers[static_cast<size_t>(s.slot) % descs.samplers.size()]);
            op << "}, ";
        }
        op << "}";
    }

    std::string folder_;
    std::string fault_;
    std::ofstream vertices_;
    // Vertices written so far over all runs; from it a draw gets its first vertex and its count.
    size_t vertexCount_ = 0;
    std::vector<Texture> textures_;
    // Keyed by address, so a texture must not be freed and another made in its place while
    // recording.
    std::map<const runner::CTexture*, int> ids_;
    std::vector<std::string> shaders_;
    std::ostringstream ops_;
    int draws_ = 0;
    int clears_ = 0;
    bool screenCleared_ = false;
};

}  // namespace bench
