#pragma once
// A private scratch folder for one fuzzing process: the readers under test open files by
// name, so each input is written to a file there first.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace n4::fuzz {

inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/n4fuzz-XXXXXX");
    if (!::mkdtemp(pattern.data())) std::abort();
    std::filesystem::path made(pattern);
    std::atexit([] { std::error_code ignored; std::filesystem::remove_all(ScratchDir(), ignored); });
    return made;
  }();
  return dir;
}

inline std::filesystem::path WriteScratch(const std::string& name, std::string_view bytes) {
  const std::filesystem::path file = ScratchDir() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
  return file;
}

// Splits an input at the first separator line: the part before it and the part after it
// (empty when there is no separator).
inline std::pair<std::string_view, std::string_view> SplitAt(std::string_view input, std::string_view separator) {
  const std::size_t at = input.find(separator);
  if (at == std::string_view::npos) return {input, {}};
  return {input.substr(0, at), input.substr(at + separator.size())};
}

}  // namespace n4::fuzz
