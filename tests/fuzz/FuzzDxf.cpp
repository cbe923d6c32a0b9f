// libFuzzer target for the DXF reader of the CAD kit: any bytes are read or refused with the
// kit's error, within its limits (no crash, no hang, no unbounded allocation).

#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/DxfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const vzdia::TCadModel model = vzdia::ReadDxf(std::span<const std::uint8_t>(data, size));
    (void)model;
  } catch (const vzdia::ECadError&) {
  }
  return 0;
}
