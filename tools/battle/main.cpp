// quellmoor-battle FILE [--seed N] [--count N] [--replay-out FILE] [--replay-in FILE]
//                       [--quiet] [--verbose] [--resources DIR]
// Plays the custom battle file between the players it names, to game over, and prints
// one result line per battle. Exits non-zero when a battle stalls or breaks a rule.

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/headless/HeadlessBattle.h"
#include "battle/rules/BattleLog.h"
#include "engine/core/Log.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: quellmoor-battle FILE [--seed N] [--count N] [--replay-out FILE] [--replay-in FILE]\n"
               "                        [--quiet] [--verbose] [--resources DIR]\n");
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::stringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return true;
}

// Digits only: a sign or a number beyond 64 bits is refused, not wrapped round into a
// count of battles that never ends.
bool parseNumber(const char* text, std::uint64_t& value) {
  const char* end = text + std::strlen(text);
  const auto [stop, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && stop == end && end != text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string battleFile;
  std::string replayOut;
  std::string replayInPath;
  std::string resources = QUELLMOOR_RESOURCES_DIR;
  std::uint64_t seed = 1;
  std::uint64_t count = 1;
  bool quiet = false;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--seed" || arg == "--count") {
      const char* text = value();
      if (!text || !parseNumber(text, arg == "--seed" ? seed : count)) {
        usage();
        return 2;
      }
    } else if (arg == "--replay-out" || arg == "--replay-in" || arg == "--resources") {
      const char* text = value();
      if (!text) {
        usage();
        return 2;
      }
      (arg == "--replay-out" ? replayOut : arg == "--replay-in" ? replayInPath : resources) = text;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (!arg.empty() && arg[0] != '-' && battleFile.empty()) {
      battleFile = arg;
    } else {
      usage();
      return 2;
    }
  }
  if (battleFile.empty() || count == 0) {
    usage();
    return 2;
  }
  // The battle's own lines are debug lines: --verbose lets them through.
  engine::setLogLevel(verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
  BattleLog::setEnabled(verbose);
  std::string error;
  if (!loadBattleContent(resources, error)) {
    std::fprintf(stderr, "quellmoor-battle: %s\n", error.c_str());
    return 2;
  }
  CustomBattleFile file;
  if (!CustomBattleFile::load(battleFile, file, error)) {
    std::fprintf(stderr, "quellmoor-battle: %s\n", error.c_str());
    return 2;
  }
  std::string replayIn;
  if (!replayInPath.empty() && !readFile(replayInPath, replayIn)) {
    std::fprintf(stderr, "quellmoor-battle: cannot read replay %s\n", replayInPath.c_str());
    return 2;
  }
  int failures = 0;
  for (std::uint64_t n = 0; n < count; ++n) {
    HeadlessBattleOptions options;
    options.seed = seed + n;
    options.replayIn = replayIn;
    if (!quiet) options.turnLog = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    const HeadlessBattleResult result = runHeadlessBattle(file, options);
    if (!replayOut.empty()) {
      const std::string path = count == 1 ? replayOut : replayOut + "." + std::to_string(options.seed);
      std::ofstream out(path, std::ios::binary);
      out << result.replay;
      if (!out) {
        std::fprintf(stderr, "quellmoor-battle: cannot write %s\n", path.c_str());
        ++failures;
      }
    }
    std::printf("result seed=%" PRIu64 " winner=%d turns=%d state=%016" PRIx64 "\n", result.seed, result.winner,
                result.turns, result.stateHash);
    std::fflush(stdout);
    if (!result.ok) {
      std::fprintf(stderr, "quellmoor-battle: seed %" PRIu64 ": %s\n", result.seed, result.failure.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
