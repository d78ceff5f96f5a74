// The stored-file pages when the line fails under one of their questions: a
// list read, the automatic-template mode read after its list, a delete, and
// the storage read again after a delete.
// Whatever the question, the failure is said once, nothing more is asked, what
// the question would have filled keeps what it showed (a list read shows no
// files), the port is closed and the button works again. A font test print
// whose language read the line fails under writes no job.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <string_view>

#include "../main_window/WindowFixture.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "downloads/ui/StoredFontsPage.h"
#include "downloads/ui/StoredImagesPage.h"
#include "downloads/ui/StoredListPage.h"
#include "downloads/ui/StoredTemplatesPage.h"
#include "parts/downloads/FileDownloadRowParts.h"
#include "parts/downloads/StoredFileParts.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "program/CommandLanguage.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"

namespace {

using downloads::StoredFontsPage;
using downloads::StoredImagesPage;
using downloads::StoredListPage;
using downloads::StoredTemplatesPage;

QStringList ListEntries(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

QStringList FontEntries(const QTreeWidget* tree) {
  QStringList items;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) items << tree->topLevelItem(i)->text(1);
  return items;
}

StoredImagesPage* Images(MainWindow& window) { return window.findChild<StoredImagesPage*>(); }
StoredFontsPage* Fonts(MainWindow& window) { return window.findChild<StoredFontsPage*>(); }
StoredTemplatesPage* Templates(MainWindow& window) { return window.findChild<StoredTemplatesPage*>(); }
StoredListPage* PdfPage(MainWindow& window) {
  for (StoredListPage* page : window.findChildren<StoredListPage*>())
    if (page->list->objectName() == QStringLiteral("lvPDF")) return page;
  return nullptr;
}

QString SpaceLabel(MainWindow& window) {
  const auto* label = window.findChild<QLabel*>(QStringLiteral("lblSpace_Font"));
  return label->isHidden() ? QStringLiteral("(hidden)") : label->text();
}

// A press on a page, the question of it that the line fails under, and what
// the page shows of its outcome.
struct StoredFlowCase {
  const char* name;
  QByteArray question;  // bytes of the write the fault strikes at
  // What the printer is asked before, so the page shows it (a list read, a row chosen).
  void (*prepare)(MainWindow&);
  const char* button;
  // What the page shows: the list, the switch's caption, the storage label.
  QStringList (*shown)(MainWindow&);
  bool listRead = false;           // said by the list's box; else as a failed read
  bool confirms = false;           // the press asks first, and the user agrees
  const char* model = "Arvel A2";  // text protocol, templates by ZPL
  // Its reply has a known size: one taken whole is the answer, and a flood
  // after it meets the next question (this press asks none).
  bool knownSize = false;
  // The entry whose delete the printer confirmed before the one the line
  // failed under: it leaves the list.
  const char* deletedBefore = nullptr;
  // A reader's question, asked again on the port opened anew: when that open
  // is refused, its box is the one the user sees.
  bool asksAgain = false;
};

void PrintTo(const StoredFlowCase& c, std::ostream* os) { *os << c.name; }

QByteArray GetValOf(const QByteArray& name) { return printer::BuildGetValCmd(name); }

void SelectFirst(QListWidget* list) { list->setCurrentRow(0); }

void ListImages(MainWindow& window) { Images(window)->btnGetAllImage->click(); }
void ListFonts(MainWindow& window) { Fonts(window)->btnGetAllFont->click(); }
void ListTemplates(MainWindow& window) { Templates(window)->btnGetAllTmp->click(); }
void ListAutoTemplates(MainWindow& window) { Templates(window)->btnGetAutoTmp->click(); }
void ListPdfs(MainWindow& window) { PdfPage(window)->btnGet->click(); }

// A page's list with the storage label, which a delete reads again.
QStringList ImagesShown(MainWindow& w) { return ListEntries(Images(w)->lsbImage) << SpaceLabel(w); }
QStringList FontsShown(MainWindow& w) { return FontEntries(Fonts(w)->lvFonts) << SpaceLabel(w); }
QStringList TemplatesShown(MainWindow& w) { return ListEntries(Templates(w)->lsbTemplate) << SpaceLabel(w); }
QStringList PdfShown(MainWindow& w) { return ListEntries(PdfPage(w)->list) << SpaceLabel(w); }
// The automatic templates with the caption of the mode switch.
QStringList AutoTemplatesShown(MainWindow& w) {
  return ListEntries(Templates(w)->lsbAutoTmp) << Templates(w)->btnSwitchAutoform->text() << SpaceLabel(w);
}

const QByteArray kDelete = QByteArrayLiteral("\"delete\"");

// clang-format off
const StoredFlowCase kStoredFlowCases[] = {
    {"ImageList", GetValOf(printer::CmdName_bitmaps), [](MainWindow&) {}, "btnGetAllImage", ImagesShown, true},
    {"FontList", GetValOf(printer::CmdName_fonts), [](MainWindow&) {}, "btnGetAllFont", FontsShown, true},
    {"PdfList", GetValOf(printer::CmdName_application), [](MainWindow&) {}, "btnGetPDF", PdfShown, true},
    {"AutoTemplateMode", GetValOf(printer::CmdName_autoform_switch), ListAutoTemplates, "btnGetAutoTmp",
     AutoTemplatesShown},
    {"AutoTemplateModeByKey", printer::BuildKeyHeader(printer::KeyVerbGet, 1, printer::KeyNo_autoform_switch, 1),
     ListAutoTemplates, "btnGetAutoTmp", AutoTemplatesShown, false, false, "Cassum C2", true},
    {"ImageDelete", kDelete, [](MainWindow& w) { ListImages(w); SelectFirst(Images(w)->lsbImage); },
     "btnDelCurImage", ImagesShown},
    {"ImageDeleteAll", kDelete, ListImages, "btnDelAllImage", ImagesShown},
    {"FontDelete", kDelete,
     [](MainWindow& w) { ListFonts(w); Fonts(w)->lvFonts->setCurrentItem(Fonts(w)->lvFonts->topLevelItem(0)); },
     "btnDeleteCurFont", FontsShown, false, true},
    {"FontDeleteAll", kDelete, ListFonts, "btnDeleteAllFont", FontsShown, false, true},
    {"TemplateDelete", kDelete, [](MainWindow& w) { ListTemplates(w); SelectFirst(Templates(w)->lsbTemplate); },
     "btnDelCurTmp", TemplatesShown},
    {"TemplateDeleteAll", kDelete, ListTemplates, "btnDelAllTmp", TemplatesShown},
    {"AutoTemplateDelete", kDelete,
     [](MainWindow& w) { ListAutoTemplates(w); SelectFirst(Templates(w)->lsbAutoTmp); }, "btnDeleteAutoTmp",
     AutoTemplatesShown},
    {"PdfDelete", kDelete, [](MainWindow& w) { ListPdfs(w); SelectFirst(PdfPage(w)->list); }, "btnDelPDF", PdfShown},
    {"PdfDeleteAll", kDelete, ListPdfs, "btnDelAllPDF", PdfShown},
    // A later delete of a delete-all (the fonts go from the last row up).
    {"ImageDeleteAllAtTheSecond", "\"SEAL.BMP\"", ListImages, "btnDelAllImage", ImagesShown, false, false, "Arvel A2",
     false, "LOGO.BMP"},
    {"FontDeleteAllAtTheSecond", "\"E_ONE.TTF\"", ListFonts, "btnDeleteAllFont", FontsShown, false, true, "Arvel A2",
     false, "TWO.TTF"},
    {"TemplateDeleteAllAtTheSecond", "\"B_ZPL.prn\"", ListTemplates, "btnDelAllTmp", TemplatesShown, false, false,
     "Arvel A2", false, "A.prn"},
    {"PdfDeleteAllAtTheSecond", "\"MAN.pdf\"", ListPdfs, "btnDelAllPDF", PdfShown, false, false, "Arvel A2", false,
     "DOC.pdf"},
    // The storage read again after a confirmed delete.
    {"ImageDeleteThenStorage", GetValOf(printer::CmdName_use_capacity),
     [](MainWindow& w) { ListImages(w); SelectFirst(Images(w)->lsbImage); }, "btnDelCurImage", ImagesShown, false,
     false, "Arvel A2", false, "LOGO.BMP", true},
    {"FontDeleteThenStorage", GetValOf(printer::CmdName_use_capacity),
     [](MainWindow& w) { ListFonts(w); Fonts(w)->lvFonts->setCurrentItem(Fonts(w)->lvFonts->topLevelItem(0)); },
     "btnDeleteCurFont", FontsShown, false, true, "Arvel A2", false, "ONE.TTF", true},
};
// clang-format on

// The window with the stored-file pages and the boxes they show.
class StoredPages : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::RegisterFileDownloadRows();  // holds the storage label lblSpace_Font
    downloads::RegisterStoredFileParts();
  }

  // The boxes shown, the question answered before them left out.
  QStringList Boxes() const {
    QStringList texts;
    for (const platform::MessageRequest& message : dialogs_.Messages())
      if (message.buttons == platform::MsgButtons::Ok) texts << message.text;
    return texts;
  }
};

class StoredFlowLineFaults : public StoredPages,
                             public ::testing::WithParamInterface<std::tuple<StoredFlowCase, testenv::LineFault>> {};

TEST_P(StoredFlowLineFaults, SayItOnceAndKeepWhatWasShown) {
  const auto& [c, fault] = GetParam();
  const QString model = QString::fromLatin1(c.model);
  sim::Personality p = testenv::ModelPersonality(model);
  p.stored.insert("bitmaps", {"LOGO.BMP", "SEAL.BMP"});
  p.stored.insert("fonts", {"E_ONE.TTF", "E_TWO.TTF"});
  p.stored.insert("labels", {"A_ZPL.prn", "B_ZPL.prn"});
  p.stored.insert("autoform", {"AUTO_ZPL.prn"});
  p.stored.insert("application", {"DOC.pdf", "MAN.pdf"});
  p.texts.insert("autoform_switch", "on");
  p.keys.insert(printer::KeyNo_autoform_switch, QByteArray(1, '\1'));
  RunWithPrinter(model, p, [&](MainWindow& window, testenv::SimDevice& sim) {
    core::Context().Get<program::CommandLanguage>().TakeReadPpl(QStringLiteral("zpl"));
    ASSERT_TRUE(printer::OpenCurrentPort());
    for (mainwindow::WindowPart* part : window.Parts()) part->SetUpTemplateButtons();
    for (mainwindow::WindowPart* part : window.Parts()) part->ReadStorage();
    printer::CloseCurrentPort();
    c.prepare(window);
    QStringList before = c.shown(window);
    dialogs_.Clear();
    sim.Log().Clear();
    if (c.confirms) dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);
    testenv::ArmAtQuestion(sim, fault, c.question);
    auto* button = window.findChild<QPushButton*>(QLatin1String(c.button));
    ASSERT_NE(button, nullptr);
    button->click();

    QStringList sent;
    for (const sim::SimFrame& frame : sim.Log().Frames()) sent << testenv::FrameText(frame).left(60);
    const QStringList boxes = Boxes();
    if (fault.afterTheAnswer && c.knownSize) {
      EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
      EXPECT_EQ(c.shown(window), before);
      return;
    }
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString() << "\n  sent: " << sent.join(u'|').toStdString();
    if (c.listRead) {
      EXPECT_TRUE(boxes.front() == core::LangCurrentText("msgListNotRead") ||
                  boxes.front() == core::LangCurrentText("msgListTooLong"))
          << boxes.front().toStdString();
    } else if (!(fault.reopenRefused && c.asksAgain)) {
      EXPECT_EQ(boxes.front(), core::Language().errReadData);
    }
    if (c.deletedBefore != nullptr) {
      EXPECT_EQ(before.removeAll(QLatin1String(c.deletedBefore)), 1);
    }
    EXPECT_EQ(c.shown(window), before);
    // Nothing is asked after the question the line failed under, but that
    // question again on the port opened anew.
    bool struck = false;
    for (const sim::SimFrame& frame : sim.Log().Frames()) {
      const bool isQuestion = frame.bytes.contains(c.question);
      struck = struck || isQuestion;
      EXPECT_TRUE(!struck || isQuestion || frame.kind == sim::FrameKind::RawLine)
          << testenv::FrameText(frame).toStdString();
    }
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Flows, StoredFlowLineFaults, ::testing::ValuesIn(testenv::UnderLineFaults(kStoredFlowCases)),
                         testenv::CaseAndFaultName());

// A write of the automatic-template switch and the model that makes it.
struct SwitchStrike {
  const char* name;
  const char* model;
  QByteArray question;  // bytes of the write the fault strikes at
  // The write is acknowledged, so a line that drops once it went out is seen;
  // a setval has no answer and the printer took it.
  bool acknowledged;
};

void PrintTo(const SwitchStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const SwitchStrike kSwitchStrikes[] = {
    {"Text", "Arvel A2", printer::CmdName_autoform_switch, false},
    // The key protocol saves the parameters after the key.
    {"Key", "Cassum C2", printer::BuildKeyHeader(printer::KeyVerbSet, 1, printer::KeyNo_autoform_switch, 1), true},
};
// clang-format on

class SwitchLineFaults : public StoredPages,
                         public ::testing::WithParamInterface<std::tuple<SwitchStrike, testenv::LineFault>> {};

// A write the line did not take is said once, nothing is sent after it (no
// save), the switch keeps its caption and the port is closed.
TEST_P(SwitchLineFaults, SayTheFailedWriteOnceAndSendNothingMore) {
  const auto& [strike, fault] = GetParam();
  const QString model = QString::fromLatin1(strike.model);
  sim::Personality p = testenv::ModelPersonality(model);
  p.stored.insert("autoform", {"AUTO_ZPL.prn"});
  p.texts.insert("autoform_switch", "on");
  p.keys.insert(printer::KeyNo_autoform_switch, QByteArray(1, '\1'));
  RunWithPrinter(model, p, [&](MainWindow& window, testenv::SimDevice& sim) {
    core::Context().Get<program::CommandLanguage>().TakeReadPpl(QStringLiteral("zpl"));
    for (mainwindow::WindowPart* part : window.Parts()) part->SetUpTemplateButtons();
    ListAutoTemplates(window);
    QPushButton* button = Templates(window)->btnSwitchAutoform;
    const QString caption = button->text();
    dialogs_.Clear();
    sim.Log().Clear();
    testenv::ArmAtQuestion(sim, fault, strike.question);
    button->click();

    const QStringList boxes = Boxes();
    QStringList sent;
    for (const sim::SimFrame& frame : sim.Log().Frames()) sent << testenv::FrameText(frame).left(60);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString() << "\n  sent: " << sent.join(u'|').toStdString();
    if (!fault.reopenRefused) {
      EXPECT_EQ(boxes.front(), core::Language().errWriteData);
    }
    EXPECT_EQ(button->text(), caption);
    bool struck = false;
    for (const sim::SimFrame& frame : sim.Log().Frames()) {
      const bool isQuestion = frame.bytes.contains(strike.question);
      struck = struck || isQuestion;
      EXPECT_TRUE(!struck || isQuestion) << testenv::FrameText(frame).toStdString();
      EXPECT_FALSE(frame.bytes.contains(printer::CmdName_save_param_zone)) << testenv::FrameText(frame).toStdString();
    }
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Writes, SwitchLineFaults,
                         ::testing::ValuesIn(testenv::UnderLineFaults(
                             kSwitchStrikes,
                             [](const SwitchStrike& c, const testenv::LineFault& fault) {
                               return testenv::StrikesAWrite(c, fault) &&
                                      (c.acknowledged || std::string_view(fault.name) != "LineDropped");
                             })),
                         testenv::CaseAndFaultName{});

// The language question of a font test print and the model that asks it.
struct FontTestStrike {
  const char* name;
  const char* model;
  const char* ppl;
  char pplKeyCode;      // the key protocol's code of that language for the model
  QByteArray question;  // bytes of the write the fault strikes at
  // A key reply: one taken whole is the answer, and the job goes out on it.
  bool knownSize;
};

void PrintTo(const FontTestStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const FontTestStrike kFontTestStrikes[] = {
    {"Text", "Arvel A2", "zpl", 1, GetValOf(printer::CmdName_ppl), false},
    {"Key", "Cassum C1", "tspl", 1, printer::BuildKeyHeader(printer::KeyVerbGet, 1, printer::KeyNo_ppl, 1), true},
};
// clang-format on

class FontTestLineFaults : public StoredPages,
                           public ::testing::WithParamInterface<std::tuple<FontTestStrike, testenv::LineFault>> {};

// The job is chosen by the printer's language: when the line fails under its
// question, that is said once, no job goes out, the language stays as it was
// and the port is closed.
TEST_P(FontTestLineFaults, NoJobGoesOutOnALanguageTheLineFailedToTell) {
  const auto& [strike, fault] = GetParam();
  const QString model = QString::fromLatin1(strike.model);
  const QString ppl = QString::fromLatin1(strike.ppl);
  sim::Personality p = testenv::ModelPersonality(model);
  p.stored.insert("fonts", {"R_ARIAL.TTF"});
  p.texts.insert("ppl", strike.ppl);
  p.keys.insert(printer::KeyNo_ppl, QByteArray(1, strike.pplKeyCode));
  RunWithPrinter(model, p, [&](MainWindow& window, testenv::SimDevice& sim) {
    program::CommandLanguage& language = core::Context().Get<program::CommandLanguage>();
    language.TakeReadPpl(ppl);
    StoredFontsPage* page = Fonts(window);
    page->btnGetAllFont->click();
    ASSERT_EQ(page->lvFonts->topLevelItemCount(), 1);
    page->lvFonts->setCurrentItem(page->lvFonts->topLevelItem(0));
    page->rtTestText->setPlainText(QStringLiteral("QXZQ"));
    dialogs_.Clear();
    sim.Log().Clear();
    testenv::ArmAtQuestion(sim, fault, strike.question);
    page->btnTestFont->click();

    QStringList sent;
    bool jobSent = false;
    for (const sim::SimFrame& frame : sim.Log().Frames()) {
      sent << testenv::FrameText(frame).left(60);
      jobSent = jobSent || frame.bytes.contains("QXZQ");
    }
    const QStringList boxes = Boxes();
    if (fault.afterTheAnswer && strike.knownSize) {
      EXPECT_TRUE(jobSent) << sent.join(u'|').toStdString();
    } else {
      ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString() << "\n  sent: " << sent.join(u'|').toStdString();
      if (!fault.reopenRefused) {
        EXPECT_EQ(boxes.front(), core::Language().errReadData);
      }
      EXPECT_FALSE(jobSent) << sent.join(u'|').toStdString();
    }
    EXPECT_EQ(language.Ppl(), ppl);
    EXPECT_TRUE(page->btnTestFont->isEnabled());
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Languages, FontTestLineFaults, ::testing::ValuesIn(testenv::UnderLineFaults(kFontTestStrikes)),
                         testenv::CaseAndFaultName());

}  // namespace
