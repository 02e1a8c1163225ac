/*
 * Formats a note into a fixed local buffer and hands it to the current sink, which must copy the
 * text to keep it.
 */
#include "Platform/EventNotes.h"

#include <cstdarg>
#include <cstdio>

namespace runner
{

void NoteEvent(int32_t category, const char* format, ...)
{
    const EventNoteSink sink = g_eventNoteSink;
    if (sink == nullptr)
    {
        return;
    }
    char text[kEventNoteTextLimit + 1] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    sink(category, text);
}

}  // namespace runner
