// The log of a walk's steps: one line a step, written as each step ends and read back.
#pragma once

#include <string>

namespace roomwalk::detail
{

std::string OneLine(const std::string& text);

std::string Lines(const std::string& line);

}  // namespace roomwalk::detail
