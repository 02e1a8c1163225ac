// dbgclient: a small command-line debugger for the runner's debugger link.
//
//   dbgclient [-host H] -port N [-token T] COMMAND...
//
// The token defaults to RUNNER_DEBUG_TOKEN. Commands run in order:
//   pause | resume | wait             hold, release, or wait until the game is held
//   break CODE OFFSET | clear CODE OFFSET
//                                     a breakpoint at a byte offset of a code entry (by name)
//   breakpoints                       the breakpoints set so far, one "CODE +OFFSET" a line
//   step into|over|out                one step
//   stack                             the current frame and its callers
//   global NAME | self NAME           a variable, read through a watch
//   instance ID                       an instance's position and variables
//   symbols                           the code entries with their keys
// Exit code 0 when every command succeeded, 1 otherwise.
#include "dbgclient/DebugClient.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int kTimeout = 5000;

void PrintValue(const dbgclient::Value& value)
{
    switch (value.kind & 0xFFFFFF)
    {
        case 0:
        case 7:
        case 13:
            std::printf("%g\n", value.real);
            break;
        case 1:
            std::printf("\"%s\"\n", value.text.c_str());
            break;
        case 5:
            std::printf("undefined\n");
            break;
        default:
            std::printf("<kind %u>\n", value.kind & 0xFFFFFF);
            break;
    }
}

const dbgclient::CodeSymbol* FindCode(const std::vector<dbgclient::CodeSymbol>& symbols,
                                      const std::string& name)
{
    for (const auto& symbol : symbols)
    {
        if (symbol.name == name)
        {
            return &symbol;
        }
    }
    return nullptr;
}

std::string NameOf(const std::vector<dbgclient::CodeSymbol>& symbols, uint64_t key)
{
    for (const auto& symbol : symbols)
    {
        if (symbol.key == key)
        {
            return symbol.name;
        }
    }
    return "<unknown code>";
}

// "CODE +OFFSET" for a breakpoint address: the code entry whose key is the nearest at or below
// it.
std::string Where(const std::vector<dbgclient::CodeSymbol>& symbols, uint64_t address)
{
    const dbgclient::CodeSymbol* best = nullptr;
    for (const auto& symbol : symbols)
    {
        if (symbol.key <= address && (best == nullptr || symbol.key > best->key))
        {
            best = &symbol;
        }
    }
    if (best == nullptr)
    {
        char text[32];
        std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(address));
        return text;
    }
    return best->name + " +" + std::to_string(address - best->key);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string host = "127.0.0.1";
    int port = 6502;
    const char* fromEnvironment = std::getenv("RUNNER_DEBUG_TOKEN");
    std::string token = fromEnvironment != nullptr ? fromEnvironment : "";
    int at = 1;
    for (; at + 1 < argc && argv[at][0] == '-'; at += 2)
    {
        if (std::strcmp(argv[at], "-host") == 0)
        {
            host = argv[at + 1];
        }
        else if (std::strcmp(argv[at], "-port") == 0)
        {
            port = std::atoi(argv[at + 1]);
        }
        else if (std::strcmp(argv[at], "-token") == 0)
        {
            token = argv[at + 1];
        }
    }
    dbgclient::Client client;
    std::string error;
    if (!client.Connect(host, port, token, &error))
    {
        std::fprintf(stderr, "dbgclient: %s\n", error.c_str());
        return 1;
    }
    std::vector<dbgclient::CodeSymbol> symbols = client.Symbols(kTimeout);
    bool ok = true;
    for (; at < argc && ok; ++at)
    {
        const std::string command = argv[at];
        const bool hasArgument = at + 1 < argc;
        if (command == "pause")
        {
            ok = client.Pause();
        }
        else if (command == "resume")
        {
            ok = client.Resume();
        }
        else if (command == "wait")
        {
            ok = client.WaitPaused(30000);
            std::printf(ok ? "paused\n" : "not paused\n");
        }
        else if ((command == "break" || command == "clear") && at + 2 < argc)
        {
            const dbgclient::CodeSymbol* code = FindCode(symbols, argv[at + 1]);
            ok = code != nullptr &&
                 client.SetBreakpoint(code->key + std::strtoull(argv[at + 2], nullptr, 0),
                                      command == "break");
            at += 2;
        }
        else if (command == "breakpoints")
        {
            std::printf("%zu breakpoints\n", client.Breakpoints().size());
            for (const uint64_t address : client.Breakpoints())
            {
                std::printf("  %s\n", Where(symbols, address).c_str());
            }
        }
        else if (command == "step" && hasArgument)
        {
            const std::string mode = argv[++at];
            ok = client.Step(mode == "into" ? 0 : mode == "over" ? 1 : 2);
        }
        else if (command == "stack")
        {
            const auto state = client.State(kTimeout);
            ok = state.has_value() && state->paused;
            if (ok)
            {
                std::printf("%s +%u\n", NameOf(symbols, state->current.key).c_str(),
                            state->current.offset);
                for (const auto& frame : state->callers)
                {
                    std::printf("  from %s +%u\n", NameOf(symbols, frame.key).c_str(),
                                frame.offset);
                }
            }
        }
        else if ((command == "global" || command == "self") && hasArgument)
        {
            const auto value =
                client.WatchVariable(argv[++at], command == "global" ? -5 : -1, kTimeout);
            ok = value.has_value();
            if (ok)
            {
                PrintValue(*value);
            }
        }
        else if (command == "instance" && hasArgument)
        {
            const auto instance = client.ReadInstance(std::atoi(argv[++at]), kTimeout);
            ok = instance.has_value();
            if (ok)
            {
                std::printf("instance %d of object %d at (%g, %g), %zu variables\n", instance->id,
                            instance->objectIndex, double(instance->x), double(instance->y),
                            instance->variables.size());
            }
        }
        else if (command == "symbols")
        {
            for (const auto& symbol : symbols)
            {
                std::printf("%s 0x%llx\n", symbol.name.c_str(),
                            static_cast<unsigned long long>(symbol.key));
            }
        }
        else
        {
            std::fprintf(stderr, "dbgclient: unknown command %s\n", command.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
