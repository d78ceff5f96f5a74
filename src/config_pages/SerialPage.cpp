// The serial page's reader and writer. The reader chooses the key protocol by
// the protocol mode (flow control and stop bits also for KeyProtocolModelsA),
// the writer by the key-protocol rule. Parity goes both ways through its value
// list by key and by its item's word by text, so a caption in any language
// means the same byte or word.
#include "config_pages/SerialPage.h"

#include "config_pages/CommonRows.h"
#include "config_pages/ListFields.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "program/value_lists/InterfaceLists.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

constexpr int kBaudMinBytes = 2;

struct SerialRow {
  const char* label;
  const char* flag;
  QByteArray textKey;
  std::uint16_t key;
  int size;
  // The words the text protocol uses for the items, in their order: the
  // captions may be in the user's language, the printer's words are not.
  const QStringList* textWords = nullptr;
};

const QStringList kParityWords{QStringLiteral("none"), QStringLiteral("odd"), QStringLiteral("even")};

const SerialRow kBaud{"lblBaudRate", "chkRwFlag_CommBaudRate", printer::CmdName_com_baud, printer::KeyNo_com_baud, 4};
const SerialRow kDataBits{"lblDataBits", "chkRwFlag_CommDataBits", printer::CmdName_com_wordlength,
                          printer::KeyNo_com_wordlength, 1};
const SerialRow kParity{"lblParity", "chkRwFlag_CommParity", printer::CmdName_com_parity, printer::KeyNo_com_parity, 1,
                        &kParityWords};
const SerialRow kFlow{"lblFlowControl", "chkRwFlag_CommFlowControl", printer::CmdName_com_flow,
                      printer::KeyNo_com_flow, 1};
const SerialRow kStopBits{"Label16", "chkRwFlag_CommStopBits", printer::CmdName_com_stopbits,
                          printer::KeyNo_com_stopbits, 1};

// Shows a reply: by its caption when it came by key through a list, else as
// the item of that word, or an item's text (ignoring case).
void ShowReply(ComboField& combo, const QString& value, const valuelists::ValueList* list,
               const QStringList* words = nullptr) {
  const int byWord = words != nullptr ? static_cast<int>(words->indexOf(value.toLower())) : -1;
  if (list != nullptr) ShowListValue(combo, value, *list);
  else if (byWord >= 0 && byWord < combo.items.size()) combo.Select(byWord);
  else if (!combo.SelectTextIgnoreCase(value)) combo.MarkUnknown(value);
}

void ReadRow(ComboField& combo, const SerialRow& row, bool byKey, const valuelists::ValueList* list,
             const PageEnv& env, PageTally& tally, TextReader reader = TextReader::GetVal) {
  tally.Count();
  const auto value = ReadKeyOrText(byKey, row.key, row.size, row.textKey, env.Zone(), reader);
  if (!value) {
    tally.Fail(row.label);
    return;
  }
  ShowReply(combo, *value, byKey ? list : nullptr, row.textWords);
}

void ReadBaudRate(SerialPageState& s, const PageEnv& env, PageTally& tally) {
  tally.Count();
  std::optional<QString> value;
  if (env.ModeOne()) {
    // Two bytes of the four are enough: the rest count as zero.
    if (const auto n = GetKeyNumber(kBaud.key, kBaud.size, env.Zone(), false, kBaudMinBytes))
      value = QString::number(*n);
  } else {
    value = ReadText(kBaud.textKey);
  }
  if (!value) tally.Fail(kBaud.label);
  else ShowReply(s.baudRate, *value, nullptr);
}

class SerialWriter {
 public:
  SerialWriter(const SerialPageState& s, const SerialPageEnv& env, WritePlan& plan) : s_(s), env_(env), plan_(plan) {}

  // The combo's text: as a number by key, as it is (lower-cased) by text.
  void Text(const SerialRow& row, const ComboField& combo) {
    const QString text = Take(row, combo);
    if (text.isEmpty()) return;
    if (!env_.KeyRule()) {
      plan_.SetVal(row.textKey, text, Label(row));
      return;
    }
    plan_.SetKeyNumberText(row.key, row.size, text, Label(row), env_.Zone());
  }
  // By key the list value of the caption (nothing when none); by text the
  // item's word, else the caption.
  void Listed(const SerialRow& row, const ComboField& combo, const valuelists::ValueList& list) {
    const QString text = Take(row, combo);
    if (text.isEmpty()) return;
    if (!env_.KeyRule()) {
      const bool hasWord = row.textWords != nullptr && combo.index >= 0 && combo.index < row.textWords->size();
      plan_.SetVal(row.textKey, hasWord ? row.textWords->at(combo.index) : text, Label(row));
      return;
    }
    if (const auto value = KeyValue(row, combo, list))
      plan_.SetKey(row.key, row.size, value->toLongLong(), Label(row), env_.Zone());
  }

 private:
  QString Take(const SerialRow& row, const ComboField& combo) const {
    return s_.flags.IsTicked(QString::fromLatin1(row.flag)) ? combo.Text() : QString();
  }
  // The list value of the caption; for a row with words, whose items keep the
  // list's order whether they are its captions or the words, the item's.
  static std::optional<QString> KeyValue(const SerialRow& row, const ComboField& combo,
                                         const valuelists::ValueList& list) {
    if (const auto value = ListValue(combo, list)) return value;
    if (row.textWords == nullptr || combo.index < 0 || combo.index >= list.size()) return std::nullopt;
    return valuelists::LineToken(list[combo.index]);
  }
  QString Label(const SerialRow& row) const { return env_.labels.value(QString::fromLatin1(row.label)); }

  const SerialPageState& s_;
  const SerialPageEnv& env_;
  WritePlan& plan_;
};

}  // namespace

SerialPageEnv SerialModelEnv(const valuelists::ValueListContext& ctx, const PageEnv& facts) {
  SerialPageEnv env = WithFacts(SerialPageEnv{}, facts);
  valuelists::BuildParityList(ctx, &env.parityList);
  valuelists::BuildFlowControlList(ctx, &env.flowControlList);
  valuelists::BuildStopBitsList(ctx, &env.stopBitsList);
  return env;
}

void ApplySerialModelLists(SerialPageState& s, const SerialPageEnv& env) {
  s.parity.items = valuelists::ListCaptions(env.parityList);
  s.flowControl.items = valuelists::ListCaptions(env.flowControlList);
  s.stopBits.items = valuelists::ListCaptions(env.stopBitsList);
  for (ComboField* combo : {&s.parity, &s.flowControl, &s.stopBits}) combo->Select(-1);
}

bool ReadRs232Page(SerialPageState& s, const SerialPageEnv& env, ReadTally& readTally) {
  if (env.Pages().noSerialPort) return true;
  PageTally tally(readTally, env.labels, env.language.errReadData);
  const bool modeOne = env.ModeOne();
  const bool flowByKey = modeOne || env.InGroupA();
  ReadBaudRate(s, env, tally);
  ReadRow(s.dataBits, kDataBits, modeOne, nullptr, env, tally);
  ReadRow(s.parity, kParity, modeOne, &env.parityList, env, tally);
  ReadRow(s.flowControl, kFlow, flowByKey, &env.flowControlList, env, tally);
  if (!env.printerList2)
    ReadRow(s.stopBits, kStopBits, flowByKey, &env.stopBitsList, env, tally, TextReader::GetValText);
  return tally.Ok();
}

void WriteRs232Page(const SerialPageState& s, const SerialPageEnv& env, WritePlan& plan) {
  if (env.Pages().noDplParams || env.Pages().noSerialPort || env.InGroupA()) return;
  SerialWriter w(s, env, plan);
  w.Text(kBaud, s.baudRate);
  if (!env.Interfaces().serialRows) return;
  w.Text(kDataBits, s.dataBits);
  w.Listed(kParity, s.parity, env.parityList);
  w.Listed(kFlow, s.flowControl, env.flowControlList);
  w.Listed(kStopBits, s.stopBits, env.stopBitsList);
}

}  // namespace config
