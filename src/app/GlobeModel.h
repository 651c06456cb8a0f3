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

#include <array>
#include <cstdint>
#include <vector>

namespace n4 {

constexpr std::string_view kGlobeModelFileName = "planets2.csv";

constexpr std::string_view kGlobeModelMissingMessage = "地球ﾓﾃﾞﾙ(planets2.csv)が見つかりません。";
constexpr std::string_view kGlobeModelMalformedMessage = "地球ﾓﾃﾞﾙ(planets2.csv)の形式が不正です。";

constexpr int kMaxModelRows = 700;  // globe model rows after the header row 0

// The wireframe globe: row 0 the file's header, rows 1..count the records. Vertex columns 1..3
// are x, y, z (100 = one Earth radius); face columns 1..5 are n and four vertex numbers as read.
struct GlobeModel {
  int vertexCount = 0;
  int faceCount = 0;
  std::vector<std::array<double, 4>> vertices = std::vector<std::array<double, 4>>(kMaxModelRows + 1);
  std::vector<std::array<double, 8>> faces = std::vector<std::array<double, 8>>(kMaxModelRows + 1);
};

// "地球ﾓﾃﾞﾙ(planets2.csv)でｴﾗｰが発生しました。(ｺｰﾄﾞ n)" for a file-layer code other than 53.
std::string GlobeModelFileMessage(int code);

// Reads the model into `model`. Returns the message to show when the file is missing,
// unreadable or breaks the format: then both counts are 0 and the tables are left as they were. The format is checked in full: counts 0..700, every used field a number,
// n exactly 3 or 4, used vertex numbers whole and within 0..vertex count - 1, no record cut
// short by the end of the file.
std::optional<std::string> LoadGlobeModel(GlobeModel& model, const std::filesystem::path& path);

}  // namespace n4
