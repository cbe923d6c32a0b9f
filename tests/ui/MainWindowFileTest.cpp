// The main window's start-up choices, file commands, save question and enabling of Save,
// driven as a user drives them.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "MainWindowFixture.h"
#include "app/ProjectUseCases.h"
#include "model/ProjectFile.h"

namespace vzdia::test {
namespace {

using PF = TDiaProject::Field;

// Builds the full path of a project in the program's examples folder as a QString, so cases can
// compare it with the document's file name and the window title.
QString Example(const char* name) {
  return QString::fromStdString(ExampleFile(name).string());
}

// Adds helpers on top of the shared main-window fixture: typing into the company field, reading
// the project's company text, firing actions, and spotting the save question among the message
// boxes the hook has recorded.
class MainWindowFileTest : public MainWindowTest {
 protected:
  // Types into the company editor and commits with Return.
  void TypeCompany(const QString& text) {
    auto* edit = Find<QLineEdit>("TntEdCompany");
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Selecting everything first makes the typed text replace the field's contents instead of
    // adding to them.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    // The wait passes only once the edit has reached the project, which can happen after the key
    // events have been handled.
    VZ_WAIT_EQ(Company(), text.toStdString());
  }
  // Reads the project, not the editor, so checks see what a save would write.
  std::string Company() { return window_->Document().Project().Text(PF::Company); }
  bool SaveEnabled() { return window_->Action("AcSave")->isEnabled(); }
  void Trigger(const char* action) {
    QAction* a = window_->Action(action);
    // Asserting first makes the test fail with the action's name, instead of firing a command a
    // user could not click.
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }
  bool AskedToSave() const {
    // The hook records every message box, so the save question is recognised by its localized text
    // alone; its type and buttons are not checked.
    const QString question = localization_.GetText("G_Msg_AskSaveProject");
    for (const auto& m : messages_)
      if (m.Text == question) return true;
    return false;
  }
};

TEST_F(MainWindowFileTest, StartsWithTheArgumentTheLastProjectOrANewProject) {
  // A file that exists but holds no project gives the two unreadable cases a real file to fail on.
  QFile garbage(TempPath("broken.dia"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("not a project file at all");
  garbage.close();

  struct TCase {
    const char* Name;
    QStringList Arguments;
    bool OpenLast;
    QString LastFile;
    QString ExpectedFile;  // empty: a new project
    bool OpenError;
  };
  const QString warehouse = Example("warehouse.dia");
  const QString office = Example("office-floor.dia");
  // Traced case by case: an existing argument wins over the last project; a missing argument falls
  // back to the last project; with OpenLast off, or the last file gone, a new project appears
  // silently; an unreadable file, as argument or as last project, gives one error and a new
  // project.
  const TCase cases[] = {
      {"argument", {warehouse}, true, office, warehouse, false},
      {"missing argument, last project", {TempPath("none.dia")}, true, office, office, false},
      {"last project not wanted", {}, false, office, QString(), false},
      {"last project missing", {}, true, TempPath("gone.dia"), QString(), false},
      {"last project unreadable", {}, true, TempPath("broken.dia"), QString(), true},
      {"argument unreadable", {TempPath("broken.dia")}, false, QString(), QString(), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The recorded messages and the options outlive each window, so every case clears the one and
    // sets both last-project options again.
    messages_.clear();
    options_.SetOpenLastProject(c.OpenLast);
    options_.SetLastProjectFile(c.LastFile);
    Open(c.Arguments);
    TProjectDocument& document = window_->Document();
    EXPECT_EQ(document.FileName(), c.ExpectedFile);
    // Whatever start-up chose, the document begins unmodified, so Save starts disabled.
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(SaveEnabled());
    if (c.ExpectedFile.isEmpty()) {
      // The new project's defaults: ASD, wind, one area of three zones.
      const TDiaProject& project = document.Project();
      EXPECT_EQ(project.DesignSettings().DesignMethod(), 1);
      EXPECT_EQ(project.DesignSettings().RelevantLoads(), 1);
      ASSERT_EQ(project.Deck().AreaCount(), 1);
      EXPECT_EQ(project.Deck().Areas(0).ZoneCount(), 3);
      // A new project has no file name, so the title is the application title alone: no " - " part
      // and no change mark.
      EXPECT_EQ(ShownTitle(), QString::fromLatin1(kApplicationTitle));
    } else {
      // A named project shows only the file's name after " - ", not its folder.
      EXPECT_TRUE(
          ShownTitle().endsWith(QStringLiteral(" - ") + QFileInfo(c.ExpectedFile).fileName()));
    }
    // Asserting the count first stops the case before messages_[0] is read when no message was
    // shown.
    ASSERT_EQ(messages_.size(), c.OpenError ? 1u : 0u);
    if (c.OpenError) {
      // The error starts with the localized text followed by " (", so a reason is expected after
      // it.
      EXPECT_TRUE(messages_[0].Text.startsWith(localization_.GetText("G_Msg_OpenProjError") +
                                               QStringLiteral(" (")));
      EXPECT_EQ(messages_[0].Type, TMsgDlgType::Error);
    }
    // Destroys this case's window so the next Open starts from a fresh one.
    window_.reset();
  }
}

TEST_F(MainWindowFileTest, ANewProjectTakesTheDefaultsOfTheUnitSystem) {
  struct TCase {
    bool Imperial;
    double LengthFt, WidthFt, FillInches;
  };
  // Both cases are given in feet and inches: imperial defaults are 200 by 100 ft and 2.5 in; the
  // SI defaults of 60 by 30 m and 75 mm become 60 / 0.3048 = 196.85 ft, 30 / 0.3048 = 98.43 ft and
  // 75 / 25.4 = 2.953 in. The 1e-9 tolerance needs the conversion to match almost exactly.
  const TCase cases[] = {{true, 200, 100, 2.5}, {false, 60 / 0.3048, 30 / 0.3048, 75 / 25.4}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Imperial ? "imperial" : "SI");
    options_.SetImperialUnits(c.Imperial);
    Open();
    const TDiaProject& project = window_->Document().Project();
    ASSERT_EQ(project.Deck().AreaCount(), 1);
    EXPECT_NEAR(project.Deck().Areas(0).Length(), c.LengthFt, 1e-9);
    EXPECT_NEAR(project.Deck().Areas(0).Width(), c.WidthFt, 1e-9);
    EXPECT_NEAR(project.Deck().FillThickness(), c.FillInches, 1e-9);
    // The location defaults are the same in both unit systems.
    EXPECT_EQ(project.DesignSettings().State(), "NY");
    EXPECT_EQ(project.DesignSettings().City(), "STATEN ISLAND");
    window_.reset();
  }
}

TEST_F(MainWindowFileTest, SaveIsDisabledAfterNewOpenAndSaveAndEnabledByTheFirstChange) {
  Open();
  EXPECT_FALSE(SaveEnabled());
  TypeCompany(QStringLiteral("Acme Steel"));
  VZ_WAIT_TRUE(SaveEnabled());
  // Before the first save the title is the application title, with the change mark after it.
  EXPECT_TRUE(ShownTitle().startsWith(QString::fromLatin1(kApplicationTitle)));

  // This queued name is taken by the next file dialog; fileDialogs_ records true for each save
  // dialog.
  fileAnswers_.push_back(TempPath("first.dia"));
  Trigger("AcSave");  // never saved: Save asks for a name
  EXPECT_EQ(fileDialogs_, std::vector<bool>{true});
  EXPECT_FALSE(SaveEnabled());
  EXPECT_EQ(window_->Document().FileName(), TempPath("first.dia"));
  EXPECT_TRUE(ShownTitle().endsWith(QStringLiteral(" - first.dia")));
  // The file is a project file of this program with the change in it.
  TOpenedProject saved = OpenProject(TempPath("first.dia").toStdString(), data_->Catalog());
  ASSERT_NE(saved.Project, nullptr);
  EXPECT_EQ(saved.DocumentType, kProjectDocumentType);
  EXPECT_EQ(saved.Project->Text(PF::Company), "Acme Steel");
  QFile written(TempPath("first.dia"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The first 32 bytes are checked in fixed slices: a leading signature, six bytes at offset 8 and
  // five at offset 15.
  const QByteArray head = written.read(32);
  EXPECT_TRUE(head.startsWith("SDF"));
  EXPECT_EQ(head.mid(8, 6), QByteArray("VZDIA2"));
  EXPECT_EQ(head.mid(15, 5), QByteArray("1.0.0"));

  // A second change enables Save again; the document now has a name, so Save writes without a
  // dialog and the dialog count stays at one.
  TypeCompany(QStringLiteral("Acme Deck"));
  VZ_WAIT_TRUE(SaveEnabled());
  Trigger("AcSave");  // known name: no dialog
  EXPECT_EQ(fileDialogs_.size(), 1u);
  EXPECT_FALSE(SaveEnabled());

  // Everything is saved, so New raises no question, and its project has an empty company.
  Trigger("AcNew");
  EXPECT_FALSE(AskedToSave());
  EXPECT_FALSE(SaveEnabled());
  EXPECT_EQ(Company(), "");

  // Open takes its name from the same queue; the second save's text must show both in the project
  // and in the editor, so the widgets are refreshed from the loaded file.
  fileAnswers_.push_back(TempPath("first.dia"));
  Trigger("AcOpen");
  EXPECT_FALSE(SaveEnabled());
  EXPECT_EQ(Company(), "Acme Deck");
  EXPECT_EQ(Find<QLineEdit>("TntEdCompany")->text(), QStringLiteral("Acme Deck"));
  // Both saves and the open went to the recent files, once.
  QMenu* recent = Find<QMenu>("MnRecentFiles");
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->isEnabled());
  EXPECT_EQ(recent->actions().size(), 1);
}

TEST_F(MainWindowFileTest, TheTitleBarMarksUnsavedChanges) {
  const QString title = QString::fromLatin1(kApplicationTitle);
  Open();
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_EQ(ShownTitle(), title);
  TypeCompany(QStringLiteral("Acme Steel"));
  VZ_WAIT_TRUE(window_->isWindowModified());
  // With no file name, the mark follows the application title directly.
  EXPECT_EQ(ShownTitle(), title + QStringLiteral("*"));

  fileAnswers_.push_back(TempPath("marked.dia"));
  Trigger("AcSave");
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_EQ(ShownTitle(), title + QStringLiteral(" - marked.dia"));

  TypeCompany(QStringLiteral("Acme Deck"));
  VZ_WAIT_TRUE(window_->isWindowModified());
  // With a name, the mark follows the file name.
  EXPECT_EQ(ShownTitle(), title + QStringLiteral(" - marked.dia*"));
  // Back to the saved state: no mark.
  Trigger("AcUndo");
  // The modified flag is measured against the saved point of the undo history: undoing back to it
  // clears the flag and the mark.
  VZ_WAIT_EQ(Company(), std::string("Acme Steel"));
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_EQ(ShownTitle(), title + QStringLiteral(" - marked.dia"));
  Trigger("AcRedo");
  // Redo moves past the saved point again and the flag comes back at once, with no wait.
  EXPECT_TRUE(window_->isWindowModified());

  // Answers No to the question New raises, so the edit is dropped and the new project has no name
  // and no mark.
  Answer(TMsgDlgBtn::No);
  Trigger("AcNew");
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_EQ(ShownTitle(), title);
}

// Save Project writes a project file whatever the name typed ends in: a name with another
// extension gets ".dia" added, and the file of the name typed is left alone.
TEST_F(MainWindowFileTest, SaveAsAddsTheProjectExtensionToANameWithAnother) {
  // Traced: "roof.pdf" becomes "roof.pdf.dia", "roof" becomes "roof.dia", and "roof.DIA" is kept,
  // so the extension test ignores case.
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
      {"roof.pdf", "roof.pdf.dia"}, {"roof.csv", "roof.csv.dia"}, {"roof.xlsx", "roof.xlsx.dia"},
      {"roof", "roof.dia"},         {"roof.dia", "roof.dia"},     {"roof.DIA", "roof.DIA"},
  };
  // Written under the typed name, so the test can prove that file keeps its bytes.
  const QByteArray other = "%PDF-1.4 a report the user keeps";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString typed = TempPath(c.typed);
    const QString written = TempPath(c.written);
    // Removing the target first keeps a file left by an earlier case from passing the checks.
    QFile::remove(written);
    // For "roof.dia" and "roof.DIA" the typed name is the written one, so no other file is made.
    if (typed != written) {
      QFile file(typed);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(other);
    }
    Open();
    TypeCompany(QStringLiteral("Acme Steel"));
    fileAnswers_.push_back(typed);
    // SaveAsCommand returns true when the file was written; no message is expected, since the
    // target was removed and no replace question arises.
    EXPECT_TRUE(window_->SaveAsCommand());
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(window_->Document().FileName(), written);
    TOpenedProject saved = OpenProject(written.toStdString(), data_->Catalog());
    ASSERT_NE(saved.Project, nullptr);
    EXPECT_EQ(saved.Project->Text(PF::Company), "Acme Steel");
    if (typed != written) {
      QFile file(typed);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), other);
      QFile::remove(typed);
    }
    QFile::remove(written);
    window_.reset();
  }
}

// The dialog asked about the name typed; a file under the name with the extension added is
// replaced only when the user says so.
TEST_F(MainWindowFileTest, AnExistingFileUnderTheAddedExtensionIsReplacedOnlyAfterAsking) {
  // Only the name with the extension added exists; the typed "roof.pdf" does not, so the file
  // dialog itself would have had nothing to ask about.
  const QString written = TempPath("roof.pdf.dia");
  const QByteArray old = "an older project";
  {
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
  }
  Open();
  TypeCompany(QStringLiteral("Acme Steel"));

  fileAnswers_.push_back(TempPath("roof.pdf"));
  // No to the replace question: SaveAsCommand returns false, the old bytes stay, the document
  // stays modified, and nothing is written under the typed name either.
  Answer(TMsgDlgBtn::No);
  EXPECT_FALSE(window_->SaveAsCommand());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Type, TMsgDlgType::Confirmation);
  // The question is the localized template with the bare written file name filled in.
  EXPECT_EQ(messages_[0].Text, localization_.GetText("G_Msg_ReplaceFile").arg(u"roof.pdf.dia"));
  {
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
  }
  EXPECT_TRUE(window_->Document().IsModified());
  EXPECT_FALSE(QFile::exists(TempPath("roof.pdf")));

  fileAnswers_.push_back(TempPath("roof.pdf"));
  // Yes replaces the file; the second question is recorded too, making two messages.
  Answer(TMsgDlgBtn::Yes);
  EXPECT_TRUE(window_->SaveAsCommand());
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_EQ(window_->Document().FileName(), written);
  TOpenedProject saved = OpenProject(written.toStdString(), data_->Catalog());
  ASSERT_NE(saved.Project, nullptr);
  EXPECT_EQ(saved.Project->Text(PF::Company), "Acme Steel");

  // The name as typed exists: the dialog has asked, nothing more is.
  TypeCompany(QStringLiteral("Acme Deck"));
  // Typing a name that already ends in ".dia" adds nothing, so the window leaves the question to
  // the file dialog and the count stays at two.
  fileAnswers_.push_back(written);
  EXPECT_TRUE(window_->SaveAsCommand());
  EXPECT_EQ(messages_.size(), 2u);
}

// The load table export keeps a name ending in either of its extensions and adds the sheet's
// to any other.
TEST_F(MainWindowFileTest, TheTableExportAddsItsExtensionToANameWithAnother) {
  // Traced: no extension or ".pdf" or ".dia" gets ".xlsx" added; ".xlsx", ".csv" and ".CSV" are
  // kept, so case is ignored.
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
      {"table", "table.xlsx"},    {"table.xlsx", "table.xlsx"},    {"table.csv", "table.csv"},
      {"table.CSV", "table.CSV"}, {"table.pdf", "table.pdf.xlsx"}, {"table.dia", "table.dia.xlsx"},
  };
  for (const auto& c : cases) {
    // Each call takes one queued answer and only returns a name; nothing is written here.
    fileAnswers_.push_back(TempPath(c.typed));
    EXPECT_EQ(AskExportTableFile(nullptr, localization_, QString()), TempPath(c.written))
        << c.typed;
  }
  // With the queue empty the hook returns an empty string, which counts as cancelled: an empty
  // result and no message.
  EXPECT_EQ(AskExportTableFile(nullptr, localization_, QString()), QString()) << "cancelled";
  EXPECT_TRUE(messages_.empty());
}

TEST_F(MainWindowFileTest, SaveQuestionAnswers) {
  struct TCase {
    const char* Name;
    std::vector<TMsgDlgBtn> Answers;
    QString SaveDialogAnswer;  // asked only for a project without a name
    bool HasName;
    bool GoesOn;
  };
  // Cancel stops with the edit kept; No drops it; Yes saves to the known name or through the Save
  // dialog; an empty SaveDialogAnswer leaves the queue empty, so that dialog is cancelled.
  const TCase cases[] = {
      {"cancel", {TMsgDlgBtn::Cancel}, QString(), false, false},
      {"no", {TMsgDlgBtn::No}, QString(), false, true},
      {"yes, named", {TMsgDlgBtn::Yes}, QString(), true, true},
      {"yes, save dialog confirmed", {TMsgDlgBtn::Yes}, QStringLiteral("asked.dia"), false, true},
      // The changes are never dropped silently: a cancelled Save dialog stops the New.
      {"yes, save dialog cancelled", {TMsgDlgBtn::Yes}, QString(), false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString named = TempPath("named.dia");
    // The example is saved under a name in the temporary folder, so the later save never writes
    // over the example file.
    if (c.HasName) {
      Open({Example("warehouse.dia")});
      fileAnswers_.push_back(named);
      Trigger("AcSaveAs");
    } else {
      Open();
    }
    TypeCompany(QStringLiteral("Changed"));
    VZ_WAIT_TRUE(SaveEnabled());
    // Clears what setup recorded, so the counts cover only what New does.
    messages_.clear();
    fileDialogs_.clear();
    for (TMsgDlgBtn answer : c.Answers) Answer(answer);
    if (!c.SaveDialogAnswer.isEmpty())
      fileAnswers_.push_back(TempPath(c.SaveDialogAnswer.toLatin1().constData()));

    // NewProjectCommand returns whether it went on to a new project.
    const bool wentOn = window_->NewProjectCommand();
    EXPECT_EQ(wentOn, c.GoesOn);
    EXPECT_TRUE(AskedToSave());
    // Went on: the new project's empty company; stopped: the old project with its edit, still
    // modified.
    EXPECT_EQ(Company(), c.GoesOn ? "" : "Changed");
    EXPECT_EQ(window_->Document().IsModified(), !c.GoesOn);
    // Only a Yes that went on has written; named.dia for a named project, asked.dia otherwise.
    const bool savedSomewhere = c.Answers.front() == TMsgDlgBtn::Yes && c.GoesOn;
    if (savedSomewhere) {
      const QString file = c.HasName ? named : TempPath("asked.dia");
      TOpenedProject saved = OpenProject(file.toStdString(), data_->Catalog());
      ASSERT_NE(saved.Project, nullptr);
      EXPECT_EQ(saved.Project->Text(PF::Company), "Changed");
    }
    // A save dialog appears only after Yes on an unnamed project, and counts even when it was
    // cancelled.
    EXPECT_EQ(fileDialogs_.size(), (c.Answers.front() == TMsgDlgBtn::Yes && !c.HasName) ? 1u : 0u);
    window_.reset();
    // Leftover answers would be taken by the next case's window.
    answers_.clear();
    fileAnswers_.clear();
  }
}

// Open and Save As start in the folder of the open project, and a new project keeps it.
TEST_F(MainWindowFileTest, FileDialogsStartInTheProjectsFolder) {
  // A copy in its own subfolder gives a start folder unlike the examples folder and the temporary
  // root.
  const QString copy = TempPath("work/warehouse.dia");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).absolutePath()));
  ASSERT_TRUE(QFile::copy(Example("warehouse.dia"), copy));
  const QString folder = QFileInfo(copy).absolutePath();
  Open({copy});
  // With no queued answer the Open dialog is cancelled; only its start is recorded.
  window_->Action("AcOpen")->trigger();
  ASSERT_EQ(fileDialogStarts_.size(), 1u);
  EXPECT_EQ(fileDialogStarts_.back(), folder);
  // The new project has no file, yet Save As starts in the folder kept from before; its start may
  // be a name inside that folder, so only the folder is compared.
  window_->Action("AcNew")->trigger();
  window_->Action("AcSaveAs")->trigger();
  ASSERT_EQ(fileDialogStarts_.size(), 2u);
  EXPECT_EQ(QFileInfo(fileDialogStarts_.back()).absolutePath(), folder)
      << fileDialogStarts_.back().toStdString();
  EXPECT_EQ(DialogStartFolder(), folder);
}

TEST_F(MainWindowFileTest, CancelledCloseKeepsTheWindowAndAClosedWindowStoresTheLastProject) {
  Open({Example("warehouse.dia")});
  TypeCompany(QStringLiteral("Kept"));
  VZ_WAIT_TRUE(SaveEnabled());
  Answer(TMsgDlgBtn::Cancel);
  // Cancel on the save question refuses the close: close() returns false, the window stays, the
  // edit stays.
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(Company(), "Kept");

  // No drops the edit and the window closes, storing the opened project's path in the settings
  // file the fixture's context hands out.
  Answer(TMsgDlgBtn::No);
  EXPECT_TRUE(window_->close());
  QSettings settings(TempPath("settings.ini"), QSettings::IniFormat);
  EXPECT_EQ(settings.value(QStringLiteral("Options/LastProjectFile")).toString(),
            Example("warehouse.dia"));
}

TEST_F(MainWindowFileTest, FailuresKeepTheProjectAndSayWhy) {
  Open();
  TypeCompany(QStringLiteral("Unsaved"));
  VZ_WAIT_TRUE(SaveEnabled());

  // The folder does not exist, so the save fails; the reason follows the localized error, and the
  // document stays modified and unnamed.
  fileAnswers_.push_back(TempPath("no-such-folder/x.dia"));
  messages_.clear();
  EXPECT_FALSE(window_->SaveAsCommand());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].Text.startsWith(localization_.GetText("G_Msg_SaveProjError") +
                                           QStringLiteral(" (")));
  EXPECT_TRUE(SaveEnabled());
  EXPECT_TRUE(window_->Document().FileName().isEmpty());

  // A structured data file of another type.
  std::vector<std::uint8_t> bytes = SaveProjectToBytes(window_->Document().Project());
  const QByteArray signature(kProjectDocumentType);
  QByteArray content(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
  const int at = content.indexOf(signature);
  ASSERT_GE(at, 0);
  content.replace(at, signature.size(), QByteArray("XXXXX2"));
  QFile file(TempPath("other.dia"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  messages_.clear();
  // A wrong type gets its own message, exactly the localized text with no reason, and the current
  // project is untouched.
  EXPECT_FALSE(window_->OpenFile(TempPath("other.dia")));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Text, localization_.GetText("G_Msg_OpenProjErrorType"));
  EXPECT_EQ(Company(), "Unsaved");
  EXPECT_TRUE(window_->Document().IsModified());
}

TEST_F(MainWindowFileTest, ADroppedProjectFileIsOpenedAfterTheSaveQuestion) {
  Open();
  TypeCompany(QStringLiteral("Before the drop"));
  VZ_WAIT_TRUE(SaveEnabled());
  // Queued for the save question the drop raises, dropping the edit.
  Answer(TMsgDlgBtn::No);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(Example("office-floor.dia"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &enter);
  // The drag enter must be accepted for a real drop to follow it.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &drop);
  // Waits, since the open may run after the drop event returns.
  VZ_WAIT_EQ(window_->Document().FileName(), Example("office-floor.dia"));
  EXPECT_TRUE(AskedToSave());
}

TEST_F(MainWindowFileTest, CaptionsFollowTheLocale) {
  Open({Example("warehouse.dia")});
  auto* file = Find<QMenu>("MnFile");
  auto* pages = Find<QTabWidget>("TntPgCtrlProject");
  EXPECT_EQ(file->title(), localization_.GetText("G_MenuEntry_File"));
  const QString english = file->title();
  localization_.SetLocaleByName("DE-DE");
  EXPECT_NE(file->title(), english);
  EXPECT_EQ(file->title(), localization_.GetText("G_MenuEntry_File"));
  EXPECT_EQ(pages->tabText(0), localization_.GetText("G_Page_Project"));
  // Tab 4 is the second area tab (3 + 1), captioned with letter B.
  EXPECT_EQ(pages->tabText(4), localization_.GetText("G_Page_Area") + QStringLiteral(" B"));
  EXPECT_EQ(window_->Action("AcSave")->toolTip(), localization_.GetText("G_ToolBtn_Save_Hint"));
  // The status bar: file, design method and governing loads, in the new language.
  EXPECT_EQ(Find<QLabel>("StatusFile")->text(), Example("warehouse.dia"));
  EXPECT_EQ(Find<QLabel>("StatusDesignMethod")->text(),
            localization_.GetText("G_Lb_DesignMethod") + QStringLiteral(":  LRFD"));
  EXPECT_EQ(Find<QLabel>("StatusRelevantLoads")->text(),
            localization_.GetText("G_Lb_RelevantLoads") + QStringLiteral(":  ") +
                localization_.GetText("G_CbItem_WindLoads"));
  // Documents that exist in no language leave their entries disabled.
  EXPECT_FALSE(window_->Action("AcShowESR7301")->isEnabled());
}

}  // namespace
}  // namespace vzdia::test

namespace vzdia::test {
namespace {

TEST_F(MainWindowFileTest, OnePageHostPerAreaReusedAndHiddenWhenAreasGo) {
  Open({Example("warehouse.dia")});
  auto* pages = Find<QTabWidget>("TntPgCtrlProject");
  const int areas = window_->Document().Project().Deck().AreaCount();
  ASSERT_EQ(areas, 5);
  // Three fixed pages plus one tab per area: 3 + 5 = 8 for the warehouse.
  ASSERT_EQ(pages->count(), 3 + areas);
  // Kept so the check after the delete can show the host for area B is the same widget.
  QWidget* hostB = Find<QWidget>("AreaPageHost1");
  ASSERT_NE(hostB, nullptr);
  EXPECT_NE(Find<QWidget>("DeckLayoutHost"), nullptr);

  // Deleting area B: the remaining areas keep their order and the last page is hidden.
  TDiaProject& project = window_->Document().Project();
  // The use case is called on the project directly, not through the action, so the window must
  // follow a project change on its own.
  DeleteAreas(project, {&project.Deck().Areas(1)});
  // At once, before any other event: no page stays bound to the deleted area.
  EXPECT_FALSE(pages->isTabVisible(3 + 4));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(pages->isTabVisible(3 + i)) << i;
  EXPECT_EQ(Find<QWidget>("AreaPageHost1"), hostB);
  // The count is unchanged: the tab is hidden, not removed.
  EXPECT_EQ(pages->count(), 3 + areas);

  // Undo brings the area back on the same, reused page.
  window_->Action("AcUndo")->trigger();
  // Waits, since the restored area may reach the pages through the event loop.
  VZ_WAIT_TRUE(pages->isTabVisible(3 + 4));
  EXPECT_EQ(pages->count(), 3 + areas);
  // Tab 3 + 4 is captioned E again.
  EXPECT_EQ(pages->tabText(3 + 4), localization_.GetText("G_Page_Area") + QStringLiteral(" E"));
}

TEST_F(MainWindowFileTest, DocumentEntriesAreEnabledWhereADocumentExists) {
  QDir().mkpath(TempPath("doc"));
  // The context's document folder is the temporary "doc" folder, so only these files exist there.
  for (const char* name : {"help_dia_V2_EN.pdf", "help_dia_V2_DE.pdf", "Safety_EN.pdf"}) {
    QFile file(TempPath("doc") + QLatin1Char('/') + QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
  }
  // Opened after the files exist, so the window finds them.
  Open();
  EXPECT_TRUE(window_->Action("AcUserManual")->isEnabled());
  EXPECT_TRUE(window_->Action("AcShowSafetyFactors")->isEnabled());
  EXPECT_TRUE(Find<QToolButton>("TntSpdBtnHelp")->isEnabled());
  EXPECT_FALSE(window_->Action("AcShowTerminology")->isEnabled());
  EXPECT_FALSE(window_->Action("AcShowESR7303")->isEnabled());
  EXPECT_FALSE(window_->Action("AcTutorial")->isEnabled());
  // French falls back to the English document.
  localization_.SetLocaleByName("FR-FR");
  // No French file exists, so the Safety_EN file enables the entry.
  EXPECT_TRUE(window_->Action("AcShowSafetyFactors")->isEnabled());
}

TEST_F(MainWindowFileTest, CommandsFollowTheAvailabilityOfTheirWindows) {
  Open();
  // The Tools and Help windows and the CAD import are there.
  EXPECT_TRUE(window_->Action("AcImportCAD")->isEnabled());
  for (const char* name :
       {"AcProjectNotepad", "AcOptions", "AcOnlineUpdate", "AcDisclaimer", "AcAbout"}) {
    QAction* action = window_->Action(name);
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ(action->isEnabled(), std::string_view(name) != "AcImportCAD") << name;
  }
  // A new project has one area, so Add is enabled.
  EXPECT_TRUE(window_->Action("AcAddArea")->isEnabled());    // one area: more fit
  EXPECT_FALSE(window_->Action("AcEditArea")->isEnabled());  // nothing selected
  EXPECT_FALSE(window_->Action("AcDelArea")->isEnabled());
  EXPECT_TRUE(window_->Action("AcShortReport")->isEnabled());
  EXPECT_TRUE(window_->Action("AcLongReport")->isEnabled());

  // With all three flags off, the area and report commands are disabled; About stays enabled once
  // they are turned back on.
  window_->SetFeatureAvailability(false, false, false);
  for (const char* name : {"AcAddArea", "AcEditArea", "AcDelArea", "AcShortReport", "AcLongReport"})
    EXPECT_FALSE(window_->Action(name)->isEnabled()) << name;
  window_->SetFeatureAvailability(true, true, true);
  EXPECT_TRUE(window_->Action("AcAbout")->isEnabled());
}

}  // namespace
}  // namespace vzdia::test

namespace vzdia::test {
namespace {

TEST_F(MainWindowFileTest, RecentProjectsReopenAfterTheSaveQuestionAndSurviveARestart) {
  Open({Example("warehouse.dia")});
  ASSERT_TRUE(window_->OpenFile(Example("office-floor.dia")));
  QMenu* recent = Find<QMenu>("MnRecentFiles");
  // Two projects opened, two entries, the latest first.
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_TRUE(recent->actions()[0]->text().endsWith(QStringLiteral("office-floor.dia")));

  TypeCompany(QStringLiteral("Edited"));
  VZ_WAIT_TRUE(SaveEnabled());
  // Cancel stops the reopen of entry 1, the warehouse; No drops the edit and it opens.
  Answer(TMsgDlgBtn::Cancel);
  recent->actions()[1]->trigger();
  EXPECT_EQ(window_->Document().FileName(), Example("office-floor.dia"));  // stopped
  Answer(TMsgDlgBtn::No);
  recent->actions()[1]->trigger();
  EXPECT_EQ(window_->Document().FileName(), Example("warehouse.dia"));

  // The list is kept in the options: a new window shows it, latest first.
  window_.reset();
  Open();
  recent = Find<QMenu>("MnRecentFiles");
  ASSERT_EQ(recent->actions().size(), 2);
  // The warehouse, opened last, now comes first.
  EXPECT_TRUE(recent->actions()[0]->text().endsWith(QStringLiteral("warehouse.dia")));
}

// File > Export > Deck Plan as DXF: the zone plan where the dialog says, with ".dxf" added; a
// folder that does not exist is an error and writes nothing; an empty deck is told.
TEST_F(MainWindowFileTest, TheDeckPlanIsExportedAsDxfFromTheFileMenu) {
  Open({Example("warehouse.dia")});
  auto* exportMenu = Find<QMenu>("MnExport");
  ASSERT_NE(exportMenu, nullptr);
  EXPECT_EQ(exportMenu->title(), localization_.GetText("G_SubMenuEntry_File_Export"));
  ASSERT_EQ(exportMenu->actions().size(), 1);
  QAction* entry = exportMenu->actions().front();
  EXPECT_EQ(entry->text(), localization_.GetText("G_SubMenuEntry_File_ExportDeckPlanDxf"));

  // Counts lines with group code 8, the DXF layer name, followed by DECK-MARK; returns -1 when the
  // file cannot be opened, so a missing file differs from one with no marks.
  auto marks = [](const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> lines = file.readAll().split('\n');
    int count = 0;
    for (int i = 0; i + 1 < lines.size(); ++i)
      count += lines[i].trimmed() == "8" && lines[i + 1].trimmed() == "DECK-MARK";
    return count;
  };
  // "roof" gets ".dxf" added; exporting does not mark the document modified.
  fileAnswers_.push_back(TempPath("roof"));
  entry->trigger();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(marks(TempPath("roof.dxf")), 13);  // the warehouse's zones
  EXPECT_FALSE(window_->Document().IsModified());

  fileAnswers_.push_back(TempPath("no-such-folder/roof.dxf"));
  entry->trigger();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Type, TMsgDlgType::Error);
  EXPECT_TRUE(messages_[0].Text.startsWith(localization_.GetText("G_ExportDxf_Msg_Error") +
                                           QStringLiteral(" (")));
  // A failed export leaves no folder behind.
  EXPECT_FALSE(QDir(TempPath("no-such-folder")).exists());

  TDiaProject& project = window_->Document().Project();
  std::vector<TArea*> all;
  for (int a = 0; a < project.Deck().AreaCount(); ++a) all.push_back(&project.Deck().Areas(a));
  // Deletes every area through the use case, leaving an empty deck.
  DeleteAreas(project, all);
  messages_.clear();
  fileAnswers_.push_back(TempPath("empty.dxf"));
  entry->trigger();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].Type, TMsgDlgType::Information);
  EXPECT_EQ(messages_[0].Text, localization_.GetText("G_ExportDxf_Msg_Empty"));
  // Zero, not -1: a file is still written, holding no marks.
  EXPECT_EQ(marks(TempPath("empty.dxf")), 0);
}

}  // namespace
}  // namespace vzdia::test
