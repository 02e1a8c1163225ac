-- A frame of the runner drawn again by LÖVE (see gameframe_vs_love.sh): the draws that
-- bench/FrameRecording.h recorded, in their order, with the same canvases (the runner's surfaces),
-- clears, meshes of the same vertices, textures with the same filters and address modes, the same
-- blends and colour masks, and the game's shaders with the same uniforms and textures. LÖVE's
-- blend modes lack some of the runner's (its subtraction keeps the target times one less the
-- source colour, and its alpha keeps the source alpha's square), so each draw sets the recorded
-- GL blend itself; everything else is LÖVE's own.
--
--     love love_gameframe FOLDER
--
-- draws the frame once, writes what the window shows to FOLDER/love.rgba (rows top first) and
-- says "love_picture"; then it draws one frame for each line "go" it reads on its standard input
-- and says "love_frame_ms T" (the frame's time, from its first draw to the end of its present),
-- until "quit" or the end of its input.
local ffi = require("ffi")
ffi.cdef [[
void glBlendFuncSeparate(unsigned int srcRGB, unsigned int dstRGB, unsigned int srcAlpha,
                         unsigned int dstAlpha);
void glBlendEquationSeparate(unsigned int modeRGB, unsigned int modeAlpha);
void glEnable(unsigned int cap);
void glDisable(unsigned int cap);
]]
local gl = ffi.load("libGL.so.1")
local GL_BLEND = 0x0BE2

local folder = arg[2]
local recording
local canvases = {}  -- by texture number; nil for the window (0)
local images = {}    -- by texture number, canvases too
local restores = {}  -- canvases that start each frame with what they held
local initial = {}   -- their pictures
local shaders = {}
local meshes = {}    -- by op

local function readFile(path)
    local file = assert(io.open(path, "rb"))
    local data = file:read("*a")
    file:close()
    return data
end

-- The runner's game shader pixel stage as LÖVE's effect(): its inputs become effect()'s colour,
-- texture and coordinates, its output what effect() returns.
local function loveShader(text)
    local body = text:gsub("#version[^\n]*\n", "")
    body = body:gsub("in vec4 v_colour;%s*", "")
    body = body:gsub("in vec2 v_uv;%s*", "")
    body = body:gsub("uniform sampler2D kf_BaseTexture;%s*", "")
    body = body:gsub("out vec4 colour;%s*", "")
    body = body:gsub("void main%(%)%s*{",
        "vec4 effect(vec4 v_colour, Image kf_BaseTexture, vec2 v_uv, vec2 screenCoords)\n{\n" ..
        "    vec4 colour;")
    body = body:gsub("}%s*$", "    return colour;\n}\n")
    return love.graphics.newShader("#pragma language glsl3\n" .. body)
end

local function setup()
    recording = dofile(folder .. "/frame.lua")
    if love.graphics.getWidth() ~= recording.width or
        love.graphics.getHeight() ~= recording.height then
        love.window.setMode(recording.width, recording.height, {vsync = 0, x = 0, y = 0})
    end
    for id, t in ipairs(recording.textures) do
        local path = folder .. "/texture" .. id .. ".rgba"
        local file = io.open(path, "rb")
        local data = nil
        if file then
            file:close()
            data = love.image.newImageData(t.w, t.h, "rgba8", readFile(path))
        end
        if t.canvas then
            canvases[id] = love.graphics.newCanvas(t.w, t.h, {format = "rgba8"})
            images[id] = canvases[id]
            if data then
                initial[id] = love.graphics.newImage(data)
                initial[id]:setFilter("nearest", "nearest")
                if t.restore then
                    restores[#restores + 1] = id
                else
                    love.graphics.setCanvas(canvases[id])
                    love.graphics.setBlendMode("replace", "premultiplied")
                    love.graphics.draw(initial[id])
                    love.graphics.setCanvas()
                end
            end
        else
            images[id] = love.graphics.newImage(data)
        end
    end
    love.graphics.setBlendMode("alpha")
    for id, text in ipairs(recording.shaders) do
        shaders[id] = loveShader(text)
    end
    local vertices = readFile(folder .. "/vertices.bin")
    local format = {
        {"VertexPosition", "float", 2}, {"VertexTexCoord", "float", 2}, {"VertexColor", "byte", 4},
    }
    for i, op in ipairs(recording.ops) do
        if op.op == "draw" then
            local mesh = love.graphics.newMesh(format, op.count, op.mode, "static")
            local bytes = vertices:sub(op.first * 20 + 1, (op.first + op.count) * 20)
            mesh:setVertices(love.data.newByteData(bytes))
            if op.texture then
                mesh:setTexture(images[op.texture])
            end
            meshes[i] = mesh
        end
    end
end

local function draw()
    local lg = love.graphics
    lg.setColor(1, 1, 1, 1)
    for _, id in ipairs(restores) do
        lg.setCanvas(canvases[id])
        gl.glDisable(GL_BLEND)
        lg.draw(initial[id])
    end
    local target = -1
    local blend = nil
    for i, op in ipairs(recording.ops) do
        if op.target ~= target then
            lg.setCanvas(canvases[op.target])
            target = op.target
        end
        if op.op == "clear" then
            lg.setScissor()
            lg.setColorMask(true, true, true, true)
            lg.clear(op.c[1], op.c[2], op.c[3], op.c[4])
        else
            if op.scissor then
                lg.setScissor(op.scissor[1], op.scissor[2], op.scissor[3], op.scissor[4])
            else
                lg.setScissor()
            end
            lg.setColorMask(op.mask[1], op.mask[2], op.mask[3], op.mask[4])
            if op.texture then
                local image = images[op.texture]
                image:setFilter(op.filter, op.filter)
                image:setWrap(op.wrapu, op.wrapv)
            end
            if op.shader then
                local shader = shaders[op.shader]
                lg.setShader(shader)
                for name, values in pairs(op.uniforms) do
                    if shader:hasUniform(name) then
                        shader:send(name, unpack(values))
                    end
                end
                for name, stage in pairs(op.stages) do
                    local image = images[stage.texture]
                    image:setFilter(stage.filter, stage.filter)
                    image:setWrap(stage.wrapu, stage.wrapv)
                    if shader:hasUniform(name) then
                        shader:send(name, image)
                    end
                end
            else
                lg.setShader()
            end
            local b = op.blend
            if b ~= blend then
                lg.flushBatch()
                if b[1] then
                    gl.glEnable(GL_BLEND)
                    gl.glBlendFuncSeparate(b[2], b[3], b[4], b[5])
                    gl.glBlendEquationSeparate(b[6], b[7])
                else
                    gl.glDisable(GL_BLEND)
                end
                blend = b
            end
            lg.draw(meshes[i])
        end
    end
    lg.setShader()
    lg.setScissor()
    lg.setColorMask(true, true, true, true)
    lg.setCanvas()
end

function love.run()
    setup()
    local pictured = false
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        if pictured then
            local line = io.read("*l")
            if line == nil or line == "quit" then return 0 end
        end
        local start = love.timer.getTime()
        love.graphics.origin()
        draw()
        if not pictured then
            love.graphics.captureScreenshot(function(data)
                local file = assert(io.open(folder .. "/love.rgba", "wb"))
                file:write(data:getString())
                file:close()
            end)
        end
        love.graphics.present()
        local took = love.timer.getTime() - start
        if not pictured then
            pictured = true
            io.write("love_picture\n")
        else
            io.write(string.format("love_frame_ms %.4f\n", took * 1e3))
        end
        io.flush()
        return nil
    end
end
