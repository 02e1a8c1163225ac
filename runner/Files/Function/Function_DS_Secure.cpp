// The secure map built-ins: a map and what it nests saved as JSON behind this machine's
// signature, to a save file or into a buffer, and loaded back as a new map. A file or buffer
// whose signature is not this machine's gives -1 without a message. None of them takes
// "DsMutex": the JSON encoder holds it while it reads the map, and the decoder registers the
// new map through the map table.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/Function_DS_Internal.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Secure.h"
#include "Files/Support/Support_Json.h"

#include <span>
#include <string>
#include <vector>

namespace runner::dsfn
{

namespace
{

// The block of a map: this machine's signature, then the base64 of its JSON text ("{ }" for a
// handle that names no map).
std::string SecureBlockOf(int32_t map)
{
    const std::string json = File_MapToJSON(map).value_or("{ }");
    return DS_SecureBlock(DS_SecureSignature(), json);
}

// The handle of a new map read from a block, or -1 when the signature is not this machine's or
// the payload is no JSON text.
double MapFromBlock(std::string_view block)
{
    const std::optional<std::string> json = DS_SecurePayload(block, DS_SecureSignature());
    if (!json)
    {
        return -1.0;
    }
    return File_JSONToMap(json->c_str(), -1);
}

}  // namespace

void F_MapSecureSave(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    const int32_t map = GetArgInt32(args, 0);
    const char* name = GetArgString(args, 1);
    const std::string block = SecureBlockOf(map);
    const auto bytes = std::as_bytes(std::span(block.data(), block.size()));
    // A save that could not be written says so instead of answering success.
    if (!LoadSave_WriteSaveFile(name, bytes))
    {
        SetRealResult(result, -1.0);
    }
}

void F_MapSecureLoad(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    const char* name = GetArgString(args, 0);
    int size = 0;
    ManagedText text = LoadSave_ReadBundleFile(name, &size);
    if (!text)
    {
        text = LoadSave_ReadSaveFile(name, &size);
    }
    if (!text)
    {
        return;
    }
    SetRealResult(result, MapFromBlock(std::string_view(text.get(), size_t(size))));
}

void F_MapSecureLoadBuffer(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    IBuffer* buffer = Buffer_Get(GetArgInt32(args, 0));
    if (buffer == nullptr || buffer->Size() < int32_t(kSecureSignatureLength))
    {
        return;
    }
    // The header and then size - 80 bytes from the position on, as the buffer reads them.
    std::vector<char> block(size_t(buffer->Size()));
    const int32_t header = buffer->ReadBytes(block.data(), 1, int32_t(kSecureSignatureLength));
    if (header < int32_t(kSecureSignatureLength))
    {
        return;
    }
    const int32_t payload = buffer->ReadBytes(block.data() + kSecureSignatureLength, 1,
                                              buffer->Size() - int32_t(kSecureSignatureLength));
    SetRealResult(result, MapFromBlock(std::string_view(block.data(), size_t(header + payload))));
}

void F_MapSecureSaveBuffer(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    const int32_t map = GetArgInt32(args, 0);
    const int32_t id = GetArgInt32(args, 1);
    RValue text{};
    SetStringValue(&text, SecureBlockOf(map).c_str());
    // A buffer index that is not in use raises out of the write: the text is freed on the way.
    int32_t status = -1;
    try
    {
        status = Buffer_WriteValue(id, eBuffer_Text, &text);
    }
    catch (...)
    {
        FreeValue(&text);
        throw;
    }
    FreeValue(&text);
    SetRealResult(result, status);
}

}  // namespace runner::dsfn
