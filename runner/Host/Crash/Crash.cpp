/*
 * Prepares at install time what a fatal signal will need, then turns such a signal into console
 * text, an optional report file and exit code 1. InstallCrashHandler fills the global path, id and
 * flags before it registers CrashHandler, which reads them without locks. The handler claims
 * g_handling, prints the notice, calls WriteReport when a report was asked for and ends in _exit.
 * The text helpers all end in WriteAll, which calls write directly, so no output waits in a stdio
 * buffer.
 */
#include "Host/Crash/Crash.h"

#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace runner::host
{

namespace
{

// InstallCrashHandler uses this list both for the signal mask and for registration. A signal added
// here also needs a case in SignalName, or the report calls it just "signal".
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kAltStackSize = 64 * 1024;
constexpr int kMaxBacktrace = 128;

// Handler state, filled at install time and only read by the handler.
char g_reportPath[4096] = {};
// Holds the 36 characters of a UUID and the terminator; the copy at install time does not check
// the length, so a longer id needs a larger array.
char g_uuid[40] = {};
bool g_writeReport = false;
bool g_fullReport = false;
// Atomic because SetCrashFrameWriter may replace it while another thread is already in the
// handler. Null means there is no chain to print.
std::atomic<CrashFrameWriter> g_frameWriter{nullptr};
// The thread id of the thread handling a crash, 0 while none is.
std::atomic<long> g_handling{0};
// Static storage keeps this stack valid for as long as the handlers stay registered.
alignas(16) char g_altStack[kAltStackSize];

// ----------------------------------------------------------------------------------------------
// Async-signal-safe output

void WriteAll(int fd, const char* data, size_t length)
{
    // write may take only part of the data: of 10 bytes with 4 written, the next round sends 6
    // from data + 4. Any failure other than EINTR drops the rest silently.
    while (length > 0)
    {
        const ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return;
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
}

void WriteText(int fd, const char* text)
{
    WriteAll(fd, text, std::strlen(text));
}

// Hexadecimal digits of value, at least minDigits of them.
void WriteHex(int fd, uintptr_t value, int minDigits)
{
    // Two digits per byte, so 16 for a 64-bit value. They are collected lowest digit first and
    // reversed into out below.
    char digits[2 * sizeof(uintptr_t)] = {};
    int count = 0;
    // The body runs once even for 0, which therefore prints as "0" and not as nothing.
    do
    {
        digits[count++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0 && count < static_cast<int>(sizeof digits));
    // Padding goes behind the collected digits because the order is still reversed: value 11 with
    // minDigits 8 comes out as 0000000b.
    while (count < minDigits && count < static_cast<int>(sizeof digits))
    {
        digits[count++] = '0';
    }
    char out[sizeof digits] = {};
    for (int i = 0; i < count; ++i)
    {
        out[i] = digits[count - 1 - i];
    }
    WriteAll(fd, out, static_cast<size_t>(count));
}

void WriteDecimal(int fd, long value)
{
    // The longest 64-bit value takes 19 digits and a sign, so 24 characters are enough. Digits
    // fill the array from its end, which spares a reversal.
    char out[24] = {};
    int at = sizeof out;
    const bool negative = value < 0;
    // The negation is done unsigned because the smallest long has no positive counterpart and
    // negating it as a long would overflow.
    unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do
    {
        out[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
    {
        out[--at] = '-';
    }
    WriteAll(fd, out + at, sizeof out - static_cast<size_t>(at));
}

const char* SignalName(int sig)
{
    switch (sig)
    {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

// ----------------------------------------------------------------------------------------------
// The handler

void WriteMemoryMap(int fd)
{
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
    {
        return;
    }
    // The map is copied in pieces through a stack buffer, so its size does not matter and no heap
    // is needed.
    char chunk[4096];
    for (;;)
    {
        const ssize_t n = read(maps, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            break;
        }
        WriteAll(fd, chunk, static_cast<size_t>(n));
    }
    close(maps);
}

// Creates the report's folder and its missing parents (mode 0700); existing ones are fine.
void MakeReportFolders()
{
    char path[sizeof g_reportPath];
    // Works on a copy, since g_reportPath must stay whole for the open and the messages that
    // follow.
    std::memcpy(path, g_reportPath, sizeof path);
    // Starting at 1 skips a leading slash, which would otherwise leave an empty path. "/a/b/x.dmp"
    // makes "/a" and then "/a/b"; the file name has no slash after it and is not made a folder.
    for (size_t at = 1; path[at] != '\0'; ++at)
    {
        if (path[at] == '/')
        {
            path[at] = '\0';
            // The result is ignored: an existing folder is normal, and a real failure shows up
            // when the report is opened.
            mkdir(path, 0700);
            path[at] = '/';
        }
    }
}

void WriteReport(int sig, const siginfo_t* info)
{
    WriteText(2, "CreateMiniDump called...\n");
    WriteText(2, "minidump - ");
    WriteText(2, g_uuid);
    WriteText(2, "\n");

    MakeReportFolders();
    // O_EXCL refuses a name that already exists and O_NOFOLLOW a symbolic link in its place, so no
    // existing file is overwritten.
    const int fd = open(g_reportPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        // Saved first because the writes below can change errno.
        const int error = errno;
        WriteText(1, "CreateFile ");
        WriteText(1, g_reportPath);
        WriteText(1, " failed. Error: ");
        WriteDecimal(1, error);
        WriteText(1, " \n");
        return;
    }
    // The umask may have removed bits from the mode given to open; this sets exactly 0600.
    fchmod(fd, 0600);

    WriteText(fd, "Crash report ");
    WriteText(fd, g_uuid);
    WriteText(fd, "\nSignal: ");
    WriteText(fd, SignalName(sig));
    WriteText(fd, " (");
    WriteDecimal(fd, sig);
    WriteText(fd, "), code ");
    WriteDecimal(fd, info != nullptr ? info->si_code : 0);
    // Only a signal the kernel raised for a fault carries an address; a sent one carries the
    // sender's id in the same place.
    if (info != nullptr && info->si_code > 0)
    {
        WriteText(fd, "\nFault address: 0x");
        WriteHex(fd, reinterpret_cast<uintptr_t>(info->si_addr), 1);
    }
    else
    {
        WriteText(fd, "\nFault address: none (the signal was sent, not raised by a fault)");
    }
    WriteText(fd, "\n\nBacktrace:\n");
    void* frames[kMaxBacktrace] = {};
    const int count = backtrace(frames, kMaxBacktrace);
    // Writes the symbol lines straight to fd, where backtrace_symbols would allocate an array for
    // them.
    backtrace_symbols_fd(frames, count, fd);
    WriteText(fd, "\nCall frames:\n");
    // A single load makes the test and the call use the same pointer, even if the writer is
    // cleared in between.
    if (CrashFrameWriter writer = g_frameWriter.load())
    {
        writer(fd);
    }
    else
    {
        WriteText(fd, "(none recorded)\n");
    }
    if (g_fullReport)
    {
        WriteText(fd, "\nMemory map:\n");
        WriteMemoryMap(fd);
    }
    close(fd);

    WriteText(1, "Minidump created.\n");
    WriteText(1, "Minidump filepath is ");
    WriteText(1, g_reportPath);
    WriteText(1, ".\n");
}

void CrashHandler(int sig, siginfo_t* info, void*)
{
    // A crash while handling one ends the process at once; a crash of another thread meanwhile
    // waits for the first report to end the process.
    const long self = static_cast<long>(syscall(SYS_gettid));
    long idle = 0;
    // On failure the exchange stores the current owner's thread id in idle. Comparing it with self
    // then tells a crash inside this handler from one on another thread.
    if (!g_handling.compare_exchange_strong(idle, self))
    {
        if (idle == self)
        {
            _exit(1);
        }
        for (;;)
        {
            // pause returns after a signal handler has run, so it has to be repeated.
            pause();
        }
    }
    WriteText(1, "\n");
    WriteText(1, "Exception detected during headless!\n");
    WriteText(1, "KFL stack frame is!\n");
    if (CrashFrameWriter writer = g_frameWriter.load())
    {
        writer(1);
    }
    if (g_writeReport)
    {
        WriteReport(sig, info);
    }
    WriteText(2, "Exception happened code=");
    // This is the signal number, not si_code: SIGSEGV, 11 on Linux, prints as code=0000000b.
    WriteHex(2, static_cast<uintptr_t>(sig), 8);
    WriteText(2, " address=0x");
    WriteHex(2, info != nullptr ? reinterpret_cast<uintptr_t>(info->si_addr) : 0, 1);
    WriteText(2, "\n");
    // _exit skips atexit handlers, static destructors and stdio flushing, all of which could touch
    // state the crash has damaged.
    _exit(1);
}

}  // namespace

std::string CrashReportPath(std::string_view folder, std::string_view uuid)
{
    std::string path(folder);
    for (char& c : path)
    {
        if (c == '\\')
        {
            c = '/';
        }
    }
    // An empty folder gets no separator, which would make the path start at the root; the result
    // is then a bare relative file name.
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    path += uuid;
    path += ".dmp";
    return path;
}

Result<std::string> CreateRandomUuid()
{
    unsigned char bytes[16] = {};
    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return Error{std::string("crash: cannot open /dev/urandom: ") + std::strerror(errno)};
    }
    size_t got = 0;
    // A read may deliver fewer bytes than asked, so the loop continues at bytes + got until all 16
    // are there.
    while (got < sizeof bytes)
    {
        const ssize_t n = read(fd, bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            close(fd);
            return Error{"crash: short read from /dev/urandom"};
        }
        got += static_cast<size_t>(n);
    }
    close(fd);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    for (int i = 0; i < 16; ++i)
    {
        // The dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits: 32 digits and 4
        // dashes, 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
        {
            text += '-';
        }
        text += "0123456789abcdef"[bytes[i] >> 4];
        text += "0123456789abcdef"[bytes[i] & 0xF];
    }
    return text;
}

void WriteCrashText(int fd, const char* text)
{
    if (text != nullptr)
    {
        WriteText(fd, text);
    }
}

void WriteCrashDecimal(int fd, long value)
{
    WriteDecimal(fd, value);
}

void SetCrashFrameWriter(CrashFrameWriter writer)
{
    g_frameWriter.store(writer);
}

// The folder, UUID and path length are checked before any global changes, so those errors leave an
// earlier installation as it was. Errors from sigaltstack or sigaction come after the settings
// were replaced.
Result<std::string> InstallCrashHandler(const CrashSettings& settings)
{
    std::string path;
    if (settings.writeReport)
    {
        if (settings.folder.empty())
        {
            return Error{"crash: no folder for crash reports"};
        }
        auto uuid = CreateRandomUuid();
        if (!uuid)
        {
            return uuid.error();
        }
        path = CrashReportPath(settings.folder, *uuid);
        // Equality is refused too, because the terminator needs the last byte: the longest
        // accepted path has 4095 characters.
        if (path.size() >= sizeof g_reportPath)
        {
            return Error{"crash: report path too long: " + path};
        }
        std::memcpy(g_reportPath, path.c_str(), path.size() + 1);
        std::memcpy(g_uuid, uuid->c_str(), uuid->size() + 1);
    }
    g_writeReport = settings.writeReport;
    g_fullReport = settings.fullReport;

    // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
    void* warmUp[4] = {};
    backtrace(warmUp, 4);

    stack_t altStack = {};
    altStack.ss_sp = g_altStack;
    altStack.ss_size = sizeof g_altStack;
    if (sigaltstack(&altStack, nullptr) != 0)
    {
        return Error{std::string("crash: sigaltstack failed: ") + std::strerror(errno)};
    }

    struct sigaction action = {};
    action.sa_sigaction = CrashHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kCrashSignals)
    {
        // Blocks the listed signals on the handling thread while the handler runs, so a SIGABRT
        // sent meanwhile does not interrupt a half-written report.
        sigaddset(&action.sa_mask, sig);
    }
    for (int sig : kCrashSignals)
    {
        if (sigaction(sig, &action, nullptr) != 0)
        {
            return Error{std::string("crash: sigaction failed for ") + SignalName(sig) + ": " +
                         std::strerror(errno)};
        }
    }
    return path;
}

}  // namespace runner::host
