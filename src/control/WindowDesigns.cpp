/*
 * Describes the program's nine windows as plain data: position, size, texts, fonts and starting
 * state of each control. Small helpers make a basic design and return changed copies of it, one
 * function for each window collects the results, and WindowDesigns keeps the finished set for each
 * language. Parents are listed ahead of their children, and a child's position counts from its
 * parent. Texts are translated while a design is built, so a set belongs to the language it was
 * built in. Control names must agree with those the handlers use, since the toolkit is asked for
 * controls by window and name.
 */
#include "control/WindowDesigns.h"

#include <map>

#include "app/Language.h"
#include "app/Settings.h"
#include "skyview/SkyPlot.h"
#include "ui/Names.h"

namespace n4 {
namespace {

using ui::Align;
using ui::Hold;
using ui::ControlDesign;
using ui::Kind;
using ui::Rgb;
using ui::WindowDesign;

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
const ui::Font kGothic8{"ＭＳ ゴシック", 8.25, false};
const ui::Font kGothic9Bold{"ＭＳ ゴシック", 9, true};
const ui::Font kPGothic8Bold{"ＭＳ Ｐゴシック", 8.25, true};
const ui::Font kNote{"ＭＳ Ｐゴシック", 7.5, false};

// A control at (left, top) with size (width, height), in twips relative to its parent.
ControlDesign C(Kind kind, std::string name, std::string parent, int left, int top, int width, int height,
                std::string caption = {}) {
  // An empty parent stands for the window itself. Fields not set here keep the defaults of
  // ControlDesign, and callers change the returned copy before adding it. For a text box the
  // caption is its first content.
  ControlDesign c;
  c.kind = kind;
  c.name = std::move(name);
  c.parent = std::move(parent);
  c.left = left, c.top = top, c.width = width, c.height = height;
  c.caption = std::move(caption);
  return c;
}

// Sizes are in twips here too: the panel's 3615 by 6630 is 241 by 442 pixels.
WindowDesign Window(std::string name, std::string caption, int left, int top, int width, int height) {
  WindowDesign w;
  w.name = std::move(name);
  w.caption = std::move(caption);
  w.left = left, w.top = top, w.width = width, w.height = height;
  return w;
}

// Like Checked, Holding and Default, this takes a copy and returns it changed, so the calls can be
// nested in whatever order reads best. The returned design must be used; the argument is not
// altered in place.
ControlDesign Tip(ControlDesign c, std::string tip) {
  c.toolTip = std::move(tip);
  return c;
}

ControlDesign Checked(ControlDesign c) {
  c.checked = true;
  return c;
}

// How the control follows a window the user enlarges (see ui::Hold).
ControlDesign Holding(ControlDesign c, Hold x, Hold y) {
  c.holdX = x, c.holdY = y;
  return c;
}

// Marks the button that the Enter key presses. No window below gives the mark to more than one
// button.
ControlDesign Default(ControlDesign c) {
  c.isDefault = true;
  return c;
}

// The outer size is in twips but the drawable size is in pixels, and the two must be changed
// together. The calls below leave 4 pixels for the border: 4575 / 15 = 305, less 4 gives 301.
ControlDesign Picture(std::string name, int left, int top, int width, int height, int drawW, int drawH,
                      std::string image = {}) {
  ControlDesign c = C(Kind::Picture, std::move(name), "", left, top, width, height);
  c.drawableWidth = drawW;
  c.drawableHeight = drawH;
  c.image = std::move(image);
  // A picture without an image starts as a white sheet; one with an image keeps the default
  // background.
  if (c.image.empty()) c.backColour = kWhite;
  return c;
}

// Reference marker k (0, 6, 7, 8): a solid rounded square with a black border, hidden until placed.
ControlDesign RefMarker(const std::string& base, int k, const std::string& picture, int sizeTwips) {
  // Indexed directly by k, so the blank entries 1 to 5 only hold the places between. A marker with
  // another number needs its colour entered here, and k must stay within 0 to 8.
  static const Rgb colours[9] = {{0, 192, 0}, {}, {}, {}, {}, {}, {255, 255, 0}, {255, 128, 0}, {255, 0, 0}};
  // The name takes the form base(k), such as shaMap(6). A size of 105 twips makes a marker of 7
  // pixels, 75 makes one of 5.
  ControlDesign c = C(Kind::Marker, base + "(" + std::to_string(k) + ")", picture, 0, 0, sizeTwips, sizeTwips);
  c.backColour = colours[k];
  c.borderColour = kBlack;
  c.visible = false;
  return c;
}

// The text box of a name search over the catalogue's names.
ControlDesign NameSearchBox(std::string name, std::string parent, int left, int top, int width) {
  // The caption doubles as the box's opening text and tells the user what to type.
  ControlDesign c = Tip(C(Kind::Text, std::move(name), std::move(parent), left, top, width, 270, Tr("検索衛星名(20文字以内)")),
                        Tr("検索する衛星名の文字列"));
  c.font = ui::Font{"ＭＳ Ｐゴシック", 9, false};
  return c;
}

ControlDesign Timer(std::string name, int intervalMs) {
  // A timer has no place or size on the window. It starts disabled, so setting the interval alone
  // makes nothing tick: Main switches on the splash timer and TrackingStart the refresh timer.
  ControlDesign c = C(Kind::Timer, std::move(name), "", 0, 0, 0, 0);
  c.interval = intervalMs;
  c.enabled = false;
  return c;
}

WindowDesign Parameter() {
  // The frames are stacked with 105 twips between them: the first ends at 120 + 615 = 735 and the
  // next begins at 840. Making a frame taller means moving all that stands below it, and the
  // window's height with it.
  WindowDesign w = Window(ui::kPanel, "N4 VEX", 285, 945, 3615, 6630);
  auto& v = w.controls;
  v.push_back(Tip(C(Kind::Frame, "fraTLE", "", 240, 120, 3135, 615, Tr("TLE(軌道要素)")),
                  Tr("ﾀﾞﾌﾞﾙｸﾘｯｸでﾌﾟﾘｾｯﾄ国産衛星の概要を表示")));
  v.push_back(Tip(C(Kind::Option, ui::kPresetOption, "fraTLE", 360, 240, 1215, 255, "preset"), Tr("ﾌﾟﾘｾｯﾄ国産衛星")));
  // Ticked at first, so tracking covers the whole catalogue until the user chooses the presets;
  // UpdateCycle reads the other option of the pair.
  v.push_back(Checked(Tip(C(Kind::Option, ui::kCompleteOption, "fraTLE", 1680, 240, 1215, 255, "complete"),
                          Tr("すべての登録衛星"))));
  v.push_back(C(Kind::Frame, "fraWDT", "", 240, 840, 3135, 615, Tr("監視時間間隔")));
  // One option for each interval, its number being the table index that IntervalOption expects.
  // The spacing gives room for three: a fourth would run from 2880 to 3615, past the frame's width
  // of 3135.
  for (int k = 0; k < static_cast<int>(n4::kIntervalsMs.size()); ++k) {
    // Whole seconds only, as the division drops the rest: 1500 ms would be shown as 1.
    const std::string caption = Tr("%1秒", {std::to_string(n4::kIntervalsMs[static_cast<std::size_t>(k)] / 1000)});
    ControlDesign option = C(Kind::Option, ui::IntervalOption(k), "fraWDT", 360 + 840 * k, 240, 735, 255, caption);
    v.push_back(k == n4::kDefaultIntervalOption ? Checked(option) : option);
  }
  v.push_back(C(Kind::Frame, "fraAV", "", 240, 1560, 3135, 735, Tr("赤道面傾斜角")));
  ControlDesign scr = C(Kind::ScrollBar, ui::kTiltBar, "fraAV", 240, 240, 2175, 255);
  // These limits are the range of tilts the user can choose, since TiltChange takes the bar's
  // value as it is.
  scr.minimum = -90, scr.maximum = 90, scr.smallChange = 5, scr.largeChange = 30, scr.value = n4::kDefaultTiltDeg;
  v.push_back(scr);
  // Its text comes from the same constant as the bar's value, so both agree before the first
  // change; afterwards TiltChange rewrites it.
  ControlDesign lblAV = Tip(C(Kind::Label, ui::kTiltLabel, "fraAV", 2520, 240, 375, 255, std::to_string(n4::kDefaultTiltDeg)), Tr("度"));
  lblAV.align = Align::Centre, lblAV.foreColour = kBlue, lblAV.transparent = true;
  v.push_back(lblAV);
  v.push_back(C(Kind::Frame, "fraLandmark", "", 240, 2400, 3135, 975, "landmark"));
  v.push_back(C(Kind::Label, "lblLandmark(0)", "fraLandmark", 480, 240, 975, 255, Tr("経度")));
  v.push_back(C(Kind::Label, "lblLandmark(1)", "fraLandmark", 1680, 240, 975, 255, Tr("緯度")));
  // The tip repeats the limits that ReadSettings enforces at the start, so a change of one needs a
  // change of the other. The same holds for the latitude and the search distance.
  ControlDesign lon = Tip(C(Kind::Text, ui::kLandmarkLonText, "fraLandmark", 480, 480, 975, 270, std::string(n4::kDefaultLandmarkLon)), Tr("-180～180度"));
  lon.align = Align::Right;
  v.push_back(lon);
  ControlDesign lat = Tip(C(Kind::Text, ui::kLandmarkLatText, "fraLandmark", 1680, 480, 975, 270, std::string(n4::kDefaultLandmarkLat)), Tr("-90～90度"));
  lat.align = Align::Right;
  v.push_back(lat);
  // Beside and below the landmark's boxes, in the frame's free room: the sky window's button
  // (usable while tracking) and the note that an edit made while tracking waits for the next
  // start.
  ControlDesign sky = Tip(C(Kind::Button, ui::kSkyButton, "fraLandmark", 2715, 240, 375, 510, Tr("空")),
                          Tr("天空図とﾊﾟｽ予報 (%1)", {ui::kSkyKey}));
  // The shortcut comes from the constant that is also put into the tip, so the key shown is the
  // key that works.
  sky.font = kPGothic8Bold, sky.shortcut = ui::kSkyKey, sky.enabled = false;
  v.push_back(sky);
  // Left of the longitude, in the frame's free room: the close approaches' button (usable
  // while tracking).
  ControlDesign approaches = Tip(C(Kind::Button, ui::kConjunctionButton, "fraLandmark", 75, 240, 375, 510, Tr("接")),
                                 Tr("接近解析 (%1)", {ui::kConjunctionKey}));
  // The button ends at 75 + 375 = 450, which leaves 30 twips before the longitude box at 480.
  approaches.font = kPGothic8Bold, approaches.shortcut = ui::kConjunctionKey, approaches.enabled = false;
  v.push_back(approaches);
  // Created without text. Its lower edge is at 765 + 195 = 960, just inside the frame's height of
  // 975, so there is no room for a second line.
  ControlDesign note = C(Kind::Label, ui::kLandmarkNote, "fraLandmark", 120, 765, 2895, 195);
  note.foreColour = kBlue, note.transparent = true, note.font = kNote;
  v.push_back(note);
  v.push_back(C(Kind::Frame, "fraNeighborhood", "", 240, 3480, 3135, 1935, Tr("近傍衛星")));
  v.push_back(Tip(C(Kind::Check, ui::kSearchCheck, "fraNeighborhood", 480, 240, 1095, 255, Tr("探索")), Tr("近傍衛星の探索")));
  ControlDesign dist = Tip(C(Kind::Text, ui::kSearchDistanceText, "fraNeighborhood", 1680, 240, 855, 270, std::string(n4::kDefaultSearchKm)),
                           Tr("中心衛星からの距離 (5000km以下)"));
  dist.align = Align::Right;
  v.push_back(dist);
  v.push_back(C(Kind::Label, "lblNeighborhood", "fraNeighborhood", 2640, 240, 255, 255, "km"));
  // TrackingStart adds one to the chosen row to get the centre's number, so the order in which the
  // rows are filled carries meaning.
  v.push_back(Tip(C(Kind::Combo, ui::kCentreList, "fraNeighborhood", 240, 600, 2655, 300), Tr("探索の中心となる衛星を選択")));
  v.push_back(NameSearchBox(ui::kNameSearchText, "fraNeighborhood", 240, 960, 2655));
  v.push_back(C(Kind::Button, ui::kNameSearchButton, "fraNeighborhood", 240, 1320, 2655, 375, "search"));
  v.push_back(C(Kind::Button, "cmdHelp", "", 360, 5520, 1335, 375, "help"));
  // Enter in one of the panel's boxes therefore starts tracking.
  v.push_back(Default(C(Kind::Button, ui::kStartButton, "", 1920, 5520, 1335, 375, "start")));
  v.push_back(C(Kind::Button, "cmdVersion", "", 360, 6000, 1335, 375, "version"));
  v.push_back(C(Kind::Button, "cmdQuit", "", 1920, 6000, 1335, 375, "quit"));
  // The interval belongs to the option ticked above. PrepareStartUp sets the same value again, and
  // IntervalOption changes it later.
  v.push_back(Timer(ui::kTraceTimer, n4::kIntervalsMs[n4::kDefaultIntervalOption]));
  return w;
}

WindowDesign Trace() {
  WindowDesign w = Window(ui::kOrbitWindow, "N4 VEX (orbit)", 5670, 480, 9375, 9615);
  auto& v = w.controls;
  // The drawable size of 605 by 301 is what the dotted lines below are laid out for, and
  // MeasurePictures reads the picture's size at start-up.
  ControlDesign map = Picture(ui::kMapPicture, 120, 120, 9135, 4575, 605, 301, "map.png");
  map.font = ui::Font{"ＭＳ Ｐゴシック", 8.25, true};
  v.push_back(map);
  for (int k : {0, 6, 7, 8}) v.push_back(RefMarker("shaMap", k, ui::kMapPicture, 105));
  // Positions in the map's pixels, not twips. The columns are the quarters of the width, 605 / 4 =
  // 151.25 giving 151, and the rows are 76 pixels apart; a map of another size needs new numbers.
  const double lineX[3] = {303, 151, 454}, lineY[3] = {149, 73, 225};
  for (int k = 0; k < 6; ++k) {
    ControlDesign line = C(Kind::Line, "linMap(" + std::to_string(k) + ")", ui::kMapPicture, 0, 0, 0, 0);
    // Numbers 0 to 2 are vertical lines over the full height, 3 to 5 horizontal ones over the full
    // width. Number 4, for example, takes lineY[1] and runs from 0 to 605 at height 73. The end
    // points place a line, so its ordinary position and size stay zero.
    if (k < 3)
      line.x1 = line.x2 = lineX[k], line.y1 = 0, line.y2 = 301;
    else
      line.y1 = line.y2 = lineY[k - 3], line.x1 = 0, line.x2 = 605;
    line.foreColour = kBlue;
    line.dotted = true;
    v.push_back(line);
  }
  ControlDesign globe = Picture(ui::kGlobePicture, 120, 4800, 4575, 4575, 301, 301);
  globe.font = ui::Font{"ＭＳ Ｐゴシック", 8.25, true};
  v.push_back(globe);
  // Smaller than on the map: 5 pixels instead of 7.
  for (int k : {0, 6, 7, 8}) v.push_back(RefMarker("sha3D", k, ui::kGlobePicture, 75));
  ControlDesign dt0 = C(Kind::Label, "lblDT(0)", "", 4920, 4800, 1695, 255, Tr("現在日時"));
  dt0.foreColour = Rgb{64, 64, 64}, dt0.transparent = true;
  v.push_back(dt0);
  ControlDesign dt1 = C(Kind::Label, "lblDT(1)", "", 6720, 4800, 2415, 255, "yyyy/mm/dd hh:mm:ss");
  dt1.foreColour = kBlack, dt1.transparent = true;
  v.push_back(dt1);
  // The catalogue's age at the clock, in the free strip under the clock (it moves nothing).
  ControlDesign age = C(Kind::Label, ui::kElementAgeLabel, "", 4920, 5100, 4215, 255, "");
  age.foreColour = Rgb{64, 64, 64}, age.transparent = true;
  v.push_back(age);
  ControlDesign sat = Picture("picSatellite", 5280, 5400, 3495, 3015, 229, 197, "satellite.png");
  v.push_back(sat);
  const int tops[5] = {1080, 1320, 1560, 1920, 2160};
  for (int k = 0; k < 5; ++k) {
    ControlDesign info = C(Kind::Label, "lblInformation(" + std::to_string(k) + ")", "picSatellite", 360, tops[k], 2655, 255);
    info.foreColour = kWhite, info.transparent = true;
    v.push_back(info);
  }
  v.push_back(Checked(Tip(C(Kind::Check, ui::kLayoutCheck, "", 5280, 8640, 2175, 255, "SXGA (1280x1024)"), Tr("SXGA対応の画面配置"))));
  // The opening caption fits a running timer; StopResume swaps it with "resume".
  v.push_back(C(Kind::Button, ui::kStopButton, "", 6840, 9000, 975, 375, "stop"));
  v.push_back(C(Kind::Button, ui::kCloseButton, "", 8040, 9000, 975, 375, "close"));
  return w;
}

WindowDesign Zoom() {
  // The window is just the picture with a margin of 120 twips on each side: 120 + 3015 + 120 =
  // 3255.
  WindowDesign w = Window(ui::kZoomWindow, "N4 VEX (3D zoom)", 11115, 5940, 3255, 3255);
  w.controls.push_back(Picture(ui::kZoomPicture, 120, 120, 3015, 3015, 197, 197));
  for (int k : {0, 6, 7, 8}) w.controls.push_back(RefMarker("sha3Z", k, ui::kZoomPicture, 105));
  return w;
}

WindowDesign Search() {
  WindowDesign w = Window(ui::kSearchWindow, "N4 VEX (search)", 2415, 1425, 4830, 8415);
  auto& v = w.controls;
  v.push_back(Picture(ui::kSearchPicture, 120, 120, 4575, 4575, 301, 301));
  // Enlarged by the user, the window gives the room to the report box; the picture keeps its
  // size and place, and what lies below the box keeps its place from the nearest edges.
  ControlDesign report = Holding(C(Kind::Text, ui::kReportText, "", 120, 4800, 4575, 2655), Hold::Both, Hold::Both);
  // The fixed-width font keeps the report's columns in line, and the scroll bars reach what does
  // not fit in the box.
  report.backColour = kWhite, report.multiLine = true, report.scrollBars = true, report.font = kGothic8;
  v.push_back(report);
  ControlDesign dt = Holding(C(Kind::Label, "lblDT", "", 360, 7560, 4095, 255, Tr("現在日時 　yyyy/mm/dd hh:mm:ss")),
                             Hold::Near, Hold::Far);
  dt.transparent = true, dt.font = kPGothic8Bold;
  v.push_back(dt);
  ControlDesign far = Holding(
      Checked(Tip(C(Kind::Check, ui::kPerspectiveCheck, "", 360, 7800, 1455, 255, Tr("遠近")), Tr("距離による遠近処理"))),
      Hold::Near, Hold::Far);
  far.font = kPGothic8Bold;
  v.push_back(far);
  ControlDesign style = Holding(Checked(Tip(C(Kind::Check, ui::kStyleCheck, "", 360, 8040, 1455, 255, Tr("衛星/観測者")),
                                            Tr("視点ｽﾀｲﾙ (未ﾁｪｯｸ=観測者, ﾁｪｯｸ=衛星)"))),
                                Hold::Near, Hold::Far);
  // Both boxes start ticked. SearchRefresh reads them before each scan, so a change shows at the
  // next refresh.
  style.font = kPGothic8Bold;
  v.push_back(style);
  // Holding to the far edges moves the buttons with the window's bottom right corner. Their names
  // also occur in other windows, so a name identifies a control only together with its window.
  v.push_back(Holding(C(Kind::Button, ui::kSaveButton, "", 2280, 7800, 1095, 375, "save"), Hold::Far, Hold::Far));
  v.push_back(
      Holding(Default(C(Kind::Button, ui::kCloseButton, "", 3480, 7800, 1095, 375, "close")), Hold::Far, Hold::Far));
  return w;
}

// The landmark's sky beside its pass list. The plot's cardinal points are labels on the
// picture, so a saved picture carries them.
WindowDesign Sky() {
  WindowDesign w = Window(ui::kSkyWindow, "N4 VEX (sky)", 10335, 5640, 9630, 5295);
  auto& v = w.controls;
  v.push_back(Tip(Picture(ui::kSkyPicture, 120, 120, 4575, 4575, 301, 301), Tr(skyview::kSkyPlotTip)));
  // Centred on the rim's top, right, bottom and left, 17 px squares.
  const struct {
    const char* name;
    const char* caption;
    int left, top;
  } points[] = {{"lblSkyPoint(0)", "北", 2123, 0},
                {"lblSkyPoint(1)", "東", 4290, 2123},
                {"lblSkyPoint(2)", "南", 2123, 4260},
                {"lblSkyPoint(3)", "西", 15, 2123}};
  // The positions count from the picture, the labels' parent. North and south start at 2123, and
  // 2123 plus half of 255 is about 2250 twips, or pixel 150, the middle of 0 to 300. East stands
  // on the right, as on a map.
  for (const auto& p : points) {
    // The table holds the untranslated texts and they are translated here, while the design is
    // built.
    ControlDesign label = C(Kind::Label, p.name, ui::kSkyPicture, p.left, p.top, 255, 255, Tr(p.caption));
    label.align = Align::Centre, label.foreColour = kBlue, label.transparent = true, label.font = kPGothic8Bold;
    v.push_back(label);
  }
  ControlDesign list = C(Kind::Text, ui::kSkyPassText, "", 4815, 120, 4695, 3135);
  list.backColour = kWhite, list.multiLine = true, list.scrollBars = true, list.font = kGothic8;
  v.push_back(list);
  v.push_back(Tip(C(Kind::Combo, ui::kSkyList, "", 4815, 3360, 4695, 300), Tr("通過を予報する衛星を選択")));
  // The box ends at 4815 + 3255 = 8070, leaving 105 twips before its button.
  v.push_back(NameSearchBox(ui::kSkySearchText, "", 4815, 3780, 3255));
  v.push_back(C(Kind::Button, ui::kSkySearchButton, "", 8175, 3735, 1335, 375, "search"));
  // Between the name search and the buttons: the place and height the sky is for.
  ControlDesign place = C(Kind::Label, ui::kSkyPlace, "", 4815, 4110, 4695, 210);
  place.transparent = true, place.font = kNote;
  v.push_back(place);
  v.push_back(Tip(C(Kind::Button, ui::kSkyPassButton, "", 4815, 4320, 1335, 375, "pass"), Tr("選択した衛星の通過を予報")));
  v.push_back(Tip(C(Kind::Button, ui::kSkyClearButton, "", 6495, 4320, 1335, 375, "clear"), Tr("通過の予報をやめる")));
  // Enter closes the window; a forecast has to be asked for with the button beside it.
  v.push_back(Default(C(Kind::Button, ui::kCloseButton, "", 8175, 4320, 1335, 375, "close")));
  // Once enabled it ticks five times a second, so what runs on it should be brief.
  ControlDesign poll = Timer(ui::kSkyTimer, 200);
  v.push_back(poll);
  return w;
}

// The close approaches: what to screen on two lines, the column heads over the list of
// approaches, and the buttons for the chosen approach and the list below it. Its designed
// place is the bottom left corner of the 1280 x 1024 layout, over the statistics report's
// lower part and clear of the orbit and zoom windows' pictures.
WindowDesign Conjunction() {
  // In pixels the window begins at 689 and is 328 high, so it ends at 1017 of 1024. The orbit
  // window ends at 480 + 9615 = 10095 twips, above this one's top, and the zoom window begins at
  // 11115, to the right of its edge at 9630.
  WindowDesign w = Window(ui::kConjunctionWindow, "N4 VEX (close approaches)", 0, 10335, 9630, 4920);
  auto& v = w.controls;
  // This option and the one for all pairs share the window as their parent. The single satellite
  // is the opening choice, as all pairs take long.
  v.push_back(Checked(Tip(C(Kind::Option, ui::kConjOneOption, "", 120, 150, 1455, 255, Tr("衛星1機")),
                          Tr("選択した衛星と他の全衛星の組"))));
  v.push_back(Tip(C(Kind::Combo, ui::kConjSatelliteList, "", 1620, 120, 4095, 300), Tr("接近を解析する衛星を選択")));
  v.push_back(Tip(C(Kind::Option, ui::kConjAllOption, "", 5880, 150, 2295, 255, Tr("全衛星の組")),
                  Tr("登録衛星のすべての組 (時間がかかります)")));
  // Makes the labels of the second line, which share one height and one top; callers give the
  // horizontal place. The top of 570 is a little lower than that of the boxes and buttons, which
  // are taller, so that their middles nearly agree.
  const auto label = [](std::string name, int left, int width, std::string caption) {
    ControlDesign c = C(Kind::Label, std::move(name), "", left, 570, width, 255, std::move(caption));
    c.transparent = true;
    return c;
  };
  v.push_back(label("lblConjunctionDays(0)", 120, 735, Tr("期間")));
  // The last argument is the box's opening content, here 7 days. The tip's limits are words for
  // the user and set nothing on the box.
  ControlDesign days = Tip(C(Kind::Text, ui::kConjDaysText, "", 855, 540, 615, 270, "7"), Tr("0～30日"));
  days.align = Align::Right;
  v.push_back(days);
  v.push_back(label("lblConjunctionDays(1)", 1530, 375, Tr("日")));
  v.push_back(label("lblConjunctionMiss(0)", 1980, 1095, Tr("最接近距離")));
  ControlDesign miss = Tip(C(Kind::Text, ui::kConjMissText, "", 3075, 540, 615, 270, "5"), Tr("0～100km"));
  miss.align = Align::Right;
  v.push_back(miss);
  v.push_back(label("lblConjunctionMiss(1)", 3750, 375, "km"));
  // Enter in the boxes screens.
  v.push_back(Default(Tip(C(Kind::Button, ui::kConjRunButton, "", 4200, 495, 1095, 375, "screen"),
                          Tr("時計の現在日時から接近を解析"))));
  ControlDesign cancel = C(Kind::Button, ui::kConjCancelButton, "", 5400, 495, 1095, 375, "cancel");
  // A new window has no screening to cancel.
  cancel.enabled = false;
  v.push_back(cancel);
  ControlDesign bar = C(Kind::Progress, ui::kConjProgress, "", 6600, 555, 2910, 255);
  // The scale counts thousandths, finer than percent: half of the bar is 500.
  bar.minimum = 0, bar.maximum = 1000;
  v.push_back(bar);
  // The heads stand over the list's columns (its lines are in a fixed-width font); a click
  // sorts the list by that column, a second click the other way round.
  const struct {
    int left, width;
    const char* caption;
  } heads[] = {{120, 2400, "TCA (UTC)"}, {2520, 990, "miss km"}, {3510, 900, "km/s"}};
  // Each head begins where the one before ends: 120 + 2400 = 2520, then 2520 + 990 = 3510. A wider
  // column therefore shifts the heads after it, and the widths must follow the layout of the
  // list's lines.
  for (int k = 0; k < 3; ++k) {
    ControlDesign head = Tip(C(Kind::Button, ui::ConjSortButton(k), "", heads[k].left, 960, heads[k].width, 285,
                               heads[k].caption),
                             Tr("この列で並べ替え"));
    head.font = kPGothic8Bold;
    v.push_back(head);
  }
  // A label and not a button, so the list has no sorting by names.
  ControlDesign names = C(Kind::Label, "lblConjunctionNames", "", 4500, 1005, 5010, 255, Tr("衛星1 / 衛星2"));
  names.transparent = true, names.font = kPGothic8Bold;
  v.push_back(names);
  // Starts at 960 + 285 = 1245, directly under the heads, and shares their left edge of 120. Its
  // fixed-width font is what lets the heads stand over the columns.
  ControlDesign list = Tip(C(Kind::List, ui::kConjList, "", 120, 1245, 9390, 2580), Tr("選択した接近の時刻に時計を合わせる"));
  list.backColour = kWhite, list.font = kGothic8;
  v.push_back(list);
  ControlDesign status = C(Kind::Label, ui::kConjStatus, "", 120, 3990, 3255, 255);
  status.transparent = true, status.font = kNote;
  v.push_back(status);
  // The buttons count from 0 in their names and places but from 1 in what the user reads. The
  // second starts at 3480 + 1215 = 4695, which leaves 120 twips after the first. Both start
  // disabled, as a new list has no chosen approach.
  for (int k = 0; k < 2; ++k) {
    ControlDesign centre = Tip(C(Kind::Button, ui::ConjCentreButton(k), "", 3480 + 1215 * k, 3945, 1095, 375,
                                 "centre " + std::to_string(k + 1)),
                               Tr("衛星%1を近傍探索の中心に", {std::to_string(k + 1)}));
    centre.enabled = false;
    v.push_back(centre);
  }
  ControlDesign save = Tip(C(Kind::Button, ui::kSaveButton, "", 7080, 3945, 1095, 375, "save"), Tr("接近の一覧をCSVで保存"));
  // Disabled at first because there is no list to save yet.
  save.enabled = false;
  v.push_back(save);
  v.push_back(C(Kind::Button, ui::kCloseButton, "", 8415, 3945, 1095, 375, "close"));
  v.push_back(Timer(ui::kConjTimer, 200));
  return w;
}

WindowDesign SatData() {
  WindowDesign w = Window(ui::kStatsWindow, "N4 VEX (data)", 435, 4800, 7095, 6135);
  auto& v = w.controls;
  // DrawOrbitDisplay rewrites this caption and the report below it in each cycle, so what stands
  // here is seen only before the first one.
  ControlDesign caption = C(Kind::Label, ui::kStatsCaption, "", 120, 240, 6975, 255);
  caption.transparent = true;
  v.push_back(caption);
  // Enlarged by the user, the window gives the room to the report box; the button keeps its
  // place from the bottom right corner.
  ControlDesign box = Holding(C(Kind::Text, ui::kStatsText, "", 120, 600, 6855, 4815), Hold::Both, Hold::Both);
  box.backColour = kWhite, box.foreColour = kBlue, box.multiLine = true, box.font = kGothic9Bold;
  v.push_back(box);
  v.push_back(Holding(C(Kind::Button, ui::kSaveButton, "", 5640, 5520, 1215, 375, "save"), Hold::Far, Hold::Far));
  return w;
}

WindowDesign TleDownload() {
  WindowDesign w = Window(ui::kPromptWindow, "N4 VEX (TLE download)", 6030, 5940, 4575, 2265);
  // The label starts empty; TleDownloadLoad fills it and finds it by this name.
  ControlDesign comment = C(Kind::Label, "lblComment", "", 120, 240, 4335, 1335);
  comment.foreColour = kBlue, comment.transparent = true;
  w.controls.push_back(comment);
  // Enter answers "no", which continues to the panel; "yes" ends the program, so it takes a
  // deliberate press.
  w.controls.push_back(Default(C(Kind::Button, "cmdNo", "", 2040, 1680, 975, 375, "no")));
  w.controls.push_back(C(Kind::Button, "cmdYes", "", 3240, 1680, 975, 375, "yes"));
  return w;
}

WindowDesign Logo() {
  WindowDesign w = Window(ui::kSplashWindow, "N4 VEX (logo)", 2385, 2700, 3735, 3255);
  w.controls.push_back(Picture("picLogo", 120, 120, 3495, 3015, 229, 197, "satellite.png"));
  ControlDesign square = C(Kind::Marker, "shaCDWN", "picLogo", 240, 2640, 135, 135);
  // Drawn as an outline, so the picture shows through the square. The white border makes it stand
  // out, and at 135 twips it is 9 pixels wide.
  square.borderColour = kWhite, square.filled = false, square.rounded = false;
  w.controls.push_back(square);
  // One tick a second once Main has enabled it, which sets the pace of the countdown.
  w.controls.push_back(Timer(ui::kSplashTimer, 1000));
  return w;
}

}  // namespace

// The first call in a language builds all nine windows, and later calls return the same set. A
// switch of language needs a new call, as the texts in a finished set do not change. The map is
// filled on demand without a lock, so calls belong on one thread.
const std::vector<ui::WindowDesign>& WindowDesigns() {
  // Made once for each language their texts are asked in.
  static std::map<Language, const std::vector<ui::WindowDesign>> designs;
  auto found = designs.find(CurrentLanguage());
  if (found == designs.end())
    found = designs.emplace(CurrentLanguage(), std::vector<ui::WindowDesign>{Parameter(), Trace(), Zoom(), Search(),
                                                                             SatData(), TleDownload(), Logo(), Sky(),
                                                                             Conjunction()}).first;
  // The reference stays valid when another language is added later, because a std::map does not
  // move its elements.
  return found->second;
}

}  // namespace n4
