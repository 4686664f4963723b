#pragma once
// Layout targets: a file may hold an "ar_3_2" and an "ar_16_9" set of data values; the
// loader derives the "ar_android" set between them for the window's aspect ratio.

namespace tinyxml2 {
class XMLDocument;
}

// Appends to the root a `node` with target "ar_android" whose `data` values lie at
// `magic` (0 to 1) between the "ar_3_2" and the "ar_16_9" values. Does nothing unless
// both sets hold values.
void addAndroidLayoutTarget(tinyxml2::XMLDocument& document, float magic);

// The blend factor for a design width: 0 up to 1125, 1 from 1334, linear between.
float androidMagicValueForDesignWidth(float designWidth);
