#pragma once
// How the pages, panels and frames of later subsystems plug into the main
// window without editing it. A part registers a factory under the object name
// of the window component that hosts it ("pnlDFU", "grpDownDFU", "tabComSet",
// ...); the window makes every registered part once, right after it has built
// its own components and before its start-up runs, and puts it into the
// host's layout in registration order. A part that also derives from
// WindowPart is told about the window's events.
#include <QList>
#include <QString>
#include <functional>

#include "printer_io/Reply.h"

class QWidget;

namespace mainwindow {

class MainWindow;

// The window events a part may follow. Each default does nothing. They run on
// the GUI thread, in registration order.
class WindowPart {
 public:
  virtual ~WindowPart() = default;
  // The user chose another language: the captions and the model's apply follow.
  virtual void LanguageChanging() {}
  // The window's captions were set for the current language; caption yourself.
  virtual void ApplyLanguage() {}
  // A model was applied: set your controls for the current model.
  virtual void ApplyModel() {}
  // The selected model changed (after its apply and the start-up records).
  virtual void ModelChanged() {}
  // The user chose another model or port: another printer may answer now, so
  // forget what the earlier one said about itself.
  virtual void PrinterChanged() {}
  // 10 ms after a model change has ended: always after that change's
  // ModelChanged. A change that begins before it takes it over (once for both).
  virtual void AfterModelChange() {}
  // The current port is open (a work panel that reads the printer was brought
  // forward, the files panel's deferred tick, or a later model change of the
  // models whose command language is read from the printer): read what is
  // asked and leave the port open.
  // The printer's storage figures (free space of the download panels); the
  // status of a question the line failed under, which the caller says.
  virtual printer::Status ReadStorage() { return {}; }
  // The printer's current command language and the files page's choices of it;
  // the status of a question the line failed under, which the caller says.
  virtual printer::Status ReadCommandLanguage() { return {}; }
  // The template buttons, enabled by the printer's command language.
  virtual void SetUpTemplateButtons() {}
  // The deferred set-up timer fired (armed by EnableDeferredSetup).
  virtual void DeferredSetup() {}
  // The one-shot start-up timer fired, before the waiting panel and the
  // start-up records (the developer windows open here in debug mode).
  virtual void StartupTimerFired() {}
  // The work panel named PanelName was brought forward.
  virtual void PanelShown(const QString& panelName) { (void)panelName; }
  // The window is going away: stop workers and release what you hold. The
  // layers' objects still exist.
  virtual void Release() {}
};

using WindowPartFactory = std::function<QWidget*(MainWindow& window)>;

struct WindowPartRegistration {
  QString hostName;
  WindowPartFactory factory;
};

// The parts the next main window makes, in registration order. Owned by the
// application context: the program registers its parts before start-up, a
// test its own for the test.
class WindowPartRegistry {
 public:
  void Add(const QString& hostName, WindowPartFactory factory);
  const QList<WindowPartRegistration>& Registrations() const { return registrations_; }

 private:
  QList<WindowPartRegistration> registrations_;
};

// Adds a part to the context's registry.
void RegisterWindowPart(const QString& hostName, WindowPartFactory factory);

}  // namespace mainwindow
