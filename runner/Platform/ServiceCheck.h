// ServiceCheck: the entries of the service structs, declared once, and the line the start-up
// shows when it refuses to start a game with one of them empty: "the frame step's services
// lack: frozen, roomDraw".
//
// A service struct lists its entries in one list macro of its header, each with its name and its
// type:
//
//   #define FRAME_STEP_HOOKS_ENTRIES(WIRING, SEAM)  (each line but the last ends in a backslash)
//       /* Null: no trace. */
//       SEAM(stageTrace, void (*)(const char*))
//       WIRING(roomDraw, void (*)())
//
// and the struct, the check and the tests' rows are all made from that list:
//
//   struct FrameStepHooks { FRAME_STEP_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER) };
//   ServiceCheck check("the frame step's");
//   SERVICE_NEED_LIST(check, FRAME_STEP_HOOKS_ENTRIES, g_frameStepHooks);
//   return check.Line();
//
// A WIRING entry is filled at start-up by the layer above the struct's owner, and the start-up
// refuses to run while one is empty. Its callers call it through SERVICE_CALL (or test it with
// SERVICE_FILLED): only a program that never ran the start-up's check (a test of one part) can
// find one empty, and the call then says so on the error console, once per entry, instead of
// doing nothing in silence. A SEAM may stay empty (a test's or a tool's way in, with a default
// its callers give when it is empty); whoever calls it tests it first.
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

// The type of an entry as its list gives it (the list's types may hold commas).
template <typename Type>
using ServiceType = Type;

// Tells the error console, the first time for each name, that the wiring entry of that name was
// called while empty, and gives false. Out of line and cold: a caller that keeps finding an
// entry empty pays a call and a look in a small table of the names already told.
[[gnu::cold]] bool ServiceEmpty(const char* name);

}  // namespace runner

// One entry of a list as a member of its struct, empty until it is filled.
#define SERVICE_MEMBER(name, ...) ::runner::ServiceType<__VA_ARGS__> name{};
// Leaves an entry of a list out.
#define SERVICE_SKIP(name, ...)
// One wiring entry of a list checked under its own name (in SERVICE_NEED_LIST).
#define SERVICE_NEED_ENTRY(name, ...) serviceCheck_.Need(serviceHooks_.name, #name);
// True when the wiring entry name of the struct object is filled, else reported (ServiceEmpty).
#define SERVICE_FILLED(object, name) \
    (static_cast<bool>((object).name) || ::runner::ServiceEmpty(#name))
// Calls the wiring entry name of the struct object with the arguments; an empty one is reported
// and gives the value-initialised result.
#define SERVICE_CALL(object, name, ...)                        \
    (SERVICE_FILLED(object, name) ? (object).name(__VA_ARGS__) \
                                  : decltype((object).name(__VA_ARGS__))())
// Checks every wiring entry of the list in the struct object into a ServiceCheck.
#define SERVICE_NEED_LIST(check, LIST, object)                 \
    do                                                         \
    {                                                          \
        ::runner::ServiceCheck& serviceCheck_ = (check);       \
        [[maybe_unused]] const auto& serviceHooks_ = (object); \
        LIST(SERVICE_NEED_ENTRY, SERVICE_SKIP)                 \
    } while (false)
