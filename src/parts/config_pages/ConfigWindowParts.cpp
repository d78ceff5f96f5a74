#include "parts/config_pages/ConfigWindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "config_pages/LengthUnit.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ParamFileKeys.h"
#include "config_pages/PrinterResolution.h"
#include "config_pages/ParameterFileFlow.h"
#include "config_pages/ui/BluetoothPageWidget.h"
#include "config_pages/ui/CommonPageWidget.h"
#include "config_pages/ui/ConfigArea.h"
#include "config_pages/ui/DplPageWidget.h"
#include "config_pages/ui/EditFilters.h"
#include "config_pages/ui/EthernetPageWidget.h"
#include "config_pages/ui/IntelligentVarFrame.h"
#include "config_pages/ui/MediaPageWidget.h"
#include "config_pages/ui/OtherPageWidget.h"
#include "config_pages/ui/PageContext.h"
#include "config_pages/ui/PageGrid.h"
#include "config_pages/ui/RfidTestFrame.h"
#include "config_pages/ui/SerialPageWidget.h"
#include "config_pages/ui/SnPageWidget.h"
#include "config_pages/ui/WifiPageWidget.h"
#include "config_pages/ui/ZplPageWidget.h"
#include "parts/config_pages/ConfigDialogButtons.h"
#include "core/AppContext.h"
#include "core/DebugMarkers.h"
#include "core/StartSwitches.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/WindowParts.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/PrinterPanelPart.h"
#include "main_window/ui/RwFlagList.h"
#include "main_window/ui/SystemPanel.h"
#include "program/CommandLanguage.h"
#include "core/ui/ChildSearch.h"
#include "core/ui/IpInputHelper.h"
#include "service/ui/WifiCertificateDialog.h"

namespace config::ui {

namespace {

// A page widget as a window part: it captions itself and, when it has lists
// that follow the model, loads on each model apply those the control rules do
// not load.
template <typename Page>
class PagePart : public Page, public mainwindow::WindowPart {
 public:
  using Page::Page;
  void ApplyLanguage() override { Page::ApplyLanguageTexts(); }
  void ApplyModel() override {
    if constexpr (requires(Page& page) { page.ApplyPageOwnedLists(); }) Page::ApplyPageOwnedLists();
    else if constexpr (requires(Page& page) { page.ApplyModel(); }) Page::ApplyModel();
  }
};

// A page whose every model list the control rules load.
template <typename Page>
class RuleListPagePart : public PagePart<Page> {
 public:
  using PagePart<Page>::PagePart;
  void ApplyModel() override {}
};

// The common page also shows the language the printer reported in its
// language choice (when the choice holds it) and sets the density range by it.
class CommonPagePart : public PagePart<CommonPageWidget> {
 public:
  explicit CommonPagePart(QWidget* parent) : PagePart<CommonPageWidget>(parent) {
    connect(&core::Context().Get<program::CommandLanguage>(), &program::CommandLanguage::PplRead, this,
            &CommonPagePart::FollowPrinterLanguage);
  }

 private:
  void FollowPrinterLanguage(const QString& ppl) {
    auto* protocol = findChild<QComboBox*>(QStringLiteral("cmbProtocol"));
    if (protocol == nullptr) return;
    const int item = protocol->findText(ppl.toUpper(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0) protocol->setCurrentIndex(item);
    cmbProtocolChange();
  }
};

// The Wi-Fi page's certificate button opens the certificate dialog.
class WifiPagePart : public PagePart<WifiPageWidget> {
 public:
  explicit WifiPagePart(QWidget* parent) : PagePart<WifiPageWidget>(parent) {
    SetCertificateDialog(
        [this](int securityType) { return service::ui::ShowWifiCertificateDialog(this, securityType); });
  }
};

// The pages, by the tab that hosts each, and the buttons of their own Read and Set.
struct PageSlot {
  const char* tab;
  config::Page page;
  const char* read;
  const char* set;
};
constexpr PageSlot kPageSlots[] = {
    {"tabComSet", config::Page::Common, "Button22", "Button23"},
    {"tabComSet2", config::Page::MediaGeometry, "Button24", "Button25"},
    {"tabZPL", config::Page::Zpl, "Button26", "Button27"},
    {"tabDPL", config::Page::Dpl, "Button28", "Button29"},
    {"tabRS232", config::Page::Serial, "Button30", "Button31"},
    {"tabBT", config::Page::Bluetooth, "Button32", "Button33"},
    {"tabNet", config::Page::Ethernet, "Button34", "Button35"},
    {"tabV6", config::Page::Ipv6, "Button36", "Button37"},
    {"tabWifi", config::Page::WiFi, "Button38", "Button39"},
    {"tabOtherA", config::Page::Other, "Button40", "Button41"},
};

// The unit labels of the pages' lengths.
constexpr std::initializer_list<const char*> kUnitLabels = {"lblmm1", "lblmm2", "lblmm3", "lblmm4", "lblmm5"};

// The address quartets that get the octet input helpers, Ethernet before Wi-Fi.
constexpr const char* kOctetQuartets[] = {"txtIP", "txtSN", "txtGate", "txtWIP", "txtWSN", "txtWGate"};

// The flows on the window's own Read and Set buttons, and what the window
// supplies to them.
class ConfigAreaPart : public ConfigArea, public mainwindow::WindowPart {
 public:
  explicit ConfigAreaPart(mainwindow::MainWindow& window)
      : ConfigArea(&window.Config(), window.Config().btnGet, window.Config().btnSet, &window.WaitingPanel(), &window),
        window_(window),
        dialogButtons_(new ConfigDialogButtons(window)) {
    hide();
    AttachPageSlots();
    config::ConfigHooks& hooks = config::Hooks();
    hooks.applyPrinterModel = [this] { return window_.ApplyPrinterModel(); };
    hooks.identifyConnectedPrinter = [this] { window_.Records().IdentifyConnectedPrinter(); };
    hooks.resetDeviceInfo = [this] { window_.PrinterPart().DevData().Reset(); };
    hooks.productionLineVisible = [this] { return !window_.Config().Button9->isHidden(); };
    hooks.saveDefaultSettings = [](const QString& model) { config::SaveDefaultSettings(ProgramPageFlow(), model); };
    hooks.showLengthUnit = [this](bool inch) { ShowLengthUnit(inch); };
    mainwindow::ConfigPanel* panel = &window_.Config();
    connect(panel->btnSave, &QPushButton::clicked, this, [] { config::SaveParameterFile(ProgramPageFlow()); });
    connect(panel->btnLoad, &QPushButton::clicked, this, [panel] {
      config::LoadParameterFile(ProgramPageFlow(), [panel] { panel->btnSet->setEnabled(true); });
    });
    SupplyRuleBuilders();
  }

  ~ConfigAreaPart() override { config::Hooks() = {}; }

  void Release() override { FinishReading(); }

  // The routines the control rules call at their places.
  void SupplyRuleBuilders() {
    using mainwindow::Builder;
    window_.SetRuleBuilder(Builder::DefaultSettings, [this] { LoadModelDefaults(); });
    window_.SetRuleBuilder(Builder::Page2Rows, [this] {
      if (auto* page = Page<MediaPageWidget>("pnlComSet2")) page->PlaceRows(window_.LastControlRules().page2);
      if (auto* other = Page<OtherPageWidget>("pnlOtherA"))
        other->SetCodePageAccess(window_.LastControlRules().seams.codePageReadable,
                                 window_.LastControlRules().seams.codePageWritable);
    });
    window_.SetRuleBuilder(Builder::PrintSpeedList, [this] {
      if (auto* common = Page<CommonPageWidget>("pnlComSet")) common->FillPrintSpeedList();
    });
    window_.SetRuleBuilder(Builder::ProtocolChange, [this] {
      if (auto* common = Page<CommonPageWidget>("pnlComSet")) common->cmbProtocolChange();
    });
    window_.SetRuleBuilder(Builder::SecretTypeClick, [this] {
      if (auto* wifi = Page<WifiPageWidget>("pnlWifi")) wifi->cmbSecretTypeClick();
    });
    window_.SetRuleBuilder(Builder::IntelligentVarLanguage, [this] {
      if (auto* page = Page<IntelligentVarPage>("pnlIntelligentVar")) page->ApplyLanguageTexts();
    });
  }

  // A page by its object name (the page widgets carry no meta-object of their
  // own), from the window's component index rather than a search of its tree.
  template <typename Widget>
  Widget* Page(const char* name) const {
    return dynamic_cast<Widget*>(window_.Component<QWidget>(QLatin1String(name)));
  }

  // The production line's defaults of the model, while its button shows (in
  // debug mode after the run's one question).
  void LoadModelDefaults() {
    if (window_.Config().Button9->isHidden()) return;
    const PageFlow flow = ProgramPageFlow();
    config::LoadDefaultSettingsAtModelApply(flow, flow.Facts().Model().Names().entry);
  }

  // Ten milliseconds after each model change. The edits stay for the window's
  // life, so one set of helpers serves every later change.
  void AfterModelChange() override { AttachIPInputHelpers(); }

  // A language change applies the model again, and that empties the pages'
  // lists. What they showed comes back when the lists are the same ones in
  // another language, so a Save after the change still writes it whole. The
  // edits keep their text and what was read into them: given back as if typed,
  // an untouched length would be rounded and an unread key sent.
  void LanguageChanging() override { keptPages_ = PagesNow(); }
  void ModelChanged() override {
    const std::optional<KeptPages> kept = std::exchange(keptPages_, std::nullopt);
    if (!kept) return;
    const KeptPages now = PagesNow();
    if (now.model == kept->model && now.protocolMode == kept->protocolMode && now.dpi == kept->dpi)
      config::LoadPageControls(*ProgramPageFlow().pages, config::ListChoicesOf(kept->values));
  }

  void ApplyLanguage() override {
    ApplyLanguageTexts();
    if (started_) return;
    // Once every part exists: the flags' start sequence and the edits' rules.
    started_ = true;
    window_.Config().RwFlags().StartUp(&window_, core::Switches().FactoryMode(), core::IsDebugMode());
    config::ui::InstallEditRules(&window_);
    config::ui::InstallMacFlagsAndTips(&window_);
    dialogButtons_->EnableAvailable();
  }

 private:
  // Every page's Read and Set buttons from one walk of the window: attaching
  // a button connects it and makes, names, moves or frees no object, so each
  // is the one a search of its own would find.
  void AttachPageSlots() {
    QList<QString> names;
    for (const PageSlot& slot : kPageSlots) names << QString::fromLatin1(slot.read) << QString::fromLatin1(slot.set);
    const QList<QPushButton*> buttons = core::FindChildrenByName<QPushButton>(window_, names);
    qsizetype at = 0;
    for (const PageSlot& slot : kPageSlots) {
      AttachPageButtons(slot.page, buttons[at], buttons[at + 1]);
      at += 2;
    }
  }
  void AttachIPInputHelpers() {
    if (ipHelpersAttached_) return;
    ipHelpersAttached_ = true;
    for (const char* prefix : kOctetQuartets) {
      std::array<QLineEdit*, 4> edits{};
      for (int i = 0; i < 4; ++i)
        edits[static_cast<std::size_t>(i)] =
            window_.Component<QLineEdit>(QString::fromLatin1(prefix) + QString::number(i + 1));
      if (std::find(edits.begin(), edits.end(), nullptr) != edits.end()) continue;
      auto* helper = new IpInputHelper(edits[0], edits[1], edits[2], edits[3], this);
      helper->HookEdits();
    }
  }

  // A parameter file's unit, shown without converting the lengths it restores.
  void ShowLengthUnit(bool inch) {
    QRadioButton* unit = inch ? window_.System().rdoInch : window_.System().rdoMM;
    const QSignalBlocker blockInch(window_.System().rdoInch), blockMm(window_.System().rdoMM);
    unit->setChecked(true);
    core::Context().Get<config::LengthUnit>().SetName(inch ? QStringLiteral("Inch") : QStringLiteral("mm"));
    CaptionUnitLabels(&window_, kUnitLabels);
  }

  // The pages' controls and what their lists were built for.
  struct KeptPages {
    config::ControlValues values;
    QString model;
    int protocolMode = 0;
    QString dpi;
  };
  static KeptPages PagesNow() {
    const PageFlow flow = ProgramPageFlow();
    const PageEnv facts = flow.Facts();
    return {config::SavePageControls(*flow.pages), facts.Model().Names().entry, facts.protocolMode,
            facts.resolution != nullptr ? facts.resolution->Get().dpiText : QString()};
  }

  mainwindow::MainWindow& window_;
  ConfigDialogButtons* dialogButtons_;
  std::optional<KeptPages> keptPages_;
  bool started_ = false;
  bool ipHelpersAttached_ = false;
};

template <typename Part>
void RegisterPagePart(const char* tab) {
  mainwindow::RegisterWindowPart(QString::fromLatin1(tab),
                                 [](mainwindow::MainWindow& w) -> QWidget* { return new Part(&w); });
}

}  // namespace

void RegisterConfigPageParts() {
  using mainwindow::MainWindow;
  using mainwindow::RegisterWindowPart;
  RegisterPagePart<CommonPagePart>("tabComSet");
  RegisterPagePart<PagePart<MediaPageWidget>>("tabComSet2");
  RegisterPagePart<PagePart<OtherPageWidget>>("tabOtherA");
  RegisterPagePart<RuleListPagePart<SerialPageWidget>>("tabRS232");
  RegisterPagePart<PagePart<EthernetPageWidget>>("tabNet");
  RegisterPagePart<PagePart<Ipv6PageWidget>>("tabV6");
  RegisterPagePart<PagePart<BluetoothPageWidget>>("tabBT");
  RegisterPagePart<WifiPagePart>("tabWifi");
  RegisterPagePart<PagePart<SnPageWidget>>("TabSN");
  RegisterPagePart<PagePart<ZplPageWidget>>("tabZPL");
  RegisterPagePart<PagePart<DplPageWidget>>("tabDPL");
  RegisterPagePart<PagePart<RfidTestFrame>>("tabRfidTest");
  RegisterPagePart<PagePart<IntelligentVarPage>>("tabIntelligentVar");
  RegisterWindowPart(QStringLiteral("pnlConfig"), [](MainWindow& w) -> QWidget* { return new ConfigAreaPart(w); });
}

}  // namespace config::ui
