// Pictures and markers of the Qt toolkit: drawable sizes, the persistent drawing, the
// background image, markers above the drawing, tooltips and pointer events.

#include <QDir>
#include <QFrame>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cmath>
#include <random>

#include "QtFixture.h"
#include "ui/qt/PictureFile.h"
#include "ui/qt/QtWindow.h"
#include "ui/RoundMark.h"

namespace qttest {
namespace {

using ui::Rgb;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 192, 0};

struct SizeRow {
  const char* name;
  const char* window;
  const char* picture;
  int width, height;  // drawable pixels, from the window designs at 15 twips a pixel
};

class PictureSize : public QtToolkitTest, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(PictureSize, DrawableSizeAndObjectName) {
  const SizeRow& row = GetParam();
  ui::Picture& pic = kit->Pic(row.window, row.picture);
  EXPECT_EQ(pic.PictureWidth(), row.width);
  EXPECT_EQ(pic.PictureHeight(), row.height);
  auto* canvas = Find<QWidget>(row.window, row.picture);
  ASSERT_NE(canvas, nullptr) << "no widget named " << row.picture;
  EXPECT_EQ(canvas->width(), row.width);
  EXPECT_EQ(canvas->height(), row.height);
  const QImage drawing = kit->PictureImage(row.window, row.picture);
  EXPECT_EQ(drawing.size(), QSize(row.width, row.height));
  // The frame around the drawable area holds it whole.
  auto* frame = qobject_cast<QFrame*>(canvas->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->contentsRect().contains(canvas->geometry())) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Designs, PictureSize,
                         ::testing::Values(SizeRow{"map", "frmTrace", "picMap", 605, 301},
                                           SizeRow{"globe", "frmTrace", "pic3D", 301, 301},
                                           SizeRow{"zoom", "frm3DZoom", "pic3DZoom", 197, 197},
                                           SizeRow{"search", "frmSearch", "picSearch", 301, 301},
                                           SizeRow{"logo", "frmLogo", "picLogo", 229, 197},
                                           SizeRow{"satellite", "frmTrace", "picSatellite", 229, 197}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(QtToolkitTest, ControlsCarryTheirDesignNames) {
  const std::pair<const char*, const char*> named[] = {
      {"frmParameter", "cmdStart"},      {"frmParameter", "txtLandmark(0)"}, {"frmParameter", "cmbNeighborhood"},
      {"frmParameter", "scrAV"},         {"frmParameter", "optWDT(2)"},      {"frmParameter", "fraNeighborhood"},
      {"frmTrace", "picMap"},            {"frmTrace", "shaMap(8)"},          {"frmTrace", "chkMonSize"},
      {"frmTrace", "lblInformation(4)"}, {"frmSATData", "txtSATD"},          {"frmSATData", "lblSATD"},
      {"frmSearch", "txtSearch"},        {"frmLogo", "shaCDWN"},             {"frmTLEDL", "cmdNo"},
  };
  for (const auto& [window, control] : named) {
    QWidget* w = Find<QWidget>(window, control);
    ASSERT_NE(w, nullptr) << window << "." << control;
    EXPECT_EQ(w, kit->ControlWidget(window, control)) << window << "." << control;
  }
  EXPECT_EQ(kit->WindowWidget("frmTrace")->objectName(), QStringLiteral("frmTrace"));
}

// A picture without a background image clears to white.
TEST_F(QtToolkitTest, ClearPictureWithoutImageLeavesWhite) {
  ui::Picture& pic = kit->Pic("frmTrace", "pic3D");
  pic.DrawLine(0, 0, 300, 300, kRed);
  pic.SetFillColour(kBlue);
  pic.DrawCircle(150, 150, 40, kRed);
  pic.ClearPicture();
  const QImage image = Drawing("frmTrace", "pic3D");
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(At(image, x, y), kWhite) << x << "," << y;
}

// The background image comes back pixel for pixel: a generated image whose every pixel
// differs from its neighbours, so a shift or a scaling would show.
TEST(QtPictureBackground, ClearPictureRestoresTheMapImage) {
  App();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage map(605, 301, QImage::Format_RGB32);
  for (int y = 0; y < 301; ++y)
    for (int x = 0; x < 605; ++x) map.setPixel(x, y, qRgb(x % 251, y % 241, (x * 7 + y * 13) % 256));
  ASSERT_TRUE(map.save(QDir(dir.path()).filePath("map.png")));
  ui::qt::QtToolkit kit(n4::WindowDesigns(), dir.path().toStdString());
  ui::Picture& pic = kit.Pic("frmTrace", "picMap");
  auto& canvas = dynamic_cast<ui::qt::Canvas&>(pic);
  EXPECT_EQ(canvas.Drawing(), map) << "the new picture shows the image";
  pic.DrawDot(10, 10, kRed);
  pic.DrawLine(0, 150, 604, 150, kBlue);
  pic.SetFillColour(kGreen);
  pic.DrawCircle(300, 100, 30, kRed);
  ASSERT_NE(canvas.Drawing(), map);
  pic.ClearPicture();
  EXPECT_EQ(canvas.Drawing(), map);
}

TEST_F(QtToolkitTest, ClearPictureRestoresTheProjectMap) {
  QImage map(QString::fromStdString((ProjectImages() / "map.png").string()));
  ASSERT_FALSE(map.isNull());
  map = map.convertToFormat(QImage::Format_RGB32);
  ui::Picture& pic = kit->Pic("frmTrace", "picMap");
  pic.DrawLine(0, 0, 604, 300, kRed);
  pic.ClearPicture();
  EXPECT_EQ(Drawing("frmTrace", "picMap"), map);
}

// Real coordinates go to the nearest whole pixel; halves go up (right, down).
struct DotRow {
  const char* name;
  double x, y;
  int px, py;
};

class DotRounding : public QtToolkitTest, public ::testing::WithParamInterface<DotRow> {};

TEST_P(DotRounding, DrawDotSetsExactlyOnePixel) {
  const DotRow& row = GetParam();
  ui::Picture& pic = kit->Pic("frmTrace", "pic3D");
  pic.ClearPicture();
  pic.DrawDot(row.x, row.y, kRed);
  const QImage image = Drawing("frmTrace", "pic3D");
  int changed = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (At(image, x, y) != kWhite) {
        ++changed;
        EXPECT_EQ(x, row.px);
        EXPECT_EQ(y, row.py);
        EXPECT_EQ(At(image, x, y), kRed);
      }
  EXPECT_EQ(changed, 1);
}

INSTANTIATE_TEST_SUITE_P(Coordinates, DotRounding,
                         ::testing::Values(DotRow{"whole", 10, 20, 10, 20}, DotRow{"below_half", 10.49, 20.2, 10, 20},
                                           DotRow{"above_half", 10.51, 20.7, 11, 21}, DotRow{"half", 10.5, 20.5, 11, 21},
                                           DotRow{"origin", 0, 0, 0, 0}, DotRow{"near_zero", -0.4, 0.3, 0, 0},
                                           DotRow{"last_pixel", 300.4, 299.6, 300, 300}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(QtToolkitTest, DrawDotOutsideThePictureDrawsNothing) {
  ui::Picture& pic = kit->Pic("frmTrace", "pic3D");
  pic.ClearPicture();
  const QImage before = Drawing("frmTrace", "pic3D");
  for (auto [x, y] : {std::pair{-0.6, 5.0}, {5.0, -1.0}, {300.5, 5.0}, {5.0, 301.0}, {1e300, 5.0},
                      {std::nan(""), 5.0}})
    pic.DrawDot(x, y, kRed);
  EXPECT_EQ(Drawing("frmTrace", "pic3D"), before);
}

TEST_F(QtToolkitTest, DrawLineIsOnePixelWide) {
  ui::Picture& pic = kit->Pic("frmTrace", "pic3D");
  pic.ClearPicture();
  pic.DrawLine(20, 40, 120, 40, kBlue);  // horizontal
  pic.DrawLine(200, 10, 200, 90, kRed);  // vertical
  const QImage image = Drawing("frmTrace", "pic3D");
  for (int x = 21; x < 120; ++x) {
    EXPECT_EQ(At(image, x, 40), kBlue) << x;
    EXPECT_EQ(At(image, x, 39), kWhite) << x;
    EXPECT_EQ(At(image, x, 41), kWhite) << x;
  }
  for (int y = 11; y < 90; ++y) {
    EXPECT_EQ(At(image, 200, y), kRed) << y;
    EXPECT_EQ(At(image, 199, y), kWhite) << y;
    EXPECT_EQ(At(image, 201, y), kWhite) << y;
  }
  // A diagonal line has one pixel per column.
  pic.ClearPicture();
  pic.DrawLine(10, 10, 110, 60, kRed);
  const QImage diagonal = Drawing("frmTrace", "pic3D");
  for (int x = 11; x < 110; ++x) {
    int inColumn = 0;
    for (int y = 0; y < diagonal.height(); ++y) inColumn += At(diagonal, x, y) == kRed;
    EXPECT_EQ(inColumn, 1) << x;
  }
}

TEST_F(QtToolkitTest, DrawCircleHasOutlineColourAndFillColour) {
  ui::Picture& pic = kit->Pic("frm3DZoom", "pic3DZoom");
  pic.ClearPicture();
  pic.SetFillColour(kGreen);
  pic.DrawCircle(100, 80, 20, kRed);
  const QImage image = Drawing("frm3DZoom", "pic3DZoom");
  EXPECT_EQ(At(image, 100, 80), kGreen) << "centre";
  EXPECT_EQ(At(image, 110, 85), kGreen) << "inside";
  // On each side the outline is met before the background.
  const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (auto [dx, dy] : steps) {
    bool outline = false;
    for (int k = 15; k <= 25; ++k) outline = outline || At(image, 100 + dx * k, 80 + dy * k) == kRed;
    EXPECT_TRUE(outline) << dx << "," << dy;
    EXPECT_EQ(At(image, 100 + dx * 23, 80 + dy * 23), kWhite) << dx << "," << dy;
  }
  // The fill colour holds until changed.
  pic.DrawCircle(40, 40, 5, kBlue);
  EXPECT_EQ(At(Drawing("frm3DZoom", "pic3DZoom"), 40, 40), kGreen);
}

// What drawing one disc after another, none left out, puts into `want`: the program's round
// mark for radii 0 to 400 (ui/RoundMark.h), the painter beyond.
void ReferenceDisc(QImage& want, QPainter& painter, double x, double y, double r, Rgb pen, Rgb fill) {
  if (r >= 0 && r <= 400) {
    const ui::PixelBuffer pixels{reinterpret_cast<std::uint32_t*>(want.bits()), want.width(), want.height(),
                                 want.bytesPerLine() / 4};
    ui::DrawRoundMark(pixels, x, y, r, qRgb(pen.r, pen.g, pen.b), qRgb(fill.r, fill.g, fill.b));
    return;
  }
  painter.setPen(QPen(QColor(pen.r, pen.g, pen.b), 0));
  painter.setBrush(QColor(fill.r, fill.g, fill.b));
  painter.drawEllipse(QPointF(x, y), r, r);
}

// Discs piled on one another in changing outline and fill colours, on the map with its
// background: the picture holds exactly what drawing every disc afresh, in order, gives.
TEST_F(QtToolkitTest, PiledDiscsGiveThePixelsOfEveryDiscDrawnInTurn) {
  ui::Picture& pic = kit->Pic("frmTrace", "picMap");
  pic.ClearPicture();
  QImage want = dynamic_cast<ui::qt::Canvas&>(pic).Drawing();
  QPainter painter(&want);
  painter.setRenderHint(QPainter::Antialiasing, false);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-3, 3);
  for (int k = 0; k < 4000; ++k) {
    // Mostly blue discs crowded on a short track, some red ones, some blue with a red fill and
    // a few large ones over the others.
    const Rgb pen = k % 13 == 0 ? kRed : kBlue;
    const Rgb fill = k % 17 == 0 ? kRed : pen;
    const double r = k % 100 == 0 ? 60 - k % 7 : 1 + k % 3;  // now and then a large one
    const double x = 100 + (k % 400) * 0.1 + jitter(random), y = 50 + (k % 300) * 0.05 + jitter(random);
    pic.SetFillColour(fill);
    pic.DrawCircle(x, y, r, pen);
    ReferenceDisc(want, painter, x, y, r, pen, fill);
  }
  painter.end();
  EXPECT_TRUE(dynamic_cast<ui::qt::Canvas&>(pic).Drawing() == want);
}

// A disc drawn by the painter as the pictures draw it, anywhere (off the picture, at whole, half
// and 1/128 pixels) and of any radius the pictures use, sets every pixel whose centre lies within
// r - 2 of its centre and none whose centre lies beyond r + 2: what leaving out discs inside
// larger ones, or out of reach of the picture, rests on.
TEST(QtPainterDisc, StaysWithinTwoPixelsOfItsCircle) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int k = 0; k < 300; ++k) {
    double r = k % 3 == 0 ? 3 * unit(random) : k % 3 == 1 ? 30 * unit(random) : 400 * unit(random);
    double x = -60 + 420 * unit(random), y = -60 + 420 * unit(random);
    if (k % 5 == 0) x = std::floor(x) + 0.5, y = std::floor(y);
    if (k % 7 == 0) x = std::floor(x * 128) / 128, r = std::floor(r * 128) / 128;
    QImage image(301, 301, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 255), 0));
    painter.setBrush(QColor(0, 0, 255));
    painter.drawEllipse(QPointF(x, y), r, r);
    painter.end();
    for (int py = 0; py < image.height(); ++py)
      for (int px = 0; px < image.width(); ++px) {
        const double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
        const bool set = At(image, px, py) == kBlue;
        if (d <= r - 2 || d > r + 2) {
          ASSERT_EQ(set, d <= r - 2) << k << ": " << px << "," << py << " disc " << x << "," << y << " r " << r;
        }
      }
  }
}

// Runs of one-colour discs, some inside others or covering the whole picture, broken by dots,
// lines and other colours: the picture holds exactly what drawing every disc in turn gives.
struct DiscRun {
  const char* name;
  unsigned seed;
  double largeEvery;  // one disc in this many is large (30 to 400 pixels)
  double spread;      // centres from -spread to 301 + spread
  int breakEvery;     // a dot, a line or another colour after this many discs (0: never)
  bool hug = false;   // small discs crowd the rim of the last large disc, half in, half out
};

class OneColourDiscs : public QtToolkitTest, public ::testing::WithParamInterface<DiscRun> {};

TEST_P(OneColourDiscs, GiveThePixelsOfEveryDiscDrawnInTurn) {
  const DiscRun& run = GetParam();
  ui::Picture& pic = kit->Pic("frmSearch", "picSearch");
  pic.ClearPicture();
  QImage want = Drawing("frmSearch", "picSearch");
  QPainter painter(&want);
  painter.setRenderHint(QPainter::Antialiasing, false);
  std::mt19937 random(run.seed);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto disc = [&](double x, double y, double r, Rgb pen, Rgb fill) {
    pic.SetFillColour(fill);
    pic.DrawCircle(x, y, r, pen);
    ReferenceDisc(want, painter, x, y, r, pen, fill);
  };
  double hostX = 150, hostY = 150, hostR = 60;
  for (int k = 1; k <= 3000; ++k) {
    const bool large = unit(random) * run.largeEvery < 1;
    const double r0 = large ? 30 + 370 * unit(random) : (k % 4) * unit(random) + (k % 9 == 0 ? 0 : 0.5);
    double x = -run.spread + (301 + 2 * run.spread) * unit(random);
    double y = -run.spread + (301 + 2 * run.spread) * unit(random);
    if (run.hug && large) {
      x = 150 + 20 * unit(random), y = 150 + 20 * unit(random);
      hostX = x, hostY = y, hostR = std::min(r0, 120.0);
    } else if (run.hug) {
      const double angle = 2 * M_PI * unit(random), reach = hostR - r0 - 8 + 10 * unit(random);
      x = hostX + reach * std::cos(angle), y = hostY + reach * std::sin(angle);
    }
    const double r = run.hug && large ? hostR : r0;
    if (k % 5 == 0) x = std::floor(x) + 0.5;
    if (k % 6 == 0) y = std::floor(y * 128) / 128;
    disc(x, y, r, kBlue, kBlue);
    if (run.breakEvery == 0 || k % run.breakEvery != 0) continue;
    switch (k / run.breakEvery % 4) {
      case 0:
        pic.DrawDot(x + 2, y, kRed);
        if (x + 2.5 >= 0 && x + 2.5 < 301 && y + 0.5 >= 0 && y + 0.5 < 301)
          want.setPixel(static_cast<int>(std::floor(x + 2.5)), static_cast<int>(std::floor(y + 0.5)), qRgb(255, 0, 0));
        break;
      case 1:
        pic.DrawLine(x, y, x + 40, y + 9, kGreen);
        painter.setPen(QPen(QColor(0, 192, 0), 0));
        painter.drawLine(QPointF(x, y), QPointF(x + 40, y + 9));
        break;
      case 2:
        disc(x, y, r + 1, kRed, kRed);
        break;
      default:
        disc(x, y, r / 2, kRed, kBlue);
        break;
    }
  }
  painter.end();
  EXPECT_TRUE(Drawing("frmSearch", "picSearch") == want);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OneColourDiscs,
    ::testing::Values(DiscRun{"SmallOnesUnderPictureCoveringOnes", 3, 500, 0, 0},
                      DiscRun{"NestedAcrossTheEdges", 5, 20, 150, 0},
                      DiscRun{"OnlySmallOnes", 9, 1e9, 20, 0},
                      DiscRun{"BrokenByDotsLinesAndColours", 13, 40, 60, 7},
                      DiscRun{"CrowdingTheRimOfLargeOnes", 17, 300, 0, 0, true},
                      // Thousands of marks on one small spot, the crowd broken now and then.
                      DiscRun{"CrowdedOnOneSpot", 19, 1e9, -140, 0},
                      DiscRun{"CrowdedOnOneSpotBrokenByDotsLinesAndColours", 23, 1e9, -140, 11}),
    [](const auto& row) { return std::string(row.param.name); });

// Runs of marks and dots handed over at once leave the pixels of the same calls made one by
// one: colours changing between runs, marks off the picture or not finite, dots beyond the edge,
// and an empty run, after which a disc of another outline still takes the fill set before it.
TEST_F(QtToolkitTest, RunsOfMarksAndDotsDrawAsTheirSingleCalls) {
  ui::Picture& pic = kit->Pic("frmSearch", "picSearch");
  std::mt19937 random(29);
  std::uniform_real_distribution<double> at(-20, 320), radius(0, 4);
  const auto marks = [&](int n) {
    std::vector<ui::Mark> run;
    for (int k = 0; k < n; ++k) run.push_back({at(random), at(random), k % 50 == 0 ? 40 : radius(random)});
    run.push_back({std::nan(""), 10, 2});
    run.push_back({1e9, 10, 2});
    return run;
  };
  const auto dots = [&](int n) {
    std::vector<ui::Dot> run;
    for (int k = 0; k < n; ++k) run.push_back({at(random), at(random)});
    return run;
  };
  const std::vector<ui::Mark> blue = marks(400), red = marks(300), none;
  const std::vector<ui::Dot> green = dots(500);
  const auto scene = [&](bool atOnce) {
    pic.ClearPicture();
    pic.SetFillColour(kGreen);
    const auto drawMarks = [&](const std::vector<ui::Mark>& run, Rgb colour) {
      if (atOnce) return pic.DrawMarks(run, colour);
      for (const ui::Mark& m : run) {
        pic.SetFillColour(colour);
        pic.DrawCircle(m.x, m.y, m.r, colour);
      }
    };
    drawMarks(blue, kBlue);
    if (atOnce)
      pic.DrawDots(green, kGreen);
    else
      for (const ui::Dot& d : green) pic.DrawDot(d.x, d.y, kGreen);
    drawMarks(red, kRed);
    drawMarks(none, kGreen);       // the fill stays red
    pic.DrawCircle(150, 150, 3, kBlue);  // a blue outline round a red fill
    return Drawing("frmSearch", "picSearch");
  };
  const QImage oneByOne = scene(false);
  EXPECT_TRUE(scene(true) == oneByOne);
  EXPECT_EQ(oneByOne.pixel(150, 150), qRgb(255, 0, 0));
}

TEST_F(QtToolkitTest, DrawingPersistsAcrossRepaints) {
  ui::Picture& pic = kit->Pic("frmTrace", "pic3D");
  kit->ShowWindow("frmTrace");
  pic.DrawDot(5, 6, kRed);
  pic.RefreshPicture();
  kit->WindowWidget("frmTrace")->repaint();
  Pump();
  EXPECT_EQ(At(Drawing("frmTrace", "pic3D"), 5, 6), kRed);
  const QImage shown = kit->ControlWidget("frmTrace", "pic3D")->grab().toImage();
  EXPECT_EQ(At(shown, 5, 6), kRed) << "the widget shows the drawing";
}

// The fixed dotted lines lie above the drawing in the picture as shown.
TEST_F(QtToolkitTest, MapGridLinesAreDrawnAboveTheDrawing) {
  const QImage image = kit->PictureImage("frmTrace", "picMap");
  int blueOnEquator = 0, blueOnMeridian = 0;
  for (int x = 0; x < 605; ++x) blueOnEquator += At(image, x, 149) == kBlue;
  for (int y = 0; y < 301; ++y) blueOnMeridian += At(image, 303, y) == kBlue;
  EXPECT_GT(blueOnEquator, 605 / 4);
  EXPECT_LT(blueOnEquator, 605) << "dotted, not solid";
  EXPECT_GT(blueOnMeridian, 301 / 4);
  EXPECT_LT(blueOnMeridian, 301);
}

TEST_F(QtToolkitTest, MarkersStayAboveDrawingsAndSurviveClear) {
  ui::Picture& pic = kit->Pic("frmTrace", "pic3D");
  ui::Marker& marker = kit->Mark("frmTrace", "sha3D(0)");
  EXPECT_FALSE(marker.Visible()) << "hidden until placed";
  EXPECT_DOUBLE_EQ(marker.Width(), 5);
  EXPECT_DOUBLE_EQ(marker.Height(), 5);
  marker.PlaceMarker(100, 120);
  marker.ShowMarker(true);
  EXPECT_DOUBLE_EQ(marker.Left(), 100);
  EXPECT_DOUBLE_EQ(marker.Top(), 120);
  EXPECT_TRUE(marker.Visible());
  // Draw over the marker's place, then clear: the marker is neither covered nor erased.
  pic.SetFillColour(kBlue);
  pic.DrawCircle(102, 122, 10, kBlue);
  QImage shown = kit->ControlWidget("frmTrace", "pic3D")->grab().toImage();
  EXPECT_EQ(At(shown, 102, 122), kGreen) << "marker fill above the circle";
  EXPECT_EQ(At(shown, 110, 122), kBlue);
  pic.ClearPicture();
  shown = kit->ControlWidget("frmTrace", "pic3D")->grab().toImage();
  EXPECT_EQ(At(shown, 102, 122), kGreen);
  EXPECT_EQ(At(shown, 110, 122), kWhite);
  EXPECT_TRUE(marker.Visible());
  // The drawing itself never holds the marker.
  EXPECT_EQ(At(Drawing("frmTrace", "pic3D"), 102, 122), kWhite);

  marker.SetMarkerColour({255, 128, 0});
  EXPECT_EQ(marker.FillColour(), (Rgb{255, 128, 0}));
  EXPECT_TRUE(marker.Filled());
  shown = kit->ControlWidget("frmTrace", "pic3D")->grab().toImage();
  EXPECT_EQ(At(shown, 102, 122), (Rgb{255, 128, 0}));
  marker.ShowMarker(false);
  EXPECT_FALSE(marker.Visible());
  shown = kit->ControlWidget("frmTrace", "pic3D")->grab().toImage();
  EXPECT_EQ(At(shown, 102, 122), kWhite);
}

TEST_F(QtToolkitTest, CountdownMarkerHasItsDesignPlace) {
  ui::Marker& square = kit->Mark("frmLogo", "shaCDWN");
  EXPECT_DOUBLE_EQ(square.Left(), 16);
  EXPECT_DOUBLE_EQ(square.Top(), 176);
  EXPECT_DOUBLE_EQ(square.Width(), 9);
  EXPECT_DOUBLE_EQ(square.Height(), 9);
  EXPECT_FALSE(square.Filled());
  EXPECT_TRUE(square.Visible());
  square.PlaceMarker(square.Left() + 12, square.Top());
  EXPECT_EQ(Find<QWidget>("frmLogo", "shaCDWN")->pos(), QPoint(28, 176));
}

TEST_F(QtToolkitTest, ToolTipIsSetAndCleared) {
  ui::Picture& pic = kit->Pic("frmTrace", "picMap");
  QWidget* canvas = kit->ControlWidget("frmTrace", "picMap");
  pic.SetToolTip("HIMAWARI-8");
  EXPECT_EQ(pic.ToolTip(), "HIMAWARI-8");
  EXPECT_EQ(canvas->toolTip(), QStringLiteral("HIMAWARI-8"));
  pic.SetToolTip("");
  EXPECT_EQ(pic.ToolTip(), "");
  EXPECT_TRUE(canvas->toolTip().isEmpty());
}

TEST_F(QtToolkitTest, MouseMoveReportsPicturePixelsButtonAndShift) {
  QWidget* canvas = kit->ControlWidget("frmTrace", "picMap");
  QMouseEvent move(QEvent::MouseMove, QPointF(12.5, 30), canvas->mapToGlobal(QPointF(12.5, 30)), Qt::NoButton,
                   Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
  QCoreApplication::sendEvent(canvas, &move);
  ASSERT_EQ(Count("frmTrace", "picMap", ui::EventKind::MouseMove), 1);
  const ui::Event& e = events.back();
  EXPECT_DOUBLE_EQ(e.x, 12.5);
  EXPECT_DOUBLE_EQ(e.y, 30);
  EXPECT_EQ(e.button, 1);
  EXPECT_EQ(e.shift, 3) << "Shift 1 + Ctrl 2";
}

// On a small screen the windows are drawn at a scale below one: controls, fonts and pictures
// shrink together, while the program still reads places in twips and pictures in their own
// pixels (drawing, markers, the pointer and the saved file).
class ScaledWindows : public QtToolkitTest {
 protected:
  ScaledWindows() {
    ui::qt::DesignScale() = 0.75;
    kit = std::make_unique<ui::qt::QtToolkit>(n4::WindowDesigns(), ProjectImages());
    kit->SetEventSink([this](const ui::Event& e) { events.push_back(e); });
  }
  ~ScaledWindows() override {
    kit.reset();
    ui::qt::DesignScale() = 1;
  }
};

TEST_F(ScaledWindows, ShrinkOnTheScreenAndKeepTheirDesignUnits) {
  // 9375 twips are 625 design pixels, 469 pixels at the scale; read back in twips, to the
  // nearest pixel (20 twips at the scale).
  EXPECT_NEAR(kit->WindowWidth("frmTrace"), 9375, 20);
  // 8040, 9000, 975 x 375 twips: 536, 600, 65 x 25 design pixels.
  EXPECT_EQ(kit->ControlWidget("frmTrace", "cmdClose")->geometry(), QRect(402, 450, 49, 19));
  EXPECT_EQ(kit->ControlWidget("frmTrace", "cmdClose")->font().pixelSize(), 9);  // 9 points: 12 pixels at 1
  QWidget* canvas = kit->ControlWidget("frmTrace", "picMap");
  EXPECT_EQ(canvas->size(), QSize(454, 226));  // 605 x 301 picture pixels
  ui::Picture& map = kit->Pic("frmTrace", "picMap");
  EXPECT_EQ(map.PictureWidth(), 605);
  ui::Marker& mark = kit->Mark("frmTrace", "shaMap(0)");
  mark.PlaceMarker(400, 200);
  mark.ShowMarker(true);
  EXPECT_DOUBLE_EQ(mark.Left(), 400);
  EXPECT_EQ(dynamic_cast<QWidget&>(mark).pos(), QPoint(300, 150));
  QMouseEvent move(QEvent::MouseMove, QPointF(300, 150), canvas->mapToGlobal(QPointF(300, 150)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(canvas, &move);
  ASSERT_EQ(Count("frmTrace", "picMap", ui::EventKind::MouseMove), 1);
  EXPECT_DOUBLE_EQ(events.back().x, 400);
  EXPECT_DOUBLE_EQ(events.back().y, 200);
  // The saved picture holds the picture's own pixels.
  EXPECT_EQ(ui::qt::PictureOnScreen(*kit, "frmTrace", "picMap").size(), QSize(605, 301));
}

}  // namespace
}  // namespace qttest
