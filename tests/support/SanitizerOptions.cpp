// What the sanitizer build of the tests starts with; ASAN_OPTIONS from the environment are read
// after these and win where they name the same option.
//
// intercept_tls_get_addr=0: the leak check at exit walks each thread's dynamic TLS blocks as ASan
// recorded them, and with the GL driver's modules (Mesa, LLVM) loaded one recorded block can be
// stale, a garbage range whose walk kills the checker itself ("Tracer caught signal 11",
// "LeakSanitizer has encountered a fatal error") after the test has passed; which test meets it
// moves with the heap's layout. Without the interception those blocks are not leak roots, which
// could only add reports, never hide one.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
