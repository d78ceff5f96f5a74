/*
 * Offers the font pages' parts and the font dialogs' openers as separate registrations, so a
 * caller can pick the ones it needs. Both openers show the same dialog class, told apart by its
 * Kind.
 */
#include "parts/downloads/FontParts.h"

#include "downloads/ui/FontFileDialog.h"
#include "downloads/ui/FontFileFrame.h"
#include "downloads/ui/FontLibFrame.h"
#include "downloads/ui/FontMemoryChoice.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/WindowParts.h"
#include "platform/ui/ModalRunner.h"

namespace downloads {

void RegisterFontMemoryChoice() {
  mainwindow::RegisterWindowPart(QStringLiteral("pnlFont"), [](mainwindow::MainWindow& window) -> QWidget* {
    auto* choice = new FontMemoryChoice();
    // The rule builder keeps a plain pointer to the choice, so it must not run once that widget
    // has been deleted.
    window.SetRuleBuilder(mainwindow::Builder::FontMemoryItem, [choice] { choice->SelectFontMemoryItem(); });
    return choice;
  });
}

void RegisterFontLibPart() {
  mainwindow::RegisterWindowPart(QStringLiteral("pnlInnerFont"),
                                 [](mainwindow::MainWindow&) { return new FontLibFrame(); });
}

void RegisterFontFileDialogOpeners() {
  mainwindow::DialogOpeners& openers = mainwindow::Openers();
  openers.Register(QStringLiteral("TfrmDownPaperRollKey"), [](QWidget* owner, int mode) {
    FontFileDialog dialog(FontFileFrame::Kind::KeyAndFont, owner);
    // The mode is set before the dialog runs, because ExecModal returns only when the dialog is
    // finished. The fonts opener below ignores its mode argument.
    dialog.SetMode(mode);
    platform::ui::ExecModal(dialog);
    return true;
  });
  openers.Register(QStringLiteral("TfrmDownFonts"), [](QWidget* owner, int) {
    FontFileDialog dialog(FontFileFrame::Kind::Fonts, owner);
    platform::ui::ExecModal(dialog);
    return true;
  });
}

}  // namespace downloads
