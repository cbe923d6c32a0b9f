/*
 * Writes a zone plan as a DXF file through dxflib. WriteZonePlanDxf opens a writer on a temporary
 * file, and WriteDrawing emits the sections in the order the format needs: header variables,
 * tables (linetypes, layers, text style and the rest), empty space blocks, entities, then objects
 * and EOF. The entities come from WriteEntities and WriteTable through a TPlanWriter, which takes
 * every position in plan inches and applies the shared origin and scale. Text heights are already
 * converted to drawing units by the caller. Once the writer is closed, the temporary file's bytes
 * are copied to the target with an atomic write.
 */
#include "graphics/ZonePlanDxf.h"

#include <dxflib/dl_dxf.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/DisplayUnits.h"
#include "model/AtomicFile.h"
#include "model/BxSDFExceptions.h"

namespace vzdia {

namespace {

// Drawing units per plan inch in SI; imperial drawings use 1.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPi = 3.14159265358979323846;
// The same style name goes into the $TEXTSTYLE header, the STYLE table and every TEXT entity, so
// all three must agree.
constexpr const char* kTextStyle = "Standard";

// Text justification of DXF TEXT: horizontal 0 left, 1 centre; vertical 2 middle.
constexpr int kLeft = 0, kCentre = 1, kMiddle = 2;

// One row of the LAYER table; entities on the layer take its colour and line weight through
// BYLAYER.
struct TLayer {
  const char* Name;
  int Color;
  int LineWeight;  // hundredths of a millimetre
};

// These six layers, plus layer "0", make the seven entries that tableLayers announces below.
constexpr TLayer kLayers[] = {
    {kDxfLayerArea, kDxfColorArea, 50}, {kDxfLayerZone, kDxfColorZone, 25},
    {kDxfLayerMark, kDxfColorMark, 25}, {kDxfLayerSpan, kDxfColorSpan, 25},
    {kDxfLayerDim, kDxfColorDim, 18},   {kDxfLayerSchedule, kDxfColorSchedule, 18},
};

// Writes the entities of the plan in drawing units.
class TPlanWriter {
 public:
  // Origin and scale are fixed for the whole drawing, so every entity is shifted and scaled the
  // same way.
  TPlanWriter(DL_Dxf& dxf, DL_WriterA& out, double scale, TPlanXY origin)
      : dxf_(dxf), out_(out), scale_(scale), origin_(origin) {}

  // The vertex count in the polyline header must match the vertices written after it. The closed
  // flag joins the last vertex to the first, so a box needs only its four corners.
  void Polyline(const char* layer, const std::vector<TPlanXY>& points, bool closed) {
    dxf_.writePolyline(out_, DL_PolylineData(static_cast<int>(points.size()), 0, 0, closed ? 1 : 0),
                       Attributes(layer));
    for (const TPlanXY& p : points) dxf_.writeVertex(out_, DL_VertexData(X(p), Y(p)));
    dxf_.writePolylineEnd(out_);
  }

  void Line(const char* layer, TPlanXY from, TPlanXY to) {
    dxf_.writeLine(out_, DL_LineData(X(from), Y(from), 0, X(to), Y(to), 0), Attributes(layer));
  }

  // height in drawing units; at: the alignment point (plan inches).
  void Text(const char* layer, TPlanXY at, double height, const std::string& text, int hAlign,
            double angleDegrees = 0) {
    // An empty text writes no entity at all, rather than an empty TEXT.
    if (text.empty()) return;
    // The alignment point is given as both first and second point, and the vertical alignment is
    // always middle. The angle is converted from degrees to radians for DL_TextData.
    dxf_.writeText(out_,
                   DL_TextData(X(at), Y(at), 0, X(at), Y(at), 0, height, 1, 0, hAlign, kMiddle,
                               DxfEscapedText(text), kTextStyle, angleDegrees * kPi / 180),
                   Attributes(layer));
  }

  double Scale() const { return scale_; }

 private:
  // The origin is added before scaling, so it is in plan inches. For example, in SI with origin X
  // 10 and point X 2, the result is 12 × 25.4 = 304.8.
  double X(TPlanXY p) const { return (origin_.X + p.X) * scale_; }
  double Y(TPlanXY p) const { return (origin_.Y + p.Y) * scale_; }
  // Colour 256 is the DXF index for BYLAYER, so each entity's colour comes from its layer.
  static DL_Attributes Attributes(const char* layer) {
    return DL_Attributes(layer, 256, -1, "BYLAYER", 1.0);  // colour by layer
  }

  DL_Dxf& dxf_;
  DL_WriterA& out_;
  double scale_;
  TPlanXY origin_;
};

// Lower left, lower right, upper right, upper left; Polyline's closed flag supplies the fourth
// side.
std::vector<TPlanXY> Corners(const TPlanBox& box) {
  return {
      {box.Left, box.Bottom}, {box.Right, box.Bottom}, {box.Right, box.Top}, {box.Left, box.Top}};
}

// The width a text of the given height takes, estimated for the plotter fonts (about 0.8 of
// the height per character).
double TextWidth(const std::string& text, double height) {
  // Only UTF-8 lead bytes are counted, so a two-byte "é" counts as one character. For example,
  // "ABC" at height 2 gives 0.8 × 2 × 3 = 4.8.
  std::size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80 ? 1 : 0;
  return 0.8 * height * static_cast<double>(characters);
}

// The table: a row per grid row, its top left corner at topLeft (plan inches), ruled on all
// sides; texts left aligned in their cells.
void WriteTable(TPlanWriter& w, const std::vector<std::vector<std::string>>& grid, TPlanXY topLeft,
                double text) {
  // The table is as wide as its longest row. An empty grid, or one whose rows are all empty,
  // writes nothing.
  std::size_t columns = 0;
  for (const auto& row : grid) columns = std::max(columns, row.size());
  if (columns == 0) return;
  // All sizes here are in plan inches. Each cell gets half a text height of padding per side and
  // rows two text heights tall; no column is narrower than two text heights.
  const double pad = text / 2, rowHeight = 2 * text;
  std::vector<double> widths(columns, 2 * text);
  for (const auto& row : grid) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], TextWidth(row[c], text) + 2 * pad);
  }
  // xs holds the column edges, one more than the columns. For example, topLeft.X 0 with widths 2
  // and 4 gives 0, 2 and 6.
  std::vector<double> xs{topLeft.X};
  for (double width : widths) xs.push_back(xs.back() + width);
  // Rows go down from topLeft because DXF y grows upward.
  const double bottom = topLeft.Y - rowHeight * static_cast<double>(grid.size());
  // Positions go through the writer's scale, but heights do not, so the text height is scaled
  // here.
  const double textHeight = text * w.Scale();
  // grid.size() + 1 horizontal rules, so the last row is closed at the bottom.
  for (std::size_t r = 0; r <= grid.size(); ++r) {
    const double y = topLeft.Y - rowHeight * static_cast<double>(r);
    w.Line(kDxfLayerSchedule, {xs.front(), y}, {xs.back(), y});
  }
  // Vertical rules run the full height, so short rows still show every column's cell.
  for (double x : xs) w.Line(kDxfLayerSchedule, {x, topLeft.Y}, {x, bottom});
  for (std::size_t r = 0; r < grid.size(); ++r) {
    // The middle of row r, which matches the middle vertical alignment that Text always uses.
    const double y = topLeft.Y - rowHeight * (static_cast<double>(r) + 0.5);
    for (std::size_t c = 0; c < grid[r].size(); ++c)
      w.Text(kDxfLayerSchedule, {xs[c] + pad, y}, textHeight, grid[r][c], kLeft);
  }
}

// Writes each area's outline, zone lines, marks, span arrow and two dimensions, then the optional
// schedule. Text and mark heights are scaled once here, since the writer only scales positions.
void WriteEntities(TPlanWriter& w, const TZonePlan& plan, const TZonePlanDxfOptions& options) {
  const TDisplayQuantity length = TDisplayUnits(options.Imperial).PlanLength();
  const double text = plan.Heights.Text * w.Scale();
  const double mark = plan.Heights.Mark * w.Scale();
  for (const TZonePlanArea& area : plan.Areas) {
    w.Polyline(kDxfLayerArea, Corners(area.Box), true);
    for (const TPlanSegment& line : area.ZoneBoundaries) w.Line(kDxfLayerZone, line.From, line.To);
    for (const TZonePlanZone& zone : area.Zones)
      w.Text(kDxfLayerMark, zone.MarkAt, mark, zone.Mark, kCentre);
    w.Line(kDxfLayerSpan, area.Span.Shaft.From, area.Span.Shaft.To);
    for (const std::vector<TPlanXY>& head : area.Span.Heads) w.Polyline(kDxfLayerSpan, head, true);
    // Both dimensions of the area share one code path through a list of two pointers.
    for (const TPlanDimension* d : {&area.LengthDimension, &area.WidthDimension}) {
      w.Line(kDxfLayerDim, d->From, d->To);
      for (const TPlanSegment& tick : d->Ticks) w.Line(kDxfLayerDim, tick.From, tick.To);
      // The dimension value is divided by 12, plan inches to feet, before the display quantity
      // formats it.
      w.Text(kDxfLayerDim, d->TextAt, text, length.Format(d->Value / 12), kCentre, d->TextAngle);
    }
  }
  if (!options.Schedule.empty()) {
    // Beside the plan: to its right, a few marks' heights away, top aligned.
    const TPlanXY topLeft{plan.Extents.Right + 4 * plan.Heights.Mark, plan.Extents.Top};
    WriteTable(w, options.Schedule, topLeft, plan.Heights.Text);
  }
}

// The header variables are written after dxflib's writeHeader and before the section is closed, so
// they land inside HEADER.
void WriteDrawing(DL_Dxf& dxf, DL_WriterA& out, const TZonePlan& plan,
                  const TZonePlanDxfOptions& options) {
  dxf.writeHeader(out);
  out.dxfString(9, "$INSUNITS");
  out.dxfInt(70, ZonePlanDxfInsUnits(options.Imperial));
  out.dxfString(9, "$MEASUREMENT");
  // $MEASUREMENT is 0 for imperial and 1 for metric drawings.
  out.dxfInt(70, options.Imperial ? 0 : 1);
  out.dxfString(9, "$TEXTSTYLE");
  out.dxfString(7, kTextStyle);
  out.dxfString(9, "$CLAYER");
  out.dxfString(8, "0");
  out.sectionEnd();

  out.sectionTables();
  dxf.writeVPort(out);
  // Each table's announced entry count must match the entries written before its tableEnd: three
  // linetypes here, and one style and one appid below.
  out.tableLinetypes(3);
  dxf.writeLinetype(out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(out, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  out.tableEnd();
  out.tableLayers(static_cast<int>(std::size(kLayers)) + 1);
  // Layer "0" always exists in a DXF, so it is written ahead of the plan's own layers.
  dxf.writeLayer(out, DL_LayerData("0", 0), DL_Attributes("", 7, -3, "CONTINUOUS", 1.0));
  for (const TLayer& layer : kLayers) {
    dxf.writeLayer(out, DL_LayerData(layer.Name, 0),
                   DL_Attributes("", layer.Color, layer.LineWeight, "CONTINUOUS", 1.0));
  }
  out.tableEnd();
  out.tableStyle(1);
  // A fixed height of 0 leaves each TEXT entity's own height in force.
  DL_StyleData style(kTextStyle, 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", "");
  style.bold = false;
  style.italic = false;
  dxf.writeStyle(out, style);
  out.tableEnd();
  dxf.writeView(out);
  dxf.writeUcs(out);
  out.tableAppid(1);
  dxf.writeAppid(out, "ACAD");
  out.tableEnd();
  dxf.writeDimStyle(out, 2.5, 0.625, 0.625, 0.625, 2.5);
  dxf.writeBlockRecord(out);
  out.tableEnd();
  out.sectionEnd();

  // The model and paper space blocks are written empty; all plan entities go into the ENTITIES
  // section.
  out.sectionBlocks();
  dxf.writeBlock(out, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(out, "*Model_Space");
  dxf.writeBlock(out, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(out, "*Paper_Space");
  dxf.writeBlock(out, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(out, "*Paper_Space0");
  out.sectionEnd();

  out.sectionEntities();
  // The writer's scale follows the unit choice, matching the $INSUNITS value written in the
  // header.
  TPlanWriter writer(dxf, out, ZonePlanDxfScale(options.Imperial), options.Origin);
  WriteEntities(writer, plan, options);
  out.sectionEnd();

  dxf.writeObjects(out);
  dxf.writeObjectsEnd(out);
  out.dxfEOF();
}

// A new empty file in the temporary folder; removed again with the object.
class TTemporaryFile {
 public:
  // mkstemp replaces the X's in place and creates the file. The descriptor is closed at once, and
  // the file stays as the name the DXF writer opens.
  TTemporaryFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vzdia-dxf-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw EWriteError("Cannot create a temporary file in " + pattern);
    close(fd);
    path_ = pattern;
  }
  // Removal failures are swallowed through the error_code overload, so the destructor never
  // throws, even while an exception unwinds.
  ~TTemporaryFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

int ZonePlanDxfInsUnits(bool imperial) {
  return imperial ? 1 : 4;
}

double ZonePlanDxfScale(bool imperial) {
  return imperial ? 1.0 : kMillimetresPerInch;
}

// ASCII passes through, except CR and LF, which become spaces. Multibyte UTF-8 characters become
// \U+ and four hex digits; for example, "é" (C3 A9) becomes \U+00E9. Malformed sequences and
// characters above U+FFFF become "?".
std::string DxfEscapedText(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      // Line breaks have no place in a TEXT entity.
      out += c == '\n' || c == '\r' ? ' ' : static_cast<char>(c);
      ++i;
      continue;
    }
    // The lead byte gives the length: 110xxxxx means 2 bytes, 1110xxxx 3 and 11110xxx 4. Any other
    // byte, such as a stray continuation byte, gets 1 and is invalid.
    const int length = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    unsigned value = length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    // A sequence cut off by the end of the string is invalid.
    bool valid = length > 1 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      value = value << 6 | (next & 0x3F);
    }
    // Only four hex digits are written, so every four-byte character falls back to "?".
    if (!valid || value > 0xFFFF) value = '?';
    char code[12];
    std::snprintf(code, sizeof code, "\\U+%04X", value);
    out += value == '?' ? std::string("?") : std::string(code);
    // After an invalid sequence only the lead byte is skipped, so the next byte is examined again
    // as a possible start of a character.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

void WriteZonePlanDxf(const TZonePlan& plan, const TZonePlanDxfOptions& options,
                      const std::filesystem::path& path) {
  // The temporary file is removed when this function returns or throws, after its bytes have been
  // copied.
  const TTemporaryFile temporary;
  {
    DL_Dxf dxf;
    DL_WriterA out(temporary.Path().c_str(), DL_Codes::AC1015);
    if (out.openFailed()) throw EWriteError("Cannot create a temporary file for " + path.string());
    WriteDrawing(dxf, out, plan, options);
    out.close();
  }
  // The target is touched only by this atomic write, after the whole drawing has been written.
  const std::vector<std::uint8_t> bytes = ReadWholeFile(temporary.Path());
  WriteFileAtomically(path, bytes);
}

}  // namespace vzdia
