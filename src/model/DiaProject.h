#pragma once

// The root of the project model: descriptive data, purchase order data, design settings and
// the deck. Observers of the project receive the changed object as sender (a zone, an area,
// the deck, the settings ...), not the project. Any change of a design setting discards the
// solutions of every zone.

#include <array>
#include <string>

#include "model/BxObservedObject.h"
#include "model/Deck.h"
#include "model/DesignSettings.h"
#include "model/PurchaseOrderData.h"

namespace vzdia {

class TBxSDFElement;
class IProductCatalog;

class TDiaProject : public TBxObservedObject {
 public:
  // Texts in the order of their file tags ADDR, CHKB, COMP, CONT, CONR, DEBY, MAIL, FAX, PHON,
  // PNAM, PNOT, PNUM, REPC, SPNR. UTF-8.
  enum class Field {
    Address,
    CheckedBy,
    Company,
    Contact,
    ContractNumber,
    DesignedBy,
    EMail,
    Fax,
    Phone,
    ProjectTitle,
    Notes,
    ProjectNumber,
    ReportComments,
    PlanSheetNumber,
    Count
  };

  TDiaProject();
  ~TDiaProject() override;

  const std::string& Text(Field field) const { return texts_[Index(field)]; }
  void SetText(Field field, const std::string& value);
  // Days since 1899-12-30; the fraction is the time of day.
  double Date() const { return date_; }
  void SetDate(double value) { SetProperty(date_, value); }

  TPurchaseOrderData& PurchaseOrder() { return purchaseOrder_; }
  const TPurchaseOrderData& PurchaseOrder() const { return purchaseOrder_; }
  TDeck& Deck() { return deck_; }
  const TDeck& Deck() const { return deck_; }
  TDesignSettings& DesignSettings() { return designSettings_; }
  const TDesignSettings& DesignSettings() const { return designSettings_; }

  // Discards the solutions of every zone, then notifies.
  void ResetSolutions();

  // EProjectFileError when POD, DSET or DECK (or an element below them that the model
  // requires) is missing; the caller discards the project then.
  void LoadFromElement(const TBxSDFElement& element, const IProductCatalog& catalog);
  void SaveToElement(TBxSDFElement& element) const;

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
  void ChildChanged(TBxObservedObject* sender);

  std::array<std::string, static_cast<std::size_t>(Field::Count)> texts_;
  double date_ = 0;
  TPurchaseOrderData purchaseOrder_;
  TDeck deck_;
  TDesignSettings designSettings_;
};

}  // namespace vzdia
