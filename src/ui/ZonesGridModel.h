#pragma once

// The zones grid of an area page as a table model: column 0 holds the row headers, zone i its
// value column 2i + 1 and its restriction column 2i + 2; row 0 the zone headers, row 4 a
// spacer. Texts, colours, editability and the stored values come from the area page rules of
// src/app; edits go through those use cases, which recalculate the zone. The model does not
// observe the area: its page calls Refresh after every notification.

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/AreaUseCases.h"
#include "app/ResultTexts.h"
#include "app/Texts.h"

namespace vzdia {

class TZonesGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kRowCount = 14;
  static constexpr int kSpacerRow = 4;

  // The data must outlive the model.
  TZonesGridModel(const IDesignData& data, TTextLookup text, QObject* parent = nullptr);

  // The area shown (none: an empty grid), then Refresh.
  void SetArea(TDiaProject* project, TArea* area, bool imperial);
  void SetTextLookup(TTextLookup text) { text_ = std::move(text); }
  TArea* Area() const { return area_; }
  // Rebuilds the texts from the model: a reset when the zone count changed, else one
  // dataChanged over the whole grid.
  void Refresh();

  // The zone of a column (value or restriction), -1 for the header column or beyond the zones.
  int ZoneOfColumn(int column) const;
  static int ValueColumn(int zone) { return 2 * zone + 1; }
  static bool IsRestrictionColumn(int column) { return column > 0 && column % 2 == 0; }
  int ZoneCount() const { return static_cast<int>(columns_.size()); }

  // The drop-down list of a cell of rows 5 to 8, and the entry of the zone's present value.
  QStringList ChoiceTexts(const QModelIndex& index) const;
  int CurrentChoice(const QModelIndex& index) const;
  // Whether the cell is edited with a drop-down list, and whether its number is whole.
  static bool IsChoiceRow(int row) {
    return row >= static_cast<int>(TZoneRow::DeckThickness) &&
           row <= static_cast<int>(TZoneRow::SidelapConnector);
  }
  bool IsWholeNumberCell(const QModelIndex& index) const;

  // The tooltip of a zone without a solution (rows 7 and 8, where its text stands); none
  // when unset.
  std::function<QString(int zone)> NoSolutionTip;
  // Whether the last run of a zone without a solution found none on the zone as it is (else
  // the zone is not designed yet); none when unset.
  std::function<bool(int zone)> RunFoundNone;
  // How an edit reaches the model (the page's RunPageCommand, which shows its error); when not
  // set, an edit runs directly and its error is told by EditFailed.
  std::function<bool(const std::function<void()>&)> Runner;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Edit role: the number (rows 1 to 3 and 9) or the list index (rows 5 to 8); check state
  // role: the restriction of rows 5 to 9.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // A restriction was set or cleared: the value cell of its row, where the page moves to.
  void RestrictionToggled(const QModelIndex& valueIndex);
  // An edit was refused (a zone length), or failed without a runner (the exception's message).
  void EditFailed(const QString& message);
  // A typed value was set to its limit: what the user is told (also the cell's tooltip).
  void LimitApplied(const QString& note);

 private:
  TZone* ZoneAt(int column) const;
  bool RunCommand(const std::function<void()>& command);
  QString CellText(int row, int column) const;
  QString ZoneText(const TZoneColumnTexts& texts, int row) const;

  const IDesignData& data_;
  TTextLookup text_;
  TDiaProject* project_ = nullptr;
  TArea* area_ = nullptr;
  bool imperial_ = true;
  std::vector<TZoneColumnTexts> columns_;
  std::vector<QString> tips_;
  // The limit note of the last edit of a cell, by zone and row, until the cell is edited again.
  std::map<std::pair<const TZone*, int>, QString> limitNotes_;
  QStringList rowHeaders_;
  QString zoneHeader_;
};

}  // namespace vzdia
