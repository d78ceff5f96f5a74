#pragma once
// The widgets a window holds, counted by kind, its size, and how the plain
// reference window makes one of each kind: the start-up probe counts its main window,
// the plain window probe builds as many of each kind on as many tabs. A census
// travels as one line of "kind=count" words.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <map>
#include <span>

namespace bench {

struct WidgetKind {
  const char* name;
  bool (*is)(const QObject* object);
  QWidget* (*make)(QWidget* parent, int number);
};

template <typename T>
bool Is(const QObject* object) {
  return qobject_cast<const T*>(object) != nullptr;
}

inline QString Numbered(const char* text, int number) {
  return QStringLiteral("%1 %2").arg(QLatin1String(text)).arg(number);
}

// The widgets a user sees on a form, one row per kind; containers are left to each window's own layout.
inline std::span<const WidgetKind> WidgetKinds() {
  static const WidgetKind kinds[] = {
      {"labels", Is<QLabel>, [](QWidget* p, int n) -> QWidget* { return new QLabel(Numbered("Caption", n), p); }},
      {"edits", Is<QLineEdit>, [](QWidget* p, int n) -> QWidget* { return new QLineEdit(Numbered("Value", n), p); }},
      {"texts", [](const QObject* o) { return Is<QPlainTextEdit>(o) || Is<QTextEdit>(o); },
       [](QWidget* p, int) -> QWidget* { return new QPlainTextEdit(p); }},
      {"combos", Is<QComboBox>, [](QWidget* p, int) -> QWidget* { return new QComboBox(p); }},
      {"buttons", [](const QObject* o) { return Is<QPushButton>(o) || Is<QToolButton>(o); },
       [](QWidget* p, int n) -> QWidget* { return new QPushButton(Numbered("Action", n), p); }},
      {"checks", Is<QCheckBox>, [](QWidget* p, int n) -> QWidget* { return new QCheckBox(Numbered("Option", n), p); }},
      {"radios", Is<QRadioButton>,
       [](QWidget* p, int n) -> QWidget* { return new QRadioButton(Numbered("Choice", n), p); }},
      {"groups", Is<QGroupBox>, [](QWidget* p, int n) -> QWidget* { return new QGroupBox(Numbered("Group", n), p); }},
      {"bars", Is<QProgressBar>, [](QWidget* p, int) -> QWidget* { return new QProgressBar(p); }},
      {"lists", [](const QObject* o) { return Is<QListWidget>(o) || Is<QTreeWidget>(o); },
       [](QWidget* p, int) -> QWidget* { return new QListWidget(p); }},
  };
  return kinds;
}

using Census = std::map<QString, int>;

// The tabs of every tab widget, the combo boxes' entries, each kind of widget
// under Root, and Root's size (the pixels a first paint fills).
inline Census TakeCensus(const QWidget& root) {
  Census census{{"width", root.width()}, {"height", root.height()}};
  for (const QTabWidget* tabs : root.findChildren<QTabWidget*>()) census["tabs"] += tabs->count();
  for (const QComboBox* combo : root.findChildren<QComboBox*>()) census["entries"] += combo->count();
  for (const QObject* object : root.findChildren<QObject*>())
    for (const WidgetKind& kind : WidgetKinds())
      if (kind.is(object)) ++census[QLatin1String(kind.name)];
  return census;
}

inline QString CensusLine(const Census& census) {
  QStringList words;
  for (const auto& [kind, count] : census) words << kind + u'=' + QString::number(count);
  return words.join(u' ');
}

inline Census ParseCensus(const QStringList& words) {
  Census census;
  for (const QString& word : words) {
    const qsizetype equals = word.indexOf(u'=');
    if (equals > 0) census[word.left(equals)] = word.mid(equals + 1).toInt();
  }
  return census;
}

}  // namespace bench
