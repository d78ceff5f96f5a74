// The ZPL page's reader and writer. By the emulation pages' key rule the
// prefixes are 32-byte text fields and the print width is written by key but
// not read (the edit is emptied); otherwise all four go by their text keys.
#include "config_pages/ZplPage.h"

#include <array>

#include "config_pages/LengthFields.h"
#include "config_pages/PageTexts.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

// One special character of the page: its edit, caption, tick box and both ways to address it. The
// reader and the writer walk the same rows, so a new row is both read and written, and also adds
// one slot to the read tally.
struct PrefixRow {
  EditField ZplPageState::*edit;
  const char* label;
  const char* flag;
  const QByteArray* textKey;
  std::uint16_t key;
};

const std::array<PrefixRow, 3>& PrefixRows() {
  static const std::array<PrefixRow, 3> rows{{
      {&ZplPageState::controlPrefix, "lblZControlPrefix", "chkRwFlag_ZplZControlPrefix",
       &printer::CmdName_control_prefix, printer::KeyNo_control_prefix},
      {&ZplPageState::formatPrefix, "lblZFormatPrefix", "chkRwFlag_ZplZFormatPrefix", &printer::CmdName_format_prefix,
       printer::KeyNo_format_prefix},
      {&ZplPageState::delimiter, "lblZDelimiterChar", "chkRwFlag_ZplZDelimiterChar", &printer::CmdName_delimiter_char,
       printer::KeyNo_delimiter_char},
  }};
  return rows;
}

constexpr char kWidthLabel[] = "lblZPrintWidth";
constexpr char kWidthFlag[] = "chkRwFlag_ZplZPrintWidth";
constexpr int kWidthSize = 2;
// The largest value that fits the two bytes of kWidthSize, 65535.
constexpr qint64 kWidthMax = 0xFFFF;

bool WidthOffered(const PageEnv& env) { return !env.Pages().labelWidthSkip; }

void ReadPrintWidth(ZplPageState& s, const PageEnv& env, PageTally& tally) {
  if (!WidthOffered(env)) return;
  if (env.EmulationKeyRule()) {
    // By key the width is not asked for. The old text and the record of its read go together, so
    // no width from an earlier read stays on show, and the slot does not count as failed.
    s.printWidth.text.clear();
    s.printWidth.ForgetRead();
    return;
  }
  const auto dots = GetValue(printer::CmdName_print_width);
  // No answer and an answer that ShowDots cannot show are the same failure for the user.
  if (!dots || !ShowDots(s.printWidth, *dots, env.length)) tally.Fail(kWidthLabel);
}

void ReadPrefix(ZplPageState& s, const PrefixRow& row, const PageEnv& env, PageTally& tally) {
  const auto value = env.EmulationKeyRule() ? GetKeyText(row.key, env.Zone()) : GetValue(*row.textKey);
  // An empty answer fails the row like a missing one, and the edit keeps what it showed before.
  if (!value || value->isEmpty()) {
    tally.Fail(row.label);
    return;
  }
  (s.*row.edit).ShowRead(*value, *value);
}

}  // namespace

bool ReadZplPage(ZplPageState& s, const ZplPageEnv& env, ReadTally& readTally) {
  PageTally tally(readTally, env.labels, env.language.errReadData);
  // For these printers nothing is read, yet the four slots (the width and three prefixes) are
  // still counted, so the tally's total does not depend on the model.
  const bool skip = env.printerList2;
  tally.Count();
  if (!skip) ReadPrintWidth(s, env, tally);
  for (const PrefixRow& row : PrefixRows()) {
    tally.Count();
    if (!skip) ReadPrefix(s, row, env, tally);
  }
  return tally.Ok();
}

void WriteZplPage(const ZplPageState& s, const ZplPageEnv& env, WritePlan& plan) {
  if (env.printerList2) return;
  const bool byKey = env.EmulationKeyRule();
  // The print width is page 2's page width too: the value read and left here
  // does not overwrite one page 2 has just planned.
  const bool widthPlanned = plan.Writes(printer::CmdName_print_width, printer::KeyNo_print_width2);
  // When page 2 has planned a width of its own, an untouched edit here is left out, but one the
  // user has changed is planned as well. Without a width in the plan, a ticked edit goes on to
  // DotsToSend whether touched or not.
  if (WidthOffered(env) && s.flags.IsTicked(QString::fromLatin1(kWidthFlag)) &&
      !(widthPlanned && s.printWidth.Untouched())) {
    const QString label = env.labels.value(QString::fromLatin1(kWidthLabel));
    if (const auto dots = DotsToSend(s.printWidth, plan, label, env.length)) {
      // The range is checked only by key, where the value has to fit two bytes: 65535 is planned,
      // 65536 is refused with the range text.
      if (byKey && (*dots < 0 || *dots > kWidthMax))
        plan.Refuse(label, NumberRangeText(QString::number(*dots), 0, kWidthMax));
      else if (byKey) plan.SetKey(printer::KeyNo_print_width2, kWidthSize, *dots, label, env.Zone());
      else plan.SetVal(printer::CmdName_print_width, QString::number(*dots), label);
    }
  }
  for (const PrefixRow& row : PrefixRows()) {
    const EditField& edit = s.*row.edit;
    // An edit with nothing but spaces is skipped even when ticked, so a prefix cannot be blanked
    // from this page.
    if (!s.flags.IsTicked(QString::fromLatin1(row.flag)) || edit.text.trimmed().isEmpty()) continue;
    const QString label = env.labels.value(QString::fromLatin1(row.label));
    // By key the surrounding spaces are cut off, while the text command takes the edit as it
    // stands: " ^ " goes out as "^" by key and with both spaces by text.
    if (byKey) plan.SetKeyText(row.key, edit.text.trimmed(), label, env.Zone());
    else plan.SetVal(*row.textKey, edit.text, label);
  }
}

}  // namespace config
