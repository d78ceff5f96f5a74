#pragma once
// The program's side of the downloads' texts and objects, for the widgets that
// make the flows: the current language's texts from the context's shared
// texts, and the record a flow or worker is handed.
#include <QString>

#include "downloads/DownloadEnv.h"
#include "downloads/DownloadTexts.h"

namespace downloads {

// The current language's text of Key (DownloadText); empty before the shared
// texts exist.
QString DownloadText(const QString& key);
// Looks every key up when it is asked, so a language change reaches running flows.
TextLookup DefaultTexts();
// The context's transfer state, pause hook and device object with Texts, and
// prompts that show boxes in those texts.
DownloadEnv ProgramDownloadEnv(TextLookup texts = DefaultTexts());

}  // namespace downloads
