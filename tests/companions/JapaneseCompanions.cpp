// The companions' lines these tests compare are their Japanese ones. The program tells its
// companions the language it speaks (N4VEX_LANGUAGE); so do these tests, for every companion
// they start, whatever the locale they run under (the suite also runs under de_DE.UTF-8, where
// a companion left to the locale would speak English).

#include <cstdlib>

namespace {

const int kJapaneseCompanions = (setenv("N4VEX_LANGUAGE", "ja", 1), 0);

}  // namespace
