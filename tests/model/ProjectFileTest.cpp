/*
 * Tests saving and opening whole projects. It checks byte-identical round trips through
 * SaveProjectToBytes and OpenProjectFromBytes, and that every field survives them. It checks that
 * loading notifies once, and how missing or unknown parts are filled in or rejected with a fixed
 * message. It checks that SaveProject replaces a file on disk without leaving an extra file or
 * harming the old one when a write fails. Most tests build a RichProject, may edit its SDF
 * document through EditedProject and DropChildren, and reopen the bytes against a stub catalog.
 */
#include <gtest/gtest.h>

#include "TestTempDir.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "ModelFixtures.h"
#include "model/AtomicFile.h"
#include "model/BxSDFDocument.h"
#include "model/ModelIO.h"
#include "model/ProjectFile.h"

namespace vzdia {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A catalog that knows nothing.
class EmptyCatalog : public TStubProductCatalog {
 public:
  // Each lookup returns nullptr, so no catalog ID read from a file can be resolved.
  const TDeckPanel* GetSteelPanel(std::int32_t) const override { return nullptr; }
  const TFastenerPattern* GetSteelPattern(std::int32_t, std::int32_t) const override {
    return nullptr;
  }
  const TFrameFastener* GetFrameFastener(std::int32_t) const override { return nullptr; }
};

using TempDir = vzdia::test::TTempDir;

Bytes ReadFile(const fs::path& path) {
  return ReadWholeFile(path);
}

// Records a failure without stopping the test when the type is not VZDIA2, and hands over the
// loaded project, which is null for documents that are not projects.
std::unique_ptr<TDiaProject> Reopen(const Bytes& bytes, const IProductCatalog& catalog) {
  auto opened = OpenProjectFromBytes(bytes, catalog);
  EXPECT_EQ(opened.DocumentType, "VZDIA2");
  return std::move(opened.Project);
}

TEST(ProjectFile, ProjectToFileToProjectToFileGivesIdenticalBytes) {
  test::RichProject rich;
  // Saving the reopened project must reproduce the first bytes exactly, attribute order and all,
  // so load and save are inverses for everything RichProject contains.
  const Bytes first = SaveProjectToBytes(*rich.project);
  TStubProductCatalog catalog;
  const auto reopened = Reopen(first, catalog);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(SaveProjectToBytes(*reopened), first);
}

TEST(ProjectFile, KeepsEveryValue) {
  test::RichProject rich;
  const TDiaProject& original = *rich.project;
  TStubProductCatalog catalog;
  const auto loaded = Reopen(SaveProjectToBytes(original), catalog);
  ASSERT_NE(loaded, nullptr);

  using F = TDiaProject::Field;
  EXPECT_EQ(loaded->Text(F::ProjectTitle), "Lagerhalle Zürich – Ωmega 東京 😀");
  EXPECT_EQ(loaded->Text(F::Notes), original.Text(F::Notes));
  EXPECT_EQ(loaded->Date(), 46000.75);
  EXPECT_EQ(loaded->PurchaseOrder().BillingAddress().Text(TAddress::Field::City), "Malmö");
  EXPECT_EQ(loaded->PurchaseOrder().ShippingAddress().Text(TAddress::Field::Country), "Ísland");
  const auto& settings = loaded->DesignSettings();
  EXPECT_EQ(settings.DesignMethod(), 1);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSMW), 2.4);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSWE), 3.0);
  EXPECT_EQ(settings.City(), "Montréal");
  EXPECT_EQ(settings.ZipCode(), "9\u20AC1");
  EXPECT_TRUE(settings.SidelapsBySpacing());

  const TDeck& deck = loaded->Deck();
  EXPECT_EQ(deck.CadData(), original.Deck().CadData());
  EXPECT_EQ(deck.CadKind(), TCadKind::DXF);
  EXPECT_EQ(deck.CadScale(), 12);
  ASSERT_EQ(deck.AreaCount(), 2);
  EXPECT_EQ(deck.Areas(1).ZoneCount(), 5);

  const TArea& userArea = deck.Areas(0);
  ASSERT_NE(userArea.DeckPanel(), nullptr);
  // Loading builds its own panel from the file record instead of pointing back at the fixture's
  // panel, so the values are compared, not the addresses.
  EXPECT_NE(userArea.DeckPanel(), &rich.userPanel);
  EXPECT_EQ(userArea.DeckPanel()->PanelType, "Custom – B");
  EXPECT_EQ(userArea.DeckPanel()->Depth, 1.5);
  EXPECT_EQ(userArea.DeckPanel()->PanelKind, 1);
  EXPECT_EQ(userArea.Zones(0).FrameFastener()->ID, 0);  // a file record takes its place
  EXPECT_EQ(userArea.PanelMoments().Moment(24), 0.15);
  // By default RichProject leaves the last zone of the first area unconfigured.
  EXPECT_FALSE(userArea.Zones(userArea.ZoneCount() - 1).HasSolution());

  // Each area and zone is compared with the source field by field. Design results and solutions
  // are compared only for zones that have a solution.
  for (int a = 0; a < deck.AreaCount(); ++a) {
    const TArea& area = deck.Areas(a);
    const TArea& source = original.Deck().Areas(a);
    EXPECT_EQ(area.Color(), source.Color());
    EXPECT_EQ(area.SeismicLineLoad(), source.SeismicLineLoad());
    EXPECT_EQ(area.SidelapsTo(), source.SidelapsTo());
    EXPECT_EQ(area.PanelWidth(), source.PanelWidth());
    for (int z = 0; z < area.ZoneCount(); ++z) {
      const TZone& zone = area.Zones(z);
      const TZone& expected = source.Zones(z);
      EXPECT_EQ(zone.Length(), expected.Length());
      EXPECT_EQ(zone.NetUplift(), expected.NetUplift());
      EXPECT_EQ(zone.FixPattern(), expected.FixPattern());
      EXPECT_EQ(zone.HasSolution(), expected.HasSolution());
      EXPECT_EQ(zone.TotalCost(), expected.TotalCost());
      EXPECT_EQ(zone.SidelapsPerSpan(), expected.SidelapsPerSpan());
      if (!expected.HasSolution()) continue;
      EXPECT_EQ(zone.Pattern()->ID, expected.Pattern()->ID);
      EXPECT_EQ(zone.SidelapFastener()->ID, expected.SidelapFastener()->ID);
      const auto& result = *zone.DesignResult();
      const auto& expectedResult = *expected.DesignResult();
      EXPECT_EQ(result.DesignShear, expectedResult.DesignShear);
      EXPECT_EQ(result.DiaphragmShear, expectedResult.DiaphragmShear);
      EXPECT_EQ(result.Qf, expectedResult.Qf);
      EXPECT_EQ(result.SDIScopeFailed, expectedResult.SDIScopeFailed);
      EXPECT_EQ(result.TriServBucklingUsed, expectedResult.TriServBucklingUsed);
      EXPECT_EQ(result.UtilInter, expectedResult.UtilInter);
      ASSERT_NE(zone.BestSolution(), nullptr);
      EXPECT_EQ(zone.BestSolution()->TotalCost, expected.BestSolution()->TotalCost);
      ASSERT_EQ(zone.OtherSolutions()->Count(), expected.OtherSolutions()->Count());
      // Reading Items(2) assumes each configured zone has at least three other solutions.
      const auto* other = zone.OtherSolutions()->Items(2);
      EXPECT_EQ(other->SidelapSpacing, expected.OtherSolutions()->Items(2)->SidelapSpacing);
      EXPECT_EQ(other->Result->G, expected.OtherSolutions()->Items(2)->Result->G);
      EXPECT_EQ(zone.IsBestSolutionApplied(), expected.IsBestSolutionApplied());
    }
  }
}

TEST(ProjectFile, LoadingSendsOneNotificationAndObserversStayConnected) {
  test::RichProject rich;
  const Bytes bytes = SaveProjectToBytes(*rich.project);
  // The document is parsed separately so that LoadFromElement runs on a project that already has
  // an observer attached.
  TBxSDFDocument document;
  document.LoadFromBytes(bytes);
  TStubProductCatalog catalog;
  TDiaProject project;
  test::NotificationLog log;
  log.Watch(project);
  // Loading the whole PD element into the watched project produces one notification in total, not
  // one per field or zone.
  project.LoadFromElement(*document.FindElement("PD"), catalog);
  EXPECT_EQ(log.Count(), 1u);
  // A change to a loaded zone reaches the project's observer with the zone as sender, so the
  // loaded zones are connected to the project.
  project.Deck().Areas(1).Zones(2).SetFixSidelapFastener(true);
  ASSERT_EQ(log.Count(), 2u);
  EXPECT_EQ(log.senders[1], &project.Deck().Areas(1).Zones(2));
}

TEST(ProjectFile, DocumentTypeDecidesDocumentVersionDoesNot) {
  test::RichProject rich;
  auto document = CreateProjectDocument(*rich.project);
  TStubProductCatalog catalog;

  // The document version is not checked: an unknown one still opens.
  document->DocumentVersion = "9.9";
  EXPECT_NE(OpenProjectFromBytes(document->SaveToBytes(), catalog).Project, nullptr);

  // The type must match VZDIA2 exactly. Each listed variant gives no project, and the type that
  // was read is reported back unchanged.
  for (const char* type : {"VZDIA3", "vzdia2", "VZDIA2 ", ""}) {
    document->DocumentType = type;
    const auto opened = OpenProjectFromBytes(document->SaveToBytes(), catalog);
    EXPECT_EQ(opened.Project, nullptr) << type;
    EXPECT_EQ(opened.DocumentType, type);
  }
}

// A document whose PD element was edited before the project is opened.
Bytes EditedProject(const std::function<void(TBxSDFElement& pd)>& edit) {
  test::RichProject rich;
  auto document = CreateProjectDocument(*rich.project);
  // The edit runs on the PD element before serialization, so the loader sees only the edited
  // bytes.
  edit(*document->FindElement("PD"));
  return document->SaveToBytes();
}

// Rebuilds an element without the children of a name (the container offers no removal).
void DropChildren(TBxSDFElement& element, const std::string& name,
                  const std::string& attributeToDrop = "") {
  // Writing the element out and reading it back gives a detached copy, which is needed because the
  // element itself is cleared below.
  TBxSDFDocument copy;
  std::vector<std::uint8_t> buffer;
  TBxSDFWriter writer(buffer);
  element.SaveToStream(writer);
  TBxSDFReader reader(buffer);
  // This calls the element's loader rather than the document's, matching what the element's
  // SaveToStream wrote.
  copy.TBxSDFElement::LoadFromStream(reader);
  element.Clear();
  for (int i = 0; i < copy.AttributeCount(); ++i) {
    const auto& attribute = copy.Attributes(i);
    if (attribute.Name() == attributeToDrop) continue;
    // Each value passes through a byte buffer: WriteValue on the old attribute, then ReadValue
    // into a new attribute of the same name and type.
    std::vector<std::uint8_t> bytes;
    TBxSDFWriter attributeWriter(bytes);
    attribute.WriteValue(attributeWriter);
    auto& added = element.AddAttribute(attribute.Name(), attribute.Type());
    TBxSDFReader attributeReader(bytes);
    added.ReadValue(attributeReader);
  }
  for (int i = 0; i < copy.ElementCount(); ++i) {
    const auto& child = copy.Elements(i);
    // The other children are copied whole, and LoadFromStream reads each child's own name and
    // contents into the newly added element.
    if (child.Name() == name) continue;
    std::vector<std::uint8_t> bytes;
    TBxSDFWriter childWriter(bytes);
    child.SaveToStream(childWriter);
    TBxSDFReader childReader(bytes);
    element.AddElement("").LoadFromStream(childReader);
  }
}

TEST(ProjectFile, AreaWithoutZonesGetsOneZoneSpanningIt) {
  const Bytes bytes = EditedProject([](TBxSDFElement& pd) {
    // Items(1) is the last area, which RichProject gives five zones.
    TBxSDFElement& area = *pd.FindElement("DECK")->FindElements("AREA").Items(1);
    DropChildren(area, "ZONE");
    ASSERT_EQ(area.FindElements("ZONE").Count(), 0);
  });
  TStubProductCatalog catalog;
  const auto project = Reopen(bytes, catalog);
  ASSERT_NE(project, nullptr);
  const TArea& area = project->Deck().Areas(1);
  // An area with no ZONE children loads with one zone covering its full length and pointing back
  // to the area.
  ASSERT_EQ(area.ZoneCount(), 1);
  EXPECT_EQ(area.Zones(0).Length(), area.Length());
  EXPECT_EQ(area.Zones(0).Area(), &area);
  // The new zone takes part in the length bookkeeping like any other.
  project->Deck().Areas(1).SplitZone(0);
  // SplitZone(0) leaves zone 1 with half the area length; for example, an area 40 long gives 20.
  EXPECT_EQ(area.Zones(1).Length(), area.Length() / 2);
}

TEST(ProjectFile, MissingFactorsLoadAsLrfdDefaults) {
  const Bytes bytes = EditedProject([](TBxSDFElement& pd) {
    TBxSDFElement& settings = *pd.FindElement("DSET");
    // Each call removes one safety-factor attribute from DSET by its tag and keeps every child
    // element.
    for (int i = 0; i < static_cast<int>(kSafetyFactorCount); ++i) {
      DropChildren(settings, "", SafetyFactorTag(static_cast<TSafetyFactor>(i)));
    }
  });
  TStubProductCatalog catalog;
  const auto project = Reopen(bytes, catalog);
  ASSERT_NE(project, nullptr);
  // With no stored factors the settings load the defaults of design method 1, checked here through
  // two of those factors.
  EXPECT_EQ(project->DesignSettings().DesignMethod(), 1);
  EXPECT_EQ(project->DesignSettings().Factor(TSafetyFactor::SSME), 0.65);
  EXPECT_EQ(project->DesignSettings().Factor(TSafetyFactor::SCMW), 0.5);
}

TEST(ProjectFile, UnknownCatalogIdsLeaveReferencesEmptyAndSaveAsEmpty) {
  test::RichProject rich;
  const Bytes bytes = SaveProjectToBytes(*rich.project);
  EmptyCatalog catalog;
  const auto project = Reopen(bytes, catalog);
  ASSERT_NE(project, nullptr);
  // Area 1, zone 0 is configured, so it keeps its solution even though its catalog lookups fail.
  const TZone& zone = project->Deck().Areas(1).Zones(0);
  EXPECT_TRUE(zone.HasSolution());
  EXPECT_EQ(zone.Pattern(), nullptr);
  EXPECT_EQ(zone.FrameFastener(), nullptr);
  // The sidelap fastener stays set because none of the three lookups that EmptyCatalog overrides
  // supplies it.
  EXPECT_NE(zone.SidelapFastener(), nullptr);
  EXPECT_EQ(project->Deck().Areas(1).DeckPanel(), nullptr);
  // Saving such a zone writes no reference rather than failing.
  TStubProductCatalog stub;
  const auto again = Reopen(SaveProjectToBytes(*project), stub);
  ASSERT_NE(again, nullptr);
  // The pattern stays empty after reopening with the stub catalog, so no pattern ID was written
  // back.
  EXPECT_EQ(again->Deck().Areas(1).Zones(0).Pattern(), nullptr);
  EXPECT_EQ(again->Deck().Areas(1).Zones(0).SidelapFastener()->ID, zone.SidelapFastener()->ID);
}

TEST(ProjectFile, DeckWithoutCadHasEmptyTypeAndBlob) {
  TDiaProject project;
  const auto document = CreateProjectDocument(project);
  const TBxSDFElement& deck = *document->FindElement("PD")->FindElement("DECK");
  // ReadAnsiString would return the default "x" only if CADT were absent or of another kind, so
  // this result shows that an empty CADT string is written.
  EXPECT_EQ(deck.ReadAnsiString("CADT", "x"), "");
  // The CADI blob is written as well, with no bytes.
  const auto* blob = deck.FindAttributeOf<TBxSDFBlob>("CADI");
  ASSERT_NE(blob, nullptr);
  EXPECT_TRUE(blob->IsEmpty());
  TStubProductCatalog catalog;
  const auto loaded = Reopen(document->SaveToBytes(), catalog);
  EXPECT_EQ(loaded->Deck().CadKind(), TCadKind::None);
  EXPECT_TRUE(loaded->Deck().CadData().empty());
}

// name labels the instance, edit damages the PD element, and message is the exact text the load
// must throw.
struct BrokenCase {
  const char* name;
  std::function<void(TBxSDFElement& pd)> edit;
  const char* message;
};

class BrokenProjectTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenProjectTest, FailsWithItsMessage) {
  const Bytes bytes = EditedProject(GetParam().edit);
  TStubProductCatalog catalog;
  try {
    // OpenProjectFromBytes must throw. Reaching FAIL means the damaged project loaded.
    OpenProjectFromBytes(bytes, catalog);
    FAIL() << "broken project accepted";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

// Each case removes or adds one piece of a valid RichProject document. The case name becomes the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(
    Broken, BrokenProjectTest,
    ::testing::Values(
        BrokenCase{"NoPurchaseOrder", [](auto& pd) { DropChildren(pd, "POD"); },
                   "Missing element POD"},
        BrokenCase{"NoBillingAddress",
                   [](auto& pd) { DropChildren(*pd.FindElement("POD"), "BADR"); },
                   "Missing element BADR"},
        BrokenCase{"NoSettings", [](auto& pd) { DropChildren(pd, "DSET"); },
                   "Missing element DSET"},
        BrokenCase{"NoDeck", [](auto& pd) { DropChildren(pd, "DECK"); }, "Missing element DECK"},
        BrokenCase{"NoPanelMoments",
                   [](auto& pd) {
                     DropChildren(*pd.FindElement("DECK")->FindElements("AREA").Items(0), "PMOM");
                   },
                   "Missing element PMOM"},
        BrokenCase{"NoUserPanel",
                   [](auto& pd) {
                     // Only the first area uses the user-defined panel, so it is the area that
                     // carries a DP element.
                     DropChildren(*pd.FindElement("DECK")->FindElements("AREA").Items(0), "DP");
                   },
                   "Missing element DP"},
        BrokenCase{"NoDesignResult",
                   [](auto& pd) {
                     auto& area = *pd.FindElement("DECK")->FindElements("AREA").Items(1);
                     // Zone 0 of the second area has a solution, so a missing DRES there is an
                     // error.
                     DropChildren(*area.FindElements("ZONE").Items(0), "DRES");
                   },
                   "Missing element DRES"},
        BrokenCase{"SixZones",
                   [](auto& pd) {
                     auto& area = *pd.FindElement("DECK")->FindElements("AREA").Items(1);
                     // The second area already has five zones, and a sixth one, even an empty one,
                     // is rejected.
                     area.AddElement("ZONE");
                   },
                   "Too many zones in an area"},
        BrokenCase{"UnknownCadKind",
                   [](auto& pd) {
                     auto& deck = *pd.FindElement("DECK");
                     // The existing CADT is dropped first because adding an attribute twice fails.
                     // It is then re-added with an unsupported format name.
                     DropChildren(deck, "", "CADT");
                     TBxSDFAnsiString::AddTo(deck, "CADT", "PDF");
                   },
                   "Unknown CAD file format"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ProjectFile, NoProjectElementFails) {
  TBxSDFDocument document;
  // A document with the right type but no PD element throws EProjectFileError instead of giving an
  // empty project.
  document.DocumentType = kProjectDocumentType;
  TStubProductCatalog catalog;
  EXPECT_THROW(OpenProjectFromBytes(document.SaveToBytes(), catalog), EProjectFileError);
}

TEST(ProjectFile, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const fs::path file = dir.Path() / "plan.dia";
  test::RichProject rich;
  SaveProject(*rich.project, file);
  rich.project->SetText(TDiaProject::Field::Company, "Second");
  SaveProject(*rich.project, file);
  EXPECT_EQ(ReadFile(file), SaveProjectToBytes(*rich.project));
  // After two saves the folder holds only plan.dia, so saving leaves no temporary or backup file
  // next to it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
  TStubProductCatalog catalog;
  EXPECT_EQ(OpenProject(file, catalog).Project->Text(TDiaProject::Field::Company), "Second");
}

// Makes every write beyond the given file size fail (EFBIG) while it lives.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored so that writing past the limit fails with EFBIG instead of ending the
  // process. The old handler is kept for the destructor.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The copy keeps the hard limit, so the destructor can raise
    // the soft limit back.
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The size limit is restored before the signal handler, so no write can hit the limit while
  // SIGXFSZ is active again.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(ProjectFile, FailedWriteLeavesThePreviousFileIntact) {
  TempDir dir;
  const fs::path file = dir.Path() / "plan.dia";
  TDiaProject small;
  SaveProject(small, file);
  const Bytes before = ReadFile(file);

  test::RichProject rich;  // a larger file than the limit allows
  // The new file must be over 1000 bytes larger than the old one, so a limit 100 bytes above the
  // old size is sure to stop the write partway.
  ASSERT_GT(SaveProjectToBytes(*rich.project).size(), before.size() + 1000);
  {
    // For example, an old file of 300 bytes gives a limit of 400, well below the new file's more
    // than 1300 bytes.
    FileSizeLimit limit(before.size() + 100);
    EXPECT_THROW(SaveProject(*rich.project, file), EWriteError);
  }
  // The failed save leaves the old file byte for byte, with no partly written file beside it.
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(ProjectFile, SaveIntoAMissingFolderFailsCleanly) {
  TempDir dir;
  TDiaProject project;
  // The missing folder is not created, and the failure is reported as EWriteError.
  EXPECT_THROW(SaveProject(project, dir.Path() / "missing" / "plan.dia"), EWriteError);
}

// Every file of the malformed corpus fails with an error of the system, never a crash; the
// files listed here with the message they must give.
TEST(ProjectFile, MalformedCorpusFailsCleanly) {
  // Corpus files that are not in this map must still throw an Exception, but their message is not
  // checked.
  const std::map<std::string, std::string> expected{
      {"area-without-panel-moments.dia", "Missing element PMOM"},
      {"deep-nesting.dia", "Nesting too deep"},
      {"empty.dia", "Unsupported file format"},
      {"huge-attribute-count.dia", "Unexpected end of file"},
      {"huge-blob.dia", "Unexpected end of file"},
      {"huge-element-count.dia", "Unexpected end of file"},
      {"missing-purchase-order.dia", "Missing element POD"},
      {"negative-string-length.dia", "Invalid length"},
      {"no-project-element.dia", "Missing element PD"},
      {"not-sdf.dia", "Unsupported file format"},
      {"sdf-version-2.dia", "Unsupported SDF version"},
      {"six-zones.dia", "Too many zones in an area"},
      {"solution-without-design-result.dia", "Missing element DRES"},
      {"string-past-end.dia", "Unexpected end of file"},
      {"truncated-header.dia", "Unexpected end of file"},
      {"truncated-last-byte.dia", "Unexpected end of file"},
      {"truncated-middle.dia", "Unexpected end of file"},
      {"unknown-attribute-type.dia", "Unsupported attribute type 99"},
      {"unknown-cad-kind.dia", "Unknown CAD file format"},
      {"zone-without-design-result.dia", "Missing element DRES"},
  };
  const fs::path corpus = fs::path(VZDIA_TEST_DATA_DIR) / "model" / "malformed";
  std::size_t checked = 0;
  // Directory order is unspecified, so each file is matched to its message by file name.
  for (const auto& entry : fs::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    TStubProductCatalog catalog;
    try {
      OpenProjectFromBytes(ReadFile(entry.path()), catalog);
      // This is reached only if a malformed file loaded, and the loop goes on with the next file.
      ADD_FAILURE() << name << " opened";
    } catch (const Exception& error) {
      const auto message = expected.find(name);
      if (message != expected.end()) {
        EXPECT_EQ(error.what(), message->second) << name;
        ++checked;
      }
    }
  }
  // Each listed file must have been found and must have thrown, so a file missing from the corpus
  // fails the test.
  EXPECT_EQ(checked, expected.size());
}

TEST(ProjectFile, SampleFileOpensAndOtherTypeGivesNoProject) {
  const fs::path data = fs::path(VZDIA_TEST_DATA_DIR) / "model";
  TStubProductCatalog catalog;
  // The sample must open and then save back to exactly its own bytes.
  const auto sample = OpenProject(data / "sample.dia", catalog);
  ASSERT_NE(sample.Project, nullptr);
  EXPECT_EQ(SaveProjectToBytes(*sample.Project), ReadFile(data / "sample.dia"));
  // A valid file of another document type opens without error, gives no project and reports its
  // type.
  const auto other = OpenProject(data / "other-type.dia", catalog);
  EXPECT_EQ(other.Project, nullptr);
  EXPECT_EQ(other.DocumentType, "VZDIA1");
}

}  // namespace
}  // namespace vzdia
