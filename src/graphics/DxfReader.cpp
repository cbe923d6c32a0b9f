/*
 * Turns the bytes of an ASCII DXF file into a flat TCadModel of polylines, points and texts in
 * model-space coordinates. ReadDxf first screens the bytes with CheckDxfData, then lets dxflib
 * read them through TSpanBuffer into TDxfCollector. The collector stores each entity as a TRaw in
 * its block's coordinates, gathering polyline vertices and spline points across calls until the
 * next entity or the end of a sequence, block or section flushes them. TFlattener then walks model
 * space, expands each INSERT through affine maps, resolves layers and colours, and drops frozen,
 * switched-off and non-finite entities. Every stage throws ECadError when a size limit is passed.
 */
#include "graphics/DxfReader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <istream>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace vzdia {

namespace {

constexpr double kPi = std::numbers::pi;
// Colour numbers that defer to the inserting block (0) or to the entity's layer (256); Resolve
// gives both their meaning.
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
// Segments of a full circle; arcs get their share, at least one.
constexpr int kCircleSegments = 72;

// The drawing's bytes as a stream, without a copy.
class TSpanBuffer : public std::streambuf {
 public:
  // Only a get area is set, so the istream reads the caller's bytes in place; the const_cast is
  // needed because setg takes non-const pointers.
  explicit TSpanBuffer(std::span<const std::uint8_t> data) {
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data.data()));
    setg(begin, begin, begin + data.size());
  }
};

// Used to drop entities whose coordinates, scales or angles are NaN, infinite or beyond
// kCadMaxCoordinate.
bool Finite(double value) {
  return std::isfinite(value) && std::fabs(value) <= kCadMaxCoordinate;
}
bool Finite(const TCadPoint& p) {
  return Finite(p.X) && Finite(p.Y);
}

// Used to compare block names without regard to case.
std::string Lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// One line of the file without its line end and surrounding blanks.
std::string_view NextLine(std::string_view& rest) {
  // A '\r' before the '\n' is removed as trailing blank space, so CRLF and LF files read alike; a
  // last line without '\n' empties rest.
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
    line.remove_suffix(1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
    line.remove_prefix(1);
  return line;
}

bool ParseInt(std::string_view text, long long& value) {
  // At most 18 characters keeps every result below the range of long long, so the loop cannot
  // overflow; a lone sign is rejected.
  if (text.empty() || text.size() > 18) return false;
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return false;
  long long result = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    result = result * 10 + (text[i] - '0');
  }
  value = negative ? -result : result;
  return true;
}

// Checks, before dxflib sees the data, that it is ASCII DXF and that no count in the drawing's
// entities is larger than the file could hold: dxflib allocates by such counts.
void CheckDxfData(std::span<const std::uint8_t> data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  if (text.starts_with("AutoCAD Binary DXF")) throw ECadError("binary DXF is not supported");
  if (text.starts_with("AC10")) throw ECadError("the data is a DWG file, not DXF");
  // The limit grows with the file: a 1,000-byte file allows counts up to 65,535 in magnitude, a
  // 1,000,000-byte file up to 1,000,000.
  const long long countLimit = std::max<long long>(65535, static_cast<long long>(data.size()));
  std::string_view rest = text;
  bool first = true;
  bool inEntities = false;
  bool inDrawing = false;  // inside the ENTITIES section, until its ENDSEC
  // DXF is pairs of lines, a group code and then its value, and the loop reads one pair per turn.
  while (!rest.empty()) {
    const std::string_view codeText = NextLine(rest);
    // A blank code line with nothing after it is the file's final line end, not a malformed pair.
    if (codeText.empty() && rest.empty()) break;
    const std::string_view value = NextLine(rest);
    long long code = 0;
    if (!ParseInt(codeText, code)) throw ECadError("not a DXF file (a group code is not a number)");
    // Comment groups (999) may come before the first SECTION; any other first group must be 0
    // SECTION.
    if (first && code != 999) {
      if (code != 0 || value != "SECTION")
        throw ECadError("not a DXF file (no SECTION at its start)");
      first = false;
    }
    if (code == 2 && (value == "ENTITIES" || value == "BLOCKS")) inEntities = true;
    if (code == 2 && value == "ENTITIES") inDrawing = true;
    if (code == 0 && value == "ENDSEC") inEntities = inDrawing = false;
    // Only values of group codes 70–79 and 90–99 inside ENTITIES or BLOCKS are checked against the
    // limit; values that do not parse as integers are passed over.
    const bool counting = (code >= 70 && code <= 79) || (code >= 90 && code <= 99);
    if (inEntities && counting) {
      long long number = 0;
      if (ParseInt(value, number) && (number > countLimit || number < -countLimit))
        throw ECadError("a count in the drawing is larger than the file");
    }
  }
  // Still set when the file is empty or holds nothing but comment groups.
  if (first) throw ECadError("not a DXF file (no SECTION at its start)");
  // A file cut short inside its drawing would show part of it as if it were all.
  if (inDrawing) throw ECadError("the DXF file ends inside its drawing (the file is cut short)");
}

// --- Raw entities as the file has them, in the coordinates of their block ------------------

struct TRaw {
  // Kind decides which fields count: Polyline and Point use Points, Text uses TextData with its
  // position copied into Points, and Insert uses Points[0] as the insertion point. Color24 of -1
  // means no true colour.
  enum TKind : std::uint8_t { Polyline, Text, Point, Insert } Kind = Polyline;
  std::string Layer;
  int Color = kByLayer;
  int Color24 = -1;
  // Polyline / point.
  std::vector<TCadPoint> Points;
  bool Closed = false;
  // Text.
  TCadText TextData;
  int HAlign = 0, VAlign = 0;  // 0 left, 1 centre, 2 right; 0 base line, 1 bottom, 2 middle, 3 top
  // Insert.
  std::string Block;
  double Sx = 1, Sy = 1, Angle = 0;  // angle in degrees
  int Columns = 1, Rows = 1;
  double ColumnSpacing = 0, RowSpacing = 0;
};

struct TBlock {
  // Subtracted from every block point when the block is inserted (EmitInsert).
  TCadPoint Base;
  std::vector<TRaw> Entities;
};

struct TLayer {
  // Colour 7 is the fallback when a layer gives none; Off comes from the layer's off flag or a
  // negative colour.
  int Color = 7;
  int Color24 = -1;
  bool Frozen = false;
  bool Off = false;
};

// A 2D affine map: x' = A x + B y + C, y' = D x + E y + F.
struct TAffine {
  double A = 1, B = 0, C = 0, D = 0, E = 1, F = 0;
  TCadPoint Map(const TCadPoint& p) const { return {A * p.X + B * p.Y + C, D * p.X + E * p.Y + F}; }
  // The result maps p to outer.Map(Map(p)). Example: this moves by (1, 0) and outer scales by 2;
  // the result has A = 2, C = 2, so (0, 0) goes to (2, 0).
  TAffine Then(const TAffine& outer) const {  // outer after this
    return {outer.A * A + outer.B * D,           outer.A * B + outer.B * E,
            outer.A * C + outer.B * F + outer.C, outer.D * A + outer.E * D,
            outer.D * B + outer.E * E,           outer.D * C + outer.E * F + outer.F};
  }
};

void AppendArc(std::vector<TCadPoint>& points, TCadPoint centre, double radius, double start,
               double sweep) {
  // Segments are proportional to the sweep, 1 to 72: a quarter turn (π/2) gives 18 segments and 19
  // points, both ends included. A negative sweep runs clockwise.
  const int segments =
      std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * kCircleSegments)), 1,
                 kCircleSegments);
  for (int i = 0; i <= segments; ++i) {
    const double a = start + sweep * i / segments;
    points.push_back({centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)});
  }
}

void AppendEllipse(std::vector<TCadPoint>& points, TCadPoint centre, TCadPoint major, double ratio,
                   double start, double end) {
  while (end <= start) end += 2 * kPi;
  if (end - start > 2 * kPi) end = start + 2 * kPi;
  // The minor axis is the major axis turned a quarter turn counter-clockwise and scaled by ratio.
  const TCadPoint minor{-major.Y * ratio, major.X * ratio};
  const int segments = std::clamp(
      static_cast<int>(std::ceil((end - start) / (2 * kPi) * kCircleSegments)), 1, kCircleSegments);
  for (int i = 0; i <= segments; ++i) {
    const double t = start + (end - start) * i / segments;
    points.push_back({centre.X + major.X * std::cos(t) + minor.X * std::sin(t),
                      centre.Y + major.Y * std::cos(t) + minor.Y * std::sin(t)});
  }
}

// The segment from p0 to p1 with a bulge (tan of a quarter of the included angle).
void AppendBulge(std::vector<TCadPoint>& points, TCadPoint p0, TCadPoint p1, double bulge) {
  // A bulge that is near zero, huge or not finite gives a straight segment; p0 is already in
  // points, so only p1 is appended.
  if (!std::isfinite(bulge) || std::fabs(bulge) < 1e-9 || std::fabs(bulge) > 1e6) {
    points.push_back(p1);
    return;
  }
  const double dx = p1.X - p0.X, dy = p1.Y - p0.Y;
  const double chord = std::hypot(dx, dy);
  // Coincident ends add nothing.
  if (chord == 0) return;
  // The centre lies on the chord's perpendicular through its midpoint. Example: bulge 1 (a half
  // circle) gives factor 0, so the centre is the midpoint, and the sweep 4·atan(1) is π.
  const double factor = (1 - bulge * bulge) / (4 * bulge);
  const TCadPoint centre{(p0.X + p1.X) / 2 - dy * factor, (p0.Y + p1.Y) / 2 + dx * factor};
  const double radius = std::hypot(p0.X - centre.X, p0.Y - centre.Y);
  const double start = std::atan2(p0.Y - centre.Y, p0.X - centre.X);
  const double sweep = 4 * std::atan(bulge);
  std::vector<TCadPoint> arc;
  AppendArc(arc, centre, radius, start, sweep);
  arc.back() = p1;  // exactly at the next vertex
  // The arc's first point equals p0, which points already ends with, so it is skipped.
  points.insert(points.end(), arc.begin() + 1, arc.end());
}

// The points of a B-spline (de Boor); the control polygon when the knots do not fit.
std::vector<TCadPoint> SplinePoints(unsigned degree, const std::vector<double>& knots,
                                    const std::vector<TCadPoint>& control,
                                    const std::vector<double>& weights) {
  const std::size_t n = control.size();
  const std::size_t p = degree;
  // The knot vector must have n + p + 1 entries, be finite and non-decreasing, and span a positive
  // parameter range from knots[p] to knots[n].
  bool usable = p >= 1 && p <= 10 && n > p && knots.size() == n + p + 1;
  for (std::size_t i = 1; usable && i < knots.size(); ++i)
    usable = std::isfinite(knots[i]) && knots[i] >= knots[i - 1];
  if (usable) usable = knots[n] > knots[p];
  if (!usable) return control;
  const bool rational = weights.size() == n;
  // Samples are evenly spaced in the parameter: 4 control points give 40 samples and 41 points,
  // capped at 4096.
  const std::size_t samples = std::min<std::size_t>(8 * n + 8, 4096);
  std::vector<TCadPoint> points;
  points.reserve(samples + 1);
  std::vector<std::array<double, 3>> d(p + 1);
  for (std::size_t s = 0; s <= samples; ++s) {
    const double u = knots[p] + (knots[n] - knots[p]) * static_cast<double>(s) / samples;
    std::size_t k = p;
    while (k < n - 1 && u >= knots[k + 1]) ++k;
    for (std::size_t j = 0; j <= p; ++j) {
      const TCadPoint& c = control[k - p + j];
      // Weights are carried as homogeneous coordinates; a missing or non-positive weight counts as
      // 1, which makes the curve non-rational.
      const double w = rational && weights[k - p + j] > 0 ? weights[k - p + j] : 1;
      d[j] = {c.X * w, c.Y * w, w};
    }
    // The de Boor triangle: after p rounds, d[p] holds the point at u.
    for (std::size_t r = 1; r <= p; ++r) {
      for (std::size_t j = p; j >= r; --j) {
        const double left = knots[j + k - p], right = knots[j + 1 + k - r];
        const double alpha = right > left ? (u - left) / (right - left) : 0;
        for (int c = 0; c < 3; ++c) d[j][c] = (1 - alpha) * d[j - 1][c] + alpha * d[j][c];
      }
    }
    // A point whose combined weight is zero is dropped, not divided by zero.
    if (d[p][2] != 0) points.push_back({d[p][0] / d[p][2], d[p][1] / d[p][2]});
  }
  return points;
}

// A \\U+XXXX code whose U is at i: its character in UTF-8 appended and i moved to its last
// digit; false (nothing changed) for anything else.
bool AppendUnicodeEscape(const std::string& text, std::size_t& i, std::string& out) {
  // Needs 'U', '+' and four more characters at i .. i + 5.
  if (!(i + 5 < text.size() && text[i] == 'U' && text[i + 1] == '+')) return false;
  const std::string hex = text.substr(i + 2, 4);
  char* endPtr = nullptr;
  const unsigned long value = std::strtoul(hex.c_str(), &endPtr, 16);
  // All four characters must be read as the hex number, or nothing is appended.
  if (endPtr != hex.c_str() + 4) return false;
  // Encoded as one to three UTF-8 bytes (four hex digits never exceed three). Example: 00E9 is
  // 0xE9, below 0x800, giving 0xC3 then 0xA9.
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
  // i ends on the last hex digit; the caller's loop step moves past it.
  i += 5;
  return true;
}

// MTEXT without its formatting codes; paragraphs become lines.
std::string PlainMText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Braces only group formatting, so they are dropped unless escaped.
    if (c == '{' || c == '}') continue;
    // A lone backslash at the very end is kept as it is.
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const char code = text[++i];
    switch (code) {
      case 'P':
      case 'X':
        out += '\n';
        break;
      case '~':
        out += ' ';
        break;
      case '\\':
      case '{':
      case '}':
        out += code;
        break;
      case 'L':
      case 'l':
      case 'O':
      case 'o':
      case 'K':
      case 'k':
        break;
      // Example: \S1^2; becomes 1/2.
      case 'S': {  // stacked fraction a^b; or a/b; or a#b;
        const std::size_t end = text.find(';', i + 1);
        std::string stacked =
            text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        std::replace(stacked.begin(), stacked.end(), '^', '/');
        std::replace(stacked.begin(), stacked.end(), '#', '/');
        out += stacked;
        // i lands on the ';' so the loop step skips it; without a ';' the rest of the text is used
        // up.
        i = end == std::string::npos ? text.size() : end;
        break;
      }
      case 'U':
        if (AppendUnicodeEscape(text, i, out)) break;
        // Not a valid escape: the two characters are kept and what follows is copied as plain
        // text.
        out += "\\U";
        break;
      // Drops the code and its argument up to and including ';'; when no ';' follows, the rest of
      // the text is dropped.
      default: {  // \f..; \H..; \C..; \W..; \Q..; \T..; \A..; \p..; and the like
        const std::size_t end = text.find(';', i + 1);
        i = end == std::string::npos ? text.size() : end;
        break;
      }
    }
  }
  return out;
}

// TEXT's %% codes and \\U+XXXX characters.
std::string PlainText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      std::size_t at = i + 1;
      if (AppendUnicodeEscape(text, at, out)) {
        i = at;
        continue;
      }
    }
    // A %% code takes three characters; codes u and o produce nothing, and unknown codes are
    // copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && text[i + 1] == '%') {
      const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 2])));
      if (code == 'd')
        out += "\xC2\xB0";
      else if (code == 'c')
        out += "\xE2\x8C\x80";
      else if (code == 'p')
        out += "\xC2\xB1";
      else if (code == '%')
        out += '%';
      else if (code != 'u' && code != 'o')
        out += text.substr(i, 3);
      // Skips the second '%' and the code letter.
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

// Bytes that are not UTF-8 are taken as Windows-1252's Latin part.
std::string ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length (0 for a byte that cannot start one), and each
    // following byte must have the form 10xxxxxx.
    int length = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (valid) {
      out.append(text, i, length);
      i += length;
    } else {
      // An invalid byte becomes the character of the same number, two bytes long: 0xE9 becomes
      // 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
      ++i;
    }
  }
  // The result is capped at kCadMaxTextLength bytes.
  if (out.size() > kCadMaxTextLength) out.resize(kCadMaxTextLength);
  return out;
}

// dxflib calls these overrides in file order. Each entity becomes a TRaw appended to target_,
// which is model space, the current block's list, or discard_ for paper-space and model-space
// blocks. Polylines and splines stay pending until the next Start or the end of a sequence, block
// or section.
class TDxfCollector : public DL_CreationAdapter {
 public:
  explicit TDxfCollector(std::size_t fileSize) : fileSize_(fileSize) {}

  std::map<std::string, TLayer> Layers;
  std::map<std::string, TBlock> Blocks;
  std::vector<TRaw> ModelSpace;

  int InsUnits = 0;

  // Must be called after dxflib has finished, so a polyline or spline still pending at the end of
  // the data is kept.
  void Finish() { FlushAll(); }

  using DL_CreationAdapter::setVariableInt;
  // Only $INSUNITS is kept; other header variables are ignored.
  void setVariableInt(const std::string& key, int value, int) override {
    if (key == "$INSUNITS") InsUnits = value;
  }

  // attributes holds the current record's layer and colour as dxflib read them. A negative colour
  // marks the layer as off while its absolute value is kept as the colour. A later layer of the
  // same name replaces the earlier one.
  void addLayer(const DL_LayerData& data) override {
    TLayer layer;
    const int color = attributes.getColor();
    layer.Color = std::abs(color);
    layer.Color24 = attributes.getColor24();
    layer.Frozen = (data.flags & 1) != 0;
    layer.Off = data.off || color < 0;
    Layers[data.name] = layer;
  }

  void addBlock(const DL_BlockData& data) override {
    // Flushing first sends a pending polyline or spline to the previous target before target_
    // changes.
    FlushAll();
    const std::string name = Lower(data.name);
    if (name.starts_with("*paper_space") || name.starts_with("*model_space")) {
      target_ = &discard_;
    } else {
      // Keyed by the name exactly as written; a second definition of a name replaces the entities
      // of the first.
      TBlock& block = Blocks[data.name];
      block.Base = {data.bpx, data.bpy};
      block.Entities.clear();
      target_ = &block.Entities;
    }
  }
  void endBlock() override {
    FlushAll();
    target_ = &ModelSpace;
  }
  void endSection() override { FlushAll(); }
  void endSequence() override { FlushPolyline(); }

  void addPoint(const DL_PointData& data) override {
    TRaw raw = Start(TRaw::Point);
    raw.Points.push_back(Ocs({data.x, data.y}));
    Add(std::move(raw));
  }
  void addLine(const DL_LineData& data) override {
    TRaw raw = Start(TRaw::Polyline);
    raw.Points = {{data.x1, data.y1}, {data.x2, data.y2}};
    Add(std::move(raw));
  }
  // Angles come in degrees. A sweep that is not positive gets a full turn: 350° to 10° sweeps 20°,
  // and equal angles draw a whole circle.
  void addArc(const DL_ArcData& data) override {
    TRaw raw = Start(TRaw::Polyline);
    double start = data.angle1 * kPi / 180, end = data.angle2 * kPi / 180;
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    start = std::fmod(start, 2 * kPi);
    end = std::fmod(end, 2 * kPi);
    double sweep = end - start;
    if (sweep <= 0) sweep += 2 * kPi;
    AppendArc(raw.Points, {data.cx, data.cy}, data.radius, start, sweep);
    // With a negative extrusion the arc was built in mirrored coordinates, so x is negated.
    MirrorOcs(raw.Points);
    Add(std::move(raw));
  }
  void addCircle(const DL_CircleData& data) override {
    TRaw raw = Start(TRaw::Polyline);
    AppendArc(raw.Points, {data.cx, data.cy}, data.radius, 0, 2 * kPi);
    raw.Closed = true;
    MirrorOcs(raw.Points);
    Add(std::move(raw));
  }
  // The ellipse's angles are used as radians without conversion.
  void addEllipse(const DL_EllipseData& data) override {
    TRaw raw = Start(TRaw::Polyline);
    if (!std::isfinite(data.angle1) || !std::isfinite(data.angle2) || !std::isfinite(data.ratio))
      return;
    AppendEllipse(raw.Points, {data.cx, data.cy}, {data.mx, data.my}, data.ratio, data.angle1,
                  data.angle2);
    Add(std::move(raw));
  }
  void addPolyline(const DL_PolylineData& data) override {
    FlushPolyline();
    // Polygon meshes and polyface meshes are 3D: not drawn.
    skipVertices_ = (data.flags & (16 | 64)) != 0;
    polyline_ = Start(TRaw::Polyline);
    polyline_.Closed = (data.flags & 1) != 0;
    inPolyline_ = true;
    // Saved now because the flush runs when a later entity starts, and by then getExtrusion
    // describes that entity.
    mirrorPolyline_ = Mirrored();
  }
  void addVertex(const DL_VertexData& data) override {
    if (!inPolyline_ || skipVertices_) return;
    // Counted as each vertex arrives, so a huge polyline fails before its points are stored.
    if (++rawPoints_ > kCadMaxPoints) throw ECadError("the drawing has too many points");
    vertices_.push_back({data.x, data.y});
    // The bulge of vertex i shapes the segment from vertex i to vertex i + 1.
    bulges_.push_back(data.bulge);
  }
  void addSpline(const DL_SplineData& data) override {
    FlushSpline();
    spline_ = Start(TRaw::Polyline);
    splineDegree_ = data.degree;
    splineClosed_ = (data.flags & 1) != 0;
    inSpline_ = true;
  }
  void addControlPoint(const DL_ControlPointData& data) override {
    if (!inSpline_) return;
    if (++rawPoints_ > kCadMaxPoints) throw ECadError("the drawing has too many points");
    control_.push_back({data.x, data.y});
    weights_.push_back(data.w);
  }
  void addFitPoint(const DL_FitPointData& data) override {
    if (!inSpline_) return;
    if (++rawPoints_ > kCadMaxPoints) throw ECadError("the drawing has too many points");
    fit_.push_back({data.x, data.y});
  }
  void addKnot(const DL_KnotData& data) override {
    // Knots beyond kCadMaxPoints are dropped without error, after which SplinePoints finds the
    // knot count wrong and uses the control polygon.
    if (inSpline_ && knots_.size() < kCadMaxPoints) knots_.push_back(data.k);
  }
  void addInsert(const DL_InsertData& data) override {
    TRaw raw = Start(TRaw::Insert);
    raw.Block = data.name;
    raw.Points = {{data.ipx, data.ipy}};
    raw.Sx = data.sx;
    raw.Sy = data.sy;
    raw.Angle = data.angle;
    // In a mirrored coordinate system the insertion x, the x scale and the angle are all negated.
    if (Mirrored()) {
      raw.Points[0].X = -raw.Points[0].X;
      raw.Sx = -raw.Sx;
      raw.Angle = -raw.Angle;
    }
    raw.Columns = std::max(1, data.cols);
    raw.Rows = std::max(1, data.rows);
    raw.ColumnSpacing = data.colSp;
    raw.RowSpacing = data.rowSp;
    // Multiplied as size_t so large column and row counts cannot overflow int before the
    // comparison.
    if (static_cast<std::size_t>(raw.Columns) * static_cast<std::size_t>(raw.Rows) >
        kCadMaxArrayCopies)
      throw ECadError("a block is inserted as too large an array");
    Add(std::move(raw));
  }
  void addTrace(const DL_TraceData& data) override { AddQuad(data.x, data.y); }
  void addSolid(const DL_SolidData& data) override { AddQuad(data.x, data.y); }
  void add3dFace(const DL_3dFaceData& data) override { AddQuad(data.x, data.y, false); }

  // MTEXT text may come in chunks before its last part; they are joined in addMText, with the
  // stored chunks capped in length.
  void addMTextChunk(const std::string& text) override {
    if (mtextChunks_.size() < 16 * kCadMaxTextLength) mtextChunks_ += text;
  }
  void addMText(const DL_MTextData& data) override {
    TRaw raw = Start(TRaw::Text);
    const std::string whole = mtextChunks_ + data.text;
    mtextChunks_.clear();
    raw.TextData.Text = ToUtf8(PlainMText(whole));
    raw.TextData.Position = {data.ipx, data.ipy};
    raw.TextData.Height = data.height;
    raw.TextData.Rotation = data.angle * 180 / kPi;
    if (data.dirx != 0 || data.diry != 0)
      raw.TextData.Rotation = std::atan2(data.diry, data.dirx) * 180 / kPi;
    // Attachment points 1–9 run left to right, then top to bottom: 1 gives HAlign 0 and VAlign 3
    // (top), 5 gives 1 and 2 (middle), 9 gives 2 and 1 (bottom).
    const int attachment = std::clamp(data.attachmentPoint, 1, 9);
    raw.HAlign = (attachment - 1) % 3;
    raw.VAlign = 3 - (attachment - 1) / 3;  // top, middle, bottom
    AddText(std::move(raw));
  }
  void addText(const DL_TextData& data) override { AddTextData(data); }
  void addAttribute(const DL_AttributeData& data) override { AddTextData(data); }

  // Keeps the hatch's layer and colour; each boundary edge becomes its own TRaw copied from this
  // template.
  void addHatch(const DL_HatchData&) override { hatch_ = Start(TRaw::Polyline); }
  void addHatchLoop(const DL_HatchLoopData&) override {}
  void addHatchEdge(const DL_HatchEdgeData& edge) override {
    TRaw raw = hatch_;
    // A polyline boundary: each vertex's bulge shapes the segment after it, and the last vertex's
    // bulge shapes the closing segment back to the first.
    if (!edge.vertices.empty()) {
      std::vector<TCadPoint> points;
      for (std::size_t i = 0; i < edge.vertices.size(); ++i) {
        const auto& v = edge.vertices[i];
        if (v.size() < 2) continue;
        const TCadPoint p{v[0], v[1]};
        if (points.empty()) {
          points.push_back(p);
        } else {
          const auto& previous = edge.vertices[i - 1];
          AppendBulge(points, points.back(), p, previous.size() > 2 ? previous[2] : 0);
        }
      }
      if (points.size() > 1) {
        const auto& last = edge.vertices.back();
        AppendBulge(points, points.back(), points.front(), last.size() > 2 ? last[2] : 0);
      }
      raw.Points = std::move(points);
    } else if (edge.type == 1) {
      raw.Points = {{edge.x1, edge.y1}, {edge.x2, edge.y2}};
    } else if (edge.type == 2) {
      if (!std::isfinite(edge.angle1) || !std::isfinite(edge.angle2)) return;
      // Clockwise arcs carry their angles mirrored.
      const double start = edge.ccw ? edge.angle1 : -edge.angle1;
      const double end = edge.ccw ? edge.angle2 : -edge.angle2;
      double sweep = std::fmod(edge.ccw ? end - start : start - end, 2 * kPi);
      if (sweep <= 0) sweep += 2 * kPi;
      AppendArc(raw.Points, {edge.cx, edge.cy}, edge.radius, start, edge.ccw ? sweep : -sweep);
    } else if (edge.type == 3) {
      if (!std::isfinite(edge.angle1) || !std::isfinite(edge.angle2) || !std::isfinite(edge.ratio))
        return;
      AppendEllipse(raw.Points, {edge.cx, edge.cy}, {edge.mx, edge.my}, edge.ratio, edge.angle1,
                    edge.angle2);
    } else if (edge.type == 4) {
      std::vector<TCadPoint> control;
      for (const auto& c : edge.controlPoints)
        if (c.size() >= 2) control.push_back({c[0], c[1]});
      raw.Points = SplinePoints(edge.degree, edge.knots, control, edge.weights);
    }
    // Edges that produced no points are dropped by Add.
    Add(std::move(raw));
  }

 private:
  TRaw Start(TRaw::TKind kind) {
    // Any new entity ends a pending polyline or spline first, so their points keep their own layer
    // and colour.
    FlushPolyline();
    FlushSpline();
    if (++rawEntities_ > kCadMaxEntities) throw ECadError("the drawing has too many entities");
    TRaw raw;
    raw.Kind = kind;
    raw.Layer = attributes.getLayer();
    raw.Color = attributes.getColor();
    raw.Color24 = attributes.getColor24();
    return raw;
  }
  bool Mirrored() {
    const DL_Extrusion* direction = getExtrusion();
    // A negative z extrusion is taken as a mirror in x; other extrusion directions are left
    // unchanged.
    return direction != nullptr && direction->getDirection()[2] < 0;
  }
  TCadPoint Ocs(TCadPoint p) { return Mirrored() ? TCadPoint{-p.X, p.Y} : p; }
  void MirrorOcs(std::vector<TCadPoint>& points) {
    if (!Mirrored()) return;
    for (TCadPoint& p : points) p.X = -p.X;
  }
  void Add(TRaw raw) {
    // Only text may arrive without points (AddText supplies its position); empty geometry is
    // dropped.
    if (raw.Kind != TRaw::Text && raw.Points.empty()) return;
    // Paper-space entities outside blocks are not drawn.
    if (attributes.isInPaperSpace() && target_ == &ModelSpace) return;
    rawPoints_ += raw.Points.size();
    if (rawPoints_ > kCadMaxPoints) throw ECadError("the drawing has too many points");
    target_->push_back(std::move(raw));
  }
  void AddQuad(const double* x, const double* y, bool solidOrder = true) {
    TRaw raw = Start(TRaw::Polyline);
    // A SOLID's corners run 1, 2, 4, 3.
    const int order[4] = {0, 1, solidOrder ? 3 : 2, solidOrder ? 2 : 3};
    for (int i : order) raw.Points.push_back({x[i], y[i]});
    raw.Closed = true;
    MirrorOcs(raw.Points);
    Add(std::move(raw));
  }
  void AddTextData(const DL_TextData& data) {
    TRaw raw = Start(TRaw::Text);
    raw.TextData.Text = ToUtf8(PlainText(data.text));
    raw.TextData.Height = data.height;
    raw.TextData.Rotation = data.angle * 180 / kPi;
    // A width factor that is not positive or is 100 or more becomes 1.
    raw.TextData.WidthFactor =
        data.xScaleFactor > 0 && data.xScaleFactor < 100 ? data.xScaleFactor : 1;
    const bool aligned = data.hJustification != 0 || data.vJustification != 0;
    // Example: hJustification 1 with vJustification 0 places the text by its alignment point (apx,
    // apy); both 0 use the insertion point.
    raw.TextData.Position = aligned ? TCadPoint{data.apx, data.apy} : TCadPoint{data.ipx, data.ipy};
    // Aligned and fit texts (3, 5) are placed by their first point.
    if (data.hJustification == 3 || data.hJustification == 5) {
      raw.TextData.Position = {data.ipx, data.ipy};
    } else if (data.hJustification == 4) {  // middle
      raw.HAlign = 1;
      raw.VAlign = 2;
    } else {
      raw.HAlign = std::clamp(data.hJustification, 0, 2);
      raw.VAlign = std::clamp(data.vJustification, 0, 3);
    }
    if (Mirrored()) raw.TextData.Position.X = -raw.TextData.Position.X;
    AddText(std::move(raw));
  }
  void AddText(TRaw raw) {
    // Empty text or a height that is not positive (including NaN) is dropped.
    if (raw.TextData.Text.empty() || !(raw.TextData.Height > 0)) return;
    // The position goes into Points so that the finiteness check in Emit covers texts too.
    raw.Points = {raw.TextData.Position};
    Add(std::move(raw));
  }
  void FlushAll() {
    FlushPolyline();
    FlushSpline();
  }
  void FlushPolyline() {
    if (!inPolyline_) return;
    inPolyline_ = false;
    TRaw raw = std::move(polyline_);
    polyline_ = {};
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i == 0) {
        raw.Points.push_back(vertices_[0]);
      } else {
        AppendBulge(raw.Points, raw.Points.back(), vertices_[i], bulges_[i - 1]);
      }
    }
    // A closed polyline whose last vertex has no bulge relies on Closed for its straight closing
    // segment.
    if (raw.Closed && n > 1 && bulges_[n - 1] != 0) {
      AppendBulge(raw.Points, raw.Points.back(), vertices_[0], bulges_[n - 1]);
      raw.Points.pop_back();  // the closing segment draws the last piece
    }
    vertices_.clear();
    bulges_.clear();
    if (mirrorPolyline_) {
      for (TCadPoint& p : raw.Points) p.X = -p.X;
    }
    // Points is non-empty exactly when at least one vertex was read.
    if (raw.Points.size() >= 1) Add(std::move(raw));
  }
  void FlushSpline() {
    if (!inSpline_) return;
    inSpline_ = false;
    TRaw raw = std::move(spline_);
    spline_ = {};
    // Fit points are used only when there are no control points; only such a fit-point curve may
    // be closed.
    raw.Points = control_.empty() ? fit_ : SplinePoints(splineDegree_, knots_, control_, weights_);
    raw.Closed = splineClosed_ && control_.empty();
    control_.clear();
    weights_.clear();
    fit_.clear();
    knots_.clear();
    if (!raw.Points.empty()) Add(std::move(raw));
  }

  std::size_t fileSize_;
  std::vector<TRaw> discard_;
  std::vector<TRaw>* target_ = &ModelSpace;
  std::size_t rawEntities_ = 0, rawPoints_ = 0;
  // The polyline whose vertices are being read.
  bool inPolyline_ = false, skipVertices_ = false, mirrorPolyline_ = false;
  TRaw polyline_;
  std::vector<TCadPoint> vertices_;
  std::vector<double> bulges_;
  // The spline whose points are being read.
  bool inSpline_ = false, splineClosed_ = false;
  unsigned splineDegree_ = 0;
  TRaw spline_;
  std::vector<TCadPoint> control_, fit_;
  std::vector<double> weights_, knots_;
  TRaw hatch_;
  std::string mtextChunks_;
};

// --- Inserting the blocks into model space -------------------------------------------------

class TFlattener {
 public:
  TFlattener(const TDxfCollector& collector, TCadModel& model) : in_(collector), out_(model) {}

  // Starts at model space with the identity map, layer "0", colour 7, no true colour, depth 0. The
  // collector must outlive the flattener.
  void Run() { Emit(in_.ModelSpace, TAffine{}, "0", 7, -1, 0); }

  // Drawings converted from DWG may mark every layer as switched off (a negative colour) while
  // the drawing shows them; only when some layer is on do the others count as off.
  static bool AnyLayerOn(const std::map<std::string, TLayer>& layers) {
    return std::any_of(layers.begin(), layers.end(), [](const auto& l) { return !l.second.Off; });
  }

 private:
  struct TResolved {
    std::string Layer;
    int Color = 7;
    int Color24 = -1;
  };

  const TLayer* FindLayer(const std::string& name) const {
    const auto it = in_.Layers.find(name);
    return it == in_.Layers.end() ? nullptr : &it->second;
  }

  // Layer and colour of an entity inside a block inserted on the given layer and colour.
  TResolved Resolve(const TRaw& raw, const std::string& parentLayer, int parentColor,
                    int parentColor24) const {
    TResolved r;
    r.Layer = raw.Layer == "0" ? parentLayer : raw.Layer;
    if (raw.Color == kByBlock) {
      r.Color = parentColor;
      r.Color24 = parentColor24;
    } else if (raw.Color == kByLayer || raw.Color < 0 || raw.Color > 256) {
      const TLayer* layer = FindLayer(r.Layer);
      r.Color = layer != nullptr ? layer->Color : 7;
      r.Color24 = layer != nullptr ? layer->Color24 : -1;
    } else {
      r.Color = raw.Color;
      r.Color24 = raw.Color24;
    }
    // An entity's own true colour wins over its colour number unless the number defers to block or
    // layer.
    if (raw.Color24 >= 0 && raw.Color != kByBlock && raw.Color != kByLayer) r.Color24 = raw.Color24;
    return r;
  }

  static std::uint32_t Rgb(const TResolved& r) {
    // A true colour is masked to 24 bits; otherwise the colour number is looked up by
    // CadIndexColor.
    return r.Color24 >= 0 ? static_cast<std::uint32_t>(r.Color24) & 0xFFFFFFu
                          : CadIndexColor(r.Color);
  }

  // work_ counts every entity visited, inserts included, so deeply nested or arrayed blocks fail
  // once their expansion passes the limit; EntityCount counts drawn ones only.
  void Count(std::size_t points, bool drawn = true) {
    if (drawn) ++out_.EntityCount;
    if (++work_ > kCadMaxEntities)
      throw ECadError("the drawing has too many entities once its blocks are inserted");
    points_ += points;
    if (points_ > kCadMaxPoints)
      throw ECadError("the drawing has too many points once its blocks are inserted");
  }

  void Emit(const std::vector<TRaw>& entities, const TAffine& transform,
            const std::string& parentLayer, int parentColor, int parentColor24, int depth) {
    for (const TRaw& raw : entities) {
      const TResolved r = Resolve(raw, parentLayer, parentColor, parentColor24);
      // Frozen layers are always skipped; off layers only when some layer is on (honourOff_).
      if (const TLayer* layer = FindLayer(r.Layer);
          layer != nullptr && (layer->Frozen || (layer->Off && honourOff_)))
        continue;
      if (!std::all_of(raw.Points.begin(), raw.Points.end(),
                       [](const TCadPoint& p) { return Finite(p); }))
        continue;
      switch (raw.Kind) {
        case TRaw::Polyline:
        case TRaw::Point: {
          Count(raw.Points.size());
          TCadPolyline line;
          line.Rgb = Rgb(r);
          line.Closed = raw.Closed;
          line.Points.reserve(raw.Points.size());
          for (const TCadPoint& p : raw.Points) line.Points.push_back(transform.Map(p));
          // Checked again after the transform, because scaling can push finite block points past
          // kCadMaxCoordinate.
          if (!std::all_of(line.Points.begin(), line.Points.end(),
                           [](const TCadPoint& p) { return Finite(p); }))
            continue;
          (raw.Kind == TRaw::Point ? out_.Points : out_.Polylines).push_back(std::move(line));
          break;
        }
        case TRaw::Text:
          EmitText(raw, r, transform);
          break;
        case TRaw::Insert:
          EmitInsert(raw, r, transform, depth);
          break;
      }
    }
  }

  void EmitText(const TRaw& raw, const TResolved& r, const TAffine& transform) {
    Count(1);
    TCadText text = raw.TextData;
    text.Rgb = Rgb(r);
    text.Position = transform.Map(text.Position);
    // along and up are the images of the unit base-line and height vectors. Example: an insert
    // with x scale 2, y scale 1 and no rotation gives along length 2 and up length 1, so the
    // height stays and the width factor doubles.
    const double angle = text.Rotation * kPi / 180;
    // The base line direction and the height direction through the transform.
    const TCadPoint along{transform.A * std::cos(angle) + transform.B * std::sin(angle),
                          transform.D * std::cos(angle) + transform.E * std::sin(angle)};
    const TCadPoint up{-transform.A * std::sin(angle) + transform.B * std::cos(angle),
                       -transform.D * std::sin(angle) + transform.E * std::cos(angle)};
    text.Rotation = std::atan2(along.Y, along.X) * 180 / kPi;
    text.Height *= std::hypot(up.X, up.Y);
    const double alongLength = std::hypot(along.X, along.Y), upLength = std::hypot(up.X, up.Y);
    if (upLength > 0) text.WidthFactor *= alongLength / upLength;
    if (!Finite(text.Position) || !Finite(text.Height) || !(text.Height > 0) ||
        !std::isfinite(text.Rotation) || !std::isfinite(text.WidthFactor))
      return;
    // Placed by its left base line point: the painter knows the alignment from the text box.
    text.HAlign = raw.HAlign;
    text.VAlign = raw.VAlign;
    out_.Texts.push_back(std::move(text));
  }

  void EmitInsert(const TRaw& raw, const TResolved& r, const TAffine& transform, int depth) {
    // Counted as work only, not as a drawn entity; an insert of an unknown block is then ignored.
    Count(0, false);
    const auto it = in_.Blocks.find(raw.Block);
    if (it == in_.Blocks.end()) return;
    const TBlock* block = &it->second;
    // A block inserting itself, directly or through others, or nested too deep: not drawn.
    if (depth >= kCadMaxBlockDepth ||
        std::find(stack_.begin(), stack_.end(), block) != stack_.end())
      return;
    if (!Finite(raw.Sx) || !Finite(raw.Sy) || !Finite(raw.Angle) || !Finite(raw.ColumnSpacing) ||
        !Finite(raw.RowSpacing) || !Finite(block->Base))
      return;
    // stack_ holds the blocks being expanded, so a cycle is caught while sibling inserts of the
    // same block still draw.
    stack_.push_back(block);
    const double angle = raw.Angle * kPi / 180;
    const double c = std::cos(angle), s = std::sin(angle);
    for (int row = 0; row < raw.Rows; ++row) {
      for (int column = 0; column < raw.Columns; ++column) {
        // Block point p -> insertion point + R (S (p - base) + array offset).
        const double ox = column * raw.ColumnSpacing, oy = row * raw.RowSpacing;
        TAffine local;
        local.A = c * raw.Sx;
        local.B = -s * raw.Sy;
        local.D = s * raw.Sx;
        local.E = c * raw.Sy;
        const double bx = -raw.Sx * block->Base.X + ox, by = -raw.Sy * block->Base.Y + oy;
        // Example: scale 1, angle 90°, base (0, 0), insertion (10, 0): block point (1, 0) goes to
        // (10, 1).
        local.C = raw.Points[0].X + c * bx - s * by;
        local.F = raw.Points[0].Y + s * bx + c * by;
        // The block's entities inherit the insert's resolved layer and colour.
        Emit(block->Entities, local.Then(transform), r.Layer, r.Color, r.Color24, depth + 1);
      }
    }
    stack_.pop_back();
  }

  const TDxfCollector& in_;
  TCadModel& out_;
  std::vector<const TBlock*> stack_;
  std::size_t points_ = 0, work_ = 0;
  // Relies on in_ being declared before this member, so it is already bound when honourOff_ is
  // initialised.
  bool honourOff_ = AnyLayerOn(in_.Layers);
};

}  // namespace

TCadModel ReadDxf(std::span<const std::uint8_t> data) {
  // Screens the data before dxflib sees it, so counts too large for the file never reach its
  // allocations.
  CheckDxfData(data);
  TDxfCollector collector(data.size());
  {
    TSpanBuffer buffer(data);
    std::istream stream(&buffer);
    DL_Dxf dxf;
    try {
      if (!dxf.in(stream, &collector)) throw ECadError("the DXF data cannot be read");
    } catch (const ECadError&) {
      throw;
    } catch (const std::bad_alloc&) {
      throw ECadError("the drawing is too large");
    } catch (const std::exception& e) {
      throw ECadError(std::string("the DXF data cannot be read: ") + e.what());
    } catch (...) {
      throw ECadError("the DXF data cannot be read");
    }
    // Flushes a polyline or spline still pending when the data ends.
    collector.Finish();
  }
  TCadModel model;
  model.LayerCount = collector.Layers.size();
  model.InsUnits = collector.InsUnits;
  TFlattener(collector, model).Run();
  // Extents are computed last, from the finished polylines, points and texts.
  ComputeCadExtents(model);
  return model;
}

}  // namespace vzdia
