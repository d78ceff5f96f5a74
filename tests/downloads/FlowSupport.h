#pragma once
// A firmware page without widgets, recording what the firmware flow does to
// it, and an event pump with a time limit.
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>

#include "support/EventPump.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "downloads/FirmwareUpdateFlow.h"

struct RecordingView : downloads::IFirmwareView {
  QString file;
  QString caption = QStringLiteral("<msgDFU>");
  QString label;
  std::optional<QString> version = QString();  // what the window's version read answers; none: the line failed
  int maximum = 0;
  int position = 0;
  int peak = 0;  // the highest position shown
  bool barVisible = false;
  bool labelVisible = false;
  bool busy = false;
  bool locked = false;
  int locks = 0;
  int unlocks = 0;
  int versionReads = 0;

  QString FileText() const override { return file; }
  QString ButtonCaption() const override { return caption; }
  void SetButtonCaption(const QString& text) override { caption = text; }
  void SetButtonBusy(bool on) override { busy = on; }
  void SetProgressMax(int value) override { maximum = value; }
  void SetProgressPosition(int value) override {
    position = value;
    peak = std::max(peak, value);
  }
  void SetProgressVisible(bool visible) override { barVisible = visible; }
  void SetLabelText(const QString& text) override { label = text; }
  void SetLabelVisible(bool visible) override { labelVisible = visible; }
  void LockForDfuDownload() override {
    locked = true;
    ++locks;
    caption = QStringLiteral("<msgCC>");
    position = 0;
    label.clear();
  }
  void UnlockAfterDfuDownload() override {
    locked = false;
    ++unlocks;
    caption = QStringLiteral("<msgDFU>");
    position = 0;
  }
  std::optional<QString> DetectProtocolAndVersion() override {
    ++versionReads;
    return version;
  }
  bool UseFixedPacketSize() const override { return fixedPackets; }
  catalog::ProfilePtr Model() const override {
    return model ? model : core::Context().Get<catalog::SelectedModel>().Profile();
  }
  catalog::ProfilePtr model;  // the model the window hands; the selected one when empty
  bool fixedPackets = false;  // the edition's rule
};

