#pragma once

#include <stdexcept>
#include <string>

namespace vzdia {

// The general exception class: every error of the system carries a message text and the
// name of its class, which the command line reports and the windows show.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  virtual const char* ClassName() const noexcept { return "Exception"; }
  std::string Message() const { return what(); }
};

#define VZDIA_DECLARE_EXCEPTION(Name, Base)                           \
  class Name : public Base {                                          \
   public:                                                            \
    using Base::Base;                                                 \
    const char* ClassName() const noexcept override { return #Name; } \
  }

VZDIA_DECLARE_EXCEPTION(EIndexOutOfBounds, Exception);
// A bad value handed to the engine by its caller (an incomplete design input, an
// enumeration out of range): a programming or data error, never a design result.
VZDIA_DECLARE_EXCEPTION(EArgumentError, Exception);
// A database value that cannot be converted (a null where a number is required).
VZDIA_DECLARE_EXCEPTION(EVariantTypeCastError, Exception);

// Floating-point errors. The calculation follows IEEE arithmetic with quiet NaN for values
// that cannot be formed, but a NaN reaching an ordered comparison, an invalid operation and
// a division by zero end the calculation with one of these.
VZDIA_DECLARE_EXCEPTION(EMathError, Exception);

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
  const char* ClassName() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
  const char* ClassName() const noexcept override { return "EZeroDivide"; }
};

}  // namespace vzdia
