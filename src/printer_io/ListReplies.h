#pragma once
// Replies that list the files stored in the printer. Unlike a parameter's
// value, such a reply can be long (a printer holding thousands of files answers
// hundreds of kilobytes), so it is read until it ends, however long, up to a
// cap of 4 MiB: at its NUL (the text protocol's lists) or once the printer has
// been quiet for a moment (100 ms: the printer languages' listings; 500 ms: a
// text list without its NUL). The first byte must come within a second; from
// then on the reply may take 5 s and the time its bytes take at 480 bytes a
// second (half a 9600-baud line), never more than a minute in all.
//
// A reply that reaches the cap, is still coming when its time is up, runs on
// past its NUL, a failed read, or the silence after a question whose write
// failed, is no list: the caller says so instead of showing an empty or cut
// list as the printer's. As with every question, the input left over is
// dropped first (StaleInput.h).
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace printer {

class Session;

enum class ListEnd { Nul, Quiet };

enum class ListStatus {
  Complete,  // the reply ended
  NoReply,   // nothing came
  TooLong,   // it grew past kListReplyCap before it ended
  Endless,   // still coming when its time was up, or more came right after its NUL
  // The question could not be asked, its write failed and nothing came, or a
  // read failed (the session keeps the status).
  Failed,
};

struct ListReply {
  ListStatus status = ListStatus::NoReply;
  QByteArray bytes;  // the reply without its NUL; empty unless Complete
};

inline constexpr qsizetype kListReplyCap = 4 * 1024 * 1024;

// getval Kind, whose reply is the names and a NUL.
ListReply GetValList(Session& session, const QByteArray& kind);
// Command and CR LF written as they are (a printer language's listing), its
// reply read to its quiet end.
ListReply RawListQuery(Session& session, const QString& command);
// The reply of End to a question already asked.
ListReply ReadListReply(Session& session, ListEnd end);

// The two questions on the current session.
ListReply GetValList(const QByteArray& kind);
ListReply RawListQuery(const QString& command);

}  // namespace printer
