// Under the sanitizers every shared library a test program loads stays loaded until it ends.
//
// The GL driver and the EGL libraries are loaded by SDL when a window opens and unloaded again
// when it closes. LeakSanitizer looks at leaks only when the program ends, and it can name the
// library an allocation came from only while that library is still there: an unloaded one shows
// as an unknown module, which no suppression can match. Taking the place of the C library's
// dlclose keeps every library where it was, so the driver's own leaks can be told apart from ours.
#if defined(RUNNER_SANITIZE)

extern "C"
{
    // Named by the link (see CMakeLists.txt), so that this object is always part of a test program.
    int RunnerKeepLibrariesLoaded = 0;

    int dlclose(void*)
    {
        return 0;
    }

}  // extern "C"

#endif
