#pragma once

// Sets the user's decimal separator for the life of a scope and restores the one before, however
// the test ends.

#include <string>

#include "data/UnitConv.h"

namespace vzdia::test {

class TDecimalSeparatorScope {
 public:
  explicit TDecimalSeparatorScope(const std::string& separator) : saved_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~TDecimalSeparatorScope() { SetDecimalSeparator(saved_); }
  TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
  TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

 private:
  std::string saved_;
};

}  // namespace vzdia::test
