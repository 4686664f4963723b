/*
 * Keeps one process-wide pointer to the installed context, without owning it.
 */
#include "game/pvp/PVPOnlineContext.h"

namespace {
PVPOnlineContext* gContext = nullptr;
}

PVPOnlineContext* PVPOnlineContext::current() { return gContext; }
void PVPOnlineContext::install(PVPOnlineContext* context) { gContext = context; }
