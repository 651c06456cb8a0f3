#pragma once
// The orbit model and the Earth's rotation, switched in the running program from the orbit
// window's context menu, shown in its title when they are not the defaults.
//
// With SGP4 the Earth turns by its true rotation whatever the rotation items say: the two
// items are then disabled and show the true rotation checked, and the user's own rotation
// choice is kept for when the Keplerian model is chosen again.

#include <string>
#include <vector>

#include "app/Settings.h"
#include "ui/Toolkit.h"

namespace n4 {

// What a choice in the menu changed.
enum class ModelChoiceChange { None, Model, Rotation };

// The menu's items for the settings: the two models, then the two rotations.
std::vector<ui::MenuItem> ModelMenuItems(const Settings& settings);

// Takes the chosen item into the settings. None for an item already in force, a rotation
// item while SGP4 is chosen, or a name that is no item of this menu.
ModelChoiceChange ApplyModelChoice(Settings& settings, const std::string& item);

// The orbit window's title mark of the choice: "  [SGP4]", "  [true rotation]", or nothing
// for the defaults.
std::string ModelTitleMark(const Settings& settings);

}  // namespace n4
