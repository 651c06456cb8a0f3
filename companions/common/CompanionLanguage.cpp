/*
 * Picks the language and catalogue folder for a companion, locating the folder from the running
 * executable's own path.
 */
#include "common/CompanionLanguage.h"

#include <string>
#include <system_error>

#include "app/Language.h"

namespace n4::companion {

std::filesystem::path CompanionTranslations(const std::filesystem::path& companionDir) {
  std::error_code ec;
  // With the error code, a missing folder gives false instead of an exception.
  if (std::filesystem::is_directory(companionDir / "translations", ec)) return companionDir / "translations";
  return (companionDir / N4VEX_COMPANION_TRANSLATIONS).lexically_normal();
}

void UseCompanionLanguage(const EnvironmentLookup& getenv) {
  const char* passed = getenv("N4VEX_LANGUAGE");
  // An unset variable is parsed as empty text; the locale decides when parsing yields no language.
  const Language language = ParseLanguage(passed ? passed : "").value_or(LanguageFromLocale(getenv));
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string error;
  if (!ec) UseLanguage(language, CompanionTranslations(self.parent_path()), error);
}

}  // namespace n4::companion
