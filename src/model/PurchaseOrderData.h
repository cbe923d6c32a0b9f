#pragma once

#include <array>
#include <string>

#include "model/Address.h"
#include "model/BxObservedObject.h"

namespace vzdia {

class TBxSDFElement;

// Order data of a project with its billing and shipping addresses; passes the addresses'
// notifications on with the address as sender. Texts are UTF-8.
class TPurchaseOrderData : public TBxObservedObject {
 public:
  enum class Field { ContactPerson, CustomerId, EMail, OrderId, Phone, Count };

  TPurchaseOrderData();

  const std::string& Text(Field field) const { return texts_[Index(field)]; }
  void SetText(Field field, const std::string& value);
  TAddress& BillingAddress() { return billingAddress_; }
  const TAddress& BillingAddress() const { return billingAddress_; }
  TAddress& ShippingAddress() { return shippingAddress_; }
  const TAddress& ShippingAddress() const { return shippingAddress_; }

  // Reads CONT, CUID, MAIL, ORID, PHON and the children BADR and SADR (EProjectFileError when
  // one is missing); sends one notification.
  void LoadFromElement(const TBxSDFElement& element);
  void SaveToElement(TBxSDFElement& element) const;

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
  std::array<std::string, static_cast<std::size_t>(Field::Count)> texts_;
  TAddress billingAddress_;
  TAddress shippingAddress_;
};

}  // namespace vzdia
