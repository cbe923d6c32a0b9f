// The verdict alone, in an object of its own: the engine commands of the launcher write it
// without taking the texts, units and locale of the other verdict rules (and Qt with them).
#include "app/DesignVerdict.h"
#include "engine/Exceptions.h"

namespace vzdia {

TVerdict DesignVerdict(const TDiaDesignResult* result) {
  if (result == nullptr) return TVerdict::NoResult;
  try {
    return result->IsOk() ? TVerdict::Ok : TVerdict::NotOk;
  } catch (const Exception&) {
    return TVerdict::Invalid;
  }
}

}  // namespace vzdia
