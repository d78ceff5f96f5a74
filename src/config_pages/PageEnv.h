#pragma once
// What the configuration pages' readers, writers and rules are told about the
// model and the run: the model's profile, the protocol mode, the switches of
// the run and how lengths are shown. The window takes it when a page is
// applied, read or written; the flows take it again once the port is open and
// the protocol known. Each page's own environment extends it.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "catalog/ModelProfile.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/Units.h"
#include "core/CurrentLanguage.h"
#include "core/Prompts.h"

namespace catalog {
class SelectedModel;
}
namespace core {
struct StartSwitches;
}
namespace program {
class Edition;
}
namespace printer {
class PrinterDevice;
class Session;
}

namespace config {

struct PageEnv {
  catalog::ProfilePtr profile = std::make_shared<const catalog::ModelProfile>();  // never null
  int protocolMode = 0;        // 0 unknown, 1 binary key protocol, 2 text protocol
  bool legacyDialect = false;  // the companion library asks for the legacy dialect
  bool factoryMode = false;    // started with "-Factory"
  bool agentMode = false;      // started with "-Agent"
  int paramZone = 1;           // the zone byte: 0 in factory mode, else 1
  bool debugMode = false;      // the run's debug switch
  LengthFormat length;         // the resolution, the unit and the model's own rule
  core::CurrentLanguage language;  // the run's language: its LCID, the boxes' titles, the failure texts
  bool printerList2 = false;   // the model is on the second printer list in effect
  printer::PrinterDevice* device = nullptr;  // the device object that reads and writes the switches
  KnownResolution* resolution = nullptr;       // keeps the resolution the pages read
  std::function<void(const QString& dpiText)> showDpi;  // the page that shows it
  // What the flows and the page readers tell and ask the user through; none:
  // nothing is shown (a page read on its own in a test).
  std::shared_ptr<core::Prompts> prompts;

  void Tell(const core::Notice& notice) const {
    if (prompts) prompts->Show(notice);
  }
  bool Ask(const core::Notice& question) const { return prompts && prompts->Ask(question); }
  QStringList Choose(const core::FileChoice& choice) const { return prompts ? prompts->Choose(choice) : QStringList(); }

  const catalog::ModelProfile& Model() const { return *profile; }
  const catalog::PageFacts& Pages() const { return profile->Pages(); }
  const catalog::MediaFacts& Media() const { return profile->Media(); }
  const catalog::InterfaceFacts& Interfaces() const { return profile->Interfaces(); }
  const catalog::ProtocolFacts& Protocol() const { return profile->Protocol(); }
  bool ModeOne() const { return protocolMode == 1; }
  bool InGroupA() const { return profile->Protocol().keyGroupA; }
  bool InGroupB() const { return profile->Protocol().keyGroupB; }
  // The key-protocol rule: mode 1, either key-protocol group or the legacy dialect.
  bool KeyRule() const { return profile->UsesKeyProtocol(protocolMode, legacyDialect); }
  // The emulation pages' rule: mode 1, the second key group or the legacy dialect.
  bool EmulationKeyRule() const { return ModeOne() || InGroupB() || legacyDialect; }
  std::uint8_t Zone() const { return static_cast<std::uint8_t>(paramZone); }
  ParamAccessEnv Access() const { return {profile, Zone(), resolution, showDpi}; }
};

class LengthUnit;
struct ConfigHooks;

// The objects the facts are taken from: the window and the tests hand them.
struct PageEnvSources {
  const catalog::SelectedModel& selected;
  const printer::Session& session;
  const core::StartSwitches& switches;
  bool debugMode = false;
  KnownResolution& resolution;
  const LengthUnit& unit;
  const core::CurrentLanguage& language;
  const program::Edition* edition = nullptr;  // nullptr: the language file's second printer list decides
  printer::PrinterDevice* device = nullptr;
  const ConfigHooks& hooks;
  std::shared_ptr<core::Prompts> prompts = nullptr;
};
PageEnv MakePageEnv(const PageEnvSources& from);

// A page's own environment takes the run's facts the flow hands it.
template <typename Env>
Env WithFacts(Env env, const PageEnv& facts) {
  static_cast<PageEnv&>(env) = facts;
  return env;
}

// Takes the facts when asked: the flows ask after the port is open and the
// protocol known.
using PageEnvSource = std::function<PageEnv()>;

}  // namespace config
