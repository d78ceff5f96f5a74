/*
 * Gives download rows their shared capacity read and their return to idle.
 */
#include "downloads/RowDownloadFlow.h"

#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"

namespace downloads {

RowDownloadFlow::RowDownloadFlow(FileDownloadHooks hooks, const DownloadEnv& env, QObject* parent)
    : StepFlow(env, parent), hooks_(std::move(hooks)) {}

StorageCapacity RowDownloadFlow::ReadCapacity() {
  CapacityQuery query;
  // Lets the query write its size limit straight into this flow's transfer state.
  query.limit = &transfer_;
  query.texts = texts_;
  query.prompts = prompts_.get();
  const StorageCapacity capacity = GetSpace(query);
  // A failed read leaves the storage labels as they were.
  if (capacity.read && hooks_.showCapacity) hooks_.showCapacity(capacity);
  return capacity;
}

bool RowDownloadFlow::ReadCapacityFirst() {
  // ReportIfLineFailed returns true on a failed line, hence the negation.
  return !printer::ReportIfLineFailed(printer::CurrentSession(), ReadCapacity().status);
}

void RowDownloadFlow::Stop(IDownloadControls& controls) {
  controls.SetCaption(IdleCaption());
  controls.HideProgress();
  port_->CloseAfterPause();
}

}  // namespace downloads
