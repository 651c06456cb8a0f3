// The globe wireframe: vertices turned into the view frame, faces facing away dropped, the
// others outlined on both 3-D pictures. The model here is a regular octahedron (vertices on
// the axes at 100 units, one Earth radius) with outward counter-clockwise faces.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "display/DisplayFixture.h"
#include "display/Wireframe.h"

namespace n4::testing_display {
namespace {

using fake::DrawOp;

class Wireframe : public DisplayTest {
 protected:
  void Vertex(double x, double y, double z) {
    const int k = ++s.globe.vertexCount;
    s.globe.vertices[k][1] = x, s.globe.vertices[k][2] = y, s.globe.vertices[k][3] = z;
  }
  // A face from 0-based vertex numbers; a triangle gets `fourth` in its unused fifth field.
  int Face(std::initializer_list<int> vertices, double fourth = 0) {
    const int f = ++s.globe.faceCount;
    s.globe.faces[f][1] = static_cast<double>(vertices.size());
    int col = 2;
    for (int v : vertices) s.globe.faces[f][col++] = v;
    if (vertices.size() == 3) s.globe.faces[f][5] = fourth;
    s.globe.faces[f][6] = -1;  // wframe must write it
    return f;
  }
  // Vertices 0..5: +x, -x, +y (north pole), -y, +z (lat 0 lon 0), -z (lon 180).
  void Octahedron() {
    Vertex(100, 0, 0), Vertex(-100, 0, 0), Vertex(0, 100, 0), Vertex(0, -100, 0), Vertex(0, 0, 100),
        Vertex(0, 0, -100);
    // Counter-clockwise seen from outside.
    Face({4, 0, 2}), Face({4, 2, 1}), Face({4, 1, 3}), Face({4, 3, 0});  // front (z > 0)
    Face({5, 2, 0}), Face({5, 1, 2}), Face({5, 3, 1}), Face({5, 0, 3});  // back (z < 0)
  }
  void Turn(double earthTurnDeg) { s.tracking.cycle.sky.earthTurnDeg = earthTurnDeg; }

  // Pixel of a model point (100 = one Earth radius) on pic3D.
  double GlobePx(double modelX) const { return 150.5 + modelX / 100 * 6378 * 150.5 / 45000; }
  double GlobePy(double modelY) const { return 150.5 - modelY / 100 * 6378 * 150.5 / 45000; }
};

bool HasEndpoint(const std::vector<DrawOp>& lines, double x, double y) {
  for (const DrawOp& op : lines)
    if ((std::abs(op.x - x) < 1e-9 && std::abs(op.y - y) < 1e-9) ||
        (std::abs(op.x2 - x) < 1e-9 && std::abs(op.y2 - y) < 1e-9))
      return true;
  return false;
}

TEST_F(Wireframe, FrontVertexAtTheCentreOnShownFacesOnly) {
  s.settings.tiltDeg = 0;
  Turn(0);
  Octahedron();
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(s.globe.faces[f][6], 0) << "front face " << f;
  for (int f = 5; f <= 8; ++f) EXPECT_EQ(s.globe.faces[f][6], 1) << "back face " << f;
  const auto globe = Globe().OpsOfKind(DrawOp::Line);
  const auto zoom = Zoom().OpsOfKind(DrawOp::Line);
  EXPECT_EQ(globe.size(), 12u);  // four triangles, three lines each
  EXPECT_EQ(zoom.size(), 12u);
  EXPECT_TRUE(HasEndpoint(globe, 150.5, 150.5));
  EXPECT_TRUE(HasEndpoint(zoom, 98.5, 98.5));
  for (const DrawOp& op : globe) EXPECT_EQ(op.colour, (ui::Rgb{128, 128, 128}));
}

TEST_F(Wireframe, NorthPoleRisesByCos30WithTheTilt) {
  s.settings.tiltDeg = 30;
  Turn(0);
  Octahedron();
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  // Faces round the north pole that face the viewer are shown.
  EXPECT_EQ(s.globe.faces[1][6], 0);
  EXPECT_EQ(s.globe.faces[2][6], 0);
  EXPECT_TRUE(HasEndpoint(Globe().OpsOfKind(DrawOp::Line), GlobePx(0), GlobePy(100 * std::cos(30 * kPi / 180))));
}

TEST_F(Wireframe, CentreVertexMovesEastToTheRightAsTheEarthTurns) {
  s.settings.tiltDeg = 0;
  Turn(10);
  Octahedron();
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  // (0, 0, 100) turned by 10 deg: x = 100 sin 10.
  EXPECT_TRUE(HasEndpoint(Globe().OpsOfKind(DrawOp::Line), GlobePx(100 * std::sin(10 * kPi / 180)), GlobePy(0)));
  EXPECT_GT(GlobePx(100 * std::sin(10 * kPi / 180)), 150.5);
}

TEST_F(Wireframe, EdgeOnAndDegenerateFacesAreShown) {
  s.settings.tiltDeg = 0;
  Turn(0);
  Vertex(0, 0, 100), Vertex(100, 0, 0), Vertex(0, 0, -100), Vertex(50, 0, 0);
  const int edgeOn = Face({0, 1, 2});     // in the plane y = 0: Nz = 0
  const int collinear = Face({0, 3, 1});  // three points on one line: N = 0
  const int repeated = Face({1, 1, 1});
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  EXPECT_EQ(s.globe.faces[edgeOn][6], 0);
  EXPECT_EQ(s.globe.faces[collinear][6], 0);
  EXPECT_EQ(s.globe.faces[repeated][6], 0);
  EXPECT_EQ(Globe().OpsOfKind(DrawOp::Line).size(), 9u);
}

TEST_F(Wireframe, TriangleDrawsThreeLinesQuadFourClosingThePolygon) {
  s.settings.tiltDeg = 0;
  Turn(0);
  Vertex(-50, -50, 100), Vertex(50, -50, 100), Vertex(50, 50, 100), Vertex(-50, 50, 100);
  Face({0, 1, 2}, 999);  // the unused fifth field of a triangle does not matter
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  auto lines = Globe().OpsOfKind(DrawOp::Line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[2].x2, lines[0].x);  // closed back to vertex 1
  EXPECT_DOUBLE_EQ(lines[2].y2, lines[0].y);

  Globe().ClearPicture(), Zoom().ClearPicture();
  s.globe.faceCount = 0;
  Face({0, 1, 2, 3});
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  lines = Globe().OpsOfKind(DrawOp::Line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_DOUBLE_EQ(lines[0].x, GlobePx(-50));
  EXPECT_DOUBLE_EQ(lines[0].y, GlobePy(-50));
  EXPECT_DOUBLE_EQ(lines[3].x, GlobePx(-50));  // from vertex 4 back to vertex 1
  EXPECT_DOUBLE_EQ(lines[3].y, GlobePy(50));
  EXPECT_DOUBLE_EQ(lines[3].x2, lines[0].x);
  EXPECT_DOUBLE_EQ(lines[3].y2, lines[0].y);
  EXPECT_EQ(Zoom().OpsOfKind(DrawOp::Line).size(), 4u);
}

TEST_F(Wireframe, EmptyModelDrawsNothing) {
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  EXPECT_TRUE(Globe().ops.empty());
  EXPECT_TRUE(Zoom().ops.empty());
}

TEST_F(Wireframe, FaceRecordOutsideTheModelIsSkipped) {
  s.settings.tiltDeg = 0;
  Turn(0);
  Vertex(-50, -50, 100), Vertex(50, -50, 100), Vertex(50, 50, 100);
  const int badVertex = Face({0, 1, 7});
  const int badSize = ++s.globe.faceCount;
  s.globe.faces[badSize][1] = 5;
  const int good = Face({0, 1, 2});
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  EXPECT_EQ(s.globe.faces[badVertex][6], 1);
  EXPECT_EQ(s.globe.faces[badSize][6], 1);
  EXPECT_EQ(s.globe.faces[good][6], 0);
  EXPECT_EQ(Globe().OpsOfKind(DrawOp::Line).size(), 3u);
}

}  // namespace
}  // namespace n4::testing_display
