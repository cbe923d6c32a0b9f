#include "ui/FrmCadImportDlg.h"

#include <gtest/gtest.h>

#include "UiWait.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "../app/AppFixtures.h"
#include "DecimalSeparatorScope.h"
#include "DeckTestSupport.h"
#include "TestTempDir.h"
#include "app/NumberRule.h"
#include "data/AppOptions.h"
#include "data/IniFile.h"
#include "data/Localization.h"
#include "graphics/CadReader.h"
#include "model/DiaProject.h"
#include "ui/ProjectDocument.h"
#include "ui/Prompts.h"

namespace vzdia {
namespace {

const std::filesystem::path kCadData = std::filesystem::path(VZDIA_TEST_DATA_DIR) / "cad";

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

QString DataPath(const char* name) {
  return QString::fromStdString((kCadData / name).string());
}

// A DXF drawing of one line from (x0, y0) to (x1, y1), with $INSUNITS when units > 0.
std::string LineDxf(int units, double x0, double y0, double x1, double y1) {
  std::ostringstream dxf;
  dxf << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n";
  if (units > 0) dxf << "9\n$INSUNITS\n70\n" << units << '\n';
  dxf << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n"
      << x0 << "\n20\n"
      << y0 << "\n30\n0\n11\n"
      << x1 << "\n21\n"
      << y1 << "\n31\n0\n"
      << "0\nENDSEC\n0\nEOF\n";
  return dxf.str();
}

bool HasConverter() {
  return std::filesystem::exists(VZDIA_PROGRAM_DIR "/cad/node_modules/@mlightcad/libredwg-web");
}

// The dialog on the main window's document. Without a locale database every text is its key
// (the English text for texts of the shared rules), so the tests see which key was used.
class FrmCadImportDlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    options_.SetImperialUnits(true);
    previousHook_ = SetMessageHook([this](const QString& message, TMsgDlgType, TMsgDlgButtons) {
      messages_.push_back(message);
      return 0;
    });
    dialog_.ChooseFile = [this] { return nextFile_; };
  }
  void TearDown() override { SetMessageHook(previousHook_); }

  TDeck& Deck() { return document_.Project().Deck(); }
  // The steps of the document's undo history, with the changes of this turn of the event loop.
  int UndoSteps() {
    document_.CommitPendingChanges();
    return document_.UndoStack()->count();
  }

  template <class T>
  T* Find(const char* name) {
    T* widget = dialog_.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QDoubleSpinBox* Scale() { return Find<QDoubleSpinBox>("AdvEdInchPerDU"); }
  void Show() {
    messages_.clear();
    dialog_.Prepare();
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  }
  void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
  // Import a file and wait until the dialog has read it.
  void ImportPath(const QString& path) {
    nextFile_ = path;
    Click("TntBtnImport");
    VZ_WAIT_TRUE_FOR(!dialog_.Busy(), 60000);
  }
  void Import(const char* file) { ImportPath(DataPath(file)); }
  void TypeScale(const QString& text) {
    QDoubleSpinBox* editor = Scale();
    editor->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
  }
  // The preview shows something besides white; every pixel is grey.
  bool PreviewDrawn() {
    const QImage image = Find<QLabel>("ImgPreview")->pixmap().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
  }
  bool PreviewGrey() {
    const QImage image = Find<QLabel>("ImgPreview")->pixmap().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() != c.green() || c.green() != c.blue()) return false;
      }
    return true;
  }
  std::string Note() {
    const QLabel* note = Find<QLabel>("TntLbNote");
    return note->isVisible() ? note->text().toStdString() : std::string();
  }

  test::TTempDir temp_;
  testing::TFakeCatalog catalog_;
  TLocalization texts_;
  TAppOptions options_;
  TCadReader deckReader_{[] {
    TCadReaderOptions o;
    o.KeepUnreadable = true;
    return o;
  }()};
  TProjectDocument document_{catalog_.Catalog(), &deckReader_};
  TCadReader reader_{[this] {
    TCadReaderOptions o;
    o.ProgramDir = QStringLiteral(VZDIA_PROGRAM_DIR);
    o.CacheDir = QString::fromStdString(temp_.Path().string() + "/cache");
    return o;
  }()};
  TFrmCadImportDlg dialog_{TPageContext{&document_, &texts_, &options_, &catalog_}, reader_};
  TMessageHook previousHook_;
  std::vector<QString> messages_;
  QString nextFile_;
};

TEST_F(FrmCadImportDlgTest, CaptionsComeFromTheLocaleAndTheDeckIsShown) {
  Deck().LoadCadFile(kCadData / "plan.dxf", "DXF");
  Deck().SetCadScale(12);
  Show();
  EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("G_ImpCadDlg_FrmTitle"));
  EXPECT_EQ(Find<QLabel>("TntLbCad")->text(), QStringLiteral("G_ImpCadDlg_Lb_Cad"));
  EXPECT_EQ(Find<QPushButton>("TntBtnImport")->text(), QStringLiteral("G_ImpCadDlg_Btn_Import"));
  EXPECT_EQ(Find<QPushButton>("TntBtnClear")->text(), QStringLiteral("G_ImpCadDlg_Btn_Clear"));
  EXPECT_EQ(Find<QLabel>("TntLbInchPerDU")->text(), QStringLiteral("G_ImpCadDlg_Lb_InchPerDU"));
  EXPECT_EQ(Find<QPushButton>("TntBtnOk")->text(), QStringLiteral("G_Dlg_Btn_Ok"));
  EXPECT_EQ(Find<QPushButton>("TntBtnCancel")->text(), QStringLiteral("G_Dlg_Btn_Cancel"));
  EXPECT_DOUBLE_EQ(Scale()->value(), 12);
  const QLabel* preview = Find<QLabel>("ImgPreview");
  EXPECT_EQ(preview->width(), preview->height());
  EXPECT_EQ(dialog_.Preview(), Deck().CadDrawing());
  EXPECT_TRUE(PreviewDrawn());
  EXPECT_TRUE(PreviewGrey());
  EXPECT_EQ(Note(), "");
}

// OK is one step of the document's undo history; an untouched scale keeps the digits the
// editor does not show.
TEST_F(FrmCadImportDlgTest, OkStoresTheScaleAsOneUndoStepAndKeepsTheDrawing) {
  Deck().LoadCadFile(kCadData / "plan.dxf", "DXF");
  Deck().SetCadScale(0.123456);
  const std::vector<std::uint8_t> bytes = Deck().CadData();
  Show();
  Click("TntBtnOk");
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(Deck().CadScale(), 0.123456);

  Show();
  const int steps = UndoSteps();
  TypeScale(QStringLiteral("24"));
  Click("TntBtnOk");
  EXPECT_DOUBLE_EQ(Deck().CadScale(), 24);
  EXPECT_EQ(Deck().CadData(), bytes);
  EXPECT_EQ(UndoSteps(), steps + 1);
  EXPECT_TRUE(messages_.empty());
}

// A scale that would not draw the drawing is refused on OK with the reason; the dialog stays
// open and the deck keeps its drawing and scale. plan.dxf is 100 drawing units across: at
// 0.05 in. per unit 5 in. (under the foot a plan shows), at 50000 in. per unit 416,667 ft
// (over the 200,000 ft of any plan).
TEST_F(FrmCadImportDlgTest, OkRefusesAScaleThatDrawsNothingAndKeepsTheBackground) {
  Deck().LoadCadFile(kCadData / "plan.dxf", "DXF");
  Deck().SetCadScale(12);
  const std::vector<std::uint8_t> bytes = Deck().CadData();
  const struct {
    const char* Typed;
    const char* Reason;
  } cases[] = {{"0", "greater than 0"},
               {"-5", "greater than 0"},
               {"0.05", "too small"},
               {"50000", "larger than any plan"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    Show();
    const int steps = UndoSteps();
    TypeScale(QString::fromLatin1(c.Typed));
    Click("TntBtnOk");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].contains(QLatin1String(c.Reason))) << messages_[0].toStdString();
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_DOUBLE_EQ(Deck().CadScale(), 12);
    EXPECT_EQ(Deck().CadData(), bytes);
    EXPECT_EQ(UndoSteps(), steps);
    Click("TntBtnCancel");
  }
  // An emptied editor is never read as 0: it shows the scale it had again.
  Show();
  TypeScale(QString());
  EXPECT_EQ(Scale()->text().toStdString(), "12.0000");
}

// A positive scale beyond the editor's limits becomes the limit, and the editor's tooltip
// names the limit that applied.
TEST_F(FrmCadImportDlgTest, AScaleBeyondTheLimitsIsSetToTheLimitAndTold) {
  const test::TDecimalSeparatorScope point(".");
  const struct {
    const char* Typed;
    double Kept;
    const char* Note;
  } cases[] = {
      {"0.001", 0.01, "G_ImpCadDlg_Lb_InchPerDU limited to 0.0100, the smallest value allowed"},
      {"250000", 100000,
       "G_ImpCadDlg_Lb_InchPerDU limited to 100000.0000, the largest value allowed"},
      {"2.5", 2.5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    Show();
    TypeScale(QString::fromLatin1(c.Typed));
    EXPECT_DOUBLE_EQ(Scale()->value(), c.Kept);
    EXPECT_EQ(Scale()->toolTip().toStdString(), c.Note);
  }
}

TEST_F(FrmCadImportDlgTest, ImportLoadsTheFileOnOkAndClearRemovesTheDrawing) {
  Show();
  EXPECT_FALSE(PreviewDrawn());
  Import("plan.dxf");
  EXPECT_EQ(dialog_.ChosenPath(), DataPath("plan.dxf"));
  EXPECT_TRUE(PreviewDrawn());
  EXPECT_TRUE(PreviewGrey());
  EXPECT_EQ(Deck().CadKind(), TCadKind::None);  // nothing before OK
  TypeScale(QStringLiteral("36"));
  Click("TntBtnOk");
  EXPECT_EQ(Deck().CadKind(), TCadKind::DXF);
  EXPECT_EQ(Deck().CadData(), ReadBytes(kCadData / "plan.dxf"));  // byte for byte
  ASSERT_NE(Deck().CadDrawing(), nullptr);
  EXPECT_DOUBLE_EQ(Deck().CadDrawing()->Extents().MaxX, 100);
  EXPECT_DOUBLE_EQ(Deck().CadScale(), 36);

  // Import, then Clear, then OK: the drawing goes and the file is not loaded.
  Show();
  Import("malformed/self-insert.dxf");
  Click("TntBtnClear");
  EXPECT_TRUE(dialog_.ChosenPath().isEmpty());
  EXPECT_FALSE(PreviewDrawn());
  Click("TntBtnOk");
  EXPECT_EQ(Deck().CadKind(), TCadKind::None);
  EXPECT_TRUE(Deck().CadData().empty());
  EXPECT_EQ(Deck().CadDrawing(), nullptr);
}

// The scale starts from the drawing's own unit: inches per unit in imperial, millimetres per
// unit in SI; a drawing without $INSUNITS keeps the scale shown.
TEST_F(FrmCadImportDlgTest, ImportTakesTheScaleFromTheDrawingsUnits) {
  const test::TDecimalSeparatorScope point(".");
  const struct {
    int Units;
    bool Imperial;
    const char* Shown;
    double Stored;  // inches per unit
  } cases[] = {
      {4, true, "0.0394", 1 / 25.4}, {4, false, "1.00", 1 / 25.4},       {2, true, "12.0000", 12},
      {2, false, "304.80", 12},      {6, false, "1000.00", 1000 / 25.4}, {1, false, "25.40", 1},
      {0, true, "7.0000", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Units) + (c.Imperial ? " imperial" : " SI"));
    options_.SetImperialUnits(c.Imperial);
    Deck().ClearCad();
    Deck().SetCadScale(7);
    const std::filesystem::path file = temp_.File("units.dxf");
    std::ofstream(file) << LineDxf(c.Units, 0, 0, 20000 / (c.Stored * 25.4), 100);
    Show();
    ImportPath(QString::fromStdString(file.string()));
    ASSERT_TRUE(messages_.empty()) << messages_[0].toStdString();
    EXPECT_EQ(Scale()->text().toStdString(), c.Shown);
    Click("TntBtnOk");
    ASSERT_TRUE(messages_.empty()) << messages_[0].toStdString();
    EXPECT_NEAR(Deck().CadScale(), c.Stored, 1e-12);
  }
}

// German SI on a C locale: the scale is asked in millimetres per drawing unit and read with
// the decimal comma ("12,5" is twelve and a half, never 125) or a point.
TEST_F(FrmCadImportDlgTest, GermanSiAsksMillimetresAndReadsTheDecimalComma) {
  const std::string dir = VZDIA_PROGRAM_DIR;
  TLocalization german;
  german.Open(dir + "/db/Locale.db", ReadIniValue(dir + "/db/database.conf", "Locale", "key"));
  german.SetLocaleByName("DE-DE");
  ASSERT_GE(german.CurrentLocaleIndex(), 0);
  const test::TDecimalSeparatorScope comma(DecimalMarkOfLanguage("DE-DE"));
  options_.SetImperialUnits(false);
  Deck().LoadCadFile(kCadData / "plan.dxf", "DXF");
  Deck().SetCadScale(1);
  TFrmCadImportDlg dialog(TPageContext{&document_, &german, &options_, &catalog_}, reader_);
  dialog.Prepare();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("TntLbInchPerDU"));
  auto* editor = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("AdvEdInchPerDU"));
  EXPECT_EQ(label->text(), QStringLiteral("Millimeter je Zeichnungseinheit"));
  EXPECT_EQ(editor->text(), QStringLiteral("25,40"));
  const struct {
    const char* Typed;
    const char* Shown;
    double Millimetres;
  } cases[] = {{"12,5", "12,50", 12.5}, {"30.5", "30,50", 30.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromLatin1(c.Typed));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(editor->text(), QString::fromLatin1(c.Shown));
  }
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("TntBtnOk")), Qt::LeftButton);
  EXPECT_TRUE(messages_.empty());
  EXPECT_DOUBLE_EQ(Deck().CadScale(), 30.5 / 25.4);
}

TEST_F(FrmCadImportDlgTest, UnreadableFileShowsTheErrorWithItsPathAndReasonAndIsNotRemembered) {
  Deck().LoadCadFile(kCadData / "plan.dxf", "DXF");
  const std::vector<std::uint8_t> bytes = Deck().CadData();
  // The first 60 bytes of a drawing (a header, nothing to draw), and one cut inside its
  // entities.
  const std::string whole(bytes.begin(), bytes.end());
  const std::size_t entities = whole.find("ENTITIES");
  ASSERT_NE(entities, std::string::npos);
  const std::size_t end = whole.find("ENDSEC", entities);
  ASSERT_NE(end, std::string::npos);
  std::ofstream(temp_.File("cut.dxf"), std::ios::binary)
      << whole.substr(0, entities + (end - entities) / 2);
  std::ofstream(temp_.File("head.dxf"), std::ios::binary) << whole.substr(0, 60);
  const struct {
    QString File;
    const char* Reason;
  } cases[] = {{DataPath("malformed/garbage.dxf"), "DXF"},
               {QString::fromStdString(temp_.File("head.dxf").string()), "nothing to draw"},
               {QString::fromStdString(temp_.File("cut.dxf").string()), "cut short"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File.toStdString());
    Show();
    ImportPath(c.File);
    ASSERT_EQ(messages_.size(), 1u);
    const QStringList lines = messages_[0].split(QLatin1Char('\n'));
    EXPECT_EQ(lines.front(), QStringLiteral("G_ImpCadDlg_Msg_OpenCadErr ") + c.File);
    EXPECT_TRUE(lines.back().contains(QLatin1String(c.Reason))) << messages_[0].toStdString();
    EXPECT_TRUE(dialog_.ChosenPath().isEmpty());
    EXPECT_EQ(dialog_.Preview(), Deck().CadDrawing());  // the preview still shows what OK keeps
    Click("TntBtnOk");
    EXPECT_EQ(Deck().CadData(), bytes);
  }
}

// A DWG goes through the converter process on a worker: meanwhile the dialog says it reads,
// its buttons wait and the event loop runs. A truncated DWG is refused with the converter's
// reason; a bit-flipped one that the converter reads past its damage is shown with a warning
// and can be kept.
TEST_F(FrmCadImportDlgTest, DamagedDwgIsRefusedOrShownWithAWarningWhileTheWindowStaysLive) {
  if (!HasConverter())
    GTEST_SKIP() << "scripts/setup.sh installs Node.js 20 for the DWG converter on x86-64 only";
  const std::vector<std::uint8_t> dwg = ReadBytes(kCadData / "sample_2000.dwg");
  ASSERT_FALSE(dwg.empty());
  std::vector<std::uint8_t> cut(dwg.begin(), dwg.begin() + static_cast<long>(dwg.size() / 2));
  std::vector<std::uint8_t> flipped = dwg;
  for (std::size_t i = dwg.size() * 17 / 20, n = 0; n < 64; ++i, ++n) flipped[i] ^= 0x5A;
  WriteBytes(temp_.File("cut.dwg"), cut);
  WriteBytes(temp_.File("flipped.dwg"), flipped);
  Deck().LoadCadFile(kCadData / "plan.dxf", "DXF");
  const std::vector<std::uint8_t> bytes = Deck().CadData();

  // Truncated: refused, the background stays.
  Show();
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(20);
  nextFile_ = QString::fromStdString(temp_.File("cut.dwg").string());
  Click("TntBtnImport");
  ASSERT_TRUE(dialog_.Busy());
  EXPECT_FALSE(Find<QPushButton>("TntBtnOk")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("TntBtnImport")->isEnabled());
  EXPECT_EQ(Note(), "G_ImpCadDlg_Lb_Reading");
  VZ_WAIT_TRUE_FOR(!dialog_.Busy(), 60000);
  EXPECT_GT(ticks, 3);  // the event loop ran while the converter worked
  EXPECT_TRUE(Find<QPushButton>("TntBtnOk")->isEnabled());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(QLatin1String("cut short"))) << messages_[0].toStdString();
  EXPECT_EQ(dialog_.Preview(), Deck().CadDrawing());
  Click("TntBtnOk");
  EXPECT_EQ(Deck().CadData(), bytes);

  // Bit-flipped: what could be read, with the warning, in the dialog and after OK.
  Show();
  ImportPath(QString::fromStdString(temp_.File("flipped.dwg").string()));
  EXPECT_TRUE(messages_.empty()) << messages_[0].toStdString();
  EXPECT_NE(Note().find("read only in part"), std::string::npos) << Note();
  EXPECT_NE(Note().find("values out of range"), std::string::npos) << Note();
  EXPECT_TRUE(PreviewDrawn());
  // The sample is 280 mm across, in millimetres: drawn at 12 in. per unit on a roof plan.
  TypeScale(QStringLiteral("12"));
  Click("TntBtnOk");
  EXPECT_TRUE(messages_.empty()) << messages_[0].toStdString();
  EXPECT_EQ(Deck().CadKind(), TCadKind::DWG);
  EXPECT_EQ(Deck().CadData(), flipped);
  Show();
  EXPECT_NE(Note().find("read only in part"), std::string::npos) << Note();
}

TEST_F(FrmCadImportDlgTest, CancelChangesNothing) {
  Deck().LoadCadFile(kCadData / "plan.dxf", "DXF");
  Deck().SetCadScale(12);
  const std::vector<std::uint8_t> bytes = Deck().CadData();
  Show();
  const int steps = UndoSteps();
  Import("malformed/self-insert.dxf");
  TypeScale(QStringLiteral("48"));
  Click("TntBtnCancel");
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
  EXPECT_EQ(Deck().CadData(), bytes);
  EXPECT_DOUBLE_EQ(Deck().CadScale(), 12);
  EXPECT_EQ(UndoSteps(), steps);
}

// Every caption fits its control in each language and unit system, with the drawing in the
// preview and the longest note. With VZDIA_SCREENSHOT_DIR set, a picture of each is written
// there for a look.
TEST_F(FrmCadImportDlgTest, CaptionsFitInEveryLanguage) {
  const std::string dir = VZDIA_PROGRAM_DIR;
  TLocalization localization;
  localization.Open(dir + "/db/Locale.db",
                    ReadIniValue(dir + "/db/database.conf", "Locale", "key"));
  Deck().LoadCadFile(kCadData / "plan.dxf", "DXF");
  // With the converter, a drawing read only in part, so that its warning shows too.
  if (HasConverter()) {
    std::vector<std::uint8_t> flipped = ReadBytes(kCadData / "sample_2000.dwg");
    for (std::size_t i = flipped.size() * 17 / 20, n = 0; n < 64; ++i, ++n) flipped[i] ^= 0x5A;
    std::unique_ptr<ICadImage> drawing = reader_.ReadDrawing(flipped, TCadKind::DWG);
    Deck().SetCad(flipped, TCadKind::DWG, std::move(drawing));
    Deck().SetCadScale(12);
  }
  for (const auto& [locale, imperial] :
       {std::pair{"EN-US", true}, std::pair{"DE-DE", false}, std::pair{"FR-FR", false}}) {
    SCOPED_TRACE(locale);
    localization.SetLocaleByName(locale);
    ASSERT_GE(localization.CurrentLocaleIndex(), 0);
    options_.SetImperialUnits(imperial);
    TFrmCadImportDlg dialog(TPageContext{&document_, &localization, &options_, &catalog_}, reader_);
    dialog.Prepare();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->objectName() == u"ImgPreview" || label->wordWrap()) continue;
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    const QLabel* note = dialog.findChild<QLabel*>(QStringLiteral("TntLbNote"));
    if (note->isVisible()) {
      EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    }
    EXPECT_GE(dialog.windowTitle().size(), 3);
    const QString pictures = qEnvironmentVariable("VZDIA_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
      EXPECT_TRUE(dialog.grab().save(pictures + QStringLiteral("/cad-import-") +
                                     QString::fromLatin1(locale) + QStringLiteral(".png")));
    }
  }
}

}  // namespace
}  // namespace vzdia
