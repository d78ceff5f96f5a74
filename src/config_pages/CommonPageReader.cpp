// The common page's reader: every parameter in the page's order, each counted,
// each failure noted, every value shown in its control. A printer value that
// no item of a list matches leaves its combo showing it as unknown.
#include "config_pages/CommonInterplay.h"
#include "config_pages/CommonPage.h"
#include "config_pages/CommonRows.h"
#include "config_pages/LangTexts.h"
#include "config_pages/ListFields.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "core/ValueKeywords.h"

namespace config {

bool ReadPrintMode(CommonPageState& s, const CommonPageEnv& env);
bool ReadBuzzer(CommonPageState& s, const PageEnv& env);

namespace {

using valuelists::ValueList;

// Counts the parameter and reads it; a failure is noted and answers nothing.
class RowReader {
 public:
  RowReader(const CommonPageEnv& env, ReadTally& tally, bool& ok) : env_(env), tally_(tally), ok_(ok) {}

  // A slot counted whether or not it is read.
  void Count() { tally_.CountParam(); }
  std::optional<QString> Read(const ParamRow& row) {
    Count();
    return ReadCounted(row);
  }
  std::optional<QString> ReadCounted(const ParamRow& row) {
    const auto token = ReadRowToken(row, env_);
    if (!token) Fail(row);
    return token;
  }
  const CommonPageEnv& Env() const { return env_; }
  void Fail(const ParamRow& row) {
    tally_.AddError(env_.Label(QString::fromLatin1(row.label)), env_.language.errReadData);
    ok_ = false;
  }

 private:
  const CommonPageEnv& env_;
  ReadTally& tally_;
  bool& ok_;
};

// Shows a number as an edit's text, through the length conversion when asked.
bool ShowNumber(EditField& edit, const QString& token, bool isLength, const LengthFormat& length) {
  QString shown = edit.text;
  if (isLength && !CcC(token, shown, length)) return false;
  if (!isLength) {
    bool number = false;
    token.toLongLong(&number);
    if (!number) return false;
    shown = token;
  }
  edit.ShowRead(token, shown);
  return true;
}

void ReadRibbon(CommonPageState& s, const CommonPageEnv& env, RowReader& reader) {
  const auto token = reader.Read(rows::Ribbon);
  if (!token) return;
  QString word = *token;
  if (UsesKey(rows::Ribbon, env)) word = *token == u"0" ? core::kOffText : core::kOnText;
  const int index = static_cast<int>(QStringList{core::kOnText, core::kOffText}.indexOf(word));
  if (index >= 0 && index < s.ribbon.items.size()) s.ribbon.Select(index);
  else s.ribbon.MarkUnknown(word);
}

void ReadLength(EditField& edit, const ParamRow& row, bool isLength, RowReader& reader, bool counted = false) {
  const auto token = counted ? reader.ReadCounted(row) : reader.Read(row);
  if (token && ShowNumber(edit, *token, isLength, reader.Env().length)) return;
  // What an earlier read (maybe of another printer) got is not this printer's:
  // the text shown goes back, converted for the model in use.
  edit.ForgetRead();
  if (token) reader.Fail(row);
}

void ReadListRow(ComboField& combo, const ParamRow& row, const ValueList& list, RowReader& reader) {
  if (const auto token = reader.Read(row)) ShowListValue(combo, *token, list);
}

void ReadProtocol(CommonPageState& s, const CommonPageEnv& env, RowReader& reader) {
  const auto token = reader.Read(rows::Protocol);
  if (!token) {
    // The list's first item, chosen by the model's rules, is not the printer's
    // language: like any combo whose value is not known, it is not written back.
    s.protocol.Select(-1);
    return;
  }
  int found = 0;
  QString caption;
  valuelists::ValueToCaption(*token, &env.pplList, found, 1, caption);
  QString shown = found == 1 ? caption : *token;
  if (!env.Pages().protocolNamesAsPrinted) shown = MapProtocolName(shown);
  if (!s.protocol.SelectText(shown)) s.protocol.MarkUnknown(*token);
  ProtocolChanged(s, env);
}

void ReadSpeed(CommonPageState& s, RowReader& reader) {
  const auto token = reader.Read(rows::Speed);
  if (token && !s.speed.SelectTextIgnoreCase(*token)) s.speed.MarkUnknown(*token);
}

void ReadPaperSensor(CommonPageState& s, const CommonPageEnv& env, RowReader& reader) {
  const auto token = reader.Read(rows::PaperSensor);
  if (!token) return;
  ShowListValue(s.paperSensor, *token, env.paperSensorList);
  s.paperSensorUserChange = false;
  PaperSensorChanged(s, env);
  s.paperSensorUserChange = true;
}

// Rows 13 to 16 are counted whether or not their gate lets them be read.
void ReadGatedRows(CommonPageState& s, const CommonPageEnv& env, RowReader& reader) {
  const catalog::PageFacts& model = env.Pages();
  reader.Count();
  if (model.ReprintOffered()) {
    if (const auto token = reader.ReadCounted(rows::ReprintAfterError))
      ShowListValue(s.reprintAfterError, *token, env.reprintAfterErrorList);
  }
  reader.Count();
  if (model.mileage && env.agentMode) {
    if (const auto token = reader.ReadCounted(rows::MileageSwitch))
      ShowListValue(s.mileageSwitch, *token, env.mileageSwitchList);
  }
  reader.Count();
  if (!model.noHeatAdj) {
    const auto token = reader.ReadCounted(rows::HeatAdj);
    if (token && !s.heatAdj.SelectTextIgnoreCase(*token)) {
      s.heatAdj.MarkUnknown(*token);
      if (env.debugMode) ShowRejectedHeatAdj(*token, env);
    }
  }
  reader.Count();
  if (model.mileage) ReadLength(s.authorizationCount, rows::AuthorizationCount, false, reader, true);
}

}  // namespace

void ShowRejectedHeatAdj(const QString& value, const PageEnv& env) { env.Tell(core::Notice::ErrorLiteral(value)); }

bool ReadCommonPage(CommonPageState& s, const CommonPageEnv& env, ReadTally& tally) {
  bool ok = true;
  RowReader reader(env, tally, ok);
  const catalog::PageFacts& model = env.Pages();
  ReadRibbon(s, env, reader);
  reader.Count();
  if (!ReadPrintMode(s, env)) reader.Fail(rows::PrintMode);
  ReadLength(s.maxLength, rows::MaxLength, true, reader);
  if (!model.tearOffHidden) ReadLength(s.tearOff, rows::TearOff, model.tearOffInDots, reader);
  ReadListRow(s.sensorSelect, rows::SensorSelect, env.sensorSelectList, reader);
  ReadListRow(s.mediaPowerUp, rows::MediaPowerUp, env.mediaPowerUpList, reader);
  ReadListRow(s.headClose, rows::HeadClose, env.headCloseList, reader);
  ReadProtocol(s, env, reader);
  if (model.buzzerRead) {
    reader.Count();
    if (!ReadBuzzer(s, env)) reader.Fail(rows::Buzzer);
  }
  ReadSpeed(s, reader);
  ReadLength(s.density, rows::Density, false, reader);
  ReadPaperSensor(s, env, reader);
  ReadGatedRows(s, env, reader);
  return ok;
}

}  // namespace config
