// Loading a full catalogue of 30000 records (TLE_comp.txt).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/Catalogue.h"

namespace {

// Real records (CelesTrak, 2025 day 276) whose names and catalogue numbers are varied.
struct Sample {
  std::string_view name;
  std::string_view line1;
  std::string_view line2;
};

// In both lines the catalogue number fills the five characters from index 2, the span that
// CatalogueText overwrites.
constexpr std::array<Sample, 4> kSamples{{
    {"ISS (ZARYA)", "1 25544U 98067A   25276.49892031  .00013095  00000+0  23997-3 0  9998",
     "2 25544  51.6325 130.2428 0001007 193.4972 166.5990 15.49648180531963"},
    {"HIMAWARI-8", "1 40267U 14060A   25276.52526639 -.00000275  00000+0  00000+0 0  9993",
     "2 40267   0.0156 188.8648 0000959 353.5198 159.8648  1.00273479 40179"},
    {"QPS-SAR-10 (WADATSUMI-I)", "1 64055U 25104A   25276.61820640  .00010737  00000+0  89768-3 0  9999",
     "2 64055  42.0041 250.8655 0008151 103.1666 257.0069 14.98440796 20892"},
    {"HIMAWARI-9", "1 41836U 16064A   25276.52526639 -.00000275  00000+0  00000+0 0  9992",
     "2 41836   0.0222 109.6381 0001418 101.0388 131.6814  1.00266235 32636"},
}};

std::string CatalogueText(int records) {
  std::string text;
  // A record takes 168 bytes: a 24-character name, two 69-character lines and three CR LF pairs.
  // Reserving 170 avoids regrowing the text.
  text.reserve(static_cast<std::size_t>(records) * 170);
  for (int k = 0; k < records; ++k) {
    const Sample& sample = kSamples[static_cast<std::size_t>(k) % kSamples.size()];
    // Stays at five digits, so the replacements below shift no column; k = 29999 gives 39999, and
    // numbers repeat only from k = 90000.
    std::string number = std::to_string(10000 + k % 90000);
    std::string line1(sample.line1);
    std::string line2(sample.line2);
    line1.replace(2, 5, number);
    line2.replace(2, 5, number);
    // At most 17 + 1 + 5 = 23 characters for 30000 records, so the resize to 24 pads and never
    // cuts the distinguishing index.
    std::string name = std::string(sample.name).substr(0, 17) + " " + std::to_string(k);
    name.resize(24, ' ');
    text += name + "\r\n" + line1 + "\r\n" + line2 + "\r\n";
  }
  return text;
}

// Owns a temporary directory holding the generated catalogue; both last as long as the object.
class CatalogueFile {
 public:
  CatalogueFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "n4vex-bench-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so pattern holds the real directory name only
    // after this call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    const std::string text = CatalogueText(30000);
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // anyone loads it.
    std::ofstream(path(), std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  ~CatalogueFile() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::filesystem::path path() const { return dir_ / n4::kCatalogueFileName; }

 private:
  std::filesystem::path dir_;
};

void BM_LoadCatalogue30000(benchmark::State& bench) {
  // Built before the loop, so generating and writing the file is not timed.
  const CatalogueFile file;
  auto state = std::make_unique<n4::Catalogue>();
  for (auto _ : bench) {
    *state = n4::LoadCatalogue(file.path());
    benchmark::DoNotOptimize(state->count);
  }
  if (state->count != 30000) bench.SkipWithError("catalogue did not load in full");
  bench.SetItemsProcessed(bench.iterations() * 30000);
}
BENCHMARK(BM_LoadCatalogue30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
