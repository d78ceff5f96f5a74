#pragma once
// The font-library frame: a file field and chooser and one button that starts
// the model's method and, while it runs, stops it. Type 1 sends the file on the
// font-library worker; type 2 has the companion library run the download over
// the program's port and relays its progress messages to the frame. While a
// run lasts the frame disables its own lock list (the window's tool and printer
// containers, its file field and chooser). A progress window keeps the type-1
// worker's notes in debug mode.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "downloads/ui/ProgramTexts.h"
#include "downloads/FontLibMessages.h"
#include "downloads/FontLibRelay.h"
#include "downloads/TransferThreads.h"
#include "downloads/ui/UiLock.h"
#include "main_window/ui/WindowParts.h"

namespace downloads {

// The debug-mode progress window and its memo.
class FontLibProgressWindow : public QDialog {
  Q_OBJECT
 public:
  explicit FontLibProgressWindow(QWidget* parent, const TextLookup& texts);
  QWidget* fraPInfo;
  QPlainTextEdit* mmoA;
  void AddLine(const QString& line) { mmoA->appendPlainText(line); }
  // A last line longer than 100 characters is ended first.
  void Append(const QString& text);
};

class FontLibFrame : public QWidget, public IFontLibMessageView, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit FontLibFrame(QWidget* parent = nullptr, TextLookup texts = DefaultTexts());
  ~FontLibFrame() override;

  void InitLanguage();
  void btnSFClick();
  void btnDownloadClick();
  // One click either stops the running download or starts one, never both.
  void StartOrStop();
  void FreeType1Worker();
  void FreeType2Worker();
  bool Running() const { return running_; }
  void tmShowDlgWhenThdFinishedTimer();
  // The companion library's message (type 2); false when it could not be read.
  bool FontLibProgressMessage(const core::CommandsMessage& message, QString* error);

  // The window's containers for the lock list (OnFontLibFrameShow) and its idle call.
  std::function<void()> OnShow;
  std::function<void()> OnIdle;
  // Tests: the type-1 worker's port (default: the device object's).
  void SetPort(ITransferPort* port) { port_ = port; }
  FontLibProgressWindow* ProgressWindow() const { return progressWindow_; }

  QGroupBox* grpTitle;
  QLabel* lblSelectFile;
  QLineEdit* txtFileName;
  QPushButton* btnSF;
  QPushButton* btnDownload;
  QProgressBar* proA;
  QLabel* lblProgressInfo;
  QTimer* tmShowDlgWhenThdFinished;

  // Type-1 worker events, on the GUI thread.
  void ShowProgressText(const QString& text);
  void ApplyUiState(const QString& name, const QStringList& values);

  // --- IFontLibMessageView ---
  void SetLabelText(const QString& text) override;
  void SetLabelVisible(bool visible) override { lblProgressInfo->setVisible(visible); }
  void SetBarPosition(int position) override;
  void SetBarMax(int maximum) override;
  void SetBarVisible(bool visible) override { proA->setVisible(visible); }
  void EndRun() override { OnWorkerEnd(); }
  void SetPendingMessage(const QString& text) override { pendingMessage_ = text; }
  // Not once the frame is being released: the box would come up after the window has gone.
  void StartFinishTimer() override {
    if (!released_) tmShowDlgWhenThdFinished->start();
  }

  // --- WindowPart ---
  void ApplyLanguage() override { InitLanguage(); }
  // Shown for the models with a font library.
  void ApplyModel() override;
  void Release() override;

 private:
  void OnWorkerStart();
  void OnWorkerEnd();
  void StartType1();
  void StartType2();
  void DisableLocked();
  void RestoreLocked();
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }

  TextLookup texts_;
  bool running_ = false;
  bool toggling_ = false;  // a start or stop is under way
  bool released_ = false;
  FontLibType1Thread* type1Worker_ = nullptr;
  std::unique_ptr<TDownFontLibType1OpInfo> type1OpInfo_;
  // The companion library's run holds the transfer slot, as a worker's does,
  // so no other download on the page starts into its stream.
  std::unique_ptr<TransferSlot> type2Slot_;
  FontLibRelay* type2Relay_ = nullptr;
  QString type2DownloadId_;
  QString pendingMessage_;
  QList<TTyp_UlkIFace> lockList_;
  FontLibProgressWindow* progressWindow_;
  ITransferPort* port_ = nullptr;
};

}  // namespace downloads
