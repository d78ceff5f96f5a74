/*
 * Builds the common page's state and environment for a model and runs the page's read and write
 * code on them without any widget. StartPage comes first: it opens the port and lets ReloadPage
 * fill state and env, which the reads and writes then work on. Key and Text put values straight
 * into the simulated printer's store, from where ReadPage brings them into state. WritePage takes
 * the same state the other way, through a plan of writes, and returns the frames that sending it
 * produced. A test can therefore change state between the two and compare what goes out.
 */
#pragma once
// The common page's state and environment for the applied model, as the page
// widget would hold them, with the port open on the simulated printer.
#include <memory>
#include <utility>
#include <vector>

#include "ConfigWorld.h"
#include "config_pages/CommonPage.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "program/ParamValueLists.h"
#include "printer_io/TextCommands.h"

class PageWorld : public ConfigWorld {
 protected:
  void StartPage(const QString& model, const QStringList& args = {}) {
    Start(model, args);
    // A failed ASSERT leaves only this helper, not the calling test: the page is then not loaded,
    // and the test runs on with whatever state it had.
    ASSERT_TRUE(printer::OpenCurrentPort());
    ReloadPage();
  }

  // A text-protocol printer with every row of the page in its store.
  void StartTextModelWithEveryRow(const char* mediaSensor) {
    StartPage(QStringLiteral("Arvel A4-R"), {QStringLiteral("-Agent")});
    // The rows are stored after StartPage, once the simulated printer runs. Loading the page does
    // not read them; they reach state at the next ReadPage.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"sw_ribbon", "off"}, {"print_mode", "cutter"}, {"max_length", "803"}, {"tear_off", "-20"},
             {"sensor_select", "reflective"}, {"media_power_up", "calibration"}, {"head_close", "none"},
             {"ppl", "epl"}, {"buzzer", "3"}, {"speed", "6"}, {"density", "12"}, {"media_sensor", mediaSensor},
             {"reprint_after_error", "off"}, {"heat_adj", "-1"}})
      Text(key, value);
    Key(0x00CD, "01");
    Key(0x01DA, "01");
    Key(0x0114, "D2040000");
  }

  // A key-protocol printer with every row of the page in its store.
  void StartBinaryModelWithEveryRow() {
    StartPage(QStringLiteral("Pexa P6"), {QStringLiteral("-Agent")});
    for (const auto& [key, value] : std::vector<std::pair<std::uint16_t, const char*>>{{0x0139, "00"},
                                                                                       {0x0100, "01"},
                                                                                       {0x0106, "02"},
                                                                                       {0x00CD, "01"},
                                                                                       {0x00D2, "2003"},
                                                                                       {0x00D0, "F0FF"},
                                                                                       {0x01B2, "01"},
                                                                                       {0x00D1, "02"},
                                                                                       {0x00F1, "00"},
                                                                                       {0x0138, "02"},
                                                                                       {0x0194, "01"},
                                                                                       {0x00CA, "0500"},
                                                                                       {0x00CB, "07"},
                                                                                       {0x00CE, "01"},
                                                                                       {0x00EC, "00"},
                                                                                       {0x01DA, "01"},
                                                                                       {0x0114, "70110100"}})
      Key(key, value);
    // This one row is stored by its text name although the others go by key.
    Text("heat_adj", "2");
  }

  // Starts the page over for the current model. The fixed items go in before ApplyModelLists,
  // which works on the state already holding them. What an earlier read left in state is gone
  // afterwards.
  void ReloadPage() {
    state = {};
    state.cutterType.items = {QStringLiteral("Full"), QStringLiteral("Partial")};
    state.buzzer.items = {QStringLiteral("Off"), QStringLiteral("Low"), QStringLiteral("Medium"),
                          QStringLiteral("High")};
    state.heatAdj.items = {"-3", "-2", "-1", "0", "1", "2", "3"};
    program::ParamValueLists* lists = core::Context().Find<program::ParamValueLists>();
    env = config::ModelEnv(lists, Facts());
    config::ApplyModelLists(state, lists, env);
    // Built a second time because ApplyModelLists was handed the lists and may have changed them.
    // The labels must follow this line, since the assignment replaces the whole environment.
    env = config::ModelEnv(lists, Facts());
    // Each label gets its own name as its caption, so a text made from a caption shows which label
    // it came from.
    for (const char* label : {"lblRibbon", "lblZPrintMode", "lblMaximumLen", "lblZTearOff", "lblSensorSelect",
                              "lblZMediaPowerUp", "lblZHeadClose", "lblProtocol", "Label14", "lblSpeed", "lblDensity",
                              "lblPaperSensor", "lblReprintAfterError", "lblMilleageSwitch", "Label19",
                              "lblAuthorizationCount"})
      env.labels.insert(QString::fromLatin1(label), QString::fromLatin1(label));
  }

  // The environment as the page takes it at a change: its lists with the facts of now.
  config::CommonPageEnv Env() const { return config::WithFacts(env, Facts()); }

  // Reads the page into a fresh tally.
  bool ReadPage() {
    // The old tally is destroyed here, so a reference kept from an earlier ReadPage must not be
    // used after the next one.
    tally = std::make_unique<config::ReadTally>();
    return config::ReadCommonPage(state, Env(), *tally);
  }

  // The frames the page's writes put on the wire.
  QStringList WritePage() {
    config::WritePlan plan;
    config::WriteCommonPage(state, Env(), plan);
    EXPECT_EQ(plan.Refusals(), QStringList());
    // Drops the frames that reads or the set-up left behind, so that the result holds only what
    // SendPlan causes.
    TakeFrames();
    EXPECT_EQ(config::SendPlan(plan), QStringList());
    return Describe(TakeFrames());
  }

  // The value behind a combo's choice in a list; "?" when none.
  static QString ValueOf(const config::ComboField& combo, const valuelists::ValueList& list) {
    // The lookup reports a hit by setting found to 1; any other number gives "?", which keeps a
    // missing caption apart from an empty value.
    int found = 0;
    QString value;
    valuelists::CaptionToValue(combo.Text(), &list, found, value);
    return found == 1 ? value : QStringLiteral("?");
  }

  // The value is written as hex digits, two for each byte, in the order the bytes are stored:
  // "2003" becomes the bytes 0x20 and 0x03.
  void Key(std::uint16_t key, const QByteArray& hexValue) { sim->Printer().SetKey(key, QByteArray::fromHex(hexValue)); }
  void Text(const QByteArray& key, const QByteArray& value) { sim->Printer().SetText(key, value); }

  config::CommonPageState state;
  config::CommonPageEnv env;
  // Null until the first ReadPage.
  std::unique_ptr<config::ReadTally> tally;  // of the last ReadPage
};
