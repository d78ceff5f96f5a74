#pragma once
// Small pieces both command consoles (the page and the separate dialog) use
// on their widgets.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "service/ConsoleSettings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace service::ui {

inline constexpr int kCommandPages = 5;
using PageEdits = std::array<QPlainTextEdit*, kCommandPages>;

// The controls both consoles have, under the same object names, and what
// they do alike with them; each console makes them in its own layout.
struct ConsoleControls {
  // The page shown, and its edit.
  int CurrentPage() const;
  QPlainTextEdit* CurrentEdit() const;
  // Clears the page shown, or every page; the reply pane with it.
  void btnClearCurTabClick();
  void btnClearAllTabClick();

  QTabWidget* tabCommandPages = nullptr;
  PageEdits RE{};
  QPushButton *btnSend = nullptr, *btnReadData = nullptr, *btnLoadFile = nullptr;
  QPushButton *btnClearCurTab = nullptr, *btnClearAllTab = nullptr;
  QCheckBox *chkRecycle = nullptr, *chkSendAndRead = nullptr;
  QLineEdit *txtSleepTime = nullptr, *txtReadLen = nullptr, *txtLoadFileName = nullptr;
  QPlainTextEdit* txtReadData = nullptr;
  QLabel *lblSendTip = nullptr, *lblRecycleTimes = nullptr;
  QTimer *timSend = nullptr, *timHintTip = nullptr;
};

// The five command pages "1" to "5", each made by MakePage into a page widget of Tabs.
template <typename MakePage>
void AddCommandPages(QTabWidget* tabs, MakePage makePage);

// Takes a checked number into its edit: its clamped text, true. A refused
// number shows its message, false.
bool AcceptNumber(QLineEdit* edit, const ConsoleNumber& number);
// Appends received bytes to the reply pane as hexadecimal ("41 42 "), on the
// pane's last line until that holds some thousands of characters.
void AppendReply(QPlainTextEdit* pane, const QByteArray& bytes);
// A page's text as the printer gets it (CR LF line breaks).
QString PageText(const QPlainTextEdit* edit);
void SetPageText(QPlainTextEdit* edit, const QString& text);
// The console's timer of that name, off and single-shot: Given (a timer its
// window keeps for it) when there is one, else a new one the owner keeps.
QTimer* ConsoleTimer(const char* name, int intervalMs, QWidget* owner, QTimer* given = nullptr);
// The error box of the console's refusals and failures, titled "_MSG_Title_Error".
void ConsoleError(const QString& text);
// A file chosen for a page, read whole; empty when cancelled or refused (too
// large, unreadable: a box said so). Path receives the chosen name.
std::optional<QByteArray> ChooseFileForPage(QString* path);

}  // namespace service::ui

#include <QTabWidget>

template <typename MakePage>
void service::ui::AddCommandPages(QTabWidget* tabs, MakePage makePage) {
  for (int i = 0; i < kCommandPages; ++i) {
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("tsCommand%1").arg(i + 1));
    makePage(i, page);
    tabs->addTab(page, QString::number(i + 1));
  }
}
