#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vzdia {

// Growable value vector with the engine's own growth rule: +4 below a capacity of 8, +8 from
// 8 to 64, then +capacity/64 (0 -> 4 -> 8 -> 16 -> 24 ... 64 -> 72, 128 -> 130).
template <typename T>
class TValueVector {
 public:
  TValueVector() = default;
  TValueVector(const TValueVector& other) { *this = other; }
  TValueVector& operator=(const TValueVector& other);
  TValueVector(TValueVector&&) noexcept = default;
  TValueVector& operator=(TValueVector&&) noexcept = default;

  int Add(T value);
  // Raises EIndexOutOfBounds ("Index out of bounds") outside 0 .. Count()-1.
  T Get(int index) const;
  void Put(int index, T value);
  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  void Clear();
  void SetCapacity(int capacity);
  const T* Data() const { return buffer_.get(); }

 private:
  void Grow();
  void CheckIndex(int index) const;

  std::unique_ptr<T[]> buffer_;
  int count_ = 0;
  int capacity_ = 0;
};

class TIntVector : public TValueVector<std::int32_t> {};

class TDoubleVector : public TValueVector<double> {
 public:
  // First index whose element equals value within epsilon; epsilon 0 means
  // max(1e-12 * the smaller magnitude, 1e-12). -1 when none. A NaN raises EInvalidOp.
  int IndexOf(double value, double epsilon = 0.0) const;
};

// Equality within a tolerance as the engine compares thicknesses and axis values: epsilon 0
// means max(resolution * the smaller magnitude, resolution). Computed in extended precision.
bool SameValue(long double a, long double b, long double epsilon, long double resolution);

[[noreturn]] void ThrowIndexOutOfBounds();

// Element of a plain list with the vectors' bounds check.
template <typename T>
T CheckedItem(const std::vector<T>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) ThrowIndexOutOfBounds();
  return list[index];
}

extern template class TValueVector<std::int32_t>;
extern template class TValueVector<double>;

}  // namespace vzdia
