// Surfaces through the real device headless: the surface built-ins registered, calls by name with
// numbers, and helpers that fill and read whole surfaces.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_Surface.h"
#include "Files/Graphics/Surface.h"
#include "Files/Graphics_API/GraphicsTestSupport.h"
#include "Files/Variable/GameGlobals.h"
#include "Support/BuiltinCall.h"

#include <string>
#include <vector>

namespace surfacetest
{

using namespace runner;

constexpr int kScreen = 32;

class SurfaceTest : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override
    {
        start(kScreen, kScreen, 0);
        RegisterBuiltinRows(SurfaceFunctionRows());
        g_errorSuppressed = false;
        g_errorPending = false;
        GR_D3D_SetViewport(0, 0, kScreen, kScreen);
        GR_SetView2D(0, 0, kScreen, kScreen, 0);
    }
    void TearDown() override
    {
        {
            const SuppressedErrorScope quiet;
            while (Surface_GetStackDepth() > 0)
            {
                Surface_ResetTarget();
            }
        }
        g_gameGlobals.applicationSurface = kNoApplicationSurface;
        Surface_DeleteAll();
        FreeBuiltinFunctions();
        GR_Texture_FreeAll();
        stop();
    }

    // Calls the built-in with numbers; the result, and the error it raised in *error.
    static RValue Call(const char* name, std::vector<double> numbers, std::string* error)
    {
        std::vector<RValue> args;
        for (double n : numbers)
        {
            RValue v{};
            v.kind = kKindReal;
            v.real = n;
            args.push_back(v);
        }
        return test::CallBuiltin(name, args, error);
    }
    // The same for a call that must raise no error; the result as a real (-1000 for others).
    static double Real(const char* name, std::vector<double> numbers)
    {
        std::string error;
        const RValue r = Call(name, std::move(numbers), &error);
        EXPECT_EQ(error, "") << name;
        return GetValueKind(&r) == kKindReal ? r.real : -1000;
    }
    // The error text a call raises.
    static std::string Error(const char* name, std::vector<double> numbers)
    {
        std::string error;
        Call(name, std::move(numbers), &error);
        return error;
    }

    // A new surface filled with one pixel word.
    static int Filled(int width, int height, uint32_t word)
    {
        const int id = Surface_Create(width, height, -1);
        EXPECT_GE(id, 0);
        EXPECT_TRUE(Surface_SetTargetExt(0, id));
        GR_D3D_Clear(word, 1.0f, 0, kClearColour | kClearDepthStencil);
        EXPECT_TRUE(Surface_ResetTarget());
        return id;
    }

    static std::vector<uint32_t> Pixels(int id)
    {
        return Surface_ReadPixels(id, 0, 0, Surface_GetWidth(id), Surface_GetHeight(id));
    }
};

}  // namespace surfacetest
