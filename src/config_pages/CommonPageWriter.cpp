// The common page's writer: the ticked parameters whose gates pass, in the
// page's write order, as writes of a plan. Combo values go through their value
// list (a choice that maps to no value is not written); a length the user did
// not touch goes back as the dots the printer sent.
#include "config_pages/CommonInterplay.h"
#include "config_pages/CommonPage.h"
#include "config_pages/CommonRows.h"
#include "config_pages/ListFields.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"

namespace config {

void WritePrintMode(const CommonPageState& s, const CommonPageEnv& env, WritePlan& plan, const QString& label);
void WriteBuzzer(const CommonPageState& s, const PageEnv& env, WritePlan& plan, const QString& label);

namespace {

using valuelists::ValueList;

class RowWriter {
 public:
  RowWriter(const CommonPageState& s, const CommonPageEnv& env, WritePlan& plan) : s_(s), env_(env), plan_(plan) {}

  QString Label(const ParamRow& row) const { return env_.Label(QString::fromLatin1(row.label)); }
  bool Ticked(const ParamRow& row) const {
    return row.flag == nullptr || s_.flags.IsTicked(QString::fromLatin1(row.flag));
  }
  void Token(const ParamRow& row, const QString& token) { WriteRowToken(plan_, row, token, Label(row), env_); }
  void List(const ParamRow& row, const ComboField& combo, const ValueList& list) {
    if (!Ticked(row)) return;
    if (const auto value = ListValue(combo, list)) Token(row, *value);
  }
  // An edit's trimmed text (nothing when empty), converted from the display unit for lengths.
  void Edit(const ParamRow& row, const EditField& edit, bool isLength) {
    if (!Ticked(row)) return;
    const QString text = edit.text.trimmed();
    if (text.isEmpty()) return;
    QString value = text;
    if (edit.Untouched()) value = *edit.readRaw;
    else if (isLength && !BbB(text, value, env_.length)) {
      plan_.Refuse(Label(row), NotWholeNumberText(text));
      return;
    }
    Token(row, value);
  }

  const CommonPageState& s_;
  const CommonPageEnv& env_;
  WritePlan& plan_;
};

void WriteMediaActions(RowWriter& w) {
  const CommonPageState& s = w.s_;
  if (!w.env_.KeyRule()) {
    w.List(rows::MediaPowerUp, s.mediaPowerUp, w.env_.mediaPowerUpList);
    w.List(rows::HeadClose, s.headClose, w.env_.headCloseList);
    return;
  }
  const auto paper = ListValue(s.paperSensor, w.env_.paperSensorList);
  if (!paper) return;
  w.List(rows::MediaPowerUp, s.mediaPowerUp, w.env_.mediaPowerUpList);
  if (*paper != u"0") w.List(rows::HeadClose, s.headClose, w.env_.headCloseList);
}

void WriteProtocol(RowWriter& w) {
  const CommonPageState& s = w.s_;
  if (!w.Ticked(rows::Protocol)) return;
  if (UsesKey(rows::Protocol, w.env_)) {
    w.List(rows::Protocol, s.protocol, w.env_.pplList);
    return;
  }
  QString name = s.protocol.Text();
  if (name.isEmpty()) return;
  if (!w.env_.Pages().protocolNamesAsPrinted) name = MapProtocolNameBack(name);
  w.Token(rows::Protocol, name);
}

void WriteSpeed(RowWriter& w) {
  if (w.Ticked(rows::Speed) && w.s_.speed.index >= 0) w.Token(rows::Speed, w.s_.speed.Text());
}

void WriteHeatAdj(RowWriter& w) {
  if (w.env_.Pages().noHeatAdj || !w.Ticked(rows::HeatAdj)) return;
  const QString text = w.s_.heatAdj.Text().trimmed();
  if (!text.isEmpty()) w.Token(rows::HeatAdj, text);
}

void WritePaperSensor(RowWriter& w) {
  const CommonPageState& s = w.s_;
  const bool skip = !w.env_.KeyRule() && w.env_.Pages().cutterKindText && s.mediaPowerUp.index == 1 &&
                    s.paperSensor.index == 0;
  if (!skip) w.List(rows::PaperSensor, s.paperSensor, w.env_.paperSensorList);
}

void WriteMileageRows(RowWriter& w) {
  if (!w.env_.Pages().mileage || !w.env_.agentMode) return;
  w.List(rows::MileageSwitch, w.s_.mileageSwitch, w.env_.mileageSwitchList);
}

}  // namespace

void WriteCommonPage(const CommonPageState& s, const CommonPageEnv& env, WritePlan& plan) {
  const catalog::PageFacts& model = env.Pages();
  if (model.noCommonPage) return;
  RowWriter w(s, env, plan);
  w.List(rows::Ribbon, s.ribbon, env.ribbonList);
  if (w.Ticked(rows::PrintMode)) WritePrintMode(s, env, plan, w.Label(rows::PrintMode));
  if (env.KeyRule() || !model.maxLengthNotWrittenByText) w.Edit(rows::MaxLength, s.maxLength, true);
  if (!model.tearOffHidden && !model.tearOffNotWritten) w.Edit(rows::TearOff, s.tearOff, model.tearOffInDots);
  WriteMediaActions(w);
  WriteProtocol(w);
  WriteSpeed(w);
  w.Edit(rows::Density, s.density, false);
  if (model.ReprintOffered()) w.List(rows::ReprintAfterError, s.reprintAfterError, env.reprintAfterErrorList);
  WriteMileageRows(w);
  WriteHeatAdj(w);
  WritePaperSensor(w);
  w.List(rows::SensorSelect, s.sensorSelect, env.sensorSelectList);
  if (model.buzzerWrite && w.Ticked(rows::Buzzer)) WriteBuzzer(s, env, plan, w.Label(rows::Buzzer));
  if (model.mileage && env.agentMode) w.Edit(rows::AuthorizationCount, s.authorizationCount, false);
}

}  // namespace config
