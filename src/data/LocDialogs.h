#pragma once

// The toolkit-free part of the localized message dialog: dialog types, buttons with their
// names, caption keys and modal results, the default and Escape buttons, and the text that
// Ctrl+C copies. The window itself (LocMessageDlg, LocMessageDlgPos,
// CreateLocMessageDialog) is built on this in the user-interface layer.

#include <string>
#include <vector>

namespace vzdia {

class TLocalizationManager;

enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };

// In the order the dialog shows them; a set is a bit set over these.
enum class TMsgDlgBtn { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

class TMsgDlgButtons {
 public:
  TMsgDlgButtons() = default;
  TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    for (auto b : buttons) bits_ |= Bit(b);
  }
  bool Contains(TMsgDlgBtn button) const { return (bits_ & Bit(button)) != 0; }
  bool Empty() const { return bits_ == 0; }
  unsigned Bits() const { return bits_; }
  // The buttons of the set in dialog order.
  std::vector<TMsgDlgBtn> InOrder() const;

 private:
  static unsigned Bit(TMsgDlgBtn b) { return 1u << static_cast<unsigned>(b); }
  unsigned bits_ = 0;
};

// Modal results: Yes 6, No 7, OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, All 8,
// NoToAll 9, YesToAll 10, Help 0.
int ModalResult(TMsgDlgBtn button);
// The control name: "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All",
// "NoToAll", "YesToAll", "Help".
const char* ButtonName(TMsgDlgBtn button);
// "MsgDlg_BtnYes" ... "MsgDlg_BtnHelp".
const char* ButtonCaptionKey(TMsgDlgBtn button);
// "MsgDlg_Warning", "MsgDlg_Error", "MsgDlg_Information", "MsgDlg_Confirm"; nullptr for
// the custom type, which shows the application title.
const char* CaptionKey(TMsgDlgType type);

// OK if requested, else Yes if requested, else Retry.
TMsgDlgBtn DefaultButton(const TMsgDlgButtons& buttons);
// Cancel if requested, else No if requested, else OK.
TMsgDlgBtn EscapeButton(const TMsgDlgButtons& buttons);

// What Ctrl+C copies: 27 dashes, caption, dashes, message, dashes, each button caption
// without "&" followed by three blanks, dashes; every element ends with a line break.
std::string DialogClipboardText(const std::string& caption, const std::string& message,
                                const std::vector<std::string>& buttonCaptions);

// The caption of the dialog and of its buttons (in dialog order) in the current language.
std::string DialogCaption(const TLocalizationManager& localization, TMsgDlgType type,
                          const std::string& applicationTitle);
std::vector<std::string> ButtonCaptions(const TLocalizationManager& localization,
                                        const TMsgDlgButtons& buttons);

}  // namespace vzdia
