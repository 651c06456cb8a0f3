#pragma once
// What elsetget does with data it has fetched: install it as the catalogue, and start the
// program again.

#include <filesystem>
#include <string>
#include <string_view>

namespace n4::companion {

// Replaces directory/TLE_comp.txt by bytes. The catalogue in place is first saved as
// TLE_comp.txt.bak; the new one is then written atomically (a reader sees the old file or the
// whole new one) and so carries the modification time of now, which the program compares
// with the date of the newest element data. When the copy cannot be saved the catalogue is
// not replaced. False with a one-line reason on failure.
bool InstallCatalogue(const std::filesystem::path& directory, std::string_view bytes, std::string& error);

// True when path is absolute and names an existing regular file that may be executed.
bool IsExecutableFile(const std::filesystem::path& path);

// Starts program (argument vector: its own path only) directly, without a shell, in a session
// of its own so that it outlives this process, and does not wait for it. False with a reason
// when it could not be started.
bool StartDetached(const std::filesystem::path& program, std::string& error);

}  // namespace n4::companion
