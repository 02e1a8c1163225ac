// Recipe "bytecode": a game whose code is all bytecode, written with the assembler.
//
// The global script sets global.total to 0. obj_counter's Create event sets its count to 0; its
// Step event adds 1 to the count, calls the script scr_bump (which adds 1 to global.total and
// returns it) and, once the count reaches 3, ends the game with game_end(40 + global.total): the
// runner exits with code 43 after three steps. room0 holds one obj_counter.
#include "wadgen/Assembler.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/Code.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Recipes.h"
#include "wadgen/Scripts.h"

namespace wadgen
{

namespace
{

using namespace bc;

constexpr int32_t kEventCreate = 0;
constexpr int32_t kEventStep = 3;

Built buildBytecode()
{
    GameHeader header;
    header.gameName = "bytecode";
    header.displayName = "bytecode";
    header.roomOrder = {0};
    const uint8_t format = header.formatVersion;

    CodeProgram program;
    Assembler create;
    create.pushShort(0).popVar(kSelf, "count", kInt32);
    const uint32_t createCode =
        addAssembledCode(program, "gml_Object_obj_counter_Create_0", create, format);

    Assembler step;
    step.pushVar(kSelf, "count")
        .pushShort(1)
        .binary(kOpAdd, kInt32, kVariable)
        .popVar(kSelf, "count")
        .call("scr_bump", 0)
        .popZ(kVariable)
        .pushVar(kSelf, "count")
        .pushShort(3)
        .compare(kGreaterEqual, kInt32, kVariable)
        .branch(kOpBranchFalse, "done")
        .pushVar(kGlobal, "total")
        .pushShort(40)
        .binary(kOpAdd, kInt32, kVariable)
        .call("game_end", 1)
        .popZ(kVariable)
        .label("done");
    const uint32_t stepCode =
        addAssembledCode(program, "gml_Object_obj_counter_Step_0", step, format);

    Assembler bump;
    bump.pushVar(kGlobal, "total")
        .pushShort(1)
        .binary(kOpAdd, kInt32, kVariable)
        .popVar(kGlobal, "total")
        .pushVar(kGlobal, "total")
        .ret(kVariable);
    const uint32_t bumpCode = addAssembledCode(program, "gml_Script_scr_bump", bump, format);

    Assembler setup;
    setup.pushShort(0).popVar(kGlobal, "total", kInt32);
    const uint32_t setupCode = addAssembledCode(program, "gml_GlobalScript_setup", setup, format);

    ObjectType counter;
    counter.name = "obj_counter";
    counter.events = {{kEventCreate, 0, static_cast<int32_t>(createCode)},
                      {kEventStep, 0, static_cast<int32_t>(stepCode)}};

    Room room;
    RoomInstance instance;
    instance.objectIndex = 0;
    instance.id = 100001;
    room.instances.push_back(instance);

    DataFile file;
    addGameHeader(file, header);
    addScriptChunk(file, {ScriptEntry{"scr_bump", bumpCode}});
    addCodeIndexChunk(file, "GLOB", {setupCode});
    addObjectsChunk(file, {counter}, format);
    addRoomChunk(file, {room}, format);
    addCodeChunks(file, program, format);
    file.addStringChunk();
    return file.build();
}

}  // namespace

Recipe bytecodeRecipe()
{
    return {"bytecode",
            "a counter object whose bytecode events and script end the game with exit code 43",
            &buildBytecode};
}

}  // namespace wadgen
