#include "graphics/LoadDistributionGraphic.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

#include <map>

namespace vzdia {
namespace {

class LoadDistributionGraphicTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "graphics_tests";
      static char* argv[] = {name, nullptr};
      new QGuiApplication(argc, argv);
    }
  }

  // Three zones of 20, 30 and 50 ft on a 100 ft area along x with the given loads.
  void MakeThreeZones(double q1, double q2, double q3) {
    area_.SetLength(100);
    area_.SetWidth(40);
    area_.SplitZone(0);
    area_.SplitZone(1);
    area_.Zones(0).SetLength(20);
    area_.Zones(1).SetLength(30);
    const double loads[] = {q1, q2, q3};
    for (int i = 0; i < 3; ++i) {
      area_.Zones(i).SetDesignShearLoad(loads[i]);
      area_.Zones(i).SetNetUplift(loads[i] / 10);
    }
  }

  // "X" 8 pixels wide, texts 13 pixels high, every character 7 pixels wide.
  static TLoadTextMetrics FixedMetrics() {
    TLoadTextMetrics m;
    m.XWidth = 8;
    m.LHeight = 13;
    m.ZeroHeight = 13;
    m.TextWidth = [](const QString& s) { return 7 * static_cast<int>(s.size()); };
    return m;
  }

  // Colour counts of the picture.
  static std::map<QRgb, int> Histogram(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    }
    return counts;
  }

  TArea area_;
};

TEST_F(LoadDistributionGraphicTest, ZonesAreScaledAlongTheAreaAndBarsFollowTheLoads) {
  MakeThreeZones(500, 1000, 250);
  const auto layout =
      LayoutLoadDistribution(&area_, TLoadKind::Lateral, QSize(258, 120), FixedMetrics());
  ASSERT_FALSE(layout.Empty);
  EXPECT_DOUBLE_EQ(layout.Scale, 2.42);
  ASSERT_EQ(layout.Zones.size(), 3u);
  EXPECT_EQ(layout.Zones[0].Width, 48);
  EXPECT_EQ(layout.Zones[1].Width, 73);
  EXPECT_EQ(layout.Zones[2].Width, 121);
  EXPECT_EQ(layout.Zones[1].Left, 48);
  EXPECT_EQ(layout.Zones[2].Left, 121);
  // B = 13 + 6 = 19; bars stand on y = 120 - 19 - 15 = 86, the largest load reaches y = 0.
  EXPECT_EQ(layout.BaseY, 120 - 19 - 5);
  EXPECT_EQ(layout.Zones[1].Bar.top(), 0);
  EXPECT_EQ(layout.Zones[0].Bar.top(), 86 - 43);
  EXPECT_EQ(layout.Zones[2].Bar.top(), 86 - 22);  // 21.5 rounds to the even 22
  EXPECT_EQ(layout.Zones[0].Bar.bottom(), 86);
  // "L3" (14 px) centred under the third zone; its number lowered by half a text height.
  EXPECT_EQ(layout.Zones[2].LabelAt, QPoint(174, 101));  // 121 + 60.5 - 7 = 174.5, to the even 174
  EXPECT_EQ(layout.Zones[2].NumberAt, QPoint(layout.Zones[2].LabelAt.x() + 7, 101 + 6));
  EXPECT_EQ(layout.Axis, QStringLiteral("X"));
}

TEST_F(LoadDistributionGraphicTest, ZonesAlongYAreScaledByTheWidth) {
  area_.SetLength(10);
  area_.SetWidth(100);
  area_.SetZoneOrientation(zoAlongWidth);
  const auto layout =
      LayoutLoadDistribution(&area_, TLoadKind::Uplift, QSize(258, 120), FixedMetrics());
  EXPECT_EQ(layout.Axis, QStringLiteral("Y"));
  ASSERT_EQ(layout.Zones.size(), 1u);
  EXPECT_EQ(layout.Zones[0].Width, 242);
}

TEST_F(LoadDistributionGraphicTest, NoBarsWithoutPositiveLoadsAndNothingWithoutAnArea) {
  MakeThreeZones(0, 0, 0);
  area_.Zones(1).SetDesignShearLoad(-50);
  const auto layout =
      LayoutLoadDistribution(&area_, TLoadKind::Lateral, QSize(258, 120), FixedMetrics());
  ASSERT_EQ(layout.Zones.size(), 3u);
  for (const auto& zone : layout.Zones) EXPECT_FALSE(zone.HasBar);

  EXPECT_TRUE(
      LayoutLoadDistribution(nullptr, TLoadKind::Lateral, {258, 120}, FixedMetrics()).Empty);
  TArea flat;
  flat.SetLength(100);
  EXPECT_TRUE(LayoutLoadDistribution(&flat, TLoadKind::Lateral, {258, 120}, FixedMetrics()).Empty);
}

TEST_F(LoadDistributionGraphicTest, LastZonePulledBackInsideANarrowPicture) {
  MakeThreeZones(1, 1, 1);
  // Rounded widths 22 + 32 + 54 reach the right edge: the last zone starts at W - w - 1.
  TLoadTextMetrics m = FixedMetrics();
  m.XWidth = -8;  // scale 108 / 100 ft
  const auto layout = LayoutLoadDistribution(&area_, TLoadKind::Lateral, QSize(108, 60), m);
  ASSERT_EQ(layout.Zones.size(), 3u);
  EXPECT_EQ(layout.Zones[1].Left, 22);
  EXPECT_EQ(layout.Zones[2].Width, 54);
  EXPECT_EQ(layout.Zones[2].Left, 108 - 54 - 1);
}

TEST_F(LoadDistributionGraphicTest, PictureShowsBlueLateralAndRedUpliftBarsOnlyWithLoads) {
  MakeThreeZones(500, 1000, 250);
  TLoadDistributionGraphic lateral(&area_, TLoadKind::Lateral);
  TLoadDistributionGraphic uplift(&area_, TLoadKind::Uplift);
  lateral.SetSize({258, 120});
  uplift.SetSize({258, 120});
  auto lateralColours = Histogram(lateral.Picture());
  auto upliftColours = Histogram(uplift.Picture());
  EXPECT_GT(lateralColours[qRgb(0, 0, 255)], 500);
  EXPECT_EQ(lateralColours.count(qRgb(255, 0, 0)), 0u);
  EXPECT_GT(upliftColours[qRgb(255, 0, 0)], 500);
  EXPECT_EQ(upliftColours.count(qRgb(0, 0, 255)), 0u);

  for (int i = 0; i < 3; ++i) area_.Zones(i).SetDesignShearLoad(0);
  lateral.Refresh();  // as the area page does on the document's change
  lateralColours = Histogram(lateral.Picture());
  EXPECT_EQ(lateralColours.count(qRgb(0, 0, 255)), 0u);
  EXPECT_GT(lateralColours[qRgb(0, 0, 0)], 50);  // base line, marks and labels remain
}

// The graphic never observes the model: its owner's Refresh redraws, and only when what it shows
// changed.
TEST_F(LoadDistributionGraphicTest, RedrawsOnRefreshOnlyWhenWhatItShowsChanged) {
  MakeThreeZones(500, 1000, 250);
  const int observers = area_.Observers().Count();
  TLoadDistributionGraphic graphic(&area_, TLoadKind::Lateral);
  EXPECT_EQ(area_.Observers().Count(), observers);
  graphic.SetSize({200, 100});
  int changes = 0;
  graphic.OnChange = [&](TLoadDistributionGraphic&) { ++changes; };
  const QImage before = graphic.CreatePicture();
  area_.Zones(2).SetDesignShearLoad(3000);
  EXPECT_EQ(changes, 0);  // not heard by itself
  graphic.Refresh();
  EXPECT_EQ(changes, 1);
  EXPECT_NE(graphic.Picture(), before);
  graphic.Refresh();  // nothing new: no redraw
  graphic.SetSize({200, 100});
  EXPECT_EQ(changes, 1);
  graphic.SetColor(1, Qt::green);
  EXPECT_EQ(changes, 2);
  graphic.SetArea(nullptr);
  EXPECT_EQ(changes, 3);                               // the detach redraws
  EXPECT_EQ(Histogram(graphic.Picture()).size(), 1u);  // background only
}

TEST_F(LoadDistributionGraphicTest, PaintsIntoAnyRectangleOfAPainter) {
  MakeThreeZones(500, 1000, 250);
  QImage page(400, 300, QImage::Format_RGB32);
  page.fill(Qt::gray);
  {
    QPainter painter(&page);
    PaintLoadDistribution(painter, &area_, TLoadKind::Lateral, QRect(100, 50, 258, 120),
                          TLoadDistributionStyle::For(TLoadKind::Lateral));
  }
  EXPECT_EQ(page.pixel(50, 20), QColor(Qt::gray).rgb());  // outside left untouched
  EXPECT_EQ(page.pixel(101, 51) | 0xff000000u, qRgb(255, 255, 255));
  int blue = 0;
  for (int y = 50; y < 170; ++y) {
    for (int x = 100; x < 358; ++x) blue += (page.pixel(x, y) | 0xff000000u) == qRgb(0, 0, 255);
  }
  EXPECT_GT(blue, 500);
}

// The hatching of the bars has the same spacing on paper at every resolution (1.8 mm): on a
// 50 dpi screen it stays a hatching, in a 300 dpi print it does not become a mesh.
TEST_F(LoadDistributionGraphicTest, HatchingKeepsItsSpacingAtEveryResolution) {
  MakeThreeZones(500, 1000, 250);
  const TLoadDistributionStyle style = TLoadDistributionStyle::For(TLoadKind::Lateral);
  for (const int dpi : {50, 100, 150, 300}) {
    const double perMm = dpi / 25.4;
    QImage image(static_cast<int>(90 * perMm), static_cast<int>(45 * perMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(perMm * 1000));
    image.setDotsPerMeterY(static_cast<int>(perMm * 1000));
    {
      QPainter painter(&image);
      PaintLoadDistribution(painter, &area_, TLoadKind::Lateral, image.rect(), style);
    }
    // The row crossing the most hatch lines: lines per millimetre of the picture's width.
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
      int runs = 0;
      bool inside = false;
      for (int x = 0; x < image.width(); ++x) {
        const bool load = (image.pixel(x, y) | 0xff000000u) == (style.Load.rgb() | 0xff000000u);
        runs += load && !inside;
        inside = load;
      }
      most = std::max(most, runs);
    }
    const double linesPerMm = most / 90.0;
    EXPECT_GT(linesPerMm, 0.3) << dpi << " dpi";
    EXPECT_LT(linesPerMm, 0.65) << dpi << " dpi";
  }
}

}  // namespace
}  // namespace vzdia
