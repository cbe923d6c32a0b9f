#pragma once

// Catalog records: deck panels, fasteners and fastener patterns.
//
// A record whose ID is greater than 0 comes from the product catalog; an ID of 0 or less marks
// a record that a project file supplied. Lengths are inches, steel strengths ksi, spans feet.
// Strings are UTF-8. The product database owns the catalog records for the whole run; models,
// design inputs and solutions only refer to them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vzdia {

class TDeckPanel {
 public:
  virtual ~TDeckPanel() = default;

  std::int32_t ID = 0;
  std::string PanelType;
  double CorrPitch = 0;  // corrugation pitch d
  double Depth = 0;      // profile depth D
  double Dim_E = 0;
  double Dim_F = 0;
  double Dim_G = 0;  // stored, not used by the calculation
  double Dim_W = 0;
  double s = 0;        // developed flute width
  double MaxSpan = 0;  // ft
  std::uint8_t PanelKind = 0;
  std::int32_t Equation_Id = 0;
  double F_uLimit = 0;  // ksi
  bool UseTriServicesBuckling = false;
  double Width = 0;     // cover width
  double F_yLimit = 0;  // ksi

  virtual std::unique_ptr<TDeckPanel> Clone() const;
  virtual void Assign(const TDeckPanel& source);

  // Gauges 16 ... 28 to their nominal thickness (in.); NaN for any other gauge.
  static double GaugeToThickness(int gauge);
  // The first gauge whose nominal thickness equals the thickness within
  // max(1e-16 * smaller magnitude, 1e-16); -1 for any other thickness.
  static int ThicknessToGauge(double thickness);
};

class TFastener {
 public:
  virtual ~TFastener() = default;

  std::int32_t ID = 0;
  std::string Name;
  double d = 0;  // diameter, in.
  double min_thick = 0;
  double max_thick = 0;
  std::int32_t EqFastStrength_ID = 0;
  std::int32_t EqFlexFactor_ID = 0;
  bool Used_for_Opti = false;

  virtual std::unique_ptr<TFastener> Clone() const;
  virtual void Assign(const TFastener& source);
};

class TFrameFastener : public TFastener {
 public:
  std::uint8_t IsWeld = 0;   // connection type: 0 mechanical, 1 welded
  double d_h = 0;            // head diameter, in.
  double d_w = 0;            // washer diameter, in.
  double min_sup_thick = 0;  // no support range when <= 0
  double max_sup_thick = 0;
  double min_sup_thickMM = 0;
  double max_sup_thickMM = 0;
  std::int32_t EqNomTensileRes_ID = 0;

  std::unique_ptr<TFastener> Clone() const override;
  // Copies the frame fastener fields only when source is a frame fastener; never copies the
  // restricted panels.
  void Assign(const TFastener& source) override;

  void AddRestrictedPanel(const TDeckPanel* panel) { restrictedPanels_.push_back(panel); }
  // Panels are compared by identity.
  bool IsAllowedOnPanel(const TDeckPanel* panel) const;
  const std::vector<const TDeckPanel*>& RestrictedPanels() const { return restrictedPanels_; }

 private:
  std::vector<const TDeckPanel*> restrictedPanels_;  // not owned
};

class TSidelapFastener : public TFastener {
 public:
  bool Interlocking = false;
  bool Nestable = false;
  std::int32_t FromGauge = 0;
  std::int32_t ToGauge = 0;

  std::unique_ptr<TFastener> Clone() const override;
  void Assign(const TFastener& source) override;
};

class TFastenerPattern {
 public:
  virtual ~TFastenerPattern() = default;

  std::int32_t ID = 0;
  std::int32_t Panel_ID = 0;
  std::string Pattern;    // imperial designation, e.g. "36/7"
  std::string PatternMM;  // metric designation
  double PanelWidth = 0;  // in.
  std::int32_t NumFasteners = 0;
  double XEW_alph1 = 0;
  double XPW_alph2 = 0;
  double XEW_2 = 0;
  double XPW_2 = 0;
  double N = 0;  // fasteners per foot of panel width
  std::int32_t A = 0;
  double k_nail_screw = 0;
  double k_weld = 0;
  std::int32_t EqWarpingConst_ID = 0;

  virtual std::unique_ptr<TFastenerPattern> Clone() const;
  virtual void Assign(const TFastenerPattern& source);
};

// Typed clones of the fastener kinds.
std::unique_ptr<TFrameFastener> CloneFrameFastener(const TFrameFastener& source);
std::unique_ptr<TSidelapFastener> CloneSidelapFastener(const TSidelapFastener& source);

}  // namespace vzdia
