#pragma once
// A download started from one of the window's download rows: the row's button,
// progress label and bar (IDownloadControls), the button's idle and cancel
// captions, the stop that puts the row back and closes the port, and the
// capacity read whose free space becomes the size limit, shown through the
// window's hooks.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

#include "downloads/DownloadEnv.h"
#include "downloads/StepFlow.h"
#include "downloads/StorageCapacity.h"

namespace downloads {

// The button, progress label and bar of one file kind.
class IDownloadControls {
 public:
  virtual ~IDownloadControls() = default;
  virtual QString Caption() const = 0;
  virtual void SetCaption(const QString& text) = 0;
  virtual void SetProgressMax(int maximum) = 0;
  // Label text and bar position, both made visible.
  virtual void ShowProgress(int position, const QString& text) = 0;
  virtual void HideProgress() = 0;
};

struct FileDownloadHooks {
  // The kind's stored-file list read again; the port is open. False when the
  // line failed under it (said): nothing more is asked on it.
  std::function<bool(const QByteArray& kind)> refreshList;
  // The storage labels after a capacity read that succeeded.
  std::function<void(const StorageCapacity& capacity)> showCapacity;
};

class RowDownloadFlow : public StepFlow {
  Q_OBJECT
 public:
  // The capacity as last read (free space becomes the size limit).
  StorageCapacity ReadCapacity();
  // ReadCapacity ahead of other questions: false when the line failed under
  // it, which is said once; nothing more is to be asked then.
  bool ReadCapacityFirst();

  QString IdleCaption() const { return Text("FormDownloadFont_btnDownload"); }
  QString RunningCaption() const { return Text("FormDownloadFont_btnDownloadCancel"); }

 protected:
  RowDownloadFlow(FileDownloadHooks hooks, const DownloadEnv& env, QObject* parent);

  // A press on the cancel caption: the row idle again, the port closed after its pause.
  void Stop(IDownloadControls& controls);

  FileDownloadHooks hooks_;
};

}  // namespace downloads
