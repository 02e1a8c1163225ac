// ChunkFeds: the layer-effect descriptions "FEDS", and their writer.
//
// Layout (u32 values; offsets from the start of the file): a word that is not read (0), the
// entry count N, N offsets of entries {name offset, description text offset}; the description
// is JSON text (see the runner's effect descriptions).
#pragma once

#include "wadgen/DataFile.h"

#include <string>
#include <vector>

namespace wadgen
{

struct EffectDescriptionData
{
    std::string name;
    std::string json;
};

void writeEffectChunk(ChunkWriter& w, const std::vector<EffectDescriptionData>& effects);
void addEffectChunk(DataFile& file, const std::vector<EffectDescriptionData>& effects);

}  // namespace wadgen
