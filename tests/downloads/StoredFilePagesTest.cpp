// The stored-file pages in the real main window against the simulated
// printer: list, print, delete one and delete all of images in each command
// language, of fonts, templates, automatic templates, PDF and CSV files; the
// automatic-template switch in both protocols; the hint without a selection;
// and lists of every page that are long, never end, or pass the reader's cap.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "../main_window/WindowFixture.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "parts/downloads/StoredFileParts.h"
#include "downloads/ui/StoredFontsPage.h"
#include "downloads/ui/StoredImagesPage.h"
#include "downloads/ui/StoredListPage.h"
#include "downloads/ui/StoredTemplatesPage.h"
#include "program/CommandLanguage.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/Session.h"
#include "support/SimDevice.h"

namespace {

using downloads::StoredFontsPage;
using downloads::StoredImagesPage;
using downloads::StoredListPage;
using downloads::StoredTemplatesPage;

// The texts come back in row order, so comparing the result with a literal list checks the order
// of the rows as well as their content.
QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// Turns names as a list widget shows them into the Latin-1 bytes the simulated printer keeps, so
// one list of names can both seed the printer and be compared with its StoredFiles.
QList<QByteArray> Names(const QStringList& names) {
  QList<QByteArray> bytes;
  for (const QString& n : names) bytes << n.toLatin1();
  return bytes;
}

class StoredFilePages : public WindowFixture {
 protected:
  // The base fixture is set up first; the option and the stored-file parts then have to be in
  // place before a test calls Run, because Run goes through the window's parts.
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::RegisterStoredFileParts();
  }

  // Runs Body in the window with Model applied on the simulated printer that
  // Personality describes, the printer's language set to Ppl.
  void Run(const QString& model, const QString& ppl, const std::function<void(sim::Personality&)>& personality,
           const std::function<void(MainWindow&, testenv::SimDevice&)>& body) {
    // Works on a local copy that the callback may edit before RunWithPrinter receives it, so
    // stored files and texts put in here are there from the start. An empty callback, which tests
    // pass as {}, is skipped; calling an empty std::function would throw.
    sim::Personality p = testenv::ModelPersonality(model);
    if (personality) personality(p);
    RunWithPrinter(
        model, p,
        [&](MainWindow& window, testenv::SimDevice& sim) {
          // The language is set before the parts set up their buttons, so that whatever they
          // choose by language follows the case and not an earlier value.
          core::Context().Get<program::CommandLanguage>().TakeReadPpl(ppl);
          // As the window does when the files page opens with the port open.
          for (mainwindow::WindowPart* part : window.Parts()) part->SetUpTemplateButtons();
          // Cleared last, right before the body, so that the frames of connecting and setting up
          // do not count. Tests that expect an empty log, or search it for a command, rely on
          // this.
          sim.Log().Clear();
          body(window, sim);
        },
        {QStringLiteral("-EN")});
  }

  // Body with the templates page's automatic templates read from a printer
  // whose automatic-template mode is on (text protocol).
  void RunWithAutoformOn(const std::function<void(StoredTemplatesPage*, MainWindow&, testenv::SimDevice&)>& body) {
    // Seeds one automatic template and the mode "on", then reads the list before the body runs.
    // The body therefore starts with the switch already captioned from the printer's answer. The
    // log is not cleared after that read, so its frames are still there for a body that looks at
    // them.
    Run("Arvel A2", "zpl",
        [](sim::Personality& p) {
          p.stored.insert("autoform", {"A1.prn"});
          p.texts.insert("autoform_switch", "on");
        },
        [&](MainWindow& window, testenv::SimDevice& sim) {
          auto* page = window.findChild<StoredTemplatesPage*>();
          page->btnGetAutoTmp->click();
          body(page, window, sim);
        });
  }
};

// One command language on one model. The stored names must hold at least one entry, since the test
// prints and deletes the first, and their order matters because the page is expected to list them
// in the same order.
struct ImageCase {
  const char* name;
  const char* model;
  const char* ppl;
  QStringList stored;
  QByteArray firstFrame;  // what the list request starts with
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a GoogleTest test class, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class StoredImages : public StoredFilePages, public ::testing::WithParamInterface<ImageCase> {};

// The steps build on each other: the list is read, its first entry printed, that entry deleted,
// then the rest deleted. With three names the list goes from 3 to 2 to 0, so a failure early on
// usually makes the later checks fail too.
TEST_P(StoredImages, ListPrintDeleteOneAndDeleteAll) {
  const ImageCase& c = GetParam();
  Run(c.model, c.ppl, [&](sim::Personality& p) { p.stored.insert("bitmaps", Names(c.stored)); },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredImagesPage*>();
        ASSERT_NE(page, nullptr);
        page->btnGetAllImage->click();
        EXPECT_EQ(Items(page->lsbImage), c.stored);
        // The frames are joined before the search, so the request is found even if it went out in
        // several pieces or after other frames.
        QByteArray sent;
        for (const sim::SimFrame& f : sim.Log().Frames()) sent += f.bytes;
        EXPECT_TRUE(sent.contains(c.firstFrame)) << sent.toStdString();
        // A button disabled during the read has to be usable again once the click returns.
        EXPECT_TRUE(page->btnGetAllImage->isEnabled());

        page->lsbImage->setCurrentRow(0);
        page->btnPrintImage->click();
        EXPECT_EQ(sim.Printer().PrintedFiles(), QList<QByteArray>{c.stored[0].toLatin1()});

        // The row is chosen again for the delete, so this step does not depend on printing having
        // kept the selection.
        page->lsbImage->setCurrentRow(0);
        page->btnDelCurImage->click();
        // Both sides are checked: the page's rows and the printer's files. In the Zpl case
        // LOGO.GRF goes, and SEAL.GRF and MARK.GRF must remain in both, in that order.
        EXPECT_EQ(Items(page->lsbImage), c.stored.mid(1));
        EXPECT_EQ(sim.Printer().StoredFiles("bitmaps"), Names(c.stored.mid(1)));

        page->btnDelAllImage->click();
        EXPECT_TRUE(Items(page->lsbImage).isEmpty());
        EXPECT_TRUE(sim.Printer().StoredFiles("bitmaps").isEmpty());
      });
}

// Arvel A2 appears twice, with tspl and with zpl, and is expected to send a different list request
// each time; Wistra W2 likewise with zpl and epl. In "\x02WG" the hex escape ends before W, which
// is no hex digit, so the bytes are 02, W, G.
INSTANTIATE_TEST_SUITE_P(
    Languages, StoredImages,
    ::testing::Values(ImageCase{"Zpl", "Wistra W2", "zpl", {"LOGO.GRF", "SEAL.GRF", "MARK.GRF"}, "^HWE:*.GRF"},
                      ImageCase{"Dpl", "Brenno B4-203", "dpl", {"LOGO.BMP", "SEAL.PNG", "MARK.GIF"}, "\x02WG"},
                      ImageCase{"Tspl", "Arvel A2", "tspl", {"LOGO.BMP", "SEAL.BMP", "MARK.PNG"}, "~!F"},
                      ImageCase{"Epl", "Wistra W2", "epl", {"LOGO.PCX", "SEAL.PCX", "MARK.PCX"}, "UG"},
                      ImageCase{
                          "TextProtocol", "Arvel A2", "zpl", {"LOGO.BMP", "SEAL.BMP", "MARK.PNG"}, "\"bitmaps\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredFilePages, WithoutASelectionTheImageActionsShowTheHintAndSendNothing) {
  // No files are seeded and no list is read, so the image list is empty for both clicks.
  Run("Arvel A2", "zpl", {}, [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* page = window.findChild<StoredImagesPage*>();
    dialogs_.Clear();
    page->btnPrintImage->click();
    page->btnDelAllImage->click();  // an empty list: nothing to delete
    // Two clicks but one message: print gives the hint, while delete-all on the empty list stays
    // silent. The size is asserted, not just expected, because the next line indexes the first
    // message.
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText("msgSI"));
    EXPECT_TRUE(sim.Log().Frames().isEmpty());
  });
}

// A row the list has as its current one but shows unselected (what keyboard
// focus gives a list, or a click that takes the selection back) is no choice:
// print and delete act on no file.
struct UnselectedRow {
  const char* name;
  // Brings the given list into the state under test. The list must have at least one row, since
  // row 0 is made the current one.
  std::function<void(QListWidget*)> leave;
};

// NoUpdate moves the current row and leaves the selection alone; Deselect moves it and takes the
// row out of the selection. Both end with currentRow() at 0 and nothing selected, so code that
// asks for the current row alone would act on a file here.
const UnselectedRow kUnselectedRows[] = {
    {"FocusedOnly", [](QListWidget* list) { list->setCurrentRow(0, QItemSelectionModel::NoUpdate); }},
    {"Deselected",
     [](QListWidget* list) {
       // The row is selected first so that the Deselect on the next line has a selection to take
       // away.
       list->setCurrentRow(0);
       list->setCurrentRow(0, QItemSelectionModel::Deselect);
     }},
};

TEST_F(StoredFilePages, AnUnselectedCurrentImageIsNeitherPrintedNorDeleted) {
  Run("Arvel A2", "tspl", [](sim::Personality& p) { p.stored.insert("bitmaps", {"A.BMP", "B.BMP"}); },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredImagesPage*>();
        page->btnGetAllImage->click();
        // Two ways to lose the selection times two buttons gives four presses, each expected to
        // send nothing and show the hint once.
        for (const UnselectedRow& row : kUnselectedRows) {
          for (QPushButton* button : {page->btnPrintImage, page->btnDelCurImage}) {
            // Applied again before each press, because the press before may have changed the
            // list's state.
            row.leave(page->lsbImage);
            // Confirms the precondition: without a current row the press would test the plain
            // empty-selection case and prove nothing about an unselected current row.
            ASSERT_EQ(page->lsbImage->currentRow(), 0) << row.name;
            dialogs_.Clear();
            sim.Log().Clear();
            button->click();
            EXPECT_TRUE(sim.Log().Frames().isEmpty()) << row.name << ' ' << button->objectName().toStdString();
            ASSERT_EQ(dialogs_.Messages().size(), 1u) << row.name;
            EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText("msgSI"));
          }
        }
        // Checked once after all four presses: nothing was printed and both files are still
        // stored, whatever the log showed.
        EXPECT_TRUE(sim.Printer().PrintedFiles().isEmpty());
        EXPECT_EQ(sim.Printer().StoredFiles("bitmaps"), (QList<QByteArray>{"A.BMP", "B.BMP"}));
      });
}

TEST_F(StoredFilePages, AnUnselectedCurrentFontIsNeitherTestPrintedNorDeleted) {
  Run("Arvel A2", "zpl", [](sim::Personality& p) { p.stored.insert("fonts", {"R_ARIAL.TTF", "E_SONG.TTF"}); },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredFontsPage*>();
        ASSERT_NE(page, nullptr);
        page->btnGetAllFont->click();
        ASSERT_EQ(page->lvFonts->topLevelItemCount(), 2);
        // With a test text in place, an empty text cannot be the reason why no test print goes
        // out.
        page->rtTestText->setPlainText(QStringLiteral("Text"));
        // The same two states as in kUnselectedRows, spelled out here because the fonts are in a
        // tree widget, whose setCurrentItem also takes a column.
        for (const auto flags : {QItemSelectionModel::NoUpdate, QItemSelectionModel::Deselect}) {
          for (QPushButton* button : {page->btnTestFont, page->btnDeleteCurFont}) {
            page->lvFonts->clearSelection();
            // Selecting the item first gives both variants something to undo. With Deselect the
            // next call removes the selection itself; with NoUpdate that call changes nothing, so
            // clearSelection does it afterwards. Either way the item stays current, which the
            // assertion below confirms.
            page->lvFonts->setCurrentItem(page->lvFonts->topLevelItem(0), 0, QItemSelectionModel::Select);
            page->lvFonts->setCurrentItem(page->lvFonts->topLevelItem(0), 0, flags);
            if (flags == QItemSelectionModel::NoUpdate) page->lvFonts->clearSelection();
            ASSERT_EQ(page->lvFonts->currentItem(), page->lvFonts->topLevelItem(0));
            // An Ok is ready in case the page asks for confirmation. Without it a wrongly started
            // delete would stop at the question and the test would pass for the wrong reason.
            dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);
            sim.Log().Clear();
            button->click();
            // Looks for a delete command or for ^XA, which opens a ZPL label, and does not demand
            // an empty log, so other traffic does not fail the test.
            for (const sim::SimFrame& frame : sim.Log().Frames())
              EXPECT_FALSE(frame.bytes.contains("delete") || frame.bytes.contains("^XA"))
                  << button->objectName().toStdString() << ": " << frame.bytes.toStdString();
          }
        }
        EXPECT_EQ(sim.Printer().StoredFiles("fonts"), (QList<QByteArray>{"R_ARIAL.TTF", "E_SONG.TTF"}));
        EXPECT_EQ(page->lvFonts->topLevelItemCount(), 2);
      });
}

// A deleted image leaves no row chosen: a second press of delete says msgSI
// and deletes nothing, where the list would otherwise have chosen the next row.
TEST_F(StoredFilePages, ADeletedImageLeavesNoImageChosen) {
  Run("Arvel A2", "zpl", [](sim::Personality& p) { p.stored.insert("bitmaps", {"A.BMP", "B.BMP"}); },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredImagesPage*>();
        page->btnGetAllImage->click();
        page->lsbImage->setCurrentRow(0);
        page->btnDelCurImage->click();
        ASSERT_EQ(Items(page->lsbImage), QStringList{"B.BMP"});
        EXPECT_TRUE(page->lsbImage->selectedItems().isEmpty());
        // Drops whatever the first delete may have shown, so that the count below belongs to the
        // second press.
        dialogs_.Clear();
        page->btnDelCurImage->click();
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText("msgSI"));
        // B.BMP would be gone too if the list had moved its selection to the next row after the
        // first delete.
        EXPECT_EQ(sim.Printer().StoredFiles("bitmaps"), QList<QByteArray>{"B.BMP"});
      });
}

TEST_F(StoredFilePages, AnUnconfirmedDeleteReadsTheListAgain) {
  Run("Arvel A2", "zpl", [](sim::Personality& p) { p.stored.insert("bitmaps", {"A.BMP", "B.BMP"}); },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredImagesPage*>();
        page->btnGetAllImage->click();
        // Changed after the page has read its list, so the page still shows A.BMP and B.BMP.
        // Merely dropping the row would leave B.BMP alone; C.BMP can appear only if the page asks
        // the printer again.
        sim.Printer().SetStoredFiles("bitmaps", {"B.BMP", "C.BMP"});  // the printer changed meanwhile
        page->lsbImage->setCurrentRow(0);
        page->btnDelCurImage->click();  // A.BMP is gone already: "NG"
        EXPECT_EQ(Items(page->lsbImage), (QStringList{"B.BMP", "C.BMP"}));
      });
}

TEST_F(StoredFilePages, FontsOfTheTwoMemoriesAreListedDeletedAndTestPrinted) {
  Run(
      "Arvel A2", "zpl",
      [](sim::Personality& p) {
        // The prefix names the memory: R_ARIAL.TTF is shown as the R memory's text in column 0 and
        // ARIAL.TTF in column 1. The commands and the printer's own list keep the full name with
        // its prefix.
        p.stored.insert("fonts", {"R_ARIAL.TTF", "E_SONG.TTF", "E_MING.TTF"});
      },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredFontsPage*>();
        ASSERT_NE(page, nullptr);
        page->btnGetAllFont->click();
        ASSERT_EQ(page->lvFonts->topLevelItemCount(), 3);
        EXPECT_EQ(page->lvFonts->topLevelItem(0)->text(0), page->FontMemoryRText);
        EXPECT_EQ(page->lvFonts->topLevelItem(0)->text(1), "ARIAL.TTF");
        EXPECT_EQ(page->lvFonts->topLevelItem(1)->text(0), page->FontMemoryEText);
        // If the two captions were equal, for instance both empty, the column checks above could
        // not tell one memory from the other.
        EXPECT_NE(page->FontMemoryRText, page->FontMemoryEText);

        page->lvFonts->setCurrentItem(page->lvFonts->topLevelItem(0));
        EXPECT_TRUE(page->btnTestFont->isEnabled());
        // The last letter is U+00E9, outside ASCII. In UTF-8 it is the two bytes C3 A9, which is
        // what the job must hold after ^CI28, the ZPL command that selects UTF-8.
        page->rtTestText->setPlainText(QStringLiteral("Caf\u00e9"));
        page->cmbCharSet->setCurrentIndex(1);
        // Cleared after the list read, so the job put together below consists of the test print's
        // frames.
        sim.Log().Clear();
        page->btnTestFont->click();
        QByteArray job;
        for (const sim::SimFrame& f : sim.Log().Frames()) job += f.bytes;
        EXPECT_TRUE(job.contains("^CI28\r\n^A@N,50,50,R_ARIAL.TTF\r\n^FO100,100\r\n^FDCaf\xC3\xA9^FS"))
            << job.toStdString();

        // The answer has to be queued before the click, because the question is asked and answered
        // while click() runs. The font chosen for the test print is still the current one, so
        // R_ARIAL.TTF is what goes.
        dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);
        page->btnDeleteCurFont->click();
        EXPECT_EQ(sim.Printer().StoredFiles("fonts"), (QList<QByteArray>{"E_SONG.TTF", "E_MING.TTF"}));
        EXPECT_EQ(page->lvFonts->topLevelItemCount(), 2);

        // The one queued Ok was used up by the delete before, so this question counts as refused
        // and both remaining fonts stay. The second press, with a new Ok, removes them.
        page->btnDeleteAllFont->click();  // not confirmed
        EXPECT_EQ(sim.Printer().StoredFiles("fonts").size(), 2);
        dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);
        page->btnDeleteAllFont->click();
        EXPECT_TRUE(sim.Printer().StoredFiles("fonts").isEmpty());
        EXPECT_EQ(page->lvFonts->topLevelItemCount(), 0);
      });
}

// A test text holding ZPL's prefixes prints them: the printer receives the
// field in hex form and no command of the text's own (here a reset).
TEST_F(StoredFilePages, AFontTestTextHoldingZplPrefixesIsPrintedNotObeyed) {
  Run("Arvel A2", "zpl", [](sim::Personality& p) { p.stored.insert("fonts", {"R_ARIAL.TTF"}); },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredFontsPage*>();
        page->btnGetAllFont->click();
        ASSERT_EQ(page->lvFonts->topLevelItemCount(), 1);
        page->lvFonts->setCurrentItem(page->lvFonts->topLevelItem(0));
        // The caret is hex 5E and the tilde 7E, so the field becomes Sale_5EFS_7EJR. The ^FH in
        // front of it makes the printer turn each underscore and its two digits back into the
        // character.
        page->rtTestText->setPlainText(QStringLiteral("Sale^FS~JR"));
        page->cmbCharSet->setCurrentIndex(1);
        sim.Log().Clear();
        page->btnTestFont->click();
        QByteArray job;
        for (const sim::SimFrame& f : sim.Log().Frames()) job += f.bytes;
        EXPECT_TRUE(job.contains("^FO100,100\r\n^FH^FDSale_5EFS_7EJR^FS\r\n^XZ\r\n")) << job.toStdString();
        // The whole job is searched, not just the field, since the raw command would be obeyed
        // wherever it stood.
        EXPECT_FALSE(job.contains("~JR"));
      });
}

// A test print the printer does not take: the ZPL job, and the TSPL job that
// stands in for it on the key-protocol models, say so; the TSPL text job of
// its own models does not.
TEST_F(StoredFilePages, AFailedFontTestPrintIsSaidForTheZplJobAndItsStandIn) {
  struct Case {
    const char* model;
    const char* ppl;
    char pplKeyCode;  // the key protocol's code of that language for the model
    bool told;
  };
  // The first two cases must report the failed write and the third must stay silent. The language
  // alone does not decide it: Cassum C1 and Arvel A2 both run with tspl and expect different
  // outcomes.
  for (const Case& c : {Case{"Arvel A4-R", "zpl", 1, true}, Case{"Cassum C1", "tspl", 1, true},
                        Case{"Arvel A2", "tspl", 4, false}}) {
    SCOPED_TRACE(c.model);
    Run(c.model, c.ppl, [](sim::Personality& p) { p.stored.insert("fonts", {"R_ARIAL.TTF"}); },
        [&](MainWindow& window, testenv::SimDevice& sim) {
          // The language is stored both as a text value and as a key value, so the printer reports
          // the case's language whichever protocol the page uses to ask.
          sim.Printer().SetText("ppl", c.ppl);
          sim.Printer().SetKey(printer::KeyNo_ppl, QByteArray(1, c.pplKeyCode));
          auto* page = window.findChild<StoredFontsPage*>();
          page->btnGetAllFont->click();
          ASSERT_EQ(page->lvFonts->topLevelItemCount(), 1);
          page->lvFonts->setCurrentItem(page->lvFonts->topLevelItem(0));
          page->rtTestText->setPlainText(QStringLiteral("QXZQ"));
          // Set after the list has been read, and tied to the test text, so that the write
          // carrying that text fails while the others go through.
          sim.FailWritesContaining("QXZQ");
          dialogs_.Clear();
          page->btnTestFont->click();
          const QString writeFailed = core::LangCurrentText("_Err_WriteData");
          // Counts the boxes with this one text, so other messages do not matter. A reported
          // failure must be said once, not twice.
          int told = 0;
          for (const platform::MessageRequest& box : dialogs_.Messages()) told += box.text == writeFailed ? 1 : 0;
          EXPECT_EQ(told, c.told ? 1 : 0);
        });
  }
}

TEST_F(StoredFilePages, DplFontsAreListedAndDeletedWithDplCommands) {
  // These names have no memory prefix, so column 1 is expected to show the name whole.
  Run("Brenno B4-203", "dpl", [](sim::Personality& p) { p.stored.insert("fonts", {"ARIAL.TTF", "BIG.FNT"}); },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredFontsPage*>();
        page->btnGetAllFont->click();
        ASSERT_EQ(page->lvFonts->topLevelItemCount(), 2);
        EXPECT_EQ(page->lvFonts->topLevelItem(1)->text(1), "BIG.FNT");
        page->lvFonts->setCurrentItem(page->lvFonts->topLevelItem(0));
        // No answer is queued. If a question did come up it would go unconfirmed and the font
        // would stay, which the next check would show.
        page->btnDeleteCurFont->click();  // DPL asks no question
        EXPECT_EQ(sim.Printer().StoredFiles("fonts"), QList<QByteArray>{"BIG.FNT"});
        EXPECT_EQ(page->lvFonts->topLevelItemCount(), 1) << "read again: DPL does not confirm";
        page->btnDeleteAllFont->click();
        EXPECT_TRUE(sim.Printer().StoredFiles("fonts").isEmpty());
        EXPECT_EQ(page->lvFonts->topLevelItemCount(), 0);
      });
}

TEST_F(StoredFilePages, TemplatesAndAutomaticTemplatesUnderTheirStoredNames) {
  Run("Wistra W2", "zpl",
      [](sim::Personality& p) {
        // Covers both stored forms: ABC.ZPL.prn and XYZ_ZPL.prn are shown as ABC.prn and XYZ.prn,
        // while LOGO.BMP is no template and is left out of the list. Print and delete have to turn
        // ABC.prn back into ABC.ZPL.prn for the printer to find it.
        p.stored.insert("labels", {"ABC.ZPL.prn", "XYZ_ZPL.prn", "LOGO.BMP"});
        p.stored.insert("autoform", {"A1.ZPL.prn", "A2.ZPL.prn"});
      },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredTemplatesPage*>();
        ASSERT_NE(page, nullptr);
        page->btnGetAllTmp->click();
        EXPECT_EQ(Items(page->lsbTemplate), (QStringList{"ABC.prn", "XYZ.prn"}));
        page->lsbTemplate->setCurrentRow(0);
        page->btnPrintTmp->click();
        EXPECT_EQ(sim.Printer().PrintedFiles(), QList<QByteArray>{"ABC.ZPL.prn"});
        page->lsbTemplate->setCurrentRow(0);
        page->btnDelCurTmp->click();
        EXPECT_EQ(sim.Printer().StoredFiles("labels"), (QList<QByteArray>{"XYZ_ZPL.prn", "LOGO.BMP"}));
        EXPECT_EQ(Items(page->lsbTemplate), QStringList{"XYZ.prn"});
        page->btnDelAllTmp->click();  // XYZ.prn goes out as XYZ.ZPL.prn, which the printer lacks
        EXPECT_EQ(Items(page->lsbTemplate), QStringList{"XYZ.prn"}) << "unconfirmed: the list is read again";

        page->btnGetAutoTmp->click();
        EXPECT_EQ(Items(page->lsbAutoTmp), (QStringList{"A1.prn", "A2.prn"}));
        // The second row is used so that a print which always took the first entry would be
        // caught.
        page->lsbAutoTmp->setCurrentRow(1);
        page->btnPrintAutoTmp->click();
        // The printer's record already holds the template printed above, so just the last entry is
        // compared.
        EXPECT_EQ(sim.Printer().PrintedFiles().last(), "A2.ZPL.prn");
        page->lsbAutoTmp->setCurrentRow(0);
        page->btnDeleteAutoTmp->click();
        EXPECT_EQ(sim.Printer().StoredFiles("autoform"), QList<QByteArray>{"A2.ZPL.prn"});
        EXPECT_EQ(Items(page->lsbAutoTmp), QStringList{"A2.prn"});

        dialogs_.Clear();
        // Row -1 leaves the list without a current row. The hint expected here is msgSM, not the
        // msgSI of the images page.
        page->lsbAutoTmp->setCurrentRow(-1);
        page->btnPrintAutoTmp->click();
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText("msgSM"));
      });
}

TEST_F(StoredFilePages, TheAutomaticTemplateSwitchInTheTextProtocol) {
  RunWithAutoformOn([&](StoredTemplatesPage* page, MainWindow&, testenv::SimDevice& sim) {
    // The caption names what a click will do, not the present state: with the mode on, the button
    // offers to switch it off. Each click below must change the printer's value and then the
    // caption, from on to off and back.
    EXPECT_EQ(page->btnSwitchAutoform->text(), page->AutoformSwitchOffCaption);
    page->btnSwitchAutoform->click();
    EXPECT_EQ(sim.Printer().Text("autoform_switch"), QByteArray("off"));
    EXPECT_EQ(page->btnSwitchAutoform->text(), page->AutoformSwitchOnCaption);
    page->btnSwitchAutoform->click();
    EXPECT_EQ(sim.Printer().Text("autoform_switch"), QByteArray("on"));
    EXPECT_EQ(page->btnSwitchAutoform->text(), page->AutoformSwitchOffCaption);

    // From here on writes of the switch fail. The mode is on at this point, so the caption must go
    // on offering "off".
    sim.FailWritesContaining("autoform_switch");
    page->btnSwitchAutoform->click();
    EXPECT_EQ(page->btnSwitchAutoform->text(), page->AutoformSwitchOffCaption) << "a failed write flips nothing";
  });
}

// A language change recaptions the switch with its neutral text; the switch
// still turns the mode the printer reported the other way.
TEST_F(StoredFilePages, TheAutomaticTemplateSwitchKeepsTheModeThroughALanguageChange) {
  RunWithAutoformOn([&](StoredTemplatesPage* page, MainWindow& window, testenv::SimDevice& sim) {
    ChooseLanguage(window, QStringLiteral("2052"));
    // The page's caption is read after the language change, so the comparison is with the text as
    // it stands in the new language.
    EXPECT_EQ(page->btnSwitchAutoform->text(), page->AutoformSwitchOffCaption) << "the mode in the new language";
    // The printer reported "on", so the click must send "off". A switch that had lost the mode
    // along with its caption could send the wrong value.
    page->btnSwitchAutoform->click();
    EXPECT_EQ(sim.Printer().Text("autoform_switch"), QByteArray("off"));
  });
}

// A list that holds no template still reads the mode; only no answer at all
// leaves the switch's caption as it was.
TEST_F(StoredFilePages, AnAutomaticTemplateListWithoutTemplatesStillReadsTheMode) {
  Run("Arvel A2", "zpl",
      [](sim::Personality& p) {
        p.stored.insert("autoform", {"PICTURE.BMP"});
        p.texts.insert("autoform_switch", "on");
      },
      [&](MainWindow& window, testenv::SimDevice&) {
        auto* page = window.findChild<StoredTemplatesPage*>();
        // Starts from the opposite caption. The mode is on, so a successful read has to change the
        // text; had the expected caption been there already, the check would pass without any
        // read.
        page->btnSwitchAutoform->setText(page->AutoformSwitchOnCaption);
        page->btnGetAutoTmp->click();
        EXPECT_EQ(page->lsbAutoTmp->count(), 0);
        EXPECT_EQ(page->btnSwitchAutoform->text(), page->AutoformSwitchOffCaption);
      });
}

TEST_F(StoredFilePages, TheAutomaticTemplateSwitchInTheKeyProtocol) {
  Run("Cassum C2", "zpl",
      [](sim::Personality& p) {
        p.stored.insert("autoform", {"A1.prn"});
        // The value is one raw byte, 0 for off and 1 for on, not the digit characters. Off makes
        // the button offer "on", the reverse of the start in the text-protocol tests.
        p.keys.insert(printer::KeyNo_autoform_switch, QByteArray(1, '\0'));
      },
      [&](MainWindow& window, testenv::SimDevice& sim) {
        auto* page = window.findChild<StoredTemplatesPage*>();
        page->btnGetAutoTmp->click();
        EXPECT_EQ(page->btnSwitchAutoform->text(), page->AutoformSwitchOnCaption);
        page->btnSwitchAutoform->click();
        EXPECT_EQ(sim.Printer().Key(printer::KeyNo_autoform_switch), QByteArray(1, '\1'));
        EXPECT_EQ(page->btnSwitchAutoform->text(), page->AutoformSwitchOffCaption);
        // In this protocol the page is also expected to have the printer save its parameters, so a
        // save_param_zone frame must be in the log besides the changed key.
        bool saved = false;
        for (const sim::SimFrame& f : sim.Log().Frames()) saved = saved || f.bytes.contains("\"save_param_zone\"");
        EXPECT_TRUE(saved);
        page->btnSwitchAutoform->click();
        EXPECT_EQ(sim.Printer().Key(printer::KeyNo_autoform_switch), QByteArray(1, '\0'));
      });
}

// The list's object name picks the page, and kind is the name under which the simulated printer
// stores that sort of file.
struct ListPageCase {
  const char* name;
  const char* list;
  QByteArray kind;
};

void PrintTo(const ListPageCase& c, std::ostream* os) { *os << c.name; }

class StoredLists : public StoredFilePages, public ::testing::WithParamInterface<ListPageCase> {
 protected:
  // The list page whose list is named List.
  static StoredListPage* PageWithList(MainWindow& window, const char* list) {
    // The PDF and CSV pages share one class, so findChild by type could return either. The object
    // name of the list tells them apart; null means that no page has such a list.
    for (StoredListPage* page : window.findChildren<StoredListPage*>())
      if (page->list->objectName() == QLatin1String(list)) return page;
    return nullptr;
  }

  // Body runs on the case's list page once it has read Names from the printer.
  void RunOnReadList(const QList<QByteArray>& names,
                     const std::function<void(StoredListPage*, testenv::SimDevice&)>& body) {
    const ListPageCase& c = GetParam();
    Run(
        "Arvel A2", "zpl", [&](sim::Personality& p) { p.stored.insert(c.kind, names); },
        [&](MainWindow& window, testenv::SimDevice& sim) {
          StoredListPage* page = PageWithList(window, c.list);
          // A failed assertion returns from this lambda alone, so the body is skipped and no null
          // page is used.
          ASSERT_NE(page, nullptr);
          page->btnGet->click();
          body(page, sim);
        });
  }
};

TEST_P(StoredLists, ListDeleteOneAndDeleteAll) {
  const ListPageCase& c = GetParam();
  // The names are deliberately out of alphabetical order.
  RunOnReadList(QList<QByteArray>{"b.x", "a.x", "c.x"}, [&](StoredListPage* page, testenv::SimDevice& sim) {
    ASSERT_EQ(page->list->count(), 3);
    page->list->setCurrentRow(0);
    // Read from the widget, not assumed, so the test holds whether or not the page sorts its
    // entries. It must be copied before the delete, which removes the item.
    const QString first = page->list->item(0)->text();
    page->btnDelete->click();
    EXPECT_FALSE(sim.Printer().StoredFiles(c.kind).contains(first.toLatin1()));
    EXPECT_EQ(page->list->count(), 2);
    page->btnDeleteAll->click();
    EXPECT_TRUE(sim.Printer().StoredFiles(c.kind).isEmpty());
    EXPECT_EQ(page->list->count(), 0);
  });
}

// A delete-all ends at the first delete the printer does not take: each
// further one would wait its whole reply time (minutes for a long list), and
// the list shows what the printer still holds.
TEST_P(StoredLists, DeleteAllEndsWhenThePrinterStopsTakingDeletes) {
  const ListPageCase& c = GetParam();
  QList<QByteArray> names;
  // Gives F0.x to F39.x. The leading F and the ending keep each name from occurring inside
  // another: F3.x is not part of F13.x or F30.x, so a write failure tied to one name hits that
  // file alone.
  for (int i = 0; i < 40; ++i) names << QByteArray("F") + QByteArray::number(i) + ".x";
  RunOnReadList(names, [&](StoredListPage* page, testenv::SimDevice& sim) {
    ASSERT_EQ(page->list->count(), 40);
    // The fourth row, taken from the widget so that the page's order does not matter. Three
    // deletes succeed ahead of it, which leaves 40 - 3 = 37 files.
    const QString stuck = page->list->item(3)->text();
    sim.FailWritesContaining(stuck.toLatin1());
    sim.Log().Clear();
    page->btnDeleteAll->click();
    int deletes = 0;
    // A true result adds 1. The failed write is not counted, so the total is the number of deletes
    // that reached the printer.
    for (const sim::SimFrame& frame : sim.Log().Frames()) deletes += frame.bytes.contains("\"delete\"");
    EXPECT_EQ(deletes, 3) << "the three before the one that did not go";
    EXPECT_EQ(sim.Printer().StoredFiles(c.kind).size(), 37);
    EXPECT_EQ(page->list->count(), 37) << "the confirmed deletes leave the list";
  });
}

TEST_P(StoredLists, AnUnselectedCurrentEntryIsNotDeleted) {
  const ListPageCase& c = GetParam();
  RunOnReadList(QList<QByteArray>{"a.x", "b.x"}, [&](StoredListPage* page, testenv::SimDevice& sim) {
    for (const UnselectedRow& row : kUnselectedRows) {
      row.leave(page->list);
      ASSERT_EQ(page->list->currentRow(), 0) << row.name;
      sim.Log().Clear();
      page->btnDelete->click();
      // Looks for delete commands alone; other frames may be there, and no hint is checked for on
      // these pages.
      for (const sim::SimFrame& frame : sim.Log().Frames())
        EXPECT_FALSE(frame.bytes.contains("\"delete\"")) << row.name;
      EXPECT_EQ(page->list->count(), 2) << row.name;
    }
    EXPECT_EQ(sim.Printer().StoredFiles(c.kind).size(), 2);
  });
}

TEST_P(StoredLists, ADeletedEntryLeavesNoEntryChosen) {
  const ListPageCase& c = GetParam();
  RunOnReadList(QList<QByteArray>{"a.x", "b.x"}, [&](StoredListPage* page, testenv::SimDevice& sim) {
    page->list->setCurrentRow(0);
    page->btnDelete->click();
    ASSERT_EQ(page->list->count(), 1);
    EXPECT_TRUE(page->list->selectedItems().isEmpty());
    // Pressed again without choosing anything. If the remaining row had become selected by itself,
    // the count would drop from 1 to 0.
    page->btnDelete->click();
    EXPECT_EQ(page->list->count(), 1);
    EXPECT_EQ(sim.Printer().StoredFiles(c.kind).size(), 1);
  });
}

// Each test of StoredLists runs once for either page, so a change to the shared page class is
// checked against both kinds of file.
INSTANTIATE_TEST_SUITE_P(Kinds, StoredLists,
                         ::testing::Values(ListPageCase{"Pdf", "lvPDF", "application"},
                                           ListPageCase{"Csv", "lvCSV", "csv_file"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page's list read: the page's list button clicked, the entries it shows.
using ReadList = std::function<QStringList(MainWindow&)>;

template <typename Page>
Page* PageOf(MainWindow& window) {
  // Null if the window has no such page. The readers below use the result without a check, so the
  // page has to exist.
  return window.findChild<Page*>();
}

QStringList ReadImages(MainWindow& window) {
  auto* page = PageOf<StoredImagesPage>(window);
  // click() runs the connected slot before it returns, and the tests count on the whole read being
  // over by then, so the rows can be taken on the next line.
  page->btnGetAllImage->click();
  return Items(page->lsbImage);
}

QStringList ReadFonts(MainWindow& window) {
  auto* page = PageOf<StoredFontsPage>(window);
  page->btnGetAllFont->click();
  QStringList names;
  // Column 1 holds the file name; column 0 is the memory and is left out, so the result can be
  // compared with the stored names.
  for (int i = 0; i < page->lvFonts->topLevelItemCount(); ++i) names << page->lvFonts->topLevelItem(i)->text(1);
  return names;
}

QStringList ReadTemplates(MainWindow& window) {
  auto* page = PageOf<StoredTemplatesPage>(window);
  page->btnGetAllTmp->click();
  return Items(page->lsbTemplate);
}

QStringList ReadAutoTemplates(MainWindow& window) {
  auto* page = PageOf<StoredTemplatesPage>(window);
  page->btnGetAutoTmp->click();
  return Items(page->lsbAutoTmp);
}

ReadList ReadPlainList(const char* listName) {
  // Captures the pointer, not a copy of the text, so the name must outlive the returned reader.
  // The callers pass string literals, which do.
  return [listName](MainWindow& window) {
    for (StoredListPage* page : window.findChildren<StoredListPage*>()) {
      if (page->list->objectName() != QLatin1String(listName)) continue;
      page->btnGet->click();
      return Items(page->list);
    }
    // ASSERT macros need a function that returns void and this lambda returns a list, so the
    // failure is recorded here and an empty list handed back.
    ADD_FAILURE() << "no list " << listName;
    return QStringList();
  };
}

struct ListReadCase {
  const char* name;
  const char* model;
  const char* ppl;
  QByteArray kind;      // the kind the printer stores the names as
  // Stored and shown names must be the same, since the tests compare one with the other. The
  // patterns therefore avoid forms a page would shorten, such as .ZPL.prn or a font's memory
  // prefix.
  const char* pattern;  // the names stored, numbered from 1 ("IMG%1.BMP"), as the page shows them
  ReadList read;
};

void PrintTo(const ListReadCase& c, std::ostream* os) { *os << c.name; }

QList<QByteArray> Numbered(const char* pattern, int count) {
  QList<QByteArray> names;
  names.reserve(count);
  // Pads the number with zeros to five digits: 1 gives IMG00001.BMP, 12 characters. Five is a
  // minimum width, so numbers from 100000 on take six digits and the name grows by one; nothing is
  // cut and the names stay distinct.
  for (int i = 1; i <= count; ++i) names << QString::fromLatin1(pattern).arg(i, 5, 10, QLatin1Char('0')).toLatin1();
  return names;
}

class ListReads : public StoredFilePages, public ::testing::WithParamInterface<ListReadCase> {
 protected:
  // Hides the base class's Run and fills in the case's model and language. No files are seeded
  // here; the bodies store their own names on the running printer before they read.
  void Run(const std::function<void(MainWindow&, testenv::SimDevice&)>& body) {
    StoredFilePages::Run(GetParam().model, GetParam().ppl, {}, body);
  }
};

// A printer with many files is normal: 10,000 names of 12 characters (about
// 130 KB of reply) are listed whole, in well under a second of the printer's time.
TEST_P(ListReads, TenThousandFilesAreListedWhole) {
  const ListReadCase& c = GetParam();
  Run([&](MainWindow& window, testenv::SimDevice& sim) {
    const QList<QByteArray> names = Numbered(c.pattern, 10000);
    sim.Printer().SetStoredFiles(c.kind, names);
    dialogs_.Clear();
    // The difference of two unsigned tick counts stays right even if the counter wraps between
    // them.
    const std::uint32_t start = platform::Clock().TickCount();
    const QStringList shown = c.read(window);
    EXPECT_LT(platform::Clock().TickCount() - start, 1000u);
    // Asserted before front() and back() are used, which must not be called on an empty list.
    ASSERT_EQ(shown.size(), names.size());
    EXPECT_EQ(shown.front(), QString::fromLatin1(names.front()));
    EXPECT_EQ(shown.back(), QString::fromLatin1(names.back()));
    EXPECT_TRUE(dialogs_.Messages().empty());
  });
}

// A list reply that never ends shows no files and says the list could not be read.
TEST_P(ListReads, AListThatNeverEndsIsSaidSo) {
  const ListReadCase& c = GetParam();
  Run([&](MainWindow& window, testenv::SimDevice& sim) {
    // Three real names are stored, so the empty result below shows that a partly received list is
    // dropped and not shown as if complete.
    sim.Printer().SetStoredFiles(c.kind, Numbered(c.pattern, 3));
    sim::Faults faults;
    faults.endlessLists = true;
    sim.Printer().SetFaults(faults);
    dialogs_.Clear();
    const std::uint32_t start = platform::Clock().TickCount();
    EXPECT_TRUE(c.read(window).isEmpty());
    // The read has to give up by itself. The bound allows a little over a minute on the same clock
    // and is there to catch a read that keeps waiting as long as data arrives.
    EXPECT_LE(platform::Clock().TickCount() - start, 61000u);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText("msgListNotRead"));
  });
}

// Eleven readers, each run through both tests above. Images appear five times because the list
// request and the reply to be read differ with the command language and protocol.
INSTANTIATE_TEST_SUITE_P(
    Pages, ListReads,
    ::testing::Values(ListReadCase{"ImagesText", "Arvel A2", "zpl", "bitmaps", "IMG%1.BMP", ReadImages},
                      ListReadCase{"ImagesZpl", "Wistra W2", "zpl", "bitmaps", "IMG%1.GRF", ReadImages},
                      ListReadCase{"ImagesDpl", "Brenno B4-203", "dpl", "bitmaps", "IMG%1.BMP", ReadImages},
                      ListReadCase{"ImagesTspl", "Arvel A2", "tspl", "bitmaps", "IMG%1.BMP", ReadImages},
                      ListReadCase{"ImagesEpl", "Wistra W2", "epl", "bitmaps", "IMG%1.PCX", ReadImages},
                      ListReadCase{"FontsText", "Arvel A2", "zpl", "fonts", "FNT%1.TTF", ReadFonts},
                      ListReadCase{"FontsDpl", "Brenno B4-203", "dpl", "fonts", "FNT%1.TTF", ReadFonts},
                      ListReadCase{"Templates", "Wistra W2", "zpl", "labels", "LBL%1.prn", ReadTemplates},
                      ListReadCase{"AutoTemplates", "Wistra W2", "zpl", "autoform", "AUT%1.prn", ReadAutoTemplates},
                      ListReadCase{"Pdf", "Arvel A2", "zpl", "application", "DOC%1.pdf", ReadPlainList("lvPDF")},
                      ListReadCase{"Csv", "Arvel A2", "zpl", "csv_file", "TAB%1.csv", ReadPlainList("lvCSV")}),
    [](const auto& info) { return std::string(info.param.name); });

// A list past the 4 MiB the reader takes is said to be too long, never shown cut.
TEST_F(StoredFilePages, AListPastTheCapIsSaidToBeTooLong) {
  // One plain list page and one DPL image list, so the cap is checked on two different ways of
  // reading a list.
  const ListReadCase cases[] = {
      {"Pdf", "Arvel A2", "zpl", "application", "DOC%1.pdf", ReadPlainList("lvPDF")},
      {"ImagesDpl", "Brenno B4-203", "dpl", "bitmaps", "IMG%1.BMP", ReadImages}};
  for (const ListReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.model, c.ppl, {}, [&](MainWindow& window, testenv::SimDevice& sim) {
      // The names alone pass the cap: 99,999 of 12 characters and 250,001 of 13 make 4,450,001
      // bytes, against 4,194,304 in 4 MiB, before any separators are counted.
      sim.Printer().SetStoredFiles(c.kind, Numbered(c.pattern, 350000));  // about 4.5 MB listed
      dialogs_.Clear();
      EXPECT_TRUE(c.read(window).isEmpty());
      ASSERT_EQ(dialogs_.Messages().size(), 1u);
      // A different text from the list that never ends: there the reply could not be read to its
      // end, here it is larger than the reader accepts. Both show no rows.
      EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText("msgListTooLong"));
    });
  }
}

}  // namespace
