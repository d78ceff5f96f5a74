#pragma once
// The language texts shown by this layer's error boxes. The language layer
// installs a lookup of shared texts by key ("_Err_OpenPort",
// "Lang_Word_ClosePortFail", "_MSG_Title_Error", ...). Without one, the message
// globals of core/mdlGlobal.h answer for the keys they hold and any other key
// answers as itself, so a box is never blank.
#include <QString>
#include <functional>

using SharedTextLookup = std::function<QString(const QString& key)>;
void SetSharedTextLookup(SharedTextLookup lookup);
QString PrinterIoText(const QString& key);

// The standard error box (error icon) through the dialog facade, which shows
// it on the GUI thread whichever thread asks.
void ShowPrinterIoError(const QString& title, const QString& text);
