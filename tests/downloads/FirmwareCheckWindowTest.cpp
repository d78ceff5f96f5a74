// The firmware page's version check in the real main window: the printer's
// version read from the simulated printer, the newest asked of the stand-in
// companion library (it names 9.8.7 and a link under the service address),
// compared as version numbers, and the window that names a newer firmware.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "../main_window/WindowFixture.h"
#include "parts/downloads/FirmwareCheckPart.h"
#include "downloads/DownloadTexts.h"
#include "parts/downloads/FirmwareParts.h"
#include "downloads/ui/NewerFirmwareDialog.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/PrinterPanel.h"
#include "program/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "support/DialogTexts.h"
#include "support/SimDevice.h"

namespace {

// Each test runs the real window through RunProgram. Message boxes are collected by the fixture's
// dialogs_, while other modal dialogs go to the handler a test sets.
class FirmwareCheckWindow : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::RegisterFirmwareParts();
  }

  // Passed to RunProgram as its settings step. It reads the whole value set, changes the one
  // address and writes the set back, so the other values stay as they were.
  static void ServiceAddress(program::SettingsStore& settings) {
    program::SysPmValues values = settings.GetSysPmValues();
    values.FwServiceUrl = QStringLiteral("https://fw.example");
    settings.SetSysPmValues(values);
  }

  QStringList Boxes() const { return testenv::MessageTexts(dialogs_); }

  // What the newer-firmware window showed, when it opened.
  struct Shown {
    // Stays false when the modal handler never runs, which is how a case proves that no window
    // opened.
    bool opened = false;
    QString name, text, title;
    // Filled only when the dialog really is a NewerFirmwareDialog; any other dialog leaves it
    // empty and fails the link check.
    QString link;
  };
};

struct CheckCase {
  const char* printerVersion;  // nullptr: the printer does not answer
  bool newer;
};

TEST_F(FirmwareCheckWindow, ComparesThePrintersVersionWithTheNewestAsNumbers) {
  InstallCompanionLibrary(1);
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Brenno B4C")));
  // Declared after sim, so it is destroyed first and the factory never outlives the simulated
  // printer.
  platform::device::ScopedTransportFactory factory(sim.Factory());
  // The first differing part decides against 9.8.7: 9.10.0 wins at 8 < 10, 9.8.6 loses at 7 > 6,
  // and 10.0 wins at 9 < 10.
  const CheckCase cases[] = {
      {"BRE V9.10.0", false},  // as text "9.8.7" would be the greater
      {"BRE V9.8.6", true},
      {"BRE V9.8.7", false},
      {"BRE V10.0", false},
  };
  RunProgram(
      [&](MainWindow& window) {
        platform::VirtualClock clock;
        platform::ScopedClock scoped(clock);
        window.Models().SelectModelByName(QStringLiteral("Brenno B4C"));
        window.Models().Combobox5Change();
        for (const CheckCase& c : cases) {
          // The reader asks "version" or "printer_version" by model list.
          for (const char* key : {"version", "printer_version"}) sim.Printer().SetText(key, c.printerVersion);
          // All cases share one window and one recorder, so old boxes must go or Boxes() would mix
          // this case with earlier ones.
          dialogs_.Clear();
          Shown shown;
          // Set anew for each case because it writes into that round's own shown. A dialog opened
          // here must have a pnlVer label, since its text is read without a null check.
          platform::ui::SetModalHandler([&shown](QDialog& dialog) {
            shown.opened = true;
            shown.name = dialog.objectName();
            shown.title = dialog.windowTitle();
            shown.text = dialog.findChild<QLabel*>(QStringLiteral("pnlVer"))->text();
            if (auto* named = qobject_cast<downloads::NewerFirmwareDialog*>(&dialog)) shown.link = named->DownloadLink;
            return 0;
          });
          window.Firmware().btnChkPrtFwVer->click();
          const QString latestText =
              downloads::DownloadText(QStringLiteral("Lang_All_00210068_11")).replace("{0}", "9.8.7");
          // Both fields show the printer's text whole, "BRE " included; only the comparison looks
          // at the bare numbers.
          EXPECT_EQ(window.Firmware().edtPFwCurrVer->text(), c.printerVersion);
          EXPECT_EQ(window.Printer().txtVersion->text(), c.printerVersion);
          // The newest version is shown whether or not it is newer than the printer's.
          EXPECT_EQ(window.Firmware().edtPFwLastOutVer->text(), latestText);
          EXPECT_EQ(shown.opened, c.newer) << c.printerVersion;
          if (c.newer) {
            EXPECT_EQ(shown.name, "frmCheckPrtFwVer");
            EXPECT_EQ(shown.text, latestText);
            EXPECT_EQ(shown.title, downloads::DownloadText(QStringLiteral("Lang_All_00210067_12")));
            EXPECT_EQ(shown.link, "https://fw.example/Brenno B4") << "the library's link, kept as it came";
            EXPECT_TRUE(Boxes().isEmpty());
          } else {
            EXPECT_EQ(Boxes(), QStringList{downloads::DownloadText(QStringLiteral("Lang_All_00210072_11"))})
                << c.printerVersion;
          }
        }
        // The last handler still refers to a shown that ended with its loop round, so one without
        // captures replaces it before the program goes on.
        platform::ui::SetModalHandler([](QDialog&) { return 0; });
      },
      {QStringLiteral("-EN")}, ServiceAddress);
  // The comma after the name matters: "Brenno B4C," would not match, so the full model name cannot
  // pass for the family.
  EXPECT_TRUE(CompanionCallLog().contains("Cmds_GetPrtFirmwareLastOutputInfo(https://fw.example,Brenno B4,"))
      << "asked under the family name: " << CompanionCallLog().toStdString();
}

TEST_F(FirmwareCheckWindow, NoVersionAsksNothingAndNoLibraryAnswersWithItsText) {
  struct Case {
    bool library;
    bool printerAnswers;
    QStringList boxKeys;
  } cases[] = {{true, false, {}}, {false, true, {QStringLiteral("Lang_All_00210078_11")}}};
  for (const Case& c : cases) {
    if (c.library) InstallCompanionLibrary(1);
    testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Brenno B4C")));
    platform::device::ScopedTransportFactory factory(sim.Factory());
    if (!c.printerAnswers) {
      sim::Faults silent;
      // Both keys are silenced because either may be the one asked for; one left answering could
      // still yield a version.
      silent.silentTextKeys = {"version", "printer_version"};
      sim.Printer().SetFaults(silent);
    }
    RunProgram(
        [&](MainWindow& window) {
          platform::VirtualClock clock;
          platform::ScopedClock scoped(clock);
          window.Models().SelectModelByName(QStringLiteral("Brenno B4C"));
          window.Models().Combobox5Change();
          dialogs_.Clear();
          // Without the library's permission the button is disabled and hidden;
          // its handler still answers with the library's absence.
          EXPECT_EQ(window.Firmware().btnChkPrtFwVer->isEnabled(), c.library);
          if (c.library) {
            window.Firmware().btnChkPrtFwVer->click();
          } else {
            // QAbstractButton::click() does nothing on a disabled button, so the handler is called
            // directly.
            auto* part = window.findChild<downloads::FirmwareCheckPart*>();
            ASSERT_NE(part, nullptr);
            part->btnChkPrtFwVerClick();
          }
          QStringList expected;
          for (const QString& key : c.boxKeys) expected << downloads::DownloadText(key);
          // With a silent printer the expected list is empty, meaning no box at all.
          EXPECT_EQ(Boxes(), expected);
          EXPECT_TRUE(window.Firmware().edtPFwLastOutVer->text().isEmpty());
          // The printer's version is filled in even without the library, so reading it does not
          // depend on the library.
          EXPECT_EQ(window.Firmware().edtPFwCurrVer->text().isEmpty(), !c.printerAnswers);
        },
        {QStringLiteral("-EN")}, ServiceAddress);
    if (c.library) {
      EXPECT_FALSE(CompanionCallLog().contains("Cmds_GetPrtFirmwareLastOutputInfo"));
      // Both cases use the same program folder, so the library is removed here for the next case
      // to start without it.
      QFile::remove(env_.ProgramDir() + QStringLiteral("PrtDll/PrtCommandsDll.so"));
    }
  }
}

}  // namespace
