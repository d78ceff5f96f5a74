/*
 * Turns the Common, Other and SN pages and the configuration area into window parts, so that the
 * main window can pass language and model changes to them through one interface. ConfigAreaPart
 * also fills the shared ConfigHooks with calls back into its window, and finishes the flag and
 * edit set-up on the first language pass. RegisterConfigPageParts ties each part to the name of
 * its place in the window.
 */
#include "config_pages/ui/parts/ConfigWindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "config_pages/LengthUnit.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ui/CommonPageWidget.h"
#include "config_pages/ui/ConfigArea.h"
#include "config_pages/ui/EditFilters.h"
#include "config_pages/ui/OtherPageWidget.h"
#include "config_pages/ui/RwFlagList.h"
#include "config_pages/ui/SnPageWidget.h"
#include "core/AppContext.h"
#include "core/DebugMarkers.h"
#include "core/StartSwitches.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/WindowParts.h"
#include "main_window/ui/MainWindow.h"
#include "models/CommandLanguage.h"

namespace config::ui {

namespace {

class CommonPagePart : public CommonPageWidget, public mainwindow::WindowPart {
 public:
  explicit CommonPagePart(QWidget* parent) : CommonPageWidget(parent) {
    // Get throws std::logic_error when CommandLanguage has not been made, so it must exist before
    // this part is created.
    connect(&core::Context().Get<models::CommandLanguage>(), &models::CommandLanguage::PplRead, this,
            &CommonPagePart::FollowPrinterLanguage);
  }
  void ApplyLanguage() override { ApplyLanguageTexts(); }
  void ApplyModel() override { CommonPageWidget::ApplyModel(); }

 private:
  // The language the printer reported shows in the language choice (when the
  // choice holds it) and sets the density range.
  void FollowPrinterLanguage(const QString& ppl) {
    auto* protocol = findChild<QComboBox*>(QStringLiteral("cmbProtocol"));
    if (protocol == nullptr) return;
    // Only the reported name is put in upper case, so "zpl" finds an item "ZPL" but not one
    // written "Zpl". No match gives -1 and leaves the choice as it was.
    const int item = protocol->findText(ppl.toUpper(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0) protocol->setCurrentIndex(item);
    // Called directly because setCurrentIndex signals nothing when the index stays the same; it
    // also runs when the reported language is not in the list.
    cmbProtocolChange();
  }
};

class OtherPagePart : public OtherPageWidget, public mainwindow::WindowPart {
 public:
  using OtherPageWidget::OtherPageWidget;
  void ApplyLanguage() override { ApplyLanguageTexts(); }
  // The qualified name matters: a plain ApplyModel() would call this override again without end.
  void ApplyModel() override { OtherPageWidget::ApplyModel(); }
};

class SnPagePart : public SnPageWidget, public mainwindow::WindowPart {
 public:
  using SnPageWidget::SnPageWidget;
  void ApplyLanguage() override { ApplyLanguageTexts(); }
};

// The flows on the window's own Read and Set buttons, and what the window
// supplies to them.
class ConfigAreaPart : public ConfigArea, public mainwindow::WindowPart {
 public:
  // The window's panels must be built already, since pnlConfig, pnlWaiting and pnlSystem are used
  // during construction.
  explicit ConfigAreaPart(mainwindow::MainWindow& window)
      : ConfigArea(window.pnlConfig, window.pnlConfig->btnGet, window.pnlConfig->btnSet, window.pnlWaiting, &window),
        window_(window) {
    hide();
    // The buttons are looked up by name now, so they must already be in the window; one made later
    // would be passed as null.
    AttachPageButtons(config::Page::Common, Button("Button22"), Button("Button23"));
    AttachPageButtons(config::Page::Other, Button("Button40"), Button("Button41"));
    config::ConfigHooks& hooks = config::Hooks();
    hooks.applyPrinterModel = [this] { window_.ApplyPrinterModel(); };
    hooks.identifyConnectedPrinter = [this] { window_.IdentifyConnectedPrinter(); };
    hooks.resetDeviceInfo = [this] { window_.DevData.Reset(); };
    // isHidden asks about the button's own state, so it still counts as visible while a parent is
    // not shown, where isVisible would say no.
    hooks.productionLineVisible = [this] { return !window_.pnlConfig->Button9->isHidden(); };
    hooks.printerBusy = [this](bool busy) { window_.Combobox5->setEnabled(!busy); };
    // FollowUnit reads rdoInch and not the signal's value, so a signal from either button leads to
    // the same unit name.
    for (QRadioButton* unit : {window.pnlSystem->rdoMM, window.pnlSystem->rdoInch})
      connect(unit, &QRadioButton::toggled, this, [this] { FollowUnit(); });
  }

  // The hooks capture this part, so they are emptied before it goes.
  ~ConfigAreaPart() override { config::Hooks() = {}; }

  void Release() override { FinishReading(); }

  void ApplyLanguage() override {
    ApplyLanguageTexts();
    // Later language changes refresh the texts only; running the steps below again would repeat
    // the start sequence and install the rules twice.
    if (started_) return;
    // Once every part exists: the flags' start sequence and the edits' rules.
    started_ = true;
    flags_.StartUp(&window_, core::Switches().FactoryMode(), core::IsDebugMode());
    config::ui::InstallEditRules(&window_);
    config::ui::InstallMacFlagHandlers(&window_);
    config::ui::InstallTipLabels(&window_);
  }

 private:
  QPushButton* Button(const char* name) const { return window_.findChild<QPushButton*>(QString::fromLatin1(name)); }
  void FollowUnit() {
    const bool inch = window_.pnlSystem->rdoInch->isChecked();
    // Anything but a checked rdoInch gives "mm", also when neither button is checked.
    core::Context().Get<LengthUnit>().SetName(inch ? QStringLiteral("Inch") : QStringLiteral("mm"));
  }

  mainwindow::MainWindow& window_;
  RwFlagList flags_;
  bool started_ = false;
};

}  // namespace

// Each factory makes a new part for the window it is given and keeps no window itself.
void RegisterConfigPageParts() {
  using mainwindow::MainWindow;
  using mainwindow::RegisterWindowPart;
  RegisterWindowPart(QStringLiteral("tabComSet"), [](MainWindow& w) -> QWidget* { return new CommonPagePart(&w); });
  RegisterWindowPart(QStringLiteral("tabOtherA"), [](MainWindow& w) -> QWidget* { return new OtherPagePart(&w); });
  RegisterWindowPart(QStringLiteral("TabSN"), [](MainWindow& w) -> QWidget* { return new SnPagePart(&w); });
  RegisterWindowPart(QStringLiteral("pnlConfig"), [](MainWindow& w) -> QWidget* { return new ConfigAreaPart(w); });
}

}  // namespace config::ui
