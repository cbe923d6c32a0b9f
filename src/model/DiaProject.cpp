/*
 * Wires the project to its three child objects, forwards their notifications, and reads and writes
 * the project element with its texts, date and three child elements.
 */
#include "model/DiaProject.h"

#include "model/ModelIO.h"

namespace vzdia {

namespace {

// Index i holds the tag of Field i, so this list and the enum must keep the same order.
constexpr std::array<const char*, 14> kTextTags{"ADDR", "CHKB", "COMP", "CONT", "CONR",
                                                "DEBY", "MAIL", "FAX",  "PHON", "PNAM",
                                                "PNOT", "PNUM", "REPC", "SPNR"};
// DATE is written between CONR and DEBY.
constexpr std::size_t kTextsBeforeDate = 5;

}  // namespace

TDiaProject::TDiaProject() : deck_(this) {
  const auto handler = BindObserverEvent<&TDiaProject::ChildChanged>(this);
  purchaseOrder_.AddObserver(this, handler);
  deck_.AddObserver(this, handler);
  designSettings_.AddObserver(this, handler);
}

TDiaProject::~TDiaProject() = default;

void TDiaProject::SetText(Field field, const std::string& value) {
  SetProperty(texts_[Index(field)], value);
}

void TDiaProject::ChildChanged(TBxObservedObject* sender) {
  if (!NotificationsEnabled()) return;
  {
    TBxSilentScope silence(*this);
    // Only a settings change discards solutions; changes of the deck or the purchase order pass on
    // as they are. The reset runs silenced so that its own notifications are not forwarded, and
    // observers get one notification naming the original sender.
    if (dynamic_cast<TDesignSettings*>(sender) != nullptr) ResetSolutions();
  }
  ObserverList().Notify(sender);
}

void TDiaProject::ResetSolutions() {
  deck_.ResetSolutions();
  Changed();
}

void TDiaProject::LoadFromElement(const TBxSDFElement& element, const IProductCatalog& catalog) {
  TBxUpdateScope update(*this);
  for (std::size_t i = 0; i < kTextTags.size(); ++i) texts_[i] = ReadText(element, kTextTags[i]);
  date_ = element.ReadDateTime("DATE", date_);
  purchaseOrder_.LoadFromElement(RequireElement(element, "POD"));
  designSettings_.LoadFromElement(RequireElement(element, "DSET"));
  deck_.LoadFromElement(RequireElement(element, "DECK"), catalog);
}

void TDiaProject::SaveToElement(TBxSDFElement& element) const {
  for (std::size_t i = 0; i < kTextTags.size(); ++i) {
    // Index 5 is DEBY, so DATE goes after CONR (index 4) and before DEBY.
    if (i == kTextsBeforeDate) TBxSDFDateTime::AddTo(element, "DATE", date_);
    WriteText(element, kTextTags[i], texts_[i]);
  }
  purchaseOrder_.SaveToElement(element.AddElement("POD"));
  designSettings_.SaveToElement(element.AddElement("DSET"));
  deck_.SaveToElement(element.AddElement("DECK"));
}

}  // namespace vzdia
