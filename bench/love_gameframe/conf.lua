-- The window of the replay: the game's size at the screen's top left corner (clear of the
-- runner's centred window when the two take turns), no vertical sync, nothing but graphics.
function love.conf(t)
    t.window.title = "gameframe"
    t.window.x = 0
    t.window.y = 0
    t.window.width = 1920
    t.window.height = 1080
    t.window.vsync = 0
    t.window.msaa = 0
    t.gammacorrect = false
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.touch = false
    t.modules.video = false
end
