/*
 * Implements the growable vector over an array sized by hand, instantiated for 32-bit integers and
 * doubles, and adds tolerance comparison for searching doubles. Add grows through Grow, which
 * resizes through SetCapacity; Get and Put check bounds through CheckIndex.
 */
#include "engine/Vectors.h"

#include <algorithm>
#include <cmath>

#include "engine/Exceptions.h"
#include "engine/FloatOps.h"

namespace vzdia {

template <typename T>
TValueVector<T>& TValueVector<T>::operator=(const TValueVector& other) {
  if (this == &other) return *this;
  Clear();
  // Taking the source's capacity rather than its count keeps this copy's later growth steps the
  // same as the source's.
  SetCapacity(other.capacity_);
  std::copy(other.buffer_.get(), other.buffer_.get() + other.count_, buffer_.get());
  count_ = other.count_;
  return *this;
}

template <typename T>
int TValueVector<T>::Add(T value) {
  // Returns the index at which the value was stored.
  if (count_ == capacity_) Grow();
  buffer_[count_] = value;
  return count_++;
}

void ThrowIndexOutOfBounds() {
  throw EIndexOutOfBounds("Index out of bounds");
}

template <typename T>
void TValueVector<T>::CheckIndex(int index) const {
  if (index < 0 || index >= count_) ThrowIndexOutOfBounds();
}

template <typename T>
T TValueVector<T>::Get(int index) const {
  CheckIndex(index);
  return buffer_[index];
}

template <typename T>
void TValueVector<T>::Put(int index, T value) {
  CheckIndex(index);
  buffer_[index] = value;
}

template <typename T>
void TValueVector<T>::Clear() {
  buffer_.reset();
  count_ = 0;
  capacity_ = 0;
}

template <typename T>
void TValueVector<T>::SetCapacity(int capacity) {
  if (capacity <= 0) {
    Clear();
    return;
  }
  auto resized = std::make_unique<T[]>(capacity);
  // Shrinking below the count truncates the elements kept.
  count_ = std::min(count_, capacity);
  std::copy(buffer_.get(), buffer_.get() + count_, resized.get());
  buffer_ = std::move(resized);
  capacity_ = capacity;
}

template <typename T>
void TValueVector<T>::Grow() {
  // Example: at capacity 72 the step is 72 / 64 = 1, giving 73.
  int delta = 4;
  if (capacity_ > 64) {
    delta = capacity_ / 64;
  } else if (capacity_ >= 8) {
    delta = 8;
  }
  SetCapacity(capacity_ + delta);
}

template class TValueVector<std::int32_t>;
template class TValueVector<double>;

bool SameValue(long double a, long double b, long double epsilon, long double resolution) {
  if (std::isnan(a) || std::isnan(b) || std::isnan(epsilon)) fp::ThrowInvalidOp();
  // Example: with a = 1000, b near 1000 and resolution 1e-12, epsilon becomes 1e-9, so values that
  // differ by 5e-10 count as equal.
  if (epsilon == 0)
    epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * resolution, resolution);
  return (a > b ? a - b : b - a) <= epsilon;
}

int TDoubleVector::IndexOf(double value, double epsilon) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameValue(Data()[i], value, epsilon, 1e-12L)) return i;
  }
  return -1;
}

}  // namespace vzdia
