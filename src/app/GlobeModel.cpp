/*
 * Reads the globe's vertices and faces and checks them before the caller's tables receive any.
 * ReadModel fills a local model in file order and throws Malformed at the first broken rule;
 * LoadGlobeModel copies the model over only after the whole read has succeeded, and turns failures
 * into a message to show. Vertices come first because the face records are checked against their
 * count.
 */
#include "app/GlobeModel.h"

#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "app/Language.h"
#include "app/FieldReader.h"
#include "app/FileError.h"
#include "app/LenientNumber.h"

namespace n4 {

namespace {

// The file breaks the model format.
struct Malformed {};

// The next field as a number; a field that is not one breaks the format.
double ReadNumber(FieldReader& reader) {
  const NumberScan scan = ScanNumber(reader.Next());
  if (!scan.complete || !std::isfinite(scan.value)) throw Malformed{};
  return scan.value;
}

// A header's count field: a number that rounds to 0..700.
std::int16_t ReadCount(FieldReader& reader, double& stored) {
  stored = ReadNumber(reader);
  // Halves round to the even number in the default rounding mode: 700.5 gives 700 and passes, 701
  // fails. The limit keeps later row numbers inside the tables; stored keeps the unrounded value.
  const double count = std::nearbyint(stored);
  if (count < 0 || count > kMaxModelRows) throw Malformed{};
  return static_cast<std::int16_t>(count);
}

using Model = GlobeModel;

void ReadModel(FieldReader& reader, Model& model) {
  if (reader.AtEnd()) return;  // no field at all: the empty model

  model.vertexCount = ReadCount(reader, model.vertices[0][1]);
  model.vertices[0][2] = LenientNumber(reader.Next());  // read and ignored
  model.vertices[0][3] = LenientNumber(reader.Next());
  for (int row = 1; row <= model.vertexCount; ++row) {
    for (int column = 1; column <= 3; ++column) model.vertices[row][column] = ReadNumber(reader);
  }

  model.faceCount = ReadCount(reader, model.faces[0][1]);
  for (int column = 2; column <= 5; ++column) model.faces[0][column] = LenientNumber(reader.Next());
  for (int row = 1; row <= model.faceCount; ++row) {
    auto& face = model.faces[row];
    face[1] = ReadNumber(reader);
    if (face[1] != 3 && face[1] != 4) throw Malformed{};
    const int used = static_cast<int>(face[1]);
    for (int column = 2; column <= 5; ++column) {
      // With n = 3 the used vertices are in columns 2 to 4; at column 5, 4 > 3, so the field is
      // read without a check, which keeps the next record in step.
      if (column - 1 > used) {
        face[column] = LenientNumber(reader.Next());  // a triangle's fourth vertex: ignored
        continue;
      }
      face[column] = ReadNumber(reader);
      const double vertex = face[column];
      // Vertex numbers count from 0, so with 8 vertices 7 is the last allowed and 8 fails.
      if (vertex != std::floor(vertex) || vertex < 0 || vertex >= model.vertexCount) throw Malformed{};
    }
  }
}

}  // namespace

std::string GlobeModelFileMessage(int code) {
  return Tr("地球ﾓﾃﾞﾙ(planets2.csv)でｴﾗｰが発生しました。(ｺｰﾄﾞ %1)", {std::to_string(code)});
}

std::optional<std::string> LoadGlobeModel(GlobeModel& target, const std::filesystem::path& path) {
  // Cleared first, so that each failure return below leaves both counts at 0.
  target.vertexCount = 0;
  target.faceCount = 0;
  try {
    Model model;
    FieldReader reader = FieldReader::Open(path);
    ReadModel(reader, model);
    for (int row = 0; row <= model.vertexCount; ++row) {
      for (int column = 1; column <= 3; ++column) target.vertices[row][column] = model.vertices[row][column];
    }
    for (int row = 0; row <= model.faceCount; ++row) {
      for (int column = 1; column <= 5; ++column) target.faces[row][column] = model.faces[row][column];
    }
    target.vertexCount = model.vertexCount;
    target.faceCount = model.faceCount;
    return std::nullopt;
  } catch (const Malformed&) {
    return Tr(kGlobeModelMalformedMessage);
  } catch (const FileError& error) {
    if (error.code() == filecode::kFileNotFound) return Tr(kGlobeModelMissingMessage);
    // Running out of fields means a header or record was cut short, a format fault rather than a
    // read failure.
    if (error.code() == filecode::kPastEndOfFile) return Tr(kGlobeModelMalformedMessage);
    return GlobeModelFileMessage(error.code());
  } catch (const std::bad_alloc&) {
    return GlobeModelFileMessage(filecode::kOutOfMemory);
  }
}

}  // namespace n4
