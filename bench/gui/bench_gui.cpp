// Speed of the desktop program, offscreen, on the warehouse example with the shipped databases:
// - start-up to a shown main window (product database, options, texts, window, project):
//   goal under 1 s;
// - a change typed into an editor until every page shows it: goal under 16 ms;
// - undo (and redo) of one step: goal under 20 ms.

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "ui/FrmMain.h"
#include "ui/ProgramStart.h"

namespace {

namespace fs = std::filesystem;
using namespace vzdia;

fs::path ProgramDir() {
  return VZDIA_PROGRAM_DIR;
}

QString Warehouse() {
  return QString::fromStdString(
      (ProgramDir().parent_path() / "examples" / "warehouse.dia").string());
}

void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vzdia_bench_gui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// What main() builds before the window.
struct TServices {
  QTemporaryDir temp;
  TProgramServices services;

  TServices() {
    QSettings settings(temp.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    const QString failure = StartServices(services, ProgramDir(), settings, "en", "US");
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
  }

  TMainContext Context() {
    TMainContext context;
    context.Localization = &services.Localization;
    context.Options = &services.Options;
    context.Data = services.Data.get();
    const QString ini = temp.filePath(QStringLiteral("settings.ini"));
    context.Settings = [ini] { return std::make_unique<QSettings>(ini, QSettings::IniFormat); };
    context.RecoveryDir = temp.filePath(QStringLiteral("recovery"));
    return context;
  }
};

void BM_StartupToShownWindow(benchmark::State& state) {
  EnsureApplication();
  for (auto _ : state) {
    TServices services;
    TFrmMain window(services.Context());
    window.Start({Warehouse()});
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.isVisible());
  }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond);

void BM_EditorChangeToRefreshedPages(benchmark::State& state) {
  EnsureApplication();
  TServices services;
  TFrmMain window(services.Context());
  window.Start({Warehouse()});
  window.show();
  QApplication::processEvents();
  auto* edit = window.findChild<QLineEdit*>(QStringLiteral("TntEdCompany"));
  int n = 0;
  for (auto _ : state) {
    edit->setText(QStringLiteral("Company %1").arg(++n));
    emit edit->editingFinished();
    QApplication::processEvents();  // the snapshot and the refresh of every page
  }
}
BENCHMARK(BM_EditorChangeToRefreshedPages)->Unit(benchmark::kMillisecond);

void BM_UndoRedoOneStep(benchmark::State& state) {
  EnsureApplication();
  TServices services;
  TFrmMain window(services.Context());
  window.Start({Warehouse()});
  window.show();
  window.Document().Project().SetText(TDiaProject::Field::Company, "Changed");
  QApplication::processEvents();
  bool undo = true;
  for (auto _ : state) {
    if (undo)
      window.Document().Undo();
    else
      window.Document().Redo();
    undo = !undo;
    QApplication::processEvents();
  }
}
BENCHMARK(BM_UndoRedoOneStep)->Unit(benchmark::kMillisecond);

}  // namespace
