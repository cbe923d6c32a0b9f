/*
 * Tests the area dialog on its own. Each test prepares it in a mode, shows it, drives its spin
 * boxes, combo boxes and OK button with simulated keys and clicks, and then reads back the
 * request, the focused editor, the dialog's result and the recorded messages. Settings such as the
 * unit system or whether the contained template is allowed are changed first and then applied by
 * calling Prepare again.
 */
#include "ui/FrmAreaEdit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DeckTestSupport.h"
#include "data/LocalizationManager.h"

namespace vzdia {
namespace {

// Without a locale every text is its key, so the tests see which key was used.
class FrmAreaEditTest : public ::testing::Test {
 protected:
  // The dialog is a widget, so the application object must exist before each test's fixture
  // members are built; the suite makes sure of it once.
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    // Refusals are recorded here instead of shown in a box, so a refused OK leaves exactly one
    // entry and nothing modal blocks the test.
    dialog_.ShowMessage = [this](const QString& message) { messages_.push_back(message); };
  }

  template <class T>
  T* Find(const char* name) {
    // A missing name fails the test and prints that name, but null is still returned to the
    // caller.
    T* widget = dialog_.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void Show(TAreaEditMode mode) {
    dialog_.Prepare(mode);
    dialog_.show();
    // The focus checks below only hold once the dialog is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  }
  // Types into an editor and leaves it with Tab.
  void Type(const char* name, const QString& text) {
    auto* editor = Find<QDoubleSpinBox>(name);
    editor->setFocus();
    // Select everything first so the typed text replaces the old value instead of being inserted
    // into it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Leaving with Tab makes the spin box take its text as its value, which is what Request reads.
    QTest::keyClick(editor, Qt::Key_Tab);
  }
  void ClickOk() { QTest::mouseClick(Find<QPushButton>("TntBtnOk"), Qt::LeftButton); }

  TLocalizationManager texts_;
  TFrmAreaEdit dialog_{texts_};
  std::vector<QString> messages_;
};

TEST_F(FrmAreaEditTest, OkAfterResetReportsTheLengthAndKeepsTheDialogOpen) {
  dialog_.Reset();
  Show(TAreaEditMode::Add);
  ClickOk();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], QStringLiteral("G_AreaEdDlg_Msg_LwGtZero"));
  auto* length = Find<QDoubleSpinBox>("AdvEdAreaLength");
  EXPECT_EQ(dialog_.focusWidget(), length);
  // The length editor holds its text selected, so the user's next keys replace the 0.
  EXPECT_EQ(length->findChild<QLineEdit*>()->selectedText(), length->cleanText());  // "0.00"
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_NE(dialog_.result(), QDialog::Accepted);
}

// A 0 left in the length or width, tabbed through or typed, is refused by OK; it never turns
// into a tiny area of 0.01.
TEST_F(FrmAreaEditTest, ZeroTabbedThroughOrTypedIsRefused) {
  dialog_.Reset();
  Show(TAreaEditMode::Add);
  Type("AdvEdAreaLength", QStringLiteral("0"));
  auto* width = Find<QDoubleSpinBox>("AdvEdAreaWidth");
  width->setFocus();
  // Tabbing through leaves the width at 0, which OK must still refuse.
  QTest::keyClick(width, Qt::Key_Tab);  // through without typing
  EXPECT_EQ(dialog_.Request().Length, 0);
  EXPECT_EQ(dialog_.Request().Width, 0);
  ClickOk();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], QStringLiteral("G_AreaEdDlg_Msg_LwGtZero"));
  EXPECT_NE(dialog_.result(), QDialog::Accepted);

  messages_.clear();
  Type("AdvEdAreaLength", QStringLiteral("30"));
  ClickOk();
  ASSERT_EQ(messages_.size(), 1u);
  // With the length now 30, the zero width is the first failing check, so focus moves to the width
  // editor.
  EXPECT_EQ(dialog_.focusWidget(), width);
}

TEST_F(FrmAreaEditTest, ContainedChecksRunInOrderAndFocusTheirEditor) {
  // The checks run in order: outer sizes above 0, then inner sizes above 0, then each inner size
  // strictly below its outer one. For example, 100 x 50 with an inner 100 x 20 fails the length
  // check because 100 is not below 100.
  struct Case {
    double length, width, innerLength, innerWidth;
    const char* message;
    const char* editor;
  } cases[] = {
      {100, 0, 0, 0, "G_AreaEdDlg_Msg_LwGtZero", "AdvEdAreaWidth"},
      {100, 50, 0, 20, "G_AreaEdDlg_Msg_LwInnerGtZero", "AdvEdInnerAreaLength"},
      {100, 50, 20, 0, "G_AreaEdDlg_Msg_LwInnerGtZero", "AdvEdInnerAreaWidth"},
      {100, 50, 100, 20, "G_AreaEdDlg_Msg_LInnerStLOuter", "AdvEdInnerAreaLength"},
      {100, 50, 40, 50, "G_AreaEdDlg_Msg_WInnerStWOuter", "AdvEdInnerAreaWidth"},
  };
  Show(TAreaEditMode::Add);
  for (const Case& c : cases) {
    messages_.clear();
    TAreaRequest request;
    request.Template = TAreaTemplate::Contained;
    request.Length = c.length;
    request.Width = c.width;
    request.InnerLength = c.innerLength;
    request.InnerWidth = c.innerWidth;
    dialog_.SetRequest(request);
    ClickOk();
    ASSERT_EQ(messages_.size(), 1u) << c.message;
    EXPECT_EQ(messages_[0], QString::fromLatin1(c.message));
    EXPECT_EQ(dialog_.focusWidget(), Find<QDoubleSpinBox>(c.editor)) << c.message;
  }
  messages_.clear();
  TAreaRequest good;
  good.Template = TAreaTemplate::Contained;
  good.Length = 100;
  good.Width = 50;
  good.InnerLength = 40;
  good.InnerWidth = 20;
  dialog_.SetRequest(good);
  ClickOk();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(dialog_.Request().Template, TAreaTemplate::Contained);
}

TEST_F(FrmAreaEditTest, SizesAreLimitedWhenLeftPositionsAreNot) {
  Show(TAreaEditMode::Add);
  EXPECT_EQ(Find<QDoubleSpinBox>("AdvEdAreaLength")->suffix(), QStringLiteral(" ft"));
  Type("AdvEdAreaLength", QStringLiteral("5000"));
  // Sizes are clamped: typing 5000 ft keeps 2000, while positions accept 5000 and negative values.
  EXPECT_DOUBLE_EQ(dialog_.Request().Length, 2000);
  Type("AdvEdPosX", QStringLiteral("5000"));
  EXPECT_DOUBLE_EQ(dialog_.Request().X, 5000);
  Type("AdvEdPosY", QStringLiteral("-25.5"));
  EXPECT_DOUBLE_EQ(dialog_.Request().Y, -25.5);

  dialog_.SetImperial(false);
  dialog_.Prepare(TAreaEditMode::Add);
  EXPECT_EQ(Find<QDoubleSpinBox>("AdvEdAreaWidth")->suffix(), QStringLiteral(" m"));
  Type("AdvEdAreaWidth", QStringLiteral("1000"));
  // The SI limit is the same length: 2000 ft x 0.3048 = 609.6 m.
  EXPECT_DOUBLE_EQ(dialog_.Request().Width, 609.6);
}

TEST_F(FrmAreaEditTest, TemplateModesAndColours) {
  auto* templ = Find<QComboBox>("TntCbTemplate");
  auto* innerLength = Find<QDoubleSpinBox>("AdvEdInnerAreaLength");
  Show(TAreaEditMode::Add);
  EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("G_AreaEdDlg_FrmTitle_AddArea"));
  EXPECT_TRUE(templ->isEnabled());
  EXPECT_EQ(templ->currentIndex(), 0);
  EXPECT_FALSE(innerLength->isEnabled());
  templ->setCurrentIndex(1);
  EXPECT_TRUE(innerLength->isEnabled());

  // Fuchsia by default; a drawn area's colour is found in the palette.
  auto* color = Find<QComboBox>("AdvClrSelAreaColor");
  EXPECT_EQ(color->count(), 40);
  dialog_.Reset();
  EXPECT_EQ(dialog_.Request().Color, 0xFF00FF);
  EXPECT_EQ(color->currentText(), QStringLiteral("#FF00FF"));
  TAreaRequest drawn;
  drawn.Color = 0x00CC99;
  dialog_.SetRequest(drawn);
  // The stored value and the shown #RRGGBB text have their first and last bytes swapped. 0xFF00FF
  // reads the same both ways, but 0x00CC99 shows as #99CC00.
  EXPECT_EQ(color->currentText(), QStringLiteral("#99CC00"));
  EXPECT_EQ(dialog_.Request().Color, 0x00CC99);

  // Three or more areas: only the normal template.
  dialog_.SetContainedAllowed(false);
  // The new permission is applied by Prepare; it disables both the template box and its label.
  dialog_.Prepare(TAreaEditMode::Add);
  EXPECT_FALSE(templ->isEnabled());
  EXPECT_FALSE(Find<QLabel>("LbTemplate")->isEnabled());

  // Edit mode: template fixed to normal, inner sizes 0.
  dialog_.SetContainedAllowed(true);
  TAreaRequest area;
  area.Template = TAreaTemplate::Contained;
  area.InnerLength = 5;
  area.InnerWidth = 5;
  dialog_.SetRequest(area);
  // Edit mode forces the normal template and zero inner sizes even though the contained template
  // is allowed again.
  dialog_.Prepare(TAreaEditMode::Edit);
  EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("G_AreaEdDlg_FrmTitle_EditArea"));
  EXPECT_FALSE(templ->isEnabled());
  EXPECT_EQ(dialog_.Request().Template, TAreaTemplate::Normal);
  EXPECT_EQ(dialog_.Request().InnerLength, 0);
  EXPECT_EQ(dialog_.Request().InnerWidth, 0);
}

}  // namespace
}  // namespace vzdia
