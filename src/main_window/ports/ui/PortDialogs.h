#pragma once
// The four port dialogs, created once at start (without owner) and kept until
// the main window's tear-down.
class SerialPortDialog;
class LptPortDialog;
class NetPortDialog;
class UsbPortDialog;

// Creates the dialogs that do not exist yet.
void CreatePortDialogs();
// Destroys them; call before the application object goes.
void FreePortDialogs();

// nullptr until CreatePortDialogs has run.
SerialPortDialog* frmRS232Set();
LptPortDialog* frmLPTSet();
NetPortDialog* frmNetSet();
UsbPortDialog* Form21();
