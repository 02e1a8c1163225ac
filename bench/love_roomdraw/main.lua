-- The room draw's scene for LÖVE, a reference from another engine (see roomdraw_vs_love.sh):
-- 10,000 instances of one 32 x 32 image moving 1 or 2 pixels a frame on each axis and turning back
-- at the edges of an 800 x 600 window, drawn with one draw call each (LÖVE batches them itself),
-- the frame presented. After 30 frames to settle it times 270 frames and prints the median and
-- the fastest frame in milliseconds, then quits.
-- Started as `love love_roomdraw turns` it takes turns with another program instead: it draws
-- one frame for each line it reads on its standard input, prints "love_frame_ms T" for it, and
-- quits at "quit" or at the end of its input. A last word "translucent" draws the image with its
-- three outer rings of pixels fading out in alpha (64, 128 and 192 from the edge in, solid
-- inside), as the runner's translucent scene does; "opaque" or nothing draws it solid.
local kTurns = arg and arg[2] == "turns"
local kCount = (not kTurns and tonumber(arg and arg[2])) or 10000
local kTranslucent = false
for i = 2, #(arg or {}) do
    if arg[i] == "translucent" then kTranslucent = true end
end
local kWidth, kHeight, kSize = 800, 600, 32
local kSettle, kTimed = 30, 270

local image
local xs, ys, hs, vs = {}, {}, {}, {}

local function setup()
    local data = love.image.newImageData(kSize, kSize)
    local rings = {64, 128, 192}
    data:mapPixel(function(x, y)
        local ring = math.min(x, y, kSize - 1 - x, kSize - 1 - y)
        local alpha = (kTranslucent and ring < 3) and rings[ring + 1] or 255
        return (x * 8) / 255, (y * 8) / 255, ((x + y) * 4) / 255, alpha / 255
    end)
    image = love.graphics.newImage(data)
    image:setFilter("nearest", "nearest")
    for i = 0, kCount - 1 do
        local n = 100001 + i
        xs[i + 1] = (i * 37) % (kWidth - kSize)
        ys[i + 1] = (i * 53) % (kHeight - kSize)
        hs[i + 1] = (n % 2 == 0) and 1 or -2
        vs[i + 1] = (n % 3 == 0) and 2 or -1
    end
end

local function step()
    for i = 1, kCount do
        local x, y, h, v = xs[i] + hs[i], ys[i] + vs[i], hs[i], vs[i]
        if (x <= 0 and h < 0) or (x >= kWidth - kSize and h > 0) then hs[i] = -h end
        if (y <= 0 and v < 0) or (y >= kHeight - kSize and v > 0) then vs[i] = -v end
        xs[i], ys[i] = x, y
    end
end

local function draw()
    love.graphics.clear(0x10 / 255, 0x20 / 255, 0x40 / 255, 1)
    for i = 1, kCount do
        love.graphics.draw(image, xs[i], ys[i])
    end
end

function love.run()
    setup()
    local times = {}
    local frame = 0
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        if kTurns then
            local line = io.read("*l")
            if line == nil or line == "quit" then return 0 end
        end
        local start = love.timer.getTime()
        step()
        love.graphics.origin()
        draw()
        love.graphics.present()
        local took = love.timer.getTime() - start
        if kTurns then
            io.write(string.format("love_frame_ms %.4f\n", took * 1e3))
            io.flush()
            return nil
        end
        frame = frame + 1
        if frame > kSettle then
            times[#times + 1] = took
        end
        if #times == kTimed then
            table.sort(times)
            print(string.format("love_frame_median_ms %.3f", times[math.floor(kTimed / 2) + 1] * 1e3))
            print(string.format("love_frame_min_ms %.3f", times[1] * 1e3))
            return 0
        end
    end
end
