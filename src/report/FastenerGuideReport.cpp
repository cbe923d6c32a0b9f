// The fastener selection guide: per frame fastener and sidelap connector its drawing, ranges,
// kind, the panels and patterns it applies to, and its strength and flexibility per gauge.

#include "report/ReportBuilder.h"

namespace vzdia {

namespace {

using report_detail::HtmlEscape;
using report_detail::TRows;

void Fastener(report_detail::TBuilder& b, const TFastenerGuide& guide, const TGuideFastener& f,
              const TReportOptions& options) {
  b.Heading(HtmlEscape(f.Name), 2);
  QString panels;
  for (const std::string& panel : f.Panels) {
    panels += (panels.isEmpty() ? QString() : QStringLiteral("<br>")) + HtmlEscape(panel);
  }
  const QByteArray drawing = options.Sources.FastenerDrawing
                                 ? options.Sources.FastenerDrawing(f.Frame, f.ID)
                                 : QByteArray();
  // A label stays on one line, so that its column is as wide as its longest label.
  const auto label = [](const std::string& text) {
    return HtmlEscape(text).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
  };
  TRows data{{label(guide.KindLabel), HtmlEscape(f.Kind)}};
  if (!f.SizeLabel.empty()) data.push_back({label(f.SizeLabel), HtmlEscape(f.Size)});
  data.push_back({label(guide.DeckLabel), HtmlEscape(f.DeckRange)});
  if (f.Frame) data.push_back({label(guide.SupportLabel), HtmlEscape(f.SupportRange)});
  data.push_back({label(f.Frame ? guide.FramePanelsLabel : guide.SidelapPanelsLabel), panels});
  // The labels and values share the width by their words; the drawing beside them, in a third
  // column over all rows, keeps its own width.
  constexpr double kDrawingWidthMm = 45, kDrawingHeightMm = 32, kCellPaddingMm = 2.5;
  const double drawingShare =
      drawing.isEmpty()
          ? 0.0
          : (kDrawingWidthMm + kCellPaddingMm) /
                TReport::PageLayout().paintRect(QPageLayout::Millimeter).width() * 100.0;
  std::vector<double> widths = report_detail::TBuilder::FittedWidths(data, 0, 100.0 - drawingShare);
  if (!drawing.isEmpty()) {
    for (auto& row : data) row.push_back(QString());
    data.front().back() =
        b.Picture(report_detail::ImagePainter(drawing), kDrawingWidthMm, kDrawingHeightMm);
    widths.push_back(drawingShare);
  }
  QTextTable* table = b.Table(data, widths);
  if (table != nullptr && !drawing.isEmpty()) {
    table->mergeCells(0, 2, static_cast<int>(data.size()), 1);
  }
  if (f.Gauges.empty()) return;
  std::vector<QString> header{HtmlEscape(guide.GaugeHeader), HtmlEscape(guide.ThicknessHeader)};
  for (const std::string& grade : f.Grades) {
    header.push_back(HtmlEscape(guide.StrengthHeader) + QStringLiteral("<br>") + HtmlEscape(grade));
  }
  header.push_back(HtmlEscape(guide.FlexibilityHeader));
  TRows rows{header};
  for (const TGuideGauge& g : f.Gauges) {
    std::vector<QString> row{HtmlEscape(g.Gauge), HtmlEscape(g.Thickness)};
    for (const std::string& s : g.Strengths) row.push_back(HtmlEscape(s));
    row.push_back(HtmlEscape(g.Flexibility));
    rows.push_back(row);
  }
  b.Table(rows, report_detail::TBuilder::FittedWidths(rows), 1, true);
}

void BuildGuideBody(report_detail::TBuilder& b, const TFastenerGuide& guide,
                    const TReportOptions& options) {
  b.Paragraph(HtmlEscape(guide.Intro));
  bool frameHeading = false, sidelapHeading = false;
  for (const TGuideFastener& f : guide.Fasteners) {
    if (f.Frame && !frameHeading) {
      b.Heading(HtmlEscape(guide.FrameHeading));
      frameHeading = true;
    }
    if (!f.Frame && !sidelapHeading) {
      b.PageBreak();
      b.Heading(HtmlEscape(guide.SidelapHeading));
      sidelapHeading = true;
    }
    Fastener(b, guide, f, options);
  }
}

}  // namespace

std::unique_ptr<TReport> TReport::FastenerGuide(const TDiaProject& project,
                                                const TFastenerGuide& guide,
                                                const TReportOptions& options) {
  return WithBody(
      project, options, "R_Guide_Title",
      [guide, options](report_detail::TBuilder& b) { BuildGuideBody(b, guide, options); },
      /*datedToday=*/true);
}

}  // namespace vzdia
