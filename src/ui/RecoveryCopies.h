#pragma once

// The recovery copies of the open document's unsaved work (TRecoveryStore): written every two
// minutes while the document is modified, removed when it is saved, replaced or the program
// ends normally; a copy left by a program that did not end is offered at the next start.

#include <QObject>
#include <QString>

#include <memory>

class QTimer;

namespace vzdia {

class ICadReader;
class IProductCatalog;
class TLocalization;
class TProjectDocument;
class TRecoveryStore;

class TRecoveryCopies : public QObject {
  Q_OBJECT

 public:
  // Everything given must outlive this object; an empty folder keeps no copies.
  TRecoveryCopies(TProjectDocument& document, const TLocalization& localization,
                  const IProductCatalog& catalog, const ICadReader* cadReader,
                  const QString& folder, QObject* parent = nullptr);
  ~TRecoveryCopies() override;

  // Offers the first copy left by a program that did not end; Yes restores it as the
  // document's modified project.
  void Offer();
  // Writes the copy now when the document has unsaved changes; whether a copy was written.
  bool Write();
  void SetInterval(int milliseconds);
  // The program ends normally: no copy stays.
  void Remove();
  const TRecoveryStore& Store() const { return *store_; }

 private:
  TProjectDocument& document_;
  const TLocalization& localization_;
  const IProductCatalog& catalog_;
  const ICadReader* cadReader_;
  std::unique_ptr<TRecoveryStore> store_;
  QTimer* timer_;
};

}  // namespace vzdia
