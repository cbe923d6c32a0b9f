#pragma once

// The fastener selection guide: every frame fastener and sidelap connector of the product
// catalog with the deck and support thicknesses it may be used with, its nominal strength and
// flexibility for each gauge as the design calculation computes them (FastenerStrength and
// FastenerFlexibility, for each steel grade of the catalog's steel deck panels), and the
// panels and patterns it applies to. The gauges of a sidelap connector are the catalog's gauge
// range of the connector (FromGauge to ToGauge, the range the calculation checks); those of a
// frame fastener the gauges within its deck thickness range.

#include <cstdint>
#include <string>
#include <vector>

#include "app/Texts.h"
#include "model/ProductCatalog.h"

namespace vzdia {

struct TGuideGauge {
  std::string Gauge;      // "22 ga"
  std::string Thickness;  // "0.0295 in." / "0.76 mm", as DeckThicknessText
  // Without their units (the column headers carry them).
  std::vector<std::string> Strengths;  // one per grade of TGuideFastener::Grades
  std::string Flexibility;
};

struct TGuideFastener {
  bool Frame = true;
  std::int32_t ID = 0;
  std::string Name;
  std::string Kind;          // mechanical fastener / weld; sidelap: nestable, interlocking
  std::string DeckRange;     // "22 ga – 16 ga (0.76 mm – 1.52 mm)", as DeckThicknessText
  std::string SupportRange;  // frame fasteners: the support thicknesses, or a word for any support
  // What d measures (FastenerSize) and its value: "Fastener diameter" / "0.190 in.", "Weld
  // length" / "1.500 in."; both empty for a fastener without a size.
  std::string SizeLabel, Size;
  std::vector<std::string> Grades;  // "Fy 33 / Fu 45 ksi": the grades of its steel panels
  std::vector<TGuideGauge> Gauges;
  // Every panel, steel and composite, it may be used on: frame fasteners with the patterns
  // after the colon ("WR 1.5 in. (Type B): 36/7, 36/4"), sidelap connectors by name.
  std::vector<std::string> Panels;
};

struct TFastenerGuide {
  std::string Title;
  std::string Intro;
  std::string FrameHeading, SidelapHeading;
  // Column headers of the gauge table (the strength header is repeated per grade).
  std::string GaugeHeader, ThicknessHeader, StrengthHeader, FlexibilityHeader;
  // Labels of the fastener's data.
  std::string KindLabel, DeckLabel, SupportLabel;
  std::string FramePanelsLabel, SidelapPanelsLabel;  // panels and patterns / panels
  std::vector<TGuideFastener> Fasteners;             // frame fasteners, then sidelap connectors
};

TFastenerGuide BuildFastenerGuide(const IProductCatalog& catalog, bool imperial,
                                  const TTextLookup& text);

}  // namespace vzdia
