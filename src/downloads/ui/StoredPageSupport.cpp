#include "downloads/ui/StoredPageSupport.h"

#include <QWidget>

#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "downloads/FreeSpace.h"
#include "downloads/TransferState.h"
#include "downloads/ui/StorageLabels.h"
#include "platform/Dialogs.h"
#include "printer_io/CurrentPort.h"

namespace downloads {

PortScope::PortScope(Close close, Open open)
    : open_(open == Open::Second ? printer::OpenCurrentPort2() : printer::OpenCurrentPort()), close_(close) {}

PortScope::~PortScope() {
  if (!open_) return;
  if (close_ == Close::NetworkPause)
    printer::CloseCurrentPortEth();
  else
    printer::CloseCurrentPort();
}

void ShowSelectionHint(const char* key) {
  platform::ShowInfo(core::LangCurrentText("_MSG_Title_Warn"), core::LangCurrentText(key));
}

void RereadFreeSpace(QWidget* page) {
  if (page != nullptr)
    ReadStorageCapacity(page->window());
  else
    ReadFreeSpace(core::Context().Get<TransferState>());
}

}  // namespace downloads
