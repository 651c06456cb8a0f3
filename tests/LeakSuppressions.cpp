// Sanitizer builds only: leaks inside system libraries that Qt loads (fontconfig caches, Qt
// and D-Bus singletons) are not this project's and are kept out of the leak reports.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libQt6\nleak:libdbus\n";
}
