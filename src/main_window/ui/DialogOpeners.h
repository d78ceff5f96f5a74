#pragma once
// The dialogs the test panel and the configuration panel's menu open but that
// other layers build (service dialogs, calibration and test tools, the key
// downloads). Each layer registers the opener of its dialog under the dialog's
// form name ("TfrmBaddots", "TForm12", "TfrmDownPaperRollKey", ...); a button
// or menu item whose dialog has no opener stays disabled. Owned by the
// application context; GUI thread only.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace mainwindow {

// Opens the dialog modally (or shows it), Owner being the main window; Mode is
// the dialog's mode where it has one (the key downloads: 1 fonts, 2 paper-roll
// key, 3 ribbon key), else 0. Returns whether the dialog did what it was opened
// for where its opener cares (the factory identity dialog: its values went
// out); other dialogs return true.
using DialogOpener = std::function<bool(QWidget* owner, int mode)>;
// Opens a window that is handed texts before it shows (the firmware update
// window "TfrmCheckPrtFwVer": the newest version, then its download link).
using TextsDialogOpener = std::function<bool(QWidget* owner, const QStringList& texts)>;

class DialogOpeners {
 public:
  void Register(const QString& form, DialogOpener opener) { openers_.insert(form, std::move(opener)); }
  void RegisterWithTexts(const QString& form, TextsDialogOpener opener) {
    textOpeners_.insert(form, std::move(opener));
  }
  bool Has(const QString& form) const { return openers_.contains(form) || textOpeners_.contains(form); }
  // The form names of the dialogs that open without texts, in no set order.
  QStringList Forms() const { return openers_.keys(); }
  // False when no opener is registered, else what the dialog returned.
  bool Open(const QString& form, QWidget* owner, int mode = 0) const;
  bool OpenWithTexts(const QString& form, QWidget* owner, const QStringList& texts) const;

 private:
  QHash<QString, DialogOpener> openers_;
  QHash<QString, TextsDialogOpener> textOpeners_;
};

// The openers of the context.
DialogOpeners& Openers();

}  // namespace mainwindow
