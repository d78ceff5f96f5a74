// The list editor works on the list its opener names, whatever the title
// texts say; its buttons write the file, and refusals show their boxes.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "program/LanguageWorld.h"
#include "production/FactoryLists.h"
#include "production/ui/FactoryListEditor.h"

namespace {

using namespace production;
using production::ui::FactoryListEditor;

class ListEditor : public LanguageWorld {
 protected:
  // Runs before each test, so the language texts and a selected model are there before an editor
  // is built.
  void SetUp() override { Prepare(QStringLiteral("Arvel A2"), 2); }
};

TEST_F(ListEditor, AddDuplicateAndDeleteLandInTheNamedFile) {
  // The blank first entry is in the file but not in the list box, which is why the count below is
  // 2 and not 3.
  ASSERT_TRUE(WriteFactoryList(FactoryList::DeviceNames, {"", "D2", "D1"}));
  {
    // The block destroys the editor before the file is read, and the next editor starts from the
    // file and not from what this one held.
    FactoryListEditor editor(FactoryList::DeviceNames, {});
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Device name - edit"));
    EXPECT_EQ(editor.ListBox1->count(), 2);
    EXPECT_EQ(editor.ListBox1->item(0)->text(), QStringLiteral("D1")) << "sorted";
    editor.Edit1->setText(QStringLiteral("D3"));
    editor.btnIPOK->click();
  }
  // Only the box is sorted. The file keeps its own order, takes the new entry at the end and loses
  // the blank first entry with this write.
  EXPECT_EQ(ReadFactoryList(FactoryList::DeviceNames), (QStringList{"D2", "D1", "D3"}));
  {
    FactoryListEditor editor(FactoryList::DeviceNames, {});
    editor.Edit1->setText(QStringLiteral("D3"));
    editor.btnIPOK->click();
  }
  EXPECT_EQ(ErrorBoxes(), QStringList{QStringLiteral("添加的项目已存在！")});
  {
    FactoryListEditor editor(FactoryList::DeviceNames, {});
    // Row 0 is "D1" in the sorted box but the second entry in the file, so the delete has to go by
    // text and not by row number.
    editor.ListBox1->setCurrentRow(0);
    editor.Button1->click();  // the question's default is Cancel
  }
  EXPECT_EQ(ReadFactoryList(FactoryList::DeviceNames).size(), 3);
  {
    FactoryListEditor editor(FactoryList::DeviceNames, {});
    editor.ListBox1->setCurrentRow(0);
    // Queued before the click, because the click asks its question and uses the answer before it
    // returns.
    dialogs.QueueMessageAnswer(platform::MsgResult::Ok);
    editor.Button1->click();
  }
  EXPECT_EQ(ReadFactoryList(FactoryList::DeviceNames), (QStringList{"D2", "D3"}));
}

// Two lines pasted into the edit are one entry the file cannot hold: its
// box says why, and the list and its file stay as they were.
TEST_F(ListEditor, APastedTextOfTwoLinesIsRefusedNotSavedAsTwoEntries) {
  ASSERT_TRUE(WriteFactoryList(FactoryList::AssetNumbers, {"A-1"}));
  FactoryListEditor editor(FactoryList::AssetNumbers, {});
  // The text comes in by pasting, the way in which a user could bring a line break into a one-line
  // edit.
  QGuiApplication::clipboard()->setText(QStringLiteral("A-2\nA-3"));
  editor.Edit1->paste();
  editor.btnIPOK->click();
  EXPECT_EQ(ReadFactoryList(FactoryList::AssetNumbers), QStringList{"A-1"});
  ASSERT_EQ(ErrorBoxes().size(), 1);
  EXPECT_TRUE(ErrorBoxes().front().contains(QStringLiteral("line break"))) << ErrorBoxes().front().toStdString();
}

TEST_F(ListEditor, WithoutTitleTextsEachListStillEditsItsOwnFile) {
  // Leaves only the section header, so no title text can be found. The texts have to be loaded
  // again, or the editors would still use the ones loaded before.
  env.WriteProgramFile(QStringLiteral("UtilityLanguage_1033.ini"), "[1033]\n");
  core::LoadCommonMessageTexts();
  {
    FactoryListEditor editor(FactoryList::HeadModels, {});
    editor.Edit1->setText(QStringLiteral("H-200"));
    editor.btnIPOK->click();
  }
  {
    // Printer names are kept per manufacturer, so this list needs the second argument; the other
    // lists here pass it empty.
    FactoryListEditor editor(FactoryList::PrinterNames, QStringLiteral("Norvo"));
    editor.Edit1->setText(QStringLiteral("N1"));
    editor.btnIPOK->click();
  }
  EXPECT_EQ(ReadFactoryList(FactoryList::HeadModels), QStringList{"H-200"});
  EXPECT_EQ(ReadFactoryList(FactoryList::PrinterNames, QStringLiteral("Norvo")), QStringList{"N1"});
  // Nothing was added to this list, so an entry found here would have gone to the wrong file.
  EXPECT_TRUE(ReadFactoryList(FactoryList::Manufacturers).isEmpty());
}

}  // namespace
