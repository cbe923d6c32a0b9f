#include "ui/FrameDeckLayout.h"

#include <gtest/gtest.h>

#include "UiWait.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <filesystem>
#include <functional>

#include "../app/AppFixtures.h"
#include "DeckTestSupport.h"
#include "app/ProjectUseCases.h"
#include "data/AppOptions.h"
#include "data/IniFile.h"
#include "data/Localization.h"
#include "ui/DeckViewWindow.h"
#include "ui/FrmAreaEdit.h"
#include "ui/ProjectDocument.h"
#include "ui/Prompts.h"

namespace vzdia {
namespace {

TEST(DeckLayoutRules, CommandsEnabledByProjectAreasAndSelection) {
  using S = TDeckLayoutActionState;
  EXPECT_EQ(DeckLayoutActionState(false, 0, 0), (S{false, false, false}));
  EXPECT_EQ(DeckLayoutActionState(true, 0, 0), (S{true, false, false}));
  EXPECT_EQ(DeckLayoutActionState(true, 4, 1), (S{true, true, true}));
  EXPECT_EQ(DeckLayoutActionState(true, 5, 2), (S{false, false, true}));
}

TEST(DeckLayoutRules, InformationBarTexts) {
  EXPECT_EQ(PointerText(1200, -5, true), QStringLiteral("X: 100.00 ft / Y: 0.00 ft"));
  EXPECT_EQ(PointerText(1200, 6, false), QStringLiteral("X: 30.48 m / Y: 0.15 m"));
  EXPECT_EQ(DrawnSizeText(1200, 600, 2400, 0, true), QStringLiteral("100.00 ft / 50.00 ft"));
  EXPECT_EQ(DrawnSizeText(1200, 600, -1, -1, true), QStringLiteral("0.00 ft / 0.00 ft"));
}

// The deck page's layout on the document of a new project: one red area of 200 x 100 ft at
// 0, 0. P = 0.1 pixel per plan unit: 12 pixels are 10 ft. Without a locale database every text
// is its key.
class FrameDeckLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    document_.Replace(NewProject(catalog_, true, 46000), QString());
    previousHook_ = SetMessageHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
      messages_.push_back(text);
      return 1;
    });
    frame_ =
        std::make_unique<TFrameDeckLayout>(TPageContext{&document_, &texts_, &options_, &catalog_});
    frame_->resize(700, 500);
    TDeckViewWindow* window = frame_->ViewWindow();
    window->View().SetDpi(96);
    window->View().SetZoom(0.1 / 96);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    canvas_ = frame_->findChild<TDeckViewCanvas*>(QStringLiteral("DeckView"));
    ASSERT_NE(canvas_, nullptr);
  }
  void TearDown() override {
    frame_.reset();
    SetMessageHook(previousHook_);
  }

  TDeck& Deck() { return document_.Project().Deck(); }
  // The undo steps of the document (a finished command's step is taken on the next turn of
  // the event loop, or now).
  int Steps() {
    document_.CommitPendingChanges();
    return document_.UndoStack()->count();
  }

  QPoint Pixel(int x, int y) const {
    return frame_->ViewWindow()->View().PlanToPixel(x, y, canvas_->height()).toPoint();
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(canvas_, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas_, (from + to) / 2);
    QTest::mouseMove(canvas_, to);
    QTest::mouseRelease(canvas_, Qt::LeftButton, {}, to);
  }
  // Answers the next area dialog: fill it, then OK (or Cancel).
  void AnswerAreaDialog(std::function<void(TFrmAreaEdit&)> fill, bool ok = true) {
    QTimer::singleShot(0, [this, fill, ok] {
      auto* dialog = qobject_cast<TFrmAreaEdit*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        dialogMissing_ = true;
        return;
      }
      seen_ = dialog->Request();
      templateEnabled_ =
          dialog->findChild<QComboBox*>(QStringLiteral("TntCbTemplate"))->isEnabled();
      if (fill) fill(*dialog);
      const char* button = ok ? "TntBtnOk" : "TntBtnCancel";
      dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
  }

  testing::TFakeCatalog catalog_;
  TLocalization texts_;
  TAppOptions options_;
  TProjectDocument document_{catalog_.Catalog()};
  std::unique_ptr<TFrameDeckLayout> frame_;
  TDeckViewCanvas* canvas_ = nullptr;
  TMessageHook previousHook_;
  std::vector<QString> messages_;
  TAreaRequest seen_;
  bool templateEnabled_ = false;
  bool dialogMissing_ = false;
};

TEST_F(FrameDeckLayoutTest, DrawMoveAndDeleteWithTheMouseEachOneUndoStep) {
  // Draw: the dialog opens filled with the rectangle; OK adds an area of three zones.
  frame_->AcDrawArea()->trigger();
  EXPECT_EQ(frame_->ViewWindow()->View().Mode(), TDeckViewMode::Draw);
  AnswerAreaDialog(nullptr);
  Drag(Pixel(3600, 1200), Pixel(4800, 2400));
  ASSERT_FALSE(dialogMissing_);
  EXPECT_DOUBLE_EQ(seen_.Length, 100);
  EXPECT_DOUBLE_EQ(seen_.X, 300);
  EXPECT_EQ(seen_.Color, 0x00CC99);
  ASSERT_EQ(Deck().AreaCount(), 2);
  const TArea& drawn = Deck().Areas(1);
  EXPECT_DOUBLE_EQ(drawn.PositionY(), 100);
  EXPECT_EQ(drawn.ZoneCount(), 3);
  EXPECT_DOUBLE_EQ(drawn.Zones(0).Length(), 33.33);
  EXPECT_EQ(Steps(), 1);

  // Move it 50 ft to the right.
  frame_->AcSelectArea()->trigger();
  Drag(Pixel(4200, 1800), Pixel(4800, 1800));
  EXPECT_DOUBLE_EQ(Deck().Areas(1).PositionX(), 350);
  EXPECT_EQ(Steps(), 2);
  EXPECT_TRUE(frame_->AcDelArea()->isEnabled());
  EXPECT_TRUE(frame_->AcEditArea()->isEnabled());

  // Delete it with the tool bar; the pages hear of it first.
  QSignalSpy deleting(frame_.get(), &TFrameDeckLayout::AreasAboutToBeDeleted);
  frame_->AcDelArea()->trigger();
  ASSERT_EQ(deleting.count(), 1);
  EXPECT_EQ(deleting[0][0].value<QList<int>>(), QList<int>{1});
  EXPECT_EQ(Deck().AreaCount(), 1);
  EXPECT_FALSE(frame_->AcDelArea()->isEnabled());
  EXPECT_EQ(Steps(), 3);
  EXPECT_TRUE(messages_.empty());

  // Each undo installs an earlier project: the view follows it to the new deck.
  document_.Undo();
  ASSERT_EQ(Deck().AreaCount(), 2);
  EXPECT_EQ(frame_->ViewWindow()->View().Deck(), &Deck());
  EXPECT_DOUBLE_EQ(Deck().Areas(1).PositionX(), 350);
  document_.Undo();
  EXPECT_DOUBLE_EQ(Deck().Areas(1).PositionX(), 300);
  document_.Undo();
  EXPECT_EQ(Deck().AreaCount(), 1);
  EXPECT_EQ(frame_->ViewWindow()->View().Deck(), &Deck());
}

// Undoing a CAD import installs the earlier project: the view shows it as the user left it,
// after a fit (the plan centred, a grey margin left of it) and after a zoom and a scroll.
TEST_F(FrameDeckLayoutTest, UndoOfACadImportKeepsTheViewWhereTheUserLeftIt) {
  TDeckViewWindow* window = frame_->ViewWindow();
  QScrollBar* hbar = window->findChild<QScrollBar*>(QStringLiteral("DeckViewHorizontalBar"));
  ASSERT_NE(hbar, nullptr);
  const struct {
    const char* name;
    bool fit;
    std::function<void()> look;
  } cases[] = {
      {"fit", true, [&] { frame_->AcZoomFit()->trigger(); }},
      {"zoomed and scrolled", false,
       [&] {
         frame_->AcZoomFit()->trigger();
         frame_->AcZoomIn()->trigger();
         frame_->AcZoomIn()->trigger();
         ASSERT_TRUE(hbar->isVisible());
         hbar->setValue(hbar->value() + 3 * hbar->singleStep());
       }},
  };
  const std::filesystem::path plan = std::filesystem::path(VZDIA_TEST_DATA_DIR) / "cad/plan.dxf";
  for (const auto& c : cases) {
    c.look();
    const TDeckView& view = window->View();
    const int originX = view.OriginX(), originY = view.OriginY();
    const double zoom = view.Zoom();
    const int bar = hbar->value();
    if (c.fit) {
      EXPECT_LT(originX, 0) << "a fit leaves a margin";
    }

    Deck().LoadCadFile(plan, "DXF");
    ASSERT_EQ(Steps(), 1) << c.name;
    document_.Undo();
    ASSERT_TRUE(Deck().CadData().empty());
    EXPECT_EQ(view.Deck(), &Deck());
    EXPECT_EQ(view.OriginX(), originX) << c.name;
    EXPECT_EQ(view.OriginY(), originY) << c.name;
    EXPECT_DOUBLE_EQ(view.Zoom(), zoom) << c.name;
    EXPECT_EQ(hbar->value(), bar) << c.name;
  }
}

// The commands follow the document: areas added by another window's command, and the areas of
// a project put in by Undo, enable them as the areas of the page's own commands do.
TEST_F(FrameDeckLayoutTest, CommandsFollowChangesMadeElsewhere) {
  EXPECT_TRUE(frame_->AcAddArea()->isEnabled());
  {
    TEditBatch batch(&document_);
    for (int i = 0; i < 4; ++i) {
      TAreaRequest request;
      request.X = 300 + 20 * i;
      request.Length = 10;
      request.Width = 10;
      vzdia::AddArea(document_.Project(), request, catalog_, true);
    }
  }
  ASSERT_EQ(Deck().AreaCount(), 5);
  VZ_WAIT_TRUE(!frame_->AcAddArea()->isEnabled());
  EXPECT_FALSE(frame_->ViewWindow()->CanDraw());

  document_.Undo();
  EXPECT_EQ(Deck().AreaCount(), 1);
  EXPECT_TRUE(frame_->AcAddArea()->isEnabled());
  frame_->ViewWindow()->View().Select(&Deck().Areas(0));
  EXPECT_TRUE(frame_->AcEditArea()->isEnabled());

  // The window that hosts the layout can withhold the commands.
  frame_->SetCommandsAvailable(false);
  EXPECT_FALSE(frame_->AcAddArea()->isEnabled());
  EXPECT_FALSE(frame_->AcEditArea()->isEnabled());
  EXPECT_FALSE(frame_->AcDelArea()->isEnabled());
}

TEST_F(FrameDeckLayoutTest, AddContainedAreaFromTheToolBarMakesThreeAreas) {
  AnswerAreaDialog([](TFrmAreaEdit& dialog) {
    TAreaRequest request;
    request.Template = TAreaTemplate::Contained;
    request.X = 300;
    request.Length = 100;
    request.Width = 60;
    request.InnerLength = 40;
    request.InnerWidth = 20;
    request.Color = 0x00FF00;
    dialog.SetRequest(request);
  });
  frame_->AcAddArea()->trigger();
  ASSERT_FALSE(dialogMissing_);
  EXPECT_DOUBLE_EQ(seen_.Length, 0);  // started from the defaults
  EXPECT_EQ(seen_.Color, 0xFF00FF);
  EXPECT_TRUE(templateEnabled_);
  const TDeck& deck = Deck();
  ASSERT_EQ(deck.AreaCount(), 4);
  EXPECT_DOUBLE_EQ(deck.Areas(1).Width(), 20);  // lower strip
  EXPECT_DOUBLE_EQ(deck.Areas(2).PositionY(), 20);
  EXPECT_DOUBLE_EQ(deck.Areas(2).Zones(1).Length(), 40);
  EXPECT_EQ(Steps(), 1);

  // Four areas: only one more fits, and only the normal template is offered.
  AnswerAreaDialog([](TFrmAreaEdit& dialog) {
    TAreaRequest request;
    request.Length = 10;
    request.Width = 10;
    dialog.SetRequest(request);
  });
  frame_->AddArea();
  EXPECT_FALSE(templateEnabled_);
  EXPECT_EQ(deck.AreaCount(), 5);
  EXPECT_FALSE(frame_->AcAddArea()->isEnabled());

  // A sixth area cannot be drawn.
  frame_->AcDrawArea()->trigger();
  dialogMissing_ = false;
  AnswerAreaDialog(nullptr);
  Drag(Pixel(12000, 12000), Pixel(13200, 13200));
  QTest::qWait(10);
  EXPECT_TRUE(dialogMissing_);
  EXPECT_EQ(deck.AreaCount(), 5);
}

TEST_F(FrameDeckLayoutTest, RedefineFillsTheDialogAndCancelChangesNothing) {
  TArea& area = Deck().Areas(0);
  frame_->ViewWindow()->View().Select(&area);
  AnswerAreaDialog(nullptr, false);
  frame_->AcEditArea()->trigger();
  EXPECT_DOUBLE_EQ(seen_.Length, 200);
  EXPECT_DOUBLE_EQ(seen_.Width, 100);
  EXPECT_EQ(seen_.Color, 0x0000FF);
  EXPECT_FALSE(templateEnabled_);
  EXPECT_EQ(Steps(), 0);

  AnswerAreaDialog([](TFrmAreaEdit& dialog) {
    TAreaRequest request = dialog.Request();
    request.X = 20;
    request.Length = 150;
    dialog.SetRequest(request);
  });
  frame_->RedefineArea();
  EXPECT_DOUBLE_EQ(area.PositionX(), 20);
  EXPECT_DOUBLE_EQ(area.Length(), 150);
  EXPECT_EQ(Steps(), 1);
}

TEST_F(FrameDeckLayoutTest, OptionsSetGridSnappingAndTheUnitOfThePanels) {
  options_.SetSnapToGrid(false);
  options_.SetGridRes(60.4);
  const TDeckView& view = frame_->ViewWindow()->View();
  EXPECT_FALSE(view.GridVisible());
  EXPECT_FALSE(view.Grid().SnapToGrid);
  EXPECT_EQ(view.Grid().SpacingX, 60);
  EXPECT_EQ(view.Grid().SpacingY, 60);

  // The panels show the pointer and the size being drawn in the plan length's unit.
  const struct {
    bool imperial;
    const char* idle;
    const char* idleSize;
    const char* pointer;
    const char* size;
  } cases[] = {
      {false, "X: 0.00 m / Y: 0.00 m", "0.00 m / 0.00 m", "X: 60.96 m / Y: 45.72 m",
       "30.48 m / 15.24 m"},
      {true, "X: 0.00 ft / Y: 0.00 ft", "0.00 ft / 0.00 ft", "X: 200.00 ft / Y: 150.00 ft",
       "100.00 ft / 50.00 ft"},
  };
  auto* coord = frame_->findChild<QLabel*>(QStringLiteral("PnlDeckLayoutCoord"));
  auto* lw = frame_->findChild<QLabel*>(QStringLiteral("PnlDeckLayoutLW"));
  ASSERT_NE(coord, nullptr);
  ASSERT_NE(lw, nullptr);
  for (const auto& c : cases) {
    options_.SetImperialUnits(c.imperial);  // the page follows the options
    EXPECT_EQ(frame_->AreaDialog()->Imperial(), c.imperial);
    EXPECT_EQ(coord->text(), QString::fromUtf8(c.idle));
    EXPECT_EQ(lw->text(), QString::fromUtf8(c.idleSize));

    frame_->AcDrawArea()->trigger();
    const QPoint from = Pixel(1200, 1200);
    QTest::mousePress(canvas_, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas_, Pixel(2400, 1800));
    EXPECT_EQ(coord->text(), QString::fromUtf8(c.pointer));
    EXPECT_EQ(lw->text(), QString::fromUtf8(c.size));
    QTest::mouseRelease(canvas_, Qt::LeftButton, {}, from);  // no size: nothing
    EXPECT_EQ(Deck().AreaCount(), 1);
  }
}

}  // namespace
}  // namespace vzdia

namespace vzdia {
namespace {

// The deck layout fits the deck page's half of the program window, and the area dialog shows
// its captions whole, in each language and unit system. With VZDIA_SCREENSHOT_DIR set,
// pictures of both (and of a move and a drawing under way) are written there for a look.
TEST_F(FrameDeckLayoutTest, LayoutAndAreaDialogFitInEveryLanguage) {
  const QString pictures = qEnvironmentVariable("VZDIA_SCREENSHOT_DIR");
  const auto picture = [&](QWidget& widget, const QString& name) {
    if (!pictures.isEmpty()) {
      EXPECT_TRUE(widget.grab().save(pictures + QLatin1Char('/') + name));
    }
  };
  const std::string dir = VZDIA_PROGRAM_DIR;
  TLocalization localization;
  localization.Open(dir + "/db/Locale.db",
                    ReadIniValue(dir + "/db/database.conf", "Locale", "key"));
  TAreaRequest request;
  request.Template = TAreaTemplate::Contained;
  request.X = 12.5;
  request.Length = 200;
  request.Width = 100;
  request.InnerLength = 80;
  request.InnerWidth = 40;
  Deck().AddArea(0x00CC99, 120, 60, 210, 20);
  Deck().AddArea(0xFFFFCC, 60, 30, 0, 110);
  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    localization.SetLocaleByName(locale);
    for (bool imperial : {true, false}) {
      options_.SetImperialUnits(imperial);
      TFrameDeckLayout frame(TPageContext{&document_, &localization, &options_, &catalog_});
      frame.resize(1024 / 2, 756 - 200);
      frame.show();
      frame.ViewWindow()->View().ZoomToAreas(frame.ViewWindow()->Canvas()->size());
      frame.ViewWindow()->View().ZoomOut();
      frame.ViewWindow()->View().Select(&Deck().Areas(1));
      QTest::qWait(100);
      const QString suffix =
          QStringLiteral("%1_%2").arg(QLatin1String(locale), imperial ? u"imp" : u"si");
      EXPECT_LE(frame.minimumSizeHint().width(), 604) << locale;
      picture(frame, QStringLiteral("DeckLayout_%1.png").arg(suffix));
      // Moving area B, then drawing a rectangle.
      auto* canvas = frame.findChild<TDeckViewCanvas*>(QStringLiteral("DeckView"));
      const auto pixel = [&](int x, int y) {
        return frame.ViewWindow()->View().PlanToPixel(x, y, canvas->height()).toPoint();
      };
      QTest::mousePress(canvas, Qt::LeftButton, {}, pixel(2700, 600));
      QTest::mouseMove(canvas, pixel(3300, 1500));
      picture(frame, QStringLiteral("DeckLayoutMove_%1.png").arg(suffix));
      QTest::mouseRelease(canvas, Qt::LeftButton, {}, pixel(1200, 1500));
      frame.AcDrawArea()->trigger();
      QTest::mousePress(canvas, Qt::LeftButton, {}, pixel(100, 1500));
      QTest::mouseMove(canvas, pixel(1500, 1800));
      picture(frame, QStringLiteral("DeckLayoutDraw_%1.png").arg(suffix));
      frame.AcSelectArea()->trigger();
      Deck().Areas(1).SetPositionX(210);
      Deck().Areas(1).SetPositionY(20);
      TFrmAreaEdit& dialog = *frame.AreaDialog();
      dialog.SetRequest(request);
      dialog.Prepare(TAreaEditMode::Add);
      dialog.findChild<QComboBox*>(QStringLiteral("TntCbTemplate"))->setCurrentIndex(1);
      dialog.show();
      QTest::qWait(100);
      for (QWidget* w : dialog.findChildren<QLabel*>()) {
        if (w->isVisible()) {
          EXPECT_GE(w->width(), w->minimumSizeHint().width()) << locale;
        }
      }
      picture(dialog, QStringLiteral("AreaEdit_%1.png").arg(suffix));
      dialog.hide();
    }
  }
}

}  // namespace
}  // namespace vzdia
