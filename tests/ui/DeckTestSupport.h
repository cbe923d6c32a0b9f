#pragma once

// Test doubles of the deck page tests: an edit session that keeps one snapshot of the deck's
// areas per finished batch and can undo to the previous one, as the main window's document
// does with the whole project.

#include <QApplication>

#include <cstdint>
#include <vector>

#include "model/Deck.h"
#include "ui/EditSession.h"
#include "ui/GuiApplication.h"

namespace vzdia::test {

inline void EnsureApplication() {
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    new vzdia::TGuiApplication(argc, argv);
    // As the other suites of this executable expect, whichever creates the application.
    QApplication::setApplicationDisplayName(QStringLiteral("TARVIK VZ Diaphragm"));
  }
}

struct TAreaShape {
  std::int32_t Color;
  double X, Y, Length, Width;
  bool operator==(const TAreaShape&) const = default;
};

inline std::vector<TAreaShape> Shapes(const TDeck& deck) {
  std::vector<TAreaShape> shapes;
  for (int i = 0; i < deck.AreaCount(); ++i) {
    const TArea& a = deck.Areas(i);
    shapes.push_back({a.Color(), a.PositionX(), a.PositionY(), a.Length(), a.Width()});
  }
  return shapes;
}

class TSnapshotSession : public TEditSession {
 public:
  explicit TSnapshotSession(TDeck& deck) : deck_(deck) { steps_.push_back(Shapes(deck_)); }

  void BeginBatch() override { ++depth_; }
  void EndBatch() override {
    if (--depth_ > 0) return;
    ++batches_;
    const std::vector<TAreaShape> now = Shapes(deck_);
    if (now != steps_.back()) steps_.push_back(now);
  }

  // Forgets the steps: the present state is the first.
  void Restart() {
    steps_.assign(1, Shapes(deck_));
    batches_ = 0;
  }
  int Batches() const { return batches_; }
  int Steps() const { return static_cast<int>(steps_.size()) - 1; }
  // Back to the state before the last step.
  void Undo() {
    if (steps_.size() < 2) return;
    steps_.pop_back();
    TBxUpdateScope update(deck_);
    while (deck_.AreaCount() > 0) deck_.DeleteArea(&deck_.Areas(0));
    for (const TAreaShape& s : steps_.back()) deck_.AddArea(s.Color, s.Length, s.Width, s.X, s.Y);
  }

 private:
  TDeck& deck_;
  std::vector<std::vector<TAreaShape>> steps_;
  int depth_ = 0;
  int batches_ = 0;
};

}  // namespace vzdia::test
