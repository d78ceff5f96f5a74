#pragma once
// The language texts shown by this layer's error boxes ("_Err_OpenPort",
// "Lang_Word_ClosePortFail", "_MSG_Title_Error", ...): the shared texts of
// core::SharedTexts; before it exists (or for a key it lacks) the message texts of
// core::CurrentLanguage answer for the keys they hold and any other key answers as
// itself, so a box is never blank. A lookup installed here (tests) goes first.
#include <QString>
#include <functional>

using SharedTextLookup = std::function<QString(const QString& key)>;
void SetSharedTextLookup(SharedTextLookup lookup);
QString PrinterIoText(const QString& key);

// The standard error box (error icon) through the dialog facade, which shows
// it on the GUI thread whichever thread asks.
void ShowPrinterIoError(const QString& title, const QString& text);
