#include "service/ui/KeyFilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/ui/FocusMoves.h"

namespace service::ui {

namespace {

constexpr QChar kBackspace = u'\b', kEnter = u'\r', kDelete = QChar(0x7f);

class NumberKeyFilter : public QObject {
 public:
  NumberKeyFilter(QObject* parent, NumberKeys keys) : QObject(parent), keys_(keys) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return !core::IsNavigationKey(*key) && !KeyAccepted(keys_, key->text());
  }

 private:
  NumberKeys keys_;
};

}  // namespace

bool KeyAccepted(NumberKeys keys, const QString& typed) {
  if (typed.isEmpty()) return true;
  const QChar key = typed.front();
  if (key >= u'0' && key <= u'9') return true;
  if (key == kBackspace || key == kEnter || key == kDelete) return true;
  return keys == NumberKeys::DigitsAndMinus && key == u'-';
}

void InstallNumberKeyFilter(QLineEdit* edit, NumberKeys keys) {
  edit->installEventFilter(new NumberKeyFilter(edit, keys));
}

}  // namespace service::ui
