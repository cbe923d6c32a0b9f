#pragma once

#include "engine/Exceptions.h"

namespace vzdia {

// Attribute naming errors ("Invalid attribute name", "Duplicate attribute NAME") and values a
// container type cannot hold.
VZDIA_DECLARE_EXCEPTION(EConstraintError, Exception);
// Not an SDF stream ("Unsupported file format") or an attribute type code the format does not
// define ("Unsupported attribute type N").
VZDIA_DECLARE_EXCEPTION(EUnsupportedFormatError, Exception);
// An SDF container version other than 1 ("Unsupported SDF version").
VZDIA_DECLARE_EXCEPTION(EUnsupportedVersionError, Exception);
// Damaged data: "Unexpected end of file", "Invalid length", "Nesting too deep", and file
// system errors while reading.
VZDIA_DECLARE_EXCEPTION(EReadError, Exception);
// File system errors while writing.
VZDIA_DECLARE_EXCEPTION(EWriteError, Exception);

}  // namespace vzdia
