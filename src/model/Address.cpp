/*
 * Keeps the six UTF-8 texts of an address indexed by Field, and reads and writes each under a
 * four-letter tag.
 */
#include "model/Address.h"

#include "model/ModelIO.h"

namespace vzdia {

namespace {

// In Field order, so texts_[i] always pairs with kTags[i].
constexpr std::array<const char*, 6> kTags{"ADR1", "ADR2", "CITY", "COMP", "CTRY", "ZIPC"};

}  // namespace

void TAddress::SetText(Field field, const std::string& value) {
  SetProperty(texts_[Index(field)], value);
}

void TAddress::LoadFromElement(const TBxSDFElement& element) {
  TBxUpdateScope update(*this);
  for (std::size_t i = 0; i < kTags.size(); ++i) texts_[i] = ReadText(element, kTags[i]);
}

void TAddress::SaveToElement(TBxSDFElement& element) const {
  for (std::size_t i = 0; i < kTags.size(); ++i) WriteText(element, kTags[i], texts_[i]);
}

}  // namespace vzdia
