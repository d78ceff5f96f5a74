#pragma once
// The common page's state and environment for the applied model, as the page
// widget would hold them, with the port open on the simulated printer.
#include "ConfigWorld.h"
#include "config_pages/CommonPage.h"
#include "config_pages/ParamIo.h"
#include "printer_io/PrinterCMD.h"

class PageWorld : public ConfigWorld {
 protected:
  void StartPage(const QString& model, const QStringList& args = {}) {
    Start(model, args);
    ASSERT_TRUE(OpenCurrentPort());
    ReloadPage();
  }

  void ReloadPage() {
    state = {};
    state.cutterType.items = {QStringLiteral("Full"), QStringLiteral("Partial")};
    state.buzzer.items = {QStringLiteral("Off"), QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")};
    state.heatAdj.items = {"-3", "-2", "-1", "0", "1", "2", "3"};
    env = config::ModelEnv();
    config::ApplyModelLists(state, env);
    env = config::ModelEnv();
    for (const char* label : {"lblRibbon", "lblZPrintMode", "lblMaximumLen", "lblZTearOff", "lblSensorSelect",
                              "lblZMediaPowerUp", "lblZHeadClose", "lblProtocol", "Label14", "lblSpeed", "lblDensity",
                              "lblPaperSensor", "lblReprintAfterError", "lblMilleageSwitch", "Label19",
                              "lblAuthorizationCount"})
      env.labels.insert(QString::fromLatin1(label), QString::fromLatin1(label));
  }

  bool ReadPage() {
    ReadErrorText.clear();
    ReadProgressCount = 0;
    return config::ReadCommonPage(state, env);
  }

  // The frames the page's writes put on the wire.
  QStringList WritePage() {
    config::WritePlan plan;
    config::WriteCommonPage(state, env, plan);
    EXPECT_EQ(plan.Refusals(), QStringList());
    TakeFrames();
    EXPECT_EQ(config::SendPlan(plan), QStringList());
    return Describe(TakeFrames());
  }

  // The value behind a combo's choice in a list; "?" when none.
  static QString ValueOf(const config::ComboField& combo, const valuelists::ValueList& list) {
    int found = 0;
    QString value;
    valuelists::CaptionToValue(combo.Text(), &list, found, value);
    return found == 1 ? value : QStringLiteral("?");
  }

  void Key(std::uint16_t key, const QByteArray& hexValue) { sim->Printer().SetKey(key, QByteArray::fromHex(hexValue)); }
  void Text(const QByteArray& key, const QByteArray& value) { sim->Printer().SetText(key, value); }

  config::CommonPageState state;
  config::CommonPageEnv env;
};
