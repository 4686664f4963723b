/*
 * Fetches a zip over https on a worker thread and unpacks it, while the callbacks all run on the
 * thread that calls update(). update() starts work(), which leaves its result in _outcome and
 * _error under _mutex and clears _running last. A later update() that finds _running false takes
 * that result, joins the worker and either finishes for good or lets another attempt begin. During
 * a transfer the worker and update() share the atomics _percent and _abort.
 */
#include "game/packages/cResourcePackageDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

// The size cap is held here, not only by CURLOPT_MAXFILESIZE: libcurl enforces that option
// only when the reply announces its length, and a chunked reply announces none.
struct WriteTarget {
  std::FILE* file;
  curl_off_t limit;
  curl_off_t written = 0;
  bool overLimit = false;
};

// libcurl treats a count other than the one it handed over as a write error, so a short fwrite on
// a full disk ends the transfer too.
size_t writeToFile(char* data, size_t size, size_t count, void* target) {
  auto* out = static_cast<WriteTarget*>(target);
  const curl_off_t bytes = static_cast<curl_off_t>(size * count);
  // Compares with the room left, so the sum cannot overflow. With limit 100 and 90 written, a
  // chunk of 10 fits; one of 11 is refused whole.
  if (bytes > out->limit - out->written) {
    out->overLimit = true;
    return 0;  // less than was handed over: libcurl stops the transfer
  }
  out->written += bytes;
  return std::fwrite(data, size, count, out->file) * size;
}

struct ProgressTarget {
  std::atomic<int>* percent;
  std::atomic<bool>* abort;
  curl_off_t limit;
};

// Any nonzero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. total is 0 while the
// length is unknown, and the percentage then stays put; 50 of 200 bytes give 50 * 90 / 200 = 22.
int onTransferProgress(void* target, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* progress = static_cast<ProgressTarget*>(target);
  // Downloading is the first nine tenths; unpacking the last.
  if (total > 0) progress->percent->store(static_cast<int>(std::min(now, total) * 90 / total));
  return progress->abort->load() || now > progress->limit || total > progress->limit ? 1 : 0;
}

}  // namespace

cResourcePackageDownloader::cResourcePackageDownloader(std::string url, int version, std::string storagePath,
                                                       ErrorCallback onError, ProgressCallback onProgress,
                                                       SuccessCallback onSuccess)
    : _url(std::move(url)),
      _version(version),
      _storagePath(std::move(storagePath)),
      _onError(std::move(onError)),
      _onProgress(std::move(onProgress)),
      _onSuccess(std::move(onSuccess)) {}

// The worker uses this object's members, so it must end before they go. _abort cuts a transfer
// short at the next progress call; an unpacking already begun is waited for.
cResourcePackageDownloader::~cResourcePackageDownloader() {
  _abort = true;
  join();
}

void cResourcePackageDownloader::join() {
  if (_worker.joinable()) _worker.join();
}

// _running is read before _outcome because work() stores the outcome first and clears _running
// after it, so a finished result is not missed between the two.
bool cResourcePackageDownloader::hasWorkDue() const {
  if (_finished) return false;
  if (_running) return true;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_outcome != Outcome::None) return true;
  }
  return engine::wallClock().now() >= _nextAttempt;
}

void cResourcePackageDownloader::update() {
  if (_finished) return;
  if (_url.rfind("https://", 0) != 0) {
    _finished = true;
    engine::log("[Packages]: Refused package %d: not an https address.", _version);
    if (_onError) _onError(kAddressRefused);
    return;
  }
  // _reportedPercent starts at -1, so the first update reports 0; after that only changes are
  // reported.
  const int percent = _percent.load();
  if (percent != _reportedPercent) {
    _reportedPercent = percent;
    if (_onProgress) _onProgress(percent);
  }
  if (_running) return;

  Outcome outcome;
  std::string error;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    outcome = _outcome;
    error = _error;
    _outcome = Outcome::None;
  }
  // Assigning a new thread to a _worker that is still joinable would end the program, so the old
  // one is joined before any retry.
  if (outcome != Outcome::None) join();
  switch (outcome) {
    case Outcome::Success:
      _finished = true;
      // The worker may have finished after _percent was read above, in which case 100 has not been
      // reported yet.
      if (_onProgress && _reportedPercent != 100) _onProgress(100);
      if (_onSuccess) _onSuccess();
      return;
    case Outcome::ContentRefused:
      _finished = true;
      engine::log("[Packages]: Refused package %d: %s.", _version, error.c_str());
      if (_onError) _onError(kContentRefused);
      return;
    case Outcome::DownloadFailed:
      ++_failures;
      // Failures one and two leave _nextAttempt alone, so the next update tries again; from the
      // third on it waits kRetryPause.
      if (_failures >= kAttemptsWithoutPause) _nextAttempt = engine::wallClock().now() + kRetryPause;
      engine::log("[Packages]: Download of package %d failed (%d): %s.", _version, _failures, error.c_str());
      if (_onError) _onError(kDownloadFailed);
      return;
    case Outcome::None:
      break;
  }
  if (engine::wallClock().now() < _nextAttempt) return;
  // Set before the thread starts, or a quick worker's false could be overwritten with true.
  _running = true;
  _worker = std::thread([this] { work(); });
}

bool cResourcePackageDownloader::download(const std::string& zipPath, std::string& error, bool& tooLarge) {
  std::FILE* file = std::fopen(zipPath.c_str(), "wb");
  if (!file) {
    error = "cannot write " + zipPath;
    return false;
  }
  CURL* curl = curl_easy_init();
  ProgressTarget progress{&_percent, &_abort, static_cast<curl_off_t>(_maxDownloadBytes)};
  WriteTarget out{file, static_cast<curl_off_t>(_maxDownloadBytes)};
  char message[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Without this the body of an HTTP error page would be saved as the zip.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxDownloadBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onTransferProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  if (!_caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, _caFile.c_str());
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  // Buffered bytes may reach the disk only here, so a failed close fails the download.
  const bool closed = std::fclose(file) == 0;
  // The cap can trip in the write callback, on the announced length or in the progress callback.
  // That last one also stops for _abort, which is not a size refusal.
  if (out.overLimit || code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_ABORTED_BY_CALLBACK && !_abort.load())) {
    tooLarge = true;
    error = "larger than " + std::to_string(_maxDownloadBytes) + " bytes";
    return false;
  }
  if (code != CURLE_OK) {
    error = message[0] ? message : curl_easy_strerror(code);
    return false;
  }
  if (!closed) error = "cannot write " + zipPath;
  return closed;
}

void cResourcePackageDownloader::work() {
  const std::string zipPath =
      (std::filesystem::path(_storagePath) / (".package-" + std::to_string(_version) + ".zip")).string();
  std::string error;
  Outcome outcome = Outcome::DownloadFailed;
  bool tooLarge = false;
  if (!download(zipPath, error, tooLarge)) {
    // A package over the cap is refused for good: fetching it again would bring the same.
    if (tooLarge) outcome = Outcome::ContentRefused;
  } else {
    const package_unzip::Result unpacked = package_unzip::unzipPackage(zipPath, _storagePath, _limits);
    outcome = unpacked.ok ? Outcome::Success : Outcome::ContentRefused;
    error = unpacked.error;
  }
  // A leftover file does no harm: the next attempt opens it with "wb" and truncates it.
  std::error_code ignored;
  std::filesystem::remove(zipPath, ignored);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _outcome = outcome;
    _error = error;
  }
  if (outcome == Outcome::Success) _percent = 100;
  // Cleared last: once update() sees false it reads the outcome and joins.
  _running = false;
}
