// The calculation report: project details, design settings, deck, areas with their loads and
// deflections, zones with their result, and in the long report the calculation pages of every
// designed zone with the formulas the design calculation used.

#include <QImage>

#include "app/QtStrings.h"
#include "app/CatalogTexts.h"
#include "app/DesignVerdict.h"
#include "app/EnumerationTexts.h"
#include "app/ResultTexts.h"
#include "report/ReportBodies.h"
#include "report/ReportBuilder.h"

namespace vzdia::report_detail {

namespace {

// Separator between a factor symbol and its value in the design settings lines, for example "Φ =
// 0.65".
const QString kEq = QStringLiteral(" = ");

// Turns one UTF-16 code unit into a one-character string. It is used for the symbols the
// calculation lines need that have no plain ASCII form.
QString Greek(int code) {
  return QString(QChar(code));
}

// Writes the whole calculation report into the builder. It holds only references, so the builder,
// project, data and options must outlive it. p_ is bound to data.Project.front(), so the project
// table must have at least one row when this is constructed.
class TCalculation {
 public:
  TCalculation(TBuilder& b, const TDiaProject& project, const TReportData& data,
               const TReportOptions& options)
      : b_(b), project_(project), data_(data), options_(options), p_(data.Project.front()) {}

  // The sections are written in report order. Each Area call writes its own zones right after the
  // area page, so zones always follow the area they belong to.
  void Build() {
    ProjectDetails();
    DesignSettings();
    ProjectSummary();
    DeckSchedule();
    DeckProperties();
    for (const TReportRow& area : data_.Areas) Area(area);
  }

 private:
  QString T(const char* key) const { return b_.T(key); }
  bool Imperial() const { return options_.Imperial; }
  // The long report adds deflections and calculation pages. The short report adds the deck
  // schedule instead.
  bool Long() const { return p_.Bool(QStringLiteral("LongReport")); }
  // Construction code 0 counts as steel deck. Any other code is treated as filled deck: fill
  // properties are shown, the buckling factor is left out, and ConcreteShear is used instead of
  // the steel shear and uplift pages.
  bool Steel() const { return p_.Int(QStringLiteral("Construction")) == 0; }
  bool Asd() const { return p_.Int(QStringLiteral("DesignMethodCode")) == dmASD; }
  // "Φ" (LRFD, LSD) or "Ω" (ASD).
  QString FactorSymbol() const {
    return ReportVariable(Asd() ? QStringLiteral("SC_Omega") : QStringLiteral("SC_Phi"),
                          options_.Text);
  }
  // Reads a text field of a report row with surrounding whitespace trimmed, so a blank-only field
  // counts as empty for the isEmpty checks.
  static QString V(const TReportRow& row, const char* field) {
    return row.Text(QString::fromLatin1(field)).trimmed();
  }
  // "value (second value)" when the second one is there.
  static QString V2(const TReportRow& row, const char* field, const char* add) {
    // If the second field is empty, only the first is shown. Otherwise it is appended in brackets,
    // so "12 ft" and "3.66 m" give "12 ft (3.66 m)".
    const QString second = V(row, add);
    return second.isEmpty() ? V(row, field)
                            : V(row, field) + QStringLiteral(" (") + second + QLatin1Char(')');
  }

  // The area's integer SuppConst field is cast to TSupportType and named in the report's language.
  // The same text captions the configuration drawing.
  QString SupportText(const TReportRow& area) const {
    return ToQString(SupportTypeReportText(
        static_cast<TSupportType>(area.Int(QStringLiteral("SuppConst"))), options_.Text));
  }

  void ProjectDetails() {
    b_.Heading(T("R_ProjectDetails"));
    TRows rows;
    const std::pair<const char*, const char*> fields[] = {
        {"R_Company", "Company"},
        {"R_Contact", "Contact"},
        {"R_Address", "Address"},
        {"R_Phone", "Phone"},
        {"R_Fax", "Fax"},
        {"R_EMail", "EMail"},
        {"R_ProjectName", "ProjectName"},
        {"R_ProjectNumber", "ProjectNumber"},
        {"R_StructPlanSheetNumber", "StructPlanSheetNumber"},
        {"R_ContractNumber", "ContractNumber"},
        {"R_DesignedBy", "DesignedBy"},
        {"R_CheckedBy", "CheckedBy"},
    };
    // User-entered project fields are HTML-escaped, so characters such as "<" or "&" show as typed
    // and do not become markup.
    for (const auto& [key, field] : fields) {
      rows.push_back({T(key), HtmlEscape(p_.Text(QString::fromLatin1(field)))});
    }
    // The date is inserted as stored, without escaping.
    rows.push_back({T("R_Date"), p_.Text(QStringLiteral("Date"))});
    rows.push_back({T("R_Comments"), HtmlEscape(p_.Text(QStringLiteral("ReportComments")))});
    b_.Values(rows, {30, 70});
  }

  void DesignSettings() {
    b_.Heading(T("R_DesignSettings"));
    const auto method = static_cast<TDesignMethod>(p_.Int(QStringLiteral("DesignMethodCode")));
    const auto relevant = static_cast<TLoadType>(p_.Int(QStringLiteral("RelevantLoads")));
    TRows rows{{T("R_DesignMethod"), ToQString(DesignMethodReportText(method))},
               {T("R_RelevantLoads"), ToQString(LoadTypeReportText(relevant, options_.Text))}};
    // Computed once because all five factor lines use the same symbol, Φ or Ω depending on the
    // design method.
    const QString sym = FactorSymbol();
    // A bold label row with an empty value cell heads the factor list. Its title says safety
    // factors for ASD and resistance factors otherwise.
    rows.push_back(
        {QStringLiteral("<b>%1</b>").arg(Asd() ? T("R_SafetyFactors") : T("R_ResistanceFactors")),
         QString()});
    rows.push_back({T("R_FactorMechanical"), sym + kEq + V(p_, "SafetyRLMech")});
    rows.push_back({T("R_FactorWelded"), sym + kEq + V(p_, "SafetyRLWeld")});
    rows.push_back({T("R_FactorUpliftMechanical"), sym + kEq + V(p_, "SafetyUpliftMech")});
    rows.push_back({T("R_FactorUpliftWelded"), sym + kEq + V(p_, "SafetyUpliftWeld")});
    // The buckling factor applies only to steel deck, so filled deck gets four factor lines.
    if (Steel()) rows.push_back({T("R_FactorBuckling"), sym + kEq + V(p_, "SafetyBuckling")});
    b_.Values(rows, {45, 55});
  }

  // Every zone in one table: configuration, loads, strengths, utilizations, cost, verdict.
  void ProjectSummary() {
    b_.Heading(T("R_ProjectSummary"));
    const TZoneSummaryHeaders h = ZoneSummaryHeaders(Imperial(), options_.Text);
    auto e = [](const std::string& text) { return HtmlEscape(text); };
    // Two header rows across ten columns. Row 0 holds the group titles: Shear over columns 2 to 4
    // and Uplift over 5 to 7. Row 1 holds the sub-headers under them. Empty cells are placeholders
    // that the merges below absorb.
    TRows rows{{e(h.Zone), e(h.Configuration), e(h.Shear), QString(), QString(), e(h.Uplift),
                QString(), QString(), e(h.Cost), e(h.Result)},
               {QString(), QString(), e(h.ShearLoad), e(h.Strength), e(h.Utilization),
                e(h.UpliftLoad), e(h.Strength), e(h.Utilization), QString(), QString()}};
    const TDeck& deck = project_.Deck();
    // Zones come from the deck model by area and zone index, not from data_. The summary therefore
    // lists every zone in deck order, solved or not.
    for (int a = 0; a < deck.AreaCount(); ++a) {
      for (int z = 0; z < deck.Areas(a).ZoneCount(); ++z) {
        const TZoneSummaryRow row = ZoneSummaryRow(project_, a, z, Imperial(), options_.Text);
        QStringList configuration;
        for (const std::string& line : row.Configuration) configuration << e(line);
        QString verdict = Bold(e(row.VerdictText));
        // Only a NotOk verdict is coloured red. Other verdicts stay bold in the default colour.
        if (row.Verdict == TVerdict::NotOk) {
          verdict = QStringLiteral("<span style=\"color:#B00000\">%1</span>").arg(verdict);
        }
        // The configuration lines are joined with line breaks, so one zone row can be several
        // lines tall.
        rows.push_back({Bold(e(row.Mark)), configuration.join(QStringLiteral("<br>")), e(row.Shear),
                        e(row.DesignShear), e(row.ShearUtilization), e(row.Uplift),
                        e(row.DesignUplift), e(row.UpliftUtilization), e(row.Cost), verdict});
      }
    }
    // The group headers span their columns; the widths follow the column headers below them.
    TRows fitted = rows;
    // The group titles are cleared only in the copy used for sizing. A long "Shear" or "Uplift"
    // title would otherwise widen column 2 or 5, although after merging it spans three columns.
    for (int c : {2, 5}) fitted.front()[static_cast<std::size_t>(c)].clear();
    QTextTable* table = b_.Table(rows, TBuilder::FittedWidths(fitted, 2), 2, true);
    // With no table there is nothing to merge or align.
    if (!table) return;
    // Row 0, column 2, one row high, three columns wide: the Shear title covers columns 2 to 4.
    // The next line does the same for Uplift over 5 to 7.
    table->mergeCells(0, 2, 1, 3);
    table->mergeCells(0, 5, 1, 3);
    // Zone, configuration, cost and result have no sub-header, so their row-0 cells span both
    // header rows.
    for (int c : {0, 1, 8, 9}) table->mergeCells(0, c, 2, 1);
    // A row's values on the line of its mark, the configuration below them.
    for (int r = 2; r < table->rows(); ++r) {
      for (int c = 0; c < table->columns(); ++c) {
        QTextTableCell cell = table->cellAt(r, c);
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setVerticalAlignment(QTextCharFormat::AlignTop);
        cell.setFormat(format);
      }
    }
  }

  // The short report hands the drawing set its deck schedule, below the summary.
  void DeckSchedule() {
    // The long report has per-zone calculation pages instead, so the schedule appears only in the
    // short report.
    if (Long()) return;
    b_.Heading(T("R_DeckSchedule"), 2);
    DeckScheduleTable(b_, BuildDeckSchedule(project_, Imperial(), options_.Text));
  }

  void DeckProperties() {
    // Deck properties always start a new page after the summary.
    b_.PageBreak();
    b_.Heading(T("R_DeckProperties"));
    TRows rows{{T("R_DeckConstruction"),
                ToQString(ConstructionReportText(
                    static_cast<TDeckConstruction>(p_.Int(QStringLiteral("Construction"))),
                    options_.Text))}};
    // Fill properties apply only to filled deck. The fill weight row is added only when a weight
    // is given, while strength and thickness rows are always added, even if empty.
    if (!Steel()) {
      const auto fill = static_cast<TFillMaterial>(p_.Int(QStringLiteral("FillMat")));
      rows.push_back({T("R_FillMaterial"), ToQString(FillMaterialReportText(fill, options_.Text))});
      if (!V(p_, "FillMatWeight").isEmpty())
        rows.push_back({T("R_FillMatWeight"), V(p_, "FillMatWeight")});
      rows.push_back({T("R_FillMatCompStrength"), V(p_, "FillMatCompStrength")});
      rows.push_back({T("R_FillMatThickness"), V(p_, "FillMatThickness")});
    }
    b_.Values(rows, {45, 55});
    b_.Heading(T("R_DeckLayout"), 2);
    // The deck plan is drawn through the picture callback in the options, at a size of 180 by 150
    // in the builder's picture units.
    b_.Paragraph(b_.DeckPlan(project_.Deck(), options_.Pictures.DeckPlan, 180, 150));
  }

  void Area(const TReportRow& a) {
    // The same AreaID indexes the deck's areas, AreaOf's rows and the zones in data_.ZonesOf. All
    // three must share one numbering.
    const int id = a.Int(QStringLiteral("AreaID"));
    const QString name = V(a, "AreaName");
    b_.PageBreak();
    b_.Heading(T("R_Area") + QLatin1Char(' ') + name);
    // This area flag chooses whether the sidelap range below is a spacing range or a range of
    // connector counts.
    const bool bySpacing = a.Bool(QStringLiteral("UseSidelapSpacing"));
    TRows rows{
        {T("R_Length"), V(a, "Length")},
        {T("R_Width"), V(a, "Width")},
        {T("R_ZoneOrientation"),
         ToQString(ZoneOrientationReportText(
             static_cast<TZoneOrientation>(a.Int(QStringLiteral("Orientation"))), options_.Text))},
        {T("R_SupportConstruction"), SupportText(a)},
        {T("R_SupportSpacing"), V2(a, "SuppConstSpacing", "SuppConstSpacing_add")},
        {T("R_SupportThickness"), V(a, "SuppConstThickness")},
        {T("R_DeckPanel"), HtmlEscape(V(a, "DeckPanel"))},
        {T("R_PanelType"),
         ToQString(PanelTypeReportText(static_cast<TPanelType>(a.Int(QStringLiteral("PanelType"))),
                                       options_.Text))},
        {T("R_PanelWidth"), V(a, "PanelWidth")},
        {T("R_PanelDepth"), V(a, "PanelDepth")},
    };
    QStringList moments;
    for (int gauge : kPanelMomentGauges) {
      // The 16-gauge moment is listed only for steel deck. Each field name is built from the
      // gauge, so gauge 16 reads the field "PanelMoment16".
      if (gauge == 16 && !Steel()) continue;
      moments << QStringLiteral("%1 %2: %3")
                     .arg(gauge)
                     .arg(T("R_Gauge"),
                          V(a, QStringLiteral("PanelMoment%1").arg(gauge).toLatin1().constData()));
    }
    rows.push_back({T("R_PanelMoments"), moments.join(QStringLiteral("<br>"))});
    // The values read "from to, increment". The three labels switch with bySpacing, while the
    // three values come from the same fields either way.
    rows.push_back(
        {bySpacing ? T("R_SidelapSpacingFrom") : T("R_NumSidelapsFrom"),
         QStringLiteral("%1 %2 %3, %4 %5")
             .arg(V(a, "SidelapsFrom"), bySpacing ? T("R_SidelapSpacingTo") : T("R_NumSidelapsTo"),
                  V(a, "SidelapsTo"), bySpacing ? T("R_SidelapSpacingInc") : T("R_NumSidelapsInc"),
                  V(a, "SidelapsInc"))});
    b_.Values(rows, {40, 60});

    // The painter lambda may run after Area returns. It therefore captures a pointer to the area
    // in the project and a copy of the graphic callback, never the local row.
    const TArea* area = &project_.Deck().Areas(id);
    auto graphic = options_.Pictures.LoadGraphic;
    auto load = [&](bool uplift) {
      return b_.Picture(
          [area, graphic, uplift](QPainter& p, const QRectF& r) {
            // Every load picture gets a light grey frame. When no load graphic is set, the frame
            // is all that is drawn.
            p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (graphic) graphic(p, *area, uplift, r);
          },
          85, 55);
    };
    // One two-column table puts the lateral and uplift load pictures side by side under their bold
    // titles.
    b_.Table({{QStringLiteral("<b>%1</b>").arg(T("R_LateralLoad")),
               QStringLiteral("<b>%1</b>").arg(T("R_UpliftLoad"))},
              {load(false), load(true)}},
             {50, 50});
    // Deflections appear only in the long report, and only for areas that have them.
    if (Long() && a.Bool(QStringLiteral("WithDeflections"))) Deflections(a);

    // One break before the first zone and one between zones, so each zone starts on its own page
    // after the area page.
    b_.PageBreak();
    bool first = true;
    for (const TReportRow* zone : data_.ZonesOf(id)) {
      if (!first) b_.PageBreak();
      first = false;
      Zone(*zone);
    }
  }

  // Three columns: label, symbol or formula, value. Rows with a formula but no value head the
  // indented wind and seismic rows beneath them.
  void Deflections(const TReportRow& a) {
    b_.Heading(T("R_Deflections"), 2);
    TRows rows{
        {T("R_ChordArea"), QStringLiteral("A"), V(a, "Defl_A")},
        {T("R_Length"), QStringLiteral("L"), V2(a, "Defl_L", "Defl_L_add")},
        {T("R_Width"), QStringLiteral("b"), V2(a, "Defl_B", "Defl_B_add")},
        {T("R_MomentOfInertia"), b_.Formula(QStringLiteral("FOR_E_PC")), V(a, "Defl_MomInertia")},
        {T("R_ModulusOfElasticity"), QStringLiteral("E"), V(a, "Defl_E")},
        {T("R_Stiffness"), QStringLiteral("G'"), V2(a, "Defl_G", "Defl_G_add")},
        {T("R_WindLoad"), QStringLiteral("w"), V(a, "Defl_WindLoad")},
        {T("R_SeismicLoad"), QStringLiteral("w"), V(a, "Defl_SeismicLoad")},
        {T("R_FlexuralDeflection"), b_.Formula(QStringLiteral("FOR_D_01")), QString()},
        {QStringLiteral("&nbsp;&nbsp;") + T("R_WindLoad"), QString(), V(a, "FlangeDefl_Wind")},
        {QStringLiteral("&nbsp;&nbsp;") + T("R_SeismicLoad"), QString(),
         V(a, "FlangeDefl_Seismic")},
        {T("R_WebDeflection"), b_.Formula(QStringLiteral("FOR_D_02")), QString()},
        {QStringLiteral("&nbsp;&nbsp;") + T("R_WindLoad"), QString(), V(a, "WebDefl_Wind")},
        {QStringLiteral("&nbsp;&nbsp;") + T("R_SeismicLoad"), QString(), V(a, "WebDefl_Seismic")},
        {T("R_TotalDeflection"), b_.Formula(QStringLiteral("FOR_D_03")), QString()},
        {QStringLiteral("&nbsp;&nbsp;") + T("R_WindLoad"), QString(), V(a, "TotalDefl_Wind")},
        {QStringLiteral("&nbsp;&nbsp;") + T("R_SeismicLoad"), QString(), V(a, "TotalDefl_Seismic")},
    };
    b_.Table(rows, {35, 40, 25});
  }

  void Zone(const TReportRow& z) {
    // ZoneNr counts from 1 while ZoneTitle takes a 0-based index, hence the "- 1".
    const QString title = ToQString(ZoneTitle(z.Int(QStringLiteral("AreaID")),
                                              z.Int(QStringLiteral("ZoneNr")) - 1, options_.Text));
    b_.Heading(title);
    // A zone counts as solved when it has a design shear value. The yes/no rows and the sidelap
    // value are then left blank, so an unsolved zone shows no invented answers.
    const bool solved = !V(z, "DesignShear").isEmpty();
    const int gauge = z.Int(QStringLiteral("DeckThicknessGa"));
    // A gauge of 0 or less means no deck thickness was chosen, and the row stays empty.
    const QString thickness =
        gauge > 0 ? ToQString(GaugeAndNominalText(z.Float(QStringLiteral("DeckThicknessIn")),
                                                  Imperial(), options_.Text))
                  : QString();
    // The label and the value follow the first area's sidelap flag. With no area rows, the count
    // form is used.
    const bool bySpacing =
        data_.Areas.empty() ? false : data_.Areas.front().Bool(QStringLiteral("UseSidelapSpacing"));
    TRows rows{
        {T("R_Length"), V(z, "Length")},
        {T("R_DiaphragmShear"), V(z, "DiaphragmShear")},
        {T("R_NetUplift"), V(z, "NetUplift")},
        {T("R_DeckThickness"), thickness},
        {T("R_FastenerPattern"), HtmlEscape(V(z, "FastenerPattern"))},
        {T("R_FrameFastener"), HtmlEscape(V(z, "FrameFastenerName"))},
        {T("R_SidelapConnector"), HtmlEscape(V(z, "SidelapFastenerName"))},
        {bySpacing ? T("R_SidelapSpacing") : T("R_NumSidelaps"),
         !solved     ? QString()
         : bySpacing ? V(z, "SidelapSpacing")
                     : QString::fromStdString(
                           SidelapCountText(z.Float(QStringLiteral("SidelapsPerSpan"))))},
        {T("R_CorrelationDataUsed"), !solved                                 ? QString()
                                     : z.Bool(QStringLiteral("VZCDataUsed")) ? T("R_Yes")
                                                                             : T("R_No")},
        {T("R_DesignShear"), V(z, "DesignShear")},
        {T("R_DesignUplift"), V(z, "DesignUplift")},
        {T("R_Stiffness"), V(z, "G")},
        {T("R_Flexibility"), V(z, "F")},
        {T("R_Interaction"), !solved                                 ? QString()
                             : z.Bool(QStringLiteral("Interaction")) ? T("R_Yes")
                                                                     : T("R_No")},
    };
    b_.Values(rows, {45, 55});
    // The verdict box is always written, even when the zone has no results.
    ResultBox(z, solved);
    if (solved) {
      QString pictures;
      // Each drawing is added only when its image data is present. Two no-break spaces separate
      // them when both are there.
      if (!z.Blob(QStringLiteral("ConfigDrawing")).isEmpty()) {
        pictures += b_.Picture(ImagePainter(z.Blob(QStringLiteral("ConfigDrawing"))), 80, 50);
      }
      if (!z.Blob(QStringLiteral("PatternDrawing")).isEmpty()) {
        pictures += QStringLiteral("&nbsp;&nbsp;") +
                    b_.Picture(ImagePainter(z.Blob(QStringLiteral("PatternDrawing"))), 90, 42);
      }
      if (!pictures.isEmpty()) {
        b_.Heading(T("R_ConfigDrawing"), 2);
        b_.Paragraph(pictures);
        // The configuration drawing carries no words: its support is named in the report's
        // language.
        if (!z.Blob(QStringLiteral("ConfigDrawing")).isEmpty()) {
          // AreaOf looks up the zone's area row for the support caption. It is added only when the
          // configuration drawing was shown.
          b_.Paragraph(SupportText(AreaOf(z)), false, 8);
        }
      }
    }
    // Calculation pages only for solved zones in the long report. Steel deck gets shear and uplift
    // pages, filled deck a shear page only.
    if (!solved || !Long()) return;
    if (Steel()) {
      SteelShear(title, z);
      SteelUplift(title, z);
    } else {
      ConcreteShear(title, z);
    }
  }

  // The box is grey by default, which covers unsolved zones and every verdict other than Ok or
  // NotOk. It is green for Ok and light red for NotOk.
  void ResultBox(const TReportRow& z, bool solved) {
    QString text;
    QColor color(0xDD, 0xDD, 0xDD);
    const auto verdict = static_cast<TVerdict>(z.Int(QStringLiteral("Verdict")));
    if (!solved) {
      text = T("R_NoResults");
    } else {
      text = ToQString(VerdictReportText(verdict, options_.Text));
      if (verdict == TVerdict::Ok) color = QColor(0xE0, 0xFF, 0xE0);
      if (verdict == TVerdict::NotOk) color = QColor(0xFF, 0xD6, 0xCC);
    }
    // A one-cell table. Its cell format is replaced whole, so only the background and padding set
    // here apply to it.
    QTextTable* box = b_.Table({{QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped())}}, {100});
    QTextTableCellFormat cell;
    cell.setBackground(color);
    cell.setTopPadding(4);
    cell.setBottomPadding(4);
    box->cellAt(0, 0).setFormat(cell);
    QTextTableFormat format = box->format();
    format.setBorder(0.6);
    format.setCellPadding(4);
    box->setFormat(format);
  }

  // One calculation line: label, symbol / formula, value.
  static std::vector<QString> Line(const QString& label, const QString& formula,
                                   const QString& value) {
    return {label, formula, value};
  }
  // A line with only a label: spans the whole width (a reference, a note).
  static std::vector<QString> Note(const QString& text) { return {text, QString(), QString()}; }
  // An empty reference gives an empty string. A Note built from it then has three empty cells, and
  // Calc drops it.
  QString Ref(const TReportRow& z, const char* field) const {
    const QString ref = V(z, field);
    return ref.isEmpty()
               ? QString()
               : QStringLiteral("<i>%1: %2</i>").arg(T("R_Reference"), ref.toHtmlEscaped());
  }
  // The field holds a formula key or text, which the builder renders at the given scale.
  QString F(const TReportRow& z, const char* field, double scale = 1.0) {
    return b_.Formula(z.Text(QString::fromLatin1(field)), scale);
  }
  static QString Bold(const QString& text) { return QStringLiteral("<b>%1</b>").arg(text); }
  // "Φ S" (LRFD, LSD) or "S / Ω" (ASD) of a nominal value's symbol.
  QString Factored(const QString& symbol) const {
    const QString sym = FactorSymbol();
    // The symbol of Sn under LRFD gives "Φ S<sub>n</sub>", and under ASD "S<sub>n</sub> / Ω".
    return Asd() ? QStringLiteral("%1 / %2").arg(symbol, sym) : sym + QLatin1Char(' ') + symbol;
  }

  // Calculation blocks, one table: a block (a formula, its reference, the inputs and the value
  // they give) is kept on one page; lines with only a label span the whole width. A value and
  // its unit never break apart.
  void Calc(const std::vector<TRows>& blocks) {
    // spans records, for each block, the first and last index of its rows in the table. Those
    // indices are only valid because skipped lines are never added to rows.
    TRows rows;
    std::vector<std::pair<int, int>> spans;
    for (const TRows& block : blocks) {
      const int first = static_cast<int>(rows.size());
      for (const auto& line : block) {
        // A line whose three cells are all empty is dropped, such as a reference note without a
        // reference. A block left with no lines gets no span.
        if (line.size() == 3 && line[0].isEmpty() && line[1].isEmpty() && line[2].isEmpty())
          continue;
        // Only the value column goes through NoBreak. Labels and formulas may still wrap.
        rows.push_back({line[0], line[1], NoBreak(line[2])});
      }
      // Blocks of three lines and of four lines, one of them empty, give spans (0,2) and (3,5).
      if (static_cast<int>(rows.size()) > first) spans.emplace_back(first, rows.size() - 1);
    }
    QTextTable* table = b_.Table(rows, {28, 42, 30});
    if (table == nullptr) return;
    for (int r = static_cast<int>(rows.size()) - 1; r >= 0; --r) {
      const auto& line = rows[static_cast<std::size_t>(r)];
      // A row with only a label is merged across all three columns, so notes and references use
      // the full width.
      if (!line[0].isEmpty() && line[1].isEmpty() && line[2].isEmpty()) {
        table->mergeCells(r, 0, 1, 3);
      }
    }
    // Each recorded block is kept on one page through the builder.
    for (const auto& [first, last] : spans) b_.KeepRowsTogether(table, first, last);
  }
  // A value and its unit on one line; "value (other value)" may break before the bracket only.
  // Blanks become no-break spaces and a word joiner follows each "/" outside the markup.
  static QString NoBreak(const QString& html) {
    // inTag copies everything from "<" to ">" unchanged, so spaces and slashes inside markup such
    // as tags are left alone.
    QString out;
    bool inTag = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
      const QChar c = html[i];
      if (c == QLatin1Char('<')) inTag = true;
      if (inTag) {
        out += c;
        if (c == QLatin1Char('>')) inTag = false;
        continue;
      }
      if (c == QLatin1Char(' ')) {
        // Only a blank followed directly by "(" stays breakable. "12.5 kN/m (0.86 kip/ft)" becomes
        // "12.5&nbsp;kN/&#x2060;m (0.86&nbsp;kip/&#x2060;ft)".
        const bool beforeBracket = i + 1 < html.size() && html[i + 1] == QLatin1Char('(');
        out += beforeBracket ? QStringLiteral(" ") : QStringLiteral("&nbsp;");
      } else if (c == QLatin1Char('/')) {
        out += QStringLiteral("/&#x2060;");
      } else {
        out += c;
      }
    }
    return out;
  }

  const TReportRow& AreaOf(const TReportRow& z) const {
    // AreaID is used as an index into data_.Areas. at() throws std::out_of_range when no area row
    // has that index.
    return data_.Areas.at(static_cast<std::size_t>(z.Int(QStringLiteral("AreaID"))));
  }
  QString Thickness(const TReportRow& z) const { return V(z, "DesignThickness"); }

  // Frame fastener and sidelap connector strengths and the edge panel strength (steel deck).
  std::vector<TRows> FastenerBlocks(const TReportRow& z, bool steel) {
    // With correlation data, the fastener and connector blocks show only their formula, reference
    // and result. The thickness, material and diameter inputs are left out.
    const bool vzc = z.Bool(QStringLiteral("VZCDataUsed"));
    const TReportRow& a = AreaOf(z);
    TRows qf{Line(Bold(T("R_FrameFastenerStrength")), F(z, "For_Qf"), QString()),
             Note(Ref(z, "Ref_Qf"))};
    if (!vzc) {
      qf.push_back(Line(T("R_DeckThickness"), QStringLiteral("t"), Thickness(z)));
      qf.push_back(Line(T("R_TensileStrength"), QStringLiteral("F<sub>u</sub>"), V(a, "PanelFu")));
      qf.push_back(Line(T("R_YieldStrength"), QStringLiteral("F<sub>y</sub>"), V(a, "PanelFy")));
      qf.push_back(
          Line(T("R_FastenerDiameter"), QStringLiteral("d"), V(z, "FrameFastenerDiameter")));
    }
    // The block ends with its result, with the value of the second field in brackets when there is
    // one.
    qf.push_back(Line(QString(), QStringLiteral("Q<sub>f</sub>"), V2(z, "Qf", "Qf_add")));

    TRows qs{Line(Bold(T("R_SidelapConnectorStrength")), F(z, "For_Qs"), QString()),
             Note(Ref(z, "Ref_Qs"))};
    if (!vzc) {
      qs.push_back(Line(T("R_DeckThickness"), QStringLiteral("t"), Thickness(z)));
      qs.push_back(Line(T("R_FastenerDiameter"), QStringLiteral("d"), V(z, "FastenerDiameter")));
    }
    qs.push_back(Line(QString(), QStringLiteral("Q<sub>s</sub>"), V2(z, "Qs", "Qs_add")));

    const QString alpha = Greek(0x03B1);
    TRows edge{
        Line(QString(), b_.Formula(QStringLiteral("FOR_ALPHA_S")), V(z, "AlphaS")),
        Line(QString(), alpha + QStringLiteral("<sub>1</sub>"), V(z, "Alpha1")),
        Line(QString(), alpha + QStringLiteral("<sub>2</sub>"), V(z, "Alpha2")),
        Line(T("R_EdgeFasteners"), QStringLiteral("n<sub>e</sub>"), V(z, "n_e")),
        Line(T("R_SidelapsOverEdge"), QStringLiteral("n<sub>s</sub>"), V(z, "n_s")),
    };
    // The connectors per span or the spacing the calculation used, with the reason where the
    // minimum sidelap spacing made it differ from the configuration.
    const bool bySpacing = z.Has(QStringLiteral("SidelapSpacing_ne"));
    edge.push_back(bySpacing ? Line(T("R_SidelapSpacing"), QString(), V(z, "SidelapSpacing_ne"))
                             : Line(T("R_NumSidelaps"), QString(), V(z, "SidelapsPerSpan_ne")));
    // When the minimum spacing limited the sidelaps, a note gives the limit text built from
    // MinSidelapSpacing, followed by the value as configured.
    if (z.Bool(QStringLiteral("SidelapsLimited"))) {
      TSidelapCountUsed used;
      used.Limited = true;
      used.MinSpacing = z.Float(QStringLiteral("MinSidelapSpacing"));
      const QString configured =
          bySpacing ? V(z, "SidelapSpacing")
                    : ToQString(SidelapCountText(z.Float(QStringLiteral("SidelapsPerSpan"))));
      edge.push_back(Note(QStringLiteral("<i>%1 (%2: %3)</i>")
                              .arg(HtmlEscape(SidelapLimitText(used, Imperial(), options_.Text)),
                                   T("R_SidelapConfigured"), configured)));
    }
    edge.push_back(Line(QString(), Greek(0x2113), V2(z, "l_ne", "l_ne_add")));
    // Only steel deck adds the edge panel strength line. Filled deck ends this block at the edge
    // length.
    if (steel) {
      edge.push_back(Line(T("R_EdgeStrength"), b_.Formula(QStringLiteral("FOR_S_NE")),
                          V2(z, "Sne", "Sne_add")));
    }
    return {qf, qs, edge};
  }

  // ℓ in the unit of the stiffness formula (in. / mm).
  QString EdgeLengthForStiffness(const TReportRow& z) const {
    // The two fields swap places for imperial, so the value V2 puts first, outside the brackets,
    // is the one in the unit of the stiffness formula.
    return Imperial() ? V2(z, "l_ne_add", "l_ne") : V2(z, "l_ne", "l_ne_add");
  }

  // Shear page for steel deck. It has the fastener blocks, the interior and corner strengths, the
  // governing shear strength, buckling, and the design values with utilization. A second table
  // covers flexibility and stiffness.
  void SteelShear(const QString& title, const TReportRow& z) {
    const bool vzc = z.Bool(QStringLiteral("VZCDataUsed"));
    const bool tsb = z.Bool(QStringLiteral("TriServBucklingUsed"));
    const TReportRow& a = AreaOf(z);
    b_.PageBreak();
    b_.Heading(T("R_DesignShearCalc") + QStringLiteral(": ") + title);
    std::vector<TRows> blocks = FastenerBlocks(z, true);

    blocks.push_back({
        Line(QString(), F(z, "For_Lambda"), V(z, "Lambda")),
        Line(QString(), QStringLiteral("A"), V(z, "A")),
        Line(QString(), b_.Formula(QStringLiteral("FOR_XP2")), V(z, "SumSqrXp")),
        Line(QString(), b_.Formula(QStringLiteral("FOR_XE2")), V(z, "SumSqrXe")),
        Line(QString(), b_.Formula(QStringLiteral("FOR_B")), V(z, "B")),
        Line(T("R_FastenersPerLength"), QStringLiteral("N"), V(z, "NumFastenersPerLen")),
        Line(T("R_InteriorStrength"), b_.Formula(QStringLiteral("FOR_S_NI")),
             V2(z, "Sni", "Sni_add")),
        Line(T("R_CornerStrength"), b_.Formula(QStringLiteral("FOR_S_NC")),
             V2(z, "Snc", "Snc_add")),
    });

    TRows sn{
        Line(Bold(T("R_ShearStrength")),
             QStringLiteral("S<sub>n</sub> = min(S<sub>ne</sub>, S<sub>ni</sub>, S<sub>nc</sub>)"),
             V2(z, "Sn", "Sn_add"))};
    // The correlation factor and the correlated strength appear only when correlation data was
    // used.
    if (vzc) {
      sn.push_back(Line(T("R_CorrelationFactor"), QString(), V(z, "VZCCorrFactor")));
      sn.push_back(
          Line(T("R_CorrelatedShearStrength"), QStringLiteral("S<sub>n,VZC</sub>"), V(z, "SnVZC")));
    }
    blocks.push_back(sn);

    TRows snb{Line(Bold(T("R_BucklingStrength")), F(z, "For_Snb"), QString()),
              Note(Ref(z, "Ref_Snb")),
              Line(T("R_MomentOfInertia"), QStringLiteral("I"), V(z, "PanelMoment")),
              Line(T("R_SupportSpacing"), QStringLiteral("L"), V(a, "SuppConstSpacing"))};
    // When the TriServBucklingUsed flag is set, thickness, pitch and flute width are not listed as
    // buckling inputs.
    if (!tsb) {
      snb.push_back(Line(T("R_DeckThickness"), QStringLiteral("t"), Thickness(z)));
      snb.push_back(Line(QString(), QStringLiteral("d"), V(a, "PanelCorrPitch")));
      snb.push_back(Line(QString(), QStringLiteral("s"), V(a, "PanelFluteWidth")));
    }
    snb.push_back(Line(QString(), QStringLiteral("S<sub>nb</sub>"), V(z, "Snb")));
    blocks.push_back(snb);

    blocks.push_back({
        Line(Bold(T("R_DesignValues")), Factored(QStringLiteral("S<sub>n</sub>")),
             V2(z, "SnAllow", "SnAllow_add")),
        Line(QString(), Factored(QStringLiteral("S<sub>nb</sub>")), V(z, "SnbAllow")),
        Line(T("R_GoverningStrength"), QString(), Bold(V(z, "SnControl"))),
        Line(T("R_Utilization"), QStringLiteral("Q / S"),
             ToQString(UtilizationText(z.Float(QStringLiteral("UtilShear"))))),
    });
    // All shear blocks share one table, so each block is kept on a page without a page break
    // forced between blocks.
    Calc(blocks);

    b_.Heading(T("R_StiffnessCalc"), 2);
    Calc({
        {Line(Bold(T("R_FrameFastenerFlexibility")), F(z, "For_Sf"), V(z, "Sf")),
         Note(Ref(z, "Ref_Sf"))},
        {Line(Bold(T("R_SidelapFlexibility")), F(z, "For_Ss"), V(z, "Ss")), Note(Ref(z, "Ref_Ss"))},
        {
            Line(T("R_WarpingConstant"), QStringLiteral("D<sub>n</sub>"), V(z, "Dn")),
            Line(QString(), b_.Formula(QStringLiteral("FOR_K1")), V(z, "K1")),
            Line(T("R_ModulusOfElasticity"), QStringLiteral("E"), V2(z, "E", "E_add")),
            Line(T("R_DeckThickness"), QStringLiteral("t"), Thickness(z)),
            Line(QString(), QStringLiteral("s / d"), V(a, "SoverD")),
            Line(QString(), Greek(0x2113), EdgeLengthForStiffness(z)),
            Line(Bold(T("R_Stiffness")), b_.Formula(QStringLiteral("FOR_G")), V(z, "G")),
            Line(T("R_Flexibility"), b_.Formula(QStringLiteral("FOR_FWO")), V(z, "F")),
        },
    });
  }

  // Uplift page for steel deck: fastener tensile resistance, panel uplift strength, both
  // utilizations, then the interaction check.
  void SteelUplift(const QString& title, const TReportRow& z) {
    const bool vzc = z.Bool(QStringLiteral("VZCDataUsed"));
    const TReportRow& a = AreaOf(z);
    b_.PageBreak();
    b_.Heading(T("R_DesignUpliftCalc") + QStringLiteral(": ") + title);
    TRows tnf{Line(Bold(T("R_TensileResistance")), F(z, "For_Tnf"), QString()),
              Note(Ref(z, "Ref_Tnf"))};
    if (!vzc) {
      // EqId_Tnf selects which input set the resistance formula used. Values 1 to 3 list their
      // inputs, and any other value lists none, leaving only T<sub>nf</sub>.
      switch (z.Int(QStringLiteral("EqId_Tnf"))) {
        case 1:
          tnf.push_back(Line(QString(), QStringLiteral("d<sub>e</sub>"), V(z, "d_e")));
          tnf.push_back(Line(QString(), QStringLiteral("F<sub>xx</sub>"), V(z, "Fxx")));
          tnf.push_back(
              Line(T("R_TensileStrength"), QStringLiteral("F<sub>u</sub>"), V(a, "PanelFu")));
          tnf.push_back(
              Line(T("R_YieldStrength"), QStringLiteral("F<sub>y</sub>"), V(a, "PanelFy")));
          tnf.push_back(Line(T("R_DeckThickness"), QStringLiteral("t"), Thickness(z)));
          tnf.push_back(Line(QString(), QStringLiteral("d<sub>a</sub>"), V(z, "d_a")));
          break;
        case 2:
          tnf.push_back(Line(T("R_SupportThickness"), QStringLiteral("t<sub>c</sub>"),
                             V(a, "SuppConstThickness")));
          tnf.push_back(
              Line(T("R_FastenerDiameter"), QStringLiteral("d"), V(z, "FrameFastenerDiameter")));
          tnf.push_back(Line(QString(), QStringLiteral("F<sub>u2</sub>"), V(z, "F_u2")));
          tnf.push_back(Line(T("R_PullOut"), b_.Formula(QStringLiteral("FOR_PNOT")), V(z, "Pnot")));
          tnf.push_back(Line(T("R_DeckThickness"), QStringLiteral("t<sub>1</sub>"), Thickness(z)));
          tnf.push_back(Line(QString(), QStringLiteral("d'<sub>w</sub>"), V(z, "d_w")));
          tnf.push_back(
              Line(T("R_TensileStrength"), QStringLiteral("F<sub>u1</sub>"), V(a, "PanelFu")));
          tnf.push_back(
              Line(T("R_PullOver"), b_.Formula(QStringLiteral("FOR_PNOV")), V(z, "Pnov")));
          break;
        case 3:
          tnf.push_back(Line(T("R_DeckThickness"), QStringLiteral("t"), Thickness(z)));
          tnf.push_back(Line(QString(), QStringLiteral("d<sub>w</sub>"), V(z, "d_w")));
          tnf.push_back(
              Line(T("R_TensileStrength"), QStringLiteral("F<sub>u</sub>"), V(a, "PanelFu")));
          break;
        default:
          break;
      }
    }
    tnf.push_back(Line(QString(), QStringLiteral("T<sub>nf</sub>"), V(z, "Tnf")));
    TRows tn{
        Line(T("R_PatternFactor"), QStringLiteral("k"), V(z, "FastenerPatternK")),
        Line(T("R_PanelWidth"), QStringLiteral("C"), V2(z, "C", "C_add")),
        Line(T("R_SupportSpacing"), QStringLiteral("L"),
             V2(a, "SuppConstSpacing", "SuppConstSpacing_add")),
        Line(T("R_UpliftStrength"), b_.Formula(QStringLiteral("FOR_TN")), V(z, "Tn")),
        Line(T("R_DesignUplift"), Factored(QStringLiteral("T<sub>n</sub>")),
             Bold(V(z, "DesignUplift"))),
        Line(T("R_Utilization"), QStringLiteral("Q / S"),
             ToQString(UtilizationText(z.Float(QStringLiteral("UtilShear"))))),
        Line(T("R_Utilization"), QStringLiteral("T / T<sub>n,d</sub>"),
             ToQString(UtilizationText(z.Float(QStringLiteral("UtilTension"))))),
    };
    // The resistance block and the uplift strength block are kept together separately.
    Calc({tnf, tn});

    b_.Heading(T("R_InteractionCheck"), 2);
    b_.Paragraph(Ref(z, "Ref_Interaction"));
    b_.Paragraph(InteractionText(z));
  }

  // The interaction equation with its limit, or why the interaction is not checked.
  QString InteractionText(const TReportRow& z) {
    // Passes and Fails print the interaction formula, its value and "<=" or ">" against the limit.
    // Every other value falls through to a reason, followed by a note that the interaction is not
    // checked.
    const auto check = static_cast<TInteractionCase>(z.Int(QStringLiteral("InteractionCase")));
    const QString limit = QString::fromStdString(InteractionLimitText());
    switch (check) {
      case TInteractionCase::Passes:
      case TInteractionCase::Fails:
        return F(z, "For_Interaction") + QStringLiteral(" = %1 %2 %3")
                                             .arg(V(z, "UtilizationInteraction"),
                                                  check == TInteractionCase::Passes
                                                      ? QStringLiteral("&lt;=")
                                                      : QStringLiteral("&gt;"),
                                                  limit);
      case TInteractionCase::NoLoad:
      case TInteractionCase::UpliftBelowLimit:
        break;
    }
    QString reason;
    // NoLoad names each missing load: "Q = 0! ", "T = 0! " or both. Any other case shows the
    // uplift ratio with its limit, raised to the weld exponent when the frame fastener is a weld.
    if (check == TInteractionCase::NoLoad) {
      if (z.Bool(QStringLiteral("InteractionNoShear"))) reason += QStringLiteral("Q = 0! ");
      if (z.Bool(QStringLiteral("InteractionNoUplift"))) reason += QStringLiteral("T = 0! ");
    } else {
      reason = QStringLiteral("(T / ") +
               (Asd() ? QStringLiteral("T<sub>n,allow</sub>") : QStringLiteral("T<sub>n,d</sub>")) +
               QStringLiteral(")") +
               (z.Bool(QStringLiteral("FrameFastenerIsWeld"))
                    ? QStringLiteral("<sup>%1</sup>")
                          .arg(QString::fromStdString(WeldInteractionExponentText()))
                    : QString()) +
               QStringLiteral(" &lt;= ") + QString::fromStdString(InteractionUpliftLimitText()) +
               QLatin1Char(' ');
    }
    // Only the translated note is escaped. The reason is already markup with entities and sub- and
    // superscripts.
    return reason + QStringLiteral("==&gt; ") + T("R_NoInteractionCheck").toHtmlEscaped();
  }

  // Shear page for filled deck. The fastener blocks carry no edge strength, followed by the fill
  // strength and the design shear. Stiffness adds a block with the perimeter spacing and its
  // maximum.
  void ConcreteShear(const QString& title, const TReportRow& z) {
    b_.PageBreak();
    b_.Heading(T("R_DesignShearCalcCfd") + QStringLiteral(": ") + title);
    std::vector<TRows> blocks = FastenerBlocks(z, false);
    blocks.push_back({
        Line(QString(), b_.Formula(QStringLiteral("FOR_B")), V(z, "B")),
        Line(Bold(T("R_FillStrength")), F(z, "For_SnCo"), V2(z, "Sn", "Sn_add")),
        Note(Ref(z, "Ref_SnCo")),
        Line(T("R_DesignShear"), Factored(QStringLiteral("S<sub>n</sub>")),
             Bold(V(z, "DesignShear"))),
    });
    Calc(blocks);
    b_.Heading(T("R_StiffnessCalc"), 2);
    Calc({
        {Line(T("R_FrameFastenerFlexibility"), F(z, "For_Sf"), V(z, "Sf")), Note(Ref(z, "Ref_Sf"))},
        {Line(T("R_SidelapFlexibility"), F(z, "For_Ss"), V(z, "Ss")), Note(Ref(z, "Ref_Ss"))},
        {
            Line(QString(), b_.Formula(QStringLiteral("FOR_K1")), V(z, "K1")),
            Line(T("R_Stiffness"), F(z, "For_GCo"), Bold(V(z, "G"))),
            Line(QString(), F(z, "For_G_simplCo"), QString()),
            Line(T("R_Flexibility"), b_.Formula(QStringLiteral("FOR_FWO")), V(z, "F")),
        },
        {
            Line(T("R_PerimeterSpacing"), QStringLiteral("s<sub>p</sub>"), V(z, "PerimeterDist")),
            Line(T("R_PerimeterSpacingMax"), QStringLiteral("s<sub>p,max</sub>"),
                 V(z, "PerimeterDistMax")),
        },
    });
  }

  // References only: the TCalculation must not outlive the builder, project, report data or
  // options it was built with.
  TBuilder& b_;
  const TDiaProject& project_;
  const TReportData& data_;
  const TReportOptions& options_;
  const TReportRow& p_;
};

}  // namespace

void BuildCalculationBody(TBuilder& b, const TDiaProject& project, const TReportData& data,
                          const TReportOptions& options) {
  // A temporary builds the whole body at once, so nothing keeps the references after the call.
  TCalculation(b, project, data, options).Build();
}

}  // namespace vzdia::report_detail
