#pragma once
// The four port dialogs, created once at start (without owner) and kept until
// the main window's tear-down.
class TfrmRS232Set;
class TfrmLPTSet;
class TfrmNetSet;
class TForm21;

// Creates the dialogs that do not exist yet.
void CreatePortDialogs();
// Destroys them; call before the application object goes.
void FreePortDialogs();

// nullptr until CreatePortDialogs has run.
TfrmRS232Set* frmRS232Set();
TfrmLPTSet* frmLPTSet();
TfrmNetSet* frmNetSet();
TForm21* Form21();
