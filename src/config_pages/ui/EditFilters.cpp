/*
 * Adds behaviour to widgets that already exist, finding them by object name and type. An edit's
 * event filter asks the rules of EditRules.h at each event, with the model and session of that
 * moment, so a change of model needs no new installation. The filters and connections belong to
 * the widget they watch and go with it. Widgets therefore need their final names before the
 * install functions run.
 */
#include "config_pages/ui/EditFilters.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "catalog/SelectedModel.h"
#include "config_pages/EditRules.h"
#include "config_pages/LangTexts.h"
#include "core/AppContext.h"
#include "core/ui/ChildSearch.h"
#include "core/ui/FocusMoves.h"
#include "program/ParamLimits.h"
#include "platform/Dialogs.h"
#include "printer_io/Session.h"

namespace config::ui {
namespace {

// Marks an edit that has its filter, so that a repeated InstallEditRules does not stack a second
// one on it.
constexpr char kRulesInstalled[] = "nvEditRules";
// An editable field keeps the edit background; a locked one takes the button's.
constexpr QPalette::ColorRole kEditableRole = QPalette::Base, kLockedRole = QPalette::Button;
constexpr int kMacEdits = 6;

// Gathered anew for each check, because the model, protocol mode and density limits can change
// between two of them. Without ParamLimits in the context, the density bounds keep the defaults of
// ClampContext.
ClampContext CurrentClampContext() {
  ClampContext c;
  c.profile = core::Context().Get<catalog::SelectedModel>().Profile();
  c.protocolMode = printer::CurrentSession().ProtocolMode();
  if (const auto* limits = core::Context().Find<program::ParamLimits>()) {
    c.densityMin = limits->DensityMin;
    c.densityMax = limits->DensityMax;
  }
  return c;
}

class EditRuleFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true swallows the key press before the edit sees it; an accepted key goes on to
    // the edit as usual.
    if (event->type() == QEvent::KeyPress) return Refused(watched, static_cast<QKeyEvent*>(event));
    if (core::LeavesTheEdit(*event) && HasExitRule(watched->objectName()))
      CheckValue(qobject_cast<QWidget*>(watched));
    // The leaving event is passed on even after a check, since the edit has to do its own focus
    // handling.
    return false;
  }

 private:
  static bool Refused(QObject* watched, QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty()) return false;  // navigation keys carry no character
    const KeyFilter filter = KeyFilterFor(watched->objectName());
    // Only the first character of the key's text is tested. The model's interfaces take part, so
    // the same key can be judged differently for another model.
    return !KeyAccepted(filter, text.front(),
                        core::Context().Get<catalog::SelectedModel>().Profile()->Interfaces());
  }
};

// Decided once, at installation, from the object name: an edit renamed later neither gains nor
// loses its filter.
bool HasRule(const QLineEdit* edit) {
  return KeyFilterFor(edit->objectName()) != KeyFilter::None || HasExitRule(edit->objectName());
}

// Looks its hint up when shown, so it follows a change of language.
class TipFilter : public QObject {
 public:
  TipFilter(QObject* parent, QString (*text)()) : QObject(parent), text_(text) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Enter) platform::ShowPlain(text_());
    return false;
  }

 private:
  QString (*text_)();
};

QString GapHeightTip() { return LangText(QStringLiteral("lblGapHeight_Tip")); }
QString PaperHeightTip() { return LangText(QStringLiteral("lblPaperHeight_Tip")); }
QString PositioningModeTip() {
  return LangText(QStringLiteral("lblPositioningMode_Tip1")) + QStringLiteral("\r\n\r\n") +
         LangText(QStringLiteral("lblPositioningMode_Tip2"));
}

}  // namespace

void InstallEditRules(QWidget* root) {
  for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
    if (edit->property(kRulesInstalled).toBool() || !HasRule(edit)) continue;
    edit->installEventFilter(new EditRuleFilter(edit));
    edit->setProperty(kRulesInstalled, true);
  }
}

void CheckValue(QWidget* widget) {
  auto* edit = qobject_cast<QLineEdit*>(widget);
  if (edit == nullptr) return;
  const CheckedValue checked = CheckValueText(edit->objectName(), edit->text(), CurrentClampContext());
  // A value that cannot be corrected stays in the edit as typed, and only the message is shown.
  if (!checked.error.isEmpty()) {
    platform::ShowPlain(checked.error);
    return;
  }
  // Setting an equal text would still clear the edit's modified flag and undo history, so an
  // unchanged value is left alone.
  if (checked.text != edit->text()) edit->setText(checked.text);
}

// Builds the names from the prefix and the numbers 1 to 6, for example "txtIP_MAC1" to
// "txtIP_MAC6". A name not found under root is skipped, so a window without that page is fine.
void SetMacEditable(QWidget* root, const QString& prefix, bool editable) {
  for (int i = 1; i <= kMacEdits; ++i) {
    auto* edit = root->findChild<QLineEdit*>(prefix + QString::number(i));
    if (edit == nullptr) continue;
    edit->setEnabled(editable);
    edit->setReadOnly(!editable);
    edit->setBackgroundRole(editable ? kEditableRole : kLockedRole);
  }
}

// Meant for one call per window: unlike InstallEditRules it leaves no mark, and a second call
// would add a second filter to each label, showing its hint twice.
void InstallMacFlagsAndTips(QWidget* root) {
  struct MacFlag {
    const char* flag;
    const char* prefix;
  };
  constexpr MacFlag kMacFlags[] = {{"chkRwFlag_BtMacAddr", "txtBT_MAC"}, {"chkRwFlag_EthMacAddr", "txtIP_MAC"}};
  constexpr const char* kTipLabels[] = {"tipsPreGapHeight", "tipsPrePaperHeight", "tipPositioningMode"};
  // One walk for the five window-wide lookups: connecting a box and filtering
  // a label names, moves or frees no object, so each answer stays the one a
  // search of its own would give.
  QList<core::ChildSearch> searches;
  // The order of the searches is the order of the answers: the two boxes take places 0 and 1, the
  // three labels 2 to 4. Both loops below walk found in that order, so a new entry has to be added
  // at the matching place in each list.
  for (const MacFlag& f : kMacFlags) searches.append({QString::fromLatin1(f.flag), &QCheckBox::staticMetaObject});
  for (const char* label : kTipLabels) searches.append({QString::fromLatin1(label), &QLabel::staticMetaObject});
  const QList<QObject*> found = core::FindChildrenByName(*root, searches);

  qsizetype at = 0;
  for (const MacFlag& f : kMacFlags) {
    // The index moves on before the null check, so a missing box does not shift the later answers.
    // The cast relies on the meta-object given with the search.
    auto* box = static_cast<QCheckBox*>(found[at++]);
    if (box == nullptr) continue;
    const QString prefix = QString::fromLatin1(f.prefix);
    // clicked is not emitted by setChecked, so ticking the box from code does not lock or unlock
    // the edits; such a caller has to use SetMacEditable itself.
    QObject::connect(box, &QCheckBox::clicked, box,
                     [root, box, prefix] { SetMacEditable(root, prefix, box->isChecked()); });
  }
  // Same order as kTipLabels, which pairs each label with its text function.
  for (QString (*text)() : {GapHeightTip, PaperHeightTip, PositioningModeTip}) {
    if (auto* label = static_cast<QLabel*>(found[at++])) label->installEventFilter(new TipFilter(label, text));
  }
}

}  // namespace config::ui
