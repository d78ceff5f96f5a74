/*
 * Puts the result of a capacity read on the storage labels found by name below a window, and takes
 * them off the screen again. ReadStorageCapacity passes ShowCapacity to the free-space read as its
 * callback and returns the status that read fills in. Nothing is remembered between calls, so the
 * labels are looked up afresh each time.
 */
#include "downloads/ui/StorageLabels.h"

#include <QLabel>

#include "core/AppContext.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/FreeSpace.h"
#include "downloads/StorageCapacity.h"
#include "downloads/TransferState.h"
#include "downloads/ui/ProgramTexts.h"
#include "program/editions/Edition.h"

namespace downloads {

namespace {

constexpr const char* kFirstLabel = "lblSpace_Font";
constexpr const char* kOtherLabels[] = {"lblSpace_File", "lblSpace", "lblSpace_PDF", "lblSpace_CSV", "lblSpace_RFID"};
constexpr const char* kEditionHidden[] = {"lblSpace_Font", "lblSpace_File", "lblSpace"};

QLabel* Label(QWidget* window, const char* name) { return window->findChild<QLabel*>(QLatin1String(name)); }

}  // namespace

void ShowCapacity(QWidget* window, const StorageCapacity& capacity) {
  // A read that failed leaves the labels as they stand, earlier text included.
  if (window == nullptr || !capacity.read) return;
  // The others copy the fonts page's label, as it reads once set.
  QString text = capacity.labelText;
  if (QLabel* first = Label(window, kFirstLabel)) {
    first->setText(text);
    first->show();
    // Without a fonts label in the window, the others get the capacity's own text.
    text = first->text();
  }
  for (const char* name : kOtherLabels) {
    if (QLabel* label = Label(window, name)) {
      label->setText(text);
      label->show();
    }
  }
  const program::Edition* edition = core::Context().Find<program::Edition>();
  if (edition == nullptr) return;
  const program::EditionBehaviour& behaviour = edition->Behaviour();
  // Either flag is enough. The labels are hidden after being filled, and the PDF, CSV and RFID
  // ones stay in view.
  if (!behaviour.hideSpaceLabels && !behaviour.hideSpaceLabelsAfterRead) return;
  for (const char* name : kEditionHidden)
    if (QLabel* label = Label(window, name)) label->hide();
}

void HideCapacity(QWidget* window) {
  if (window == nullptr) return;
  if (QLabel* first = Label(window, kFirstLabel)) first->hide();
  for (const char* name : kOtherLabels)
    if (QLabel* label = Label(window, name)) label->hide();
}

printer::Status ReadStorageCapacity(QWidget* window) {
  core::DialogPrompts prompts(DefaultTexts());
  printer::Status status;
  ReadFreeSpace(
      core::Context().Get<TransferState>(), DefaultTexts(), prompts,
      [window](const StorageCapacity& capacity) { ShowCapacity(window, capacity); }, CurrentCapacityKeys(), &status);
  return status;
}

}  // namespace downloads
