// The start-up records, the developer's note and caption, and the firmware
// hint of the companion library, as the window shows them.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "WindowFixture.h"
#include "main_window/ui/FirmwarePanel.h"
#include "program/SettingsStore.h"
#include "main_window/ui/PrinterPanel.h"

namespace {

// Runs the main window with a chosen edition and, where needed, a companion library installed
// beforehand, then reads the firmware edits, the library's call log, the recorded message forms
// and the window title. The edition, library and debug mode are set up before RunProgram, while
// the setting goes in through its settings callback. The checks inside the run look at the live
// window, and the call log is read after the run has ended.
class Identify : public WindowFixture {
 protected:
  // Reads all values and writes them back with one changed, so the other settings keep theirs. The
  // callback keeps only the pointer, so the text must outlive the run, as the literals passed here
  // do.
  static std::function<void(program::SettingsStore&)> CheckFirmware(const char* when) {
    return [when](program::SettingsStore& settings) {
      program::SysPmValues values = settings.GetSysPmValues();
      values.CheckPrtFwVerWhenSelPrt = QLatin1String(when);
      settings.SetSysPmValues(values);
    };
  }
};

struct HintCase {
  const char* printerVersion;  // as the firmware group last showed it
  const char* hint;
};

TEST_F(Identify, TheNewestFirmwareIsComparedWithThePrintersVersion) {
  InstallCompanionLibrary(1);
  WriteOption(QStringLiteral("Norvo_ludrav"));
  // Version parts compare as numbers: 9.10.0 is newer than 9.8.7 because 10 > 8, though as text
  // "1" sorts before "8". The leading "KET V" does not take part.
  const HintCase cases[] = {
      {"", "Latest firmware: 9.8.7"},  // the printer's version is not known yet
      {"KET V9.10.0", "Latest firmware: 9.8.7 The printer firmware is up to date."},
      {"KET V9.8.6", "Newer firmware is available: 9.8.7"},
      {"9.8.7", "Latest firmware: 9.8.7 The printer firmware is up to date."},
  };
  RunProgram(
      [&cases](MainWindow& window) {
        for (const HintCase& c : cases) {
          window.Firmware().edtPFwCurrVer->setText(QString::fromLatin1(c.printerVersion));
          window.Records().IdentifyConnectedPrinter();
          EXPECT_EQ(window.Firmware().edtPFwLastOutVer->text(), QString::fromLatin1(c.hint)) << c.printerVersion;
        }
      },
      {QStringLiteral("-EN")}, CheckFirmware("1"));
  EXPECT_TRUE(CompanionCallLog().contains(QLatin1String("Cmds_GetPrtFirmwareLastOutputInfo(")));
}

TEST_F(Identify, NoHintWithoutTheSettingOrThePermission) {
  struct Case {
    int permission;
    const char* setting;
  } cases[] = {{0, "1"}, {1, "0"}, {1, ""}};
  for (const Case& c : cases) {
    InstallCompanionLibrary(c.permission);
    WriteOption(QStringLiteral("Norvo_ludrav"));
    RunProgram([](MainWindow& window) { EXPECT_TRUE(window.Firmware().edtPFwLastOutVer->text().isEmpty()); },
               {QStringLiteral("-EN")}, CheckFirmware(c.setting));
    // An empty hint alone could also follow a call that returned nothing, so the log must show
    // that no call was made.
    EXPECT_FALSE(CompanionCallLog().contains(QLatin1String("Cmds_GetPrtFirmwareLastOutputInfo")))
        << c.permission << c.setting;
    // The next round installs a library with its own permission.
    QFile::remove(env_.ProgramDir() + QStringLiteral("PrtDll/PrtCommandsDll.so"));
  }
}

TEST_F(Identify, TheModelIsToldToTheCompanionLibraryOnEveryApply) {
  InstallCompanionLibrary(0);
  WriteOption(QStringLiteral("Norvo_Vantrel"));
  RunProgram([](MainWindow& window) {
    window.Printer().Combobox5->setCurrentIndex(window.Printer().Combobox5->findText(QStringLiteral("Vantrel VT-20")));
    window.Models().Combobox5Change();
  });
  const QString log = CompanionCallLog();
  // Both calls must stand next to each other in this order, the chosen name first and the mapped
  // one second.
  EXPECT_TRUE(
      log.contains(QLatin1String("Cmds_SetPrinterDefName(Vantrel VT-20);Cmds_SetPrinterBasName(Mapped-Arvel A2)")))
      << log.toStdString();
}

TEST_F(Identify, DebugModeShowsTheDevelopersNoteOncePerDayAndTagsTheCaption) {
  WriteOption(QStringLiteral("Norvo_ludrav"));
  EnterDebugMode();
  RunProgram(
      [this](MainWindow& window) {
        // The timer handler and the model change both run, yet the count below must stay at one.
        window.OnStartupTimer();
        window.Printer().Combobox5->setCurrentIndex(2);
        window.Models().Combobox5Change();
        int notes = 0;
        for (const platform::MessageFormRequest& form : dialogs_.Forms())
          notes += form.text.startsWith(QStringLiteral("__:从设备读取到的机型:"));
        EXPECT_EQ(notes, 1);
        EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" (Norvo Norvo_ludrav)")))
            << window.windowTitle().toStdString();
      },
      {QStringLiteral("-EN")});
}

}  // namespace
