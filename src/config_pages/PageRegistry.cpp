/*
 * Holds the handlers pages register in a mutex-guarded hash, and decides by page and model facts
 * what is read or written and in which order. Lookups return copies, so the lock covers just the
 * hash access and a handler runs without it. Saving and loading controls walk the read order and
 * pass over a page whose function is empty.
 */
#include "config_pages/PageRegistry.h"

namespace config {
namespace {

bool Common(const PageEnv& f) { return !f.Pages().noCommonPage; }
bool Dpl(const PageEnv& f) { return !f.Pages().noDplPage; }

}  // namespace

void PageRegistry::Register(Page page, PageHandlers handlers) {
  std::lock_guard lock(mutex_);
  // One entry per page: registering a page again replaces its earlier handlers.
  pages_.insert(static_cast<int>(page), std::move(handlers));
}

void PageRegistry::Unregister(Page page) {
  std::lock_guard lock(mutex_);
  pages_.remove(static_cast<int>(page));
}

PageHandlers PageRegistry::Handlers(Page page) const {
  std::lock_guard lock(mutex_);
  // The copy stays callable after Unregister, so what a handler captures has to outlive a call
  // already under way.
  return pages_.value(static_cast<int>(page));
}

ControlValues SavePageControls(const PageRegistry& pages) {
  ControlValues values;
  for (Page page : ReadOrder())
    if (const auto save = pages.Handlers(page).saveControls) save(values);
  return values;
}

void LoadPageControls(const PageRegistry& pages, const ControlValues& values) {
  for (Page page : ReadOrder())
    if (const auto load = pages.Handlers(page).loadControls) load(values);
}

QList<Page> ReadOrder() {
  // Zpl comes after WiFi here but second-to-third in WriteOrder, so the two lists are not
  // interchangeable. A new page has to be added to both.
  return {Page::Common, Page::MediaGeometry, Page::Dpl,  Page::Serial, Page::Bluetooth,   Page::Ethernet,
          Page::Ipv6,   Page::WiFi,          Page::Zpl,  Page::Other,  Page::SerialNumber};
}

QList<Page> WriteOrder() {
  return {Page::Common,    Page::MediaGeometry, Page::Zpl,  Page::Dpl,   Page::Serial,      Page::Bluetooth,
          Page::Ethernet,  Page::Ipv6,          Page::WiFi, Page::Other, Page::SerialNumber};
}

bool ReadGate(Page page, const PageEnv& f) {
  const catalog::PageFacts& model = f.Pages();
  switch (page) {
    case Page::Common: return Common(f);
    case Page::MediaGeometry: return model.mediaPage;
    case Page::Zpl: return !model.noZplPage;
    case Page::Dpl: return Dpl(f);
    case Page::Serial: return !model.noSerialRead;
    case Page::Bluetooth: return Common(f);
    case Page::Ethernet: return true;
    case Page::Ipv6: return model.ipv6Page;
    case Page::WiFi: return true;
    case Page::Other: return Common(f);
    case Page::SerialNumber: return model.serialNumberPage && f.factoryMode;
  }
  // Reached just for a value outside the enum: the switch names each page and has no default.
  return false;
}

bool FailureCounts(Page page, const PageEnv& f) {
  switch (page) {
    case Page::Dpl: return !f.debugMode;
    case Page::Bluetooth:
    case Page::Ipv6:
    case Page::WiFi:
    case Page::SerialNumber: return false;
    default: return true;
  }
}

bool WriteGate(Page page, const PageEnv& f) {
  const catalog::PageFacts& model = f.Pages();
  switch (page) {
    case Page::Common: return true;
    case Page::MediaGeometry: return model.mediaPage;
    case Page::Zpl: return !model.noZplPage;
    case Page::Dpl: return Dpl(f);
    case Page::Serial: return !model.noSerialWrite;
    case Page::Bluetooth: return Common(f);
    case Page::Ethernet:
    case Page::Ipv6:
    case Page::WiFi:
    case Page::Other: return true;
    case Page::SerialNumber: return model.serialNumberEntry && f.factoryMode;
  }
  return false;
}

bool SingleSetGate(Page page, const PageEnv& f) {
  switch (page) {
    case Page::MediaGeometry: return true;
    // Asks the common-page fact where WriteGate asks the Dpl one, so write-all and the page's own
    // Set can differ for one model.
    case Page::Dpl: return Common(f) && !f.Media().page2Text;
    default: return WriteGate(page, f);
  }
}

}  // namespace config
