#pragma once
// The language of a companion's texts: the one the program that started it chose (it passes
// N4VEX_LANGUAGE, "ja" or "en"), else the locale's as the program reads it. The catalogues are
// beside the companion in a build tree and under <datadir>/n4vex/translations once installed.

#include <filesystem>

#include "app/WindowSystem.h"

namespace n4::companion {

// The folder of the catalogues for a companion in folder companionDir.
std::filesystem::path CompanionTranslations(const std::filesystem::path& companionDir);

// Chooses the language (see above) for the running companion; its texts stay Japanese when
// the catalogue cannot be read.
void UseCompanionLanguage(const EnvironmentLookup& getenv);

}  // namespace n4::companion
