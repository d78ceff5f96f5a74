/*
 * Defines two process-wide pointers, null at start-up, with a create and free function for each
 * through the SingleInstance helpers.
 */
#include "core/mdlConstVar.h"

#include "core/mdlGlobalCmdsVar.h"
#include "core/SingleInstance.h"

TConstVar* ConstVar = nullptr;
TGlobalCmdsVar* GlobalCmdsVar = nullptr;

void CreateConstVar() { CreateSingle(ConstVar); }
void FreeConstVar() { FreeSingle(ConstVar); }
void CreateGlobalCmdsVar() { CreateSingle(GlobalCmdsVar); }
void FreeGlobalCmdsVar() { FreeSingle(GlobalCmdsVar); }
