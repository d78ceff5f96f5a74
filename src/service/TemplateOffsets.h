#pragma once
// Template offsets: the printer prints each named template item shifted by an
// X and a Y offset of its own (-60 to 60). An item is selected with setval
// "template" and its selection text; its offsets go as "name;X;Y" under
// "template_offset" and come back as "X;Y". Four dialogs share one model: each
// is a table of items grouped in series.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "service/ServiceEnv.h"

namespace printer {
class PrinterDevice;
}

namespace service {

struct OffsetItem {
  QString name;       // a short product code
  QString selection;  // name,a,b,bits or name,bits
};

struct OffsetGroup {
  QString name;
  std::vector<OffsetItem> items;
  bool seriesRow;  // a row that sets every item of the group
  bool keepsLayoutCaption = false;  // its box is not captioned from the language file
};

struct OffsetTable {
  QString dialog;  // the dialog's object name (Form34, ...)
  std::vector<OffsetGroup> groups;
  bool inputRules;     // key filter and range rule on the edits
  bool languageTexts;  // captions from the language file
  int panelLeft;       // where the reading panel shows
  int height;          // 0: below the Read button

  std::vector<const OffsetItem*> Items() const;
};

// The four dialogs' tables: "Form34", "Form22", "Form17", "Form12".
const std::vector<OffsetTable>& OffsetTables();
const OffsetTable* FindOffsetTable(const QString& dialog);

inline constexpr int kOffsetLimit = 60;
// The range rule on leaving an edit: empty becomes "0", beyond the limits the
// limit; anything else (also a text that is no number) stays as typed.
QString ClampOffsetText(const QString& text);

// Sets the items to one pair of offsets (empty texts go as "0"), the port
// opened once; the success box only when every write went out. An offset that
// is no whole number (a lone "-", a ";" that would split the command) is
// refused with an error box before the port opens; one beyond the limits goes.
bool SetTemplateOffsets(const ServiceEnv& env, printer::PrinterDevice& device,
                        const std::vector<const OffsetItem*>& items, const QString& x, const QString& y);

struct OffsetReading {
  QString x, y;  // "0" and "0" when the item failed
  bool ok = false;
};
// "X;Y" with two whole numbers; anything else is a failed item.
OffsetReading ParseOffsetReply(const QString& reply);

// Reads every item in order on the caller's thread (a worker): Progress gets
// the item's position (1-based) and its reading. A port that does not open
// shows its error box, and every item then fails (false). The final box lists
// the failed items.
using OffsetProgress = std::function<void(int position, const OffsetItem& item, const OffsetReading& reading)>;
bool ReadTemplateOffsets(const ServiceEnv& env, printer::PrinterDevice& device, const OffsetTable& table,
                         const OffsetProgress& progress);

}  // namespace service
