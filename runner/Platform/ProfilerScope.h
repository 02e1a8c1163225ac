// ProfilerScope: ends a profiler marker when a runner function or frame stage returns.
//
// The profiler installs its pop routine while profiling is on and removes it when profiling
// stops; with no routine installed a scope costs one test. Main thread only.
#pragma once

namespace runner
{

class ProfilerScope
{
public:
    using PopHook = void (*)();

    ProfilerScope() = default;
    ~ProfilerScope()
    {
        if (popHook_ != nullptr)
        {
            popHook_();
        }
    }

    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

    // Closes the innermost marker at the end of every scope while set; null turns that off.
    static void SetPopHook(PopHook hook) { popHook_ = hook; }

private:
    static inline PopHook popHook_ = nullptr;
};

}  // namespace runner
