/*
 * Applies the settings dialogs' choices to a project: combo box indexes become design settings,
 * deck construction and fill values, and out-of-range indexes are ignored. Changes touching
 * several values run inside a TBxUpdateScope on the settings or the deck. Changing the deck
 * construction reapplies each area's default panel, and switching the sidelap definition resets
 * every area's zones.
 */
#include "app/SettingsUseCases.h"

#include "app/EditorLimits.h"
#include "app/ProjectUseCases.h"

namespace vzdia {

bool IsConcreteFilled(TDeckConstruction construction) {
  return construction == dcConcreteFilled;
}

bool IsInsulatingConcrete(TFillMaterial fillMaterial) {
  return fillMaterial == fmInsulatingType1 || fillMaterial == fmInsulatingType2;
}

bool IsStructuralConcrete(TFillMaterial fillMaterial) {
  return fillMaterial == fmLightweight || fillMaterial == fmNormalWeight;
}

namespace {

// Each of these choices accepts only indexes 0 to 2; any other index leaves the setting unchanged.
bool IsChoice(int index) {
  return index >= 0 && index <= 2;
}

// Only blanks and tabs are trimmed; a text made only of them gives an empty string.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

void ChooseDesignMethod(TDesignSettings& settings, int index) {
  if (IsChoice(index)) settings.SetDesignMethod(static_cast<TDesignMethod>(index));
}

void ChooseRelevantLoads(TDesignSettings& settings, int index) {
  if (IsChoice(index)) settings.SetRelevantLoads(static_cast<TLoadType>(index));
}

void ChooseJobSize(TDesignSettings& settings, int index) {
  if (IsChoice(index)) settings.SetJobSize(static_cast<std::uint8_t>(index));
}

void ChooseLaborType(TDesignSettings& settings, int index) {
  if (IsChoice(index)) settings.SetLaborType(static_cast<std::uint8_t>(index));
}

void ChangeSidelapDefinition(TDiaProject& project, bool bySpacing) {
  // Choosing the current definition again returns early, so the zones keep their contents;
  // otherwise the zones of every area are reset.
  if (project.DesignSettings().SidelapsBySpacing() == bySpacing) return;
  project.DesignSettings().SetSidelapsBySpacing(bySpacing);
  TDeck& deck = project.Deck();
  for (int i = 0; i < deck.AreaCount(); ++i) deck.Areas(i).ResetZones();
}

TCostLocation ParseCityItem(const std::string& item) {
  // The parts before and after the first dash, each trimmed, fill the location's two fields. An
  // item without a dash fills the first field whole and leaves the second empty.
  const auto dash = item.find('-');
  if (dash == std::string::npos) return {Trim(item), ""};
  return {Trim(item.substr(0, dash)), Trim(item.substr(dash + 1))};
}

void SetCostLocation(TDesignSettings& settings, const std::string& state,
                     const std::string& cityItem) {
  const TCostLocation location = ParseCityItem(cityItem);
  // The scope groups the state, zip and city changes into one update of the settings.
  TBxUpdateScope update(settings);
  settings.SetState(state);
  settings.SetZipCode(location.Zip);
  settings.SetCity(location.City);
}

std::vector<std::string> ChooseState(TDesignSettings& settings, const std::string& state,
                                     const IDesignData& data) {
  std::vector<std::string> cities = data.GetCities(state);
  // The first city of the state becomes the cost location. A state without cities leaves the
  // location unchanged and returns the empty list.
  if (!cities.empty()) SetCostLocation(settings, state, cities.front());
  return cities;
}

double SetSafetyFactor(TDesignSettings& settings, TSafetyFactor factor, double value) {
  // The limit depends on the current design method, so the stored value can differ from the typed
  // one.
  const double stored = LimitSafetyFactor(value, settings.DesignMethod());
  settings.SetFactor(factor, stored);
  return stored;
}

void ChangeDeckConstruction(TDiaProject& project, TDeckConstruction construction,
                            const IDesignData& data) {
  // Out-of-range constructions are ignored. Otherwise every area gets the default panel of the new
  // construction inside one deck update.
  if (construction > kMaxDeckConstruction) return;
  TDeck& deck = project.Deck();
  TBxUpdateScope update(deck);
  deck.SetConstruction(construction);
  for (int i = 0; i < deck.AreaCount(); ++i) {
    ApplyDefaultPanel(deck.Areas(i), construction, data);
  }
}

void ChangeDeckConstruction(TDiaProject& project, int index, const IDesignData& data) {
  if (index < 0 || index > kMaxDeckConstruction) return;
  ChangeDeckConstruction(project, static_cast<TDeckConstruction>(index), data);
}

void ChangeFillMaterial(TDeck& deck, int index) {
  if (index < 0 || index > kMaxFillMaterial) return;
  ChangeFillMaterial(deck, static_cast<TFillMaterial>(index));
}

void ChangeFillMaterial(TDeck& deck, TFillMaterial fillMaterial) {
  if (fillMaterial > kMaxFillMaterial) return;
  TBxUpdateScope update(deck);
  deck.SetFillMaterial(fillMaterial);
  // Insulating concrete forces strength 125 and thickness 2.5. Other fills get strength 3000 and
  // keep their thickness.
  if (IsInsulatingConcrete(fillMaterial)) {
    deck.SetFillStrength(125);
    deck.SetFillThickness(2.5);
  } else {
    deck.SetFillStrength(3000);
  }
}

std::vector<double> FillStrengthChoices(TFillMaterial fillMaterial) {
  if (IsInsulatingConcrete(fillMaterial)) return {125};
  return {3000, 4000};
}

void ChooseFillStrength(TDeck& deck, int index) {
  const std::vector<double> choices = FillStrengthChoices(deck.FillMaterial());
  // With a single choice the index is ignored and that choice is stored. Otherwise an out-of-range
  // index leaves the strength unchanged.
  if (choices.size() == 1) {
    deck.SetFillStrength(choices[0]);
  } else if (index >= 0 && index < static_cast<int>(choices.size())) {
    deck.SetFillStrength(choices[index]);
  }
}

double SetFillThickness(TDeck& deck, double inches) {
  const double stored = LimitFillThickness(inches);
  deck.SetFillThickness(stored);
  return stored;
}

void SetDeckMaxLength(TDeck& deck, double feet) {
  deck.SetMaxLength(feet);
}

void SetDeckMaxWidth(TDeck& deck, double feet) {
  deck.SetMaxWidth(feet);
}

}  // namespace vzdia
