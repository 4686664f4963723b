#pragma once
// Whether the machine has somewhere to play sound, found without opening a device: ALSA
// prints a dozen lines of its own on a machine without a sound card when SDL opens it.

#include <string>

namespace engine {

struct SoundOutputPlaces {
  std::string deviceFolder = "/dev/snd";  // ALSA's playback devices: pcmC<card>D<device>p
  std::string runtimeFolder;              // $XDG_RUNTIME_DIR: the PulseAudio and PipeWire sockets
  std::string pulseServer;                // $PULSE_SERVER
};

// The places of this process's environment.
SoundOutputPlaces soundOutputPlacesFromEnvironment();
bool soundOutputPresent(const SoundOutputPlaces& places);

}  // namespace engine
