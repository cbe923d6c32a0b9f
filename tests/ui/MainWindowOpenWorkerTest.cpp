// Opening a project whose background is a DWG drawing: the converter runs on a worker while
// the windows keep going and a wait window says what happens; the project is installed
// afterwards, or the error is shown and the open project stays.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>

#include "MainWindowFixture.h"
#include "graphics/CadModel.h"
#include "graphics/CadReader.h"
#include "model/ProjectFile.h"
#include "ui/RecoveryStore.h"
#include "ui/WorkerWait.h"

namespace vzdia::test {
namespace {

using PF = TDiaProject::Field;

const std::filesystem::path kCadData = std::filesystem::path(VZDIA_TEST_DATA_DIR) / "cad";

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool HasConverter() {
  return std::filesystem::exists(VZDIA_PROGRAM_DIR "/cad/node_modules/@mlightcad/libredwg-web");
}

bool OnGuiThread() {
  return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The program's reader (the real DWG converter) behind a gate: every read waits until the
// test lets it go (a minute at most), or fails then with the reason given. A read on the GUI
// thread is noted and not held, so that a fault cannot hang the test.
class TGatedCadReader : public ICadReader {
 public:
  explicit TGatedCadReader(TCadReaderOptions options) : real_(std::move(options)) {}

  std::unique_ptr<ICadImage> Read(std::span<const std::uint8_t> data,
                                  TCadKind kind) const override {
    std::unique_lock lock(mutex_);
    ++reads_;
    if (OnGuiThread()) {
      ++guiThreadReads_;
    } else {
      waiting_ = true;
      gate_.wait_for(lock, std::chrono::minutes(1), [this] { return open_; });
      waiting_ = false;
    }
    if (!failure_.empty()) throw ECadError(failure_);
    lock.unlock();
    return real_.Read(data, kind);
  }

  void Release() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    gate_.notify_all();
  }
  void FailWith(std::string reason) {
    const std::lock_guard lock(mutex_);
    failure_ = std::move(reason);
  }
  bool Waiting() const {
    const std::lock_guard lock(mutex_);
    return waiting_;
  }
  int Reads() const {
    const std::lock_guard lock(mutex_);
    return reads_;
  }
  int GuiThreadReads() const {
    const std::lock_guard lock(mutex_);
    return guiThreadReads_;
  }

 private:
  TCadReader real_;
  mutable std::mutex mutex_;
  mutable std::condition_variable gate_;
  mutable bool open_ = false;
  mutable bool waiting_ = false;
  mutable int reads_ = 0;
  mutable int guiThreadReads_ = 0;
  std::string failure_;
};

// Watches the GUI thread while a read is held: the ticks of a timer, the paints of the wait
// window and its text; lets the read go once the window has been painted (or after a long
// while, so that a missing window fails the checks instead of hanging).
class TWaitWatch : public QObject {
 public:
  explicit TWaitWatch(TGatedCadReader& reader) : reader_(reader) {
    qApp->installEventFilter(this);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start(10);
  }
  ~TWaitWatch() override { qApp->removeEventFilter(this); }

  int TicksWhileHeld = 0;
  int WaitWindowPaints = 0;
  QString WaitText;
  // Called once while the read is held.
  std::function<void()> WhileHeld;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->objectName() ==
            QLatin1String(kWorkerWaitWindowName))
      ++WaitWindowPaints;
    return false;
  }

 private:
  void Tick() {
    if (reader_.Waiting()) {
      ++TicksWhileHeld;
      if (WhileHeld) std::exchange(WhileHeld, nullptr)();
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() != QLatin1String(kWorkerWaitWindowName) || !widget->isVisible())
        continue;
      if (const auto* label = widget->findChild<QLabel*>(QString::fromLatin1(kWorkerWaitTextName)))
        WaitText = label->text();
      if (WaitWindowPaints > 0) reader_.Release();
    }
    if (++ticks_ > 6000) reader_.Release();
  }

  TGatedCadReader& reader_;
  QTimer timer_;
  int ticks_ = 0;
};

class MainWindowOpenWorkerTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (!HasConverter())
      GTEST_SKIP() << "scripts/setup.sh installs Node.js 20 for the DWG converter on x86-64 only";
    dwg_ = ReadBytes(kCadData / "sample_2000.dwg");
    ASSERT_FALSE(dwg_.empty());
    options_.SetOpenLastProject(false);
  }

  TCadReaderOptions ReaderOptions() const {
    TCadReaderOptions options;
    options.ProgramDir = QStringLiteral(VZDIA_PROGRAM_DIR);
    options.CacheDir = TempPath("cad-cache");
    return options;
  }

  // A project with the DWG drawing as its background, as its file's bytes.
  std::vector<std::uint8_t> ProjectWithDwg(const std::string& company) {
    TOpenedProject opened = OpenProject(ExampleFile("warehouse.dia"), data_->Catalog());
    EXPECT_TRUE(opened.Project);
    opened.Project->SetText(PF::Company, company);
    opened.Project->Deck().SetCad(dwg_, TCadKind::DWG, nullptr);
    return SaveProjectToBytes(*opened.Project);
  }
  QString WriteProject(const char* name, const std::vector<std::uint8_t>& bytes) {
    const QString path = TempPath(name);
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // The main window with the gated reader, started as the program starts it.
  void Start(TGatedCadReader& reader, const QStringList& arguments = {},
             const QString& recoveryDir = QString()) {
    TMainContext context = Context(recoveryDir);
    context.CadReader = &reader;
    window_ = std::make_unique<TFrmMain>(context);
    window_->resize(1024, 756);
    window_->Start(arguments);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  QStringList RecentEntries() const {
    QStringList entries;
    if (const auto* menu = Find<QMenu>("MnRecentFiles"))
      for (const QAction* action : menu->actions()) entries << action->text();
    return entries;
  }

  // The background the window shows is the drawing of the DWG: the same extents as the
  // converter's drawing read here.
  void ExpectDwgBackground() {
    const TDeck& deck = window_->Document().Project().Deck();
    EXPECT_EQ(deck.CadKind(), TCadKind::DWG);
    EXPECT_EQ(deck.CadData(), dwg_);
    ASSERT_NE(deck.CadDrawing(), nullptr);
    const TCadExtents shown = deck.CadDrawing()->Extents();
    const TCadExtents read =
        TCadReader(ReaderOptions()).ReadDrawing(dwg_, TCadKind::DWG)->Extents();
    EXPECT_DOUBLE_EQ(shown.MinX, read.MinX);
    EXPECT_DOUBLE_EQ(shown.MinY, read.MinY);
    EXPECT_DOUBLE_EQ(shown.MaxX, read.MaxX);
    EXPECT_DOUBLE_EQ(shown.MaxY, read.MaxY);
    EXPECT_LT(read.MinX, read.MaxX);
  }

  std::vector<std::uint8_t> dwg_;
};

// Opened as the program starts with it and with File > Open: the conversion runs on a worker
// while the GUI thread's timers fire and the wait window is painted with its text; then the
// project is installed with its background and noted once in the recent files.
TEST_F(MainWindowOpenWorkerTest, ADwgBackgroundIsConvertedOnAWorkerWhileTheWindowsGoOn) {
  const QString path = WriteProject("dwg-plan.dia", ProjectWithDwg("Drawn in DWG"));
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "start argument" : "File > Open");
    window_.reset();
    {
      const std::unique_ptr<QSettings> settings = Settings();
      settings->clear();
    }
    messages_.clear();
    TGatedCadReader reader(ReaderOptions());
    std::unique_ptr<TWaitWatch> watch;
    if (atStart) {
      watch = std::make_unique<TWaitWatch>(reader);
      Start(reader, {path});
    } else {
      Start(reader);
      ASSERT_EQ(reader.Reads(), 0);
      fileAnswers_.push_back(path);
      QAction* open = window_->Action("AcOpen");
      ASSERT_TRUE(open->isEnabled());
      watch = std::make_unique<TWaitWatch>(reader);
      open->trigger();
    }
    EXPECT_EQ(reader.Reads(), 1);
    EXPECT_EQ(reader.GuiThreadReads(), 0);
    EXPECT_GT(watch->TicksWhileHeld, 5);
    EXPECT_GT(watch->WaitWindowPaints, 0);
    EXPECT_EQ(watch->WaitText.toStdString(), localization_.GetTextUTF8("G_Msg_OpeningProject"));
    EXPECT_TRUE(messages_.empty()) << messages_[0].Text.toStdString();

    EXPECT_EQ(window_->Document().FileName(), QFileInfo(path).absoluteFilePath());
    EXPECT_FALSE(window_->Document().IsModified());
    EXPECT_EQ(window_->Document().Project().Text(PF::Company), "Drawn in DWG");
    EXPECT_EQ(Find<QLineEdit>("TntEdCompany")->text(), QStringLiteral("Drawn in DWG"));
    ExpectDwgBackground();
    const QStringList recent = RecentEntries();
    ASSERT_EQ(recent.size(), 1);
    EXPECT_TRUE(recent[0].endsWith(QStringLiteral("dwg-plan.dia"))) << recent[0].toStdString();
  }
}

// A read that fails on the worker is shown as before, and the open project stays as it was:
// the same project with its unsaved change, its file name and no new recent file. The window
// is not closed while the file is read.
TEST_F(MainWindowOpenWorkerTest, AnErrorOnTheWorkerIsShownAndTheProjectStays) {
  const QString path = WriteProject("dwg-plan.dia", ProjectWithDwg("Drawn in DWG"));
  TGatedCadReader reader(ReaderOptions());
  Start(reader);
  auto* company = Find<QLineEdit>("TntEdCompany");
  company->setFocus();
  QTest::keyClicks(company, QStringLiteral("Unsaved"));
  QTest::keyClick(company, Qt::Key_Return);
  VZ_WAIT_EQ(window_->Document().Project().Text(PF::Company), "Unsaved");
  const TDiaProject* before = &window_->Document().Project();

  const std::string reason = "the DWG conversion took longer than 30 s";
  reader.FailWith(reason);
  TWaitWatch watch(reader);
  // The window system's close while the file is read waits for the open: no save question.
  bool closed = true;
  std::size_t messagesWhileHeld = 1;
  watch.WhileHeld = [&] {
    closed = window_->close();
    messagesWhileHeld = messages_.size();
  };
  messages_.clear();
  EXPECT_FALSE(window_->OpenFile(path));
  EXPECT_EQ(reader.GuiThreadReads(), 0);
  EXPECT_FALSE(closed);
  EXPECT_EQ(messagesWhileHeld, 0u);
  EXPECT_TRUE(window_->isVisible());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Type, TMsgDlgType::Error);
  EXPECT_EQ(messages_[0].Text, localization_.GetText("G_Msg_OpenProjError") + QStringLiteral(" (") +
                                   QString::fromStdString(reason) + QLatin1Char(')'));
  EXPECT_EQ(&window_->Document().Project(), before);
  EXPECT_EQ(window_->Document().Project().Text(PF::Company), "Unsaved");
  EXPECT_TRUE(window_->Document().IsModified());
  EXPECT_TRUE(window_->Document().FileName().isEmpty());
  EXPECT_TRUE(RecentEntries().isEmpty());
}

// A recovery copy with a DWG background is restored the same way, with its own text.
TEST_F(MainWindowOpenWorkerTest, ARestoredRecoveryCopyConvertsItsDwgOnAWorker) {
  const QString folder = TempPath("recovery-dwg");
  {
    // A program that ended without removing its copy.
    TRecoveryStore ended(folder);
    ended.Write(ProjectWithDwg("Restored with DWG"), QString());
  }
  TGatedCadReader reader(ReaderOptions());
  TWaitWatch watch(reader);
  Answer(TMsgDlgBtn::Yes);
  Start(reader, {}, folder);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Type, TMsgDlgType::Confirmation);
  EXPECT_EQ(reader.Reads(), 1);
  EXPECT_EQ(reader.GuiThreadReads(), 0);
  EXPECT_GT(watch.TicksWhileHeld, 5);
  EXPECT_GT(watch.WaitWindowPaints, 0);
  EXPECT_EQ(watch.WaitText.toStdString(), localization_.GetTextUTF8("G_Msg_RestoringRecovery"));
  EXPECT_EQ(window_->Document().Project().Text(PF::Company), "Restored with DWG");
  EXPECT_TRUE(window_->Document().IsModified());
  ExpectDwgBackground();
}

}  // namespace
}  // namespace vzdia::test
