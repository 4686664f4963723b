#pragma once
// Milliseconds for measuring intervals on screens (the sale banner's page turns). They
// come from the frame loop's monotonic clock, which tests drive, so a change of the
// device's date never stalls or rushes a timer.

namespace cSystemTime {

// The clock's milliseconds minus `base`; only differences mean anything.
unsigned long get(unsigned long base);

}  // namespace cSystemTime
