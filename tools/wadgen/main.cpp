// wadgen: writes a game data file from one of its built-in recipes.
//
//   wadgen RECIPE OUT   write recipe RECIPE to the file OUT
//   wadgen game OUT     write the game's data file (from the game's table and rows) to OUT and
//                       the files the game reads (fonts, text tables) beside it
//   wadgen title OUT    the same, starting at the title as a player does
//   wadgen room ROOM OUT
//                       the same, starting in the room of the table named ROOM with the game
//                       manager, to look at one room as the data file lays it out
//   wadgen --list       name every recipe and game verb (every verb that writes a data file), one
//                       per line, with a short description
//   wadgen ogg RATE CHANNELS IN OUT
//                       encode the 16-bit little-endian samples of the file IN as Ogg Vorbis
//   wadgen images DIR   write a small file of every image format the runner reads into DIR
#include "wadgen/GameFile.h"
#include "wadgen/ImageFiles.h"
#include "wadgen/OggEncoder.h"
#include "wadgen/Recipes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace
{

int usage()
{
    std::fprintf(stderr,
                 "usage: wadgen RECIPE OUT | wadgen game OUT | wadgen title OUT | "
                 "wadgen room ROOM OUT | wadgen --list | wadgen ogg RATE CHANNELS IN OUT | "
                 "wadgen images DIR\n");
    return 2;
}

bool writeBytes(const char* outPath, const wadgen::Bytes& bytes)
{
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "wadgen: cannot write %s\n", outPath);
        return false;
    }
    return true;
}

// The game's data file and, in the same folder, the files the game reads beside it.
int writeGame(const char* outPath, const wadgen::GameFileOptions& options = {})
{
    const wadgen::Built built = wadgen::buildGameFile(wadgen::GameManifestText(), options);
    if (!built.ok())
    {
        std::fprintf(stderr, "wadgen: game: %s\n", built.error.c_str());
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::absolute(outPath).parent_path();
    std::string error;
    if (!wadgen::writeGameFolder(folder, wadgen::GameManifestText(), &error))
    {
        std::fprintf(stderr, "wadgen: game: %s\n", error.c_str());
        return 1;
    }
    return writeBytes(outPath, built.bytes) ? 0 : 1;
}

int writeRecipe(std::string_view name, const char* outPath)
{
    const wadgen::Recipe* recipe = wadgen::findRecipe(name);
    if (recipe == nullptr)
    {
        std::fprintf(stderr, "wadgen: no recipe \"%.*s\" (see wadgen --list)\n",
                     static_cast<int>(name.size()), name.data());
        return 1;
    }
    const wadgen::Built built = recipe->build();
    if (!built.ok())
    {
        std::fprintf(stderr, "wadgen: recipe \"%.*s\": %s\n", static_cast<int>(name.size()),
                     name.data(), built.error.c_str());
        return 1;
    }
    return writeBytes(outPath, built.bytes) ? 0 : 1;
}

int encodeOgg(const char* rateText, const char* channelsText, const char* inPath,
              const char* outPath)
{
    std::ifstream in(inPath, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(raw.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(raw[i * 2]) |
                                          (static_cast<uint8_t>(raw[i * 2 + 1]) << 8));
    }
    std::vector<unsigned char> ogg;
    std::string error;
    if (!wadgen::EncodeOggVorbis(samples, std::atoi(rateText), std::atoi(channelsText), &ogg,
                                 &error))
    {
        std::fprintf(stderr, "wadgen: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "wadgen: cannot write %s\n", outPath);
        return 1;
    }
    return 0;
}

int writeImages(const std::string& folder)
{
    for (const auto& [name, bytes] : wadgen::seedImages())
    {
        const std::string path = folder + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (bytes.empty() || !out)
        {
            std::fprintf(stderr, "wadgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--list")
    {
        std::fputs(wadgen::listText().c_str(), stdout);
        return 0;
    }
    if (argc == 6 && std::string_view(argv[1]) == "ogg")
    {
        return encodeOgg(argv[2], argv[3], argv[4], argv[5]);
    }
    if (argc == 3 && std::string_view(argv[1]) == "images")
    {
        return writeImages(argv[2]);
    }
    if (const wadgen::GameVerb* verb = argc >= 3 ? wadgen::findGameVerb(argv[1]) : nullptr)
    {
        // The verb's argument, when it takes one, stands before the output file.
        const int wanted = verb->argument.empty() ? 3 : 4;
        if (argc != wanted)
        {
            return usage();
        }
        return writeGame(argv[argc - 1], verb->options(wanted == 4 ? argv[2] : ""));
    }
    if (argc == 3)
    {
        return writeRecipe(argv[1], argv[2]);
    }
    return usage();
}
