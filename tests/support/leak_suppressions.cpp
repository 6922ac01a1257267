// The font library keeps its configuration caches for the whole process; the
// leak checker is told not to report them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
