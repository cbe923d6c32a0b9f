#pragma once

// The "from / to / increment" ranges of the optimizer's sidelap candidates and of the load
// table axes.

#include <cstdint>
#include <vector>

namespace vzdia {

// How a range was read.
enum class TRangeNote {
  Normal,
  // The increment was 0, negative or not a number: the range gives its "from" value alone
  // (when it is not beyond "to"). The editors never store such an increment; a project file
  // may hold one.
  NonPositiveIncrement,
};

// from, from + increment, ... while the value is not greater than to. The values are formed
// as from + i * increment and compared with a relative tolerance of 1e-9, so that ranges
// converted from millimetres keep their last value. An empty list when to < from or a bound
// is not a number.
std::vector<double> FillRange(double from, double to, double increment, TRangeNote* note = nullptr);
std::vector<std::int32_t> FillRange(std::int32_t from, std::int32_t to, std::int32_t increment,
                                    TRangeNote* note = nullptr);

}  // namespace vzdia
