#pragma once
// A page of the interface pages or page 2 against the model's simulated
// printer, the port open: its state and environment as the page widget would
// hold them (labels named after their controls), a read into a fresh tally,
// and the frames a write puts on the wire.
#include <functional>
#include <memory>
#include <utility>

#include "ConfigWorld.h"
#include "config_pages/PageFields.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "program/ProgramListContext.h"
#include "program/SettingsStore.h"
#include "program/value_lists/ValueList.h"
#include "printer_io/TextCommands.h"

template <typename State, typename Env>
class InterfaceWorld : public ConfigWorld {
 protected:
  using ApplyFn = void (*)(State&, const Env&);
  using ListsEnvFn = Env (*)(const valuelists::ValueListContext&, const config::PageEnv&);
  using CodesEnvFn = Env (*)(const valuelists::ValueListContext&, const config::PageEnv&, const valuelists::ValueList&);

  // The model's printer with the port open, the page's lists loaded: a page
  // without lists of its own, one whose lists follow the model, and page 2
  // with its customer codes.
  void StartPage(const QString& model, Env (*modelEnv)(), ApplyFn apply, const QStringList& args = {}) {
    Begin(model, [modelEnv] { return modelEnv(); }, apply, args);
  }
  void StartPage(const QString& model, ListsEnvFn modelEnv, ApplyFn apply, const QStringList& args = {}) {
    Begin(model, [modelEnv] { return modelEnv(program::ProgramListContext(), Facts()); }, apply, args);
  }
  void StartPage(const QString& model, CodesEnvFn modelEnv, ApplyFn apply, const QStringList& args = {}) {
    const auto build = [modelEnv] {
      return modelEnv(program::ProgramListContext(), Facts(),
                      core::Context().Get<program::SettingsStore>().ReadNumberCodeLines());
    };
    Begin(model, build, apply, args);
  }

  // The environment as a read or write takes it: lists of the current
  // protocol, the facts of that moment, each label captioned with its own name.
  Env TakeEnv() const {
    Env e = config::WithFacts(modelEnv_(), Facts());
    for (const char* label : kLabels) e.labels.insert(QString::fromLatin1(label), QString::fromLatin1(label));
    return e;
  }

  template <typename Read>
  bool ReadWith(Read read) {
    tally = std::make_unique<config::ReadTally>();
    env = TakeEnv();
    return read(state, env, *tally);
  }

  // The plan's frames; the plan must hold no refusal.
  template <typename Write>
  QStringList WriteWith(Write write) {
    config::WritePlan plan;
    write(state, TakeEnv(), plan);
    EXPECT_EQ(plan.Refusals(), QStringList());
    TakeFrames();
    EXPECT_EQ(config::SendPlan(plan), QStringList());
    return Describe(TakeFrames());
  }

  // The refusals of a write (nothing is sent).
  template <typename Write>
  QStringList RefusalsOf(Write write) {
    config::WritePlan plan;
    write(state, TakeEnv(), plan);
    return plan.Refusals();
  }

  void Key(std::uint16_t key, const QByteArray& hexValue) { sim->Printer().SetKey(key, QByteArray::fromHex(hexValue)); }
  void Text(const QByteArray& key, const QByteArray& value) { sim->Printer().SetText(key, value); }
  // The 32-byte text field of a text, as the printer keeps it.
  static QByteArray Field(const QByteArray& text) { return text.leftJustified(32, '\0', true); }
  static QString FieldHex(const QByteArray& text) { return QString::fromLatin1(Field(text).toHex().toUpper()); }

  static QStringList Texts(const auto& edits) {
    QStringList texts;
    for (const config::EditField& e : edits) texts << e.text;
    return texts;
  }
  static void Type(auto& edits, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) {
      edits[static_cast<std::size_t>(i)].text = texts[i];
      edits[static_cast<std::size_t>(i)].userEdited = true;
    }
  }

  State state;
  Env env;
  std::unique_ptr<config::ReadTally> tally;

 private:
  static constexpr const char* kLabels[] = {
      "lblBaudRate", "lblDataBits", "lblParity", "lblFlowControl", "Label16", "lblBtSwitch", "lblBTName",
      "lblBtSimplePairing", "lblBTPWD", "lblBluetoothMultiCnnection", "lblNetSwitch", "lblDHCP", "lblIP", "lblSub",
      "lblGate", "lblDNS", "lblIPMAC", "lblPort", "lblIPv6", "lbV6SubnetLen", "lblV6Gateway", "lblWSwitch",
      "lblWDHCP", "lblWName", "lblWPWD", "Label10", "lblWIP", "lblWSN", "lblWGate", "lblWifiAP_PwdNeeded",
      "lblSecretType", "lblAcrossNet", "lblPrintMode", "lblRiband", "lblDetectionSwitch", "lblQRCodeVersion",
      "lblCutterRetreat", "lblPositioningMode", "lblLabelSwitch", "lblCustomerCode", "lbl2Density", "lblDetectNumber",
      "lblRFIDMilleage", "lbl2PaperHeight", "lbl2BuzzerVolume", "lblRepeatLastLabel", "lblRotation", "lblConnectType",
      "lblQRCodeYOffset", "lblBlackMarkDetectDepth", "lblLabelDetectDepth", "lbl2HorizontalOffset",
      "lbl2VerticalOffset", "lbl2PageWidth", "lbl2PreGapHeight", "lbl2PrePaperHeight", "lbl2HeatTime",
      "lbl_sensor_gear", "lbl_learn_threshold_level", "lblZPrintWidth", "lblZControlPrefix", "lblZFormatPrefix",
      "lblZDelimiterChar", "lblDLabelWidth", "lblDControlCodes"};
  void Begin(const QString& model, std::function<Env()> modelEnv, ApplyFn apply, const QStringList& args) {
    Start(model, args);
    ASSERT_TRUE(printer::OpenCurrentPort());
    modelEnv_ = std::move(modelEnv);
    state = {};
    env = TakeEnv();
    if (apply != nullptr) apply(state, env);
  }

  std::function<Env()> modelEnv_;
};
