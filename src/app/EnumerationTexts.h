#pragma once

// The words of the stored enumerations, each where its screen uses it:
// - Items: the combo-box items of the windows, in value order (index = stored code).
// - Text: the word of one value as the windows and the readable `vzdia` output show it.
// - StatusText: the status bar panels of the main window.
// - ReportText: the words of the printed reports.
// Words come from the locale database by key; without it the English words apply. The design
// method words are not localized: the windows show "LRFD", "ASD", "LSD (CAN)", the reports
// "LRFD", "ASD", "LSD". A value outside its enumeration reads "(n)".

#include <string>
#include <vector>

#include "app/Texts.h"
#include "engine/DesignCodes.h"

namespace vzdia {

std::vector<std::string> DesignMethodItems();
std::string DesignMethodText(TDesignMethod value);
std::string DesignMethodStatusText(TDesignMethod value, const TTextLookup& text);
std::string DesignMethodReportText(TDesignMethod value);

std::vector<std::string> LoadTypeItems(const TTextLookup& text);
std::string LoadTypeText(TLoadType value, const TTextLookup& text);
std::string LoadTypeStatusText(TLoadType value, const TTextLookup& text);
std::string LoadTypeReportText(TLoadType value, const TTextLookup& text);

std::vector<std::string> ConstructionItems(const TTextLookup& text);
std::string ConstructionText(TDeckConstruction value, const TTextLookup& text);
std::string ConstructionReportText(TDeckConstruction value, const TTextLookup& text);

std::vector<std::string> FillMaterialItems(const TTextLookup& text);
// The fill material combo box of the deck page: the structural concretes with their density,
// " (110 pcf)" and " (145 pcf)", or " (1750 kg/m³)" and " (2300 kg/m³)" in SI.
std::vector<std::string> FillMaterialItems(const TTextLookup& text, bool imperial);
std::string FillMaterialText(TFillMaterial value, const TTextLookup& text);
std::string FillMaterialReportText(TFillMaterial value, const TTextLookup& text);
// The density the design takes for a structural concrete fill: "110 pcf" or "145 pcf", in SI
// "1750 kg/m³" or "2300 kg/m³"; empty for the insulating concretes, which have none.
std::string FillDensityText(TFillMaterial value, bool imperial);

std::vector<std::string> SupportTypeItems(const TTextLookup& text);
std::string SupportTypeText(TSupportType value, const TTextLookup& text);
std::string SupportTypeReportText(TSupportType value, const TTextLookup& text);

std::vector<std::string> PanelTypeItems(const TTextLookup& text);
std::string PanelTypeText(TPanelType value, const TTextLookup& text);
std::string PanelTypeReportText(TPanelType value, const TTextLookup& text);

std::vector<std::string> ZoneOrientationItems(const TTextLookup& text);
std::string ZoneOrientationText(TZoneOrientation value, const TTextLookup& text);
std::string ZoneOrientationReportText(TZoneOrientation value, const TTextLookup& text);

// Job size 0 to 2 by the deck area it stands for, in the display units: "< 5000 sq. ft.",
// "5000 - 50000 sq. ft.", "> 50000 sq. ft." or "< 465 m²", "465 - 4645 m²", "> 4645 m²".
std::vector<std::string> JobSizeItems(bool imperial);
std::string JobSizeText(int value, bool imperial);
// Labor type 0 to 2 of the design settings.
std::vector<std::string> LaborTypeItems(const TTextLookup& text);
std::string LaborTypeText(int value, const TTextLookup& text);

// The sidelap definition combo box: by spacing first, then by number per span.
std::vector<std::string> SidelapDefinitionItems(const TTextLookup& text);

// The name of an area by its index in the deck: "A" for 0, "B" for 1, ...
std::string AreaLetter(int index);
// A zone's mark on plans and in tables: its area's letter and its number, "A1" for area 0,
// zone 0.
std::string ZoneMark(int areaIndex, int zoneIndex);
// A zone's title in headings, progress lines and command output: "Area A, Zone 1" for area 0,
// zone 0 (R_Area, R_Zone).
std::string ZoneTitle(int areaIndex, int zoneIndex, const TTextLookup& text);

}  // namespace vzdia
