/*
 * Reads and changes the orbit model and rotation held in the settings, without touching windows or
 * files. The menu shows the rotation in force, from Rotation(), while ApplyModelChoice compares
 * and writes the stored earthRotation, and its result tells the caller what to refresh and save.
 */
#include "control/ModelChoice.h"

#include "app/Language.h"
#include "ui/Names.h"

namespace n4 {

std::vector<ui::MenuItem> ModelMenuItems(const Settings& s) {
  const bool sgp4 = s.model == OrbitModelKind::Sgp4;
  const bool trueRotation = s.Rotation() == EarthRotation::True;
  return {
      {ui::kKeplerItem, Tr("軌道ﾓﾃﾞﾙ: ｹﾌﾟﾗｰ"), "model", !sgp4, true},
      {ui::kSgp4Item, Tr("軌道ﾓﾃﾞﾙ: SGP4"), "model", sgp4, true},
      {ui::kModelRotationItem, Tr("地球の自転: ﾓﾃﾞﾙ"), "rotation", !trueRotation, !sgp4},
      {ui::kTrueRotationItem, Tr("地球の自転: 実際"), "rotation", trueRotation, !sgp4},
  };
}

ModelChoiceChange ApplyModelChoice(Settings& s, const std::string& item) {
  const auto model = [&s](OrbitModelKind kind) {
    if (s.model == kind) return ModelChoiceChange::None;
    s.model = kind;
    return ModelChoiceChange::Model;
  };
  const auto rotation = [&s](EarthRotation turn) {
    // Under SGP4 this refuses even a different rotation, leaving the stored one intact: True
    // chosen with Kepler is still there after switching to SGP4 and back.
    if (s.model == OrbitModelKind::Sgp4 || s.earthRotation == turn) return ModelChoiceChange::None;
    s.earthRotation = turn;
    return ModelChoiceChange::Rotation;
  };
  if (item == ui::kKeplerItem) return model(OrbitModelKind::Kepler);
  if (item == ui::kSgp4Item) return model(OrbitModelKind::Sgp4);
  if (item == ui::kModelRotationItem) return rotation(EarthRotation::Model);
  if (item == ui::kTrueRotationItem) return rotation(EarthRotation::True);
  return ModelChoiceChange::None;
}

std::string ModelTitleMark(const Settings& s) {
  if (s.model == OrbitModelKind::Sgp4) return "  [SGP4]";  // the true rotation goes with it
  return s.earthRotation == EarthRotation::True ? "  [true rotation]" : "";
}

}  // namespace n4
