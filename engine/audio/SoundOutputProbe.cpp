/*
 * Judges from environment variables and file names alone whether sound can play: a named
 * PulseAudio server settles it, then a sound server's socket, then an ALSA playback device.
 */
#include "engine/audio/SoundOutputProbe.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

SoundOutputPlaces soundOutputPlacesFromEnvironment() {
  SoundOutputPlaces places;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) places.runtimeFolder = runtime;
  if (const char* pulse = std::getenv("PULSE_SERVER")) places.pulseServer = pulse;
  return places;
}

bool soundOutputPresent(const SoundOutputPlaces& places) {
  if (!places.pulseServer.empty()) return true;
  std::error_code error;
  if (!places.runtimeFolder.empty()) {
    const std::filesystem::path runtime(places.runtimeFolder);
    if (std::filesystem::exists(runtime / "pulse" / "native", error) ||
        std::filesystem::exists(runtime / "pipewire-0", error)) {
      return true;
    }
  }
  // pcmC0D0p counts, the capture device pcmC0D0c does not. A missing or unreadable folder sets
  // error, which ends the loop and gives false.
  for (std::filesystem::directory_iterator entry(places.deviceFolder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.starts_with("pcm") && name.ends_with("p")) return true;
  }
  return false;
}

}  // namespace engine
