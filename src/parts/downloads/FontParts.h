#pragma once
// The font pages' parts of the main window and the font dialogs' openers.
namespace downloads {

// Registers the choice at the top of "pnlFont" and as the rules' FontMemoryItem routine.
void RegisterFontMemoryChoice();

// Registers the font-library frame with "pnlInnerFont" for the next main window.
void RegisterFontLibPart();

// The openers of the main window's menu items: "TfrmDownPaperRollKey" (with
// the mode) and "TfrmDownFonts".
void RegisterFontFileDialogOpeners();

}  // namespace downloads
