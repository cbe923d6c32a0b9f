// Counts the bytes the program asks for while a project file is opened. The replaced global
// allocation functions serve the whole test program; they count only while a counter is
// active.

#include <gtest/gtest.h>

#include "TestTempDir.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "ModelFixtures.h"
#include "model/ProjectFile.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocatedBytes{0};

void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocatedBytes += size;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace vzdia {
namespace {

namespace fs = std::filesystem;

TEST(LoadMemory, OpeningAllocatesLessThanTenTimesTheFileSize) {
  test::RichProject rich({5, 5, 20, false});
  const vzdia::test::TTempDir dir;
  const fs::path file = dir.File("memory.dia");
  SaveProject(*rich.project, file);
  const auto fileSize = fs::file_size(file);
  TStubProductCatalog catalog;
  catalog.GetSteelPanel(7);  // the catalog's own records are not part of the load
  { const auto warmUp = OpenProject(file, catalog); }

  allocatedBytes = 0;
  counting = true;
  auto opened = OpenProject(file, catalog);
  counting = false;

  ASSERT_NE(opened.Project, nullptr);
  EXPECT_EQ(opened.Project->Deck().AreaCount(), 5);
  EXPECT_EQ(opened.Project->Deck().Areas(4).Zones(4).OtherSolutions()->Count(), 20);
  const double ratio = static_cast<double>(allocatedBytes) / static_cast<double>(fileSize);
  RecordProperty("FileBytes", std::to_string(fileSize));
  RecordProperty("AllocatedBytes", std::to_string(allocatedBytes.load()));
  EXPECT_LT(ratio, 10.0) << allocatedBytes << " bytes allocated for a file of " << fileSize;
  std::cout << "file " << fileSize << " bytes, allocated " << allocatedBytes << " bytes (" << ratio
            << "x)\n";
}

}  // namespace
}  // namespace vzdia
