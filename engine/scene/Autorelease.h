#pragma once
// `autoreleased` lives in the core, where values and the game's objects use it too.

#include "engine/core/Autorelease.h"
