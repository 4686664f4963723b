#pragma once
// How a card was drawn: the draw popup plays the gold or the gem effect, or none.

enum class DrawType { None = 0, Gold = 1, Gem = 2 };
