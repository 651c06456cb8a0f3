#pragma once
// The batch mode: the start of tracking and the refresh ticks run through the same handlers
// as the windows, with the panel's and the search window's settings taken from the command
// line, then the reports and pictures saved to the files named there.

#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Environment.h"
#include "control/ProgramState.h"
#include "ui/Toolkit.h"

namespace n4 {

struct BatchIo {
  // Saves picture `control` of `window` as PNG to file; false with "<file>: <reason>".
  std::function<bool(const std::string& window, const std::string& control, const std::filesystem::path& file,
                     std::string& error)>
      savePicture;
  // The texts of the message boxes the toolkit was asked to show, in order; the batch mode
  // takes them out and prints them.
  std::vector<std::string>* messages = nullptr;
  std::ostream* out = &std::cout;  // the passes' CSV without a file to save it to
  std::ostream* err = nullptr;
};

// Exit status: 0 done, 1 a file could not be read or written (the message printed),
// 2 a setting refused (the program's own message printed).
int RunBatch(const CommandLine& options, ProgramState& state, ui::Toolkit& ui, const Environment& env,
             const BatchIo& io);

}  // namespace n4
