#include "config_pages/PageRegistry.h"

#include "config_pages/ConfigLists.h"
#include "core/AppContext.h"
#include "core/DebugMarkers.h"
#include "core/StartSwitches.h"

namespace config {
namespace {

bool Common() { return !ModelIn("NoCommonPageModels"); }
bool Dpl() { return !HasFeature("FTNNo_GetParaDpl_SupportStyle__02_IsN") && !ModelIn("NoDplPageModels"); }

}  // namespace

void PageRegistry::Register(Page page, PageHandlers handlers) {
  std::lock_guard lock(mutex_);
  pages_.insert(static_cast<int>(page), std::move(handlers));
}

void PageRegistry::Unregister(Page page) {
  std::lock_guard lock(mutex_);
  pages_.remove(static_cast<int>(page));
}

PageHandlers PageRegistry::Handlers(Page page) const {
  std::lock_guard lock(mutex_);
  return pages_.value(static_cast<int>(page));
}

void RegisterPage(Page page, PageHandlers handlers) {
  core::Context().Get<PageRegistry>().Register(page, std::move(handlers));
}

void UnregisterPage(Page page) { core::Context().Get<PageRegistry>().Unregister(page); }

PageHandlers RegisteredPage(Page page) { return core::Context().Get<PageRegistry>().Handlers(page); }

void ApplyModelToPages() {
  for (Page page : ReadOrder())
    if (const auto apply = RegisteredPage(page).applyModel) apply();
}

ControlValues SavePageControls() {
  ControlValues values;
  for (Page page : ReadOrder())
    if (const auto save = RegisteredPage(page).saveControls) save(values);
  return values;
}

void LoadPageControls(const ControlValues& values) {
  for (Page page : ReadOrder())
    if (const auto load = RegisteredPage(page).loadControls) load(values);
}

QList<Page> ReadOrder() {
  return {Page::Common, Page::MediaGeometry, Page::Dpl,  Page::Serial, Page::Bluetooth,   Page::Ethernet,
          Page::Ipv6,   Page::WiFi,          Page::Zpl,  Page::Other,  Page::SerialNumber};
}

QList<Page> WriteOrder() {
  return {Page::Common,    Page::MediaGeometry, Page::Zpl,  Page::Dpl,   Page::Serial,      Page::Bluetooth,
          Page::Ethernet,  Page::Ipv6,          Page::WiFi, Page::Other, Page::SerialNumber};
}

bool FactoryModeOn() { return core::Switches().FactoryMode(); }

bool ReadGate(Page page) {
  switch (page) {
    case Page::Common: return Common();
    case Page::MediaGeometry: return ModelIn("Page2Models");
    case Page::Zpl: return !ModelIn("NoZplPageModels");
    case Page::Dpl: return Dpl();
    case Page::Serial:
      return !HasFeature("FTNNo_GetPara_Comm_SupportStyle__02_IsN") && !ModelIn("NoSerialPageModels");
    case Page::Bluetooth: return Common();
    case Page::Ethernet: return true;
    case Page::Ipv6: return ModelIn("Ipv6Models");
    case Page::WiFi: return true;
    case Page::Other: return Common();
    case Page::SerialNumber: return ModelIn("SnPageModels") && FactoryModeOn();
  }
  return false;
}

bool FailureCounts(Page page) {
  switch (page) {
    case Page::Dpl: return !core::IsDebugMode();
    case Page::Bluetooth:
    case Page::Ipv6:
    case Page::WiFi:
    case Page::SerialNumber: return false;
    default: return true;
  }
}

bool WriteGate(Page page) {
  switch (page) {
    case Page::Common: return true;
    case Page::MediaGeometry: return ModelIn("Page2Models");
    case Page::Zpl: return !ModelIn("NoZplPageModels");
    case Page::Dpl: return Dpl();
    case Page::Serial: return !ModelIn("NoSerialWriteModels");
    case Page::Bluetooth: return Common();
    case Page::Ethernet:
    case Page::Ipv6:
    case Page::WiFi:
    case Page::Other: return true;
    case Page::SerialNumber: return InList(CurrentDisplayName(), "SnPageModels") && FactoryModeOn();
  }
  return false;
}

bool SingleSetGate(Page page) {
  switch (page) {
    case Page::MediaGeometry: return true;
    case Page::Dpl: return Common() && !ModelIn("Page2TextModels");
    default: return WriteGate(page);
  }
}

ConfigHooks& Hooks() { return core::Context().Get<ConfigHooks>(); }

}  // namespace config
