#pragma once
// Qt texts as readable text in the tests' failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '{';
  for (const QString& line : list) *os << '"' << line.toStdString() << "\" ";
  *os << '}';
}
