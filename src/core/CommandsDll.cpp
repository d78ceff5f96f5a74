#include "core/CommandsDll.h"

TCommandsDll::~TCommandsDll() { Unload(); }

bool TCommandsDll::Bind(const QString&) { return false; }

void TCommandsDll::Unload() { handle_ = nullptr; }
