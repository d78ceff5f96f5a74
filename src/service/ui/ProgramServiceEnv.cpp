#include "service/ui/ProgramServiceEnv.h"

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "printer_io/PrinterDevice.h"

namespace service {

ServiceEnv ProgramServiceEnv(std::shared_ptr<core::Prompts> prompts) {
  core::AppContext& context = core::Context();
  return {context.Get<core::CurrentLanguage>(), context.Find<core::SharedTexts>(), catalog::SelectedProfile(),
          static_cast<std::uint8_t>(context.Get<core::StartSwitches>().paramZone), std::move(prompts)};
}

ServiceEnv ProgramServiceEnv() {
  return ProgramServiceEnv(std::make_shared<core::DialogPrompts>(ProgramNoticeTexts()));
}

std::shared_ptr<core::HeldPrompts> HeldNotices() { return std::make_shared<core::HeldPrompts>(ProgramNoticeTexts()); }

core::TextLookup ProgramNoticeTexts() { return core::NoticeTexts(core::Context().Get<core::CurrentLanguage>()); }

printer::PrinterDevice& SharedDevice() { return core::Context().Get<printer::PrinterDevice>(); }

}  // namespace service
