#pragma once
// The system panel's language selector cbbLanguageList: its entries with the
// language id of each, the change of the UI language the user picks, and the
// about text's size per language.
#include <QObject>
#include <QStringList>

namespace mainwindow {

class MainWindow;

class LanguageSelector : public QObject {
  Q_OBJECT
 public:
  // Follows the selector of Window's system panel.
  explicit LanguageSelector(MainWindow& window);

  // The language ids of the selector's entries, by place.
  const QStringList& LanguageIdList() const { return languageIds_; }
  // The language id of the selector's entry at Index; empty when it has none.
  QString LanguageIdAt(int index) const;
  // The entry of the language in force.
  int CurrentLanguageIndex() const { return currentIndex_; }

  // The entries of the current language's texts, the language in force
  // selected (in debug mode once the developer's language).
  void FillLanguageSelector();
  void cbbLanguageListChange();
  // Makes the selected entry's language current: saved, loaded and applied to the window.
  void ChangeLanguage();
  // The about text's point size for the language and model.
  void Di0();

 private:
  void SelectLanguageEntry(const QString& lcid);

  MainWindow& window_;
  QStringList languageIds_;
  int currentIndex_ = -1;
  bool developerLanguageApplied_ = false;
};

}  // namespace mainwindow
