// Defaults of AddressSanitizer for every program that links the embedded browser (built
// into them only under -fsanitize=address). Two reports concern the browser's own code,
// which we neither build nor call directly: leaks (it keeps allocations until exit on
// purpose) and new-delete-type-mismatch (Chromium deletes some objects through a base
// without a virtual destructor, seen when a QWebEnginePage is destroyed). The program
// carries them itself, so they hold however it is started (a test, an installed copy run
// with a cleared environment); ASAN_OPTIONS naming the same option still wins.

extern "C" const char* __asan_default_options();

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "detect_leaks=0:new_delete_type_mismatch=0";
}
