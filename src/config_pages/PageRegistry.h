#pragma once
// The configuration pages as the read-all and write-all flows see them: one
// slot per page with the gates that decide whether it is read or written, and
// the handlers a page registers when it is created. Pages not registered yet
// are passed over. The main window supplies its part through the hooks.
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <mutex>

#include "config_pages/ControlValues.h"
#include "config_pages/PageEnv.h"

namespace config {

class ReadTally;
class WritePlan;

enum class Page { Common, MediaGeometry, Zpl, Dpl, Serial, Bluetooth, Ethernet, Ipv6, WiFi, Other, SerialNumber };

struct PageHandlers {
  // Before the page is read: refills lists the reader selects from (any thread).
  std::function<void()> prepareRead;
  // Runs with the port open, on the reading thread or the GUI thread, with the
  // facts of that moment: counts each parameter slot in the tally, notes each
  // failed parameter there and answers false when one failed. ErrText is the
  // page's own error text.
  std::function<bool(const PageEnv& facts, ReadTally& tally, QString& errText)> read;
  // GUI thread, before a write: takes the controls into the page state.
  std::function<void()> capture;
  // After capture, the port open and the protocol known: the page's writes,
  // built from its state and the facts of that moment without sending anything.
  std::function<void(const PageEnv& facts, WritePlan& plan)> write;
  // The page's own check before its single-page Set writes (empty text: fine);
  // the flow shows a refusal's text in an information box titled "_MSG_Title_Warn".
  std::function<QString(const PageEnv& facts)> checkBeforeSet;
  // GUI thread: the content of the page's controls that parameter files and
  // the per-model defaults keep, added to Values by control name.
  std::function<void(ControlValues& values)> saveControls;
  // GUI thread: the page's controls that Values names take their value (checked
  // beforehand); the others stay as they are. No change handler runs.
  std::function<void(const ControlValues& values)> loadControls;
};

// The pages registered with the flows, owned by the application context. A
// page registers on the GUI thread; the reading thread looks its handlers up.
class PageRegistry {
 public:
  void Register(Page page, PageHandlers handlers);
  void Unregister(Page page);
  // A copy of the page's handlers; empty functions when it is not registered.
  PageHandlers Handlers(Page page) const;

 private:
  mutable std::mutex mutex_;
  QHash<int, PageHandlers> pages_;
};

// The kept controls of every registered page, and their loading.
ControlValues SavePageControls(const PageRegistry& pages);
void LoadPageControls(const PageRegistry& pages, const ControlValues& values);

// The read-all order and the write-all order.
QList<Page> ReadOrder();
QList<Page> WriteOrder();
// Whether the page is read (read-all and its own Read button) for the model of the facts.
bool ReadGate(Page page, const PageEnv& facts);
// Whether a failed read clears the read-all's success.
bool FailureCounts(Page page, const PageEnv& facts);
// Whether the write-all writes the page, and whether its own Set button does.
bool WriteGate(Page page, const PageEnv& facts);
bool SingleSetGate(Page page, const PageEnv& facts);

// What the main window and later pages contribute. Every hook may be empty.
// Owned by the application context.
struct ConfigHooks {
  // The main window's model apply; false when it could not ask the printer its
  // protocol (the port would not open or the line failed; either said why).
  std::function<bool()> applyPrinterModel;
  std::function<void()> identifyConnectedPrinter;  // its printer identification records
  std::function<void()> resetDeviceInfo;           // its device-information record
  std::function<void(const QString& dpiText)> showDpi;  // the page that shows the resolution
  std::function<QString()> wifiKeyRequireCheck;    // the Wi-Fi page's key requirement
  std::function<bool()> productionLineVisible;     // the production-line button is shown
  std::function<void(const QString& displayName)> saveDefaultSettings;
  // Shows the unit a parameter file names (Inch or mm) without converting the lengths.
  std::function<void(bool inch)> showLengthUnit;
};
class LengthUnit;
class DefaultSettings;

// What the flows over the pages are handed by the window: the registered
// pages, the window's hooks, the unit lengths are shown in, the per-model
// defaults, and the facts, taken when the flow asks.
struct PageFlow {
  const PageRegistry* pages = nullptr;
  ConfigHooks* hooks = nullptr;
  LengthUnit* unit = nullptr;
  DefaultSettings* defaults = nullptr;
  PageEnvSource facts;

  PageHandlers Handlers(Page page) const { return pages != nullptr ? pages->Handlers(page) : PageHandlers{}; }
  PageEnv Facts() const { return facts ? facts() : PageEnv{}; }
};

}  // namespace config
