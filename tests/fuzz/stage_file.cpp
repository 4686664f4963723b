// Custom battle files (tutorial stages, test beds, computer teams).
#include "FuzzSupport.h"
#include "battle/headless/CustomBattleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  CustomBattleFile file;
  std::string error;
  CustomBattleFile::parse(fuzz::text(data, size), "fuzz.xml", file, error);
  fuzz::endRun();
  return 0;
}
