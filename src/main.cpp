// n4vex: the satellite-orbit simulator. Reads the command line, prepares the working directory,
// builds the toolkit and either runs the program's start-up and lives on window events, or
// runs the batch mode and ends.

#include <unistd.h>

#include <csignal>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/BundleLocation.h"
#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/UserSettings.h"
#include "app/WindowSystem.h"
#include "app/WorkDir.h"
#include "control/Batch.h"
#include "control/Program.h"
#include "control/ScreenFit.h"
#include "control/ProgramState.h"
#include "control/Tracking.h"
#include "control/WindowDesigns.h"
#include "orbit/Clock.h"
#include "orbit/SimulatedClock.h"
#include "ui/qt/PictureFile.h"
#include "ui/qt/QtToolkit.h"
#include "ui/qt/QtWindow.h"

namespace fs = std::filesystem;

namespace {

// The windows: start-up, then window events until the program ends.
int RunWindows(const n4::CommandLine& cl, ui::qt::QtToolkit& toolkit, const n4::Environment& env,
               n4::ProgramState& state) {
  // The choices saved from the orbit window's menu, unless the command line makes them for this
  // run: every choice the file gives; what it could not give is told once, here and in a box.
  const n4::SettingsRead read = n4::LoadUserSettings(env.settingsFile);
  const n4::UserChoices& saved = read.choices;
  const std::string notice = n4::UnreadSettingsNotice(env.settingsFile, read);
  if (!notice.empty()) {
    std::string line;  // its lines joined into one
    for (const char c : notice)
      if (c != '\r') line.push_back(c == '\n' ? ' ' : c);
    std::cerr << "n4vex: " << line << "\n";
  }
  state.settings.earthRotation = cl.earthRotation.value_or(saved.earthRotation);
  state.settings.model = cl.model.value_or(saved.model);
  state.sky.open = saved.skyWindowOpen;  // opened again at the start of tracking
  n4::SystemClock systemClock;
  const bool simulated = cl.atUnixSec || cl.rateGiven;
  n4::SimulatedClock simulatedClock(cl.atUnixSec.value_or(static_cast<std::int64_t>(std::time(nullptr))), cl.rate,
                                    n4::SteadySeconds);
  const n4::Clock& clock = simulated ? static_cast<const n4::Clock&>(simulatedClock) : systemClock;
  n4::Program program(state, toolkit, clock, env);
  if (simulated) program.SetOrbitTitleMark(n4::SimulatedClockMark(cl.rate));
  program.SetStartNotice(notice);
  if (!program.Start()) return 1;
  return QApplication::exec();
}

// The batch mode: message boxes become lines on standard error.
int RunBatchMode(const n4::CommandLine& cl, ui::qt::QtToolkit& toolkit, const n4::Environment& env,
                 n4::ProgramState& state) {
  std::vector<std::string> messages;
  toolkit.onMessage = [&messages](const std::string& text, ui::Icon, const std::string&) { messages.push_back(text); };
  n4::BatchIo io;
  io.savePicture = [&toolkit](const std::string& window, const std::string& control, const fs::path& file,
                              std::string& error) { return ui::qt::SavePicturePng(toolkit, window, control, file, error); };
  io.messages = &messages;
  io.out = &std::cout;
  io.err = &std::cerr;
  return n4::RunBatch(cl, state, toolkit, env, io);
}

// Files named on the command line are taken from the folder the program was started in, not
// from the working directory it changes to ("--save-passes -" is standard output).
n4::CommandLine WithAbsolutePaths(n4::CommandLine cl) {
  for (auto* file : {&cl.catalogue, &cl.presets, &cl.saveStats, &cl.saveSearch, &cl.saveMap, &cl.saveGlobe,
                     &cl.saveZoom, &cl.saveSearchView, &cl.savePositions, &cl.savePasses, &cl.saveSky})
    if (*file && !file->value().empty() && !(file == &cl.savePasses && **file == "-"))
      *file = fs::absolute(**file).string();
  // "-" stands for standard output.
  if (cl.saveConjunctions && !cl.saveConjunctions->empty() && *cl.saveConjunctions != "-")
    cl.saveConjunctions = fs::absolute(*cl.saveConjunctions).string();
  return cl;
}

// The language of the texts: the command line's, else (in the windows) the saved choice, else
// the locale's. The companions the program starts take the same (N4VEX_LANGUAGE).
void ChooseLanguage(const n4::CommandLine& cl, const fs::path& translations) {
  const auto getenv = [](const char* name) { return std::getenv(name); };
  std::optional<n4::Language> language = cl.language;
  if (!language && !cl.batch) language = n4::ReadUserSettings(n4::UserSettingsFile(getenv)).language;
  const n4::Language chosen = language.value_or(n4::LanguageFromLocale(getenv));
  std::string error;
  if (!n4::UseLanguage(chosen, translations, error)) std::cerr << "n4vex: " << error << "\n";
  ::setenv("N4VEX_LANGUAGE", n4::LanguageCode(n4::CurrentLanguage()), 1);
}

// On a screen too small for the windows' layout, they are drawn (controls, fonts and pictures
// alike) at the largest scale its free area holds. A first application object measures the
// screen's free area and the desktop's scale, and goes. Down to one screen pixel per toolkit
// pixel the toolkit's own scale factor (read when the application object is made) does it;
// the toolkit draws widgets wrongly below that, so the rest is the windows' own scale
// (DesignScale). Returns that scale; the factor the desktop set is given back once the
// application object is made (RestoreScaleFactor), so programs started from this one scale as
// the desktop does.
struct ScreenFit {
  double designScale = 1;
  bool factorSet = false;
  std::optional<QByteArray> desktopFactor;  // QT_SCALE_FACTOR as the desktop set it, if it did
};

ScreenFit FitToScreen(std::vector<std::string> toolkitArgs) {
  std::vector<char*> argv;
  for (auto& a : toolkitArgs) argv.push_back(a.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(toolkitArgs.size());
  QRect area;
  double desktopScale = 1;
  {
    const QGuiApplication probe(argc, argv.data());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    desktopScale = screen->devicePixelRatio();
    area = screen->availableGeometry();
  }
  const double scale = n4::WindowScale(static_cast<int>(area.width() * desktopScale),
                                       static_cast<int>(area.height() * desktopScale), desktopScale);
  ScreenFit fit;
  if (scale == desktopScale) return fit;
  const double toolkitScale = std::max(scale, std::min(1.0, desktopScale));
  fit.designScale = scale / toolkitScale;
  if (toolkitScale == desktopScale) return fit;
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) fit.desktopFactor = qgetenv("QT_SCALE_FACTOR");
  const double factor = (fit.desktopFactor ? fit.desktopFactor->toDouble() : 1.0) * toolkitScale / desktopScale;
  qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 6));
  fit.factorSet = true;
  return fit;
}

void RestoreScaleFactor(const ScreenFit& fit) {
  if (!fit.factorSet) return;
  if (fit.desktopFactor)
    qputenv("QT_SCALE_FACTOR", *fit.desktopFactor);
  else
    qunsetenv("QT_SCALE_FACTOR");
}

void Report(bool batch, const std::string& text) {
  if (batch)
    std::cerr << "n4vex: " << text << "\n";
  else
    QMessageBox::critical(nullptr, "error", QString::fromStdString(text));
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit then fails with its reason (like a full disk) instead
  // of ending the program before it can say so.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  const auto parsed = n4::ParseCommandLine(std::vector<std::string>(argv, argv + argc), error);
  if (!parsed) {
    // One line that says what is wrong and where to look, not the whole help.
    std::cerr << "n4vex: " << error << "\nTry 'n4vex --help'.\n";
    return 2;
  }
  const auto cl = std::optional<n4::CommandLine>(WithAbsolutePaths(*parsed));
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const fs::path programDir = ec ? fs::absolute(argv[0]).parent_path() : self.parent_path();

  // The bundled files and the companions: beside the executable in the build tree, under
  // the install prefix (share/n4vex, libexec/n4vex) once installed.
  const n4::BundleLocation bundle =
      n4::LocateBundle(programDir, {N4VEX_INSTALL_BINDIR, N4VEX_INSTALL_DATADIR, N4VEX_INSTALL_LIBEXECDIR});

  ChooseLanguage(*cl, bundle.translations);
  if (cl->help) {
    std::cout << n4::UsageText();
    return 0;
  }
  if (cl->version) {
    for (char c : n4::VersionText())
      if (c != '\r') std::cout << c;
    std::cout << "\n";
    return 0;
  }
  if (cl->atNotice) std::cerr << "n4vex: " << *cl->atNotice << "\n";
  // The batch mode needs no display, and says nothing but its own messages.
  if (cl->batch) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
    });
  }

  std::vector<std::string> toolkitArgs = cl->toolkitArgs;
  // On a Wayland desktop, X11 (XWayland) where the user left the choice open: only there
  // can the program place its windows.
  if (!cl->batch) {
    const auto added = n4::WindowSystemOptions(toolkitArgs, [](const char* name) { return std::getenv(name); });
    toolkitArgs.insert(toolkitArgs.begin() + (toolkitArgs.empty() ? 0 : 1), added.begin(), added.end());
  }
  std::vector<char*> qtArgv;
  for (auto& a : toolkitArgs) qtArgv.push_back(a.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(toolkitArgs.size());
  const ScreenFit fit = cl->batch ? ScreenFit{} : FitToScreen(toolkitArgs);
  QApplication app(qtArgc, qtArgv.data());
  RestoreScaleFactor(fit);
  ui::qt::DesignScale() = fit.designScale;
  QApplication::setQuitOnLastWindowClosed(false);
  if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
    std::cerr << "n4vex: " << n4::kWaylandPlacementNotice << "\n";
  // The desktop entry's id, so that Wayland desktops match the windows to the menu entry.
  QGuiApplication::setDesktopFileName("org.n4vex.N4Vex");

  n4::Environment env;
  env.programDir = bundle.companions;
  env.programPath = ec ? fs::absolute(argv[0]) : self;
  env.workDir = cl->workDir ? fs::absolute(*cl->workDir) : n4::DefaultWorkDir();
  if (!n4::SeedWorkDir(bundle.workFiles, env.workDir, error) || ::chdir(env.workDir.c_str()) != 0) {
    Report(cl->batch, n4::Tr("作業ﾌｫﾙﾀﾞを準備できません。") + "\n" + error);
    return 1;
  }

  QApplication::setWindowIcon(QIcon(QString::fromStdString((bundle.images / "icon.png").string())));
  ui::qt::QtToolkit toolkit(n4::WindowDesigns(), bundle.images);
  // The program's values, kept for the whole process.
  const auto state = std::make_unique<n4::ProgramState>();
  state->layout.shrunk = fit.designScale != 1 || fit.factorSet;
  if (cl->batch) return RunBatchMode(*cl, toolkit, env, *state);
  env.settingsFile = n4::UserSettingsFile([](const char* name) { return std::getenv(name); });
  return RunWindows(*cl, toolkit, env, *state);
}
