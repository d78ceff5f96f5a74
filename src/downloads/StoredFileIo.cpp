/*
 * Carries the stored-file questions and commands over the current printer session. A list read
 * drains old input, sends the request, turns the reply into text or a ListProblem through
 * FromReply, and hands the text to the parser of the language in use. Commands go out one at a
 * time through SendOne, whose result decides whether SendStoredCommands goes on. The selected
 * model and the session's protocol mode steer which language, list form and extra steps are used,
 * so these functions depend on that shared state as it is at the time of the call.
 */
#include "downloads/StoredFileIo.h"

#include "catalog/SelectedModel.h"
#include "program/CommandLanguage.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/ListReplies.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace downloads {

namespace {

// Model and Mode are asked afresh at each call and nothing is kept here, so two calls can see
// different values if the selection changes between them.
catalog::ProfilePtr Model() { return catalog::SelectedProfile(); }
int Mode() { return printer::CurrentSession().ProtocolMode(); }

// How the printer took one command.
enum class Taken { Confirmed, Refused, Unanswered, LineFailed };

// The write of a text-protocol delete or the read of its answer that failed:
// said once. The printer languages' deletes have no answer, and their list is
// read again after them.
Taken LineFailedUnder(const printer::Session& session, const printer::Status& status) {
  printer::ReportFailedQuestion(session, status);
  return Taken::LineFailed;
}

// For a RawLine or a Write, Confirmed means no more than that the command was handed over: no
// status is looked at, and a reply that is read is dropped. Only a TextDo can come back as
// anything else.
Taken SendOne(const StoredCommand& command) {
  printer::Session& session = printer::CurrentSession();
  QString reply;
  switch (command.way) {
    case StoredCommand::Way::RawLine:
      if (command.readReply)
        printer::SendRawReadText(command.text, reply);
      else
        printer::SendRawLine(command.text, reply);
      return Taken::Confirmed;
    case StoredCommand::Way::Write: {
      // The length is taken from the converted bytes, since one character can need more than one
      // byte in the ANSI code page.
      const QByteArray bytes = platform::ToAnsi(command.text);
      printer::PrtLibWriteData(bytes.constData(), static_cast<std::int32_t>(bytes.size()));
      return Taken::Confirmed;
    }
    case StoredCommand::Way::TextDo: break;
  }
  const printer::Status written =
      printer::SendDo(session, command.verb, {command.kind, printer::QuoteValue(platform::ToAnsi(command.value))});
  // A print ends here. A write that is not Ok counts as Unanswered, which stops the rest of the
  // sending.
  if (!command.readReply) return written.Ok() ? Taken::Confirmed : Taken::Unanswered;
  // Only a failed line stops the delete at this point; with another status the answer is still
  // read and decides the outcome.
  if (written.LineFailed()) return LineFailedUnder(session, written);
  const printer::Reply<QString> answer = printer::ReadReplyTextExistReply(session);
  if (answer.status.LineFailed()) return LineFailedUnder(session, answer.status);
  // An answer of "OK" with a line end is confirmed, other text is refused, and an answer of
  // nothing but white space counts as none.
  reply = answer.value.trimmed();
  if (reply.isEmpty()) return Taken::Unanswered;
  return reply.startsWith(QStringLiteral("OK")) ? Taken::Confirmed : Taken::Refused;
}

// The reply as text, or the problem it is.
ListRead<QString> FromReply(const printer::ListReply& reply) {
  switch (reply.status) {
    case printer::ListStatus::Complete: return {platform::FromAnsi(reply.bytes)};
    // Silence is not a problem: the empty text with ListProblem::None shows as an empty list.
    case printer::ListStatus::NoReply: return {};
    case printer::ListStatus::TooLong: return {{}, ListProblem::TooLong};
    case printer::ListStatus::Failed:
      return {{}, ListProblem::LineFailed};
    case printer::ListStatus::Endless:
      break;
  }
  return {{}, ListProblem::NotRead};
}

ListRead<QString> ReadLanguageListReply(const QString& request) { return FromReply(printer::RawListQuery(request)); }

}  // namespace

// NotRead and LineFailed share one text for the user but stay separate values, because LineHeld
// must tell them apart. The caller has to expect null.
const char* ListProblemKey(ListProblem problem) {
  switch (problem) {
    case ListProblem::NotRead:
    case ListProblem::LineFailed:
      return "msgListNotRead";
    case ListProblem::TooLong: return "msgListTooLong";
    case ListProblem::None: break;
  }
  return nullptr;
}

// Does not drain the port itself; ReadImageList, ReadFontList and ReadTemplateList do so before
// they get here.
ListRead<QString> ReadTextListReply(const QByteArray& kind) { return FromReply(printer::GetValList(kind)); }

program::DplControlBytes DplBytesInForce(const program::CommandLanguage& language) {
  const program::DplControlBytes bytes = language.ControlBytes();
  // A zero stx marks the set as unknown. The whole standard set is then taken, so that stx and cr
  // come from the same set.
  return bytes.stx != 0 ? bytes : program::kDplControlSets[0].bytes;
}

StoredLanguage ImageLanguage(const program::CommandLanguage& language) {
  switch (Model()->Files().ImageCommandLanguage(language.Ppl(), Mode())) {
    case catalog::ImageLanguage::Zpl: return StoredLanguage::Zpl;
    case catalog::ImageLanguage::Dpl: return StoredLanguage::Dpl;
    case catalog::ImageLanguage::Tspl: return StoredLanguage::Tspl;
    case catalog::ImageLanguage::Epl: return StoredLanguage::Epl;
    case catalog::ImageLanguage::None: break;
  }
  // A model without an image language for this command language and mode uses the text protocol.
  return StoredLanguage::Text;
}

bool ZplImageListGrfOnly() {
  const catalog::ProfilePtr model = Model();
  // A named model in mode 2 without zplGrfKeepName gets the GRF list; the same model in mode 1
  // gets the list of all files. With no model name the answer is true in each mode.
  return model->Names().model.isEmpty() || (Mode() == 2 && !model->Files().zplGrfKeepName);
}

ListRead<StoredList> ReadImageList(StoredLanguage stored, const program::CommandLanguage& language) {
  // Bytes left from an earlier exchange would otherwise be read as the start of this list.
  printer::DrainPortInput();
  // Both values are fetched once and used for the request and the parsing, which must agree.
  const bool grfOnly = ZplImageListGrfOnly();
  const program::DplControlBytes control = DplBytesInForce(language);
  const ListRead<QString> reply = stored == StoredLanguage::Text
                                      ? ReadTextListReply(printer::CmdName_bitmaps)
                                      : ReadLanguageListReply(ImageListRequest(stored, grfOnly, control));
  // With a problem the text is empty, and each image parser turns empty text into an unparsed list
  // without names, so one return covers both outcomes.
  return {ParseImageList(stored, reply.items, grfOnly, control), reply.problem};
}

// Suppose four text-protocol deletes are answered with OK, a refusal, OK and silence. Then
// confirmed holds 0 and 2, end is NotConfirmed, and a fifth command would not be sent. A refusal
// alone does not stop the loop.
StoredSending SendStoredCommands(const QList<StoredCommand>& commands) {
  StoredSending sending;
  for (qsizetype i = 0; i < commands.size(); ++i) {
    const Taken taken = SendOne(commands[i]);
    if (taken == Taken::LineFailed) {
      // Replaces an earlier NotConfirmed, while the indexes confirmed so far stay in the result.
      sending.end = StoredSent::LineFailed;
      break;
    }
    // Raw lines and writes also come back as Confirmed, so the extra tests keep them out of the
    // list of deletes the printer really answered.
    if (taken == Taken::Confirmed && commands[i].way == StoredCommand::Way::TextDo && commands[i].readReply)
      sending.confirmed << i;
    if (taken != Taken::Confirmed) sending.end = StoredSent::NotConfirmed;
    // A printer that stopped answering gets no more: each command would wait
    // its whole reply time, a long list for minutes with the window frozen.
    if (taken == Taken::Unanswered) break;
  }
  return sending;
}

bool FontsUseDpl(const program::CommandLanguage& language) {
  return Model()->Files().fontsByDpl && language.Ppl() == QStringLiteral("dpl");
}

ListRead<QList<FontRow>> ReadFontList(const program::CommandLanguage& language, bool developerMode) {
  printer::DrainPortInput();
  // The control bytes that frame the request also split the reply. The developer mode plays no
  // part in the DPL list.
  if (FontsUseDpl(language)) {
    const program::DplControlBytes control = DplBytesInForce(language);
    const ListRead<QString> reply = ReadLanguageListReply(DplFontListRequest(control));
    return {ParseDplFontList(reply.items, control.cr), reply.problem};
  }
  const ListRead<QString> reply = ReadTextListReply(printer::CmdName_fonts);
  // The built-in font of developer mode belongs to no list the printer gave.
  if (reply.problem != ListProblem::None) return {{}, reply.problem};
  return {ParseTextFontList(reply.items, Mode(), developerMode)};
}

// The first match wins, so the order is a priority: a TSPL printer whose model sets both
// fontTestTspl and imageCmdTsplByKey gets TsplText.
FontTestJob ChooseFontTestJob(const program::CommandLanguage& language) {
  const bool tspl = language.Ppl() == QStringLiteral("tspl");
  if (FontsUseDpl(language)) return FontTestJob::Dpl;
  const catalog::ProfilePtr model = Model();
  if (model->Files().fontTestTspl && tspl) return FontTestJob::TsplText;
  if (model->Files().imageCmdTsplByKey && tspl) return FontTestJob::TsplLines;
  if (model->Protocol().keyGroupA && tspl) return FontTestJob::ZplAsTspl;
  return FontTestJob::Zpl;
}

ListRead<QStringList> ReadTemplateList(const QByteArray& kind, const TemplateNameRule& rule, bool* replied) {
  printer::DrainPortInput();
  const ListRead<QString> reply = ReadTextListReply(kind);
  // Judged by the raw text, so a reply from which the rule keeps no name still counts as replied,
  // while a list problem does not.
  if (replied != nullptr) *replied = !reply.items.isEmpty();
  return {ParseTemplateList(reply.items, rule), reply.problem};
}

TemplateNameRule CurrentTemplateNameRule() { return TemplateNameRuleFor(Model()->Files(), Mode()); }

std::optional<bool> ReadAutoformMode(std::uint8_t zone) {
  printer::Session& session = printer::CurrentSession();
  if (printer::UseKeyProtocol()) {
    const printer::Reply<QByteArray> reply = printer::GetKey(session, zone, printer::KeyNo_autoform_switch, 1);
    if (printer::ReportIfLineFailed(session, reply.status)) return std::nullopt;
    // The size is tested first because front() must not be called on an empty array; no byte
    // counts as 0.
    return AutoformOnFromKey(reply.value.isEmpty() ? 0 : static_cast<std::uint8_t>(reply.value.front()));
  }
  const printer::Reply<QString> reply = printer::AskValueText(session, printer::CmdName_autoform_switch);
  if (printer::ReportIfLineFailed(session, reply.status)) return std::nullopt;
  return AutoformOnFromText(reply.value);
}

// The order is unlock, set, save, drain. A false result undoes nothing: if the save fails, the new
// value has already been sent.
bool WriteAutoformMode(bool on, std::uint8_t zone) {
  printer::Session& session = printer::CurrentSession();
  const catalog::ProtocolFacts& model = Model()->Protocol();
  // A write the line did not take is said once, and nothing more is sent.
  const auto failed = [&session](const printer::Status& status) {
    if (status.Ok()) return false;
    printer::ReportFailedWrite(session, status);
    return true;
  };
  // The unlock is sent from inside the condition, so it goes out only for zone 0 and only when the
  // model or mode 1 asks for it.
  if (zone == 0 && (model.unlocksParameters || Mode() == 1) &&
      failed(printer::SendDo(session, printer::CmdName_unlock_para)))
    return false;
  const bool key = printer::UseKeyProtocol();
  const QString value = AutoformSwitchValue(on, key);
  // The key form is exactly one byte, 1 or 0; off is a zero byte, not an empty value.
  const printer::Status written =
      key ? printer::SetKey(session, zone, printer::KeyNo_autoform_switch, QByteArray(1, on ? '\1' : '\0'))
          : printer::SendSetValue(session, printer::CmdName_autoform_switch, value.toLatin1(), {.lowerAscii = true});
  if (failed(written)) return false;
  // Unlike the unlock, the save does not depend on the zone.
  if ((model.savesParameterZone || Mode() == 1) && failed(printer::SendDo(session, printer::CmdName_save_param_zone)))
    return false;
  if (model.drainsAfterSave) printer::DrainPortInput();
  return true;
}

ListRead<QStringList> ReadCommaKindList(const QByteArray& kind) {
  const ListRead<QString> reply = ReadTextListReply(kind);
  // A problem comes with empty text, which gives no names, so the list and the problem cannot
  // contradict each other.
  return {ParseCommaList(reply.items), reply.problem};
}

}  // namespace downloads
