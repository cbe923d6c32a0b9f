/*
 * Maps message-dialog buttons and types to control names, localization keys and modal results, and
 * builds the dialog and clipboard texts. Button data sits in one table indexed by the TMsgDlgBtn
 * ordinal, and InOrder, the lookup functions and ButtonCaptions all rely on that. The caption
 * functions turn keys into text through a TLocalizationManager.
 */
#include "data/LocDialogs.h"

#include <algorithm>

#include "data/LocalizationManager.h"

namespace vzdia {

namespace {

struct TButtonInfo {
  const char* Name;
  const char* CaptionKey;
  int ModalResult;
};

// Entries must stay in TMsgDlgBtn declaration order, because Info indexes this array by the enum
// value.
constexpr TButtonInfo kButtons[] = {
    {"Yes", "MsgDlg_BtnYes", 6},         {"No", "MsgDlg_BtnNo", 7},
    {"OK", "MsgDlg_BtnOK", 1},           {"Cancel", "MsgDlg_BtnCancel", 2},
    {"Abort", "MsgDlg_BtnAbort", 3},     {"Retry", "MsgDlg_BtnRetry", 4},
    {"Ignore", "MsgDlg_BtnIgnore", 5},   {"All", "MsgDlg_BtnAll", 8},
    {"NoToAll", "MsgDlg_BtnNoToAll", 9}, {"YesToAll", "MsgDlg_BtnYesToAll", 10},
    {"Help", "MsgDlg_BtnHelp", 0},
};

const TButtonInfo& Info(TMsgDlgBtn button) {
  return kButtons[static_cast<int>(button)];
}

const std::string kDashes(27, '-');

}  // namespace

std::vector<TMsgDlgBtn> TMsgDlgButtons::InOrder() const {
  std::vector<TMsgDlgBtn> buttons;
  // Walking the ordinals from Yes to Help gives dialog order whatever the construction order:
  // {Cancel, OK} yields OK, Cancel.
  for (int b = 0; b <= static_cast<int>(TMsgDlgBtn::Help); ++b) {
    if (Contains(static_cast<TMsgDlgBtn>(b))) buttons.push_back(static_cast<TMsgDlgBtn>(b));
  }
  return buttons;
}

int ModalResult(TMsgDlgBtn button) {
  return Info(button).ModalResult;
}
const char* ButtonName(TMsgDlgBtn button) {
  return Info(button).Name;
}
const char* ButtonCaptionKey(TMsgDlgBtn button) {
  return Info(button).CaptionKey;
}

const char* CaptionKey(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::Warning:
      return "MsgDlg_Warning";
    case TMsgDlgType::Error:
      return "MsgDlg_Error";
    case TMsgDlgType::Information:
      return "MsgDlg_Information";
    case TMsgDlgType::Confirmation:
      return "MsgDlg_Confirm";
    case TMsgDlgType::Custom:
      return nullptr;
  }
  return nullptr;
}

TMsgDlgBtn DefaultButton(const TMsgDlgButtons& buttons) {
  if (buttons.Contains(TMsgDlgBtn::OK)) return TMsgDlgBtn::OK;
  if (buttons.Contains(TMsgDlgBtn::Yes)) return TMsgDlgBtn::Yes;
  // With neither OK nor Yes, Retry is returned even when the set lacks it.
  return TMsgDlgBtn::Retry;
}

TMsgDlgBtn EscapeButton(const TMsgDlgButtons& buttons) {
  if (buttons.Contains(TMsgDlgBtn::Cancel)) return TMsgDlgBtn::Cancel;
  if (buttons.Contains(TMsgDlgBtn::No)) return TMsgDlgBtn::No;
  // Likewise, OK is returned when neither Cancel nor No is in the set.
  return TMsgDlgBtn::OK;
}

std::string DialogClipboardText(const std::string& caption, const std::string& message,
                                const std::vector<std::string>& buttonCaptions) {
  std::string buttons;
  // Each caption is copied so its '&' characters can be removed: "&Yes" and "&No" give "Yes   No
  // ".
  for (std::string text : buttonCaptions) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    buttons += text + "   ";
  }
  const std::string lineEnd = "\n";
  return kDashes + lineEnd + caption + lineEnd + kDashes + lineEnd + message + lineEnd + kDashes +
         lineEnd + buttons + lineEnd + kDashes + lineEnd;
}

std::string DialogCaption(const TLocalizationManager& localization, TMsgDlgType type,
                          const std::string& applicationTitle) {
  const char* key = CaptionKey(type);
  // Only the custom type has a null key and falls back to the application title.
  return key ? localization.GetTextUTF8(key) : applicationTitle;
}

std::vector<std::string> ButtonCaptions(const TLocalizationManager& localization,
                                        const TMsgDlgButtons& buttons) {
  std::vector<std::string> captions;
  for (auto button : buttons.InOrder())
    captions.push_back(localization.GetTextUTF8(ButtonCaptionKey(button)));
  return captions;
}

}  // namespace vzdia
