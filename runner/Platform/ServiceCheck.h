// ServiceCheck: the wiring entries of one service struct that are still empty, gathered under
// the name of the struct's owner into the line the start-up shows when it refuses to start a
// game: "the frame step's services lack: frozen, roomDraw".
//
// SERVICE_NEED(check, hooks, member) checks one member under its own name, so that the name is
// written once: SERVICE_NEED(check, g_frameStepHooks, frozen) adds "frozen" while it is empty.
#pragma once

#include <string>
#include <string_view>

namespace runner
{

class ServiceCheck
{
public:
    // owner: "the frame step's", "the event passes'", ...
    explicit ServiceCheck(std::string_view owner) : owner_(owner) {}

    void Need(bool filled, std::string_view name)
    {
        if (!filled)
        {
            names_ += names_.empty() ? "" : ", ";
            names_ += name;
        }
    }
    // An entry (a function pointer, a std::function, ...) is filled when it tests true.
    template <typename Entry>
    void Need(const Entry& entry, std::string_view name)
    {
        Need(static_cast<bool>(entry), name);
    }

    // The line naming every missing entry; empty when none is missing.
    std::string Line() const
    {
        return names_.empty() ? std::string() : owner_ + " services lack: " + names_;
    }

private:
    std::string owner_;
    std::string names_;
};

}  // namespace runner

#define SERVICE_NEED(check, hooks, member) (check).Need((hooks).member, #member)
