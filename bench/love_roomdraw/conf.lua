-- The window of the reference scene: the room's size, no vertical sync, nothing but graphics.
function love.conf(t)
    t.window.title = "roomdraw"
    t.window.width = 800
    t.window.height = 600
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end
