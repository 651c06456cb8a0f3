#pragma once
// Loading of the wireframe globe (planets2.csv) into the state's body model.
//
// The file is a sequence of comma-separated numeric fields; line breaks separate fields like
// commas, so a record may continue on the next line:
//   vertex header  3 fields: vertex count (0..700), two ignored fields
//   vertex records x, y, z (100 = one Earth radius), as many as the vertex count
//   face header    5 fields: face count (0..700), four ignored fields
//   face records   n (3 or 4), four vertex numbers counted from 0 (a triangle's fourth is ignored)
// A file that holds no field at all is an empty model (both counts 0). Fields after the last
// face are not read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/SharedState.h"

namespace n4 {

constexpr std::string_view kGlobeModelFileName = "planets2.csv";

constexpr std::string_view kGlobeModelMissingMessage = "地球ﾓﾃﾞﾙ(planets2.csv)が見つかりません。";
constexpr std::string_view kGlobeModelMalformedMessage = "地球ﾓﾃﾞﾙ(planets2.csv)の形式が不正です。";

// "地球ﾓﾃﾞﾙ(planets2.csv)でｴﾗｰが発生しました。(ｺｰﾄﾞ n)" for a file-layer code other than 53.
std::string GlobeModelFileMessage(int code);

// Reads the model into modelVertexCount/modelVertices and modelFaceCount/modelFaces (row 0
// the headers, rows 1..count the records). Returns the message to show when the file is
// missing, unreadable or breaks the format: then both counts are 0 and the tables are left
// as they were. The format is checked in full: counts 0..700, every used field a number,
// n exactly 3 or 4, used vertex numbers whole and within 0..vertex count - 1, no record cut
// short by the end of the file.
std::optional<std::string> LoadGlobeModel(SharedState& state, const std::filesystem::path& path);

}  // namespace n4
