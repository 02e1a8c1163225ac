// The test process's own memory as the kernel counts it: what is resident now, and the peak
// since the last reset of the peak. A test reads them around what it measures (the runner runs
// inside the test process).
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace testmemory
{

// A "Vm...:" line of /proc/self/status in bytes; -1 when it cannot be read.
inline int64_t StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind(field + ":", 0) == 0)
        {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    return -1;
}

inline int64_t ResidentBytes()
{
    return StatusBytes("VmRSS");
}

// Starts the peak over from what is resident now; false when the kernel refuses.
inline bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

inline int64_t PeakBytes()
{
    return StatusBytes("VmHWM");
}

// Limits this process's address space to what it holds now and `headroom` bytes more; false when
// the size cannot be read or the kernel refuses. A test calls it in a child process of its own.
// A `liftable` limit keeps the hard limit where it was, so that the test can lift it again.
inline bool LimitAddressSpace(rlim_t headroom, bool liftable = false)
{
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        pages = std::fscanf(statm, "%ld", &pages) == 1 ? pages : 0;
        std::fclose(statm);
    }
    const rlim_t bytes = static_cast<rlim_t>(pages) * 4096 + headroom;
    rlimit was{};
    getrlimit(RLIMIT_AS, &was);
    const rlimit limit{bytes, liftable ? was.rlim_max : bytes};
    return pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace testmemory
