/*
 * Serves the zones grid from cached per-zone texts. Refresh asks the area page rules for each
 * zone's column texts, its verdict tooltip and the row headers, and data answers every role from
 * those caches and the column layout. setData checks flags, maps a list index or typed number onto
 * a use case and runs it through RunCommand, so either the page's Runner or a local try reports a
 * failure. A value the use case changes leaves a note in limitNotes_, which stays as that cell's
 * tooltip until the cell is edited again.
 */
#include "ui/ZonesGridModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <exception>

#include "app/QtStrings.h"
#include "app/AreaPageRules.h"
#include "data/UnitConv.h"
#include "app/CatalogTexts.h"

namespace vzdia {

namespace {

constexpr int Row(TZoneRow row) {
  return static_cast<int>(row);
}

// Splits a 0xRRGGBB value into its channels; e.g. 0x336699 gives red 0x33, green 0x66, blue 0x99.
QColor Rgb(unsigned rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Rows whose value cell is a number with its unit.
bool IsNumberRow(int row) {
  return (row >= Row(TZoneRow::Length) && row <= Row(TZoneRow::Uplift)) ||
         (row >= Row(TZoneRow::Sidelaps) && row <= Row(TZoneRow::DesignUplift));
}

// The index of a row in the header list of ZoneRowHeaders (rows 1 to 13 without the spacer).
int HeaderIndex(int row) {
  // Row 0 and the spacer row have no header, so rows 1 to 3 map to 0 to 2 and rows 5 to 13 to 3 to
  // 11; e.g. row 9 gives 7.
  return row < TZonesGridModel::kSpacerRow ? row - 1 : row - 2;
}

// The number of a cell text: everything before the first blank.
QString NumberPart(const QString& text) {
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  // e.g. "12.5 ft " gives "12.5"; a text without a blank is returned whole.
  return blank < 0 ? text : text.left(blank);
}

bool ParseNumber(const QVariant& value, double& number) {
  // Numbers set from code arrive as Double or Int and are taken as they are; text from the editor
  // is trimmed, cut before its unit and parsed with ParseDecimal.
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int) {
    number = value.toDouble();
    return true;
  }
  return ParseDecimal(NumberPart(value.toString().trimmed()).toStdString(), number);
}

}  // namespace

TZonesGridModel::TZonesGridModel(const IDesignData& data, TTextLookup text, QObject* parent)
    : QAbstractTableModel(parent), data_(data), text_(std::move(text)) {}

void TZonesGridModel::SetArea(TDiaProject* project, TArea* area, bool imperial) {
  // An area without a project is dropped, and a project without an area too, so project_ and area_
  // are either both set or both null.
  project_ = area ? project : nullptr;
  area_ = project_ ? area : nullptr;
  imperial_ = imperial;
  Refresh();
}

void TZonesGridModel::Refresh() {
  std::vector<TZoneColumnTexts> columns;
  std::vector<QString> tips;
  if (area_) {
    for (int i = 0; i < area_->ZoneCount(); ++i) {
      // With RunFoundNone unset, every zone is passed false.
      columns.push_back(ZoneColumn(*project_, area_->Zones(i), imperial_, text_,
                                   RunFoundNone && RunFoundNone(i)));
      tips.push_back(ToQString(ZoneVerdictText(area_->Zones(i), imperial_, text_)));
    }
  }
  QStringList headers;
  const bool bySpacing = project_ && project_->DesignSettings().SidelapsBySpacing();
  for (const std::string& h : ZoneRowHeaders(bySpacing, text_)) headers << ToQString(h);
  // Only a change in the zone count changes the column count, and a view learns that only through
  // a reset; otherwise one dataChanged over every cell repaints the grid.
  const bool reset = columns.size() != columns_.size();
  if (reset) beginResetModel();
  columns_ = std::move(columns);
  tips_ = std::move(tips);
  rowHeaders_ = headers;
  zoneHeader_ = ToQString(text_("G_ColHdr_Zone"));
  if (reset) {
    endResetModel();
  } else {
    emit dataChanged(index(0, 0), index(kRowCount - 1, columnCount() - 1));
  }
}

int TZonesGridModel::ZoneOfColumn(int column) const {
  if (column < 1) return -1;
  // Columns 1 and 2 belong to zone 0, and 3 and 4 to zone 1; e.g. column 4 gives (4 - 1) / 2 = 1.
  const int zone = (column - 1) / 2;
  return zone < ZoneCount() ? zone : -1;
}

TZone* TZonesGridModel::ZoneAt(int column) const {
  const int zone = ZoneOfColumn(column);
  // ZoneCount counts the cached columns_, which can differ from the area until the next Refresh,
  // so the area's own count is checked as well.
  return zone < 0 || !area_ || zone >= area_->ZoneCount() ? nullptr : &area_->Zones(zone);
}

int TZonesGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kRowCount;
}

int TZonesGridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // An empty grid still has three columns: the headers and one empty value and restriction pair,
  // whose ZoneOfColumn is -1.
  return columns_.empty() ? 3 : 1 + 2 * ZoneCount();
}

QString TZonesGridModel::ZoneText(const TZoneColumnTexts& t, int row) const {
  const std::string* text = nullptr;
  switch (row) {
    case Row(TZoneRow::Length):
      text = &t.Length;
      break;
    case Row(TZoneRow::Shear):
      text = &t.Shear;
      break;
    case Row(TZoneRow::Uplift):
      text = &t.Uplift;
      break;
    case Row(TZoneRow::DeckThickness):
      text = &t.DeckThickness;
      break;
    case Row(TZoneRow::Pattern):
      text = &t.Pattern;
      break;
    case Row(TZoneRow::FrameFastener):
      text = &t.FrameFastener;
      break;
    case Row(TZoneRow::SidelapConnector):
      text = &t.SidelapConnector;
      break;
    case Row(TZoneRow::Sidelaps):
      text = &t.Sidelaps;
      break;
    case Row(TZoneRow::DesignShear):
      text = &t.DesignShear;
      break;
    case Row(TZoneRow::DesignUplift):
      text = &t.DesignUplift;
      break;
    case Row(TZoneRow::CostIndex):
      text = &t.CostIndex;
      break;
    case Row(TZoneRow::TotalCost):
      text = &t.TotalCost;
      break;
    default:
      return {};
  }
  QString s = ToQString(*text);
  // Numbers with a unit end in one more blank, as every number cell of the grid.
  if (IsNumberRow(row) && s.contains(QLatin1Char(' '))) s += QLatin1Char(' ');
  return s;
}

QString TZonesGridModel::CellText(int row, int column) const {
  if (column == 0) {
    // The corner cell and the spacer row have no header text.
    if (row == 0 || row == kSpacerRow) return {};
    const int h = HeaderIndex(row);
    return h >= 0 && h < rowHeaders_.size() ? rowHeaders_[h] : QString();
  }
  const int zone = ZoneOfColumn(column);
  if (zone < 0 || IsRestrictionColumn(column)) return {};
  // e.g. zone index 1 shows the looked-up zone word followed by " 2".
  if (row == 0) return zoneHeader_ + QLatin1Char(' ') + QString::number(zone + 1);
  return ZoneText(columns_[static_cast<std::size_t>(zone)], row);
}

QVariant TZonesGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), column = index.column();
  const int zone = ZoneOfColumn(column);
  const bool restriction = IsRestrictionColumn(column);
  // Null for the header column and for columns beyond the zones; every case below tests it before
  // reading texts.
  const TZoneColumnTexts* t = zone >= 0 ? &columns_[static_cast<std::size_t>(zone)] : nullptr;
  switch (role) {
    case Qt::DisplayRole:
      return CellText(row, column);
    case Qt::EditRole:
      if (IsChoiceRow(row)) return CurrentChoice(index);
      return NumberPart(CellText(row, column));
    case Qt::CheckStateRole:
      // Without a solution there is no box: nothing to restrict yet (Reset cleared the flags).
      if (t && restriction && row >= Row(TZoneRow::DeckThickness) &&
          row <= Row(TZoneRow::Sidelaps) && t->HasSolution) {
        // Fix holds one flag per row from DeckThickness on, so the row minus that row's number is
        // the index.
        return t->Fix[row - Row(TZoneRow::DeckThickness)] ? Qt::Checked : Qt::Unchecked;
      }
      return {};
    case Qt::BackgroundRole: {
      // The header row and header column take the palette's button brush.
      if (row == 0 || column == 0) return QGuiApplication::palette().button();
      if (row == kSpacerRow || !t) return {};
      if (restriction) return QBrush(Rgb(kRestrictionColumnRgb));
      const TZoneShade shade = ZoneShade(*t);
      if (shade == TZoneShade::None) return {};
      return QBrush(Rgb(ZoneShadeRgb(shade)));
    }
    case Qt::ForegroundRole:
    case Qt::FontRole: {
      if (!t || restriction) {
        if (role == Qt::FontRole && (row == 0 || column == 0)) {
          QFont bold;
          bold.setBold(true);
          return bold;
        }
        return {};
      }
      // A failed check marks only its own row, with red bold text.
      const bool failed = (row == Row(TZoneRow::SidelapConnector) && t->SidelapGaugeFailed) ||
                          (row == Row(TZoneRow::Sidelaps) && t->SDIScopeFailed) ||
                          (row == Row(TZoneRow::DesignShear) && t->ShearExceeded) ||
                          (row == Row(TZoneRow::DesignUplift) && t->UpliftExceeded);
      // Zone headers are bold whether or not a check failed, so this test comes before the failed
      // test.
      if (row == 0 && role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      if (!failed) return {};
      if (role == Qt::ForegroundRole) return QBrush(Qt::red);
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    case Qt::TextAlignmentRole: {
      if (row == 0 || restriction) return int(Qt::AlignCenter);
      if (column == 0) return int(Qt::AlignLeft | Qt::AlignVCenter);
      // A zone without a solution shows its text in the FrameFastener and SidelapConnector rows
      // centred.
      if (t && !t->HasSolution &&
          (row == Row(TZoneRow::FrameFastener) || row == Row(TZoneRow::SidelapConnector)))
        return int(Qt::AlignCenter);
      if ((row >= Row(TZoneRow::Length) && row <= Row(TZoneRow::Uplift)) ||
          row >= Row(TZoneRow::Sidelaps))
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::ToolTipRole:
      if (t && !restriction) {
        // A limit note comes before the verdict tooltip, so the user can still read why a typed
        // value was changed.
        const auto note = limitNotes_.find({ZoneAt(column), row});
        if (note != limitNotes_.end()) return note->second;
      }
      if (t && !restriction && t->HasSolution && row >= Row(TZoneRow::DeckThickness)) {
        // A configuration cell names its part in full (long names are cut in the cell).
        const QString tip = tips_[static_cast<std::size_t>(zone)];
        // Configuration rows put their own full text above the zone's verdict; the rows below show
        // the verdict alone.
        if (row <= Row(TZoneRow::Sidelaps))
          return CellText(row, column).trimmed() + QStringLiteral("\n\n") + tip;
        return tip;
      }
      if (t && !restriction && !t->HasSolution &&
          (row == Row(TZoneRow::FrameFastener) || row == Row(TZoneRow::SidelapConnector)) &&
          NoSolutionTip) {
        return NoSolutionTip(zone);
      }
      return {};
    default:
      return {};
  }
}

Qt::ItemFlags TZonesGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const TZone* zone = ZoneAt(index.column());
  const int row = index.row();
  // Header cells, the spacer row and cells outside a zone are only enabled and selectable; without
  // a project nothing is editable.
  if (!zone || !project_ || row == 0 || row == kSpacerRow) return f;
  if (IsRestrictionColumn(index.column())) {
    if (row >= Row(TZoneRow::DeckThickness) && row <= Row(TZoneRow::Sidelaps) &&
        zone->HasSolution())
      f |= Qt::ItemIsUserCheckable;
    return f;
  }
  // Rows below Sidelaps are never editable, whatever IsZoneCellEditable says.
  if (row <= Row(TZoneRow::Sidelaps) &&
      IsZoneCellEditable(*project_, *zone, static_cast<TZoneRow>(row))) {
    // Rows 5 to 9 describe a configuration: editable only while the zone has one.
    if (row <= Row(TZoneRow::Uplift) || zone->HasSolution()) f |= Qt::ItemIsEditable;
  }
  return f;
}

bool TZonesGridModel::IsWholeNumberCell(const QModelIndex& index) const {
  // When sidelaps are set by spacing the cell takes decimals; otherwise its number is whole.
  return index.row() == Row(TZoneRow::Sidelaps) && project_ &&
         !project_->DesignSettings().SidelapsBySpacing();
}

QStringList TZonesGridModel::ChoiceTexts(const QModelIndex& index) const {
  QStringList list;
  if (!area_ || !project_) return list;
  const IProductCatalog& catalog = data_.Catalog();
  switch (index.row()) {
    case Row(TZoneRow::DeckThickness):
      for (int gauge : GaugeChoices(project_->Deck().Construction())) {
        list << ToQString(GaugeName(gauge));
      }
      break;
    case Row(TZoneRow::Pattern):
      for (const TFastenerPattern* p : PatternChoices(catalog, *area_)) {
        list << ToQString(PatternName(p, imperial_));
      }
      break;
    case Row(TZoneRow::FrameFastener):
      for (const TFrameFastener* f : FrameFastenerChoices(catalog, *area_)) {
        list << ToQString(FastenerName(f));
      }
      break;
    case Row(TZoneRow::SidelapConnector):
      for (const TSidelapFastener* f : SidelapConnectorChoices(catalog, *area_)) {
        list << ToQString(FastenerName(f));
      }
      break;
    default:
      break;
  }
  return list;
}

int TZonesGridModel::CurrentChoice(const QModelIndex& index) const {
  const TZone* zone = ZoneAt(index.column());
  if (!zone || !area_ || !project_) return -1;
  const IProductCatalog& catalog = data_.Catalog();
  // Matches by pointer identity in the same list ChoiceTexts builds, so the index found is the
  // combo entry; -1 when the value is not in the list.
  auto find = [](const auto& list, const auto* value) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] == value) return static_cast<int>(i);
    }
    return -1;
  };
  switch (index.row()) {
    case Row(TZoneRow::DeckThickness): {
      const std::vector<int> gauges = GaugeChoices(project_->Deck().Construction());
      for (std::size_t i = 0; i < gauges.size(); ++i) {
        if (gauges[i] == zone->Gauge()) return static_cast<int>(i);
      }
      return -1;
    }
    case Row(TZoneRow::Pattern):
      return find(PatternChoices(catalog, *area_), zone->Pattern());
    case Row(TZoneRow::FrameFastener):
      return find(FrameFastenerChoices(catalog, *area_), zone->FrameFastener());
    case Row(TZoneRow::SidelapConnector):
      return find(SidelapConnectorChoices(catalog, *area_), zone->SidelapFastener());
    default:
      return -1;
  }
}

bool TZonesGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TZone* zone = ZoneAt(index.column());
  // Checking flags here means a setData from code cannot edit a header, the spacer or a locked
  // cell either.
  if (!zone || !project_ || !area_ ||
      !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) {
    return false;
  }
  const int row = index.row();
  if (role == Qt::CheckStateRole && IsRestrictionColumn(index.column())) {
    const bool checked = value.toInt() == Qt::Checked;
    bool set = false;
    // The use case reports whether the restriction changed; a false result or a failed command
    // leaves the check state as it was.
    if (!RunCommand(
            [&] { set = SetRestriction(*project_, *zone, static_cast<TZoneRow>(row), checked); }) ||
        !set)
      return false;
    // The value cell is one column left of its restriction column.
    emit RestrictionToggled(this->index(row, index.column() - 1));
    return true;
  }
  if (role != Qt::EditRole || IsRestrictionColumn(index.column())) return false;
  if (IsChoiceRow(row)) {
    const int choice = value.toInt();
    const IProductCatalog& catalog = data_.Catalog();
    // A negative index is refused before the unsigned comparisons below, where it would turn into
    // a huge size.
    if (choice < 0) return false;
    auto pick = [choice](const auto& list) {
      return static_cast<std::size_t>(choice) < list.size() ? list[choice] : nullptr;
    };
    switch (row) {
      case Row(TZoneRow::DeckThickness): {
        const std::vector<int> gauges = GaugeChoices(project_->Deck().Construction());
        if (static_cast<std::size_t>(choice) >= gauges.size()) return false;
        return RunCommand([&] { ChooseGauge(*project_, *zone, gauges[choice], data_); });
      }
      case Row(TZoneRow::Pattern):
        if (auto p = pick(PatternChoices(catalog, *area_)))
          return RunCommand([&] { ChoosePattern(*project_, *zone, p, data_); });
        // An index past the list returns true without running a command.
        return true;
      case Row(TZoneRow::FrameFastener):
        if (auto f = pick(FrameFastenerChoices(catalog, *area_)))
          return RunCommand([&] { ChooseFrameFastener(*project_, *zone, f, data_); });
        return true;
      case Row(TZoneRow::SidelapConnector):
        if (auto f = pick(SidelapConnectorChoices(catalog, *area_)))
          return RunCommand([&] { ChooseSidelapConnector(*project_, *zone, f, data_); });
        return true;
      default:
        return false;
    }
  }
  double number = 0;
  // Text that does not parse and negative numbers are refused without a message.
  if (!ParseNumber(value, number) || number < 0) return false;
  if (row == static_cast<int>(TZoneRow::Length)) {
    // Only the length is checked before the edit; a refusal is sent by EditFailed and nothing is
    // stored.
    const QString refusal = ToQString(ZoneLengthRefusal(*zone, number, imperial_, text_));
    if (!refusal.isEmpty()) {
      emit EditFailed(refusal);
      return false;
    }
  }
  // The old note is dropped first, so a later edit that needs no note also clears the cell's
  // tooltip.
  limitNotes_.erase({zone, row});
  QString note;
  const bool stored = RunCommand([&] {
    // kept is the value EditZoneCell returns; the note is built from the typed and the kept
    // number, and an empty note means there is nothing to tell.
    const double kept =
        EditZoneCell(*project_, *zone, static_cast<TZoneRow>(row), number, imperial_, data_);
    note = ToQString(
        ZoneCellLimitNote(*project_, static_cast<TZoneRow>(row), number, kept, imperial_, text_));
  });
  // After a failed command the project is the one before it, with other zones.
  if (!stored) return false;
  if (!note.isEmpty()) {
    // Keyed by zone and row, as ToolTipRole looks it up through ZoneAt.
    limitNotes_[{zone, row}] = note;
    emit LimitApplied(note);
  }
  return true;
}

bool TZonesGridModel::RunCommand(const std::function<void()>& command) {
  // A runner reports its own error, and its result alone tells whether the command took effect.
  if (Runner) return Runner(command);
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    emit EditFailed(QString::fromUtf8(e.what()));
    return false;
  }
}

}  // namespace vzdia
