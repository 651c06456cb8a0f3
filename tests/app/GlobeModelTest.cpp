// Loading of the globe body model from planets2.csv.

#include "app/GlobeModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFiles.h"

namespace n4 {
namespace {

using n4::testing::TempDir;

// Writes small model texts to a scratch file, has LoadGlobeModel read them into a GlobeModel, and
// checks the returned message and the tables. No message means success. LoadText's directory is
// gone when it returns, so the checks look at what the state itself holds. Row 0 of each table
// keeps the header, and records and fields count from 1, while faces number the vertices from 0:
// vertex 0 is in row 1. The tests go from good texts through the size limits to malformed texts
// and files that cannot be read.
std::optional<std::string> LoadText(GlobeModel& state, const std::string& text) {
  TempDir dir;
  return LoadGlobeModel(state, dir.Write(kGlobeModelFileName, text));
}

// An octahedron: the six points where the axes meet the globe (100 = one Earth radius) and
// its eight triangles, outward order; the last face is written as a quadrilateral record.
const std::string kOctahedron =
    "6,0,0\n"
    "0,0,100\n100,0,0\n0,0,-100\n-100,0,0\n0,100,0\n0,-100,0\n"
    "8,0,0,0,0\n"
    "3,0,1,4,0\n3,1,2,4,0\n3,2,3,4,0\n3,3,0,4,0\n"
    "3,1,0,5,0\n3,2,1,5,0\n3,3,2,5,0\n4,0,3,5,5\n";

TEST(LoadGlobeModel, ReadsHeadersAndRecords) {
  GlobeModel state;
  ASSERT_EQ(LoadText(state, kOctahedron), std::nullopt);
  EXPECT_EQ(state.vertexCount, 6);
  EXPECT_EQ(state.faceCount, 8);
  // The header's first field lands in row 0, so the first vertex record, 0,0,100, is row 1 with
  // its 100 in column 3.
  EXPECT_EQ(state.vertices[0][1], 6);
  EXPECT_EQ(state.vertices[1][3], 100);
  EXPECT_EQ(state.vertices[4][1], -100);
  EXPECT_EQ(state.vertices[6][2], -100);
  EXPECT_EQ(state.faces[0][1], 8);
  // Index 0 is filler that makes the array index equal the table column; the loop starts at 1.
  const double second[6] = {0, 3, 1, 2, 4, 0};
  const double last[6] = {0, 4, 0, 3, 5, 5};
  for (int column = 1; column <= 5; ++column) {
    EXPECT_EQ(state.faces[2][column], second[column]) << "column " << column;
    EXPECT_EQ(state.faces[8][column], last[column]) << "column " << column;
  }
}

TEST(LoadGlobeModel, ReadsByFieldsNotLines) {
  // The same model with its records broken and joined across lines at random places.
  const std::string scattered =
      "6,0\n0\n0,0\n100,100,0,0,0,0,-100\n-100\n0,0,0,100,0,0,-100,0,8,0,0,0,0,3,0,1,4\n0\n"
      "3,1,2,4,0,3,2,3,4,0,3,3,0,4,0,3,1,0,5,0,3,2,1,5,0,3,3,2,5,0\n4,0\n3,5,5";
  GlobeModel byLines, byFields;
  ASSERT_EQ(LoadText(byLines, kOctahedron), std::nullopt);
  ASSERT_EQ(LoadText(byFields, scattered), std::nullopt);
  // Stops the test here if no faces were read, since two empty tables would also match each other.
  ASSERT_EQ(byFields.faceCount, 8);
  for (int row = 0; row <= 6; ++row) {
    for (int column = 1; column <= 3; ++column) {
      EXPECT_EQ(byFields.vertices[row][column], byLines.vertices[row][column]) << row << "," << column;
    }
  }
  for (int row = 0; row <= 8; ++row) {
    for (int column = 1; column <= 5; ++column) {
      EXPECT_EQ(byFields.faces[row][column], byLines.faces[row][column]) << row << "," << column;
    }
  }
}

// A text without a single field is accepted, unlike one that stops within a header, such as "3,0",
// which is refused below.
TEST(LoadGlobeModel, EmptyFileIsAnEmptyModel) {
  for (const std::string text : {"", "\n\n", "  \r\n"}) {
    GlobeModel state;
    EXPECT_EQ(LoadText(state, text), std::nullopt);
    EXPECT_EQ(state.vertexCount, 0);
    EXPECT_EQ(state.faceCount, 0);
  }
}

// With a first field of 3 the last field is not used as a vertex number, so 99 passes though there
// are just vertices 0 to 2. A first field of 4 brings the check back.
TEST(LoadGlobeModel, TriangleFourthVertexIsNotChecked) {
  GlobeModel state;
  EXPECT_EQ(LoadText(state, "3,0,0\n0,0,100\n100,0,0\n0,100,0\n1,0,0,0,0\n3,0,1,2,99\n"), std::nullopt);
  EXPECT_EQ(state.faceCount, 1);
}

// 700 is the largest count accepted for both tables; the malformed rows below show 701 refused.
// The faces use 699, the highest number that 700 vertices allow.
TEST(LoadGlobeModel, SevenHundredRowsFit) {
  std::string text = "700,0,0\n";
  for (int k = 0; k < 700; ++k) text += "1,2,3\n";
  text += "700,0,0,0,0\n";
  for (int k = 0; k < 700; ++k) text += "4,0,1,698,699\n";
  GlobeModel state;
  EXPECT_EQ(LoadText(state, text), std::nullopt);
  EXPECT_EQ(state.vertexCount, 700);
  EXPECT_EQ(state.faceCount, 700);
  // The header takes row 0, so record 700 is in row 700 and the table needs 701 rows.
  EXPECT_EQ(state.faces[700][5], 699);
}

struct MalformedRow {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* label;
  std::string text;
};

// GoogleTest finds this through the type's namespace and prints the label instead of the object's
// raw bytes.
void PrintTo(const MalformedRow& row, std::ostream* os) { *os << row.label; }

class MalformedModel : public ::testing::TestWithParam<MalformedRow> {};

TEST_P(MalformedModel, IsRefusedWithAnEmptyModel) {
  GlobeModel state;
  // Without this first load, the zero counts below could just be the state's initial values
  // instead of proof that a refusal clears the old model.
  ASSERT_EQ(LoadText(state, kOctahedron), std::nullopt);  // a model loaded before
  EXPECT_EQ(LoadText(state, GetParam().text), std::string(kGlobeModelMalformedMessage));
  EXPECT_EQ(state.vertexCount, 0);
  EXPECT_EQ(state.faceCount, 0);
}

// Vertices 0 to 2 with no face header, so a row can add its own faces; used alone, it is the text
// that ends too early.
const std::string kTriangleVertices = "3,0,0\n0,0,100\n100,0,0\n0,100,0\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, MalformedModel,
    ::testing::Values(
        MalformedRow{"vertex_count_701", "701,0,0\n"},
        MalformedRow{"face_count_701", "0,0,0\n701,0,0,0,0\n"},
        MalformedRow{"negative_vertex_count", "-1,0,0\n0,0,0,0,0\n"},
        MalformedRow{"count_not_a_number", "many,0,0\n"},
        MalformedRow{"coordinate_not_a_number", "1,0,0\n0,north,0\n0,0,0,0,0\n"},
        MalformedRow{"empty_coordinate", "1,0,0\n0,,0\n0,0,0,0,0\n"},
        MalformedRow{"vertex_number_equal_to_count", kTriangleVertices + "1,0,0,0,0\n3,0,1,3,0\n"},
        MalformedRow{"negative_vertex_number", kTriangleVertices + "1,0,0,0,0\n3,0,-1,2,0\n"},
        MalformedRow{"fractional_vertex_number", kTriangleVertices + "1,0,0,0,0\n3,0,1.5,2,0\n"},
        MalformedRow{"fourth_vertex_of_quadrilateral_out_of_range", kTriangleVertices + "1,0,0,0,0\n4,0,1,2,3\n"},
        MalformedRow{"face_of_2_vertices", kTriangleVertices + "1,0,0,0,0\n2,0,1,2,0\n"},
        MalformedRow{"face_of_5_vertices", kTriangleVertices + "1,0,0,0,0\n5,0,1,2,0\n"},
        MalformedRow{"faces_without_vertices", "0,0,0\n1,0,0,0,0\n3,0,0,0,0\n"},
        MalformedRow{"ends_inside_the_vertex_header", "3,0\n"},
        MalformedRow{"ends_inside_the_vertices", "3,0,0\n0,0,100\n100,0\n"},
        MalformedRow{"ends_before_the_face_header", kTriangleVertices},
        MalformedRow{"ends_inside_the_faces", kTriangleVertices + "2,0,0,0,0\n3,0,1,2,0\n3,0,1\n"}),
    [](const ::testing::TestParamInfo<MalformedRow>& row) { return std::string(row.param.label); });

TEST(LoadGlobeModel, MissingFileHasItsOwnMessage) {
  TempDir dir;
  GlobeModel state;
  EXPECT_EQ(LoadGlobeModel(state, dir.path() / kGlobeModelFileName), std::string(kGlobeModelMissingMessage));
}

// The path exists but is no readable file, so the result is neither the missing nor the malformed
// message but one with a code.
TEST(LoadGlobeModel, DirectoryGivesTheFileCode) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / kGlobeModelFileName);
  GlobeModel state;
  EXPECT_EQ(LoadGlobeModel(state, dir.path() / kGlobeModelFileName),
            "地球ﾓﾃﾞﾙ(planets2.csv)でｴﾗｰが発生しました。(ｺｰﾄﾞ 75)");
}

}  // namespace
}  // namespace n4
