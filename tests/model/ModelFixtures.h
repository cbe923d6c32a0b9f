#pragma once

// Projects for the model tests, built through the model's own operations.

#include <memory>
#include <vector>

#include "model/DiaProject.h"
#include "model/StubCatalog.h"

namespace vzdia::test {

// Counts notifications and remembers their senders.
struct NotificationLog {
  std::vector<TBxObservedObject*> senders;
  void OnChange(TBxObservedObject* sender) { senders.push_back(sender); }
  void Watch(TBxObservedObject& subject) {
    subject.AddObserver(this, BindObserverEvent<&NotificationLog::OnChange>(this));
  }
  std::size_t Count() const { return senders.size(); }
};

std::unique_ptr<TDiaSolution> MakeSolution(const IProductCatalog& catalog, double cost, int seed);

// Gives the zone a configuration (the first of its solutions), a best solution and
// solutionCount other solutions.
void Configure(TZone& zone, const IProductCatalog& catalog, int solutionCount, int seed);

struct RichProjectOptions {
  int areas = 2;
  int zonesPerArea = 3;  // the last area gets five zones when areas > 1
  int solutionsPerZone = 3;
  bool leaveOneZoneUnconfigured = true;  // the last zone of the first area
};

// A project with non-ASCII texts, a CAD drawing, a user-defined deck panel and fastener,
// configured zones with solutions and design results.
class RichProject {
 public:
  explicit RichProject(RichProjectOptions options = {});

  TStubProductCatalog catalog;
  TDeckPanel userPanel;
  TFrameFastener userFastener;
  std::unique_ptr<TDiaProject> project;
};

}  // namespace vzdia::test
