/*
 * Holds five order texts and two addresses, and passes changes made inside either address on to
 * this object's own observers. The texts live in an array indexed by Field. Loading and saving
 * pair each array slot with a tag by position, and the addresses go to the child elements BADR and
 * SADR.
 */
#include "model/PurchaseOrderData.h"

#include "model/ModelIO.h"

namespace vzdia {

namespace {

// Position i here must match the position of Field i, for example CONT for ContactPerson and PHON
// for Phone. Reordering either list swaps the texts in the file.
constexpr std::array<const char*, 5> kTags{"CONT", "CUID", "MAIL", "ORID", "PHON"};

}  // namespace

TPurchaseOrderData::TPurchaseOrderData() {
  // One bound handler serves both addresses.
  const auto forward = BindObserverEvent<&TPurchaseOrderData::ForwardChildChange>(this);
  billingAddress_.AddObserver(this, forward);
  shippingAddress_.AddObserver(this, forward);
}

void TPurchaseOrderData::SetText(Field field, const std::string& value) {
  SetProperty(texts_[Index(field)], value);
}

void TPurchaseOrderData::LoadFromElement(const TBxSDFElement& element) {
  // The scope gathers the changes made during loading into one notification.
  TBxUpdateScope update(*this);
  // The texts are assigned directly, not through SetText.
  for (std::size_t i = 0; i < kTags.size(); ++i) texts_[i] = ReadText(element, kTags[i]);
  billingAddress_.LoadFromElement(RequireElement(element, "BADR"));
  shippingAddress_.LoadFromElement(RequireElement(element, "SADR"));
}

void TPurchaseOrderData::SaveToElement(TBxSDFElement& element) const {
  for (std::size_t i = 0; i < kTags.size(); ++i) WriteText(element, kTags[i], texts_[i]);
  billingAddress_.SaveToElement(element.AddElement("BADR"));
  shippingAddress_.SaveToElement(element.AddElement("SADR"));
}

}  // namespace vzdia
