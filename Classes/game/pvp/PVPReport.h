#pragma once
// Lines about the two devices disagreeing: they go to the crash report's log and to the
// game's log, so a developer (and a test) sees them too.

void pvpReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
