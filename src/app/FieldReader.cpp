/*
 * Loads a whole file into memory, decodes it and hands it out one field at a time. System errors
 * are turned into FileError codes while loading; after that all work is on the text in memory. The
 * reading methods share a position and a flag that says whether it stands at the start of a line.
 * That flag separates an empty field after a comma, which counts, from a blank line, which does
 * not.
 */
#include "app/FieldReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "app/FileError.h"
#include "app/TextEncoding.h"

namespace n4 {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

int OpenErrorCode(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return filecode::kFileNotFound;
    case EACCES:
    case EPERM:
      return filecode::kPermissionDenied;
    case EIO:
      return filecode::kDeviceIo;
    default:
      return filecode::kPathAccess;
  }
}

// Closes the descriptor on every way out of Open.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FieldReader FieldReader::Open(const std::filesystem::path& path) { return FieldReader(ReadText(path)); }

std::string FieldReader::ReadText(const std::filesystem::path& path) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) throw FileError(OpenErrorCode(errno));
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) throw FileError(filecode::kDeviceIo);
  // A directory can be opened read-only without error, so it has to be turned away here, before
  // the read.
  if (S_ISDIR(info.st_mode)) throw FileError(filecode::kPathAccess);

  std::string bytes;
  try {
    // The size only saves regrowth; reading goes on until read returns 0, whatever fstat reported.
    if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        throw FileError(errno == EISDIR ? filecode::kPathAccess : filecode::kDeviceIo);
      }
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
  } catch (const std::bad_alloc&) {
    throw FileError(filecode::kOutOfMemory);
  }
  return DecodeFileText(std::move(bytes));
}

FieldReader::FieldReader(std::string text) : text_(std::move(text)) {}

void FieldReader::ConsumeLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

void FieldReader::SkipBlankLines() {
  // After a comma even a blank rest of line is a field, so nothing is skipped.
  if (!atLineStart_) return;
  for (;;) {
    std::size_t p = pos_;
    while (p < text_.size() && IsBlank(text_[p])) ++p;
    if (p == text_.size()) {  // blanks up to the end of the file
      pos_ = p;
      return;
    }
    if (!IsLineEnd(text_[p])) return;  // the line holds a field
    pos_ = p;
    ConsumeLineEnd();
  }
}

bool FieldReader::AtEnd() {
  SkipBlankLines();
  return atLineStart_ && pos_ >= text_.size();
}

std::string_view FieldReader::Next() {
  if (AtEnd()) throw FileError(filecode::kPastEndOfFile);
  const std::size_t size = text_.size();
  while (pos_ < size && IsBlank(text_[pos_])) ++pos_;
  fieldStart_ = pos_;

  std::string_view field;
  if (pos_ < size && text_[pos_] == '"') {
    // With "x,y"z,5 the field is x,y and the z is dropped. A missing closing quote ends the field
    // at the line end.
    const std::size_t begin = ++pos_;
    while (pos_ < size && text_[pos_] != '"' && !IsLineEnd(text_[pos_])) ++pos_;
    field = std::string_view(text_).substr(begin, pos_ - begin);
    // Drop the closing quote and anything after it up to the field's end.
    while (pos_ < size && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
  } else {
    const std::size_t begin = pos_;
    while (pos_ < size && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    field = std::string_view(text_).substr(begin, pos_ - begin);
  }

  // A comma promises another field: "a," at the end of the text clears the flag, so AtEnd stays
  // false and the next call gives an empty field.
  if (pos_ < size && text_[pos_] == ',') {
    ++pos_;
    atLineStart_ = false;
  } else {
    ConsumeLineEnd();
    atLineStart_ = true;
  }
  return field;
}

int FieldReader::Line() const {
  int line = 1;
  // The CR of a CR LF pair is passed over and its LF counted, so the pair makes one line.
  for (std::size_t k = 0; k < fieldStart_; ++k)
    if (text_[k] == '\n' || (text_[k] == '\r' && (k + 1 >= text_.size() || text_[k + 1] != '\n'))) ++line;
  return line;
}

}  // namespace n4
