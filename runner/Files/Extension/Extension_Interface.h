// The runner interface handed to native extensions: one table of function pointers whose order
// and signatures are a fixed calling interface for the libraries, and the runner functions that
// exist only to serve it.
//
// Libraries may call the buffer, map and event entries from their own threads; those take the
// runtime's locks. The value, struct and argument entries are for calls the runner makes.
#pragma once

#include <cstdint>

namespace runner
{

// A new map of count triples {const char* key, double number, const char* text or null} given
// as variadic arguments (the C form of DS_MapCreateFromPairs); its handle.
int32_t DS_MapCreateFromTriples(int count, ...);

}  // namespace runner
