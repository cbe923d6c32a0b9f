#pragma once

// The main window on the program's real databases, with its own settings file, recovery folder
// and documents folder, message boxes and file dialogs answered by the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DataModDesignData.h"
#include "app/ProjectDates.h"
#include "data/AppOptions.h"
#include "data/DataModMain.h"
#include "data/IniFile.h"
#include "data/Localization.h"
#include "ui/FrmMain.h"
#include "ui/GuiApplication.h"
#include "ui/Prompts.h"
#include "UiWait.h"

namespace vzdia::test {

inline void EnsureApplication() {
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    new vzdia::TGuiApplication(argc, argv);
  }
}

// Where in the text a moment between from and to (seconds since 1970) stands as the windows
// and logs write it (DateTimeText); npos when none does.
inline std::size_t FindMomentBetween(const std::string& text, std::int64_t from, std::int64_t to) {
  for (std::int64_t t = from; t <= to; ++t) {
    const std::size_t at = text.find(DateTimeText(t));
    if (at != std::string::npos) return at;
  }
  return std::string::npos;
}

inline std::filesystem::path ProgramDir() {
  return VZDIA_PROGRAM_DIR;
}

inline std::filesystem::path ExampleFile(const char* name) {
  return ProgramDir().parent_path() / "examples" / name;
}

struct TMessage {
  QString Text;
  TMsgDlgType Type;
};

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureApplication();
    if (!database_) {
      database_ = std::make_unique<TDataModMain>();
      database_->Connect(ProgramDir());
      data_ = std::make_unique<TDataModDesignData>(*database_);
    }
  }

  void SetUp() override {
    handledErrorsAtStart_ = TGuiApplication::HandledErrorCount();
    ASSERT_TRUE(temp_.isValid());
    localization_.Open((ProgramDir() / "db/Locale.db").string(),
                       ReadIniValue(ProgramDir() / "db/database.conf", "Locale", "key"));
    localization_.SetLocaleByName("EN-US");
    previousMessageHook_ =
        SetMessageHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons) {
          messages_.push_back({text, type});
          if (answers_.empty()) return ModalResult(TMsgDlgBtn::OK);
          const int answer = answers_.front();
          answers_.pop_front();
          return answer;
        });
    previousFileHook_ = SetFileDialogHook([this](bool save, const QString& start) {
      fileDialogs_.push_back(save);
      fileDialogStarts_.push_back(start);
      if (fileAnswers_.empty()) return QString();
      const QString answer = fileAnswers_.front();
      fileAnswers_.pop_front();
      return answer;
    });
  }

  void TearDown() override {
    window_.reset();
    SetMessageHook(previousMessageHook_);
    SetFileDialogHook(previousFileHook_);
    // The main window keeps the program alive after an exception that reached the event loop;
    // in a test that is a fault unless the test provoked it.
    EXPECT_EQ(TGuiApplication::HandledErrorCount() - handledErrorsAtStart_, expectedHandledErrors_)
        << "exceptions reached the event loop";
  }

  QString TempPath(const char* name) const { return temp_.filePath(QString::fromLatin1(name)); }

  std::unique_ptr<QSettings> Settings() const {
    return std::make_unique<QSettings>(TempPath("settings.ini"), QSettings::IniFormat);
  }

  TMainContext Context(const QString& recoveryDir = QString()) {
    TMainContext context;
    context.Localization = &localization_;
    context.Options = &options_;
    context.Data = data_.get();
    context.Settings = [this] { return Settings(); };
    context.DocumentDir = TempPath("doc") + QLatin1Char('/');
    context.RecoveryDir = recoveryDir.isEmpty() ? TempPath("recovery") : recoveryDir;
    return context;
  }

  TFrmMain& Open(const QStringList& arguments = {}, const QString& recoveryDir = QString()) {
    window_ = std::make_unique<TFrmMain>(Context(recoveryDir));
    window_->resize(1024, 756);
    window_->Start(arguments);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
  }

  // The title as the window system shows it: the "[*]" of the caption is a "*" while the
  // project has unsaved changes, nothing otherwise.
  QString ShownTitle() const {
    return window_->windowHandle() ? window_->windowHandle()->title() : QString();
  }

  template <class T>
  T* Find(const char* name) const {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }

  void Answer(TMsgDlgBtn button) { answers_.push_back(ModalResult(button)); }

  inline static std::unique_ptr<TDataModMain> database_;
  inline static std::unique_ptr<TDataModDesignData> data_;

  QTemporaryDir temp_;
  TLocalization localization_;
  TAppOptions options_;
  std::unique_ptr<TFrmMain> window_;
  std::vector<TMessage> messages_;
  std::deque<int> answers_;
  std::vector<bool> fileDialogs_;
  std::vector<QString> fileDialogStarts_;  // the folder or name each file dialog started with
  std::deque<QString> fileAnswers_;
  TMessageHook previousMessageHook_;
  TFileDialogHook previousFileHook_;
  int handledErrorsAtStart_ = 0;
  int expectedHandledErrors_ = 0;
};

}  // namespace vzdia::test
