// JSON: script values, ds_maps and ds_lists to json-c values and back.
//
// Values map as follows. Out: reals to doubles, int32 to ints, int64 to ints when they lie from
// -2147483647 to 2147483646, else to doubles when a double holds them exactly, else to the string
// "@i64@<hex>$i64$"; strings to strings; bools to true or false; undefined and null pointers to
// null, other pointers to their "%p" text; arrays to arrays; structs to objects of their set,
// non-method members; values marked as nested ds_maps and ds_lists to objects and arrays. A
// container already being converted further up converts to nothing (null inside a container),
// so cycles end. In: null to a null pointer value, booleans and numbers to reals, strings to
// strings (the "@i64@" form back to int64), objects to structs of class "___struct___" or to new
// ds_maps, arrays to script arrays or to new ds_lists.
//
// The conversions that touch the map and list tables hold "DsMutex". json-c is a C library:
// nothing here lets an exception cross into it.
//
// Thread: main thread (map fills from other threads hold "DsMutex").
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>
#include <optional>
#include <string>

struct json_object;

namespace runner
{

class CDS_Map;
class VKObjectBase;
class CDS_List;

// The class name of structs made from JSON objects.
constexpr const char* kJsonStructClass = "___struct___";

// A new JSON value for value, or null (JSON null) when it converts to nothing. The caller owns
// it (json_object_put).
json_object* JSON_FromValue(const RValue* value);
// A new JSON object with a member per set property of the struct that is not a method.
json_object* Struct_ToJsonObject(VKObjectBase* structure);
// A new JSON object of the map's entries in its iteration order.
json_object* JSON_FromDsMap(const CDS_Map* map);
// The text json-c prints for a value (null prints "null").
std::string JSON_ToText(json_object* object);

// out := the value for a JSON null, boolean, number or string (what out held is not released).
void JSON_ScalarToValue(json_object* object, RValue* out);
// out := the value for any JSON value: objects become structs, arrays script arrays.
void JSON_ToValue(json_object* object, RValue* out);

// Adds the object's members to the map (a key already there keeps its value).
void JSON_FillDsMap(json_object* object, CDS_Map* map);
// The handle of a new ds_map filled from the object.
int32_t JSON_ToNewDsMap(json_object* object);
// Appends the elements of the array (of its member named member when given) to the list.
void JSON_FillDsList(json_object* value, const char* member, CDS_List* list);
int32_t JSON_ToNewDsList(json_object* value, const char* member);

// A text whose arrays and objects nest deeper than this is refused as no JSON text: each array
// and object is a level (a value inside the innermost one is none).
constexpr int kJsonReadDepth = 10000;

// Parses text; null when it is no JSON text, or when its arrays and objects nest deeper than
// depth. Integers beyond 64 bits read as reals, and strings keep a "\u0000" and what follows it.
json_object* JSON_Parse(const char* text, int depth = kJsonReadDepth);

// The map's JSON text, or nothing when the map does not exist.
std::optional<std::string> File_MapToJSON(int32_t map);
// Parses text into the map (which must exist), or into a new map when map is below 0: the new
// map's handle; -1 for a parse error or after filling an existing map.
int32_t File_JSONToMap(const char* text, int32_t map);

// json_decode's reading of a text: wrapped as its rules say, parsed, and turned into a new map;
// its handle, or -1.
int32_t JSON_DecodeText(const char* text);

}  // namespace runner
