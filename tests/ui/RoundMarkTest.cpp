// The program's round marks: their shapes at whole-pixel centres (drawn by hand after the usual
// aliased circles of radius 1, 2 and 3), the outline and the fill, the documented rule swept over
// centres and radii, and clipping at the picture's edges.

#include "ui/RoundMark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace ui {
namespace {

constexpr std::uint32_t kPaper = 0xffffffff, kOutline = 0xff0000ff, kFill = 0xffff0000, kGuard = 0x12345678;

// A picture of width x height inside a larger block: a guard of `margin` values on every side,
// so that a write outside the picture shows.
struct TestPicture {
  TestPicture(int w, int h, int guard = 3)
      : width(w), height(h), margin(guard), stride(w + 2 * guard),
        block(static_cast<std::size_t>(stride * (h + 2 * guard)), kGuard) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) At(x, y) = kPaper;
  }
  std::uint32_t& At(int x, int y) { return block[static_cast<std::size_t>((y + margin) * stride + x + margin)]; }
  PixelBuffer Buffer() { return {&At(0, 0), width, height, stride}; }
  // The picture as rows of '.' paper, 'O' outline, 'F' fill.
  std::string Art() {
    std::string out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) out += At(x, y) == kPaper ? '.' : At(x, y) == kOutline ? 'O' : 'F';
      out += '\n';
    }
    return out;
  }
  bool GuardIntact() const {
    int inside = 0;
    for (std::uint32_t v : block) inside += v == kGuard ? 0 : 1;
    return inside <= width * height;  // every value outside the picture still the guard's
  }
  int width, height, margin, stride;
  std::vector<std::uint32_t> block;
};

TEST(RoundMark, ShapesOfTheSmallMarks) {
  struct Row {
    const char* name;
    double r;
    std::uint32_t fill;
    const char* art;
  } const rows[] = {
      {"radius 1: a plus", 1, kOutline,
       ".......\n.......\n...O...\n..OOO..\n...O...\n.......\n.......\n"},
      {"radius 2: a square without corners", 2, kOutline,
       ".......\n..OOO..\n.OOOOO.\n.OOOOO.\n.OOOOO.\n..OOO..\n.......\n"},
      {"radius 3", 3, kOutline,
       "..OOO..\n.OOOOO.\nOOOOOOO\nOOOOOOO\nOOOOOOO\n.OOOOO.\n..OOO..\n"},
      {"radius 1 with its own fill: one pixel inside", 1, kFill,
       ".......\n.......\n...O...\n..OFO..\n...O...\n.......\n.......\n"},
      {"radius 3 with its own fill: a one-pixel outline", 3, kFill,
       "..OOO..\n.OFFFO.\nOFFFFFO\nOFFFFFO\nOFFFFFO\n.OFFFO.\n..OOO..\n"},
  };
  for (const Row& row : rows) {
    TestPicture pic(7, 7);
    DrawRoundMark(pic.Buffer(), 3, 3, row.r, kOutline, row.fill);
    EXPECT_EQ(pic.Art(), row.art) << row.name;
    EXPECT_TRUE(pic.GuardIntact()) << row.name;
  }
}

TEST(RoundMark, TinyMarksKeepTheirNearestPixelAndEmptyOnesSetNothing) {
  struct Row {
    const char* name;
    double x, y, r;
    const char* art;
  } const rows[] = {
      {"radius 0.1 between pixel centres: the nearest pixel", 1.4, 2.6, 0.1, "....\n....\n....\n.O..\n"},
      {"radius 0: nothing", 1, 1, 0, "....\n....\n....\n....\n"},
      {"negative radius: nothing", 1, 1, -2, "....\n....\n....\n....\n"},
      {"not a number: nothing", std::numeric_limits<double>::quiet_NaN(), 1, 2, "....\n....\n....\n....\n"},
      {"infinite radius: nothing", 1, 1, std::numeric_limits<double>::infinity(), "....\n....\n....\n....\n"},
      {"far away: nothing", 1e12, -1e12, 3, "....\n....\n....\n....\n"},
  };
  for (const Row& row : rows) {
    TestPicture pic(4, 4);
    DrawRoundMark(pic.Buffer(), row.x, row.y, row.r, kOutline, kOutline);
    EXPECT_EQ(pic.Art(), row.art) << row.name;
  }
}

// Every pixel of a large picture against the rule: within r + kMarkSlack of the centre, or the
// pixel the centre rounds to; and the fill exactly where all four neighbours are set.
TEST(RoundMark, SetsExactlyThePixelsOfTheRuleForAnyCentreAndRadius) {
  // Radii 1.2 and 2.2 reach exactly 1.5 and 2.5 pixels: from a centre between two pixels, the
  // outermost pixel then lies right on the reach.
  const double radii[] = {0.2, 0.5, 0.7, 1, 1.2, 1.5, 2, 2.2, 2.5, 3, 4, 4.25, 7.9, 12, 30.5};
  const double offsets[] = {0, 0.23, 0.46, 0.5, 0.69, 0.92};
  for (const std::uint32_t fill : {kFill, kOutline})  // with its own fill, and in one colour
  for (const double r : radii) {
    for (const double ox : offsets)
    for (const double oy : offsets) {
      const double x = 40 + ox, y = 40 - oy;
      TestPicture pic(81, 81);
      DrawRoundMark(pic.Buffer(), x, y, r, kOutline, fill);
      const auto in = [&](int i, int j) {
        return std::hypot(i - x, j - y) <= r + kMarkSlack || (i == std::floor(x + 0.5) && j == std::floor(y + 0.5));
      };
      for (int j = 0; j < 81; ++j)
        for (int i = 0; i < 81; ++i) {
          const std::uint32_t want = !in(i, j) ? kPaper
                                     : in(i - 1, j) && in(i + 1, j) && in(i, j - 1) && in(i, j + 1) ? fill
                                                                                                  : kOutline;
          ASSERT_EQ(pic.At(i, j), want) << "r " << r << " centre " << x << "," << y << " pixel " << i << "," << j;
        }
    }
  }
}

TEST(RoundMark, MarksOverTheEdgesSetOnlyPixelsOfThePicture) {
  struct Row {
    const char* name;
    double x, y, r;
  } const rows[] = {{"top left corner", 0, 0, 3},       {"beyond the right edge", 11.5, 4, 2.5},
                    {"below the bottom", 5, 10.2, 2},   {"covering the whole picture", 5, 4, 40},
                    {"just outside, left", -3.4, 4, 3}, {"just outside, above", 5, -3.4, 3},
                    {"tiny, just beyond the right edge", 10.3, 4, 0.1}, {"tiny, just beyond the left edge", -0.7, 4, 0.5}};
  for (const Row& row : rows)
    for (const std::uint32_t fill : {kFill, kOutline}) {
      TestPicture pic(10, 8);
      DrawRoundMark(pic.Buffer(), row.x, row.y, row.r, kOutline, fill);
      EXPECT_TRUE(pic.GuardIntact()) << row.name;
    }
  TestPicture whole(10, 8);
  DrawRoundMark(whole.Buffer(), 5, 4, 40, kOutline, kFill);
  std::string filled;
  for (int y = 0; y < 8; ++y) filled += "FFFFFFFFFF\n";
  EXPECT_EQ(whole.Art(), filled) << "a mark larger than the picture fills it";
}

}  // namespace
}  // namespace ui
