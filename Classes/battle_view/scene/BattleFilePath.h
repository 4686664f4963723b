#pragma once
// Where a custom battle file (modes 5 and 8) lies: below "data" as the callers name it, a
// path of the content root, or an absolute one.

#include <string>

// The full path, or empty when no such file is there.
std::string findBattleFile(const std::string& name);
// Empty when the file is there and reads as a battle, else what is wrong with it.
std::string battleFileProblem(const std::string& name);
