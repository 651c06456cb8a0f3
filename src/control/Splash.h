#pragma once
// The splash countdown and the opening of the control panel.

#include "app/Environment.h"
#include "app/Catalogue.h"
#include "ui/Toolkit.h"

namespace n4 {

// One tick of tmrLogo (every second from start-up): nine moves of the countdown marker,
// then the update check and either the download prompt or the panel.
void SplashTick(int& logoTicks, const Catalogue& catalogue, ui::Toolkit& ui, const Environment& env);

// Fills the list of centre satellites with the catalogue names and shows the panel.
void OpenPanel(const Catalogue& catalogue, ui::Toolkit& ui);

}  // namespace n4
