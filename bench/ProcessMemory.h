// The process's own memory as the kernel counts it, for benchmarks that measure what a load
// holds: the resident size, its peak since the last reset, and the reset.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench
{

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when it is not there.
inline double StatusBytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
    {
        if (line.rfind(prefix, 0) == 0)
        {
            return std::atof(line.c_str() + prefix.size()) * 1024.0;
        }
    }
    return 0.0;
}

inline double ResidentBytes()
{
    return StatusBytes("VmRSS");
}

// The most the process has held resident since it started or since ResetPeakResident.
inline double PeakResidentBytes()
{
    return StatusBytes("VmHWM");
}

inline void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace bench
