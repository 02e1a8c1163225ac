// The registration of every built-in function, group by group, run by the header pass when it
// meets the game header. Each group logs its progress text on the debug console, then runs the
// registrations of the subsystems that own its built-ins; "Fini\n" ends the list.
//
// Thread: main thread, during start-up.
#pragma once

#include "Files/Code/LoadBinder.h"

#include <span>
#include <string_view>

namespace runner
{

using BuiltinRegistration = void (*)();

struct BuiltinGroup
{
    std::string_view progressText;
    BuiltinRegistration registrations[5] = {};  // in order; null entries are skipped
};

// The groups in the order they register.
std::span<const BuiltinGroup> BuiltinGroups();

// Runs every group in order, logging through log.
void RegisterBuiltinGroups(LoadLog& log);

}  // namespace runner
