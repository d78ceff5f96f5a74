/*
 * Fits the configuration pages and the button area into the main window as window parts.
 * RegisterConfigPageParts only stores a factory under each part's name; the page or area is made
 * when the factory is called with a window. The part classes pass the window's language and model
 * calls on to the page they derive from. The area part also fills the shared config hooks with
 * calls into its window and, at its first ApplyLanguage, sets up the rules that span all pages.
 */
#include "config_pages/ui/ConfigWindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "config_pages/PageRegistry.h"
#include "config_pages/Units.h"
#include "config_pages/ui/CommonPageWidget.h"
#include "config_pages/ui/ConfigArea.h"
#include "config_pages/ui/EditFilters.h"
#include "config_pages/ui/OtherPageWidget.h"
#include "config_pages/ui/RwFlagList.h"
#include "config_pages/ui/SnPageWidget.h"
#include "core/Startup.h"
#include "main_window/MainWindowState.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/WorkPanels.h"
#include "main_window/ui/frm_SetTool.h"
#include "models/mdlQeltVar.h"

namespace {

class TCommonPagePart : public TCommonPage, public TWindowPart {
 public:
  using TCommonPage::TCommonPage;
  void ApplyLanguage() override { ApplyLanguageTexts(); }
  // The qualified name is needed: a plain ApplyModel() would call this override again without end.
  void ApplyModel() override { TCommonPage::ApplyModel(); }
};

class TOtherPagePart : public TOtherPage, public TWindowPart {
 public:
  using TOtherPage::TOtherPage;
  void ApplyLanguage() override { ApplyLanguageTexts(); }
  void ApplyModel() override { TOtherPage::ApplyModel(); }
};

class TSnPagePart : public TSnPage, public TWindowPart {
 public:
  using TSnPage::TSnPage;
  void ApplyLanguage() override { ApplyLanguageTexts(); }
};

// The flows on the window's own Read and Set buttons, and what the window
// supplies to them.
class TConfigAreaPart : public TConfigArea, public TWindowPart {
 public:
  explicit TConfigAreaPart(TfrmSetTool& window)
      : TConfigArea(window.pnlConfig, window.pnlConfig->btnGet, window.pnlConfig->btnSet, window.pnlWaiting, &window),
        window_(window) {
    // The area only drives the window's own buttons and has nothing to show itself. The reading
    // panel is a child of the window, so it is not hidden with it.
    hide();
    // The buttons are looked up now, and one not found is skipped, so the common and the other
    // page must already be in the window.
    AttachPageButtons(config::Page::Common, Button("Button22"), Button("Button23"));
    AttachPageButtons(config::Page::Other, Button("Button40"), Button("Button41"));
    config::ConfigHooks& hooks = config::Hooks();
    hooks.applyPrinterModel = [this] { window_.ApplyPrinterModel(); };
    hooks.identifyConnectedPrinter = [this] { window_.IdentifyConnectedPrinter(); };
    hooks.resetDeviceInfo = [this] { window_.DevData.Reset(); };
    hooks.productionLineVisible = [this] { return !window_.pnlConfig->Button9->isHidden(); };
    hooks.printerBusy = [this](bool busy) { window_.Combobox5->setEnabled(!busy); };
    // A change of unit can fire both buttons; FollowUnit reads rdoInch afresh each time, so the
    // last call leaves the right unit.
    for (QRadioButton* unit : {window.pnlSystem->rdoMM, window.pnlSystem->rdoInch})
      connect(unit, &QRadioButton::toggled, this, [this] { FollowUnit(); });
  }

  // The hooks capture this part and must not outlive it.
  ~TConfigAreaPart() override { config::Hooks() = {}; }

  void ApplyLanguage() override {
    ApplyLanguageTexts();
    if (started_) return;
    // Once every part exists: the flags' start sequence and the edits' rules.
    started_ = true;
    // Once only, as a later change of language would install the handlers again. Without QeltVar
    // the start counts as not in factory mode.
    flags_.StartUp(&window_, QeltVar != nullptr && QeltVar->FactoryMode, IsDebugMode());
    config::ui::InstallEditRules(&window_);
    config::ui::InstallMacFlagHandlers(&window_);
    config::ui::InstallTipLabels(&window_);
  }

 private:
  QPushButton* Button(const char* name) const { return window_.findChild<QPushButton*>(QString::fromLatin1(name)); }
  void FollowUnit() {
    LengthUnitName = window_.pnlSystem->rdoInch->isChecked() ? QStringLiteral("Inch") : QStringLiteral("mm");
    config::SetLengthUnitName(LengthUnitName);
  }

  TfrmSetTool& window_;
  TRwFlagList flags_;
  bool started_ = false;
};

}  // namespace

void RegisterConfigPageParts() {
  RegisterWindowPart(QStringLiteral("tabComSet"), [](TfrmSetTool& w) -> QWidget* { return new TCommonPagePart(&w); });
  RegisterWindowPart(QStringLiteral("tabOtherA"), [](TfrmSetTool& w) -> QWidget* { return new TOtherPagePart(&w); });
  RegisterWindowPart(QStringLiteral("TabSN"), [](TfrmSetTool& w) -> QWidget* { return new TSnPagePart(&w); });
  RegisterWindowPart(QStringLiteral("pnlConfig"), [](TfrmSetTool& w) -> QWidget* { return new TConfigAreaPart(w); });
}
