// vzdia-flags: writes the small flag bitmaps of the locale database (24-bit BMP files,
// 24 × 16 pixels) into a folder: EN-US, EN-GB, DE-DE, DE-CH, FR-FR, FR-CA.
//
//   vzdia-flags OUTPUT_DIR

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Every painter's hard-coded pixel ranges assume this 24 × 16 grid, so changing these sizes means
// changing the painters too.
constexpr int kWidth = 24;
constexpr int kHeight = 16;

// Stored in R, G, B order; Bitmap writes each pixel as B, G, R, the byte order of a 24-bit BMP.
struct TColor {
  std::uint8_t R, G, B;
};

constexpr TColor kWhite{255, 255, 255}, kRed{200, 16, 46}, kBlue{0, 40, 104}, kBlack{0, 0, 0},
    kGold{255, 206, 0}, kFrenchBlue{0, 35, 149}, kFrenchRed{237, 41, 57}, kSwissRed{218, 41, 28},
    kCanadaRed{216, 6, 33}, kUnionBlue{1, 33, 105}, kUnionRed{200, 16, 46};

// x runs left to right, y top to bottom.
using TPainter = std::function<TColor(int x, int y)>;

// The canton covers x < 10 and y < 9, with pixels at odd x and odd y in white. Elsewhere y * 13 /
// 16 maps the 16 rows onto 13 stripes: y = 0 and y = 1 give stripe 0 (red), and y = 2 gives 26 /
// 16 = 1 (white).
TColor UnitedStates(int x, int y) {
  if (x < 10 && y < 9) return (x % 2 == 1 && y % 2 == 1) ? kWhite : kBlue;
  return (y * 13 / kHeight) % 2 == 0 ? kRed : kWhite;
}

TColor UnitedKingdom(int x, int y) {
  // Distances in pixels from the centre lines and from the two diagonals.
  const double cx = x + 0.5 - kWidth / 2.0, cy = y + 0.5 - kHeight / 2.0;
  // d1 and d2 are perpendicular distances from the pixel's centre to the two lines through the
  // centre along the flag's diagonals, whose direction is (24, 16).
  const double diagonal = std::hypot(kWidth, kHeight);
  const double d1 = std::abs(cx * kHeight - cy * kWidth) / diagonal;
  const double d2 = std::abs(cx * kHeight + cy * kWidth) / diagonal;
  // The tests run from the centre cross outwards, so the order gives the layering: a red cross,
  // its white border, red diagonals, their white borders, then a blue ground.
  if (std::abs(cx) < 1.5 || std::abs(cy) < 1.5) return kUnionRed;
  if (std::abs(cx) < 3 || std::abs(cy) < 3) return kWhite;
  if (d1 < 0.8 || d2 < 0.8) return kUnionRed;
  if (d1 < 2 || d2 < 2) return kWhite;
  return kUnionBlue;
}

TColor Germany(int, int y) {
  // Integer thirds: 16 / 3 = 5 and 2 * 16 / 3 + 1 = 11, so rows 0–4 are black, rows 5–10 red and
  // rows 11–15 gold.
  return y < kHeight / 3 ? kBlack : y < 2 * kHeight / 3 + 1 ? kRed : kGold;
}

TColor Switzerland(int x, int y) {
  // The vertical bar spans columns 10–13 and rows 3–12; the horizontal bar spans rows 6–9 and
  // columns 7–16.
  bool vertical = x >= 10 && x < 14 && y >= 3 && y < 13;
  bool horizontal = y >= 6 && y < 10 && x >= 7 && x < 17;
  return vertical || horizontal ? kWhite : kSwissRed;
}

TColor France(int x, int) {
  // Three bands of eight columns each: 0–7, 8–15 and 16–23.
  return x < 8 ? kFrenchBlue : x < 16 ? kWhite : kFrenchRed;
}

TColor Canada(int x, int y) {
  if (x < 6 || x >= 18) return kCanadaRed;
  // A simple maple-leaf shape: a diamond with a stem.
  int dx = std::abs(2 * x - 23), dy = std::abs(2 * y - 13);
  bool leaf = dx + dy <= 9 && y < 12;
  bool stem = x >= 11 && x <= 12 && y >= 11 && y < 14;
  return leaf || stem ? kCanadaRed : kWhite;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Little-endian: the low byte goes first, and only the low 16 bits of v are written.
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Writes the low half, then the high half, which gives four little-endian bytes.
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::vector<std::uint8_t> Bitmap(const TPainter& paint) {
  // BMP rows are padded to a multiple of four bytes; 24 × 3 = 72 is already a multiple, so rowSize
  // is 72 and the padding is zero.
  const std::uint32_t rowSize = (kWidth * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = rowSize * kHeight;
  std::vector<std::uint8_t> bmp;
  bmp.push_back('B');
  bmp.push_back('M');
  // File size is the 14-byte file header plus the 40-byte info header plus the pixels: 54 + 72 ×
  // 16 = 1206. Then come the reserved field and the pixel offset of 54.
  Put32(bmp, 14 + 40 + pixelBytes);
  Put32(bmp, 0);
  Put32(bmp, 14 + 40);
  Put32(bmp, 40);  // BITMAPINFOHEADER
  Put32(bmp, kWidth);
  Put32(bmp, kHeight);  // positive: bottom-up rows
  // One plane, 24 bits per pixel, no compression, the pixel byte count, the two resolution fields
  // and zero palette counts.
  Put16(bmp, 1);
  Put16(bmp, 24);
  Put32(bmp, 0);
  Put32(bmp, pixelBytes);
  Put32(bmp, 2835);
  Put32(bmp, 2835);
  Put32(bmp, 0);
  Put32(bmp, 0);
  // A positive height means rows are stored bottom-up, so the loop starts at the bottom row y =
  // 15.
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth; ++x) {
      TColor c = paint(x, y);
      bmp.insert(bmp.end(), {c.B, c.G, c.R});
    }
    // Pads the row with zeros up to rowSize.
    bmp.resize(bmp.size() + rowSize - kWidth * 3, 0);
  }
  return bmp;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vzdia-flags OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // Creates the folder and any missing parents, so the output path can be new.
  std::filesystem::create_directories(dir);
  const std::pair<const char*, TPainter> flags[] = {
      {"EN-US", UnitedStates}, {"EN-GB", UnitedKingdom}, {"DE-DE", Germany},
      {"DE-CH", Switzerland},  {"FR-FR", France},        {"FR-CA", Canada}};
  for (const auto& [name, paint] : flags) {
    auto bmp = Bitmap(paint);
    std::ofstream out(dir / (std::string(name) + ".bmp"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    // Checked once, after the write; a file that failed to open leaves the stream failed as well,
    // so this one test covers both cases.
    if (!out) {
      std::cerr << "vzdia-flags: cannot write " << (dir / name).string() << ".bmp\n";
      return 1;
    }
  }
  return 0;
}
