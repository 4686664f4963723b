#pragma once
// Whether an OpenGL ES context is current on the main thread. Textures and programs
// upload lazily, only when one is; each new context gets a new generation so objects
// made in an earlier (destroyed) context know their GL names are gone.

#include <cstdint>

namespace engine {

class GLContext {
 public:
  static bool isCurrent() { return _generation != 0 && _current; }
  // The current context's generation; 0 when there is none.
  static uint64_t generation() { return _current ? _generation : 0; }

  // The window calls these when it makes or destroys its context.
  static void contextCreated() {
    ++_generation;
    _current = true;
  }
  static void contextDestroyed() { _current = false; }

 private:
  static inline uint64_t _generation = 0;
  static inline bool _current = false;
};

}  // namespace engine
