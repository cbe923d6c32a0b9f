#pragma once

// A readable JSON description of a project: project and order data, design settings, deck,
// areas with their zones, loads and restrictions. `vzdia new --from` builds a project from
// it and `vzdia export-json` writes it back.
//
// Values are in US units ("units": "US", the default: ft, in., plf, psf, psi, in.^2, lb/ft) or
// in SI ("units": "SI": m, mm, N/mm, kN/m^2, N/mm^2, mm^2, N/mm). Catalog records are named by
// their catalog IDs. Enumerations are words ("ASD", "wind", "steel deck", "x", "bar joists",
// "nestable" ...). A zone's "fix" object names the restricted values; "solution" (written for
// optimized zones) is for reading only and ignored when a project is built. Unknown members
// are errors.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/DesignData.h"
#include "app/JsonReader.h"
#include "app/ProjectDates.h"
#include "engine/Exceptions.h"
#include "model/DiaProject.h"

namespace vzdia {

// A description that cannot be turned into a project is an EDocumentError of the JSON reader;
// the message names the member, as in "areas[1].zones[0].shear: expected a number".
using EDescriptionError = EDocumentError;

// Builds the project. Areas get the new-area defaults first (default panel with its moments,
// supports, sidelap ranges), then the described values.
std::unique_ptr<TDiaProject> ProjectFromDescription(const nlohmann::json& description,
                                                    const IDesignData& data);

// The project's description; si writes SI values.
nlohmann::ordered_json DescribeProject(const TDiaProject& project, bool si);

// "#RRGGBB" and the model's 0x00BBGGRR.
std::string ColorToText(std::int32_t color);
std::int32_t ColorFromText(const std::string& text);

}  // namespace vzdia
