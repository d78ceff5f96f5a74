// The factory identity dialog against the simulated printer: rows by model,
// the read-back into its choices and list files, OK writing the ticked rows
// and telling its opener, the edit buttons opening the editor of their own
// list, and the choices that govern others.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "program/LanguageWorld.h"
#include "platform/ui/ModalRunner.h"
#include "production/FactoryLists.h"
#include "production/ui/FactoryIdentityDialog.h"
#include "production/ui/FactoryListEditor.h"
#include "printer_io/CommandLine.h"
#include "printer_io/KeyProtocol.h"
#include "support/DialogTexts.h"
#include "support/LineFaults.h"

namespace {

using namespace production;
using production::ui::FactoryIdentityDialog;
using R = IdentityRow;

QByteArray Field(const char* text) { return QByteArray(text).leftJustified(32, '\0', true); }

class IdentityDialog : public LanguageWorld {
 protected:
  // Shows the dialog and waits for its read-back.
  static void ShowAndRead(FactoryIdentityDialog& dialog) {
    dialog.FormShow();
    ASSERT_TRUE(dialog.WaitIdle(60000));
  }
  static void Choose(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text));
    ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
  }
};

TEST_F(IdentityDialog, RowsFollowTheModel) {
  Prepare(QStringLiteral("Arvel A2"), 2);
  FactoryIdentityDialog dialog;
  EXPECT_EQ(dialog.objectName(), QStringLiteral("Form5"));
  EXPECT_TRUE(dialog.Combo(R::AssetNumber)->isHidden()) << "no asset number for this model";
  EXPECT_TRUE(dialog.Tick(R::DeviceName)->isHidden());
  EXPECT_FALSE(dialog.Combo(R::ModelName)->isHidden());
  EXPECT_TRUE(dialog.Tick(R::Ethernet)->isChecked()) << "the switches start ticked";
  EXPECT_TRUE(dialog.Tick(R::Serial)->isChecked());
  EXPECT_FALSE(dialog.Tick(R::Manufacturer)->isChecked());
  EXPECT_EQ(dialog.btnIPOK->text(), Text("FormRTC_btnSetup"));
  EXPECT_EQ(dialog.txtSupport_SW_Eth->text(), Text("Lang_All_00010024_11"));
  EXPECT_TRUE(QFileInfo::exists(FactoryListPath(FactoryList::ModelNames))) << "made when missing";
}

TEST_F(IdentityDialog, ReadBackChoosesTheValuesAndKeepsNewAssetNumbers) {
  Start(QStringLiteral("Cassum C5"), 1);
  ASSERT_TRUE(WriteFactoryList(FactoryList::Manufacturers, {"Acme", "SimCo"}));
  ASSERT_TRUE(WriteFactoryList(FactoryList::PrinterNames, {"P-1", "SIM-P"}, QStringLiteral("SimCo")));
  ASSERT_TRUE(WriteFactoryList(FactoryList::AssetNumbers, {"", "A-1"}));
  sim->Printer().SetKey(0x0003, Field("simco"));
  sim->Printer().SetKey(0x0006, Field("A-7\r\n"));
  sim->Printer().SetKey(0x01F5, QByteArray::fromHex("02000000"));
  FactoryIdentityDialog dialog;
  ShowAndRead(dialog);
  EXPECT_EQ(dialog.Combo(R::Manufacturer)->currentText(), QStringLiteral("SimCo")) << "matched ignoring case";
  EXPECT_EQ(dialog.Combo(R::Manufacturer)->count(), 2);
  EXPECT_EQ(dialog.Combo(R::PrinterName)->currentText(), QStringLiteral("SIM-P")) << "names of the manufacturer read";
  EXPECT_EQ(dialog.Combo(R::AssetNumber)->currentText(), QStringLiteral("A-7"));
  EXPECT_EQ(ReadFactoryList(FactoryList::AssetNumbers), (QStringList{"", "A-1", "A-7"})) << "one clean line added";
  EXPECT_EQ(dialog.Combo(R::DeviceName)->currentText(), QStringLiteral("Dev-1"));
  EXPECT_EQ(ReadFactoryList(FactoryList::DeviceNames), QStringList{"Dev-1"});
  EXPECT_EQ(dialog.Combo(R::ScreenType)->currentText(), QStringLiteral("RTP"));
  EXPECT_EQ(dialog.SwitchItem(R::Ethernet), 0);
  EXPECT_EQ(dialog.SwitchItem(R::Serial), 1);
  EXPECT_TRUE(ErrorBoxes().isEmpty());
}

TEST_F(IdentityDialog, OkWritesTheTickedRowsAndTellsTheOpener) {
  Start(QStringLiteral("Rendle R40"), 2);
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    auto& dialog = static_cast<FactoryIdentityDialog&>(d);
    dialog.FormShow();
    EXPECT_TRUE(dialog.WaitIdle(60000));
    dialog.Tick(R::Manufacturer)->setChecked(true);
    dialog.SetSwitchItem(R::Ethernet, 0);
    dialog.Tick(R::Serial)->setChecked(false);
    dialog.btnIPOK->click();
    EXPECT_TRUE(dialog.WaitIdle(60000));
    return 0;
  });
  EXPECT_TRUE(production::ui::OpenFactoryIdentityDialog(nullptr));
  EXPECT_EQ(sim->Printer().Text("company"), QByteArray("SimCo")) << "the value read back, written again";
  EXPECT_EQ(sim->Printer().Text("eth_switch"), QByteArray("off"));
  const QStringList frames = TakeFrames();
  EXPECT_FALSE(frames.contains(QStringLiteral("setval sw_com off"))) << "serial row not ticked";
  EXPECT_EQ(frames.mid(frames.size() - 2), (QStringList{"do save_param_zone", "do reset_printer"}));
}

TEST_F(IdentityDialog, AnEmptyPrinterNameIsRefusedAndNothingIsSent) {
  Start(QStringLiteral("Rendle R40"), 2);
  FactoryIdentityDialog dialog;
  dialog.Tick(R::PrinterName)->setChecked(true);
  dialog.btnIPOK->click();
  ASSERT_TRUE(dialog.WaitIdle(60000));
  EXPECT_FALSE(dialog.SettingsSent());
  EXPECT_EQ(ErrorBoxes(), QStringList{QStringLiteral("打印机名称不能为空！")});
  EXPECT_TRUE(TakeFrames().isEmpty());
}

TEST_F(IdentityDialog, EditButtonsOpenTheEditorOfTheirListAndTheChoicesReload) {
  Prepare(QStringLiteral("Cassum C5"), 1);
  ASSERT_TRUE(WriteFactoryList(FactoryList::Manufacturers, {"Acme"}));
  FactoryIdentityDialog dialog;
  QStringList titles;
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    auto& editor = static_cast<production::ui::FactoryListEditor&>(d);
    titles << editor.windowTitle();
    editor.Edit1->setText(QStringLiteral("New"));
    editor.btnIPOK->click();
    return 0;
  });
  dialog.EditButton(R::DeviceName)->click();
  dialog.EditButton(R::Manufacturer)->click();
  Choose(dialog.Combo(R::Manufacturer), QStringLiteral("Acme"));
  dialog.EditButton(R::PrinterName)->click();
  EXPECT_EQ(titles, (QStringList{Text("lblDeviceName") + Text("lblEdit"), Text("lblFactoryName") + Text("lblEdit"),
                                 Text("lblPrinterName") + Text("lblEdit")}));
  EXPECT_EQ(ReadFactoryList(FactoryList::DeviceNames), QStringList{"New"});
  EXPECT_EQ(ReadFactoryList(FactoryList::Manufacturers), (QStringList{"Acme", "New"}));
  EXPECT_EQ(ReadFactoryList(FactoryList::PrinterNames, QStringLiteral("Acme")), QStringList{"New"});
  EXPECT_EQ(dialog.Combo(R::Manufacturer)->count(), 2) << "reloaded at once";
  EXPECT_EQ(dialog.Combo(R::Manufacturer)->currentText(), QStringLiteral("Acme")) << "the choice kept";
  EXPECT_EQ(dialog.Combo(R::PrinterName)->count(), 1);
  EXPECT_EQ(dialog.Combo(R::DeviceName)->count(), 1);
}

TEST_F(IdentityDialog, PrinterNamesNeedAManufacturerFirst) {
  Prepare(QStringLiteral("Cassum C5"), 1);
  FactoryIdentityDialog dialog;
  int editors = 0;
  platform::ui::ScopedModalHandler modal([&](QDialog&) {
    ++editors;
    return 0;
  });
  dialog.ComboBox2Enter();
  dialog.EditButton(R::PrinterName)->click();
  EXPECT_EQ(editors, 0);
  int infos = 0;
  for (const platform::MessageRequest& m : dialogs.Messages())
    infos += m.text == QStringLiteral("选择打印机名称之前,请先选择厂家名称!");
  EXPECT_EQ(infos, 2);
}

// Only the user entering the printer-name combo asks for the manufacturer:
// the focus coming back to it when that box closes, or when its own list
// closes, asks again no more, or the box would reopen for ever.
TEST_F(IdentityDialog, OnlyEnteringThePrinterNamesAsksForTheManufacturer) {
  Prepare(QStringLiteral("Cassum C5"), 1);
  FactoryIdentityDialog dialog;
  struct Case {
    Qt::FocusReason reason;
    int boxes;
  };
  for (const Case& c : {Case{Qt::TabFocusReason, 1}, Case{Qt::MouseFocusReason, 1},
                        Case{Qt::ActiveWindowFocusReason, 0}, Case{Qt::PopupFocusReason, 0}}) {
    SCOPED_TRACE(c.reason);
    dialogs.Clear();
    QFocusEvent entered(QEvent::FocusIn, c.reason);
    QCoreApplication::sendEvent(dialog.Combo(R::PrinterName), &entered);
    EXPECT_EQ(static_cast<int>(dialogs.Messages().size()), c.boxes);
  }
}

TEST_F(IdentityDialog, AModelWithAClosedHeadSwitchesBothGroupsOn) {
  Prepare(QStringLiteral("Cassum C5"), 1);
  ASSERT_TRUE(WriteFactoryList(FactoryList::ModelNames, {"Nesto N310", "", "Arvel A2"}));
  FactoryIdentityDialog dialog;
  dialog.FormShow();  // no printer: the read-back ends at the port
  ASSERT_TRUE(dialog.WaitIdle(60000));
  EXPECT_EQ(dialog.Combo(R::ModelName)->count(), 2) << "empty lines left out";
  Choose(dialog.Combo(R::ModelName), QStringLiteral("Nesto N310"));
  dialog.cmbZHeadCloseChange();
  EXPECT_EQ(dialog.SwitchItem(R::Ethernet), 1);
  EXPECT_EQ(dialog.SwitchItem(R::Serial), 1);
  Choose(dialog.Combo(R::ModelName), QStringLiteral("Arvel A2"));
  dialog.cmbZHeadCloseChange();
  EXPECT_EQ(dialog.SwitchItem(R::Ethernet), 0);
  EXPECT_EQ(dialog.SwitchItem(R::Serial), 0);
}

// The line fails under a question of the read-back: it is said once, nothing
// more is asked, the rows from it keep what they showed, and the port is
// closed with the dialog free again.
struct LostIdentityCase {
  const char* name;
  const char* model;
  int protocolMode;
  QByteArray write;   // the question the line fails under
  R row;              // its row, whose choice stays
  QStringList after;  // the questions after it, in order
};

// clang-format off
// Made when the tests register, after the command constants of other files.
std::vector<LostIdentityCase> LostIdentityCases() {
  return {
      {"FirstByText", "Rendle R40", 2, printer::BuildGetValCmd("\"model\""), R::ModelName,
       {"getval company", "getval printer_name", "getval lcd_model", "getval tph_model", "getval eth_switch",
        "getval sw_com"}},
      {"LaterByText", "Rendle R40", 2, printer::BuildGetValCmd("\"lcd_model\""), R::ScreenName,
       {"getval tph_model", "getval eth_switch", "getval sw_com"}},
      {"FirstByKey", "Cassum C5", 1, printer::BuildKeyHeader(printer::KeyVerbGet, 1, 0x0008, printer::KeyTextSize),
       R::ModelName, {"getkey 0x0102/32", "getkey 0x0003/32", "getkey 0x0006/32", "getkey 0x00A6/32"}},
      {"LaterByKey", "Cassum C5", 1, printer::BuildKeyHeader(printer::KeyVerbGet, 1, 0x0006, printer::KeyTextSize),
       R::AssetNumber, {"getkey 0x00A6/32", "getkey 0x01DC/1", "getkey 0x0004/32", "getkey 0x000B/32"}},
  };
}
// clang-format on

class LostIdentityRead : public IdentityDialog,
                         public ::testing::WithParamInterface<std::tuple<LostIdentityCase, testenv::LineFault>> {};

TEST_P(LostIdentityRead, IsSaidOnceAndEndsTheReadBack) {
  const auto& [c, fault] = GetParam();
  Start(QLatin1String(c.model), c.protocolMode);
  FactoryIdentityDialog dialog;
  dialog.Combo(c.row)->setEditText(QStringLiteral("before"));
  const QString before = dialog.Combo(c.row)->currentText();
  sim->Log().Clear();
  testenv::ArmAtQuestion(*sim, fault, c.write);
  ShowAndRead(dialog);

  const QStringList boxes = testenv::MessageTexts(dialogs);
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  // A text question tries the port again, and that open's box says why it failed.
  if (fault.reopenRefused && c.protocolMode == 2)
    EXPECT_TRUE(boxes.front().startsWith(core::Language().errOpenPort)) << boxes.front().toStdString();
  else
    EXPECT_EQ(boxes.front(), core::Language().errReadData);
  // A flood after an answer of known size is met by the next question.
  const bool nextMeetsIt = fault.afterTheAnswer && c.protocolMode == 1;
  const QStringList frames = TakeFrames();
  for (const QString& question : c.after.mid(nextMeetsIt ? 1 : 0))
    EXPECT_FALSE(frames.contains(question)) << frames.join(u'|').toStdString();
  if (!nextMeetsIt) {
    EXPECT_EQ(dialog.Combo(c.row)->currentText(), before);
  }
  EXPECT_TRUE(dialog.btnIPOK->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostIdentityRead, ::testing::ValuesIn(testenv::UnderLineFaults(LostIdentityCases())),
                         testenv::CaseAndFaultName());

// The line fails under a row's write on OK: the remaining rows are still
// tried as after any failed write, one box names the rows not written (a port
// gone for good says so once: the reset's open of the port adds no box of its
// own), the success box never comes, and the port is closed with OK free again.
struct LostIdentityWriteCase {
  const char* name;
  const char* model;
  int protocolMode;
  QList<std::tuple<R, FactoryList, const char*>> rows;  // ticked, with the list their value is chosen from
  QByteArray write;                                     // the write the line fails under: its value
  const char* label;                                    // its row's caption, named in the box
  const char* next;                                     // the caption of the row written after it
};

// clang-format off
const LostIdentityWriteCase kLostIdentityWriteCases[] = {
    {"FirstByText", "Rendle R40", 2,
     {{R::Manufacturer, FactoryList::Manufacturers, "Acme"}, {R::ModelName, FactoryList::ModelNames, "M-2"}},
     "Acme", "lblFactoryName", "lblModelName"},
    {"LaterByText", "Rendle R40", 2,
     {{R::Manufacturer, FactoryList::Manufacturers, "Acme"}, {R::ModelName, FactoryList::ModelNames, "M-2"}},
     "M-2", "lblModelName", "lblPrintEthernetInformation"},
    {"FirstByKey", "Cassum C5", 1,
     {{R::AssetNumber, FactoryList::AssetNumbers, "A-7"}, {R::DeviceName, FactoryList::DeviceNames, "D-7"},
      {R::Manufacturer, FactoryList::Manufacturers, "Acme"}},
     "A-7", "lblAssetNumber", "lblDeviceName"},
    {"LaterByKey", "Cassum C5", 1,
     {{R::AssetNumber, FactoryList::AssetNumbers, "A-7"}, {R::DeviceName, FactoryList::DeviceNames, "D-7"},
      {R::Manufacturer, FactoryList::Manufacturers, "Acme"}},
     "D-7", "lblDeviceName", "lblFactoryName"},
};
// clang-format on

class LostIdentityWrite : public IdentityDialog,
                          public ::testing::WithParamInterface<std::tuple<LostIdentityWriteCase, testenv::LineFault>> {
};

TEST_P(LostIdentityWrite, NamesTheRowsOnceAndNeverSucceeds) {
  const auto& [c, fault] = GetParam();
  Start(QLatin1String(c.model), c.protocolMode);
  for (const auto& [row, list, value] : c.rows) ASSERT_TRUE(WriteFactoryList(list, {QLatin1String(value)}));
  FactoryIdentityDialog dialog;
  ShowAndRead(dialog);
  dialogs.Clear();
  for (const auto& [row, list, value] : c.rows) {
    dialog.Tick(row)->setChecked(true);
    Choose(dialog.Combo(row), QLatin1String(value));
  }
  testenv::ArmAtQuestion(*sim, fault, c.write);
  dialog.btnIPOK->click();
  ASSERT_TRUE(dialog.WaitIdle(60000));

  const QStringList boxes = testenv::MessageTexts(dialogs);
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  EXPECT_TRUE(boxes.front().startsWith(core::Language().errWriteData)) << boxes.front().toStdString();
  // A write the line drops under went out whole, as one the printer took: the rows after it are named.
  bool wentOut = false;
  for (const sim::SimFrame& frame : sim->Log().Frames()) wentOut = wentOut || frame.bytes.contains(c.write);
  EXPECT_TRUE(boxes.front().contains(Text(wentOut ? c.next : c.label))) << boxes.front().toStdString();
  EXPECT_TRUE(dialog.btnIPOK->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostIdentityWrite,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kLostIdentityWriteCases, testenv::StrikesAWrite)),
                         testenv::CaseAndFaultName());

}  // namespace
