-- The window of the reference scene: the room's size at the screen's top left corner (clear of
-- the runner's centred window when the two take turns), no vertical sync, nothing but graphics.
function love.conf(t)
    t.window.title = "roomdraw"
    t.window.x = 0
    t.window.y = 0
    t.window.width = 800
    t.window.height = 600
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end
