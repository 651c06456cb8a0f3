#pragma once
// Failures of the file layer, each with a fixed numeric code that the user sees in
// "ｴﾗｰが発生しました。(ｺｰﾄﾞ n)". The numbers are fixed so that a user who reports one can be
// understood: 53 is always "file not found", 70 "permission denied", and so on.

#include <stdexcept>
#include <string>

#include "app/Language.h"

namespace n4 {

namespace filecode {
constexpr int kOverflow = 6;          // a number read does not fit its 16-bit variable
constexpr int kOutOfMemory = 7;       // the file or its tables could not be held in memory
constexpr int kFileNotFound = 53;     // no file of that name
constexpr int kDeviceIo = 57;         // the operating system failed while reading
constexpr int kPastEndOfFile = 62;    // a read found no field left in the file
constexpr int kPermissionDenied = 70; // the file exists but may not be read
constexpr int kPathAccess = 75;       // the name is a directory or cannot be opened otherwise
}  // namespace filecode

class FileError : public std::runtime_error {
 public:
  explicit FileError(int code)
      : std::runtime_error("file layer error " + std::to_string(code)), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// The general message for a file-layer code: "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)".
inline std::string FileCodeMessage(int code) {
  return Tr("ｴﾗｰが発生しました。(ｺｰﾄﾞ %1)", {std::to_string(code)});
}

}  // namespace n4
