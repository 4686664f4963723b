#pragma once
// Where the engine demo puts things (design points, 1334 x 750, origin bottom left), shared
// with the test that checks its screenshot.

namespace engine_demo {

constexpr float kWidth = 1334;
constexpr float kHeight = 750;
// The clear colour, 0-255.
constexpr int kBackground[3] = {30, 30, 45};

// A round stencil (radius 56 of a 128 square, alpha threshold 0.25) over a 160 checker.
constexpr float kClipX = 150, kClipY = 300;
// A red square drawn through the grey-scale program.
constexpr float kGreyX = 400, kGreyY = 300;
// The Latin TrueType label, left-aligned from here, centred on this height.
constexpr float kLatinLabelX = 700, kLatinLabelY = 650;
constexpr float kJapaneseLabelX = 700, kJapaneseLabelY = 550;
constexpr float kArabicLabelX = 700, kArabicLabelY = 450;
constexpr float kBitmapLabelX = 700, kBitmapLabelY = 320;

}  // namespace engine_demo
