#pragma once

// The editors of the design settings and deck pages: what each change writes into the model.

#include <cstdint>
#include <string>
#include <vector>

#include "app/DesignData.h"
#include "model/DiaProject.h"

namespace vzdia {

// Index changes of the four combo boxes: an index outside 0 to 2 writes nothing. A new design
// method resets all fifteen factors to its defaults.
void ChooseDesignMethod(TDesignSettings& settings, int index);
void ChooseRelevantLoads(TDesignSettings& settings, int index);
void ChooseJobSize(TDesignSettings& settings, int index);
void ChooseLaborType(TDesignSettings& settings, int index);

// A different sidelap definition is stored and every zone of every area is reset; choosing the
// definition the project already has changes nothing.
void ChangeSidelapDefinition(TDiaProject& project, bool bySpacing);

// "<zip> - <city>" as the city list shows it. Without a "-" the whole text is the zip.
struct TCostLocation {
  std::string Zip;
  std::string City;
};
TCostLocation ParseCityItem(const std::string& item);
// State, zip and city inside one update of the settings.
void SetCostLocation(TDesignSettings& settings, const std::string& state,
                     const std::string& cityItem);

// A state chosen in the list: its first city becomes the cost location (nothing when the state
// has no city). Returns the cities offered.
std::vector<std::string> ChooseState(TDesignSettings& settings, const std::string& state,
                                     const IDesignData& data);

// The typed factor limited (0.01 at least, 1 at most for LRFD and LSD) and stored; returns the
// stored value.
double SetSafetyFactor(TDesignSettings& settings, TSafetyFactor factor, double value);

// The deck's kinds as the pages enable their editors by them: the fill material on
// concrete-filled deck, its thickness on concrete-filled deck with structural concrete
// (lightweight or normal weight; Type I and II are insulating concrete).
bool IsConcreteFilled(TDeckConstruction construction);
bool IsInsulatingConcrete(TFillMaterial fillMaterial);
bool IsStructuralConcrete(TFillMaterial fillMaterial);

// Inside one deck update: the construction, then the default panel of the construction for
// every area (panel moments from the database on steel deck, default rows on filled deck).
void ChangeDeckConstruction(TDiaProject& project, TDeckConstruction construction,
                            const IDesignData& data);
// The same for the index of the construction combo box; an index outside it writes nothing.
void ChangeDeckConstruction(TDiaProject& project, int index, const IDesignData& data);
// Inside one deck update: insulating concrete sets 125 psi and 2.5 in.; structural concrete
// sets 3000 psi. A value outside the enumeration writes nothing.
void ChangeFillMaterial(TDeck& deck, TFillMaterial fillMaterial);
// The same for the index of the fill material combo box.
void ChangeFillMaterial(TDeck& deck, int index);
// The strengths offered for the deck's fill type (psi): 125, or 3000 and 4000.
std::vector<double> FillStrengthChoices(TFillMaterial fillMaterial);
// Stores the strength of the chosen item; insulating concrete always 125.
void ChooseFillStrength(TDeck& deck, int index);
// The thickness limited to 2 to 6 in. and stored; returns the stored value (in.).
double SetFillThickness(TDeck& deck, double inches);
// The deck's maximum length and width (ft), stored without limits.
void SetDeckMaxLength(TDeck& deck, double feet);
void SetDeckMaxWidth(TDeck& deck, double feet);

}  // namespace vzdia
