/*
 * Checks the message dialog helpers: each button's name, caption key and modal result, and the
 * fixed order buttons take in a dialog. It also checks the default and escape choice for a button
 * set, and the German captions and clipboard text built through TLocalizationManager on the locale
 * fixture.
 */
#include "data/LocDialogs.h"

#include <gtest/gtest.h>

#include "data/LocalizationManager.h"
#include "LocaleFixture.h"

namespace vzdia {
namespace {

TEST(LocDialogs, ButtonsHaveNamesKeysAndModalResultsInDialogOrder) {
  struct Case {
    TMsgDlgBtn button;
    const char* name;
    const char* key;
    int result;
  };
  const Case cases[] = {
      {TMsgDlgBtn::Yes, "Yes", "MsgDlg_BtnYes", 6},
      {TMsgDlgBtn::No, "No", "MsgDlg_BtnNo", 7},
      {TMsgDlgBtn::OK, "OK", "MsgDlg_BtnOK", 1},
      {TMsgDlgBtn::Cancel, "Cancel", "MsgDlg_BtnCancel", 2},
      {TMsgDlgBtn::Abort, "Abort", "MsgDlg_BtnAbort", 3},
      {TMsgDlgBtn::Retry, "Retry", "MsgDlg_BtnRetry", 4},
      {TMsgDlgBtn::Ignore, "Ignore", "MsgDlg_BtnIgnore", 5},
      {TMsgDlgBtn::All, "All", "MsgDlg_BtnAll", 8},
      {TMsgDlgBtn::NoToAll, "NoToAll", "MsgDlg_BtnNoToAll", 9},
      {TMsgDlgBtn::YesToAll, "YesToAll", "MsgDlg_BtnYesToAll", 10},
      {TMsgDlgBtn::Help, "Help", "MsgDlg_BtnHelp", 0},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(ButtonName(c.button), c.name);
    EXPECT_STREQ(ButtonCaptionKey(c.button), c.key);
    EXPECT_EQ(ModalResult(c.button), c.result) << c.name;
  }
  TMsgDlgButtons set{TMsgDlgBtn::Help, TMsgDlgBtn::Cancel, TMsgDlgBtn::Yes};
  // InOrder ignores the order the set was filled in and returns the buttons in the order of the
  // table above, so Help, Cancel, Yes comes back as Yes, Cancel, Help.
  EXPECT_EQ(set.InOrder(),
            (std::vector<TMsgDlgBtn>{TMsgDlgBtn::Yes, TMsgDlgBtn::Cancel, TMsgDlgBtn::Help}));
}

TEST(LocDialogs, DefaultAndEscapeButtons) {
  struct Case {
    TMsgDlgButtons buttons;
    TMsgDlgBtn defaultButton, escapeButton;
  };
  // In these cases Cancel takes escape wherever it is in the set, and a lone OK is both default
  // and escape. Abort/Retry/Ignore defaults to Retry while escape reports OK, a button not in the
  // set.
  const Case cases[] = {
      {{TMsgDlgBtn::Yes, TMsgDlgBtn::No, TMsgDlgBtn::Cancel}, TMsgDlgBtn::Yes, TMsgDlgBtn::Cancel},
      {{TMsgDlgBtn::OK}, TMsgDlgBtn::OK, TMsgDlgBtn::OK},
      {{TMsgDlgBtn::OK, TMsgDlgBtn::Cancel}, TMsgDlgBtn::OK, TMsgDlgBtn::Cancel},
      {{TMsgDlgBtn::Yes, TMsgDlgBtn::No}, TMsgDlgBtn::Yes, TMsgDlgBtn::No},
      {{TMsgDlgBtn::Abort, TMsgDlgBtn::Retry, TMsgDlgBtn::Ignore},
       TMsgDlgBtn::Retry,
       TMsgDlgBtn::OK},
  };
  for (const auto& c : cases) {
    // Bits() prints the set so a failing case can be told apart.
    EXPECT_EQ(DefaultButton(c.buttons), c.defaultButton) << c.buttons.Bits();
    EXPECT_EQ(EscapeButton(c.buttons), c.escapeButton) << c.buttons.Bits();
  }
}

TEST(LocDialogs, ClipboardTextOfAConfirmationInGerman) {
  test::TLocaleFixture db;
  TLocalizationManager loc;
  loc.Open(db.Path(), test::TLocaleFixture::kKey);
  loc.SetLocale("DE", "DE");
  // The fixture translates only MsgDlg_Warning; the other keys show as themselves.
  EXPECT_EQ(DialogCaption(loc, TMsgDlgType::Warning, "App"), "Größe");
  EXPECT_EQ(DialogCaption(loc, TMsgDlgType::Custom, "App"), "App");
  // The captions come back in dialog order, not argument order, and since the fixture has no
  // button texts each caption is its key.
  auto captions = ButtonCaptions(loc, {TMsgDlgBtn::Cancel, TMsgDlgBtn::Yes, TMsgDlgBtn::No});
  EXPECT_EQ(captions,
            (std::vector<std::string>{"MsgDlg_BtnYes", "MsgDlg_BtnNo", "MsgDlg_BtnCancel"}));

  const std::string dashes(27, '-');
  // The 27-dash rules frame caption, message and buttons. The '&' markers are dropped and each
  // button caption is followed by three spaces.
  EXPECT_EQ(DialogClipboardText("Bestätigen", "Speichern?", {"&Ja", "&Nein", "Abbrechen"}),
            dashes + "\nBestätigen\n" + dashes + "\nSpeichern?\n" + dashes +
                "\nJa   Nein   Abbrechen   \n" + dashes + "\n");
}

}  // namespace
}  // namespace vzdia
