// Video files (local movies and what an http(s) address sends) through the decoder, with
// the sound track converted as for a real device.
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/video/VideoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  static const std::string path = "/tmp/quellmoor-fuzz-video-" + std::to_string(getpid());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  engine::VideoDecoder decoder(path, engine::VideoDecoder::AudioFormat{44100, 2});
  uint8_t sound[4096];
  // Every picture and all the sound, as a player would take them, up to a bound.
  for (int taken = 0; taken < 64 && !decoder.finished(); ++taken) {
    decoder.waitForFrame(std::chrono::seconds(5));
    while (decoder.readAudio(sound, sizeof sound) > 0) {}
    decoder.takeFrame();
  }
  return 0;
}
