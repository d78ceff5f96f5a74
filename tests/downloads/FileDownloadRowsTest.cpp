// The download controls in the real main window against the simulated
// printer: each row sends its file and its page's list and the storage labels
// follow; the DPL font command from the font button; the storage labels and
// the edition that hides three of them; the font chooser's name rules; the
// environment-variable group and the switch to the test program; with every
// download part plugged in, each row's control is in the window once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <vector>

#include "../main_window/WindowFixture.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "downloads/Steps.h"
#include "downloads/TransferState.h"
#include "parts/downloads/DownloadFrameParts.h"
#include "downloads/ui/FileDownloadHub.h"
#include "parts/downloads/FileDownloadParts.h"
#include "downloads/ui/FileDownloadRow.h"
#include "downloads/ui/FileTypeControls.h"
#include "parts/downloads/FirmwareParts.h"
#include "downloads/ui/FirmwarePageButtons.h"
#include "downloads/ui/StoredFontsPage.h"
#include "parts/downloads/FontParts.h"
#include "parts/downloads/ScreenFileParts.h"
#include "parts/downloads/StoredFileParts.h"
#include "program/CommandLanguage.h"
#include "platform/device/DeviceLibrary.h"
#include "platform/device/PortDescriptor.h"
#include "platform/ui/ModalRunner.h"
#include "ports/ui/NetPortDialog.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/Session.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/WarpedTime.h"
#include "FlowSupport.h"

namespace {

using downloads::FileDownloadHub;

QByteArray PatternBytes(qsizetype size) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
  return bytes;
}

QStringList RowItems(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

constexpr const char* kSpaceLabels[] = {"lblSpace_Font", "lblSpace_File", "lblSpace",
                                        "lblSpace_PDF",  "lblSpace_CSV",  "lblSpace_RFID"};

class DownloadRows : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::RegisterFileDownloadParts();
    downloads::RegisterStoredFileParts();
    downloads::RegisterScreenFileParts();  // holds the storage label lblSpace
  }

  void Run(const QString& model, const QString& ppl, const std::function<void(MainWindow&, testenv::SimDevice&)>& body,
           const QStringList& args = {QStringLiteral("-EN")}) {
    sim::Personality p = testenv::ModelPersonality(model);
    p.capacity = 1 << 20;
    testenv::SimDevice sim(p);
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunProgram(
        [&](MainWindow& window) {
          const testenv::WarpedTime virtualTime;
          window.Models().SelectModelByName(model);
          window.Models().Combobox5Change();
          core::Context().Get<program::CommandLanguage>().TakeReadPpl(ppl);
          sim.Log().Clear();
          dialogs_.Clear();
          body(window, sim);
          EXPECT_EQ(sim.OpenConnections(), 0) << "every action closes the port";
        },
        args);
  }

  // Starts the PDF row's download of Path and returns once it is under way and
  // holds the port. Under a pause hook of a few real milliseconds per pause,
  // clicks then come between its packets.
  void StartPdfDownload(MainWindow& window, testenv::SimDevice& sim, const QString& path) {
    Find<QLineEdit>(window, "txtFilePath_PDF")->setText(path);
    Find<QPushButton>(window, "btnDLPDF")->click();
    ASSERT_TRUE(PumpUntil([&sim] { return sim.Log().Frames().size() >= 6; })) << "under way";
    ASSERT_TRUE(FileDownloadHub::Of(&window).BusyBesides(nullptr));
  }

  // Clicks the button and waits until the window's transfers are over.
  static void ClickAndWait(MainWindow& window, const char* button) {
    Find<QPushButton>(window, button)->click();
    FileDownloadHub& hub = FileDownloadHub::Of(&window);
    EXPECT_TRUE(PumpUntil([&] { return !hub.BusyBesides(nullptr); }));
  }

  QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& m : dialogs_.Messages()) texts << m.text;
    return texts;
  }

  // The window's panels show the printer's storage, as opening one does.
  static void ReadStorage(MainWindow& window) {
    ASSERT_TRUE(printer::OpenCurrentPort());
    for (mainwindow::WindowPart* part : window.Parts()) part->ReadStorage();
    printer::CloseCurrentPort();
  }
};

struct RowCase {
  const char* name;
  const char* pathEdit;
  const char* button;
  const char* file;
  QByteArray kind;
  const char* stored;
  const char* list;  // the page's list, or null
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class Rows : public DownloadRows, public ::testing::WithParamInterface<RowCase> {};

TEST_P(Rows, SendTheFileAndRefreshTheListAndTheStorageLabels) {
  const RowCase& c = GetParam();
  const QByteArray bytes = PatternBytes(3000);
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QLatin1String(c.file), bytes);
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* label = Find<QLabel>(window, "lblSpace_PDF");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isHidden()) << "hidden until the first capacity read";
    Find<QLineEdit>(window, c.pathEdit)->setText(path);
    ClickAndWait(window, c.button);
    EXPECT_EQ(BoxTexts().last(), core::LangCurrentText("_DownloadSuccess"))
        << BoxTexts().join('|').toStdString();
    EXPECT_EQ(sim.Printer().StoredFiles(c.kind), QList<QByteArray>{c.stored});
    EXPECT_EQ(sim.Printer().Transfers().Last("block")->data, bytes);
    if (c.list != nullptr) {
      EXPECT_EQ(RowItems(Find<QListWidget>(window, c.list)), QStringList{c.stored});
    }
    const QString text = Find<QLabel>(window, "lblSpace_Font")->text();
    EXPECT_TRUE(text.contains(QStringLiteral("3,000"))) << text.toStdString();
    for (const char* name : kSpaceLabels) {
      EXPECT_FALSE(Find<QLabel>(window, name)->isHidden()) << name;
      EXPECT_EQ(Find<QLabel>(window, name)->text(), text) << name;
    }
    EXPECT_EQ(core::Context().Get<downloads::TransferState>().MaxDownloadSize, (1 << 20) - 3000);
    EXPECT_EQ(Find<QPushButton>(window, c.button)->text(), core::LangCurrentText("FormDownloadFont_btnDownload"));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Rows,
    ::testing::Values(RowCase{"Pdf", "txtFilePath_PDF", "btnDLPDF", "manual.pdf", "application", "MANUAL.PDF", "lvPDF"},
                      RowCase{"Csv", "txtFilePath_CSV", "btnDowmloadCSV", "data.csv", "csv_file", "DATA.CSV", "lvCSV"},
                      RowCase{"Rfid", "txtFilePath_RFID", "btnDLRFID", "tag.bin", "rfid_firmware", "TAG.BIN", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a file-type choice the files row sends an image, as its one-bit BMP.
TEST_F(DownloadRows, TheFilesRowSendsAnImageAndRefreshesTheImageList) {
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QString path = env_.Root() + QStringLiteral("logo.png");
  ASSERT_TRUE(image.save(path));
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    Find<QLineEdit>(window, "txtFilePath")->setText(path);
    ClickAndWait(window, "btnDLFile");
    EXPECT_EQ(BoxTexts().last(), core::LangCurrentText("_DownloadSuccess")) << BoxTexts().join('|').toStdString();
    EXPECT_EQ(sim.Printer().StoredFiles("bitmaps"), QList<QByteArray>{"LOGO.BMP"});
    EXPECT_EQ(RowItems(Find<QListWidget>(window, "lsbImage")), QStringList{"LOGO.BMP"});
    EXPECT_FALSE(Find<QLabel>(window, "lblSpace_File")->isHidden());
  });
}

// A template sent in the text protocol is stored under the name that the
// template list shows and that print and delete ask for again.
TEST_F(DownloadRows, ATemplateSentInTheTextProtocolCanBePrintedAndDeleted) {
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("abc.prn"), QByteArray("^XA^XZ"));
  Run("Wistra W2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    Find<QComboBox>(window, "cmbFileType")->setCurrentIndex(downloads::FileTypeControls::kTemplateKindIndex);
    Find<QLineEdit>(window, "txtFilePath")->setText(path);
    ClickAndWait(window, "btnDLFile");
    ASSERT_EQ(BoxTexts().last(), core::LangCurrentText("_DownloadSuccess")) << BoxTexts().join('|').toStdString();
    EXPECT_EQ(sim.Printer().StoredFiles("labels"), QList<QByteArray>{"ABC.ZPL.PRN"});
    auto* templates = Find<QListWidget>(window, "lsbTemplate");
    for (mainwindow::WindowPart* part : window.Parts()) part->SetUpTemplateButtons();  // as the files page does
    Find<QPushButton>(window, "btnGetAllTmp")->click();
    ASSERT_EQ(RowItems(templates), QStringList{"ABC.PRN"});
    templates->setCurrentRow(0);
    Find<QPushButton>(window, "btnPrintTmp")->click();
    EXPECT_EQ(sim.Printer().PrintedFiles(), QList<QByteArray>{"ABC.ZPL.PRN"});
    templates->setCurrentRow(0);
    Find<QPushButton>(window, "btnDelCurTmp")->click();
    EXPECT_TRUE(sim.Printer().StoredFiles("labels").isEmpty());
  });
}

// A click that would talk to the printer while a download holds the port is
// refused with a box, and the download goes on to its end.
TEST_F(DownloadRows, OtherPrinterWorkWaitsWhileADownloadHoldsThePort) {
  const QByteArray bytes = PatternBytes(40 * 1024);
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("manual.pdf"), bytes);
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    const downloads::ScopedPauseHook slow = testenv::SlowPauses();
    ASSERT_NO_FATAL_FAILURE(StartPdfDownload(window, sim, path));
    FileDownloadHub& hub = FileDownloadHub::Of(&window);
    for (const char* button : {"btnGetAllFont", "btnGetPDF"}) {
      dialogs_.Clear();
      Find<QPushButton>(window, button)->click();
      EXPECT_EQ(BoxTexts(), QStringList{core::LangCurrentText("msgTransferRunning")}) << button;
    }
    dialogs_.Clear();
    EXPECT_TRUE(PumpUntil([&] { return !hub.BusyBesides(nullptr); }));
    EXPECT_EQ(BoxTexts(), QStringList{core::LangCurrentText("_DownloadSuccess")});
    EXPECT_EQ(sim.Printer().StoredFiles("application"), QList<QByteArray>{"MANUAL.PDF"});
    EXPECT_EQ(sim.Printer().Transfers().Last("block")->data, bytes);
    dialogs_.Clear();
    Find<QPushButton>(window, "btnGetAllFont")->click();
    EXPECT_TRUE(BoxTexts().isEmpty()) << "the port is free again: " << BoxTexts().join('|').toStdString();
  });
}

// The user's ways to another printer: each starts on the port type given
// (null: the model's own) and leaves the model or the port for another.
struct PrinterChoiceCase {
  const char* name;
  const char* portTypeFirst;
  void (*choose)(MainWindow&);
};

void PrintTo(const PrinterChoiceCase& c, std::ostream* os) { *os << c.name; }

void ChoosePortType(MainWindow& window, const char* word) {
  auto* types = window.findChild<QComboBox*>(QStringLiteral("cbbPortType"));
  types->setCurrentIndex(types->findText(QLatin1String(word)));
}

void ChooseAnotherModel(MainWindow& window) {
  window.Models().SelectModelByName(QStringLiteral("Wistra W2"));
  window.Models().Combobox5Change();
}

void ChooseTheSerialPort(MainWindow& window) { ChoosePortType(window, "COM"); }

void ConfirmAnotherNetworkAddress(MainWindow& window) {
  platform::ui::ScopedModalHandler confirm([](QDialog& dialog) {
    auto& net = static_cast<ports::ui::NetPortDialog&>(dialog);
    QLineEdit* octets[] = {net.txtIP1, net.txtIP2, net.txtIP3, net.txtIP4};
    for (int i = 0; i < 4; ++i) octets[i]->setText(QString::number(i == 0 ? 10 : i));
    net.edtSubnetMask->setText(QStringLiteral("9100"));
    net.btnIPOK->click();
    return dialog.result();
  });
  window.findChild<QPushButton*>(QStringLiteral("btnPortSet"))->click();
}

const PrinterChoiceCase kPrinterChoices[] = {
    {"AnotherModel", nullptr, ChooseAnotherModel},
    {"AnotherPortType", nullptr, ChooseTheSerialPort},
    {"AnotherNetworkAddress", "ETH", ConfirmAnotherNetworkAddress},
};

class PrinterChoices : public DownloadRows, public ::testing::WithParamInterface<PrinterChoiceCase> {};

// Another model or port while a download holds the port is refused with one
// box: the download ends on the printer and under the model it began with.
TEST_P(PrinterChoices, WaitWhileADownloadHoldsThePort) {
  const PrinterChoiceCase& c = GetParam();
  const QByteArray bytes = PatternBytes(40 * 1024);
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("manual.pdf"), bytes);
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    if (c.portTypeFirst != nullptr) ChoosePortType(window, c.portTypeFirst);
    const QString portType = Find<QComboBox>(window, "cbbPortType")->currentText();
    const QString descriptor = printer::CurrentSession().PortDescriptor();
    const downloads::ScopedPauseHook slow = testenv::SlowPauses();
    ASSERT_NO_FATAL_FAILURE(StartPdfDownload(window, sim, path));
    FileDownloadHub& hub = FileDownloadHub::Of(&window);
    dialogs_.Clear();
    c.choose(window);
    EXPECT_EQ(BoxTexts(), QStringList{core::LangCurrentText("msgTransferRunning")});
    EXPECT_EQ(Find<QComboBox>(window, "Combobox5")->currentText(), u"Arvel A2");
    EXPECT_EQ(Find<QComboBox>(window, "cbbPortType")->currentText(), portType);
    EXPECT_EQ(printer::CurrentSession().PortDescriptor(), descriptor);
    dialogs_.Clear();
    EXPECT_TRUE(PumpUntil([&] { return !hub.BusyBesides(nullptr); }));
    EXPECT_EQ(BoxTexts(), QStringList{core::LangCurrentText("_DownloadSuccess")});
    EXPECT_EQ(sim.Printer().StoredFiles("application"), QList<QByteArray>{"MANUAL.PDF"});
    EXPECT_EQ(sim.Printer().Transfers().Last("block")->data, bytes);
  });
}

INSTANTIATE_TEST_SUITE_P(Choices, PrinterChoices, ::testing::ValuesIn(kPrinterChoices),
                         [](const auto& info) { return std::string(info.param.name); });

class PrinterChanges : public DownloadRows, public ::testing::WithParamInterface<PrinterChoiceCase> {};

// Another model or port may put another printer behind the port: the pages
// forget the files, the automatic-template mode and the storage the earlier
// printer reported, so none of its names go to the next one.
TEST_P(PrinterChanges, ForgetWhatTheEarlierPrinterReported) {
  const PrinterChoiceCase& c = GetParam();
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    if (c.portTypeFirst != nullptr) ChoosePortType(window, c.portTypeFirst);
    const QList<std::pair<QByteArray, QByteArray>> stored = {
        {"labels", "ABC.ZPL.prn"}, {"autoform", "A1.ZPL.prn"},     {"bitmaps", "LOGO.BMP"},
        {"fonts", "E_SONG.TTF"},   {"application", "MANUAL.PDF"}, {"csv_file", "TABLE.CSV"}};
    for (const auto& [kind, name] : stored) sim.Printer().SetStoredFiles(kind, {name});
    sim.Printer().SetText("autoform_switch", "on");
    for (mainwindow::WindowPart* part : window.Parts()) part->SetUpTemplateButtons();  // as the files page does
    for (const char* button :
         {"btnGetAllTmp", "btnGetAutoTmp", "btnGetAllImage", "btnGetAllFont", "btnGetPDF", "btnGetCSV"})
      Find<QPushButton>(window, button)->click();
    ReadStorage(window);
    QList<QListWidget*> lists;
    for (const char* name : {"lsbTemplate", "lsbAutoTmp", "lsbImage", "lvPDF", "lvCSV"})
      lists << Find<QListWidget>(window, name);
    for (const QListWidget* list : lists) ASSERT_EQ(list->count(), 1) << list->objectName().toStdString();
    auto* fonts = window.findChild<downloads::StoredFontsPage*>();
    ASSERT_EQ(fonts->lvFonts->topLevelItemCount(), 1);
    auto* autoformSwitch = Find<QPushButton>(window, "btnSwitchAutoform");
    ASSERT_EQ(autoformSwitch->text(), core::LangCurrentText("btnSwitchAutoform2")) << "the mode read: on";
    for (const char* name : kSpaceLabels) ASSERT_FALSE(Find<QLabel>(window, name)->isHidden()) << name;

    c.choose(window);
    for (const QListWidget* list : lists) EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
    EXPECT_EQ(fonts->lvFonts->topLevelItemCount(), 0);
    EXPECT_EQ(autoformSwitch->text(), core::LangCurrentText("btnSwitchAutoform")) << "the mode is not known";
    for (const char* name : kSpaceLabels) EXPECT_TRUE(Find<QLabel>(window, name)->isHidden()) << name;
  });
}

INSTANTIATE_TEST_SUITE_P(Choices, PrinterChanges, ::testing::ValuesIn(kPrinterChoices),
                         [](const auto& info) { return std::string(info.param.name); });

struct FontRoomCase {
  const char* name;
  qint64 roomOnTheNetwork;  // the first printer has 1 MiB
  qsizetype fontSize;
  bool sent;
};

void PrintTo(const FontRoomCase& c, std::ostream* os) { *os << c.name; }

class DplFontRoom : public DownloadRows, public ::testing::WithParamInterface<FontRoomCase> {};

// The storage was read from the printer on the first port; the DPL font then
// goes to another printer on the network port, and only its room counts.
TEST_P(DplFontRoom, IsThatOfThePrinterItGoesTo) {
  const FontRoomCase& c = GetParam();
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("mono.ttf"), PatternBytes(c.fontSize));
  sim::Personality other = testenv::ModelPersonality(QStringLiteral("Brenno B4-203"));
  other.capacity = c.roomOnTheNetwork;
  testenv::SimDevice network(other);
  Run("Brenno B4-203", "dpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    ReadStorage(window);
    platform::device::SetTransportFactory([first = sim.Factory(), net = network.Factory()](
                                              const platform::device::PortDescriptor& port) {
      return port.kind == platform::device::PortDescriptor::Kind::Net ? net(port) : first(port);
    });
    ChoosePortType(window, "ETH");
    Find<QLineEdit>(window, "txtFilePath_F")->setText(path);
    Find<QLineEdit>(window, "txtId")->setText(QStringLiteral("9A"));
    ClickAndWait(window, "btnDLFont");
    const char* told = c.sent ? "_DownloadSuccess" : "_E_MRS";
    EXPECT_EQ(BoxTexts().last(), core::LangCurrentText(told)) << BoxTexts().join('|').toStdString();
    EXPECT_EQ(network.Printer().Transfers().Last("dpl_font").has_value(), c.sent);
    EXPECT_FALSE(sim.Printer().Transfers().Last("dpl_font").has_value()) << "nothing to the first printer";
    EXPECT_EQ(network.OpenConnections(), 0);
    platform::device::SetTransportFactory(sim.Factory());
  });
}

INSTANTIATE_TEST_SUITE_P(Rooms, DplFontRoom,
                         ::testing::Values(FontRoomCase{"SmallerPrinterNow", 100 * 1024, 300 * 1024, false},
                                           FontRoomCase{"LargerPrinterNow", 8 << 20, 1536 * 1024, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadRows, AnEmptyPathStartsNothing) {
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    for (const char* button : {"btnDLPDF", "btnDowmloadCSV", "btnDLRFID"}) ClickAndWait(window, button);
    EXPECT_TRUE(testenv::TakeFrameTexts(sim.Log()).isEmpty());
    EXPECT_TRUE(BoxTexts().isEmpty());
  });
}

TEST_F(DownloadRows, TheFontButtonSendsTheDplCommandForDplModels) {
  const QByteArray font = PatternBytes(5000);
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("mono.ttf"), font);
  Run("Brenno B4-203", "dpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    EXPECT_FALSE(Find<QLineEdit>(window, "txtId")->isHidden()) << "the font ID shows for DPL";
    ReadStorage(window);
    Find<QLineEdit>(window, "txtFilePath_F")->setText(path);
    Find<QLineEdit>(window, "txtId")->setText(QStringLiteral("9A"));
    ClickAndWait(window, "btnDLFont");
    EXPECT_EQ(BoxTexts().last(), core::LangCurrentText("_DownloadSuccess")) << BoxTexts().join('|').toStdString();
    const std::optional<sim::ReceivedFile> file = sim.Printer().Transfers().Last("dpl_font");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->data, font);
    EXPECT_EQ(file->tag, "9A");
    EXPECT_EQ(file->name, "MONO.TTF");
    // The list read at the end shows the font, and its delete reaches it.
    auto* fonts = window.findChild<downloads::StoredFontsPage*>();
    ASSERT_EQ(fonts->lvFonts->topLevelItemCount(), 1);
    EXPECT_EQ(fonts->lvFonts->topLevelItem(0)->text(1), "MONO.TTF");
    fonts->lvFonts->setCurrentItem(fonts->lvFonts->topLevelItem(0));
    fonts->btnDeleteCurFont->click();
    EXPECT_TRUE(sim.Printer().StoredFiles("fonts").isEmpty());
  });
}

// The fonts page's memory choice: what the rules offer, the memory a font is
// sent into, the list row it comes back as and the delete of that row.
struct MemoryCase {
  const char* name;
  const char* model;
  QStringList offered;  // the keys of cmbFontID's items
  int chosen;           // the item the user picks; -1 keeps the preselected one
  const char* stored;
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

class FontMemories : public DownloadRows, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(FontMemories, TheChosenMemoryNamesTheStoredFontItsRowAndItsDelete) {
  const MemoryCase& c = GetParam();
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("simsun.ttf"), PatternBytes(3000));
  Run(c.model, "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* memory = Find<QComboBox>(window, "cmbFontID");
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(Find<QLabel>(window, "lblFontID")->text(), core::LangCurrentText("lblCarPosi"));
    QStringList offered;
    for (const QString& key : c.offered) offered << core::LangCurrentText(key);
    QStringList items;
    for (int i = 0; i < memory->count(); ++i) items << memory->itemText(i);
    EXPECT_EQ(items, offered);
    const QString memoryE = core::LangCurrentText("cmbLakeBoart2");
    EXPECT_EQ(memory->currentText(), memoryE) << "memory E is preselected";
    auto* list = Find<QTreeWidget>(window, "lvFonts");
    EXPECT_EQ(list->headerItem()->text(0), core::LangCurrentText("lvFontsItem1"));
    EXPECT_EQ(list->headerItem()->text(1), core::LangCurrentText("lvFontsItem2"));

    if (c.chosen >= 0) memory->setCurrentIndex(c.chosen);
    const QString caption = memory->currentText();
    Find<QLineEdit>(window, "txtFilePath_F")->setText(path);
    ClickAndWait(window, "btnDLFont");
    EXPECT_EQ(BoxTexts().last(), core::LangCurrentText("_DownloadSuccess")) << BoxTexts().join('|').toStdString();
    EXPECT_EQ(sim.Printer().StoredFiles("fonts"), QList<QByteArray>{c.stored});
    ASSERT_EQ(list->topLevelItemCount(), 1) << "the list is read again after the download";
    EXPECT_EQ(list->topLevelItem(0)->text(0), caption);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "SIMSUN.TTF");

    list->setCurrentItem(list->topLevelItem(0));
    sim.Log().Clear();
    dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);
    Find<QPushButton>(window, "btnDeleteCurFont")->click();
    EXPECT_TRUE(
        testenv::TakeFrameTexts(sim.Log()).contains(QStringLiteral("do delete fonts ") + QLatin1String(c.stored)));
    EXPECT_TRUE(sim.Printer().StoredFiles("fonts").isEmpty());

    memory->setCurrentIndex(0);
    window.Navigation().TBClick(Find<QAbstractButton>(window, "btnT_Fonts"));
    EXPECT_EQ(memory->currentText(), memoryE) << "bringing the page forward chooses memory E again";
  });
}

INSTANTIATE_TEST_SUITE_P(
    Choices, FontMemories,
    ::testing::Values(MemoryCase{"ChosenR", "Arvel A2", {"cmbLakeBoart1", "cmbLakeBoart2"}, 0, "R_SIMSUN.TTF"},
                      MemoryCase{"PreselectedE", "Arvel A2", {"cmbLakeBoart1", "cmbLakeBoart2"}, -1, "E_SIMSUN.TTF"},
                      MemoryCase{"OnlyEOffered", "Fennic T4", {"cmbLakeBoart2"}, -1, "E_SIMSUN.TTF"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpaceLabelCase {
  const char* name;
  const char* oemCo;
  const char* toolType;
  bool hidden;  // the fonts, files and screen-file labels after a capacity read
};

void PrintTo(const SpaceLabelCase& c, std::ostream* os) { *os << c.name; }

class SpaceLabels : public DownloadRows, public ::testing::WithParamInterface<SpaceLabelCase> {};

TEST_P(SpaceLabels, TheEditionHidesTheFontsFilesAndScreenLabels) {
  const SpaceLabelCase& c = GetParam();
  WriteOption(QString::fromLatin1(c.oemCo), QString::fromLatin1(c.toolType));
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice&) {
    ReadStorage(window);
    for (const char* name : {"lblSpace_Font", "lblSpace_File", "lblSpace"})
      EXPECT_EQ(Find<QLabel>(window, name)->isHidden(), c.hidden) << name;
    for (const char* name : {"lblSpace_PDF", "lblSpace_CSV", "lblSpace_RFID"})
      EXPECT_FALSE(Find<QLabel>(window, name)->isHidden()) << name;
  });
}

INSTANTIATE_TEST_SUITE_P(Editions, SpaceLabels,
                         ::testing::Values(SpaceLabelCase{"Volpik", "Norvo_Volpik", "Norvo", true},
                                           SpaceLabelCase{"VolpikOtherTool", "Norvo_Volpik", "Other", false},
                                           SpaceLabelCase{"Tessik", "Norvo_Tessik", "Norvo", true},
                                           SpaceLabelCase{"TessikOtherTool", "Norvo_Tessik", "Other", true},
                                           SpaceLabelCase{"Norvo", "Norvo_Norvo", "Norvo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A path typed or pasted into a row's edit passes the checks its chooser
// makes: a name the printer could not list back sends nothing.
TEST_F(DownloadRows, ATypedPathPassesTheChoosersChecks) {
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QString picture = env_.Root() + QStringLiteral("my logo.png");
  ASSERT_TRUE(image.save(picture));
  const QString font = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("my font.ttf"), PatternBytes(300));
  const QString longName =
      testenv::TestEnv::WriteFile(env_.Root() + QString(28, u'a') + QStringLiteral(".ttf"), PatternBytes(300));
  struct Case {
    const char* edit;
    const char* button;
    QString path;
  };
  for (const char* ppl : {"zpl", "dpl"}) {
    Run("Brenno B4-203", QLatin1String(ppl), [&](MainWindow& window, testenv::SimDevice& sim) {
      for (const Case& c : {Case{"txtFilePath", "btnDLFile", picture}, Case{"txtFilePath_F", "btnDLFont", font},
                            Case{"txtFilePath_F", "btnDLFont", longName}}) {
        SCOPED_TRACE(std::string(ppl) + " " + c.path.toStdString());
        dialogs_.Clear();
        Find<QLineEdit>(window, c.edit)->setText(c.path);
        ClickAndWait(window, c.button);
        EXPECT_EQ(BoxTexts().size(), 1) << BoxTexts().join('|').toStdString();
        EXPECT_TRUE(sim.Log().Frames().isEmpty());
      }
    });
  }
}

TEST_F(DownloadRows, TheFontChooserRefusesLongAndNonAsciiNames) {
  struct Case {
    QString name;
    bool taken;
  };
  const QList<Case> cases = {{QString(27, u'a') + QStringLiteral(".ttf"), true},
                             {QString(28, u'a') + QStringLiteral(".ttf"), false},
                             {QStringLiteral("my font.ttf"), false},
                             {QStringLiteral("字体.ttf"), false}};
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice&) {
    auto* edit = Find<QLineEdit>(window, "txtFilePath_F");
    for (const Case& c : cases) {
      edit->clear();
      dialogs_.Clear();
      dialogs_.QueueFileAnswer({env_.Root() + c.name});
      Find<QPushButton>(window, "Button2")->click();
      EXPECT_EQ(edit->text().isEmpty(), !c.taken) << c.name.toStdString();
      EXPECT_EQ(BoxTexts().isEmpty(), c.taken) << c.name.toStdString();
    }
  });
}

TEST_F(DownloadRows, TheEnvironmentVariablesGoFromTheFirmwarePage) {
  testenv::TestEnv::WriteFile(env_.ProgramDir() + QStringLiteral("env.txt"), "A=1\n");
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* group = window.findChild<downloads::EnvVarGroup*>();
    ASSERT_NE(group, nullptr);
    group->cmbEnvVar->setEditText(QStringLiteral("B=2"));
    group->btnEnvVar->click();
    ASSERT_TRUE(PumpUntil([&] { return group->Exchange() != nullptr && !group->Exchange()->Running(); }));
    const std::optional<sim::ReceivedFile> file = sim.Printer().Transfers().Last("env_vars");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->data.mid(4, 8), QByteArray("A=1\0B=2\0", 8));
    EXPECT_EQ(BoxTexts().last(), core::LangCurrentText("Lang_Word_Download") +
                                     core::LangCurrentText("Lang_Word_Success") +
                                     core::LangCurrentText("Lang_Word_Exclamation"));
  });
}

TEST_F(DownloadRows, TheSwitchToTheTestProgramIsAFactoryButton) {
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* button = Find<QPushButton>(window, "btnSwtToTstPgm");
    EXPECT_TRUE(button->isHidden());
    button->click();
    EXPECT_TRUE(testenv::TakeFrameTexts(sim.Log()).contains(QStringLiteral("do switch_test")));
    EXPECT_EQ(BoxTexts(), QStringList{core::LangCurrentText("msgSRP")});
    EXPECT_EQ(sim.OpenConnections(), 0) << "the restarting printer's connection is not kept for the next action";
  });
}

// The factory's switch to the test program: a port that will not open is said
// once, by the open; a refused write once, as such.
TEST_F(DownloadRows, TheSwitchToTheTestProgramSaysAFailureOnce) {
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* button = Find<QPushButton>(window, "btnSwtToTstPgm");
    sim.RefuseOpens(true);
    button->click();
    ASSERT_EQ(BoxTexts().size(), 1) << BoxTexts().join(u'|').toStdString();
    EXPECT_TRUE(BoxTexts().front().startsWith(core::Language().errOpenPort)) << BoxTexts().front().toStdString();

    dialogs_.Clear();
    sim.RefuseOpens(false);
    sim.FailWritesContaining("switch_test");
    button->click();
    EXPECT_EQ(BoxTexts(), QStringList{core::Language().errWriteData});
  });
}

// The other download parts plug into the same pages: none may bring a second
// control of a row's name, nor a second file label to the firmware page's
// Label3.
TEST_F(DownloadRows, EveryDownloadPartPluggedInLeavesEachRowControlOnce) {
  downloads::RegisterFirmwareParts();
  downloads::RegisterFontLibPart();
  downloads::RegisterDownloadFrames();
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice&) {
    for (const downloads::FileDownloadRowInfo& row : downloads::FileDownloadRows()) {
      for (const char* name : {row.fileLabel, row.pathEdit, row.chooser, row.button, row.progressLabel, row.bar,
                               row.spaceLabel}) {
        if (name != nullptr) {
          EXPECT_EQ(window.findChildren<QWidget*>(QLatin1String(name)).size(), 1) << name;
        }
      }
    }
    for (const char* name : {"lblSpace", "Label3", "Label45"})
      EXPECT_EQ(window.findChildren<QWidget*>(QLatin1String(name)).size(), 1) << name;
    EXPECT_EQ(Find<QLabel>(window, "Label3")->text(), core::LangCurrentText("lblSelectFile"));
    // The font pages' file labels: the fonts page's and the inner-font page's.
    for (const char* name : {"lblSelectFont", "Label45"})
      EXPECT_EQ(Find<QLabel>(window, name)->text(), core::LangCurrentText("lblSelectFont")) << name;
  });
}

// Bytes without a repeating run, so a few of them name one piece of the file.
QByteArray UnrepeatedBytes(qsizetype size) {
  QByteArray bytes(size, '\0');
  std::uint32_t state = 0x9E3779B9u;
  for (qsizetype i = 0; i < size; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    bytes[i] = static_cast<char>(state >> 24);
  }
  return bytes;
}

constexpr qsizetype kStruckFileSize = 5000;

// A few bytes of the file that the DPL font command's first piece carries.
const QByteArray kStruckPiece = UnrepeatedBytes(kStruckFileSize).left(8);

// A row's download and where in it the line fails.
struct DownloadStrike {
  const char* name;
  const char* model;
  const char* ppl;
  const char* pathEdit;
  const char* button;
  const char* file;
  QByteArray question;  // bytes of the write the fault strikes at
  const char* failureKey;
  // After a fault the button keeps its running caption, and its next press
  // only resets it (the file rows' button is idle again at once).
  bool keepsRunningCaption = false;
  // A reader's question, asked again on the port opened anew: when that open
  // is refused, its box is the one the user sees.
  bool asksAgain = false;
};

void PrintTo(const DownloadStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const DownloadStrike kDownloadStrikes[] = {
    // The text protocol's 1024-byte blocks.
    {"PdfStart", "Arvel A2", "zpl", "txtFilePath_PDF", "btnDLPDF", "manual.pdf", "\"download\"",
     "FormDownloadFont_ErrIO"},
    // The second block: its packet's head and index.
    {"PdfMidFile", "Arvel A2", "zpl", "txtFilePath_PDF", "btnDLPDF", "manual.pdf",
     QByteArrayLiteral("\xDD\xCC\xBB\xAA\x01\x00\x00\x00"), "FormDownloadFont_ErrIO"},
    // The free space, read before anything is announced.
    {"PdfCapacity", "Arvel A2", "zpl", "txtFilePath_PDF", "btnDLPDF", "manual.pdf",
     printer::BuildGetValCmd(printer::CmdName_use_capacity), "_Err_ReadData", false, true},
    // The binary protocol's keys, the second of them.
    {"DplFontCapacity", "Brenno B4-203", "dpl", "txtFilePath_F", "btnDLFont", "mono.ttf",
     printer::BuildGetValCmd(printer::CmdName_free_capacity), "_Err_ReadData", true, true},
};
// The DPL font command's 2048-byte pieces have no answer, so a flood after
// one cannot strike: the second piece.
const DownloadStrike kAnswerlessStrikes[] = {
    {"DplFontMidFile", "Brenno B4-203", "dpl", "txtFilePath_F", "btnDLFont", "mono.ttf",
     UnrepeatedBytes(kStruckFileSize).mid(2048, 8), "_Err_WriteData", true},
};
// clang-format on

// The line fails under the download's start or in the middle of its file:
// the failure is said once and never as a success, and the port is closed.
class DownloadLineFaults : public DownloadRows,
                           public ::testing::WithParamInterface<std::tuple<DownloadStrike, testenv::LineFault>> {};

TEST_P(DownloadLineFaults, NeverEndInTheSuccessBox) {
  const auto& [strike, fault] = GetParam();
  const QString path =
      testenv::TestEnv::WriteFile(env_.Root() + QLatin1String(strike.file), UnrepeatedBytes(kStruckFileSize));
  Run(QString::fromLatin1(strike.model), QString::fromLatin1(strike.ppl),
      [&](MainWindow& window, testenv::SimDevice& sim) {
        ReadStorage(window);
        auto* button = Find<QPushButton>(window, strike.button);
        const QString idle = button->text();
        Find<QLineEdit>(window, strike.pathEdit)->setText(path);
        Find<QLineEdit>(window, "txtId")->setText(QStringLiteral("9A"));
        testenv::ArmAtQuestion(sim, fault, strike.question);
        ClickAndWait(window, strike.button);
        ASSERT_EQ(BoxTexts().size(), 1) << BoxTexts().join(u'|').toStdString();
        if (!(fault.reopenRefused && strike.asksAgain)) {
          EXPECT_EQ(BoxTexts().front(), core::LangCurrentText(strike.failureKey));
        }
        EXPECT_EQ(button->text() == idle, !strike.keepsRunningCaption);
        // Nothing is announced after a failed question.
        if (strike.asksAgain) {
          for (const sim::SimFrame& frame : sim.Log().Frames())
            EXPECT_FALSE(frame.bytes.contains("\"download\"") || frame.bytes.contains(kStruckPiece))
                << testenv::FrameText(frame).toStdString();
        }
      });
}

INSTANTIATE_TEST_SUITE_P(Strikes, DownloadLineFaults, ::testing::ValuesIn(testenv::UnderLineFaults(kDownloadStrikes)),
                         testenv::CaseAndFaultName());
INSTANTIATE_TEST_SUITE_P(AnswerlessStrikes, DownloadLineFaults,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kAnswerlessStrikes, testenv::StrikesAWrite)),
                         testenv::CaseAndFaultName());

// The head of each of the text protocol's file blocks.
const QByteArray kBlockHead = QByteArrayLiteral("\xDD\xCC\xBB\xAA");

// A row whose file went whole, and its page's list read after the last block.
struct RefreshStrike {
  const char* name;
  const char* pathEdit;
  const char* button;
  const char* file;
  QByteArray listName;
};

void PrintTo(const RefreshStrike& c, std::ostream* os) { *os << c.name; }

const RefreshStrike kRefreshStrikes[] = {
    {"Pdf", "txtFilePath_PDF", "btnDLPDF", "manual.pdf", printer::CmdName_application},
    {"Csv", "txtFilePath_CSV", "btnDowmloadCSV", "data.csv", printer::CmdName_csv_file},
};

class RefreshLineFaults : public DownloadRows,
                          public ::testing::WithParamInterface<std::tuple<RefreshStrike, testenv::LineFault>> {};

// The file is in the printer, so the download ends in its success; the list
// that could not be read is said once before it, and a line that failed under
// the list is asked nothing more (no capacity read, no second box).
TEST_P(RefreshLineFaults, TheSuccessStandsAndTheFailedListIsSaidOnce) {
  const auto& [strike, fault] = GetParam();
  const QString path =
      testenv::TestEnv::WriteFile(env_.Root() + QLatin1String(strike.file), UnrepeatedBytes(kStruckFileSize));
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    Find<QLineEdit>(window, strike.pathEdit)->setText(path);
    const QByteArray question = printer::BuildGetValCmd(strike.listName);
    testenv::ArmAtQuestion(sim, fault, question);
    ClickAndWait(window, strike.button);
    const QStringList boxes = BoxTexts();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last(), core::LangCurrentText("_DownloadSuccess")) << boxes.join(u'|').toStdString();
    if (fault.afterTheAnswer) {
      EXPECT_LE(boxes.size(), 2) << boxes.join(u'|').toStdString();
      return;
    }
    EXPECT_EQ(boxes, QStringList({core::LangCurrentText("msgListNotRead"), core::LangCurrentText("_DownloadSuccess")}));
    // After the file's last block, only the list's question (a refused write leaves none).
    const QList<sim::SimFrame> frames = sim.Log().Frames();
    qsizetype after = frames.size();
    while (after > 0 && !frames[after - 1].bytes.contains(kBlockHead)) --after;
    ASSERT_GT(after, 0) << "the file was sent";
    for (qsizetype i = after; i < frames.size(); ++i)
      EXPECT_TRUE(frames[i].bytes.contains(question)) << testenv::FrameText(frames[i]).toStdString();
  });
}

INSTANTIATE_TEST_SUITE_P(Strikes, RefreshLineFaults, ::testing::ValuesIn(testenv::UnderLineFaults(kRefreshStrikes)),
                         testenv::CaseAndFaultName());

// A download that reads the free space before its list after the last piece,
// and the amount whose question the line fails under.
struct CapacityStrike {
  const char* name;
  const char* model;
  const char* ppl;
  const char* pathEdit;
  const char* button;
  int fileType;  // the files row's kind choice (-1: another row)
  const char* file;
  QByteArray content;     // the file's bytes (empty: a small image)
  QByteArray question;    // bytes of the write the fault strikes at
  QByteArray firstPiece;  // bytes of the file's first piece
};

void PrintTo(const CapacityStrike& c, std::ostream* os) { *os << c.name; }

const QByteArray kTemplateContent = QByteArrayLiteral("^XA^FO10,10^FDform^FS^XZ");

// clang-format off
const CapacityStrike kCapacityStrikes[] = {
    {"ImageAtTheUsedAmount", "Arvel A2", "zpl", "txtFilePath", "btnDLFile",
     downloads::FileTypeControls::kImageKindIndex, "logo.png", {},
     printer::BuildGetValCmd(printer::CmdName_use_capacity), kBlockHead},
    {"TemplateAtTheUsedAmount", "Wistra W2", "zpl", "txtFilePath", "btnDLFile",
     downloads::FileTypeControls::kTemplateKindIndex, "form.prn", kTemplateContent,
     printer::BuildGetValCmd(printer::CmdName_use_capacity), kBlockHead},
    {"TemplateAtTheFreeAmount", "Wistra W2", "zpl", "txtFilePath", "btnDLFile",
     downloads::FileTypeControls::kTemplateKindIndex, "form.prn", kTemplateContent,
     printer::BuildGetValCmd(printer::CmdName_remain_capacity), kBlockHead},
    // The DPL font command, in the binary protocol's keys.
    {"DplFontAtTheFreeAmount", "Brenno B4-203", "dpl", "txtFilePath_F", "btnDLFont", -1, "mono.ttf",
     UnrepeatedBytes(kStruckFileSize), printer::BuildGetValCmd(printer::CmdName_free_capacity), kStruckPiece},
};
// clang-format on

class CapacityRefreshLineFaults : public DownloadRows,
                                  public ::testing::WithParamInterface<std::tuple<CapacityStrike, testenv::LineFault>> {
};

// The file is in the printer, so the download ends in its success; a line
// that failed under the free-space read before the list is said once before
// it, and nothing more is asked (no list read).
TEST_P(CapacityRefreshLineFaults, TheSuccessStandsAndNothingIsAskedAfterTheFailedLine) {
  const auto& [strike, fault] = GetParam();
  const QString path = env_.Root() + QLatin1String(strike.file);
  if (strike.content.isEmpty()) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(path));
  } else {
    testenv::TestEnv::WriteFile(path, strike.content);
  }
  Run(QLatin1String(strike.model), QLatin1String(strike.ppl), [&](MainWindow& window, testenv::SimDevice& sim) {
    if (strike.fileType >= 0) Find<QComboBox>(window, "cmbFileType")->setCurrentIndex(strike.fileType);
    Find<QLineEdit>(window, strike.pathEdit)->setText(path);
    Find<QLineEdit>(window, "txtId")->setText(QStringLiteral("9A"));
    // The start reads the free space too: the fault waits for the file's first piece.
    sim.BeforeWriteContaining(strike.firstPiece,
                              [&sim, &fault, &strike] { testenv::ArmAtQuestion(sim, fault, strike.question); });
    ClickAndWait(window, strike.button);
    const QStringList boxes = BoxTexts();
    QStringList sent;
    for (const sim::SimFrame& frame : sim.Log().Frames()) sent << testenv::FrameText(frame).left(40);
    ASSERT_EQ(boxes.size(), 2) << boxes.join(u'|').toStdString() << "\n  sent: " << sent.join(u'|').toStdString();
    EXPECT_EQ(boxes.last(), core::LangCurrentText("_DownloadSuccess"));
    if (!fault.reopenRefused) {
      EXPECT_EQ(boxes.front(), core::Language().errReadData);
    }
    // After the file's last piece, only the amounts up to the struck one.
    const QList<sim::SimFrame> frames = sim.Log().Frames();
    qsizetype after = frames.size();
    while (after > 0 && frames[after - 1].kind != sim::FrameKind::Transfer) --after;
    ASSERT_GT(after, 0) << "the file was sent";
    bool struck = false;
    for (qsizetype i = after; i < frames.size(); ++i) {
      const bool isQuestion = frames[i].bytes.contains(strike.question);
      struck = struck || isQuestion;
      EXPECT_TRUE(isQuestion || (!struck && frames[i].bytes.contains("_capacity")))
          << testenv::FrameText(frames[i]).toStdString();
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Strikes, CapacityRefreshLineFaults,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kCapacityStrikes)), testenv::CaseAndFaultName());

// The question of an image command download that the line fails under: the
// image list read after the command, or the free space read last.
struct ImageCommandStrike {
  const char* name;
  QByteArray question;  // bytes of the write the fault strikes at
  bool listRead;        // the list's question: said by the list's box, and the download ends there
};

void PrintTo(const ImageCommandStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const ImageCommandStrike kImageCommandStrikes[] = {
    {"List", "^HWE:", true},
    {"Capacity", printer::BuildGetValCmd(printer::CmdName_free_capacity), false},
};
// clang-format on

class ImageCommandLineFaults
    : public DownloadRows,
      public ::testing::WithParamInterface<std::tuple<ImageCommandStrike, testenv::LineFault>> {};

// A list the line failed under is said once and ends the download with
// nothing more asked; the free space read last is silent as ever, and the
// image, stored and listed, is a success. One failure box at most, the button
// idle and the port closed.
TEST_P(ImageCommandLineFaults, SayTheFailedLineOnceAndAskNothingAfterIt) {
  const auto& [strike, fault] = GetParam();
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QString path = env_.Root() + QStringLiteral("logo.png");
  ASSERT_TRUE(image.save(path));
  Run("Brenno B4-203", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* button = Find<QPushButton>(window, "btnDLFile");
    const QString idle = button->text();
    Find<QLineEdit>(window, "txtFilePath")->setText(path);
    testenv::ArmAtQuestion(sim, fault, strike.question);
    ClickAndWait(window, "btnDLFile");
    const QStringList boxes = BoxTexts();
    QStringList sent;
    for (const sim::SimFrame& frame : sim.Log().Frames()) sent << testenv::FrameText(frame).left(40);
    ASSERT_FALSE(boxes.isEmpty()) << "\n  sent: " << sent.join(u'|').toStdString();
    const QString success = core::LangCurrentText("_DownloadSuccess");
    if (strike.listRead) {
      ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString() << "\n  sent: " << sent.join(u'|').toStdString();
      EXPECT_TRUE(boxes.front() == core::LangCurrentText("msgListNotRead") ||
                  boxes.front() == core::LangCurrentText("msgListTooLong"))
          << boxes.front().toStdString();
      for (const sim::SimFrame& frame : sim.Log().Frames())
        EXPECT_FALSE(frame.bytes.contains("_capacity")) << testenv::FrameText(frame).toStdString();
    } else {
      EXPECT_EQ(boxes.last(), success) << boxes.join(u'|').toStdString();
      EXPECT_EQ(boxes.size(), fault.reopenRefused ? 2 : 1) << boxes.join(u'|').toStdString();
    }
    EXPECT_EQ(button->text(), idle);
  });
}

INSTANTIATE_TEST_SUITE_P(Strikes, ImageCommandLineFaults,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kImageCommandStrikes)),
                         testenv::CaseAndFaultName());

// Where the environment variables' hand-over meets the failed line: the DFU
// entry's command, the head, or the block.
struct EnvVarStrike {
  const char* name;
  QByteArray question;
  // The printer's result byte comes before a flood: that answer is whole.
  bool answeredBeforeFlood = false;
};

void PrintTo(const EnvVarStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const EnvVarStrike kEnvVarStrikes[] = {
    {"Dfu", "\"dfu\""},
    {"Head", QByteArrayLiteral("\x00\x00\x01\x00\x05")},  // the block's length and type
    {"Block", QByteArrayLiteral("A=1\0B=2"), true},
};
// clang-format on

class EnvVarLineFaults : public DownloadRows,
                         public ::testing::WithParamInterface<std::tuple<EnvVarStrike, testenv::LineFault>> {};

// The failure is said once and never as a success (but for a flood after the
// printer's whole answer), and the port is closed.
TEST_P(EnvVarLineFaults, SayItOnceWithThePortClosed) {
  const auto& [strike, fault] = GetParam();
  testenv::TestEnv::WriteFile(env_.ProgramDir() + QStringLiteral("env.txt"), "A=1\n");
  Run("Arvel A2", "zpl", [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* group = window.findChild<downloads::EnvVarGroup*>();
    ASSERT_NE(group, nullptr);
    group->cmbEnvVar->setEditText(QStringLiteral("B=2"));
    testenv::ArmAtQuestion(sim, fault, strike.question);
    group->btnEnvVar->click();
    ASSERT_TRUE(PumpUntil([&] { return group->Exchange() != nullptr && !group->Exchange()->Running(); }));
    ASSERT_EQ(BoxTexts().size(), 1) << BoxTexts().join(u'|').toStdString();
    const QString success = core::LangCurrentText("Lang_Word_Download") + core::LangCurrentText("Lang_Word_Success") +
                            core::LangCurrentText("Lang_Word_Exclamation");
    EXPECT_EQ(BoxTexts().front() == success, fault.afterTheAnswer && strike.answeredBeforeFlood)
        << BoxTexts().front().toStdString();
  });
}

INSTANTIATE_TEST_SUITE_P(Strikes, EnvVarLineFaults, ::testing::ValuesIn(testenv::UnderLineFaults(kEnvVarStrikes)),
                         testenv::CaseAndFaultName());

}  // namespace
