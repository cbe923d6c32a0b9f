#pragma once

#include <array>
#include <string>

#include "model/BxObservedObject.h"

namespace vzdia {

class TBxSDFElement;

// A postal address of the purchase order data. Texts are UTF-8.
class TAddress : public TBxObservedObject {
 public:
  enum class Field { AddressLine1, AddressLine2, City, Company, Country, ZipCode, Count };

  const std::string& Text(Field field) const { return texts_[Index(field)]; }
  void SetText(Field field, const std::string& value);

  // Reads ADR1, ADR2, CITY, COMP, CTRY, ZIPC; sends one notification.
  void LoadFromElement(const TBxSDFElement& element);
  void SaveToElement(TBxSDFElement& element) const;

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
  std::array<std::string, static_cast<std::size_t>(Field::Count)> texts_;
};

}  // namespace vzdia
