// The sanitizers' settings for the test programs of a sanitizer build; the
// ASAN_OPTIONS and UBSAN_OPTIONS of the environment still win.
//
// Leak checks stay on: the offscreen GUI tests leave no leak report from Qt or
// fontconfig (what those keep for the whole run is still reachable at exit), so
// a report is a leak of our own.
extern "C" {

const char* __asan_default_options() {
  return "detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1";
}

// Undefined behaviour already stops the program (-fno-sanitize-recover); the
// stack says where it happened.
const char* __ubsan_default_options() { return "print_stacktrace=1"; }

}
