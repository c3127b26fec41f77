// Built into every program of the sanitized build, so a test, the game it starts and a hand run all check alike.
extern "C" {

// The kill test plants a library into the game ahead of the sanitizer's runtime; that order is harmless here.
const char* __asan_default_options() { return "verify_asan_link_order=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// Font lookups keep their cache for the life of the program (the balance plot's labels).
const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
}
