#pragma once
// TGlobalCmdsVar: an empty single-instance object kept for the start-up order.
class TGlobalCmdsVar {};

extern TGlobalCmdsVar* GlobalCmdsVar;
void CreateGlobalCmdsVar();
void FreeGlobalCmdsVar();
