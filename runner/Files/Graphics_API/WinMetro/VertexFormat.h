// Vertex formats: how the bytes of one vertex are laid out.
//
// Three layouts are built in and named by their stride: 16 {position, colour}, 24 {texcoord,
// colour, position} and 36 {position, normal, colour, texcoord}. Game code builds further
// formats with the vertex_format_* built-ins (VertexFormatFunctions.h); each finished format
// gets the id 0x1000000 | n, n counting every format made since the program started (never
// reused). This module keeps the custom format records, their lookup by id and the builder's
// state; input layouts that tie a format to a vertex shader are made and cached by the shader
// module. Main thread only.
#pragma once

#include "Host/Gpu/Gpu.h"

#include <cstdint>
#include <vector>

namespace runner
{

constexpr int32_t kVertexFormatCustomBit = 0x1000000;
constexpr int kVertexFormatMaxElements = 32;

// Element types, as vertex_format_add_custom takes them.
constexpr int32_t kVertexTypeFloat1 = 1;
constexpr int32_t kVertexTypeFloat2 = 2;
constexpr int32_t kVertexTypeFloat3 = 3;
constexpr int32_t kVertexTypeFloat4 = 4;
constexpr int32_t kVertexTypeColour = 5;  // four bytes read as 0..1 (red first in memory)
constexpr int32_t kVertexTypeUByte4 = 6;  // four bytes read as unsigned integers

// Semantic codes; the shader module's semantic table is indexed by them.
constexpr int32_t kUsagePosition = 1;
constexpr int32_t kUsageColour = 2;
constexpr int32_t kUsageNormal = 3;
constexpr int32_t kUsageTexCoord = 4;
constexpr int32_t kUsageBlendWeight = 5;
constexpr int32_t kUsageBlendIndices = 6;
constexpr int32_t kUsageSample = 14;
constexpr int kSemanticCount = 15;

// The semantic name of a code 0..14 ("INVALID", "POSITION", "COLOR", ...), "INVALID" otherwise.
const char* VertexSemanticName(int32_t code);

// Bytes of an element type; 0 for a type outside 1..6.
int32_t VertexElementTypeSize(int32_t type);

struct VertexElement
{
    int32_t offset = 0;  // sum of the sizes of the earlier elements
    int32_t type = 0;    // 1..6
    int32_t usage = 0;   // semantic code
    uint32_t bit = 0;    // 1 for the first element, doubling for each further one
};

// One input element of a custom format, as an input layout is made from it.
struct VertexInputElement
{
    int32_t semantic = 0;       // usage code, named by VertexSemanticName when a layout is made
    int32_t semanticIndex = 0;  // earlier elements with the same usage
    host::VertexFormat format = host::VertexFormat::Float1;
    int32_t offset = 0;
};

class VertexFormat
{
public:
    int32_t id = 0;
    std::vector<VertexElement> elements;
    std::vector<VertexInputElement> inputElements;  // made when the format is finished
    uint32_t bits = 0;                              // OR of every element's bit
    int32_t stride = 0;                             // last element's offset plus its size
    uint32_t usageMask = 0;                         // OR of 1 << usage over the elements

    // Appends an element at the end of the earlier ones.
    void AddElement(int32_t type, int32_t usage, uint32_t bit);
    void BuildInputElements();
    void ReleaseInputElements();
};

// The custom format with the id, or null (built-in ids and unknown ids). Keeps the last format
// found in front of the map.
VertexFormat* VertexFormat_Find(int32_t id);

// The builder. Each returns false when the step is refused (the built-ins raise their errors).
// Begin: refused while a format is under construction.
bool VertexFormat_Begin();
// The format under construction, or null.
VertexFormat* VertexFormat_Building();
// The bit the next element gets: 0 after 32 elements, or when idle.
uint32_t VertexFormat_NextBit();
// Adds an element to the format under construction and doubles the bit; refused when idle or
// after 32 elements.
bool VertexFormat_Add(int32_t type, int32_t usage);
// Finishes the format: its id, or -1 (refused) when idle.
int32_t VertexFormat_End();
// Deletes a custom format (flushes the vertex batch first); unknown ids do nothing.
void VertexFormat_Delete(uint32_t id);
// Game end: every finished format and the cache go (flushing the batch first). The id counter
// and the builder stay.
void VertexFormat_FreeAll();

}  // namespace runner
