// The Bluetooth dialogs offscreen against the simulated printer: the
// advanced-settings grid, the function dialog's rows, read and write, its
// module buttons, and the service-mask dialog.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/SharedTexts.h"
#include "program/LanguageWorld.h"
#include "platform/ui/ModalRunner.h"
#include "service/ui/AdvancedSettingsDialog.h"
#include "service/ui/BtFunctionDialog.h"
#include "service/ui/BtSvcmaskDialog.h"
#include "ServiceDialogSupport.h"
#include "printer_io/CommandLine.h"
#include "support/DialogTexts.h"
#include "support/LineFaults.h"

namespace {

using namespace service::ui;
using servicetest::Child;
using servicetest::FinishJob;

// Tests here drive a dialog the same way each time: click a button, let FinishJob wait for the
// port work the click started, then compare the frames the simulated printer logged and the
// message boxes. Checking before FinishJob would race with that work.
class BluetoothDialogs : public LanguageWorld {
 protected:
  void StartModel(const char* model) {
    Start(QLatin1String(model), 2);
    // Dropping what the start itself logged leaves TakeFrames with just the frames that the test
    // causes.
    sim->Log().Clear();
  }
  // Another model for the feature lookups, on the same printer.
  static void SelectModel(const char* model) {
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QLatin1String(model));
  }
  QStringList InfoBoxes() const { return testenv::MessageTexts(dialogs, platform::MsgIcon::Information); }
  // The printer stops answering this key.
  void Silence(const QByteArray& key) {
    sim::Faults faults;
    faults.silentTextKeys = {key};
    sim->Printer().SetFaults(faults);
  }
  // Rows are judged by isHidden, not isVisible: a child of a dialog that was never shown reports
  // isVisible false whatever its own setting. The names are walked in a fixed order, so an
  // expected list must name its rows in that same order to compare equal.
  static QStringList ShownRows(const QDialog& d) {
    QStringList rows;
    for (const char* name : {"cmbbt_simple_pairing", "cmbbt_multiconn", "cmbbt_randomaddr", "edtbt_svcmask",
                             "edtBt_get_version", "btnBt_enter_otaClick", "btnBt_para_reset"})
      if (!Child<QWidget>(d, QLatin1String(name))->isHidden()) rows << QLatin1String(name);
    return rows;
  }
};

TEST_F(BluetoothDialogs, AdvancedSettingsShowsItsButtonForTheFeatureAndOpensTheFunctionDialog) {
  StartModel("Gorran M3");
  QStringList opened;
  // One handler serves both dialogs. The click below opens the function dialog while the handler
  // is still inside its call for the first one, so it is entered a second time and the names land
  // in opened with the outer dialog first.
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    opened << d.objectName();
    if (d.objectName() == "frmAdvancedSettings") {
      EXPECT_EQ(d.windowTitle(), Text("Lang_Word_AdvancedS1"));
      auto* button = Child<QPushButton>(d, "btnSetBTFunction");
      EXPECT_FALSE(button->isHidden());
      EXPECT_EQ(button->pos(), QPoint(6, 6));
      // The width is three columns of 160, two gaps of 6 and a margin of 6 on either side, 504 in
      // all. The height is one button row of 31 plus the two margins, 43. The button at (6, 6)
      // sits just inside those margins.
      EXPECT_EQ(d.size(), QSize(3 * 160 + 2 * 6 + 2 * 6, 31 + 2 * 6)) << "one row of three columns";
      button->click();
    } else {
      EXPECT_EQ(d.windowTitle(), Text("Lang_Word_SetBTFunction"));
    }
    return 0;
  });
  ShowAdvancedSettingsDialog(nullptr);
  EXPECT_EQ(opened, (QStringList{"frmAdvancedSettings", "frmSet_Bt_1"}));

  // The grid is built again for a model without the feature. Its constructor alone decides what is
  // hidden, so this dialog need not be run.
  SelectModel("Arvel A2");
  AdvancedSettingsDialog without;
  EXPECT_TRUE(without.btnSetBTFunction->isHidden());
}

TEST_F(BluetoothDialogs, EachModelShowsTheRowsOfItsFeatures) {
  // Each list follows the order in which ShownRows walks the names, not an order of importance.
  // The three models differ in every row but the mask, which they all show.
  const std::pair<const char*, QStringList> cases[] = {
      {"Gorran M3", {"edtbt_svcmask", "btnBt_enter_otaClick", "btnBt_para_reset"}},
      {"Gorran M6", {"cmbbt_simple_pairing", "cmbbt_randomaddr", "edtbt_svcmask", "edtBt_get_version"}},
      {"Dorrin D6-B", {"cmbbt_multiconn", "edtbt_svcmask", "edtBt_get_version"}},
  };
  StartModel("Gorran M3");
  for (const auto& [model, rows] : cases) {
    // The selection has to change before the dialog is built, because the rows are compared
    // straight after construction.
    SelectModel(model);
    BtFunctionDialog dialog;
    EXPECT_EQ(ShownRows(dialog), rows) << model;
    EXPECT_EQ(Child<QLabel>(dialog, "lblbt_svcmask")->isHidden(), !rows.contains("edtbt_svcmask")) << model;
  }
}

TEST_F(BluetoothDialogs, ReadFillsTheShownRowsAndEnablesSet) {
  StartModel("Gorran M6");
  BtFunctionDialog dialog;
  // Set starts disabled and is enabled by a read that got through to the printer, so values can't
  // be written before the dialog has asked for the present ones.
  EXPECT_FALSE(dialog.btnSet->isEnabled());
  dialog.btnGet->click();
  ASSERT_TRUE(FinishJob(dialog));
  // There is one question for each row shown and none for the hidden multi-connection row. The
  // order matters, since a row that gives nothing ends the reading there.
  EXPECT_EQ(TakeFrames(), (QStringList{"getval bt_simple_pairing", "getval bt_randomaddr", "getval bt_svcmask",
                                       "getval bt_get_version"}));
  // The printer's words are shown as captions: "enable" becomes the Lang_Word_Open text and
  // "disable" the Lang_Word_Close text. Set has to translate them back.
  EXPECT_EQ(Child<QComboBox>(dialog, "cmbbt_simple_pairing")->currentText(), Text("Lang_Word_Open"));
  EXPECT_EQ(Child<QComboBox>(dialog, "cmbbt_randomaddr")->currentText(), Text("Lang_Word_Close"));
  EXPECT_EQ(dialog.edtbt_svcmask->text(), "AB12");
  EXPECT_EQ(dialog.edtBt_get_version->text(), "BTM V2.07");
  // The version can only be read, so its edit stays disabled even after a successful read.
  EXPECT_FALSE(dialog.edtBt_get_version->isEnabled());
  EXPECT_TRUE(dialog.btnSet->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);

  sim->RefuseOpens(true);
  // A fresh dialog is needed here, as Set is already enabled in the first one and would prove
  // nothing.
  BtFunctionDialog unopened;
  unopened.btnGet->click();
  ASSERT_TRUE(FinishJob(unopened));
  EXPECT_FALSE(unopened.btnSet->isEnabled()) << "no port, no Set";
}

// A second read that stops at a silent row must not leave the first read's
// values standing for this printer, nor let Set send them.
TEST_F(BluetoothDialogs, ARowTheReadDidNotReachShowsNothingAndSetSendsNothingForIt) {
  StartModel("Gorran M6");
  BtFunctionDialog dialog;
  dialog.btnGet->click();
  ASSERT_TRUE(FinishJob(dialog));
  ASSERT_EQ(dialog.edtbt_svcmask->text(), "AB12");
  // The random address is the second of four questions. The first row is answered again and keeps
  // its value, while the silent row and the two after it lose what the first read put there.
  Silence("bt_randomaddr");
  dialog.btnGet->click();
  ASSERT_TRUE(FinishJob(dialog));
  EXPECT_EQ(Child<QComboBox>(dialog, "cmbbt_simple_pairing")->currentText(), Text("Lang_Word_Open"));
  // Index -1 means that no item is chosen. That is what lets Set tell an unknown switch from one
  // that is off.
  EXPECT_EQ(Child<QComboBox>(dialog, "cmbbt_randomaddr")->currentIndex(), -1);
  EXPECT_EQ(dialog.edtbt_svcmask->text(), "");
  EXPECT_EQ(dialog.edtBt_get_version->text(), "");

  sim->Log().Clear();
  // Typing a mask by hand makes that row valid again, so the write carries the first switch and
  // the mask. The random address has no choice and is skipped, and the version is never written.
  dialog.edtbt_svcmask->setText(QStringLiteral("c0de"));
  dialog.btnSet->click();
  ASSERT_TRUE(FinishJob(dialog));
  EXPECT_EQ(TakeFrames(),
            (QStringList{"setval bt_simple_pairing enable", "setval bt_svcmask c0de", "do reset_printer"}));
}

TEST_F(BluetoothDialogs, SetWritesTheChosenCaptionsValueAndABadMaskStopsIt) {
  StartModel("Dorrin D6-B");
  BtFunctionDialog dialog;
  dialog.btnGet->click();
  ASSERT_TRUE(FinishJob(dialog));
  sim->Log().Clear();
  auto* multiconn = Child<QComboBox>(dialog, "cmbbt_multiconn");
  // The item is found by its caption, so the test doesn't depend on the order of the items in the
  // box.
  multiconn->setCurrentIndex(multiconn->findText(Text("Lang_Word_Open")));
  // Three characters are one too few for a mask. The check comes before the first write, so the
  // valid multi-connection choice isn't sent either and the printer is never left half set.
  dialog.edtbt_svcmask->setText(QStringLiteral("ab1"));
  dialog.btnSet->click();
  ASSERT_TRUE(FinishJob(dialog));
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_EQ(InfoBoxes(), QStringList{core::SharedText(QStringLiteral("Lang_bt_svcmask_IsNotValid"))});

  // Without this the refusal above would still be counted among the boxes of the second attempt.
  dialogs.Clear();
  multiconn->setCurrentIndex(multiconn->findText(Text("Lang_Word_Close")));
  dialog.edtbt_svcmask->setText(QStringLiteral("c0de"));
  dialog.btnSet->click();
  ASSERT_TRUE(FinishJob(dialog));
  EXPECT_EQ(TakeFrames(), (QStringList{"setval bt_multiconn disable", "setval bt_svcmask c0de", "do reset_printer"}));
  EXPECT_EQ(InfoBoxes(), QStringList{Text("msgSSC") + "\r\n" + Text("msgSRP")});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(BluetoothDialogs, TheModuleButtonsSendTheirCommands) {
  StartModel("Gorran M3");
  BtFunctionDialog dialog;
  dialog.btnBt_enter_otaClick->click();
  ASSERT_TRUE(FinishJob(dialog));
  dialog.btnBt_para_reset->click();
  ASSERT_TRUE(FinishJob(dialog));
  // Entering the update mode is a single command, while the parameter reset is followed by a
  // printer restart.
  EXPECT_EQ(TakeFrames(), (QStringList{"do bt_enter_ota", "do bt_para_reset", "do reset_printer"}));
  EXPECT_EQ(InfoBoxes(), (QStringList{core::SharedText(QStringLiteral("Lang_EnterOTAUpdate")),
                                      core::SharedText(QStringLiteral("Lang_bt_ParaReseted"))}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(BluetoothDialogs, TheServiceMaskDialogRefusesAShortMaskWritesAndReadsBack) {
  StartModel("Gorran M3");
  bool shown = false;
  // The checks inside the handler are EXPECT and not ASSERT, because ASSERT returns without a
  // value and the lambda has to return an int. The shown flag proves that the handler ran at all;
  // otherwise none of its checks would have been made.
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    shown = true;
    auto& dialog = static_cast<BtSvcmaskDialog&>(d);
    EXPECT_EQ(d.objectName(), "frmSet_Bt_svcmask");
    EXPECT_EQ(d.windowTitle(), Text("Lang_Word_Set") + Text("Lang_Word_svcmask"));
    EXPECT_NE(d.findChild<QWidget*>(QStringLiteral("fraSet_Bt_svcmask")), nullptr);
    dialog.edtbt_svcmask->setText(QStringLiteral("ab1"));
    dialog.btnSetbt_svcmask->click();
    EXPECT_TRUE(FinishJob(dialog));
    dialog.edtbt_svcmask->setText(QStringLiteral("c0de"));
    dialog.btnSetbt_svcmask->click();
    EXPECT_TRUE(FinishJob(dialog));
    // With the edit emptied first, the mask found below can only come from the printer. It was
    // written as "c0de" and is shown in upper case.
    dialog.edtbt_svcmask->clear();
    dialog.btnGetbt_svcmask->click();
    EXPECT_TRUE(FinishJob(dialog));
    EXPECT_EQ(dialog.edtbt_svcmask->text(), "C0DE");
    Silence("bt_svcmask");
    dialog.btnGetbt_svcmask->click();
    EXPECT_TRUE(FinishJob(dialog));
    EXPECT_EQ(dialog.edtbt_svcmask->text(), "") << "no mask came back: the earlier one is not this printer's";
    return 0;
  });
  ShowSetBtSvcmaskForm(nullptr);
  ASSERT_TRUE(shown);
  // The refused "ab1" leaves no frame. The second getval is the one the silenced printer left
  // unanswered.
  EXPECT_EQ(TakeFrames(), (QStringList{"setval bt_svcmask c0de", "do reset_printer", "getval bt_svcmask",
                                       "getval bt_svcmask"}));
  // One box is the refusal of the short mask and one the successful write. The silent read adds
  // none of this kind.
  EXPECT_EQ(InfoBoxes().size(), 2);
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The line fails under a read's question: it is said once, nothing more is
// asked, the rows answered before show their answers, the rest keep what they
// showed, Set stays as it was and the port is closed.
struct LostBtCase {
  const char* name;
  bool maskDialog;  // the service-mask dialog's read, else the function dialog's
  QByteArray key;   // the question the line fails under
  // Counted from 0 in the order of the questions: simple pairing, random address, mask, version. A
  // line failing under the mask question gives 2, as rows 0 and 1 were answered. The mask dialog
  // asks a single question, hence 0.
  int firstLost;    // the first row (of the function dialog's four) that keeps what it showed
};

// clang-format off
const LostBtCase kLostBtCases[] = {
    {"FirstRow", false, "bt_simple_pairing", 0},
    {"LaterRow", false, "bt_svcmask", 2},
    {"MaskDialog", true, "bt_svcmask", 0},
};
// clang-format on

class LostBtRead : public BluetoothDialogs,
                   public ::testing::WithParamInterface<std::tuple<LostBtCase, testenv::LineFault>> {};

TEST_P(LostBtRead, IsSaidOnceAndLeavesTheRowsItDidNotReach) {
  const auto& [c, fault] = GetParam();
  StartModel(c.maskDialog ? "Gorran M3" : "Gorran M6");
  // The key is put in quotes because the fault waits for the question as it goes over the line,
  // and there the key is quoted. The frame texts compared elsewhere show it without them.
  testenv::ArmAtQuestion(*sim, fault, printer::BuildGetValCmd('"' + c.key + '"'));
  QStringList frames;
  if (c.maskDialog) {
    BtSvcmaskDialog dialog;
    // A recognisable old text is put in first, so that an edit wrongly cleared by the failed read
    // would be noticed. A silent printer does clear it; a failed line must not.
    dialog.edtbt_svcmask->setText(QStringLiteral("OLD1"));
    dialog.btnGetbt_svcmask->click();
    ASSERT_TRUE(FinishJob(dialog));
    EXPECT_EQ(dialog.edtbt_svcmask->text(), "OLD1");
    EXPECT_TRUE(dialog.btnGetbt_svcmask->isEnabled());
  } else {
    BtFunctionDialog dialog;
    dialog.edtbt_svcmask->setText(QStringLiteral("OLD1"));
    dialog.edtBt_get_version->setText(QStringLiteral("OLDV"));
    dialog.btnGet->click();
    ASSERT_TRUE(FinishJob(dialog));
    const QStringList shown{Child<QComboBox>(dialog, "cmbbt_simple_pairing")->currentText(),
                            Child<QComboBox>(dialog, "cmbbt_randomaddr")->currentText(), dialog.edtbt_svcmask->text(),
                            dialog.edtBt_get_version->text()};
    const QStringList answers{Text("Lang_Word_Open"), Text("Lang_Word_Close"), "AB12", "BTM V2.07"};
    const QStringList before{"", "", "OLD1", "OLDV"};
    // For LaterRow, firstLost is 2: rows 0 and 1 must show the answers, row 2 must still show
    // "OLD1" and row 3 "OLDV". The combo boxes had no choice before, so their old text is empty.
    for (int i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], i < c.firstLost ? answers[i] : before[i]) << i;
    EXPECT_FALSE(dialog.btnSet->isEnabled());
    EXPECT_TRUE(dialog.btnGet->isEnabled());
  }
  const QStringList boxes = testenv::MessageTexts(dialogs);
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  EXPECT_EQ(boxes.front(), core::Language().errReadData);
  const QStringList sent = TakeFrames();
  // The questions answered plus the failing one are the most that may go out, for LaterRow three.
  // It is an upper bound, so a fault under which the last question isn't logged passes too.
  EXPECT_LE(sent.size(), c.firstLost + 1) << sent.join(u'|').toStdString();
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// Every case is paired with line faults, so the test body has to hold for each way the line can
// fail and may not assume a particular one.
INSTANTIATE_TEST_SUITE_P(Faults, LostBtRead, ::testing::ValuesIn(testenv::UnderLineFaults(kLostBtCases)),
                         testenv::CaseAndFaultName());

}  // namespace
