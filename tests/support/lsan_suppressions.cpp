// Leak-check exceptions for sanitizer builds: fontconfig (reached through cairo and pango) keeps
// process-long caches that it never frees and that the leak checker reports at exit, and so does
// libdbus, which Qt's X11 platform opens when a screen is shown on a real display. Linked into
// every test program and the sanitized host program; the checker looks this symbol up by name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
