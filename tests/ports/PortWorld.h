#pragma once
// A program world for the port choice: the shipped catalogue and language
// files, the program environment with an edition, the program layer's objects
// with their settings in private folders, the current port at its start value
// and the port dialogs freed afterwards. The default ports are the test
// context's own.
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <functional>

#include "catalog/FeatureFlags.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "ports/DefaultPorts.h"
#include "ports/PortMemory.h"
#include "ports/ui/PortDialogs.h"
#include "program/ProgramLayerFixture.h"
#include "program/SettingsStore.h"
#include "platform/ui/ModalRunner.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"

class PortWorld : public ProgramLayerFixture {
 public:
  // The texts of a list's items, in order.
  static QStringList ComboItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }
  // Shows Dialog and runs Drive on it while it is shown modally; the dialog's result.
  template <typename Dialog>
  static int ShowModal(Dialog& dialog, const std::function<void(Dialog&)>& drive) {
    platform::ui::ScopedModalHandler modal([&](QDialog& shown) {
      drive(static_cast<Dialog&>(shown));
      return shown.result();
    });
    return dialog.Execute();
  }

 protected:
  void SetUp() override {
    ProgramLayerFixture::SetUp();
    env_.CopyShippedFiles({"UtilityLanguage.ini", "UtilityLanguage_1033.ini", "UtilityLanguage_2052.ini"});
    core::Language().appFilesDir = env_.ProgramDir();
    core::Language().langId = QStringLiteral("1033");
    core::LoadCommonMessageTexts();
    ResetPortState();
    program::CreateProgramLayerObjects();
  }
  void TearDown() override {
    ports::ui::FreePortDialogs();
    ProgramLayerFixture::TearDown();
  }
  static ports::DefaultPorts& Defaults() { return core::Context().Get<ports::DefaultPorts>(); }
  static void ResetPortState() {
    core::Context().Free<printer::Session>();  // a new run starts with a fresh printer session
    core::Context().Emplace<printer::Session>();
  }
  // The main window's naming of the applied model (display name and base name).
  void NameModel(const QString& display, const QString& base = {}) {
    Selected().Select(base.isEmpty() ? display : base, display);
  }
  void Remember(const QString& model, const QString& kind, const QString& descriptor) {
    program::SettingsStore& settings = Settings();
    settings.WriteSysPm(settings.LastPortSection, settings.LastPortTypeIdKey(model), kind);
    settings.WriteSysPm(settings.LastPortSection, settings.LastPrtPortKey(model), descriptor);
  }
  static printer::PrinterDevice& Device() { return core::Context().Get<printer::PrinterDevice>(); }
  ports::RememberedPort Remembered(const QString& model) {
    return ports::ReadRememberedPort(core::Context().Find<program::SettingsStore>(), model);
  }
  // A choice the user makes in a list: selected and reported as chosen. The
  // port lists are chosen by the port name their items carry.
  static void Choose(QComboBox* combo, const QString& text) {
    int index = combo->findData(text);
    if (index < 0) index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
};
