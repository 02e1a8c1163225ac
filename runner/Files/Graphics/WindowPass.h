// WindowPass: drawing in back-buffer pixels straight into the back buffer over the finished
// frame, whatever render target, view, shader, depth, alpha and render states the game left
// set, all of which are put back when the pass ends. The dialog forms and the virtual keys
// draw inside one, with the default font and alignments of a TextDefaultsScope (Text.h).
//
// Thread: main thread, while the graphics device exists.
#pragma once

#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"

#include <array>
#include <cstdint>

namespace runner
{

struct CShaderResource;

class WindowPass
{
public:
    // Flushes what the game batched, then sets the pass up over a width x height back buffer.
    WindowPass(int width, int height);
    // Flushes the pass's own drawing and restores everything.
    ~WindowPass();

    WindowPass(const WindowPass&) = delete;
    WindowPass& operator=(const WindowPass&) = delete;

    // False when every render-target level was in use: nothing may be drawn then.
    bool ok() const { return pushed_; }

private:
    CShaderResource* shader_ = nullptr;
    bool pushed_ = false;
    std::array<Matrix, 3> matrices_{};
    ViewRect view_{};
    IntRect viewport_{};
    float depth_ = 0.0f;
    float alpha_ = 1.0f;
};

}  // namespace runner
