#pragma once
// The stored-file actions on the open current port: which command language an
// action speaks for the current model, reading each list (to its end, however
// long: printer_io/ListReplies.h), and sending the commands of
// StoredFileCommands.h. The pages and frames open and close the port around
// these.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "downloads/AutoTemplate.h"
#include "downloads/FontList.h"
#include "downloads/StoredFileCommands.h"

namespace program {
class CommandLanguage;
}

namespace downloads {

// Why a list read shows none of the printer's files: its reply could not be
// read (it never ended or ran on), the line failed under the question (a
// refused write, a failed read, the port gone), or it was too long. None for a
// list read whole, and for no reply at all (an empty list).
enum class ListProblem { None, NotRead, LineFailed, TooLong };
// The language key of the box that says so; null for None.
const char* ListProblemKey(ListProblem problem);
// False when the line failed under the list's question: nothing more is to be asked on it.
inline bool LineHeld(ListProblem problem) { return problem != ListProblem::LineFailed; }

// A list read from the printer: what it holds, or the problem (Items then empty).
template <typename Items>
struct ListRead {
  Items items;
  ListProblem problem = ListProblem::None;
};

// The reply text (ANSI code page) of a text-protocol list, getval Kind.
ListRead<QString> ReadTextListReply(const QByteArray& kind);

// The DPL control bytes of Language in force; the standard set while none is known.
program::DplControlBytes DplBytesInForce(const program::CommandLanguage& language);

// The language of the image actions for the current model, the printer's
// command language and protocol mode, as the model's file facts give it.
StoredLanguage ImageLanguage(const program::CommandLanguage& language);
// Whether ZPL's image list asks for GRF files only.
bool ZplImageListGrfOnly();
// Drains, asks and reads the image list of Stored in the printer's language.
ListRead<StoredList> ReadImageList(StoredLanguage stored, const program::CommandLanguage& language);

// How the printer took a sending of stored-file commands.
enum class StoredSent {
  Confirmed,     // every delete among them that the protocol confirms was confirmed ("OK")
  NotConfirmed,  // one was refused, or its answer never came: the list is read again
  // The line failed under a text-protocol delete (its write, or the read of
  // its answer): said once through the session's error sink, and nothing
  // more is asked.
  LineFailed,
};
struct StoredSending {
  StoredSent end = StoredSent::Confirmed;
  QList<qsizetype> confirmed;  // the indexes of the commands whose delete the printer confirmed
};
// Sends the commands in order. A command that could not be written, or whose
// answer never came, ends the sending there: the printer has stopped
// answering. Prints are not tested.
StoredSending SendStoredCommands(const QList<StoredCommand>& commands);

// The fonts: DPL for the models whose file facts say so, while the language is DPL.
bool FontsUseDpl(const program::CommandLanguage& language);
ListRead<QList<FontRow>> ReadFontList(const program::CommandLanguage& language, bool developerMode);
// The test job for the current model and language (read again by the caller).
FontTestJob ChooseFontTestJob(const program::CommandLanguage& language);

// getval "labels" or "autoform" after a drain, as shown names; Replied tells
// whether the printer answered anything (names or not).
ListRead<QStringList> ReadTemplateList(const QByteArray& kind, const TemplateNameRule& rule, bool* replied = nullptr);
TemplateNameRule CurrentTemplateNameRule();
// The automatic template mode: the binary key 0x01B4 (in the zone of the
// start switches) under the key-protocol rule, else getval "autoform_switch";
// a silent printer reads as off. Nothing when the line failed under the
// question, which the session's error sink is told.
std::optional<bool> ReadAutoformMode(std::uint8_t zone);
// Writes the mode with the unlock and save steps the model asks for. True when
// every write went out; a write the line did not take is said once through
// the session's error sink, and nothing after it is sent.
bool WriteAutoformMode(bool on, std::uint8_t zone);

// getval of a comma list ("application", "csv_file").
ListRead<QStringList> ReadCommaKindList(const QByteArray& kind);

}  // namespace downloads
