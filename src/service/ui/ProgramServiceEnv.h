#pragma once
// What the service windows hand their exchanges, from the program's context:
// the record of the current language, the shared texts, the selected model and
// the start switches' zone, the prompts, and the device object.
#include <memory>

#include "core/ui/NoticeBoxes.h"
#include "service/ServiceEnv.h"

namespace printer {
class PrinterDevice;
}

namespace service {

// For an exchange on the GUI thread: its notices and questions are boxes.
ServiceEnv ProgramServiceEnv();
// For an exchange on a job thread: its notices go to Prompts (HeldNotices),
// shown once the job is over.
ServiceEnv ProgramServiceEnv(std::shared_ptr<core::Prompts> prompts);
// Prompts that keep a job's notices, their keys read as the exchanges' are.
std::shared_ptr<core::HeldPrompts> HeldNotices();
// The texts the exchanges' notices are read with.
core::TextLookup ProgramNoticeTexts();
printer::PrinterDevice& SharedDevice();

}  // namespace service
