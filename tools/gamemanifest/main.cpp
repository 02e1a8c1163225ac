// gamemanifest FILE: writes the game's manifest (game/core/Manifest.h) as a C++ source file that
// defines `const char* wadgen::GameManifestText()`, which the wadgen command compiles in.
#include "game/core/Manifest.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: gamemanifest FILE\n");
        return 2;
    }
    const std::string manifest = game::GameManifest();
    std::string source =
        "// Written by gamemanifest from the game's table: do not edit.\n"
        "namespace wadgen\n{\nconst char* GameManifestText()\n{\n    return\n";
    // One string literal per line keeps every literal short.
    size_t start = 0;
    while (start < manifest.size())
    {
        size_t end = manifest.find('\n', start);
        if (end == std::string::npos)
        {
            end = manifest.size();
        }
        source += "        \"" + manifest.substr(start, end - start) + "\\n\"\n";
        start = end + 1;
    }
    source += "        \"\";\n}\n}  // namespace wadgen\n";
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    return out ? 0 : 1;
}
