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
// The kind of thing the name stands for never changes:
//  - a symbolic link is followed (a chain of them too) and the file it ends at is replaced
//    as above, the link staying a link; a link to nothing yet makes the file it names;
//  - a named pipe or a character device (a terminal, /dev/null) is written into directly,
//    without a temporary file; a pipe waits for its reader, as a shell's redirection does;
//  - a name of one of the process's own descriptors (/dev/stdout, /dev/fd/N,
//    /proc/self/fd/N) is written into that descriptor, where it stands and as it was opened
//    (appending, if so);
//  - a directory, a socket or a block device is refused.
// On failure returns false, sets error to a one-line reason (the operating system's text,
// e.g. "Permission denied"), removes the temporary file and leaves the target untouched
// (a pipe or a device may have taken part of the bytes).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Writes all of bytes to the open descriptor fd, resuming after partial writes and signals;
// false with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes);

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
