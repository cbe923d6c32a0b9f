#pragma once

// Project-level use cases of the main window: a new project with its defaults, adding,
// redefining and deleting deck areas. Lengths and positions of the requests are in the display
// unit (ft, or m in SI); the model keeps feet.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DesignData.h"
#include "app/ProjectDates.h"
#include "model/DiaProject.h"

namespace vzdia {

inline constexpr int kMaxAreas = 5;
inline constexpr std::int32_t kDefaultSteelPanelId = 3;
inline constexpr std::int32_t kDefaultFilledPanelId = 1;
inline constexpr std::int32_t kColorRed = 0x0000FF;      // 0x00BBGGRR
inline constexpr std::int32_t kColorFuchsia = 0xFF00FF;  // the area dialog's default

// A new project: wind loads, ASD, cost location 103 STATEN ISLAND NY, sidelaps by spacing,
// steel deck with fill 125 psi and 2.5 in. (75 mm in SI), one red area of 200 x 100 ft
// (60 x 30 m in SI) with the new-area defaults, split into zones of 100, 50 and 50 ft.
std::unique_ptr<TDiaProject> NewProject(const IDesignData& data, bool imperial, double date);

// The defaults every new area gets: the default panel of the deck's construction (with its
// panel moments on steel deck), support spacing 4 ft and thickness 0.25 in. (1200 mm, 6 mm),
// sidelap counts 1 to 10 step 1, sidelap spacings 3 to 36 in. step 3 (75 to 900 mm step 75).
void ApplyNewAreaDefaults(TArea& area, const IDesignData& data, bool imperial);
// The default panel of a construction for the area, with the panel moments loaded (steel deck)
// or reset to the default rows (concrete-filled deck).
void ApplyDefaultPanel(TArea& area, TDeckConstruction construction, const IDesignData& data);

enum class TAreaTemplate { Normal = 0, Contained = 1 };

// The area dialog's values, in the display unit.
struct TAreaRequest {
  TAreaTemplate Template = TAreaTemplate::Normal;
  std::int32_t Color = kColorFuchsia;
  double X = 0, Y = 0;
  double Length = 0, Width = 0;
  double InnerLength = 0, InnerWidth = 0;  // contained template only
};

bool CanAddArea(const TDiaProject& project);
// The contained template makes three areas: allowed while at least three more fit.
bool ContainedTemplateAllowed(const TDiaProject& project);
// The OK checks of the area dialog in order: the message key of the first failure, empty
// when the request passes.
std::string ValidateAreaRequest(const TAreaRequest& request);
// The same checks with the editor the dialog focuses for the failure.
enum class TAreaRequestField { None, Length, Width, InnerLength, InnerWidth };
struct TAreaRequestCheck {
  std::string MessageKey;  // empty when the request passes
  TAreaRequestField Field = TAreaRequestField::None;
};
TAreaRequestCheck CheckAreaRequest(const TAreaRequest& request);

// Adds the area(s) of the request inside one deck update and returns their indexes. Raises
// EArgumentError when the request fails its checks or the areas do not fit on the deck.
std::vector<int> AddArea(TDiaProject& project, const TAreaRequest& request, const IDesignData& data,
                         bool imperial);
// Stores length, width, position and colour, each through its own setter.
void RedefineArea(TArea& area, const TAreaRequest& request, bool imperial);
// Removes the areas inside one deck update.
void DeleteAreas(TDiaProject& project, const std::vector<TArea*>& areas);
void DeleteAreas(TDeck& deck, const std::vector<TArea*>& areas);
// Moves areas of the deck: each to its new lower left corner (feet).
struct TAreaMove {
  TArea* Area = nullptr;
  double X = 0, Y = 0;
};
void MoveAreas(TDeck& deck, const std::vector<TAreaMove>& moves);

// The texts of the project page: the project's own fields, the purchase order's and those of
// its billing and shipping addresses, by the field enumerations of their classes.
enum class TProjectTextOwner { Project, Order, Billing, Shipping };
std::string ProjectText(const TDiaProject& project, TProjectTextOwner owner, int field);
void SetProjectText(TDiaProject& project, TProjectTextOwner owner, int field,
                    const std::string& value);
// The project date (days since 1899-12-30, the whole day).
void SetProjectDate(TDiaProject& project, double date);

}  // namespace vzdia
