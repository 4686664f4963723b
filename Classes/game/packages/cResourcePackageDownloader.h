#pragma once
// Downloads one resource package and unpacks it into the storage folder on a worker
// thread; `update`, called every frame on the main thread, starts the work, reports
// progress and delivers the outcome there. Only https addresses are fetched. A failed
// download starts again from a later update (at once for the first three failures,
// then at least a second apart); a package whose address or content is refused is
// reported once and never tried again.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "game/packages/PackageUnzip.h"

class cResourcePackageDownloader {
 public:
  enum ErrorCode { kDownloadFailed = 1, kContentRefused = 2, kAddressRefused = 3 };
  using ErrorCallback = std::function<void(int code)>;
  using ProgressCallback = std::function<void(int percent)>;
  using SuccessCallback = std::function<void()>;

  static constexpr int kAttemptsWithoutPause = 3;
  static constexpr double kRetryPause = 1.0;
  static constexpr long kMaxDownloadBytes = 256L << 20;

  cResourcePackageDownloader(std::string url, int version, std::string storagePath, ErrorCallback onError,
                             ProgressCallback onProgress, SuccessCallback onSuccess);
  ~cResourcePackageDownloader();
  cResourcePackageDownloader(const cResourcePackageDownloader&) = delete;
  cResourcePackageDownloader& operator=(const cResourcePackageDownloader&) = delete;

  // A PEM file of CAs trusted instead of the system store (the backend's); empty for none.
  void setCaFile(std::string path) { _caFile = std::move(path); }
  void setLimits(const package_unzip::Limits& limits) { _limits = limits; }
  // The most bytes a download may bring; a larger one stops at this size and fails.
  void setMaxDownloadBytes(long bytes) { _maxDownloadBytes = bytes; }

  void update();
  // Blocks until the worker, when one runs, has finished.
  void wait() { join(); }
  bool isDownloading() const { return _running; }
  // Something will happen at the next update: work running or done, or an attempt due.
  bool hasWorkDue() const;
  bool isFinished() const { return _finished; }
  int getVersion() const { return _version; }
  int getFailureCount() const { return _failures; }

 private:
  enum class Outcome { None, Success, DownloadFailed, ContentRefused };
  void work();
  // False with a reason; `tooLarge` when the download passed the size cap.
  bool download(const std::string& zipPath, std::string& error, bool& tooLarge);
  void join();

  std::string _url;
  int _version;
  std::string _storagePath;
  std::string _caFile;
  package_unzip::Limits _limits;
  long _maxDownloadBytes = kMaxDownloadBytes;
  ErrorCallback _onError;
  ProgressCallback _onProgress;
  SuccessCallback _onSuccess;

  std::thread _worker;
  std::atomic<bool> _running{false};
  std::atomic<bool> _abort{false};
  std::atomic<int> _percent{0};
  int _reportedPercent = -1;
  mutable std::mutex _mutex;
  Outcome _outcome = Outcome::None;  // guarded by _mutex
  std::string _error;                // guarded by _mutex
  bool _finished = false;
  int _failures = 0;
  double _nextAttempt = 0;
};
