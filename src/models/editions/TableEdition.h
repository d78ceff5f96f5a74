#pragma once
// The edition factory: one TableEdition per row of the edition table, chosen
// from the Option.ini tool type and edition code; the plain Edition otherwise.
#include <QString>
#include <functional>
#include <memory>

#include "models/editions/EditionTable.h"
#include "models/editions/Edition.h"

// What an edition's constructor reads besides its row.
struct EditionContext {
  bool debugMode = false;     // the environment's debug mode
  bool testMode = false;      // the test-mode marker exists
  // A shared language text by key ("Lang_Word_CN"); empty when unknown.
  std::function<QString(const QString& key)> langText;
};

class TableEdition : public Edition {
 public:
  TableEdition(const EditionRow& row, const EditionContext& context);
  QString GetModelList() const override;
  void Init() override;
  const EditionRow& Row() const { return row_; }

 private:
  const EditionRow& row_;
};

// The display-name key of a language code ("CN" gives "Lang_Word_CN").
QString LangWordKey(const QString& code);

// Matches exactly and case-sensitively: ToolType "Norvo" and a row's code.
// Sets ToolType and OemCo and runs Init on the object it makes.
std::unique_ptr<Edition> MakeOemEdition(const QString& toolType, const QString& oemCo, const EditionContext& context);

// The context of the running program: debug mode from its environment, the test-mode
// marker and the language display names of the shared-text object.
EditionContext ProgramEditionContext();

// Installs the start-up hooks that make the edition object into the application
// context (once) and free it.
void InstallEditionFactory();
