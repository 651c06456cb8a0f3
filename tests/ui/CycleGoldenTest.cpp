// The drawing cycle and the neighbourhood search on the bundled real catalogue, drawn into the
// real Qt pictures at a few fixed clock readings, pinned bit for bit: every pixel of the map,
// the globe, the zoom view and the search picture, the statistics report and the search report
// must hash to the values recorded in tests/data/cycle/golden.txt. Any change to what the
// cycle draws or reports, however small, fails here.
//
// N4VEX_WRITE_GOLDEN=1 rewrites the file from the current code (only for an intended change of
// the output). On a mismatch the pictures and texts are written to a temporary folder named
// in the failure message, for inspection.

#include <QDir>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/Catalogue.h"
#include "app/GlobeModel.h"
#include "control/Splash.h"
#include "control/Start.h"
#include "control/Tracking.h"
#include "ui/QtFixture.h"

namespace qttest {
namespace {

std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t h = 14695981039346656037ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t k = 0; k < size; ++k) h = (h ^ p[k]) * 1099511628211ull;
  return h;
}

std::string Hex(std::uint64_t v) {
  std::ostringstream out;
  out << std::hex << v;
  return out.str();
}

std::string ImageHash(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  std::uint64_t h = Fnv1a(nullptr, 0);
  for (int y = 0; y < image.height(); ++y)
    h = Fnv1a(image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4, h);
  return Hex(h) + " " + std::to_string(image.width()) + "x" + std::to_string(image.height());
}

std::string TextHash(const std::string& text) {
  return Hex(Fnv1a(text.data(), text.size())) + " " + std::to_string(text.size());
}

std::filesystem::path GoldenFile() { return std::filesystem::path(N4VEX_TEST_DATA) / "cycle" / "golden.txt"; }

class CycleGolden : public QtToolkitTest {
 protected:
  CycleGolden() : state_(std::make_unique<n4::ProgramState>()), s(*state_), clock({"2025/10/04", "21:00:00", 9 * 3600}) {
    const std::filesystem::path dir = ProjectData() / "workdir";
    EXPECT_FALSE(n4::LoadGlobeModel(s.globe, (dir / "planets2.csv").string()).has_value());
    s.catalogue = n4::LoadCatalogue((dir / "TLE_comp.txt").string());
    s.frames = n4::MeasurePictures(*kit);
    n4::OpenPanel(s.catalogue, *kit);
    for (int i = 1; i <= s.catalogue.count; ++i)
      if (s.catalogue.entries[i].name.rfind("ISS (ZARYA)", 0) == 0) kit->SetSelectedIndex("frmParameter", "cmbNeighborhood", i - 1);
    kit->SetChecked("frmParameter", "chkNeighborhood", true);
    kit->SetText("frmParameter", "txtNeighborhood", "5000");
  }

  // Records the outputs of the last cycle under a label.
  void Record(const std::string& label) {
    const std::pair<const char*, const char*> pictures[] = {
        {"frmTrace", "picMap"}, {"frmTrace", "pic3D"}, {"frm3DZoom", "pic3DZoom"}, {"frmSearch", "picSearch"}};
    for (const auto& [window, control] : pictures) {
      const QImage image = Drawing(window, control);
      const std::string key = label + "/" + control;
      got[key] = ImageHash(image);
      images[key] = image;
    }
    for (const auto& [window, control] : {std::pair{"frmSATData", "txtSATD"}, std::pair{"frmSearch", "txtSearch"}}) {
      const std::string key = label + "/" + control;
      texts[key] = kit->GetText(window, control);
      got[key] = TextHash(texts[key]);
    }
  }

  std::unique_ptr<n4::ProgramState> state_;
  n4::ProgramState& s;
  n4::FixedClock clock;
  std::map<std::string, std::string> got;
  std::map<std::string, QImage> images;
  std::map<std::string, std::string> texts;
};

TEST_F(CycleGolden, PicturesAndReportsStayBitForBit) {
  ASSERT_GT(s.catalogue.count, 10000);
  n4::TrackingStart(s, *kit, clock);
  kit->SetTimerEnabled("frmParameter", "tmrTrace", false);  // the test drives the cycles
  ASSERT_EQ(s.settings.searchEnabled, 1);
  Record("start");
  clock.Set({"2025/10/05", "3:17:41", 9 * 3600});
  n4::TrackingCycle(s, *kit, clock);
  Record("later");
  s.settings.tiltDeg = -45;
  kit->SetChecked("frmSearch", "chkFarNeer", false);
  clock.Set({"2025/10/14", "23:59:59", 9 * 3600});  // ten days past the epochs: drift, decay
  n4::TrackingCycle(s, *kit, clock);
  Record("tilted");
  kit->SetSelected("frmParameter", "optTLE(0)");  // "preset": discs
  s.settings.tiltDeg = 30;
  n4::TrackingCycle(s, *kit, clock);
  Record("preset");

  if (const char* write = std::getenv("N4VEX_WRITE_GOLDEN"); write != nullptr && std::string(write) == "1") {
    std::filesystem::create_directories(GoldenFile().parent_path());
    std::ofstream out(GoldenFile());
    for (const auto& [key, value] : got) out << key << " " << value << "\n";
    GTEST_SKIP() << "wrote " << GoldenFile();
  }

  std::map<std::string, std::string> want;
  std::ifstream in(GoldenFile());
  ASSERT_TRUE(in) << GoldenFile();
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    if (space != std::string::npos) want[line.substr(0, space)] = line.substr(space + 1);
  }
  if (got == want) return;
  const std::filesystem::path dump = std::filesystem::temp_directory_path() / "n4vex-cycle-golden";
  std::filesystem::create_directories(dump);
  for (const auto& [key, image] : images) {
    std::string name = key;
    std::replace(name.begin(), name.end(), '/', '-');
    image.save(QString::fromStdString((dump / (name + ".png")).string()));
  }
  for (const auto& [key, text] : texts) {
    std::string name = key;
    std::replace(name.begin(), name.end(), '/', '-');
    std::ofstream(dump / (name + ".txt"), std::ios::binary) << text;
  }
  for (const auto& [key, value] : want) EXPECT_EQ(got[key], value) << key << " (outputs in " << dump << ")";
  EXPECT_EQ(got.size(), want.size());
}

}  // namespace
}  // namespace qttest
