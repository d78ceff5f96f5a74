// The DPL page's reader and writer. The set goes by key 0x145 in protocol mode
// 1 (the writer also by the emulation pages' key rule, sending a word as the
// number its set has), else by "control_codes"; the label width only by the
// text protocol.
#include "config_pages/DplPage.h"

#include "config_pages/LengthFields.h"
#include "config_pages/ListFields.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "core/DebugLog.h"
#include "program/CommandLanguage.h"
#include "program/value_lists/CommandLanguageLists.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

constexpr char kSetLabel[] = "lblDControlCodes";
constexpr char kSetFlag[] = "chkRwFlag_DplDControlCodes";
constexpr char kWidthLabel[] = "lblDLabelWidth";
constexpr char kWidthFlag[] = "chkRwFlag_DplDLabelWidth";
const QString kUserSetWord = QStringLiteral("custom");
const QString kUserSetNumber = QStringLiteral("4");
constexpr int kByteMax = 0xFF;

bool WidthOffered(const PageEnv& env) { return !env.Pages().labelWidthSkip; }

// A failure that counts: outside debug mode, noted under its label.
void Fail(PageTally& tally, const char* label, const PageEnv& env) {
  core::WriteDebugLog(QStringLiteral("DPL page: %1 not read").arg(QLatin1String(label)));
  if (!env.debugMode) tally.Fail(label);
}

void ReadLabelWidth(DplPageState& s, const DplPageEnv& env, PageTally& tally) {
  tally.Count();
  if (env.printerList2 || !WidthOffered(env) || env.ModeOne()) return;
  const auto dots = GetValue(printer::CmdName_label_width);
  if (!dots || !ShowDots(s.labelWidth, *dots, env.length)) Fail(tally, kWidthLabel, env);
}

void ReadControlSet(DplPageState& s, const DplPageEnv& env, PageTally& tally) {
  tally.Count();
  if (env.printerList2) return;
  std::optional<QString> value;
  if (env.ModeOne()) {
    // A key read that fails leaves the set unknown and is no failure.
    if (const auto number = GetKeyNumber(printer::KeyNo_control_codes, 1, env.Zone()))
      value = QString::number(*number);
  } else {
    value = GetValue(printer::CmdName_control_codes);
    if (!value) Fail(tally, kSetLabel, env);
  }
  if (value) ShowListValue(s.controlCodes, *value, s.controlCodeList);
}

// The set's number for the key: a number as it is, a set's word as its number.
std::optional<qint64> SetNumber(const QString& value) {
  bool number = false;
  const int n = value.toInt(&number);
  if (number) return n >= 0 && n <= kByteMax ? std::optional<qint64>(n) : std::nullopt;
  if (value == kUserSetWord) return kUserSetNumber.toInt();
  if (const program::DplControlSetRow* row = program::FindDplControlSet(value)) return row->number;
  return std::nullopt;
}

void WriteControlSet(const DplPageState& s, const DplPageEnv& env, WritePlan& plan) {
  if (!s.flags.IsTicked(QString::fromLatin1(kSetFlag)) || env.printerList2) return;
  const auto value = ListValue(s.controlCodes, s.controlCodeList);
  if (!value) return;
  const QString label = env.labels.value(QString::fromLatin1(kSetLabel));
  if (!env.EmulationKeyRule()) {
    plan.SetVal(printer::CmdName_control_codes, *value, label);
    return;
  }
  if (const auto number = SetNumber(*value)) plan.SetKey(printer::KeyNo_control_codes, 1, *number, label, env.Zone());
  else plan.NotSent(label);
}

void WriteLabelWidth(const DplPageState& s, const DplPageEnv& env, WritePlan& plan) {
  if (!s.flags.IsTicked(QString::fromLatin1(kWidthFlag)) || !WidthOffered(env) || env.printerList2 ||
      env.EmulationKeyRule())
    return;
  const QString label = env.labels.value(QString::fromLatin1(kWidthLabel));
  if (const auto dots = DotsToSend(s.labelWidth, plan, label, env.length))
    plan.SetVal(printer::CmdName_label_width, QString::number(*dots), label);
}

}  // namespace

valuelists::ValueList DplControlCodeList(const valuelists::ValueListContext& lists) {
  valuelists::ValueList list;
  valuelists::BuildDplControlCodesList(lists, &list);
  return list;
}

void ApplyDplModelList(DplPageState& s, const valuelists::ValueListContext& lists) {
  s.controlCodeList = DplControlCodeList(lists);
  s.controlCodes.items = valuelists::ListCaptions(s.controlCodeList);
  s.controlCodes.Select(-1);
}

bool IsUserDefinedSet(const DplPageState& s, const PageEnv& env) {
  const auto value = ListValue(s.controlCodes, s.controlCodeList);
  if (!value) return false;
  return *value == kUserSetWord || (*value == kUserSetNumber && env.Pages().dplUserSetNumber);
}

DplRowsShown DplRowsFor(const DplPageState& s, const PageEnv& env) {
  const catalog::PageFacts& model = env.Pages();
  DplRowsShown shown;
  shown.userCodes = IsUserDefinedSet(s, env);
  shown.labelWidth = env.protocolMode == 2 && WidthOffered(env);
  shown.offsets = !((env.ModeOne() && model.dplOffsetsHiddenByKey) || model.dplOffsetsHidden);
  return shown;
}

bool ReadDplPage(DplPageState& s, const DplPageEnv& env, ReadTally& readTally) {
  PageTally tally(readTally, env.labels, env.language.errReadData);
  ReadLabelWidth(s, env, tally);
  ReadControlSet(s, env, tally);
  const bool codesRead = ReadDplUserCodes(s.userCodes, env, readTally);
  tally.Count();  // column offset
  tally.Count();  // row offset
  return tally.Ok() && codesRead;
}

void WriteDplPage(const DplPageState& s, const DplPageEnv& env, WritePlan& plan) {
  if (env.Pages().noDplPage) return;
  WriteControlSet(s, env, plan);
  WriteDplUserCodes(s.userCodes, env, plan);
  WriteLabelWidth(s, env, plan);
}

}  // namespace config
