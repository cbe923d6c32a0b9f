#pragma once

// The JSON form of an SDF document, as `vzdia dump` writes it:
// {"DocumentType", "DocumentVersion", "root": {"name", "attributes": [{"name", "type",
// "null", "value"}], "elements": [...]}}. Texts are UTF-8 (single-byte strings decoded from
// Windows-1252); floats in round-trip form with "NaN", "Infinity", "-Infinity"; Currency as
// its amount (the scaled integer / 10000); Blob as {"size", "sha256"}; null attributes have
// the value null.

#include "cli/JsonWriter.h"
#include "model/BxSDFDocument.h"

namespace vzdia::cli {

TJsonOut SdfDocumentToJson(const TBxSDFDocument& document);
TJsonOut SdfElementToJson(const TBxSDFElement& element);
TJsonOut SdfValueToJson(const TBxSDFAttribute& attribute);

}  // namespace vzdia::cli
