/*
 * Turns enumeration values into the texts of the windows and reports: combo box item lists, the
 * text of one value, status line texts and report wording. Each value indexes a fixed table, so a
 * table's order must follow its enumeration, and an item list's index i holds the same text Word
 * gives for value i. Design methods and job sizes are written as they stand; the other tables
 * carry a key and default text that go through LookupText. Separate window (G_) and report (R_)
 * keys let the two wordings differ.
 */
#include "app/EnumerationTexts.h"

#include <array>

namespace vzdia {

namespace {

// A value outside the table gives its number in parentheses: 5 in a 3-entry table gives "(5)" and
// -1 gives "(-1)". The sign is checked before the cast to size_t.
template <std::size_t N>
std::string Word(const std::array<const char*, N>& words, int value) {
  if (value < 0 || static_cast<std::size_t>(value) >= N) return "(" + std::to_string(value) + ")";
  return words[value];
}

template <std::size_t N>
std::string Word(const std::array<TKeyedText, N>& words, int value, const TTextLookup& text) {
  if (value < 0 || static_cast<std::size_t>(value) >= N) return "(" + std::to_string(value) + ")";
  return LookupText(text, words[value]);
}

// Builds one looked-up text per entry, in table order, so a combo box index equals the enumeration
// value.
template <std::size_t N>
std::vector<std::string> Items(const std::array<TKeyedText, N>& words, const TTextLookup& text) {
  std::vector<std::string> items;
  for (const TKeyedText& word : words) items.push_back(LookupText(text, word));
  return items;
}

// Indexed by the TDesignMethod value, so the order LRFD, ASD, LSD must match the enumeration; the
// report form drops the "(CAN)" suffix.
constexpr std::array<const char*, 3> kDesignMethods{"LRFD", "ASD", "LSD (CAN)"};
constexpr std::array<const char*, 3> kDesignMethodReport{"LRFD", "ASD", "LSD"};
// These labels head the status line texts, which join a label and a value with a colon and two
// blanks.
constexpr TKeyedText kDesignMethodLabel{"G_Lb_DesignMethod", "Design Method"};
constexpr TKeyedText kLoadTypeLabel{"G_Lb_RelevantLoads", "Relevant Loads"};

// The window and report tables share their default wording but have their own keys, so each can be
// translated separately.
constexpr std::array<TKeyedText, 3> kLoadTypes{{{"G_CbItem_SeismicLoads", "Seismic loads"},
                                                {"G_CbItem_WindLoads", "Wind loads"},
                                                {"G_CbItem_OtherLoads", "Other loads"}}};
constexpr std::array<TKeyedText, 3> kLoadTypeReport{{{"R_RelevantLoads_Seismic", "Seismic loads"},
                                                     {"R_RelevantLoads_Wind", "Wind loads"},
                                                     {"R_RelevantLoads_Other", "Other loads"}}};
constexpr std::array<TKeyedText, 2> kConstructions{
    {{"G_CbItem_SteelDeck", "Steel deck"},
     {"G_CbItem_ConcreteFilledDeck", "Concrete-filled deck"}}};
constexpr std::array<TKeyedText, 2> kConstructionReport{
    {{"R_DeckConstr_Steel", "Steel deck"}, {"R_DeckConstr_Con", "Concrete-filled deck"}}};
constexpr std::array<TKeyedText, 4> kFillMaterials{
    {{"G_CbItem_Type1Concrete", "Type I insulating concrete"},
     {"G_CbItem_Type2Concrete", "Type II insulating concrete"},
     {"G_CbItem_LightWeightConcrete", "Lightweight structural concrete"},
     {"G_CbItem_NormalWeightConcrete", "Normal weight structural concrete"}}};
constexpr std::array<TKeyedText, 4> kFillMaterialReport{
    {{"R_CfdFillMat_Typ1", "Type I insulating concrete"},
     {"R_CfdFillMat_Typ2", "Type II insulating concrete"},
     {"R_CfdFillMat_LWSC", "Lightweight structural concrete"},
     {"R_CfdFillMat_NWSC", "Normal weight structural concrete"}}};
constexpr std::array<TKeyedText, 2> kSupports{
    {{"G_CbItem_SuppConstBarJoist", "Bar joists"},
     {"G_CbItem_SuppConstStructSteel", "Structural steel members"}}};
constexpr std::array<TKeyedText, 2> kSupportReport{
    {{"R_SuppConst_BarJoists", "Bar joists"},
     {"R_SuppConst_StructSteel", "Structural steel members"}}};
constexpr std::array<TKeyedText, 2> kPanelTypes{
    {{"G_CbItem_NestablePnls", "Nestable panels"},
     {"G_CbItem_InterlockingPnls", "Interlocking panels"}}};
// The report names the panel type without the word "panels".
constexpr std::array<TKeyedText, 2> kPanelTypeReport{
    {{"R_PanelType_Nestable", "Nestable"}, {"R_PanelType_Interlocking", "Interlocking"}}};
constexpr std::array<TKeyedText, 2> kOrientations{
    {{"G_CbItem_ZoneXDir", "x direction"}, {"G_CbItem_ZoneYDir", "y direction"}}};
constexpr std::array<TKeyedText, 2> kOrientationReport{
    {{"R_ZoneOrientation_X", "x direction"}, {"R_ZoneOrientation_Y", "y direction"}}};
// These texts are not looked up. The SI thresholds are the square-foot ones converted: 5000 ft² is
// about 464.5 m², shown as 465, and 50000 ft² is about 4645 m².
constexpr std::array<const char*, 3> kJobSizes{"< 5000 sq. ft.", "5000 - 50000 sq. ft.",
                                               "> 50000 sq. ft."};
constexpr std::array<const char*, 3> kJobSizesSI{"< 465 m\u00B2", "465 - 4645 m\u00B2",
                                                 "> 4645 m\u00B2"};
constexpr std::array<TKeyedText, 3> kLaborTypes{{{"G_CbItem_AverageLabor", "Average labor"},
                                                 {"G_CbItem_OpenShopLabor", "Open shop labor"},
                                                 {"G_CbItem_UnionShopLabor", "Union shop labor"}}};
// Only an item list is built from this table; no function returns the text of one value.
constexpr std::array<TKeyedText, 2> kSidelapDefinitions{
    {{"G_CbItem_BySidelapSpacing", "by spacing"},
     {"G_CbItem_ByNumSidelapConnectors", "by number per span"}}};

}  // namespace

std::vector<std::string> DesignMethodItems() {
  return {kDesignMethods.begin(), kDesignMethods.end()};
}
std::string DesignMethodText(TDesignMethod value) {
  return Word(kDesignMethods, value);
}
// With the default label this gives, for example, "Design Method:  LRFD".
std::string DesignMethodStatusText(TDesignMethod value, const TTextLookup& text) {
  return LookupText(text, kDesignMethodLabel) + ":  " + DesignMethodText(value);
}
std::string DesignMethodReportText(TDesignMethod value) {
  return Word(kDesignMethodReport, value);
}

std::vector<std::string> LoadTypeItems(const TTextLookup& text) {
  return Items(kLoadTypes, text);
}
std::string LoadTypeText(TLoadType value, const TTextLookup& text) {
  return Word(kLoadTypes, value, text);
}
std::string LoadTypeStatusText(TLoadType value, const TTextLookup& text) {
  return LookupText(text, kLoadTypeLabel) + ":  " + LoadTypeText(value, text);
}
std::string LoadTypeReportText(TLoadType value, const TTextLookup& text) {
  return Word(kLoadTypeReport, value, text);
}

std::vector<std::string> ConstructionItems(const TTextLookup& text) {
  return Items(kConstructions, text);
}
std::string ConstructionText(TDeckConstruction value, const TTextLookup& text) {
  return Word(kConstructions, value, text);
}
std::string ConstructionReportText(TDeckConstruction value, const TTextLookup& text) {
  return Word(kConstructionReport, value, text);
}

std::vector<std::string> FillMaterialItems(const TTextLookup& text) {
  return Items(kFillMaterials, text);
}
// Casts each item index to TFillMaterial, which relies on the table order. Only the two structural
// concretes get a density, for example "Lightweight structural concrete (110 pcf)" with the
// default text; the insulating concretes stay unchanged because FillDensityText returns empty for
// them.
std::vector<std::string> FillMaterialItems(const TTextLookup& text, bool imperial) {
  std::vector<std::string> items = Items(kFillMaterials, text);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string density = FillDensityText(static_cast<TFillMaterial>(i), imperial);
    if (!density.empty()) items[i] += " (" + density + ")";
  }
  return items;
}
// Densities are given only for the structural fills, in pcf or kg/m³ by unit system.
std::string FillDensityText(TFillMaterial value, bool imperial) {
  switch (value) {
    case fmLightweight:
      return imperial ? "110 pcf" : "1750 kg/m\u00b3";
    case fmNormalWeight:
      return imperial ? "145 pcf" : "2300 kg/m\u00b3";
    default:
      return {};
  }
}
std::string FillMaterialText(TFillMaterial value, const TTextLookup& text) {
  return Word(kFillMaterials, value, text);
}
std::string FillMaterialReportText(TFillMaterial value, const TTextLookup& text) {
  return Word(kFillMaterialReport, value, text);
}

std::vector<std::string> SupportTypeItems(const TTextLookup& text) {
  return Items(kSupports, text);
}
std::string SupportTypeText(TSupportType value, const TTextLookup& text) {
  return Word(kSupports, value, text);
}
std::string SupportTypeReportText(TSupportType value, const TTextLookup& text) {
  return Word(kSupportReport, value, text);
}

std::vector<std::string> PanelTypeItems(const TTextLookup& text) {
  return Items(kPanelTypes, text);
}
std::string PanelTypeText(TPanelType value, const TTextLookup& text) {
  return Word(kPanelTypes, value, text);
}
std::string PanelTypeReportText(TPanelType value, const TTextLookup& text) {
  return Word(kPanelTypeReport, value, text);
}

std::vector<std::string> ZoneOrientationItems(const TTextLookup& text) {
  return Items(kOrientations, text);
}
std::string ZoneOrientationText(TZoneOrientation value, const TTextLookup& text) {
  return Word(kOrientations, value, text);
}
std::string ZoneOrientationReportText(TZoneOrientation value, const TTextLookup& text) {
  return Word(kOrientationReport, value, text);
}

std::vector<std::string> JobSizeItems(bool imperial) {
  // Both tables have the same type, so the conditional binds a reference to one of them without
  // copying.
  const auto& words = imperial ? kJobSizes : kJobSizesSI;
  return {words.begin(), words.end()};
}
std::string JobSizeText(int value, bool imperial) {
  return Word(imperial ? kJobSizes : kJobSizesSI, value);
}
std::vector<std::string> LaborTypeItems(const TTextLookup& text) {
  return Items(kLaborTypes, text);
}
std::string LaborTypeText(int value, const TTextLookup& text) {
  return Word(kLaborTypes, value, text);
}

std::vector<std::string> SidelapDefinitionItems(const TTextLookup& text) {
  return Items(kSidelapDefinitions, text);
}

// Index 0 gives "A" and 2 gives "C".
std::string AreaLetter(int index) {
  return std::string(1, static_cast<char>('A' + index));
}

// Zones are numbered from 1 after the area letter, so ZoneMark(1, 0) gives "B1".
std::string ZoneMark(int areaIndex, int zoneIndex) {
  return AreaLetter(areaIndex) + std::to_string(zoneIndex + 1);
}

// With the default texts, ZoneTitle(0, 2) gives "Area A, Zone 3".
std::string ZoneTitle(int areaIndex, int zoneIndex, const TTextLookup& text) {
  return LookupText(text, {"R_Area", "Area"}) + " " + AreaLetter(areaIndex) + ", " +
         LookupText(text, {"R_Zone", "Zone"}) + " " + std::to_string(zoneIndex + 1);
}

}  // namespace vzdia
