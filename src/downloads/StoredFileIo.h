#pragma once
// The stored-file actions on the open current port: which command language an
// action speaks for the current model, reading each list, and sending the
// commands of StoredFileCommands.h. The pages and frames open and close the
// port around these.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "downloads/AutoTemplate.h"
#include "downloads/FontList.h"
#include "downloads/StoredFileCommands.h"

namespace downloads {

// The DPL control bytes in force; the standard set while none is known.
models::DplControlBytes DplBytesInForce();

// The language of the image actions for the current model, command language
// and protocol mode (catalogue lists ImageCmd*Models).
StoredLanguage ImageLanguage();
// Whether ZPL's image list asks for GRF files only.
bool ZplImageListGrfOnly();
// Drains, asks and reads the image list of Language.
StoredList ReadImageList(StoredLanguage language);

// Sends the commands in order. True when every delete among them that the
// protocol confirms was confirmed ("OK"); false as soon as one was not.
bool SendStoredCommands(const QList<StoredCommand>& commands);

// The fonts: DPL for the models of FontCmdDplModels whose language is DPL.
bool FontsUseDpl();
QList<FontRow> ReadFontList(bool developerMode);
// The test job for the current model and language (read again by the caller).
FontTestJob ChooseFontTestJob();

// getval "labels" or "autoform" after a drain, as shown names; Replied tells
// whether the printer answered anything (names or not).
QStringList ReadTemplateList(const QByteArray& kind, const TemplateNameRule& rule, bool* replied = nullptr);
TemplateNameRule CurrentTemplateNameRule();
// The automatic template mode: the binary key 0x01B4 under the key-protocol
// rule, else getval "autoform_switch"; a silent key reads as off.
bool ReadAutoformMode();
// Writes the mode with the unlock and save steps the model asks for. True when
// the write went out.
bool WriteAutoformMode(bool on);

// getval of a comma list ("application", "csv_file"), three reads at most.
QStringList ReadCommaKindList(const QByteArray& kind);

}  // namespace downloads
