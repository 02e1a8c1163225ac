// The fixture of the layer built-in tests: a running room with one layer "Ground", the layer
// built-ins registered and tileset 0 (16 x 8 tiles, 10 of them) loaded from a wadgen BGND chunk.
#pragma once

#include "../Object/ObjectRuntimeFixture.h"
#include "Files/Background/Background.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/LayerFunctions.h"
#include "Support/BuiltChunk.h"
#include "Support/BuiltinCall.h"
#include "wadgen/ChunkBgnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace layer_test
{

using namespace runner;

class LayerBuiltins : public runner::test::ObjectWorld
{
protected:
    void SetUp() override
    {
        runner::test::ObjectWorld::SetUp();
        g_version2 = true;
        AddType(0);
        Link();
        ObjectLists_Build();
        RoomLayers_InitPools();
        g_layers.runtimeLayerId = 0;
        g_layers.maxDataLayerId = 0;
        g_layers.targetRoom = -1;
        FreeBuiltinFunctions();
        InitLayerFunctions();
        // Tileset 0: 16 x 8 tiles, 10 of them.
        wadgen::DataFile f;
        wadgen::BackgroundData ts;
        ts.name = "ts";
        ts.tileWidth = 16;
        ts.tileHeight = 8;
        ts.columns = 5;
        ts.tileCount = 10;
        wadgen::addBackgroundChunk(f, {ts});
        chunk_ = ::test::BuildAndFind(f, "BGND");
        ASSERT_TRUE(Background_Load(chunk_.bytes(), chunk_.dataOffset, chunk_.length, true));
        layer = RoomLayers_CreateLayer(&room, 0, "Ground");
    }
    void TearDown() override
    {
        RoomLayers_ClearRoom(&room);
        FreeBuiltinFunctions();
        Background_FreeAll();
        g_layers.tileMask = 0x7FFFFFFF;
        runner::test::ObjectWorld::TearDown();
        g_version2 = false;
    }

    // The built-in's real result, or NaN for another kind; *error gets the raised text.
    double Call(const char* name, std::vector<RValue> args, std::string* error = nullptr)
    {
        std::string raised;
        RValue result = runner::test::CallBuiltin(name, std::move(args), &raised);
        if (error != nullptr)
        {
            *error = raised;
        }
        else
        {
            EXPECT_EQ(raised, "") << name;
        }
        const double out = GetValueKind(&result) == kKindReal ? result.real : std::nan("");
        FreeValue(&result);
        return out;
    }
    static RValue N(double n) { return runner::test::Real(n); }

    // A tilemap of w x h cells at (x, y) on the layer, tileset 0.
    double Create(int w, int h, double x = 0, double y = 0)
    {
        return Call("layer_tilemap_create", {N(layer->id), N(x), N(y), N(0), N(w), N(h)});
    }

    ::test::BuiltChunk chunk_;
    CRoomLayer* layer = nullptr;
};

}  // namespace layer_test
