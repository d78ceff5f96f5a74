#pragma once
// The per-model defaults of the production line: "DefaultSettings.ini" in the
// per-user configuration folder, one section per model (its display name)
// holding the keys of DefaultSettingsKeys(). A save rewrites the file at once
// (a temporary file renamed over it) under a lock shared with the program's
// other instances, so a reader never sees half a file and no writer's keys are
// lost. The file may hold passwords, so it is written for its owner alone.
// Owned by the application context; GUI thread.
#include <QString>
#include <functional>
#include <optional>

#include "config_pages/ControlValues.h"
#include "platform/NamedLock.h"

namespace config {

class DefaultSettings {
 public:
  // The file PathSource names, asked at first use (the run's objects are made
  // before the settings store that names it); without one, or when it names
  // none, the per-user configuration folder's.
  explicit DefaultSettings(std::function<QString()> pathSource = {});

  const QString& Path() const;

  // Writes the model's section; false with the reason (a value that cannot be
  // kept, naming its key; the lock not free; the file not writable).
  bool Save(const QString& model, const ControlValues& values, QString* error);

  struct Loaded {
    enum class Outcome { None, Loaded, Bad };
    Outcome outcome = Outcome::None;
    ControlValues values;  // Loaded: the controls to set; page 2's empty ones and the language left out
    QString problem;       // Bad: which key is wrong
  };
  // The model's section, checked whole: None when it holds no "_Ribbon".
  Loaded Load(const QString& model) const;

  // Whether passwords may go into the file: asked once, kept for the run.
  std::optional<bool> passwordsAllowed;
  // In debug mode, whether a model apply loads the defaults: asked once, kept for the run.
  std::optional<bool> loadAtModelApply;

 private:
  std::function<QString()> pathSource_;
  mutable QString path_;
  platform::NamedLock lock_;
};

}  // namespace config
