// Host/Dl over dlopen and libffi.
#include "Host/Dl/Dl.h"

#include <dlfcn.h>
#include <ffi.h>
#include <unistd.h>

#include <cerrno>

namespace runner::host
{

namespace
{

// Sizes the four arrays in callNative, so the count check there has to run before they are filled.
constexpr size_t kMaxNativeArguments = 16;

}  // namespace

void* openLibrary(const std::string& path, LibraryLoadFailure* failure)
{
    // A path without a '/' would make the loader search the system's folders.
    if (path.find('/') == std::string::npos)
    {
        if (failure != nullptr)
        {
            *failure = {ENOENT, "not a path: " + path};
        }
        return nullptr;
    }
    // dlerror keeps the last failure until it is read. Reading it here drops an older text, so the
    // one read after dlopen belongs to this load.
    dlerror();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr && failure != nullptr)
    {
        const char* text = dlerror();
        // dlopen reports only a text, so the code comes from a separate look at the path: ENOEXEC
        // when an entry is there but did not load, ENOENT otherwise.
        failure->code = access(path.c_str(), F_OK) == 0 ? ENOEXEC : ENOENT;
        failure->message = text != nullptr ? text : "";
    }
    return library;
}

void* findSymbol(void* library, const char* name)
{
    // A null handle must not reach dlsym: glibc defines RTLD_DEFAULT as null, and the lookup would
    // search the whole process instead of one library.
    if (library == nullptr || name == nullptr)
    {
        return nullptr;
    }
    return dlsym(library, name);
}

void closeLibrary(void* library)
{
    if (library != nullptr)
    {
        dlclose(library);
    }
}

NativeResult callNative(void* entry, std::span<const NativeArgument> arguments,
                        NativeResultKind resultKind)
{
    NativeResult result;
    if (entry == nullptr || arguments.size() > kMaxNativeArguments)
    {
        return result;
    }
    // libffi takes the address of each argument, not its value. For the arguments (2.5, p),
    // values[0] is &numbers[0] and values[1] is &addresses[1]. These arrays must outlive ffi_call,
    // and cif keeps a pointer to types as well.
    ffi_type* types[kMaxNativeArguments] = {};
    void* values[kMaxNativeArguments] = {};
    double numbers[kMaxNativeArguments] = {};
    const void* addresses[kMaxNativeArguments] = {};
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        if (arguments[i].pointer)
        {
            addresses[i] = arguments[i].address;
            types[i] = &ffi_type_pointer;
            values[i] = &addresses[i];
        }
        else
        {
            numbers[i] = arguments[i].number;
            types[i] = &ffi_type_double;
            values[i] = &numbers[i];
        }
    }
    ffi_type* returns = resultKind == NativeResultKind::Double    ? &ffi_type_double
                        : resultKind == NativeResultKind::Pointer ? &ffi_type_pointer
                                                                  : &ffi_type_void;
    ffi_cif cif;
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(arguments.size()), returns,
                     types) != FFI_OK)
    {
        return result;
    }
    // libffi writes a return value into at least a register's width.
    union
    {
        double number;
        void* pointer;
        ffi_arg word;
    } slot{};
    ffi_call(&cif, FFI_FN(entry), &slot, values);
    if (resultKind == NativeResultKind::Double)
    {
        result.number = slot.number;
    }
    else if (resultKind == NativeResultKind::Pointer)
    {
        result.pointer = slot.pointer;
    }
    return result;
}

}  // namespace runner::host
