// Writes the model test files: sample.dia, other-type.dia and the malformed corpus.
// Build against the model library and the test fixtures, then run it with the folder
// tests/data/model as its argument:
//   g++ -std=c++20 -Isrc -Itests/model tests/data/model/GenerateFixtures.cpp
//       tests/model/ModelFixtures.cpp BUILD/.../libvzdia_model.a BUILD/.../libvzdia_engine.a
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "model/BxSDFDocument.h"
#include "model/ProjectFile.h"

using namespace vzdia;
using Bytes = std::vector<std::uint8_t>;
// Write prefixes every name with this folder, so main sets it before the first Write.
std::string dir;

// The file is opened in binary mode and truncated, so rerunning the program overwrites the
// fixtures.
void Write(const std::string& name, const Bytes& bytes) {
  std::ofstream out(dir + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The leading bytes shared by the hand-built malformed files. sdf-version-2.dia repeats its first
// fourteen bytes with only the sixth one changed.
Bytes Header() {
  return {0x53, 0x44, 0x46, 0x03, 0x06, 1,   0,   6,   'V', 'Z',
          'D',  'I',  'A',  '2',  5,    '1', '.', '0', '.', '0'};
}
void Add(Bytes& b, std::initializer_list<std::uint8_t> x) {
  b.insert(b.end(), x);
}

// A PD element with the parts the test chooses.
Bytes Project(const std::function<void(TBxSDFElement& pd, TDiaProject& project)>& build) {
  // A default project lets build save selected parts into the PD element, leaving out the others
  // on purpose.
  TDiaProject project;
  TBxSDFDocument document;
  // Uses the same type string that other-type.dia replaces, so these files differ from a valid
  // project only in what build puts into PD.
  document.DocumentType = "VZDIA2";
  document.DocumentVersion = "1.0.0";
  build(document.AddElement("PD"), project);
  return document.SaveToBytes();
}

int main(int argc, char** argv) {
  // Exits with 2 unless exactly one argument, the output folder, is given.
  if (argc != 2) return 2;
  dir = std::string(argv[1]) + "/";
  test::RichProject rich;
  const Bytes sample = SaveProjectToBytes(*rich.project);
  Write("sample.dia", sample);
  {
    // The same rich project is saved again with only DocumentType changed.
    auto doc = CreateProjectDocument(*rich.project);
    doc->DocumentType = "VZDIA1";
    Write("other-type.dia", doc->SaveToBytes());
  }
  const std::string m = "malformed/";
  Write(m + "empty.dia", {});
  Write(m + "not-sdf.dia", {'P', 'K', 3, 4, 20, 0, 0, 0});
  Write(m + "sdf-version-2.dia",
        {0x53, 0x44, 0x46, 0x03, 0x06, 2, 0, 6, 'V', 'Z', 'D', 'I', 'A', '2'});
  // Three cuts of the valid sample: its first 12 bytes, its first half, and everything but the
  // last byte.
  Write(m + "truncated-header.dia", Bytes(sample.begin(), sample.begin() + 12));
  Write(m + "truncated-middle.dia", Bytes(sample.begin(), sample.begin() + sample.size() / 2));
  Write(m + "truncated-last-byte.dia", Bytes(sample.begin(), sample.end() - 1));
  {
    // The bytes appended after Header are written by hand so the file carries the flaw its name
    // gives, which the model's own writer would not produce.
    Bytes b = Header();
    Add(b, {0, 0, 0,  0, 0,   1,   0,   0,   0, 2,    'P',  'D',  1,   0,
            0, 0, 19, 4, 'P', 'N', 'A', 'M', 0, 0xFB, 0xFF, 0xFF, 0xFF});
    Write(m + "negative-string-length.dia", b);
  }
  {
    Bytes b = Header();
    Add(b, {0, 0, 0,  0, 0,   1,   0,   0,   0, 2,    'P',  'D',  1,    0,
            0, 0, 18, 4, 'P', 'N', 'A', 'M', 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    Write(m + "string-past-end.dia", b);
  }
  {
    Bytes b = Header();
    Add(b, {0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    Write(m + "huge-element-count.dia", b);
  }
  {
    Bytes b = Header();
    Add(b, {0, 0x00, 0x00, 0x00, 0x40});
    Write(m + "huge-attribute-count.dia", b);
  }
  {
    Bytes b = Header();
    Add(b, {0, 1, 0, 0, 0, 21, 4, 'C', 'A', 'D', 'I', 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 1, 2, 3});
    Write(m + "huge-blob.dia", b);
  }
  {
    Bytes b = Header();
    // Appends the same 11-byte group a thousand times after Header.
    for (int i = 0; i < 1000; ++i) Add(b, {2, 'P', 'D', 0, 0, 0, 0, 1, 0, 0, 0});
    Write(m + "deep-nesting.dia", b);
  }
  {
    Bytes b = Header();
    Add(b, {0, 1, 0, 0, 0, 99, 1, 'X', 0, 1});
    Write(m + "unknown-attribute-type.dia", b);
  }
  {
    // A well-formed document whose only element is XX, so no PD element exists.
    TBxSDFDocument document;
    document.DocumentType = "VZDIA2";
    document.DocumentVersion = "1.0.0";
    document.AddElement("XX");
    Write(m + "no-project-element.dia", document.SaveToBytes());
  }
  // A PD with design settings and a deck but no POD element.
  Write(m + "missing-purchase-order.dia", Project([](TBxSDFElement& pd, TDiaProject& p) {
          p.DesignSettings().SaveToElement(pd.AddElement("DSET"));
          p.Deck().SaveToElement(pd.AddElement("DECK"));
        }));
  // Builds a complete POD, DSET and DECK, then adds one AREA to the deck for the caller's lambda
  // to fill.
  auto withArea = [](const std::function<void(TBxSDFElement & area)>& build) {
    return Project([&](TBxSDFElement& pd, TDiaProject& p) {
      p.PurchaseOrder().SaveToElement(pd.AddElement("POD"));
      p.DesignSettings().SaveToElement(pd.AddElement("DSET"));
      auto& deck = pd.AddElement("DECK");
      p.Deck().SaveToElement(deck);
      build(deck.AddElement("AREA"));
    });
  };
  // A zone with only its HSO flag and no design result below it.
  Write(m + "zone-without-design-result.dia", withArea([](TBxSDFElement& area) {
          area.AddElement("PMOM");
          TBxSDFBoolean::AddTo(area.AddElement("ZONE"), "HSO", true);
        }));
  Write(m + "six-zones.dia", withArea([](TBxSDFElement& area) {
          area.AddElement("PMOM");
          for (int i = 0; i < 6; ++i) area.AddElement("ZONE");
        }));
  // The area gets only an LX value and no PMOM element.
  Write(m + "area-without-panel-moments.dia",
        withArea([](TBxSDFElement& area) { TBxSDFDouble::AddTo(area, "LX", 10); }));
  Write(m + "solution-without-design-result.dia", withArea([](TBxSDFElement& area) {
          area.AddElement("PMOM");
          TBxSDFDouble::AddTo(area.AddElement("ZONE").AddElement("OSOL"), "TC", 10);
        }));
  // The deck holds a CAD type text and a CAD blob but none of the fields Deck().SaveToElement
  // would write.
  Write(m + "unknown-cad-kind.dia", Project([](TBxSDFElement& pd, TDiaProject& p) {
          p.PurchaseOrder().SaveToElement(pd.AddElement("POD"));
          p.DesignSettings().SaveToElement(pd.AddElement("DSET"));
          auto& deck = pd.AddElement("DECK");
          TBxSDFAnsiString::AddTo(deck, "CADT", "PDF");
          TBxSDFBlob::AddTo(deck, "CADI", {'%', 'P', 'D', 'F'});
        }));
  return 0;
}
