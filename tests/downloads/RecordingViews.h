/*
 * Takes a window's place under a flow, so that a test can drive a download and then read what the
 * user would have seen. The setters keep the latest value in public fields, while lists and a
 * counter keep the history where order or repetition matters. The getters hand the captions back,
 * so a caption is state the view and the flow share. The hooks run inside the show calls, with the
 * caller still on the stack, so a test that wants to press a button from one queues the press. The
 * recorded lists are not cleared between runs on one view.
 */
#pragma once
// The download flows' views without widgets, recording what a flow does to
// them: a file kind's button, label and bar, the firmware page's screen-file
// group and the screen-files dialog.
#include <QList>
#include <QString>
#include <functional>

#include "downloads/FileDownloadFlow.h"
#include "downloads/ScreenDownloadFlow.h"
#include "downloads/ScreenFilesFlow.h"

struct RecordingControls : downloads::IDownloadControls {
  QString caption = QStringLiteral("<FormDownloadFont_btnDownload>");
  // Starts at -1, so a maximum that was never set can be told from one set to 0.
  int maximum = -1;
  int position = 0;
  QString label;
  bool shown = false;
  QString Caption() const override { return caption; }
  void SetCaption(const QString& text) override { caption = text; }
  void SetProgressMax(int value) override { maximum = value; }
  void ShowProgress(int value, const QString& text) override {
    position = value;
    label = text;
    shown = true;
  }
  void HideProgress() override { shown = false; }
};

struct RecordingScreenView : downloads::IScreenDownloadView {
  QString caption = QStringLiteral("<msgDL>");
  bool locked = false;
  int transferMax = -1;
  int transferPosition = 0;
  QString transferText;
  QStringList plainTransferTexts;  // what SetTransferText showed, in order
  bool transferShown = false;
  int installMax = -1;
  // A list and not the last value, so that a report shown twice, skipped or out of order fails the
  // comparison.
  QList<int> installPositions;
  QString installText;
  bool installShown = false;
  bool eraseVisible = true;
  int resets = 0;
  std::function<void()> installShownHook;

  QString StartCaption() const override { return caption; }
  void SetStartCaption(const QString& text) override { caption = text; }
  void LockWindow() override { locked = true; }
  void UnlockWindow() override { locked = false; }
  void ShowTransfer(int maximum) override {
    transferMax = maximum;
    transferShown = true;
  }
  void SetTransfer(int position, const QString& text) override {
    transferPosition = position;
    transferText = text;
  }
  void SetTransferText(const QString& text) override {
    transferText = text;
    plainTransferTexts << text;
  }
  void ShowInstall(int maximum) override {
    installMax = maximum;
    installShown = true;
    if (installShownHook) installShownHook();
  }
  void SetInstall(int position, const QString& text) override {
    installPositions << position;
    installText = text;
  }
  // Drops the shown flags only. Maxima, positions and texts stay, so a test can still check them
  // once the download has ended.
  void HideProgress() override { transferShown = installShown = false; }
  void SetEraseVisible(bool visible) override { eraseVisible = visible; }
  void ResetScreenDownloadUI() override {
    ++resets;
    caption = QStringLiteral("<FormDownloadFont_btnDownload>");
    HideProgress();
  }
};

struct RecordingFilesView : downloads::IScreenFilesView {
  QString caption = QStringLiteral("<msgDL>");
  QList<int> installPositions;
  QString installText;
  QString space;
  bool progressShown = false;
  bool deleteVisible = false;
  std::function<void()> transferShownHook;

  QString DownloadCaption() const override { return caption; }
  void SetDownloadCaption(const QString& text) override { caption = text; }
  void ShowTransfer(int) override {
    progressShown = true;
    if (transferShownHook) transferShownHook();
  }
  void SetTransfer(int, const QString&) override {}
  void ShowInstall(int) override {}
  void SetInstall(int position, const QString& text) override {
    installPositions << position;
    installText = text;
  }
  // Adds to the text the last SetInstall left: "3/3" followed by "<mDS>" reads "3/3<mDS>". A later
  // SetInstall would replace both parts.
  void AppendInstallText(const QString& text) override { installText += text; }
  void HideProgress() override { progressShown = false; }
  void SetDeleteVisible(bool visible) override { deleteVisible = visible; }
  void ShowSpace(const QString& text) override { space = text; }
};
