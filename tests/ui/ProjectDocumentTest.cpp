// The open project's document: one undo step per turn of the event loop or per batch, steps
// only for changes the project file keeps, the 100-step limit and the modified flag.

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <stdexcept>
#include <thread>

#include "FakeCad.h"
#include "MainWindowFixture.h"
#include "app/ProjectUseCases.h"
#include "ui/PageContext.h"
#include "ui/ProjectDocument.h"

namespace vzdia::test {
namespace {

using PF = TDiaProject::Field;

class ProjectDocumentTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    document_ = std::make_unique<TProjectDocument>(data_->Catalog());
    document_->Replace(NewProject(*data_, true, 46000), QString());
  }
  void Settle() { QCoreApplication::processEvents(); }
  int Steps() const { return Steps(*document_); }
  static int Steps(const TProjectDocument& document) { return document.UndoStack()->count(); }
  std::unique_ptr<TProjectDocument> document_;
};

TEST_F(ProjectDocumentTest, ChangesOfOneTurnOrOneBatchAreOneStep) {
  TDiaProject& project = document_->Project();
  project.SetText(PF::Company, "A");
  project.SetText(PF::Contact, "B");
  EXPECT_TRUE(document_->IsModified());  // at once, before the snapshot
  Settle();
  EXPECT_EQ(Steps(), 1);

  {
    TEditBatch batch(document_.get());
    document_->Project().SetText(PF::Fax, "1");
    Settle();  // a batch spans turns of the event loop
    document_->Project().SetText(PF::Phone, "2");
    Settle();
    EXPECT_EQ(Steps(), 1);
  }
  Settle();
  EXPECT_EQ(Steps(), 2);

  document_->Undo();
  EXPECT_EQ(document_->Project().Text(PF::Fax), "");
  EXPECT_EQ(document_->Project().Text(PF::Phone), "");
  EXPECT_EQ(document_->Project().Text(PF::Company), "A");
}

// A failed page command leaves the project as it was before the command: a change made in the
// same turn before it stays (its own step), the partial change goes, and inside an open batch
// the batch's earlier changes stay and still become its one step.
TEST_F(ProjectDocumentTest, AFailedCommandRollsBackOnlyItsOwnChanges) {
  const TPageContext context{document_.get(), &localization_, &options_, data_.get()};
  const auto fail = [&](const char* company) {
    return RunPageCommand(context, [&] {
      document_->Project().SetText(PF::Company, company);
      throw std::runtime_error("refused");
    });
  };
  document_->Project().SetText(PF::Contact, "before");  // not yet a step
  EXPECT_FALSE(fail("partial"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_.back().Text, QStringLiteral("refused"));
  EXPECT_EQ(document_->Project().Text(PF::Company), "");
  EXPECT_EQ(document_->Project().Text(PF::Contact), "before");
  Settle();
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(document_->IsModified());

  {
    TEditBatch batch(document_.get());
    document_->Project().SetText(PF::Fax, "1");
    EXPECT_FALSE(fail("inside"));
    EXPECT_EQ(document_->Project().Text(PF::Fax), "1");
    EXPECT_EQ(document_->Project().Text(PF::Company), "");
    document_->Project().SetText(PF::Phone, "2");
  }
  Settle();
  EXPECT_EQ(Steps(), 2);
  document_->Undo();
  EXPECT_EQ(document_->Project().Text(PF::Fax), "");
  EXPECT_EQ(document_->Project().Text(PF::Contact), "before");

  // A command that fails before changing anything leaves even the project object in place.
  const TDiaProject* project = &document_->Project();
  EXPECT_FALSE(RunPageCommand(context, [] { throw std::runtime_error("nothing done"); }));
  EXPECT_EQ(&document_->Project(), project);
  EXPECT_EQ(Steps(), 2);
}

// Long work runs on a worker with a copy of the project; a debug build stops at once when a
// change of the document's project comes from another thread (release builds do not check).
TEST_F(ProjectDocumentTest, AChangeFromAnotherThreadStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEBUG_DEATH(
      {
        std::thread worker([this] { document_->Project().SetText(PF::Company, "from a worker"); });
        worker.join();
      },
      "the project is changed on the GUI thread only");
  // On the GUI thread the same change is an undo step as any other.
  document_->Project().SetText(PF::Company, "on the GUI thread");
  Settle();
  EXPECT_GE(Steps(), 1);
}

TEST_F(ProjectDocumentTest, ANotificationWithoutChangeMakesNoStepAndLeavesTheProjectUnmodified) {
  QSignalSpy modified(document_.get(), &TProjectDocument::modifiedChanged);
  document_->Project().Deck().BeginUpdate();
  document_->Project().Deck().EndUpdate();  // notifies although nothing changed
  Settle();
  EXPECT_EQ(Steps(), 0);
  EXPECT_FALSE(document_->IsModified());
  EXPECT_FALSE(modified.isEmpty());
  EXPECT_FALSE(modified.last().at(0).toBool());
}

TEST_F(ProjectDocumentTest, UndoReplacesTheProjectAndKeepsAtMostAHundredSteps) {
  QSignalSpy replaced(document_.get(), &TProjectDocument::projectReplaced);
  const std::vector<std::uint8_t> start = document_->Snapshot();
  for (int i = 1; i <= 105; ++i) {
    document_->Project().SetText(PF::ProjectNumber, std::to_string(i));
    Settle();
  }
  EXPECT_EQ(Steps(), TProjectDocument::kUndoLimit);
  while (document_->CanUndo()) document_->Undo();
  EXPECT_EQ(replaced.size(), TProjectDocument::kUndoLimit);
  // The oldest steps went: the history ends at the fifth change, not at the start.
  EXPECT_EQ(document_->Project().Text(PF::ProjectNumber), "5");
  EXPECT_NE(document_->Snapshot(), start);
  EXPECT_TRUE(document_->IsModified());
}

// Counts the drawings it reads.
class TCountingCadReader : public TFakeCadReader {
 public:
  std::unique_ptr<ICadImage> Read(std::span<const std::uint8_t> data,
                                  TCadKind kind) const override {
    ++Reads;
    return TFakeCadReader::Read(data, kind);
  }
  mutable int Reads = 0;
};

// Undo and redo replace the project from its saved bytes; the drawing is read again only when
// the step changed it (parsing a large DXF takes a noticeable part of a second).
TEST_F(ProjectDocumentTest, UndoAndRedoReadTheDrawingOnlyWhenTheStepChangedIt) {
  TCountingCadReader reader;
  TProjectDocument document(data_->Catalog(), &reader);
  auto project = NewProject(*data_, true, 46000);
  project->Deck().SetCadReader(&reader);
  document.Replace(std::move(project), QString());
  const std::vector<std::uint8_t> plan{'0', '\n', 'E', 'O', 'F', '\n'};
  document.Project().Deck().LoadCadStream(plan, "DXF");
  Settle();
  const ICadImage* drawing = document.Project().Deck().CadDrawing();
  ASSERT_NE(drawing, nullptr);
  document.Project().SetText(PF::Company, "A");
  Settle();
  ASSERT_EQ(Steps(document), 2);
  const int reads = reader.Reads;

  document.Undo();  // the company goes, the drawing stays
  EXPECT_EQ(document.Project().Text(PF::Company), "");
  EXPECT_EQ(document.Project().Deck().CadDrawing(), drawing);
  document.Redo();
  EXPECT_EQ(document.Project().Deck().CadDrawing(), drawing);
  EXPECT_EQ(reader.Reads, reads);

  document.Undo();
  document.Undo();  // before the drawing
  EXPECT_EQ(document.Project().Deck().CadDrawing(), nullptr);
  document.Redo();  // the drawing comes back: read once
  EXPECT_EQ(reader.Reads, reads + 1);
  ASSERT_NE(document.Project().Deck().CadDrawing(), nullptr);
  EXPECT_TRUE(static_cast<const TFakeCadImage*>(document.Project().Deck().CadDrawing())->Gray());

  // The installed project reads later drawings with the document's reader.
  document.Project().Deck().LoadCadStream(std::vector<std::uint8_t>{'1'}, "DXF");
  EXPECT_EQ(reader.Reads, reads + 2);
}

}  // namespace
}  // namespace vzdia::test
