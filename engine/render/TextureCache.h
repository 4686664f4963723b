#pragma once
// The textures loaded from content files, by full path. Names are looked up only through
// the file utilities (search paths, then the content root). A ".pvr.ccz" name loads the
// ".png" of the same name beside it, which is the form our content ships in. A missing
// or undecodable image logs one line and yields null.
//
// Asynchronous loads decode on a worker thread and complete on the main thread: the
// callback runs from the frame loop's main-thread queue, with null on failure.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class MainThreadQueue;

class TextureCache {
 public:
  using Callback = std::function<void(Texture2D*)>;

  static TextureCache* getInstance();
  // Where async completions are posted; the game's frame loop queue by default.
  void setMainThreadQueue(MainThreadQueue* queue);

  // The cached texture for a content name, loading it first when needed; null when the
  // image is missing or cannot be decoded.
  Texture2D* addImage(const std::string& path);
  // Caches a texture made elsewhere under a key (replacing what the key held).
  Texture2D* addImage(Image image, const std::string& key);
  void addImageAsync(const std::string& path, Callback callback);

  Texture2D* getTextureForKey(const std::string& path) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& path);
  // Drops every texture that only the cache still holds.
  void removeUnusedTextures();
  void removeAllTextures();
  std::size_t getTextureCount() const { return _textures.size(); }

  // The full path a content name loads from ("" when there is none), after the
  // ".pvr.ccz" to ".png" rule.
  static std::string resolveImagePath(const std::string& path);

  // Blocks until the worker has decoded everything queued so far (tests and shutdown);
  // completions still wait in the main-thread queue.
  void waitForPendingLoads();

  ~TextureCache();

 private:
  TextureCache();
  struct Job {
    std::string fullPath;
    std::string requestedPath;
    Callback callback;
  };
  // Main thread, or the worker holding _mutex.
  MainThreadQueue& completionQueue() const;
  void workerLoop();
  void complete(const std::string& fullPath, Image image, bool decoded, const std::string& requestedPath,
                const Callback& callback);

  std::map<std::string, RefPtr<Texture2D>> _textures;  // full path -> texture
  MainThreadQueue* _queue = nullptr;

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Job> _jobs;
  bool _busy = false;
  bool _quit = false;
  std::thread _worker;
};

}  // namespace engine
