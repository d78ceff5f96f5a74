// The template-offset dialog offscreen against the simulated printer: the
// four tables' dialogs, the input rules, Set per item and per series, and a
// read on its job thread that locks the dialog until it ends.
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/SharedTexts.h"
#include "program/LanguageWorld.h"
#include "platform/ui/ModalRunner.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "service/ui/TemplateOffsetDialog.h"
#include "support/LineFaults.h"
#include "ServiceDialogSupport.h"

namespace {

using namespace service;
using service::ui::TemplateOffsetDialog;
using servicetest::Child;

const OffsetTable& Table(const char* dialog) { return *FindOffsetTable(QLatin1String(dialog)); }

class OffsetDialog : public LanguageWorld {
 protected:
  void SetUp() override {
    Start(QStringLiteral("Arvel A2"), 2);
    sim->Log().Clear();
  }
  QLineEdit* Edit(const QDialog& d, const char* row, char axis) {
    return Child<QLineEdit>(d, QStringLiteral("edt%1%2").arg(QLatin1String(row)).arg(QLatin1Char(axis)));
  }
  QPushButton* SetButton(const QDialog& d, const char* row) {
    return Child<QPushButton>(d, QStringLiteral("btnSet") + QLatin1String(row));
  }
  QString SetSuccess() const {
    return core::SharedText(QStringLiteral("Lang_Word_Set")) + core::SharedText(QStringLiteral("Lang_Word_Success")) +
           core::SharedText(QStringLiteral("Lang_Word_Exclamation"));
  }
};

TEST_F(OffsetDialog, EachTableGivesItsDialogItsRowsAndCaptions) {
  const struct {
    const char* table;
    int itemRows, seriesRows;
    const char* seriesBox;
    QString seriesTitle, windowTitle;
  } cases[] = {
      {"Form34", 11, 1, "grpTA", "TA", "Template offsets"},
      {"Form22", 17, 2, "grpTC", "TC" + Text("Lang_Series"), Text("btnSlashHeight")},
      {"Form17", 1, 1, "grpTD", "TD" + Text("Lang_Series"), Text("btnSlashHeight")},
      {"Form12", 17, 3, "grpTJ", "TJ", Text("btnSlashHeight")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    TemplateOffsetDialog dialog(Table(c.table));
    EXPECT_EQ(dialog.objectName(), QLatin1String(c.table));
    EXPECT_EQ(dialog.windowTitle(), c.windowTitle);
    EXPECT_EQ(dialog.findChildren<QLineEdit*>().size(), 2 * (c.itemRows + c.seriesRows));
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), c.itemRows + c.seriesRows + 2);
    EXPECT_EQ(Child<QGroupBox>(dialog, QLatin1String(c.seriesBox))->title(), c.seriesTitle);
  }
  TemplateOffsetDialog form12(Table("Form12"));
  EXPECT_EQ(form12.height(), 700);
  EXPECT_EQ(Child<QLabel>(form12, "lblTE01")->text(), "TE01:");
  EXPECT_EQ(Child<QGroupBox>(form12, "grpTF")->title(), "TF" + Text("Lang_Series"));
  EXPECT_EQ(Child<QPushButton>(form12, "btnGet")->text(), Text("btnGet"));
}

TEST_F(OffsetDialog, TheKeyFilterAndRangeRuleHoldWhereTheTableAsksForThem) {
  const struct {
    const char* table;
    const char* row;
    const char* typed;
    const char* shown;  // after leaving the edit
  } cases[] = {
      {"Form22", "TB01", "75", "60"},   {"Form22", "TB01", "-75", "-60"}, {"Form22", "TB01", "60", "60"},
      {"Form22", "TB01", "-60", "-60"}, {"Form22", "TB01", "a1b", "1"},   {"Form22", "TB01", "-", "-"},
      {"Form22", "TB01", "", "0"},      {"Form12", "TF", "1234", "60"},   {"Form34", "TA01", "99", "99"},
      {"Form34", "TA01", "ab", "ab"},   {"Form34", "TA01", "1234", "123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.typed);
    TemplateOffsetDialog dialog(Table(c.table));
    QLineEdit* x = Edit(dialog, c.row, 'X');
    servicetest::Type(x, QLatin1String(c.typed));
    servicetest::Leave(x);
    EXPECT_EQ(x->text(), QLatin1String(c.shown));
  }
}

TEST_F(OffsetDialog, ItemSetSendsTheRowAndAnEmptyEditGoesAsZero) {
  TemplateOffsetDialog dialog(Table("Form34"));
  Edit(dialog, "TA02", 'X')->setText(QStringLiteral("99"));
  SetButton(dialog, "TA02")->click();
  ASSERT_TRUE(servicetest::FinishJob(dialog));
  EXPECT_EQ(TakeFrames(), (QStringList{"setval template TA02,0,0,000000000000", "setval template_offset TA02;99;0"}));
  EXPECT_EQ(Edit(dialog, "TA02", 'Y')->text(), "0");
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().text, SetSuccess());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// Enter in a row's edit sets nothing: no row's Set button is the default
// (the first row's would otherwise write its empty edits as 0;0).
TEST_F(OffsetDialog, EnterInAnEditSetsNoRow) {
  TemplateOffsetDialog dialog(Table("Form34"));
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    d.show();
    QCoreApplication::processEvents();
    QLineEdit* x = Edit(d, "TA02", 'X');
    x->setFocus();
    x->setText(QStringLiteral("99"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(x, &enter);
    servicetest::FinishJob(dialog);
    d.hide();
    return 0;
  });
  platform::ui::ExecModal(dialog);
  EXPECT_EQ(TakeFrames(), QStringList());
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(OffsetDialog, SeriesSetSendsTwoLinesPerItemAndShowsOneBox) {
  TemplateOffsetDialog dialog(Table("Form22"));
  Edit(dialog, "TC", 'X')->setText(QStringLiteral("-7"));
  Edit(dialog, "TC", 'Y')->setText(QStringLiteral("12"));
  SetButton(dialog, "TC")->click();
  ASSERT_TRUE(servicetest::FinishJob(dialog));
  const QStringList frames = TakeFrames();
  ASSERT_EQ(frames.size(), 16);
  EXPECT_EQ(frames.mid(0, 2), (QStringList{"setval template TC01,110000000000", "setval template_offset TC01;-7;12"}));
  EXPECT_EQ(frames.last(), "setval template_offset TC08;-7;12");
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(sim->Printer().Text("template_offset:TC05"), "-7;12");
}

TEST_F(OffsetDialog, AReadLocksTheDialogFillsTheRowsAndListsTheSilentItem) {
  sim::Faults faults;
  faults.silentTemplates = {"TA03"};
  sim->Printer().SetFaults(faults);
  sim->Printer().SetText("template_offset:TA01", "12;-5");
  bool shown = false;
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    shown = true;
    auto& dialog = static_cast<TemplateOffsetDialog&>(d);
    Edit(d, "TA03", 'X')->setText(QStringLiteral("44"));
    Child<QPushButton>(d, "btnGet")->click();
    // The job waits on the GUI thread for its first change, so it still runs here.
    EXPECT_TRUE(dialog.Busy());
    EXPECT_FALSE(d.close()) << "a running read keeps the dialog";
    EXPECT_FALSE(SetButton(d, "TA01")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(d, "btnClose")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(d, "pnlReading")->isVisibleTo(&d));
    EXPECT_EQ(Child<QWidget>(d, "pnlReading")->pos(), QPoint(200, 200));
    EXPECT_TRUE(servicetest::FinishJob(dialog));
    EXPECT_EQ(Edit(d, "TA01", 'X')->text(), "12");
    EXPECT_EQ(Edit(d, "TA01", 'Y')->text(), "-5");
    EXPECT_EQ(Edit(d, "TA03", 'X')->text(), "0");
    EXPECT_EQ(Edit(d, "TA02", 'Y')->text(), "0");
    EXPECT_EQ(Child<QProgressBar>(d, "ProgressBar1")->value(), 11);
    EXPECT_FALSE(Child<QWidget>(d, "pnlReading")->isVisibleTo(&d));
    EXPECT_TRUE(SetButton(d, "TA01")->isEnabled());
    EXPECT_TRUE(d.close());
    return 0;
  });
  service::ui::ShowTemplateOffsetDialog(nullptr, Table("Form34"));
  ASSERT_TRUE(shown);
  EXPECT_EQ(TakeFrames().size(), 22);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().text, core::SharedText(QStringLiteral("Lang_Word_BreakDown")) +
                                                 " \r\nTA03:" + Text("_Err_ReadData") + "\r\n (ERRNO:20200303_100101)");
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(OffsetDialog, ADialogFreedDuringARead) {
  auto dialog = std::make_unique<TemplateOffsetDialog>(Table("Form22"));
  Child<QPushButton>(*dialog, "btnGet")->click();
  ASSERT_TRUE(dialog->Busy());
  dialog.reset();
  EXPECT_EQ(TakeFrames().size(), 34) << "the read ran to its end";
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The port's error box, then every row at "0" and one box listing them all.
TEST_F(OffsetDialog, AReadThatCannotOpenThePortListsEveryItemAndFreesTheDialog) {
  sim->RefuseOpens(true);
  TemplateOffsetDialog dialog(Table("Form22"));
  Edit(dialog, "TB01", 'X')->setText(QStringLiteral("7"));
  Child<QPushButton>(dialog, "btnGet")->click();
  ASSERT_TRUE(servicetest::FinishJob(dialog));
  EXPECT_TRUE(TakeFrames().isEmpty());
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(ErrorBoxes().size(), 1);
  const QString list = dialogs.Messages().back().text;
  for (const OffsetItem* item : Table("Form22").Items()) {
    EXPECT_TRUE(list.contains(item->name + u':' + Text("_Err_ReadData"))) << item->name.toStdString();
    EXPECT_EQ(Edit(dialog, item->name.toLatin1().constData(), 'X')->text(), "0");
  }
  const auto* bar = Child<QProgressBar>(dialog, "ProgressBar1");
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_FALSE(Child<QWidget>(dialog, "pnlReading")->isVisibleTo(&dialog));
  EXPECT_TRUE(Child<QPushButton>(dialog, "btnClose")->isEnabled());
}

// The line fails under a read's question (an item's offsets, or a later
// item's selection): it is said once, nothing more is asked, the rows read
// before show their answers, the rest keep what they showed, and the dialog
// is free again with the port closed.
struct LostOffsetCase {
  const char* name;
  QByteArray write;  // bytes of the write the line fails under
  int firstLost;     // the item (0-based) from which the rows keep what they showed
};

// Made when the tests register, after the command constants of other files.
std::vector<LostOffsetCase> LostOffsetCases() {
  return {
      {"FirstOffsets", printer::BuildGetValCmd(printer::CmdName_template_offset), 0},
      {"LaterSelection", "\"TA04,0,0,000000000000\"", 3},
  };
}

class LostOffsetRead : public OffsetDialog,
                       public ::testing::WithParamInterface<std::tuple<LostOffsetCase, testenv::LineFault>> {};

TEST_P(LostOffsetRead, IsSaidOnceAndLeavesTheRestOfTheRows) {
  const auto& [c, fault] = GetParam();
  sim->Printer().SetText("template_offset:TA01", "12;-5");
  TemplateOffsetDialog dialog(Table("Form34"));
  const std::vector<const OffsetItem*> items = Table("Form34").Items();
  for (const OffsetItem* item : items) Edit(dialog, item->name.toLatin1().constData(), 'X')->setText("7");
  testenv::ArmAtQuestion(*sim, fault, c.write);
  Child<QPushButton>(dialog, "btnGet")->click();
  ASSERT_TRUE(servicetest::FinishJob(dialog));

  const QStringList boxes = testenv::MessageTexts(dialogs);
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  EXPECT_EQ(boxes.front(), Text("_Err_ReadData"));
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const QString shown = Edit(dialog, items[i]->name.toLatin1().constData(), 'X')->text();
    EXPECT_EQ(shown, i >= c.firstLost ? "7" : (i == 0 ? "12" : "0")) << items[i]->name.toStdString();
  }
  const QStringList frames = TakeFrames();
  EXPECT_LE(frames.size(), 2 * c.firstLost + 2) << frames.join(u'|').toStdString();
  EXPECT_FALSE(Child<QWidget>(dialog, "pnlReading")->isVisibleTo(&dialog));
  EXPECT_TRUE(Child<QPushButton>(dialog, "btnClose")->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostOffsetRead, ::testing::ValuesIn(testenv::UnderLineFaults(LostOffsetCases())),
                         testenv::CaseAndFaultName());

}  // namespace
