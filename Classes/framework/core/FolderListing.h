#pragma once
// Directory listing: every entry name, "." and ".." included, in the order the system
// lists them. A folder that cannot be opened adds nothing. Both forms append and answer
// the container's size.

#include <list>
#include <string>
#include <vector>

int listFolder(const std::string& path, std::vector<std::string>& names);
int listFolder(const std::string& path, std::list<std::string>& names);
