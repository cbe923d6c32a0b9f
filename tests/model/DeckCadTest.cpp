/*
 * Tests how TDeck loads a CAD drawing from a file or a byte vector. The kind comes from an
 * explicit kind string or else the file extension. The raw bytes and kind are stored, and a
 * drawing is built only when a CAD reader is set. Failed or unknown loads leave the earlier
 * drawing in place.
 */
#include <gtest/gtest.h>

#include "TestTempDir.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FakeCad.h"
#include "ModelFixtures.h"
#include "model/CadImage.h"

namespace vzdia {
namespace {

namespace fs = std::filesystem;

using test::TFakeCadImage;
using test::TFakeCadReader;

fs::path WriteTemp(const std::string& name, const std::string& content) {
  // A single static temporary directory serves every call for the life of the test program, so
  // names must not collide between tests.
  static const vzdia::test::TTempDir dir;
  return dir.Write(name, content);
}

TEST(DeckCad, FileKindComesFromTheKindOrTheExtension) {
  TDeck deck;
  TFakeCadReader reader;
  deck.SetCadReader(&reader);
  test::NotificationLog log;
  log.Watch(deck);

  const fs::path dwg = WriteTemp("plan.DWG", "AC1015");
  // The upper-case extension is recognised with no kind given.
  deck.LoadCadFile(dwg, "");
  EXPECT_EQ(deck.CadKind(), TCadKind::DWG);
  EXPECT_EQ(deck.CadData(), (std::vector<std::uint8_t>{'A', 'C', '1', '0', '1', '5'}));
  ASSERT_NE(deck.CadDrawing(), nullptr);
  EXPECT_TRUE(static_cast<const TFakeCadImage*>(deck.CadDrawing())->Gray());
  // A successful load sends one notification.
  EXPECT_EQ(log.Count(), 1u);

  // The kind wins over the extension; an unknown extension without a kind loads nothing.
  deck.LoadCadFile(dwg, "DXF");
  EXPECT_EQ(deck.CadKind(), TCadKind::DXF);
  const fs::path text = WriteTemp("plan.txt", "text");
  // An unknown extension with no kind keeps the DXF kind and six bytes, yet the count of three
  // shows this call still notified.
  deck.LoadCadFile(text, "");
  EXPECT_EQ(deck.CadKind(), TCadKind::DXF);
  EXPECT_EQ(deck.CadData().size(), 6u);
  EXPECT_EQ(log.Count(), 3u);
}

TEST(DeckCad, FailedReadKeepsTheDrawingAndNotifiesOnce) {
  TDeck deck;
  TFakeCadReader reader;
  deck.SetCadReader(&reader);
  deck.LoadCadStream(std::vector<std::uint8_t>{'0'}, "DXF");
  test::NotificationLog log;
  log.Watch(deck);
  // The fake reader throws on these bytes. The deck keeps its kind and bytes, notifies once, and
  // has notifications enabled again afterwards.
  EXPECT_THROW(deck.LoadCadStream(std::vector<std::uint8_t>{'X'}, "DWG"), Exception);
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_TRUE(deck.NotificationsEnabled());
  EXPECT_EQ(deck.CadKind(), TCadKind::DXF);
  EXPECT_EQ(deck.CadData(), std::vector<std::uint8_t>{'0'});
}

TEST(DeckCad, StreamNeedsAKnownKind) {
  TDeck deck;
  try {
    // The kind string must match exactly in case.
    deck.LoadCadStream(std::vector<std::uint8_t>{'0'}, "dxf");
    FAIL() << "lower-case kind accepted";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "Unknown CAD file format");
  }
  deck.LoadCadStream(std::vector<std::uint8_t>{'0'}, "DWG");
  // With no reader the bytes and kind are still stored, but no drawing is built.
  EXPECT_EQ(deck.CadDrawing(), nullptr);  // no reader: bytes and kind only
  deck.ClearCad();
  EXPECT_EQ(deck.CadKind(), TCadKind::None);
  EXPECT_TRUE(deck.CadData().empty());
}

}  // namespace
}  // namespace vzdia
