// Every button the main window offers, pressed once each on the simulated
// printer of a text-protocol and of a binary-protocol model (and of models with
// panels of their own), with every file question cancelled and every question
// answered no: the window comes back to idle, no box shows a language key or
// nothing, the port is closed again and the printer still answers the next
// version read. The push buttons of each modal dialog a press opens are pressed
// once, too, and so is every item of a menu a press pops up. A factory-mode
// debug run does the same with the "+" button of the configuration panel and
// its test submenu shown. In a debug run, the windows no button of the main
// window reaches here (kSweptWindows: the developer windows and the
// hexadecimal converter, shown without a modal loop, the developer's compact
// window, the station and the newer-firmware window) are opened as the program
// opens them and have their buttons and menu items pressed the same way.
// Nothing is left out: no button or item ends the run (files and links handed
// to the desktop go to a sink here), the few whose work lasts until a person
// ends it are ended right away (kEndedByAnother), and check boxes only mark
// options. The same sweeps run again with the line lost at each press's first
// write (dropped once, or the port gone for good): the press then says so at
// most once and asks nothing more on a new connection.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <vector>

#include "app/ProgramSetup.h"
#include "catalog/CanonicalName.h"
#include "core/AppContext.h"
#include "downloads/ui/AutoTemplateFrame.h"
#include "downloads/ui/DownloadButtonRun.h"
#include "downloads/ui/FileDownloadHub.h"
#include "downloads/ui/FirmwareGroup.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/Navigation.h"
#include "main_window/ui/PrinterPanel.h"
#include "platform/IniFile.h"
#include "printer_io/Session.h"
#include "production/ui/FactoryIdentityDialog.h"
#include "production/ui/MesStationWindow.h"
#include "service/ui/BadDotsDialog.h"
#include "service/ui/CaptureWindow.h"
#include "service/ui/CommandConsolePage.h"
#include "service/ui/CommandTestDialog.h"
#include "service/ui/PortJobDialog.h"
#include "service/ui/WifiCertificateDialog.h"
#include "support/DialogTexts.h"
#include "support/EventPump.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "support/WarpedTime.h"

namespace {

// Questions answered "no" (or cancel where there is no no), file and input
// questions cancelled, forms closed with cancel; only the question Confirmed
// is answered yes.
class NoSayingDialogs : public platform::ScriptedDialogs {
 public:
  QString confirmed;

  platform::MsgResult Message(const platform::MessageRequest& request) override {
    using platform::MsgButtons;
    using platform::MsgResult;
    if (!confirmed.isEmpty() && request.text == confirmed) {
      QueueMessageAnswer(request.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok);
      return ScriptedDialogs::Message(request);
    }
    switch (request.buttons) {
      case MsgButtons::Ok:
        QueueMessageAnswer(MsgResult::Ok);
        break;
      case MsgButtons::OkCancel:
      case MsgButtons::YesNoCancel:
        QueueMessageAnswer(MsgResult::Cancel);
        break;
      case MsgButtons::YesNo:
        QueueMessageAnswer(MsgResult::No);
        break;
    }
    return ScriptedDialogs::Message(request);
  }
};

// Files and links handed to the desktop stay here instead.
class SweepUrlSink : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

// The keys of the shipped language files: a box showing one of them shows the
// key where its text should be.
QSet<QString> LanguageKeys() {
  QSet<QString> keys;
  for (const QString& lcid : {QStringLiteral("1033"), QStringLiteral("2052")}) {
    const platform::IniFile file(testenv::SourceResourcesDir() + QStringLiteral("UtilityLanguage_%1.ini").arg(lcid));
    for (const QString& section : file.ReadSections())
      for (const QString& key : file.ReadSection(section)) keys.insert(key);
  }
  return keys;
}

// What is wrong with a box's text, or empty.
QString BoxTextFault(const QString& text, const QSet<QString>& keys) {
  static const QRegularExpression keyLike(
      QStringLiteral(R"((^|[^\w])(msg[A-Z]\w*|Lang_\w+|_[A-Z][A-Za-z]*_?\w*)($|[^\w]))"));
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("an empty box");
  if (keys.contains(trimmed)) return QStringLiteral("the language key \"%1\"").arg(trimmed);
  for (const QString& line : trimmed.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
    if (keys.contains(line.trimmed())) return QStringLiteral("the language key \"%1\"").arg(line.trimmed());
    const QRegularExpressionMatch match = keyLike.match(line);
    if (match.hasMatch()) return QStringLiteral("a key-like word \"%1\" in \"%2\"").arg(match.captured(2), text);
  }
  return {};
}

// A button in the report: where it lies, its object name and its caption.
QString ButtonName(const QString& where, const QAbstractButton& button) {
  return QStringLiteral("%1/%2 \"%3\"").arg(where, button.objectName(), button.text());
}

// A dialog's own exchange is under way: it runs on a job thread, which opens
// the port a moment after the click.
bool DialogJobRunning(QDialog& dialog) {
  if (auto* d = qobject_cast<service::ui::PortJobDialog*>(&dialog)) return d->Busy();
  if (auto* d = qobject_cast<service::ui::CommandTestDialog*>(&dialog)) return d->Jobs().Busy();
  if (auto* d = qobject_cast<service::ui::BadDotsDialog*>(&dialog)) return d->Jobs().Busy();
  if (auto* d = qobject_cast<service::ui::WifiCertificateDialog*>(&dialog)) return d->Busy();
  if (auto* d = qobject_cast<production::ui::FactoryIdentityDialog*>(&dialog)) return d->Busy();
  if (auto* d = qobject_cast<production::ui::MesStationWindow*>(&dialog)) return d->Running();
  if (auto* d = qobject_cast<service::ui::CaptureWindow*>(&dialog)) return d->Capturing();
  if (auto* frame = dialog.findChild<downloads::AutoTemplateFrame*>()) return frame->Download().Running();
  return false;
}

// How a button is brought into view: the navigation button of its panel (none
// for the printer panel and the bars) and the tabs to choose on the way.
struct SweepRoute {
  QPointer<QAbstractButton> navigation;
  std::vector<std::pair<QPointer<QTabWidget>, int>> tabs;
};

// A button, or a menu item with the route of the button that opens its menu.
struct SweepEntry {
  QString name;  // where it lies and its object name, for the report
  SweepRoute route;
  QPointer<QAbstractButton> button;
  QPointer<QAction> item;
  QPointer<QObject> endedBy;  // the button or item that ends its work, pressed right after it
};

// Buttons and menu items whose work lasts until a person ends it with another
// of their window: that one follows at once, and the checks come after both.
// No button or menu item quits the program, and none is left out.
struct EndedByAnother {
  const char* window;  // the object name of the window they lie in
  const char* control;
  const char* endedBy;
  const char* why;
};

// clang-format off
const EndedByAnother kEndedByAnother[] = {
    {"frmSetTool", "mitemPortOpen", "mitemPortClose", "holds the port open for the developer's own exchanges"},
    {"FormPrintTestWaveData", "btnStart", "btnEnd", "keeps what the printer streams until End"},
};
// clang-format on

// Presses whose box after a dropped line tells their outcome, found on a new
// connection: the line they lost is not said, so the reconnection is theirs.
struct ReconnectsAfterADrop {
  const char* window;
  const char* control;
  const char* why;
};

// clang-format off
const ReconnectsAfterADrop kReconnectsAfterADrop[] = {
    {"frmFormCommands", "btnSet",
     "a value the printer dropped after it went out is read back on a new connection, which says it was not taken"},
    {"production::ui::FactoryIdentityDialog", "btnIPOK",
     "each identity row is a write of its own; one box afterwards names the rows the line did not take"},
    {"btnT", "btnPosOffset_Set",
     "an offset the printer dropped after it went out is read back on a new connection, which says it was not taken"},
};
// clang-format on

bool ReconnectsAfterDrop(const QString& name) {
  for (const ReconnectsAfterADrop& row : kReconnectsAfterADrop)
    if (name.startsWith(QLatin1String(row.window)) && name.contains(QStringLiteral("/%1 ").arg(row.control)))
      return true;
  return false;
}

// What ends Control's work in Window, or null.
QObject* EndedBy(const QObject& control, const QWidget& window) {
  for (const EndedByAnother& row : kEndedByAnother)
    if (window.objectName() == QLatin1String(row.window) && control.objectName() == QLatin1String(row.control))
      return window.findChild<QObject*>(QLatin1String(row.endedBy));
  return nullptr;
}

// Entry's button or item is still offered in Top.
bool Offered(const SweepEntry& entry, QWidget& top) {
  if (entry.item != nullptr) return entry.item->isVisible() && entry.item->isEnabled();
  return entry.button != nullptr && entry.button->isVisibleTo(&top) && entry.button->isEnabled();
}

// Presses Entry's button or triggers its item, as a click on it does.
void Act(const SweepEntry& entry) {
  if (entry.item != nullptr)
    entry.item->trigger();
  else
    entry.button->click();
  if (auto* item = qobject_cast<QAction*>(entry.endedBy))
    item->trigger();
  else if (auto* button = qobject_cast<QAbstractButton*>(entry.endedBy))
    button->click();
}

// The items of the menus Opener's press popped up, in menu order: each shown,
// enabled item of the menu and of the submenus its items open, reached on
// Opener's route.
std::vector<SweepEntry> PoppedMenuItems(const SweepEntry& opener) {
  std::vector<SweepEntry> entries;
  const std::function<void(QMenu&, const QString&, const QWidget&)> walk = [&](QMenu& menu, const QString& path,
                                                                               const QWidget& window) {
    for (QAction* action : menu.actions()) {
      if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
      const QString name = path + QStringLiteral("/") + action->objectName();
      if (action->menu() != nullptr)
        walk(*action->menu(), name, window);
      else
        entries.push_back({QStringLiteral("%1 \"%2\"").arg(name, action->text()), opener.route, nullptr, action,
                           EndedBy(*action, window)});
    }
  };
  // The opener's name without its caption.
  const QString where = opener.name.left(opener.name.indexOf(QStringLiteral(" \"")));
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && menu->isVisible() && menu->parentWidget())
      walk(*menu, where + QStringLiteral("/") + menu->objectName(), *menu->parentWidget()->window());
  return entries;
}

// The shown window named Name, or null.
QWidget* ShownWindow(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->objectName() == QLatin1String(name)) return widget;
  return nullptr;
}

// Triggers the action Name of Holder, as its menu item does; false when it is
// missing or disabled.
bool Trigger(QWidget* holder, const char* name) {
  auto* action = holder == nullptr ? nullptr : holder->findChild<QAction*>(QLatin1String(name));
  if (action == nullptr || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

// The windows whose buttons the main window's own buttons do not reach here,
// each opened as the program opens it: the developer windows and the
// hexadecimal converter by their menu items (debug mode), without a modal
// loop; the developer's compact window by its menu item, the station (a
// factory-mode test button) and the newer-firmware window (a firmware check
// that finds a newer version) by their openers, modally, so the modal handler
// presses their buttons. No button of theirs ends the run or waits for a
// person on purpose: none is left out.
struct SweptWindow {
  const char* name;                  // the window's object name
  bool (*open)(MainWindow& window);  // false when the program does not offer it
};

const SweptWindow kSweptWindows[] = {
    {"frmTestMain", [](MainWindow& window) { return Trigger(&window, "mitemFrmTestMain"); }},
    {"frmFormCommands", [](MainWindow&) { return Trigger(ShownWindow("frmTestMain"), "mitemCmd_ShowGFrmCommands"); }},
    {"frmByte2Str", [](MainWindow& window) { return Trigger(&window, "mitemFrmByte2Str"); }},
    {"frmSetTool2", [](MainWindow& window) { return Trigger(&window, "mitemShowFrmSetTool2"); }},
    {"frmMesMain",
     [](MainWindow& window) { return mainwindow::Openers().Open(QStringLiteral("TfrmMesMain"), &window); }},
    {"frmCheckPrtFwVer",
     [](MainWindow& window) {
       return mainwindow::Openers().OpenWithTexts(
           QStringLiteral("TfrmCheckPrtFwVer"), &window,
           {QStringLiteral("9.99.99"), QStringLiteral("https://fw.invalid/a.bin")});
     }},
};

// How the line is lost at each press's first write to the printer: not at
// all, dropped once (the next open reaches the printer again), or gone for
// good (no open succeeds until the press is over).
enum class LineLoss { None, Dropped, GoneForGood };

struct SweepModel {
  const char* model;
  const char* kind;
};

void PrintTo(const SweepModel& c, std::ostream* os) { *os << c.model; }

class ButtonSweep : public WindowFixture, public ::testing::WithParamInterface<SweepModel> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    RegisterProgramParts();
    for (const char* scheme : {"file", "http", "https", "mailto"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls_, "Open");
  }
  void TearDown() override {
    for (const char* scheme : {"file", "http", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    WindowFixture::TearDown();
  }

  // The program's own modal dialogs: the first of each kind has its push
  // buttons pressed once, each press checked like the window's; then it and
  // every later one is cancelled.
  int OnModal(QDialog& dialog) {
    modalsOpened_ << dialog.objectName();
    const QString kind = QString::fromLatin1(dialog.metaObject()->className());
    if (window_ == nullptr || dialogsSwept_.contains(kind)) return 0;
    dialogsSwept_.insert(kind);
    const int held = sim_->OpenConnections();
    // The dialog's own presses meet the lost line afresh, with their own boxes.
    DisarmLineLoss();
    answers_.Clear();
    std::vector<SweepEntry> entries;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      entries.push_back({ButtonName(kind, *button), {}, button, nullptr, EndedBy(*button, dialog)});
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const SweepEntry entry = entries[i];
      if (!Offered(entry, dialog)) continue;
      pressed_ << entry.name;
      SCOPED_TRACE(entry.name.toStdString());
      const qsizetype modalsBefore = modalsOpened_.size();
      ArmLineLoss();
      Act(entry);
      // The items of a menu the press opened come next.
      const std::vector<SweepEntry> items = PoppedMenuItems(entry);
      entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, items.begin(), items.end());
      ExpectBackToIdle(
          entry.name, held, [&dialog] { return !DialogJobRunning(dialog); }, modalsOpened_.size() == modalsBefore);
    }
    return 0;
  }

  // The window is idle: no flow holds the port, every way to the printer is open.
  // Held: the connections the flow that opened a dialog keeps open around it.
  bool Idle(int held = 0) const {
    MainWindow& window = *window_;
    auto* group = window.findChild<downloads::FirmwareGroup*>();
    auto* console = window.findChild<service::ui::CommandConsolePage*>();
    return sim_->OpenConnections() == held && (held > 0 || !printer::CurrentSession().PortInUseElsewhere()) &&
           !MainWindow::PrinterBusyNow() && (group == nullptr || !group->Flow().Busy()) &&
           !downloads::FileDownloadHub::Of(&window).BusyBesides(nullptr) && (console == nullptr || !console->Busy()) &&
           window.Printer().btnGetPrinterInfo->isEnabled() && window.Printer().Combobox5->isEnabled() &&
           window.Printer().isEnabled() && !window.WaitingPanel().isVisibleTo(&window);
  }

  // Idle holds for a few turns of the event loop running: a flow that starts
  // on a queued call or a job thread has started by then.
  static bool PumpUntilSettled(const std::function<bool()>& idle) {
    int turns = 0;
    return PumpUntil(
        [&] {
          turns = idle() ? turns + 1 : 0;
          return turns >= kSettledTurns;
        },
        kRealBoundMs);
  }

  // After a press: back to idle within the bounds, no box with a key or
  // nothing, no window left open, the port closed.
  void ExpectBackToIdle(const QString& name, int held = 0, const std::function<bool()>& dialogIdle = {},
                        bool lossChecked = false) {
    const std::uint64_t startMs = time_->clock.ElapsedMs();
    const bool idle = PumpUntilSettled([&] { return Idle(held) && (!dialogIdle || dialogIdle()); });
    EXPECT_TRUE(idle) << name.toStdString() << " did not come back to idle";
    EXPECT_LE(time_->clock.ElapsedMs() - startMs, kVirtualBoundMs) << name.toStdString() << " took too long";
    if (lossChecked) ExpectLossSaidOnce(name);
    DisarmLineLoss();
    for (const platform::MessageRequest& box : answers_.Messages()) {
      const QString fault = BoxTextFault(box.text, keys_);
      EXPECT_TRUE(fault.isEmpty()) << name.toStdString() << " shows " << fault.toStdString();
    }
    for (const platform::MessageFormRequest& form : answers_.Forms()) {
      const QString fault = BoxTextFault(form.text, keys_);
      EXPECT_TRUE(fault.isEmpty()) << name.toStdString() << " shows " << fault.toStdString();
    }
    answers_.Clear();
    CloseNewWindows();
    EXPECT_EQ(sim_->OpenConnections(), held) << name.toStdString() << " left the port open";
  }

  // The next write to the printer loses the line as loss_ says.
  void ArmLineLoss() {
    if (loss_ == LineLoss::None) return;
    sim_->Log().Clear();
    sim_->BeforeWriteContaining({}, [this] {
      testenv::DropOnNextFrame(*sim_);
      if (loss_ == LineLoss::GoneForGood) sim_->RefuseOpens(true);
    });
  }
  void DisarmLineLoss() {
    if (loss_ == LineLoss::None) return;
    sim_->BeforeWriteContaining({}, {});
    sim_->Printer().SetFaults({});
    sim_->RefuseOpens(false);
  }

  // A lost line is said at most once, and a press that said it opens no new
  // connection after the printer dropped the line.
  void ExpectLossSaidOnce(const QString& name) {
    if (loss_ == LineLoss::None) return;
    QStringList errors;
    for (const platform::MessageRequest& box : answers_.Messages())
      if (box.icon == platform::MsgIcon::Error) errors << box.text;
    EXPECT_LE(errors.size(), 1) << name.toStdString()
                                << " says the lost line more than once: " << errors.join(u'|').toStdString();
    if (errors.isEmpty() || ReconnectsAfterDrop(name)) return;
    bool dropped = false;
    for (const sim::SimEvent& event : sim_->Log().Events()) {
      dropped = dropped || event.type == sim::SimEvent::Type::Disconnected;
      EXPECT_FALSE(dropped && event.type == sim::SimEvent::Type::Connected)
          << name.toStdString() << " said the lost line and went on on a new connection";
    }
  }

  // Windows and menus a press opened beside the main window are closed.
  void CloseNewWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && !topLevelsBefore_.contains(widget) && widget != window_) widget->close();
    QCoreApplication::processEvents();
  }

  // The printer still answers a version read.
  void ExpectVersionRead(const QString& name) {
    MainWindow& window = *window_;
    window.Printer().txtVersion->clear();
    window.Printer().btnGetPrinterInfo->click();
    PumpUntilSettled([&] { return Idle(); });
    EXPECT_EQ(window.Printer().txtVersion->text(), version_)
        << "the version read after " << name.toStdString() << " did not reach the printer";
    EXPECT_EQ(testenv::MessageTexts(answers_), QStringList()) << "after " << name.toStdString();
    answers_.Clear();
  }

  // Brings Route into view; false when one of its steps is gone.
  bool Follow(const SweepRoute& route) {
    if (route.navigation) {
      if (!route.navigation->isVisibleTo(window_) || !route.navigation->isEnabled()) return false;
      route.navigation->click();
      PumpUntilSettled([&] { return Idle(); });
      answers_.Clear();
      CloseNewWindows();
    }
    for (const auto& [tabs, index] : route.tabs) {
      if (tabs == nullptr || !tabs->isTabVisible(index) || !tabs->isTabEnabled(index)) return false;
      tabs->setCurrentIndex(index);
    }
    return true;
  }

  // The buttons Area shows once Route is followed: those of each tab page
  // with the tab on their route, then the rest.
  void Gather(QWidget* area, const SweepRoute& route, const QString& where, std::vector<SweepEntry>& entries,
              QSet<QAbstractButton*>& seen, bool intoTabs = true) {
    if (area == nullptr || (intoTabs && !Follow(route))) return;
    QWidget* top = area->window();
    for (QTabWidget* tabs : intoTabs ? area->findChildren<QTabWidget*>() : QList<QTabWidget*>()) {
      bool onRoute = false;
      for (const auto& step : route.tabs) onRoute = onRoute || step.first == tabs;
      if (onRoute || !tabs->isVisibleTo(top)) continue;
      for (int index = 0; index < tabs->count(); ++index) {
        if (!tabs->isTabVisible(index) || !tabs->isTabEnabled(index)) continue;
        SweepRoute next = route;
        next.tabs.emplace_back(tabs, index);
        Gather(area, next,
               where + QStringLiteral("/") + tabs->objectName() + QStringLiteral(":") + tabs->tabText(index), entries,
               seen);
        Follow(route);
      }
    }
    for (QAbstractButton* button : area->findChildren<QAbstractButton*>()) {
      if (seen.contains(button) || !button->isVisibleTo(top) || !button->isEnabled()) continue;
      // A check box only marks an option; push, tool and radio buttons act.
      if (qobject_cast<QCheckBox*>(button) != nullptr) continue;
      if (button->parentWidget() != nullptr && button->parentWidget()->inherits("QTabBar")) continue;  // its scroller
      seen.insert(button);
      entries.push_back({ButtonName(where, *button), route, button, nullptr, EndedBy(*button, *top)});
    }
  }

  // One list of every button the window shows: the printer panel's, each
  // navigation button and every button of its panel and that panel's pages.
  std::vector<SweepEntry> GatherButtons(QSet<QAbstractButton*>& seen) {
    MainWindow& window = *window_;
    std::vector<SweepEntry> entries;
    Gather(Find<QWidget>(window, "pnlPrinter"), {}, QStringLiteral("pnlPrinter"), entries, seen);
    std::vector<QAbstractButton*> navigation;
    for (const mainwindow::NavigationRow& row : mainwindow::NavigationRows()) {
      for (const char* name : {row.toolButton, row.sideButton}) {
        auto* button = Find<QAbstractButton>(window, name);
        if (button != nullptr && button->isVisibleTo(&window) && button->isEnabled()) navigation.push_back(button);
      }
    }
    for (QAbstractButton* button : navigation) {
      if (!seen.contains(button))
        entries.push_back({QStringLiteral("bar/") + button->objectName(), {}, button, nullptr, nullptr});
      seen.insert(button);
      Gather(window.WorkArea().currentWidget() == nullptr ? nullptr : &window.WorkArea(), {button, {}},
             button->objectName(), entries, seen);
    }
    return entries;
  }

  // Brings Entry's button into view in Top and presses it, with the checks
  // after a press, then each item of a menu the press opened the same way;
  // false when a press before took the button away.
  bool Press(const SweepEntry& entry, QWidget& top) {
    SCOPED_TRACE(entry.name.toStdString());
    if (!Follow(entry.route) || !Offered(entry, top)) return false;
    pressed_ << entry.name;
    const qsizetype modalsBefore = modalsOpened_.size();
    ArmLineLoss();
    Act(entry);
    const std::vector<SweepEntry> items = PoppedMenuItems(entry);
    // A press that opened a dialog had its boxes taken by the dialog's presses.
    ExpectBackToIdle(entry.name, 0, {}, modalsOpened_.size() == modalsBefore);
    ExpectVersionRead(entry.name);
    for (const SweepEntry& item : items) Press(item, top);
    return true;
  }

  // Opens Row's window as the program does: a modal one has had its buttons
  // pressed when this returns; a modeless one is returned, else null.
  QWidget* OpenSwept(const SweptWindow& row) {
    const QString name = QStringLiteral("open %1").arg(QLatin1String(row.name));
    pressed_ << name;
    modalsOpened_.clear();
    const bool offered = row.open(*window_);
    EXPECT_TRUE(offered) << row.name << " is not offered";
    QWidget* shown = ShownWindow(row.name);
    EXPECT_TRUE(shown != nullptr || modalsOpened_.contains(QLatin1String(row.name)))
        << name.toStdString() << " showed nothing";
    // The sweep keeps it open; what its buttons open is closed.
    if (shown != nullptr) topLevelsBefore_.insert(shown);
    ExpectBackToIdle(name);
    return shown;
  }

  // Every button of Row's window pressed once, each checked like the main window's.
  void SweepWindow(const SweptWindow& row) {
    SCOPED_TRACE(row.name);
    QWidget* shown = OpenSwept(row);
    if (shown == nullptr) return;
    const QPointer<QWidget> window = shown;
    QSet<QAbstractButton*> seen;
    std::vector<SweepEntry> entries;
    Gather(window, {}, QLatin1String(row.name), entries, seen);
    EXPECT_FALSE(entries.empty()) << row.name << " shows no button";
    for (std::size_t i = 0; i < entries.size() && window != nullptr; ++i) {
      if (!Press(entries[i], *window)) continue;
      // What the press showed or enabled comes next.
      if (window != nullptr && i + 1 == entries.size()) Gather(window, {}, QLatin1String(row.name), entries, seen);
    }
    EXPECT_NE(window, nullptr) << "a button or menu item closed " << row.name;
  }

  // Every button the main window shows pressed in turn, with the items of each
  // menu a press opens.
  void SweepMainWindow(MainWindow& window, testenv::SimDevice& sim) {
    testenv::WarpedTime time;
    StartSweep(window, sim, time);
    if (HasFatalFailure()) return;

    // One list of the buttons found, pressed in turn. A press may show or
    // enable more (Set after Read): the view it leaves puts its new buttons
    // next in the list, and a last gathering finds those of the other panels.
    QSet<QAbstractButton*> seen;
    std::vector<SweepEntry> entries = GatherButtons(seen);
    ASSERT_GT(entries.size(), 20u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const SweepEntry entry = entries[i];
      if (!Press(entry, window)) continue;

      const SweepRoute here = entry.route.navigation || !entry.name.startsWith(QStringLiteral("bar/"))
                                  ? entry.route
                                  : SweepRoute{entry.button, {}};
      std::vector<SweepEntry> shown;
      Gather(&window, here, entry.name.section(QLatin1Char('/'), 0, -2), shown, seen, false);
      entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, shown.begin(), shown.end());
      if (i + 1 == entries.size()) {
        std::vector<SweepEntry> more = GatherButtons(seen);
        entries.insert(entries.end(), more.begin(), more.end());
      }
    }
    // Read enables Set: the list reached what a press enabled.
    EXPECT_FALSE(pressed_.filter(QRegularExpression(QStringLiteral("^btnT2?_Config/.*/btnSet "))).isEmpty());
    window_ = nullptr;
  }

  // The window shown, started up and idle, the boxes of the start-up forgotten.
  void StartSweep(MainWindow& window, testenv::SimDevice& sim, testenv::WarpedTime& time) {
    window_ = &window;
    sim_ = &sim;
    time_ = &time;
    version_ = QString::fromLatin1(sim.Printer().GetPersonality().version);
    window.show();
    ASSERT_TRUE(PumpUntil([&] { return window.StartUpDone() && Idle(); }));
    // The start-up timer's work (the printer's identification, a debug run's
    // language) runs now, not under a press that holds the port.
    if (Find<QTimer>(window, "StartupTimer")->isActive()) window.OnStartupTimer();
    ASSERT_TRUE(PumpUntilSettled([&] { return Idle(); }));
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) topLevelsBefore_.insert(widget);
    answers_.Clear();
  }

  // The sweeps: the main window, a factory debug run's main window (its "+"
  // button and test submenu), and the other windows (offered in debug mode).
  enum class SweepKind { MainWindow, FactoryDebugRun, OtherWindows };

  // One sweep of Kind on the model's simulated printer.
  void SweepOnce(SweepKind kind) {
    if (kind != SweepKind::MainWindow) {
      EnterDebugMode();
      answers_.confirmed = QStringLiteral("Enter DMode?");  // the sweep's boxes answer its question
    }
    const QString model = QString::fromLatin1(GetParam().model);
    RunWithPrinter(
        model, testenv::ModelPersonality(catalog::EntryBaseName(model, {})),
        [&](MainWindow& window, testenv::SimDevice& sim) {
          if (kind != SweepKind::OtherWindows) return SweepMainWindow(window, sim);
          testenv::WarpedTime time;
          StartSweep(window, sim, time);
          if (HasFatalFailure()) return;
          for (const SweptWindow& row : kSweptWindows) SweepWindow(row);
          window_ = nullptr;
        },
        kind == SweepKind::FactoryDebugRun ? QStringList{QStringLiteral("-Factory")} : QStringList{});
  }

  // The sweep of Kind once with the line dropped, once with the port gone for good.
  void SweepUnderEachLoss(SweepKind kind) {
    for (const LineLoss loss : {LineLoss::Dropped, LineLoss::GoneForGood}) {
      SCOPED_TRACE(loss == LineLoss::Dropped ? "dropped" : "gone for good");
      loss_ = loss;
      dialogsSwept_.clear();
      pressed_.clear();
      SweepOnce(kind);
    }
  }

  static constexpr int kRealBoundMs = 30000;
  static constexpr int kSettledTurns = 10;
  static constexpr std::uint64_t kVirtualBoundMs = 120000;

  SweepUrlSink urls_;
  NoSayingDialogs answers_;
  platform::ScopedDialogs answersScope_{answers_};
  platform::ui::ScopedModalHandler sweepModals_{[this](QDialog& dialog) { return OnModal(dialog); }};
  MainWindow* window_ = nullptr;
  testenv::SimDevice* sim_ = nullptr;
  testenv::WarpedTime* time_ = nullptr;
  QSet<QString> keys_ = LanguageKeys();
  QSet<QString> dialogsSwept_;
  QStringList modalsOpened_;  // the object names of the modal dialogs opened
  QSet<QWidget*> topLevelsBefore_;
  QStringList pressed_;
  QString version_;
  LineLoss loss_ = LineLoss::None;
};

TEST_P(ButtonSweep, EveryButtonComesBackToIdleWithItsTextsAndThePortClosed) { SweepOnce(SweepKind::MainWindow); }

TEST_P(ButtonSweep, EveryButtonAndMenuItemOfAFactoryDebugRunComesBackToIdleWithItsTextsAndThePortClosed) {
  SweepOnce(SweepKind::FactoryDebugRun);
  // The "+" button shows in factory mode, its test submenu in debug mode.
  EXPECT_FALSE(
      pressed_.filter(QRegularExpression(QStringLiteral("/btnMore/PMenuMore/mitemTest/mitemPaperWidth "))).isEmpty());
}

TEST_P(ButtonSweep, EveryButtonAndMenuItemOfTheOtherWindowsComesBackToIdleWithItsTextsAndThePortClosed) {
  SweepOnce(SweepKind::OtherWindows);
  // The test window's "+" button opened its menu.
  EXPECT_FALSE(pressed_.filter(QStringLiteral("/btnMore/PMenuMore/mitemCmds/mitemCmd_StrKey_Get ")).isEmpty());
}

TEST_P(ButtonSweep, EveryButtonUnderALostLineSaysItOnceAndAsksNothingMore) {
  SweepUnderEachLoss(SweepKind::MainWindow);
}

TEST_P(ButtonSweep, EveryButtonAndMenuItemOfAFactoryDebugRunUnderALostLineSaysItOnceAndAsksNothingMore) {
  SweepUnderEachLoss(SweepKind::FactoryDebugRun);
}

TEST_P(ButtonSweep, EveryButtonOfTheOtherWindowsUnderALostLineSaysItOnceAndAsksNothingMore) {
  SweepUnderEachLoss(SweepKind::OtherWindows);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ButtonSweep,
    ::testing::Values(SweepModel{"Brenno B8-203", "TextProtocol"}, SweepModel{"Brenno B4C", "BinaryProtocol"},
                      SweepModel{"Dorrin D6-B", "FontLibraryPanel"}, SweepModel{"Arvel A4-R", "TemplatePanel"},
                      SweepModel{"Arvel A6 (Wide)", "PdfPanel"}, SweepModel{"Arvel A2", "LhFilterButtons"},
                      SweepModel{"Brenno B4-203", "BadDotsAndRfidTest"}),
    [](const ::testing::TestParamInfo<SweepModel>& info) { return std::string(info.param.kind); });

}  // namespace

#include "ButtonSweepTest.moc"
