#pragma once
// The names of the windows and of the controls that more than one part of the program refers
// to, as the window designs declare them. Handlers, drawing, batch mode and tests name a window
// or a control through these.

#include <string>

namespace ui {

// Windows.
inline constexpr const char* kPanel = "frmParameter";         // the control panel
inline constexpr const char* kOrbitWindow = "frmTrace";       // map and globe
inline constexpr const char* kZoomWindow = "frm3DZoom";       // the zoomed globe
inline constexpr const char* kSearchWindow = "frmSearch";     // the neighbourhood search
inline constexpr const char* kStatsWindow = "frmSATData";     // the statistics report
inline constexpr const char* kSplashWindow = "frmLogo";       // the splash
inline constexpr const char* kPromptWindow = "frmTLEDL";      // the download prompt
inline constexpr const char* kSkyWindow = "frmSky";           // the landmark's sky and passes
inline constexpr const char* kConjunctionWindow = "frmConjunction";  // the close approaches

// Pictures.
inline constexpr const char* kMapPicture = "picMap";          // on the orbit window
inline constexpr const char* kGlobePicture = "pic3D";         // on the orbit window
inline constexpr const char* kZoomPicture = "pic3DZoom";      // on the zoom window
inline constexpr const char* kSearchPicture = "picSearch";    // on the search window
inline constexpr const char* kSkyPicture = "picSky";          // on the sky window

// The panel.
inline constexpr const char* kTraceTimer = "tmrTrace";
inline constexpr const char* kStartButton = "cmdStart";
inline constexpr const char* kPresetOption = "optTLE(0)";
inline constexpr const char* kCompleteOption = "optTLE(1)";
inline constexpr const char* kTiltBar = "scrAV";
inline constexpr const char* kTiltLabel = "lblAV";
inline constexpr const char* kLandmarkLonText = "txtLandmark(0)";
inline constexpr const char* kLandmarkLatText = "txtLandmark(1)";
inline constexpr const char* kLandmarkNote = "lblLandmarkNote";  // an edit while tracking waits
inline constexpr const char* kSkyButton = "cmdSky";              // opens and closes the sky window
inline constexpr const char* kSkyKey = "F2";                     // the key that clicks it
inline constexpr const char* kConjunctionButton = "cmdConjunction";  // opens and closes the close approaches
inline constexpr const char* kConjunctionKey = "F3";                 // the key that clicks it
inline constexpr const char* kSearchCheck = "chkNeighborhood";
inline constexpr const char* kSearchDistanceText = "txtNeighborhood";
inline constexpr const char* kCentreList = "cmbNeighborhood";
inline constexpr const char* kNameSearchText = "txtSearch";   // also the search window's report box
inline constexpr const char* kNameSearchButton = "cmdSearch";
// The refresh-interval options optWDT(0), optWDT(1), ... in the order of the interval table.
inline std::string IntervalOption(int index) { return "optWDT(" + std::to_string(index) + ")"; }

// The other windows.
inline constexpr const char* kSplashTimer = "tmrLogo";
inline constexpr const char* kStopButton = "cmdStop";
inline constexpr const char* kCloseButton = "cmdClose";
inline constexpr const char* kSaveButton = "cmdSave";
inline constexpr const char* kLayoutCheck = "chkMonSize";
inline constexpr const char* kElementAgeLabel = "lblElementAge";  // the orbit window's: the catalogue's age
inline constexpr const char* kStatsText = "txtSATD";
inline constexpr const char* kStatsCaption = "lblSATD";
inline constexpr const char* kReportText = "txtSearch";       // the search window's report box
inline constexpr const char* kPerspectiveCheck = "chkFarNeer";
inline constexpr const char* kStyleCheck = "chkVierwStyle";

// The sky window.
inline constexpr const char* kSkyList = "cmbSky";               // the satellite for passes
inline constexpr const char* kSkySearchText = "txtSkySearch";   // its name search
inline constexpr const char* kSkySearchButton = "cmdSkySearch";
inline constexpr const char* kSkyPassButton = "cmdSkyPass";     // passes of the listed satellite
inline constexpr const char* kSkyClearButton = "cmdSkyClear";   // no satellite chosen
inline constexpr const char* kSkyPassText = "txtSkyPass";       // the pass list
inline constexpr const char* kSkyPlace = "lblSkyPlace";         // the place and height the sky is for
inline constexpr const char* kSkyTimer = "tmrSky";              // looks for the pass search's result

// The close approaches window.
inline constexpr const char* kConjOneOption = "optConjunction(0)";  // the pairs of one satellite
inline constexpr const char* kConjAllOption = "optConjunction(1)";  // every pair of the catalogue
inline constexpr const char* kConjSatelliteList = "cmbConjunction";  // that satellite
inline constexpr const char* kConjDaysText = "txtConjunctionDays";
inline constexpr const char* kConjMissText = "txtConjunctionMiss";
inline constexpr const char* kConjRunButton = "cmdConjunctionRun";
inline constexpr const char* kConjCancelButton = "cmdConjunctionCancel";
inline constexpr const char* kConjProgress = "prgConjunction";  // 0..1000
// The column heads that sort the list: by time, miss distance, relative speed.
inline std::string ConjSortButton(int column) { return "cmdConjunctionSort(" + std::to_string(column) + ")"; }
inline constexpr const char* kConjList = "lstConjunction";
inline constexpr const char* kConjStatus = "lblConjunction";
// The buttons that make the chosen event's first or second object the search's centre.
inline std::string ConjCentreButton(int object) { return "cmdConjunctionCentre(" + std::to_string(object) + ")"; }
inline constexpr const char* kConjTimer = "tmrConjunction";  // looks for the screening's progress and result

// The items of the orbit window's context menu.
inline constexpr const char* kKeplerItem = "mnuModelKepler";
inline constexpr const char* kSgp4Item = "mnuModelSgp4";
inline constexpr const char* kModelRotationItem = "mnuRotationModel";
inline constexpr const char* kTrueRotationItem = "mnuRotationTrue";
inline constexpr const char* kSkyItem = "mnuSky";  // opens and closes the sky window
inline constexpr const char* kConjunctionItem = "mnuConjunction";  // opens and closes the close approaches

}  // namespace ui
