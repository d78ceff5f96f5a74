#pragma once
// Captions of the main window's components from the language texts: one table
// names every captioned component and where its caption comes from, and one
// routine applies it. Components are found by object name in the window's
// index; one that does not exist goes to ReportUnknownComponent
// (UnknownComponents.h). A missing key gives an empty caption.
#include <QString>
#include <functional>
#include <span>
#include <string_view>

class QObject;

namespace mainwindow {

class ComponentIndex;

using TextSource = std::function<QString(const QString& key)>;

enum class CaptionSource {
  OwnKey,  // the current language's text of the component's own name
  Key,     // the current language's text of the row's key
  Shared,  // the shared text of the row's key
};

enum class CaptionTrim {
  None,
  Ones,           // every placeholder "1" is removed
  OnesAndBlanks,  // and then the blanks at both ends
};

struct CaptionRow {
  std::string_view controls;  // comma-separated component names
  std::string_view key = {};  // empty for OwnKey; keys joined by '+' give their texts one after the other
  CaptionSource source = CaptionSource::OwnKey;
  CaptionTrim trim = CaptionTrim::None;
  std::string_view prefix = {};
  std::string_view suffix = {};
  // The key used instead while the edition has its own captions for the current language.
  std::string_view editionKey = {};
};

std::span<const CaptionRow> CaptionRows();

struct CaptionTexts {
  TextSource text;    // the current language's texts
  TextSource shared;  // the shared texts
  bool editionOwnCaptions = false;
};

// The keys a row reads for the component named Name, in order.
QStringList RowKeys(const CaptionRow& row, const QString& name, bool editionOwnCaptions);
// The caption a row gives the component named Name.
QString RowCaption(const CaptionRow& row, const QString& name, const CaptionTexts& texts);

// Every row on the indexed components and the index's root, in table order.
void ApplyCaptions(const ComponentIndex& components, const CaptionTexts& texts);

// Sets the caption of a button, label, group box, label edit, tab page or
// menu item; false for a component of another kind.
bool SetCaption(QObject* component, const QString& text);
QString Caption(const QObject* component);

}  // namespace mainwindow
