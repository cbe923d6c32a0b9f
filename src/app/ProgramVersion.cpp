#include "app/ProgramVersion.h"

namespace vzdia {

const char* ProgramVersion() {
  return VZDIA_VERSION;
}

}  // namespace vzdia
