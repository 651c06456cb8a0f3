#pragma once
// Output of the text files the program writes (reports): Japanese code page and a write
// that never leaves a half-written file under the final name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace n4 {

// Writes bytes to file, replacing a file of that name. The bytes go to a temporary file in
// the same directory (a short hidden name, so any name the file system takes can be
// written), are flushed to the disk (fsync) and the temporary file is then
// renamed over the target, so a reader sees either the old file or the whole new one.
// A replaced file keeps its permission bits; a new one gets 0666 less the umask.
// On failure returns false, sets error to a one-line reason (the operating system's text,
// e.g. "Permission denied"), removes the temporary file and leaves the target untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Converts UTF-8 text to the Japanese code page 932 (Shift_JIS with the Windows
// extensions). A character the code page cannot hold, or a byte that is not valid UTF-8,
// becomes "?" so that a report can still be saved. nullopt only when the system has no
// converter for code page 932.
std::optional<std::string> ToCp932(std::string_view utf8);

// Saves a report: the text in code page 932, written atomically as dir/name. On failure,
// error is "<name>: <reason>".
bool SaveReport(const std::filesystem::path& directory, const std::string& name, std::string_view utf8Text,
                std::string& error);

// Every lone LF and lone CR becomes CR LF; CR LF stays (text edited in a box may come back
// with either).
std::string NormaliseLineEnds(std::string_view text);

}  // namespace n4
