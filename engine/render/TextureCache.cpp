/*
 * Maps resolved file paths to shared textures, loading them at once or through one worker thread.
 * The worker only decodes: it takes jobs from _jobs and posts each result to the main-thread
 * queue, where complete creates the texture and runs the callback. _textures has no lock and
 * belongs to the main thread, while _mutex guards the job queue and the _busy and _quit flags.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/RenderHooks.h"

namespace engine {

namespace {
constexpr const char* kTag = "texture";
constexpr std::string_view kPvrSuffix = ".pvr.ccz";
}  // namespace

TextureCache* TextureCache::getInstance() {
  static TextureCache cache;
  return &cache;
}

// _worker is declared last in the class, so the mutex, conditions, queue and flags it uses exist
// before the thread starts. Keep that order.
TextureCache::TextureCache() : _worker([this] { workerLoop(); }) { installRenderHooks(); }

TextureCache::~TextureCache() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _quit = true;
    // Jobs not yet started are dropped and their callbacks never run; a decode in progress is
    // finished before join returns.
    _jobs.clear();
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
}

void TextureCache::setMainThreadQueue(MainThreadQueue* queue) {
  std::lock_guard<std::mutex> lock(_mutex);  // the worker reads it when it takes a job
  _queue = queue;
}

std::string TextureCache::resolveImagePath(const std::string& path) {
  if (path.empty()) return {};
  FileUtils* files = FileUtils::getInstance();
  if (path.ends_with(kPvrSuffix)) {
    // The suffix has 8 characters, so "ab.pvr.ccz" keeps its first 2 and becomes "ab.png".
    std::string png = path.substr(0, path.size() - kPvrSuffix.size()) + ".png";
    return files->fullPathForFilename(png);
  }
  return files->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
  std::string fullPath = resolveImagePath(path);
  if (fullPath.empty()) {
    ENGINE_LOGW(kTag, "image not found: %s", path.c_str());
    return nullptr;
  }
  // Looked up by resolved path, so different names for one file share a texture and decode it
  // once.
  if (auto it = _textures.find(fullPath); it != _textures.end()) return it->second.get();
  Image image;
  if (!image.initWithFile(fullPath)) {
    ENGINE_LOGW(kTag, "cannot decode %s: %s", path.c_str(), image.getError().c_str());
    return nullptr;
  }
  Texture2D* texture = Texture2D::createWithImage(std::move(image));
  if (!texture) {
    ENGINE_LOGW(kTag, "empty image: %s", path.c_str());
    return nullptr;
  }
  texture->setPath(fullPath);
  _textures[fullPath] = texture;
  return texture;
}

// The key is stored as given, without path resolution, which is why getTextureForKey tries the raw
// name first.
Texture2D* TextureCache::addImage(Image image, const std::string& key) {
  Texture2D* texture = Texture2D::createWithImage(std::move(image));
  if (!texture) return nullptr;
  texture->setPath(key);
  _textures[key] = texture;
  return texture;
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
  std::string fullPath = resolveImagePath(path);
  if (fullPath.empty() || _textures.count(fullPath)) {
    // Known already (or known missing): no decoding, but the answer still comes from
    // the main-thread queue, as for every asynchronous load.
    if (fullPath.empty()) ENGINE_LOGW(kTag, "image not found: %s", path.c_str());
    completionQueue().post([this, fullPath, callback] {
      Texture2D* texture = nullptr;
      // Looked up again when the callback runs, since the texture may have been removed from the
      // cache after the request.
      if (auto it = _textures.find(fullPath); it != _textures.end()) texture = it->second.get();
      if (callback) callback(texture);
    });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Requests for a path still being loaded are not merged: each is decoded, and complete keeps
    // the first texture.
    _jobs.push_back(Job{fullPath, path, std::move(callback)});
  }
  _wake.notify_one();
}

MainThreadQueue& TextureCache::completionQueue() const {
  return _queue ? *_queue : FrameLoop::getInstance()->getMainThreadQueue();
}

void TextureCache::workerLoop() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _quit || !_jobs.empty(); });
    if (_quit) return;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    // Set under the same lock as the pop, so waitForPendingLoads cannot see an empty queue and
    // miss the job in hand.
    _busy = true;
    // Chosen while the lock is held, because setMainThreadQueue may change _queue from the main
    // thread.
    MainThreadQueue& queue = completionQueue();
    lock.unlock();

    // Shared ownership lets the posted closure be copied without copying the pixels.
    auto image = std::make_shared<Image>();
    bool decoded = image->initWithFile(job.fullPath);
    // Posted before _busy is cleared, so once waitForPendingLoads returns, the completions are
    // already in the main-thread queue.
    queue.post([this, job = std::move(job), image, decoded] {
      complete(job.fullPath, std::move(*image), decoded, job.requestedPath, job.callback);
    });

    lock.lock();
    _busy = false;
    if (_jobs.empty()) _idle.notify_all();
  }
}

void TextureCache::complete(const std::string& fullPath, Image image, bool decoded, const std::string& requestedPath,
                            const Callback& callback) {
  Texture2D* texture = nullptr;
  // A cached texture wins even if this decode failed; the callback then gets that texture rather
  // than null.
  if (auto it = _textures.find(fullPath); it != _textures.end()) {
    texture = it->second.get();  // loaded meanwhile: keep the one others already hold
  } else if (decoded && (texture = Texture2D::createWithImage(std::move(image)))) {
    texture->setPath(fullPath);
    _textures[fullPath] = texture;
  } else {
    ENGINE_LOGW(kTag, "cannot decode %s: %s", requestedPath.c_str(), image.getError().c_str());
  }
  if (callback) callback(texture);
}

// Callbacks have not necessarily run when this returns; the main-thread queue must still be
// processed.
void TextureCache::waitForPendingLoads() {
  std::unique_lock<std::mutex> lock(_mutex);
  _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
  auto it = _textures.find(path);
  if (it == _textures.end()) it = _textures.find(resolveImagePath(path));
  return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = _textures.begin(); it != _textures.end(); ++it) {
    if (it->second.get() == texture) {
      _textures.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& path) {
  if (_textures.erase(path) == 0) _textures.erase(resolveImagePath(path));
}

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // A count of 1 is the map's own reference. erase returns the next entry, so the loop must not
    // advance again.
    if (it->second->getReferenceCount() == 1)
      it = _textures.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
