/*
 * Exchanges the language and the DPL control-code set with the printer by one of two routes: a
 * byte under a key number, or a named text value. The protocol mode and the model's facts choose
 * the route. The write functions open the current port themselves and hold it in a local
 * Connection, while the read functions expect it to be open already. A written value enters
 * CommandLanguage only after the printer has read it back, and from there its signals carry it to
 * the pages.
 */
#include "program/CommandLanguageIo.h"

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/BoxCaptions.h"
#include "core/SharedTexts.h"
#include "program/CommandLanguage.h"
#include "program/ParamValueLists.h"
#include "program/value_lists/ValueList.h"
#include "platform/Clock.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace program {

namespace {

// Time between sending the restart and letting go of the port.
constexpr int kResetPauseMs = 10;
constexpr int kMsgHeight = 113;
constexpr int kMsgWidth = 396;

const catalog::LanguageFacts& Languages(const CommandLanguageEnv& env) { return env.model->Languages(); }
// What the code tables call group two is the flag keyGroupA in the model's protocol facts.
bool KeyGroupTwo(const CommandLanguageEnv& env) { return env.model->Protocol().keyGroupA; }

void SendDo(const QByteArray& name) {
  bool ok = false;
  printer::NumKeySendDoCmd(2, ok, false, name);
}

// Returns nothing when the exchange failed, so a failure is not mistaken for the value 0.
std::optional<std::uint8_t> ReadKeyByte(const CommandLanguageEnv& env, std::uint16_t key) {
  bool ok = false;
  std::uint8_t value = 0;
  printer::NumKeyGetByte(1, ok, false, env.zone, key, value);
  return ok ? std::optional(value) : std::nullopt;
}

// The count is dropped, so callers judge by the text alone.
QString ReadTextValue(const QByteArray& name) {
  int count = 0;
  QString reply;
  printer::GetVal(name, count, reply);
  return reply;
}

// The sized form saying "msgSSC" (and "msgSRP" after a restart), else the write error.
core::Notice Written(bool taken, bool restarted) {
  if (!taken) return core::Notice::Error(QStringLiteral("_Err_WriteData"));
  core::Notice done = core::Notice::Form(QStringLiteral("msgSSC"), kMsgHeight, kMsgWidth);
  if (restarted) done.ThenLiteral(QStringLiteral("\r\n")).Then(QStringLiteral("msgSRP"));
  return done;
}

// The model's language list as it is for the protocol in use now.
valuelists::ValueList PplList(const CommandLanguageEnv& env) {
  valuelists::ValueList list;
  env.lists.BuildPplList(&list);
  return list;
}

// The text path's value: "tspl" goes as "tsc" except to the models that know the name.
QByteArray TextPathValue(const CommandLanguageEnv& env, const QString& ppl) {
  QString value = ppl;
  if (!Languages(env).tsplWordName) value.replace(QStringLiteral("tspl"), QStringLiteral("tsc"));
  return value.toLatin1();
}

bool WriteTextLanguage(const CommandLanguageEnv& env, const QString& comboText) {
  const QString ppl = comboText.toLower();
  const QByteArray value = TextPathValue(env, ppl);
  const bool written = printer::SendSetValLower(printer::CmdName_ppl, value) == 0;
  // Both sides go through PplFromReply, so the two spellings count as equal: if "tsc" was sent, a
  // reply of "TSC" or "tspl" matches. A failed send skips the question.
  const bool taken =
      written && PplFromReply(ReadTextValue(printer::CmdName_ppl)) == PplFromReply(QString::fromLatin1(value));
  // Keeps the program's own name, so the language is "tspl" even when "tsc" went over the line.
  if (taken) env.language.TakeWrittenPpl(ppl);
  if (env.model->Protocol().savesParameterZone)
    printer::SendDoCmd(printer::CmdName_save_param_zone);
  return taken;
}

// The language's code from the model's list; nothing when the caption is not
// in it or its value is no byte.
std::optional<std::uint8_t> KeyCodeOf(const CommandLanguageEnv& env, const QString& comboText, QString* value) {
  // The caption's value is left in *value even when no code is returned, so the caller can quote
  // it in the notice. A value of "300" is a number but exceeds 0xFF and is refused like a text.
  int found = 0;
  const valuelists::ValueList list = PplList(env);
  valuelists::CaptionToValue(comboText, &list, found, *value);
  bool ok = false;
  const int code = value->toInt(&ok);
  if (found == 0 || !ok || code < 0 || code > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(code);
}

}  // namespace

LanguageRead ReadPrinterLanguage(const CommandLanguageEnv& env) {
  CommandLanguage& language = env.language;
  printer::Session& session = printer::CurrentSession();
  if (env.protocolMode == 1 || KeyGroupTwo(env)) {
    // NumKeyGetByte's exchange, with how it went.
    const printer::Reply<QByteArray> reply = printer::GetKey(session, env.zone, printer::KeyNo_ppl, 1);
    // Must come before front(), which needs a byte to be there.
    if (!reply.Ok()) return {false, reply.status};
    const auto code = static_cast<std::uint8_t>(reply.value.front());
    // A code without a name hands the present language back to TakeReadPpl, so PplRead is still
    // emitted but PplChanged is not.
    language.TakeReadPpl(PplFromKeyCode(code, KeyGroupTwo(env)).value_or(language.Ppl()));
    return {true, reply.status};
  }
  if (!Languages(env).languageByName) return {};
  // GetVal's exchange, with how it went: a silent printer's empty reply is its answer.
  const printer::Reply<QString> reply = printer::AskValue(session, printer::CmdName_ppl);
  // Only a failed line stops here. An empty reply goes on and makes the kept language empty.
  if (reply.status.LineFailed()) return {false, reply.status};
  language.TakeReadPpl(PplFromReply(reply.value));
  return {true, reply.status};
}

namespace {

// What writing the language came to; the port is closed by then.
struct LanguageWrite {
  bool sent = false;               // the port opened and the write ended with the reset
  bool taken = false;              // the printer reads back what was written
  bool restarted = false;          // the restart went out
  std::optional<QString> badCode;  // the language's code is no number: nothing was set
};

// The order matters: unlock, set, read back, save, announce, restart. The save must precede the
// restart so that the printer comes back with the stored value, and the port closes when the local
// Connection goes out of scope on return.
LanguageWrite WriteLanguageAtPort(const CommandLanguageEnv& env, const QString& comboText) {
  LanguageWrite write;
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return write;
  CommandLanguage& language = env.language;
  if (env.protocolMode != 1 && !KeyGroupTwo(env)) {
    write.taken = WriteTextLanguage(env, comboText);
  } else {
    if (env.zone == 0) SendDo(printer::CmdName_unlock_para);
    QString value;
    const std::optional<std::uint8_t> code = KeyCodeOf(env, comboText, &value);
    if (!code) {
      write.badCode = value;
      // Leaves before anything is set, saved or restarted, with sent still false.
      return write;
    }
    bool ok = false;
    printer::NumKeySetByte(1, ok, false, env.zone, printer::KeyNo_ppl, *code);
    // A failed read gives an empty optional, which never equals the code sent, so it counts as not
    // taken.
    write.taken = ok && ReadKeyByte(env, printer::KeyNo_ppl) == code;
    if (write.taken) language.TakeWrittenPpl(PplFromKeyCode(*code, KeyGroupTwo(env)).value_or(language.Ppl()));
    SendDo(printer::CmdName_save_param_zone);
  }
  printer::DrainPortInput();
  // Has to stand before the restart, while the port is open and the printer can still answer the
  // slots.
  language.AnnounceWritten(write.taken);
  write.restarted = printer::SendDoCmd(printer::CmdName_reset_printer) == 0;
  platform::Clock().Sleep(kResetPauseMs);
  // Set even when the restart command failed; restarted tells the two cases apart.
  write.sent = true;
  return write;
}

}  // namespace

core::TextLookup CommandLanguageTexts() { return core::CaptionedTexts(core::NoticeTexts(core::Language())); }

core::Outcome WritePrinterLanguage(const CommandLanguageEnv& env, const QString& comboText) {
  const LanguageWrite write = WriteLanguageAtPort(env, comboText);
  // Checked before sent, because a bad code also leaves sent false and would otherwise end without
  // a word.
  if (write.badCode) {
    return core::Outcome::Failed(core::Notice::InfoLiteral(
        QStringLiteral("_MSG_Title_Message"), core::SharedText(QStringLiteral("Lang_Word_BreakDown")) + u' ' +
                                                  core::NotWholeNumberText(*write.badCode) +
                                                  QStringLiteral(" (ERRNO:20200303_100101)")));
  }
  // With the bad code handled above, this is the case where the port did not open.
  if (!write.sent) return core::Outcome::Quiet();
  // A restart that did not go out is not announced: the printer would not come back by itself.
  return {write.taken, Written(write.taken, write.restarted)};
}

void WriteDplControlSet(const CommandLanguageEnv& env, const QString& name, core::Prompts& prompts) {
  const DplControlSetRow* row = FindDplControlSet(name);
  // An unknown name ends here, before the port is opened.
  if (row == nullptr) return;
  const printer::Connection port = printer::ConnectCurrentPort(printer::KeyProtocolOpen);
  if (!port.IsOpen()) return;
  // This flag decides only on the unlock and the save. The route below depends on protocolMode
  // alone, so a model of the key group in another mode gets a text write with the unlock and save
  // around it.
  const bool keyGroup = KeyGroupTwo(env) || env.protocolMode == 1;
  if (keyGroup && env.zone == 0) SendDo(printer::CmdName_unlock_para);
  bool taken = false;
  if (env.protocolMode != 1) {
    const bool written = printer::SendSetValLower(printer::CmdName_control_codes, name.toLatin1()) == 0;
    // The reply may differ in case, but the set is stored under the name passed in, which matches
    // its table row exactly.
    taken = written && ReadTextValue(printer::CmdName_control_codes).compare(name, Qt::CaseInsensitive) == 0;
  } else {
    bool ok = false;
    printer::NumKeySetByte(1, ok, false, env.zone, printer::KeyNo_control_codes, row->number);
    taken = ok && ReadKeyByte(env, printer::KeyNo_control_codes) == row->number;
  }
  if (taken) env.language.SetControlSet(name);
  // The box appears while the port is still open, and the save goes out once Show returns.
  prompts.Show(Written(taken, false));
  if (keyGroup) SendDo(printer::CmdName_save_param_zone);
  printer::DrainPortInput();
}

void ReadDplControlSet(const CommandLanguageEnv& env) {
  CommandLanguage& language = env.language;
  if (language.Ppl() != u"dpl") return;
  if (env.protocolMode == 1 || Languages(env).dplControlByKey) {
    const std::optional<std::uint8_t> number = ReadKeyByte(env, printer::KeyNo_control_codes);
    if (!number) return;
    for (const DplControlSetRow& row : kDplControlSets) {
      // Number 2 gives "alternate-2"; a number such as 3 matches no row, and the set stays as it
      // was.
      if (row.number == *number)
        language.SetControlSet(QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())));
    }
    return;
  }
  if (Languages(env).filesLanguage) language.SetControlSet(ReadTextValue(printer::CmdName_control_codes));
}

printer::Status GetPPl(const CommandLanguageEnv& env) {
  const bool listed = Languages(env).languageByName;
  const printer::Status line = listed ? ReadPrinterLanguage(env).status : printer::Status();
  // Follows the read, so the files page's slots already find the new language in CommandLanguage.
  env.language.AnnounceFilesPage(listed);
  // Any status other than a failed line is replaced by a default one, so callers hear only of line
  // failures.
  return line.LineFailed() ? line : printer::Status();
}

FilesLanguageChoice FilesPageLanguageChoice(const CommandLanguageEnv& env) {
  const QString ppl = env.language.Ppl();
  FilesLanguageChoice choice;
  choice.captions = valuelists::ListCaptions(PplList(env));
  // For "tspl" the caption looked up is "PTSPL" on models with prefixed names and "TSPL" on the
  // others.
  const QString shown = Languages(env).prefixedLanguageNames ? PplKeyFromText(ppl).toUpper() : ppl.toUpper();
  choice.selected = valuelists::FindItemExact(choice.captions, shown);
  return choice;
}

bool FontIdControlsVisible(const CommandLanguageEnv& env) {
  return Languages(env).fontIdControls && env.language.Ppl() == u"dpl";
}

bool ControlCharButtonsVisible(const CommandLanguageEnv& env) {
  return (Languages(env).dplButtons || env.protocolMode == 1) && env.language.Ppl() == u"dpl";
}

}  // namespace program
