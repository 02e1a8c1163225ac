// The GL driver's context, render targets, fixed-function state, draws, readback and present.
// Resource creation (textures, buffers, layouts, shaders, state objects) is GpuGlResources.cpp.
#include "Host/Gpu/GpuGl.h"

#include "Host/Window/Window.h"

#include <epoxy/egl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace runner::host
{
namespace
{

std::string glString(GLenum name)
{
    // glGetString gives null when it fails, for instance with no context current. The empty string
    // stands in for it, because building a std::string from a null pointer is undefined behaviour.
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// GL numbers uniform buffer binding points once for the whole program, while the callers here
// count slots per stage. Each stage therefore gets a run of kConstantSlots points: slot 2 of the
// stage with value 1 lands on kConstantSlots + 2. The slot must already be in range, or it would
// spill into the next stage's run; setConstantBuffer checks that.
GLint bindingFor(ShaderStage stage, int slot)
{
    return static_cast<GLint>(stage) * kConstantSlots + slot;
}

}  // namespace

GpuDeviceGl::~GpuDeviceGl()
{
    // The members that own GL names are destroyed after this body has run, and deleting a GL name
    // acts on the current context. Another context may be current by now, so this device's own is
    // put back first. The window must still exist at this point.
    if (context_.context)
    {
        SDL_GL_MakeCurrent(window_, context_.context);
    }
}

// Sets the device up in an order that matters: context, capabilities, helper objects, back buffer,
// then default state. The capabilities come before the back buffer because windowFramebufferFits
// needs clipOrigin_ and createBackBuffer needs windowAllowed_. An error return leaves the device
// half made, so it is to be dropped and not used, as makeGpuDevice does.
Result<void> GpuDeviceGl::open(SDL_Window* window, const GpuDeviceDesc& desc)
{
    window_ = window;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The offscreen driver has no visible window. That changes two things later: the window's
    // framebuffer may be larger than the back buffer, and present flushes without swapping. The
    // null test comes first because SDL returns null when no video driver is initialised.
    windowUnseen_ = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
    drawPixels_ = desc.drawPixels;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's framebuffer as the window was made for it (setWindowFramebufferAttributes):
    // what a back buffer drawn straight into the window needs. A context that cannot have it is
    // made without alpha, depth and stencil; the back buffer is then a texture of its own.
    setWindowFramebufferAttributes(true);
    context_.context = SDL_GL_CreateContext(window);
    if (!context_.context)
    {
        setWindowFramebufferAttributes(false);
        context_.context = SDL_GL_CreateContext(window);
    }
    if (!context_.context)
    {
        return Error{std::string("gpu: cannot create an OpenGL 3.3 core context: ") +
                     SDL_GetError()};
    }
    if (SDL_GL_MakeCurrent(window, context_.context) != 0)
    {
        return Error{std::string("gpu: cannot make the GL context current: ") + SDL_GetError()};
    }

    // The version is coded as ten times the major number plus the minor one, so 3.3 is 33 and 4.6
    // is 46. The comparisons below rely on that coding.
    caps_.glVersion = epoxy_gl_version();
    caps_.renderer = glString(GL_RENDERER);
    caps_.version = glString(GL_VERSION);
    if (caps_.glVersion < 33)
    {
        return Error{"gpu: OpenGL 3.3 is needed, the context offers " + caps_.version};
    }
    textureStorage_ = caps_.glVersion >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    caps_.maxTextureSize = value;
    glGetIntegerv(GL_MAX_SAMPLES, &value);
    // The value is kept at 1 or above, so that code clamping a sample count to this limit does not
    // end up with zero samples.
    caps_.maxSamples = std::max(1, value);
    if (caps_.glVersion >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
    {
        GLfloat aniso = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &aniso);
        caps_.maxAnisotropy = std::max(1.0f, aniso);
    }
    mirrorOnce_ = caps_.glVersion >= 44 ||
                  epoxy_has_gl_extension("GL_ARB_texture_mirror_clamp_to_edge") ||
                  epoxy_has_gl_extension("GL_EXT_texture_mirror_clamp");
    // clipOrigin_ says that the context can move the clip origin at all, which drawing straight
    // into the window needs. caps_.clipControl also asks for the caller's permission and stands
    // for the 0..1 depth range. With permission refused, the origin can still be switched while
    // depth stays at GL's -1..1.
    clipOrigin_ = caps_.glVersion >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    caps_.clipControl = desc.allowClipControl && clipOrigin_;
    if (caps_.clipControl)
    {
        // Depth keeps Direct3D's 0..1. The origin stays GL's on texture targets: there an
        // upper-left origin turns the rasteriser's tie rule for edges through pixel centres
        // upside down (a top edge leaves its row out), so the vertex stage flips y itself on every
        // path, and only the window's framebuffer, whose rows run the other way, turns it back.
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    }
    // The caller's wish is tested first, so the framebuffer is not queried when a back buffer in
    // the window is not wanted. Both this query and the next leave framebuffer 0 bound;
    // setRenderTargets at the end of open binds the proper one.
    windowAllowed_ = desc.windowBackBuffer && windowFramebufferFits();
    windowOrder_ = windowChannelOrder();

    GLuint name = 0;
    // Two scratch framebuffers serve resolves, copies, readbacks and presents, with textures
    // attached for the length of one operation. Their names do not fix their side: readFbo_ is the
    // source in copies, readbacks and presents but the destination in resolve, where resolveFbo_
    // is the source.
    glGenFramebuffers(1, &name);
    readFbo_ = GlName<GlKind::Framebuffer>(name);
    glGenFramebuffers(1, &name);
    resolveFbo_ = GlName<GlKind::Framebuffer>(name);
    // A core profile context refuses to draw without a vertex array object, even when the shader
    // takes no vertex attributes. prepareDraw binds this one when no input layout is set.
    glGenVertexArrays(1, &name);
    emptyVao_ = GlName<GlKind::VertexArray>(name);

    // setSampler falls back to this sampler for a null or dead handle, so it has to exist before
    // the loop below resets the stages.
    auto sampler = createSampler(SamplerDesc{});
    if (!sampler)
    {
        return sampler.error();
    }
    defaultSampler_ = *sampler;

    int width = desc.backBufferWidth;
    int height = desc.backBufferHeight;
    // A missing or negative size in the description means that the back buffer takes the window's
    // size in pixels, which on high-density displays can differ from its size in screen units.
    if (width <= 0 || height <= 0)
    {
        SDL_GL_GetDrawableSize(window, &width, &height);
    }
    if (auto made = createBackBuffer(width, height); !made)
    {
        return made;
    }

    // Direct3D's defaults for every piece of state.
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Null handles make the setters take default-constructed state. The scissor rectangle set
    // through setRasterizerState here is provisional, as no target size is known yet; the closing
    // setRenderTargets binds the back buffer and applies viewport and scissor again with real
    // sizes.
    setBlendState({}, {0, 0, 0, 0}, 0xFFFFFFFF);
    setDepthStencilState({}, 0);
    setRasterizerState({});
    for (int stage = 0; stage < kTextureStages; ++stage)
    {
        setSampler(stage, {});
    }
    return setRenderTargets({}, {});
}

// ---------------------------------------------------------------------------------------------
// Back buffer and render targets

Result<void> GpuDeviceGl::createBackBuffer(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        return Error{"gpu: back buffer size must be positive, not " + std::to_string(width) + "x" +
                     std::to_string(height)};
    }
    // A shown window's framebuffer must have the back buffer's size (a present into one of
    // another size scales the back buffer to it). Nobody sees an offscreen one, which keeps the
    // size it was made with: it must hold the back buffer, which lies at its top left (so that
    // the picture lies on the rasteriser's grid as on a texture, which rounds interpolated values
    // alike).
    const Box framebuffer = windowFramebufferSize();
    // Example: for a 640x480 back buffer, an offscreen framebuffer of 1024x768 is good enough
    // because it holds the picture, but a shown window of that size is not, and a separate texture
    // is made. The choice is made afresh on each call, so a resize can move the back buffer into
    // or out of the window.
    windowBackBuffer_ =
        windowAllowed_ &&
        (windowUnseen_ ? framebuffer.width >= width && framebuffer.height >= height
                       : framebuffer.width == width && framebuffer.height == height);
    // GL counts the window's rows from the bottom, so the row conversions need the full
    // framebuffer height and not the back buffer's. In a 768-row framebuffer, a 480-row picture at
    // the top starts at GL row 288.
    windowRows_ = framebuffer.height;
    if (windowBackBuffer_)
    {
        // These entries carry a description and the window flag but no GL texture. They give the
        // window's buffers ordinary handles, so that size checks, clear tracking and target
        // binding work as for textures. Code that would touch the GL texture has to test the
        // window flag first.
        TextureGl colour;
        colour.desc = TextureDesc{width, height, TextureFormat::Rgba8, 1, true, 1};
        colour.window = true;
        TextureGl depth;
        depth.desc = TextureDesc{width, height, TextureFormat::Depth24Stencil8, 1, true, 1};
        depth.window = true;
        backColour_ = textures_.add(std::move(colour));
        backDepth_ = textures_.add(std::move(depth));
        return {};
    }
    auto colour = createTexture(TextureDesc{width, height, TextureFormat::Rgba8, 1, true, 1}, {});
    if (!colour)
    {
        return colour.error();
    }
    auto depth =
        createTexture(TextureDesc{width, height, TextureFormat::Depth24Stencil8, 1, true, 1}, {});
    if (!depth)
    {
        // The colour texture is not yet stored in a member, so nobody else could release it once
        // this function returns with an error.
        destroyTexture(*colour);
        return depth.error();
    }
    backColour_ = *colour;
    backDepth_ = *depth;
    return {};
}

Result<void> GpuDeviceGl::resizeBackBuffer(int width, int height)
{
    // This has to be read before createBackBuffer, which replaces backColour_ on success.
    // Afterwards the comparison would be against the new handle and would miss that the old back
    // buffer was bound.
    const bool bound = colourTargets_[0] == backColour_.id;
    const TextureHandle oldColour = backColour_;
    const TextureHandle oldDepth = backDepth_;
    // The new buffers are made before the old ones are destroyed. If that fails, backColour_ and
    // backDepth_ still name the old textures, because createBackBuffer stores its handles as its
    // last step.
    if (auto made = createBackBuffer(width, height); !made)
    {
        return made;
    }
    destroyTexture(oldColour);
    destroyTexture(oldDepth);
    if (bound)
    {
        // Two empty arguments mean the back buffer, which now is the new one. This also refreshes
        // the target size, viewport and scissor.
        return setRenderTargets({}, {});
    }
    return {};
}

Box GpuDeviceGl::backBufferSize() const
{
    const TextureDesc* d = textureDesc(backColour_);
    return d ? Box{0, 0, d->width, d->height} : Box{};
}

// Framebuffers are cached by the exact ids in each slot plus the depth id, with 0 for an empty
// slot, so the same textures in other slots make another entry. The search is linear. Entries go
// away through forgetFramebuffersOf, which must run when a texture dies, or the cache would hold
// attachments of a deleted texture.
Result<GLuint> GpuDeviceGl::framebufferFor(const std::array<uint32_t, kMaxColourTargets>& colours,
                                           uint32_t depth)
{
    for (const FramebufferGl& f : framebuffers_)
    {
        if (f.colours == colours && f.depth == depth)
        {
            return f.fbo.get();
        }
    }
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    // The entry owns the GL name from here on, so the error return below deletes the framebuffer
    // again without further code.
    FramebufferGl made{colours, depth, GlName<GlKind::Framebuffer>(name)};
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    auto attach = [](GLenum point, const TextureGl& t) {
        if (t.multisample)
        {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, t.multisample.get());
        }
        else
        {
            glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, t.texture.get(), 0);
        }
    };
    // Gaps are kept as GL_NONE so that shader output i goes to slot i. Ids {5, 0, 9, 0} give
    // attachment 0, none, attachment 2, none; packing the list would send output 2 to the wrong
    // place.
    std::array<GLenum, kMaxColourTargets> drawBuffers{};
    for (int i = 0; i < kMaxColourTargets; ++i)
    {
        drawBuffers[i] = GL_NONE;
        if (const TextureGl* t = textures_.get(TextureHandle{colours[i]}))
        {
            attach(GL_COLOR_ATTACHMENT0 + i, *t);
            drawBuffers[i] = GL_COLOR_ATTACHMENT0 + i;
        }
    }
    if (const TextureGl* t = textures_.get(TextureHandle{depth}))
    {
        attach(GL_DEPTH_STENCIL_ATTACHMENT, *t);
    }
    glDrawBuffers(kMaxColourTargets, drawBuffers.data());
    // A new framebuffer reads from colour attachment 0 by default, and GL 3.3 calls it incomplete
    // when that attachment is missing. Without this line a depth-only set of targets would fail
    // the check below.
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The previous binding comes back before the status is judged, so a failure leaves GL drawing
    // where it did before. The new framebuffer is bound by setRenderTargets once it has stored the
    // name in currentFbo_.
    glBindFramebuffer(GL_FRAMEBUFFER, currentFbo_);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        return Error{
            "gpu: these render targets cannot be drawn into together (framebuffer status "
            "0x" +
            [status] {
                char buf[16];
                snprintf(buf, sizeof buf, "%x", status);
                return std::string(buf);
            }() +
            ")"};
    }
    framebuffers_.push_back(std::move(made));
    return name;
}

// Drops each cached framebuffer that uses the texture in a colour slot or as depth; erasing the
// entry deletes the GL object. The id must not be 0, since 0 marks an empty slot and would match
// framebuffers that merely have one.
void GpuDeviceGl::forgetFramebuffersOf(uint32_t textureId)
{
    std::erase_if(framebuffers_, [this, textureId](const FramebufferGl& f) {
        const bool uses = f.depth == textureId || std::find(f.colours.begin(), f.colours.end(),
                                                            textureId) != f.colours.end();
        // Deleting the bound framebuffer leaves GL on the window's own; follow it.
        if (uses && f.fbo.get() == currentFbo_)
        {
            currentFbo_ = 0;
        }
        return uses;
    });
}

// An id of 0 matches when a slot is empty or no depth target is bound, so callers rule out 0
// first.
bool GpuDeviceGl::isBoundTarget(uint32_t textureId) const
{
    return depthTarget_ == textureId || std::find(colourTargets_.begin(), colourTargets_.end(),
                                                  textureId) != colourTargets_.end();
}

// Checks the whole request before it changes anything, so a refused call leaves the former targets
// bound. Empty handles among the colours are gaps and keep their slot. With no live handle given
// at all, the back buffer and its depth-stencil are bound. A viewport or scissor set earlier is
// kept and applied to the new targets.
Result<void> GpuDeviceGl::setRenderTargets(std::span<const TextureHandle> colours,
                                           TextureHandle depth)
{
    if (colours.size() > kMaxColourTargets)
    {
        return Error{"gpu: at most " + std::to_string(kMaxColourTargets) +
                     " colour targets can be bound, not " + std::to_string(colours.size())};
    }
    std::array<uint32_t, kMaxColourTargets> ids{};
    int width = -1;
    int height = -1;
    auto check = [&](TextureHandle h, bool wantDepth, size_t slot) -> Result<void> {
        const TextureGl* t = textures_.get(h);
        const std::string where =
            wantDepth ? std::string("depth target") : "colour target " + std::to_string(slot);
        if (!t)
        {
            return Error{"gpu: " + where + " is not a live texture"};
        }
        if (!t->desc.renderTarget)
        {
            return Error{"gpu: " + where + " was not made as a render target"};
        }
        if ((t->desc.format == TextureFormat::Depth24Stencil8) != wantDepth)
        {
            return Error{"gpu: " + where + " has the wrong kind of format"};
        }
        // The first target checked finds width at -1 and sets the size; later ones, the depth
        // target included, must equal it. The shared size becomes targetWidth_ and targetHeight_,
        // which bound the default viewport and the clears.
        if (width >= 0 && (t->desc.width != width || t->desc.height != height))
        {
            return Error{"gpu: " + where + " differs in size from the other targets"};
        }
        width = t->desc.width;
        height = t->desc.height;
        return {};
    };
    bool any = false;
    for (size_t i = 0; i < colours.size(); ++i)
    {
        if (!colours[i])
        {
            continue;
        }
        if (auto ok = check(colours[i], false, i); !ok)
        {
            return ok;
        }
        ids[i] = colours[i].id;
        any = true;
    }
    uint32_t depthId = 0;
    if (depth)
    {
        if (auto ok = check(depth, true, 0); !ok)
        {
            return ok;
        }
        depthId = depth.id;
        any = true;
    }
    if (!any)
    {
        ids = {backColour_.id, 0, 0, 0};
        depthId = backDepth_.id;
        const TextureDesc* d = textureDesc(backColour_);
        width = d->width;
        height = d->height;
    }
    // The window's own framebuffer is bound alone (with its own depth-stencil or none).
    const auto windowEntry = [this](uint32_t id) {
        const TextureGl* t = textures_.get(TextureHandle{id});
        return t != nullptr && t->window;
    };
    // Framebuffer 0 cannot take textures as attachments, so a mix of window entries and textures
    // has no GL form. The window's depth without its colour is refused as well, as the first half
    // of the test shows: ids[0] must be a window entry.
    const bool window = windowEntry(ids[0]) || windowEntry(depthId);
    if (window && (!windowEntry(ids[0]) || (depthId != 0 && !windowEntry(depthId)) ||
                   std::any_of(ids.begin() + 1, ids.end(), [](uint32_t id) { return id != 0; })))
    {
        return Error{
            "gpu: the window's framebuffer is bound as colour target 0 alone, with its "
            "own depth-stencil or none"};
    }
    GLuint fboName = 0;
    if (!window)
    {
        auto fbo = framebufferFor(ids, depthId);
        if (!fbo)
        {
            return fbo.error();
        }
        fboName = *fbo;
    }
    // The members are stored before the helpers below run, because those read them:
    // bindCurrentFramebuffer needs currentFbo_, applyClipOrigin and glRow need windowBound_, and
    // applyViewport and applyScissor need the target size.
    colourTargets_ = ids;
    depthTarget_ = depthId;
    currentFbo_ = fboName;
    windowBound_ = window;
    targetWidth_ = width;
    targetHeight_ = height;
    bindCurrentFramebuffer();
    applyClipOrigin();
    // A texture drawn into is not read at the same time: unbind it from every stage.
    for (int stage = 0; stage < kTextureStages; ++stage)
    {
        // The zero test keeps empty stages from matching empty target slots in isBoundTarget. A
        // texture taken off a stage here is not put back when it stops being a target; the caller
        // has to set it again.
        if (stageTextures_[stage] != 0 && isBoundTarget(stageTextures_[stage]))
        {
            setTexture(stage, {});
        }
    }
    for (uint32_t id : ids)
    {
        if (TextureGl* t = textures_.get(TextureHandle{id}); t && t->multisample)
        {
            t->unresolved = true;
        }
    }
    if (TextureGl* t = textures_.get(TextureHandle{depthId}); t && t->multisample)
    {
        t->unresolved = true;
    }
    // Viewport and scissor depend on the target's size and, through windowBound_, on which way its
    // rows run. Rectangles that were right for the former target may be wrong for this one even
    // when the caller changed neither.
    applyViewport();
    applyScissor();
    return {};
}

bool GpuDeviceGl::windowFramebufferFits() const
{
    // The vertex stage flips y for textures with row 0 at the top. In the window that picture
    // would stand upside down, and without a movable clip origin nothing could turn it back.
    if (!clipOrigin_)
    {
        return false;
    }
    // Errors left by earlier calls are drained first, so that the glGetError at the end speaks for
    // these queries alone. A driver that rejects one of them counts as not fitting.
    while (glGetError() != GL_NO_ERROR)
    {}
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const auto size = [](GLenum attachment, GLenum name) {
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &bits);
        return bits;
    };
    // The sizes must be exactly those of Rgba8 and Depth24Stencil8, the formats createBackBuffer
    // reports for the window entries. A 10-bit colour or 32-bit depth buffer is turned down, since
    // results would then differ from those of the texture back buffer.
    const bool fits = size(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == 8 &&
                      size(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) == 8 &&
                      size(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) == 8 &&
                      size(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE) == 8 &&
                      size(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == 24 &&
                      size(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) == 8;
    return glGetError() == GL_NO_ERROR && fits;
}

GLenum GpuDeviceGl::windowChannelOrder() const
{
    // GL does not tell the order; 32-bit windows keep blue, green, red, alpha in memory on the
    // systems this runs on (X11's and EGL's 8-bit true-colour formats).
    while (glGetError() != GL_NO_ERROR)
    {}
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint red = 0;
    GLint alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT,
                                          GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    // 0 means that the order is unknown, either because the query failed or because red or alpha
    // does not have 8 bits.
    return glGetError() == GL_NO_ERROR && red == 8 && alpha == 8 ? GL_BGRA : 0;
}

Box GpuDeviceGl::windowFramebufferSize() const
{
    int width = 0;
    int height = 0;
    // SDL's offscreen windows keep the surface they were made with whatever size they are given
    // later.
    if (windowUnseen_ && eglGetCurrentContext() != EGL_NO_CONTEXT)
    {
        EGLint w = 0;
        EGLint h = 0;
        const EGLDisplay display = eglGetCurrentDisplay();
        const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        if (eglQuerySurface(display, surface, EGL_WIDTH, &w) &&
            eglQuerySurface(display, surface, EGL_HEIGHT, &h))
        {
            return Box{0, 0, w, h};
        }
    }
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return Box{0, 0, width, height};
}

void GpuDeviceGl::bindCurrentFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, currentFbo_);
}

void GpuDeviceGl::applyClipOrigin()
{
    // The origin has to be upper-left exactly while the window is bound, so nothing is done when
    // the two flags already agree. glClipControl sets origin and depth range together, which is
    // why the depth range is passed again unchanged; leaving it out of step with caps_.clipControl
    // would shift depth values.
    if (!clipOrigin_ || upperLeftOrigin_ == windowBound_)
    {
        return;
    }
    upperLeftOrigin_ = windowBound_;
    glClipControl(upperLeftOrigin_ ? GL_UPPER_LEFT : GL_LOWER_LEFT,
                  caps_.clipControl ? GL_ZERO_TO_ONE : GL_NEGATIVE_ONE_TO_ONE);
}

// Turns a rectangle's top row into the lowest GL row it covers. With 600 window rows, top 10 and
// height 20 give 600 - 10 - 20 = 570, so the rectangle covers GL rows 570 to 589. On a texture
// target the top row is returned as it is.
int GpuDeviceGl::glRow(int top, int height) const
{
    return windowBound_ ? windowRows_ - top - height : top;
}

void GpuDeviceGl::setViewport(const Viewport& viewport)
{
    viewport_ = viewport;
    applyViewport();
}

void GpuDeviceGl::setScissorRect(const ScissorRect& rect)
{
    scissor_ = rect;
    applyScissor();
}

// Until a viewport has been set, it is the whole target with depth 0..1, worked out on each call
// so that it follows a change of targets.
Viewport GpuDeviceGl::viewport() const
{
    return viewport_.value_or(Viewport{0.0f, 0.0f, static_cast<float>(targetWidth_),
                                       static_cast<float>(targetHeight_), 0.0f, 1.0f});
}

// With row 0 at the top of every texture target, Direct3D's top-left rectangles are GL window
// rectangles as they are; on the window's own framebuffer they are counted from its bottom.
void GpuDeviceGl::applyViewport()
{
    const Viewport v = viewport();
    // The same conversion as glRow, but in floating point, because a viewport may start at a
    // fraction of a pixel.
    const float y = windowBound_ ? static_cast<float>(windowRows_) - v.y - v.height : v.y;
    // From 4.1 on a viewport can keep its fractions. Older contexts take whole numbers, so each
    // value is rounded to the nearest one, and a picture placed at 10.4 starts at 10. Negative
    // sizes become 0 on both paths, as GL rejects them with an error.
    if (caps_.glVersion >= 41)
    {
        glViewportIndexedf(0, v.x, y, std::max(0.0f, v.width), std::max(0.0f, v.height));
    }
    else
    {
        glViewport(static_cast<GLint>(std::lround(v.x)), static_cast<GLint>(std::lround(y)),
                   std::max(0, static_cast<GLsizei>(std::lround(v.width))),
                   std::max(0, static_cast<GLsizei>(std::lround(v.height))));
    }
    glDepthRange(v.minDepth, v.maxDepth);
}

void GpuDeviceGl::applyScissor()
{
    if (!scissor_ || !raster_.scissorEnable)
    {
        glScissor(0, 0, targetWidth_, targetHeight_);
        return;
    }
    const ScissorRect& r = *scissor_;
    // A rectangle whose bottom lies above its top gets height 0 and lets nothing through. GL would
    // reject a negative size with an error and keep the former rectangle.
    const int height = std::max(0, r.bottom - r.top);
    glScissor(r.left, glRow(r.top, height), std::max(0, r.right - r.left), height);
}

// ---------------------------------------------------------------------------------------------
// Fixed-function state

void GpuDeviceGl::setBlendState(BlendStateHandle state, const std::array<float, 4>& blendFactor,
                                uint32_t sampleMask)
{
    // The state object is copied, not referred to, and a null or dead handle gives the defaults.
    // The copy is what lets clears, copies and presents change colour masks for a moment and then
    // call applyBlend to restore them.
    const BlendStateGl* s = blendStates_.get(state);
    blend_ = s ? *s : BlendStateGl{};
    blendFactor_ = blendFactor;
    sampleMask_ = sampleMask;
    applyBlend();
}

void GpuDeviceGl::applyBlend()
{
    // Separate blend functions per target need GL 4.0. On an older context, independent blending
    // still gives each target its own enable flag and write mask, but the factors and equations of
    // target 0 apply to them all.
    const bool perTarget = blend_.independent && caps_.glVersion >= 40;
    for (int i = 0; i < kMaxColourTargets; ++i)
    {
        const TargetBlendGl& t = blend_.targets[blend_.independent ? i : 0];
        if (t.enable)
        {
            glEnablei(GL_BLEND, i);
        }
        else
        {
            glDisablei(GL_BLEND, i);
        }
        glColorMaski(i, (t.writeMask & 1) != 0, (t.writeMask & 2) != 0, (t.writeMask & 4) != 0,
                     (t.writeMask & 8) != 0);
        if (perTarget)
        {
            glBlendFuncSeparatei(i, t.src, t.dst, t.srcAlpha, t.dstAlpha);
            glBlendEquationSeparatei(i, t.op, t.opAlpha);
        }
    }
    if (!perTarget)
    {
        const TargetBlendGl& t = blend_.targets[0];
        glBlendFuncSeparate(t.src, t.dst, t.srcAlpha, t.dstAlpha);
        glBlendEquationSeparate(t.op, t.opAlpha);
    }
    glBlendColor(blendFactor_[0], blendFactor_[1], blendFactor_[2], blendFactor_[3]);
    if (blend_.alphaToCoverage)
    {
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    }
    else
    {
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    }
    // With a mask of all ones nothing would be masked out, so the test is switched off instead.
    if (sampleMask_ != 0xFFFFFFFF)
    {
        glEnable(GL_SAMPLE_MASK);
        glSampleMaski(0, sampleMask_);
    }
    else
    {
        glDisable(GL_SAMPLE_MASK);
    }
}

void GpuDeviceGl::setDepthStencilState(DepthStencilStateHandle state, uint32_t stencilRef)
{
    const DepthStencilStateGl* s = depthStates_.get(state);
    depth_ = s ? *s : DepthStencilStateGl{};
    stencilRef_ = stencilRef;
    applyDepthStencil();
}

void GpuDeviceGl::applyDepthStencil()
{
    if (depth_.depthTest)
    {
        glEnable(GL_DEPTH_TEST);
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(depth_.depthWrite ? GL_TRUE : GL_FALSE);
    glDepthFunc(depth_.depthFunc);
    if (depth_.stencilTest)
    {
        glEnable(GL_STENCIL_TEST);
    }
    else
    {
        glDisable(GL_STENCIL_TEST);
    }
    // The stencil buffer has 8 bits, so the reference keeps its low byte: 0x1FF becomes 0xFF. Both
    // faces share the reference and the read mask, while functions and operations may differ.
    const GLint ref = static_cast<GLint>(stencilRef_ & 0xFF);
    glStencilFuncSeparate(GL_FRONT, depth_.front.func, ref, depth_.readMask);
    glStencilFuncSeparate(GL_BACK, depth_.back.func, ref, depth_.readMask);
    glStencilOpSeparate(GL_FRONT, depth_.front.fail, depth_.front.depthFail, depth_.front.pass);
    glStencilOpSeparate(GL_BACK, depth_.back.fail, depth_.back.depthFail, depth_.back.pass);
    glStencilMask(depth_.writeMask);
}

void GpuDeviceGl::setRasterizerState(RasterizerStateHandle state)
{
    const RasterizerStateGl* s = rasterStates_.get(state);
    raster_ = s ? *s : RasterizerStateGl{};
    applyRasterizer();
    // Whether the scissor rectangle counts is part of the rasteriser state, so a change of that
    // state has to renew the GL scissor box too.
    applyScissor();
}

void GpuDeviceGl::applyRasterizer()
{
    glPolygonMode(GL_FRONT_AND_BACK, raster_.polygonMode);
    if (raster_.cull.enable)
    {
        glEnable(GL_CULL_FACE);
        glCullFace(raster_.cull.face);
    }
    else
    {
        glDisable(GL_CULL_FACE);
    }
    // Seen on the target with row 0 at the top, a clockwise triangle has a counter-clockwise
    // winding in GL window coordinates, because the vertex stage flips y.
    const bool clockwiseFront = !raster_.frontCounterClockwise;
    glFrontFace(clockwiseFront ? GL_CCW : GL_CW);
    // Either bias alone is enough to turn the offset on. GL adds the slope factor times the
    // polygon's depth slope, plus the bias times the smallest step the depth buffer resolves. Line
    // mode has its own switch, so wireframe polygons are offset like filled ones.
    if (raster_.depthBias != 0.0f || raster_.slopeBias != 0.0f)
    {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_POLYGON_OFFSET_LINE);
        glPolygonOffset(raster_.slopeBias, raster_.depthBias);
    }
    else
    {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_POLYGON_OFFSET_LINE);
    }
    if (raster_.depthClamp)
    {
        glEnable(GL_DEPTH_CLAMP);
    }
    else
    {
        glDisable(GL_DEPTH_CLAMP);
    }
}

void GpuDeviceGl::setSampler(int stage, SamplerHandle sampler)
{
    if (stage < 0 || stage >= kTextureStages)
    {
        return;
    }
    // A handle that is null or no longer alive gives the default sampler, so the stage does not
    // fall back to the filter and wrap settings stored in the texture itself.
    const SamplerGl* s = samplers_.get(sampler);
    if (!s)
    {
        s = samplers_.get(defaultSampler_);
    }
    glBindSampler(stage, s ? s->sampler.get() : 0);
}

void GpuDeviceGl::setTexture(int stage, TextureHandle texture)
{
    if (stage < 0 || stage >= kTextureStages)
    {
        return;
    }
    TextureGl* t = textures_.get(texture);
    // A bound render target is never read at the same time, nor is the window's framebuffer
    // ever read: the stage gets no texture instead.
    if (t && (isBoundTarget(texture.id) || t->window))
    {
        t = nullptr;
    }
    // A multisampled texture is drawn into a renderbuffer, which a shader cannot sample here. Its
    // contents are copied into the plain texture at the time it is first wanted for reading.
    if (t && t->unresolved)
    {
        (void)resolve(*t);
    }
    // The id is remembered so that setRenderTargets can find and unbind this stage if the texture
    // becomes a target. A refused texture is stored as 0, the same as none.
    stageTextures_[stage] = t ? texture.id : 0;
    glActiveTexture(GL_TEXTURE0 + stage);
    glBindTexture(GL_TEXTURE_2D, t ? t->texture.get() : 0);
}

void GpuDeviceGl::setShader(ShaderHandle shader)
{
    const ShaderGl* s = shaders_.get(shader);
    // A dead handle counts as no shader. program_ is then 0, which prepareDraw reports as an error
    // when something is drawn, so the setter itself need not fail.
    shader_ = s ? shader : ShaderHandle{};
    program_ = s ? s->program.get() : 0;
    glUseProgram(program_);
}

void GpuDeviceGl::setInputLayout(InputLayoutHandle layout)
{
    // Layout, vertex buffer and index buffer are just noted by their setters. Their GL bindings
    // live in the vertex array object, which is known when a draw starts, so prepareDraw applies
    // them. The order in which the three are set does not matter.
    layout_ = layouts_.get(layout) ? layout : InputLayoutHandle{};
}

void GpuDeviceGl::setVertexBuffer(BufferHandle buffer, size_t byteOffset)
{
    vertexBuffer_ = buffers_.get(buffer) ? buffer : BufferHandle{};
    vertexOffset_ = byteOffset;
}

void GpuDeviceGl::setIndexBuffer(BufferHandle buffer, IndexFormat format, size_t byteOffset)
{
    indexBuffer_ = buffers_.get(buffer) ? buffer : BufferHandle{};
    indexFormat_ = format;
    indexOffset_ = byteOffset;
}

void GpuDeviceGl::setConstantBuffer(ShaderStage stage, int slot, BufferHandle buffer)
{
    if (slot < 0 || slot >= kConstantSlots)
    {
        return;
    }
    const BufferGl* b = buffers_.get(buffer);
    // Unlike the vertex inputs, uniform buffer bindings belong to the context, so this takes
    // effect at once and outlasts changes of shader. Null or dead handles unbind the slot.
    glBindBufferBase(GL_UNIFORM_BUFFER, bindingFor(stage, slot), b ? b->buffer.get() : 0);
}

// ---------------------------------------------------------------------------------------------
// Clears

void GpuDeviceGl::clearColour(int slot, const std::array<float, 4>& rgba)
{
    if (slot < 0 || slot >= kMaxColourTargets || colourTargets_[slot] == 0)
    {
        return;
    }
    TextureGl* t = textures_.get(TextureHandle{colourTargets_[slot]});
    // A target that holds this clear colour throughout is left as it is.
    const bool holdsIt = t != nullptr && t->cleared && t->clearColour == rgba &&
                         (t->drawn.width <= 0 || t->drawn.height <= 0);
    if (drawPixels_ && !holdsIt)
    {
        // GL clears obey the scissor box and the colour mask, but this clear is meant for the
        // whole target and its four channels. Both are opened for the clear; applyBlend then
        // restores the masks of the current blend state.
        glDisable(GL_SCISSOR_TEST);
        glColorMaski(slot, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        clearColourBuffer(slot, rgba);
        glEnable(GL_SCISSOR_TEST);
        applyBlend();
    }
    // The record is kept even when drawPixels_ is off, so targetContent gives the same answers
    // with and without real drawing.
    if (t != nullptr)
    {
        t->cleared = true;
        t->clearColour = rgba;
        t->drawn = {};
    }
}

void GpuDeviceGl::clearColourBuffer(int slot, const std::array<float, 4>& rgba)
{
    if (windowBound_)
    {
        // Some systems leave the window's own buffer as it was on a clear of a draw buffer by
        // number (Mesa's offscreen surfaces): it is cleared the way every context clears it.
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glClearBufferfv(GL_COLOR, slot, rgba.data());
}

// Clears the part of the box that lies in the target and, when enabled, in the scissor rectangle,
// then shrinks it to where the target may differ from the colour. It uses the scissor box to limit
// the GL clear and puts the caller's one back afterwards.
void GpuDeviceGl::clearColourBox(int slot, const std::array<float, 4>& rgba, const Box& box)
{
    if (slot < 0 || slot >= kMaxColourTargets || colourTargets_[slot] == 0)
    {
        return;
    }
    int left = std::max(box.x, 0);
    int top = std::max(box.y, 0);
    int right = std::min(box.x + box.width, targetWidth_);
    int bottom = std::min(box.y + box.height, targetHeight_);
    if (scissor_ && raster_.scissorEnable)
    {
        left = std::max(left, scissor_->left);
        top = std::max(top, scissor_->top);
        right = std::min(right, scissor_->right);
        bottom = std::min(bottom, scissor_->bottom);
    }
    TextureGl* t = textures_.get(TextureHandle{colourTargets_[slot]});
    // Outside the box written since a whole clear of this same colour, the target holds it
    // already: only the part of the box inside that written box is cleared.
    if (t != nullptr && t->cleared && t->clearColour == rgba)
    {
        // Example: the target was cleared to this colour and then written in a box at 100,50 of
        // size 200x100. A request for 0,0 of size 150x150 shrinks to 100,50 of size 50x100. If
        // nothing was written since, the box becomes empty and the function returns below.
        const Box& d = t->drawn;
        left = std::max(left, d.x);
        top = std::max(top, d.y);
        right = std::min(right, d.x + d.width);
        bottom = std::min(bottom, d.y + d.height);
    }
    if (right <= left || bottom <= top)
    {
        return;
    }
    if (drawPixels_)
    {
        glScissor(left, glRow(top, bottom - top), right - left, bottom - top);
        glColorMaski(slot, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        clearColourBuffer(slot, rgba);
        applyScissor();
        applyBlend();
    }
    if (t != nullptr)
    {
        noteWritten(*t, Box{left, top, right - left, bottom - top});
    }
}

// Gives the last whole clear's colour and a box that encloses the writes since. No value means
// that the content is unknown, as for a target not yet cleared as a whole. The box may take in
// pixels that still hold the clear colour, so pixels outside it are the ones to rely on.
std::optional<GpuDevice::TargetContent> GpuDeviceGl::targetContent(TextureHandle texture) const
{
    const TextureGl* t = textures_.get(texture);
    if (!t || !t->cleared)
    {
        return std::nullopt;
    }
    return TargetContent{t->clearColour, t->drawn};
}

void GpuDeviceGl::setDrawBounds(const std::optional<Box>& box)
{
    // The bounds serve one draw: noteDraw uses them and then drops them. They must enclose what
    // the draw touches, because pixels written outside would be taken for clear colour and left
    // out of later clears.
    drawBounds_ = box;
}

// Grows the texture's written box to enclose the new one, after cutting that to the texture.
// Without a whole clear to measure from there is nothing to track, so the call does nothing until
// clearColour sets cleared.
void GpuDeviceGl::noteWritten(TextureGl& texture, const Box& box)
{
    const int left = std::max(box.x, 0);
    const int top = std::max(box.y, 0);
    const int right = std::min(box.x + box.width, texture.desc.width);
    const int bottom = std::min(box.y + box.height, texture.desc.height);
    if (!texture.cleared || right <= left || bottom <= top)
    {
        return;
    }
    Box& d = texture.drawn;
    if (d.width <= 0 || d.height <= 0)
    {
        d = Box{left, top, right - left, bottom - top};
        return;
    }
    // The two boxes are joined into the smallest one around both. A box at 10,10 of 20x20 and a
    // new one at 50,5 of 10x10 give 10,5 of 50x25, gap included. Too large a box costs some
    // clearing, too small a one would give wrong pixels.
    const int dl = std::min(d.x, left);
    const int dt = std::min(d.y, top);
    const int dr = std::max(d.x + d.width, right);
    const int db = std::max(d.y + d.height, bottom);
    d = Box{dl, dt, dr - dl, db - dt};
}

void GpuDeviceGl::noteDraw()
{
    const Box whole{0, 0, targetWidth_, targetHeight_};
    for (uint32_t id : colourTargets_)
    {
        if (TextureGl* t = id != 0 ? textures_.get(TextureHandle{id}) : nullptr)
        {
            // A draw without bounds is taken to have touched the whole target, the cautious answer
            // as its real extent is not known here.
            noteWritten(*t, drawBounds_.value_or(whole));
        }
    }
    drawBounds_.reset();
}

void GpuDeviceGl::clearDepthStencil(bool depth, bool stencil, float depthValue,
                                    uint8_t stencilValue)
{
    if (depthTarget_ == 0 || (!depth && !stencil) || !drawPixels_)
    {
        return;
    }
    // Scissor box and write masks also hold back GL clears. They are opened so that the clear
    // reaches the whole buffer even if the current state has depth or stencil writes off, and
    // applyDepthStencil sets the masks back afterwards.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    if (windowBound_)
    {
        // The window's own buffers are cleared the way every context clears them.
        glClearDepth(depthValue);
        glClearStencil(stencilValue);
        glClear((depth ? GL_DEPTH_BUFFER_BIT : 0) | (stencil ? GL_STENCIL_BUFFER_BIT : 0));
    }
    else if (depth && stencil)
    {
        // Depth and stencil share one packed buffer, and this call clears the two together. The
        // branches for one alone leave the other's values as they were.
        glClearBufferfi(GL_DEPTH_STENCIL, 0, depthValue, stencilValue);
    }
    else if (depth)
    {
        glClearBufferfv(GL_DEPTH, 0, &depthValue);
    }
    else
    {
        const GLint s = stencilValue;
        glClearBufferiv(GL_STENCIL, 0, &s);
    }
    glEnable(GL_SCISSOR_TEST);
    applyDepthStencil();
}

// ---------------------------------------------------------------------------------------------
// Draws

Result<void> GpuDeviceGl::prepareDraw()
{
    if (!program_)
    {
        return Error{"gpu: draw without a shader"};
    }
    InputLayoutGl* layout = layouts_.get(layout_);
    if (!layout)
    {
        glBindVertexArray(emptyVao_.get());
        // The index buffer binding is part of the vertex array object, so the empty one needs its
        // own record of it. It must be bound before the comparison leads to glBindBuffer, or the
        // binding would go to another layout's object.
        if (emptyVaoIndexBuffer_ != indexBuffer_.id)
        {
            const BufferGl* ib = buffers_.get(indexBuffer_);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib ? ib->buffer.get() : 0);
            emptyVaoIndexBuffer_ = indexBuffer_.id;
        }
        return {};
    }
    glBindVertexArray(layout->vao.get());
    // A layout without elements, such as for a shader that makes its vertices from the vertex
    // number, needs no vertex buffer and skips this.
    if (!layout->elements.empty() &&
        (layout->vertexBuffer != vertexBuffer_.id || layout->vertexOffset != vertexOffset_))
    {
        const BufferGl* vb = buffers_.get(vertexBuffer_);
        if (!vb)
        {
            return Error{"gpu: draw with an input layout but no vertex buffer"};
        }
        glBindBuffer(GL_ARRAY_BUFFER, vb->buffer.get());
        for (const VertexElement& e : layout->elements)
        {
            const auto f = gltranslate::vertexFormat(e.format);
            // With a buffer bound, GL takes this pointer as a byte offset into it. Vertex offset
            // 256 and element offset 12 give 268.
            const auto* at = reinterpret_cast<const void*>(vertexOffset_ + e.offset);
            // Integer inputs need the call with the I. The other one would convert the values to
            // floating point, which an integer input in the shader cannot read properly.
            if (f->integer)
            {
                glVertexAttribIPointer(e.location, f->components, f->type,
                                       static_cast<GLsizei>(layout->stride), at);
            }
            else
            {
                glVertexAttribPointer(e.location, f->components, f->type,
                                      f->normalised ? GL_TRUE : GL_FALSE,
                                      static_cast<GLsizei>(layout->stride), at);
            }
        }
        // The record is written after the pointers are set, so a draw refused for want of a vertex
        // buffer does not leave the layout marked as up to date.
        layout->vertexBuffer = vertexBuffer_.id;
        layout->vertexOffset = vertexOffset_;
    }
    if (layout->indexBuffer != indexBuffer_.id)
    {
        const BufferGl* ib = buffers_.get(indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib ? ib->buffer.get() : 0);
        layout->indexBuffer = indexBuffer_.id;
    }
    return {};
}

Result<void> GpuDeviceGl::draw(Topology topology, uint32_t vertexCount, uint32_t startVertex)
{
    if (vertexCount == 0)
    {
        return {};
    }
    // The checks run even when drawPixels_ is off, so a missing shader or buffer is reported the
    // same way with and without real drawing.
    if (auto ready = prepareDraw(); !ready)
    {
        return ready;
    }
    if (drawPixels_)
    {
        glDrawArrays(gltranslate::primitiveMode(topology), static_cast<GLint>(startVertex),
                     static_cast<GLsizei>(vertexCount));
    }
    noteDraw();
    return {};
}

Result<void> GpuDeviceGl::drawIndexed(Topology topology, uint32_t indexCount, uint32_t startIndex,
                                      int32_t baseVertex)
{
    if (indexCount == 0)
    {
        return {};
    }
    if (!indexBuffer_)
    {
        return Error{"gpu: indexed draw without an index buffer"};
    }
    if (auto ready = prepareDraw(); !ready)
    {
        return ready;
    }
    const size_t indexSize = indexFormat_ == IndexFormat::U16 ? 2 : 4;
    // The start index is counted in indices and has to become bytes. With 16-bit indices, a buffer
    // offset of 100 and start index 6, the read begins at 100 + 6 * 2 = 112. Widening to size_t
    // first keeps large start indices from overflowing 32 bits.
    const auto* at = reinterpret_cast<const void*>(indexOffset_ + size_t{startIndex} * indexSize);
    if (drawPixels_)
    {
        // baseVertex is added to each index after it is fetched, so meshes packed into one vertex
        // buffer can keep indices that start at 0.
        glDrawElementsBaseVertex(
            gltranslate::primitiveMode(topology), static_cast<GLsizei>(indexCount),
            indexFormat_ == IndexFormat::U16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, at, baseVertex);
    }
    noteDraw();
    return {};
}

// ---------------------------------------------------------------------------------------------
// Readback and present

Result<void> GpuDeviceGl::resolve(TextureGl& texture)
{
    if (!texture.multisample)
    {
        return {};
    }
    const bool depth = texture.desc.format == TextureFormat::Depth24Stencil8;
    const GLenum point = depth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_.get());
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, point, GL_RENDERBUFFER,
                              texture.multisample.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo_.get());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, point, GL_TEXTURE_2D, texture.texture.get(), 0);
    // The scissor box also cuts blits. With it left on, just the part inside the caller's
    // rectangle would reach the texture.
    glDisable(GL_SCISSOR_TEST);
    const int w = texture.desc.width;
    const int h = texture.desc.height;
    // Source and destination rectangles are the same size because GL does not scale while it
    // resolves samples, and depth and stencil blits must use GL_NEAREST.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h,
                      depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    // The attachments are taken off again so that the scratch framebuffers do not keep hold of a
    // texture that may be destroyed before their next use.
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, point, GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, point, GL_TEXTURE_2D, 0, 0);
    bindCurrentFramebuffer();
    texture.unresolved = false;
    return {};
}

Result<void> GpuDeviceGl::resolveTexture(TextureHandle texture)
{
    TextureGl* t = textures_.get(texture);
    if (!t)
    {
        return Error{"gpu: resolve of a texture that does not exist"};
    }
    return resolve(*t);
}

// Copies a box of colour texels without scaling, where an empty target handle means the back
// buffer. The rules are checked before GL is touched: equal colour formats, a single-sampled
// render target as destination, and a box inside both textures.
Result<void> GpuDeviceGl::copyTexture(TextureHandle source, const Box& box, TextureHandle target,
                                      int x, int y)
{
    TextureGl* from = textures_.get(source);
    TextureGl* to = textures_.get(target ? target : backColour_);
    if (!from || !to)
    {
        return Error{"gpu: copy between textures that do not exist"};
    }
    if (from->desc.format != to->desc.format || from->desc.format == TextureFormat::Depth24Stencil8)
    {
        return Error{"gpu: copy between textures of different or depth formats"};
    }
    if (!to->desc.renderTarget || to->multisample)
    {
        return Error{"gpu: copy into a texture that is no plain render target"};
    }
    const auto inside = [](const TextureGl& t, int left, int top, int width, int height) {
        // Written as left <= width of texture - width of box, since left + width could overflow
        // for huge inputs. In a texture 640 wide, a box of 100 may start at 540 at most. The size
        // tests come first, so empty boxes are refused too.
        return width > 0 && height > 0 && left >= 0 && top >= 0 && left <= t.desc.width - width &&
               top <= t.desc.height - height;
    };
    if (!inside(*from, box.x, box.y, box.width, box.height) ||
        !inside(*to, x, y, box.width, box.height))
    {
        return Error{"gpu: copy box is not inside the source and the target"};
    }
    if (!drawPixels_)
    {
        // Without drawing, the written box is still noted, so that a later clear decides as it
        // would have after a real copy.
        noteWritten(*to, Box{x, y, box.width, box.height});
        return {};
    }
    if (from->unresolved)
    {
        (void)resolve(*from);
    }
    // Rows of the window's framebuffer run bottom up: a box there is counted from its bottom,
    // and the copy turns it over on its way to or from a texture.
    const auto rows = [this](const TextureGl& t, int top, int height) {
        // Returns the GL rows of the box's top and bottom edge. With 600 window rows, top 10 and
        // height 20 give 590 and 570: the pair runs downwards, and a blit between a descending and
        // an ascending pair mirrors the rows. Between two textures both pairs ascend and nothing
        // is turned.
        return t.window ? std::pair{windowRows_ - top, windowRows_ - top - height}
                        : std::pair{top, top + height};
    };
    const auto [fromTop, fromBottom] = rows(*from, box.y, box.height);
    const auto [toTop, toBottom] = rows(*to, y, box.height);
    if (from->window)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    else
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_.get());
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               from->texture.get(), 0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    if (to->window)
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    }
    else
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_.get());
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               to->texture.get(), 0);
        // resolveFbo_ is shared with resolve, so the draw buffer is named here and not assumed.
        // Without a draw buffer the blit would write no colour.
        const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &drawBuffer);
    }
    glDisable(GL_SCISSOR_TEST);
    glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Same size: a plain copy of the texels.
    glBlitFramebuffer(box.x, fromTop, box.x + box.width, fromBottom, x, toTop, x + box.width,
                      toBottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    noteWritten(*to, Box{x, y, box.width, box.height});
    glEnable(GL_SCISSOR_TEST);
    if (!from->window)
    {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
    if (!to->window)
    {
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
    // The mask of slot 0 was opened above and goes back to that of the current blend state; then
    // the caller's targets are bound again on both the read and the draw side.
    applyBlend();
    bindCurrentFramebuffer();
    if (const GLenum e = glGetError(); e != GL_NO_ERROR)
    {
        return Error{"gpu: copy failed with GL error " + std::to_string(e)};
    }
    return {};
}

// Returns the box as tightly packed rows of four bytes, red first, with the top row first
// whichever way the source stores them. An empty target handle reads the back buffer. Multisampled
// textures are resolved first, because the read goes through the plain texture.
Result<std::vector<uint8_t>> GpuDeviceGl::readPixels(TextureHandle target, const Box& box)
{
    TextureGl* t = textures_.get(target ? target : backColour_);
    if (!t)
    {
        return Error{"gpu: readback of a texture that does not exist"};
    }
    if (t->desc.format == TextureFormat::Depth24Stencil8)
    {
        return Error{"gpu: readback of a depth-stencil texture"};
    }
    if (box.width <= 0 || box.height <= 0 || box.x < 0 || box.y < 0 ||
        box.x > t->desc.width - box.width || box.y > t->desc.height - box.height)
    {
        return Error{"gpu: readback box " + std::to_string(box.x) + "," + std::to_string(box.y) +
                     " " + std::to_string(box.width) + "x" + std::to_string(box.height) +
                     " is not inside the " + std::to_string(t->desc.width) + "x" +
                     std::to_string(t->desc.height) + " target"};
    }
    if (t->unresolved)
    {
        (void)resolve(*t);
    }
    // A threaded software rasterizer (llvmpipe) may still be drawing a frame into the target
    // when the read starts, and the read does not always wait for it: a surface read twice in a
    // row then gives two pictures. Every draw is finished before the pixels are read.
    glFinish();
    // Four bytes for each pixel whatever the texture's own format, as the read asks GL to convert
    // to RGBA bytes. A 640x480 box takes 1228800 bytes. The first factor is widened so that the
    // product is computed in size_t. Rows have no padding because open sets the pack alignment to
    // 1.
    std::vector<uint8_t> pixels(static_cast<size_t>(box.width) * box.height * 4);
    if (t->window)
    {
        // The window's rows run bottom up: read from its bottom, then turn the rows over.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(box.x, windowRows_ - box.y - box.height, box.width, box.height, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
        const size_t row = static_cast<size_t>(box.width) * 4;
        // Swaps rows from the outside in. With three rows, 0 and 2 change places and the middle
        // one stays; the loop stops when the two counters meet.
        for (int top = 0, bottom = box.height - 1; top < bottom; ++top, --bottom)
        {
            std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(row * top),
                             pixels.begin() + static_cast<ptrdiff_t>(row * (top + 1)),
                             pixels.begin() + static_cast<ptrdiff_t>(row * bottom));
        }
        bindCurrentFramebuffer();
        if (const GLenum e = glGetError(); e != GL_NO_ERROR)
        {
            return Error{"gpu: readback failed with GL error " + std::to_string(e)};
        }
        return pixels;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_.get());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           t->texture.get(), 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(box.x, box.y, box.width, box.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    bindCurrentFramebuffer();
    if (const GLenum e = glGetError(); e != GL_NO_ERROR)
    {
        return Error{"gpu: readback failed with GL error " + std::to_string(e)};
    }
    return pixels;
}

// Shows the frame in one of three ways: an offscreen window gets a flush, a back buffer inside the
// window is swapped in place, and a texture back buffer is blitted to the window first. In the
// last case the texture and its clear record outlive the present.
Result<void> GpuDeviceGl::present(int swapInterval)
{
    // The frame stays in the back buffer, where reads and screenshots find it.
    if (windowUnseen_)
    {
        glFlush();
        return {};
    }
    // The interval is passed on when it changes. It is recorded even if SDL refuses it, so a
    // system that cannot change it is not asked again for each frame.
    if (swapInterval != swapInterval_)
    {
        // Some systems (the offscreen driver among them) cannot change it; presenting still works.
        SDL_GL_SetSwapInterval(swapInterval);
        swapInterval_ = swapInterval;
    }
    if (windowBackBuffer_)
    {
        // The frame is drawn where it is shown. After the swap the window's buffer holds
        // nothing known.
        SDL_GL_SwapWindow(window_);
        if (TextureGl* t = textures_.get(backColour_))
        {
            // Dropping the clear record makes the next clearColour do a real clear even in the
            // same colour. With the record kept, that clear could be skipped and leave an unknown
            // picture in the buffer.
            t->cleared = false;
        }
        bindCurrentFramebuffer();
        if (const GLenum e = glGetError(); e != GL_NO_ERROR)
        {
            return Error{"gpu: present failed with GL error " + std::to_string(e)};
        }
        return {};
    }
    TextureGl* back = textures_.get(backColour_);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    // Row 0 of the back buffer is the top; the window's row 0 is its bottom: copy flipped.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_.get());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           back->texture.get(), 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const int w = back->desc.width;
    const int h = back->desc.height;
    // The destination runs from drawableHeight down to 0, which puts the top row at the top of the
    // window. At equal sizes GL_NEAREST copies pixels exactly; otherwise the picture is stretched
    // to the window with smoothing, without keeping its proportions.
    glBlitFramebuffer(0, 0, w, h, 0, drawableHeight, drawableWidth, 0, GL_COLOR_BUFFER_BIT,
                      (w == drawableWidth && h == drawableHeight) ? GL_NEAREST : GL_LINEAR);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    SDL_GL_SwapWindow(window_);
    // Scissor test, colour masks and framebuffer were changed for the blit and are set back, so
    // the next frame starts with the state the caller had set.
    glEnable(GL_SCISSOR_TEST);
    applyBlend();
    bindCurrentFramebuffer();
    if (const GLenum e = glGetError(); e != GL_NO_ERROR)
    {
        return Error{"gpu: present failed with GL error " + std::to_string(e)};
    }
    return {};
}

// ---------------------------------------------------------------------------------------------

Result<std::unique_ptr<GpuDevice>> makeGpuDevice(Window& window, const GpuDeviceDesc& desc)
{
    auto* sdlWindow = static_cast<SDL_Window*>(window.nativeHandle());
    if (!sdlWindow)
    {
        return Error{"gpu: the window has no native window"};
    }
    auto device = std::make_unique<GpuDeviceGl>();
    if (auto opened = device->open(sdlWindow, desc); !opened)
    {
        return opened.error();
    }
    return std::unique_ptr<GpuDevice>(std::move(device));
}

}  // namespace runner::host
