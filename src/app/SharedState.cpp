#include "app/SharedState.h"

namespace n4 {

SharedState::SharedState()
    : catalog(kMaxSatellites + 1),
      trackSet(kMaxSatellites + 1),
      foundName(kMaxSatellites + 1),
      foundData(6) {
  for (auto& column : foundData) column.fill(0.0);
}

SharedState& TheState() {
  static SharedState* state = new SharedState();  // released only when the process ends
  return *state;
}

}  // namespace n4
