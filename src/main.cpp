// n4vex: the satellite-orbit simulator. Prepares the working directory, builds the toolkit
// and runs the program's start-up, then lives on window events.

#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <filesystem>

#include "app/BundleLocation.h"
#include "app/SharedState.h"
#include "app/WorkDir.h"
#include "control/Program.h"
#include "control/WindowDesigns.h"
#include "orbit/Clock.h"
#include "ui/qt/QtToolkit.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);

  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const fs::path programDir = ec ? fs::absolute(argv[0]).parent_path() : self.parent_path();

  // The bundled files and the companions: beside the executable in the build tree, under
  // the install prefix (share/n4vex, libexec/n4vex) once installed.
  const n4::BundleLocation bundle =
      n4::LocateBundle(programDir, {N4VEX_INSTALL_BINDIR, N4VEX_INSTALL_DATADIR, N4VEX_INSTALL_LIBEXECDIR});

  n4::Environment env;
  env.programDir = bundle.companions;
  env.programPath = ec ? fs::absolute(argv[0]) : self;
  env.workDir = n4::DefaultWorkDir();
  std::string error;
  if (!n4::SeedWorkDir(bundle.workFiles, env.workDir, error) || ::chdir(env.workDir.c_str()) != 0) {
    QMessageBox::critical(nullptr, "error", QString::fromStdString("作業ﾌｫﾙﾀﾞを準備できません。\n" + error));
    return 1;
  }

  QApplication::setWindowIcon(QIcon(QString::fromStdString((bundle.images / "icon.png").string())));
  ui::qt::QtToolkit toolkit(n4::WindowDesigns(), bundle.images);
  n4::SystemClock clock;
  n4::Program program(n4::TheState(), toolkit, clock, env);
  if (!program.Start()) return 1;
  return app.exec();
}
