#pragma once

// What the fixed pages of the main window share: the open document, the texts, the options
// and the product data. All must outlive the pages.

namespace vzdia {

class TProjectDocument;
class TLocalization;
class TAppOptions;
class IDesignData;

struct TPageContext {
  TProjectDocument* Document = nullptr;
  const TLocalization* Localization = nullptr;
  const TAppOptions* Options = nullptr;
  const IDesignData* Data = nullptr;
};

}  // namespace vzdia
