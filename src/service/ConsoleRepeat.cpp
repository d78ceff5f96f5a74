#include "service/ConsoleRepeat.h"

namespace service {

RepeatNext RepeatCycle::AfterWrite(bool written) {
  if (!written) return RepeatNext::PauseAndRetry;
  ++cycles_;
  return limit_ && *limit_ <= cycles_ ? RepeatNext::Stop : RepeatNext::Continue;
}

}  // namespace service
