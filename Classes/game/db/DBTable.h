#pragma once
// A table of the encrypted local store: its records in memory, keyed by "recordId" in
// insertion order, and the operations that write them to and read them from its file.
// Every operation opens the file, runs its statements and closes it again; database
// errors are caught and logged here, so none leaves this class.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "game/db/DBRecord.h"

class cBackend;

class cDBTable : public engine::Ref {
 public:
  // Rows written per transaction.
  static constexpr std::size_t kRecordsPerBatch = 200;

  ~cDBTable() override;
  virtual bool init();
  virtual std::string getTableName() const = 0;
  // The database file inside the writable folder.
  virtual std::string getFakeName() const = 0;
  // A new empty record of this table's kind (autoreleased).
  virtual cDBRecord* createRecord() = 0;

  // The folder of the file; the writable folder unless set (tests).
  void setFolder(const std::string& folder) { _folder = folder; }
  std::string getFilePath() const;

  bool createTable();
  // Writes the records that are dirty for the local file. A record stays dirty until
  // the transaction holding it has committed, so a failed save is retried by the next.
  bool toLocalDB();
  // Adds the file's rows to the records in memory, oldest first.
  bool fromLocalDB();
  bool isExist();
  bool deleteLocalDB();

  // Cloud sync with the backend class of the table's name. Upload saves the records not
  // yet in the cloud or changed since, in one batch; download adds the cloud's rows this
  // table lacks and takes newer ones over. Each tells `done` (success or not) once the
  // reply is in; a call while its kind is pending does nothing and returns false.
  using CloudCallback = std::function<void(bool success)>;
  bool toCloudDB(CloudCallback done);
  bool fromCloudDB(CloudCallback done);
  bool isCloudUploadPending() const { return _uploadPending; }
  bool isCloudDownloadPending() const { return _downloadPending; }
  // The query of a first download, when the table holds no records.
  virtual engine::RefPtr<engine::Dictionary> getFromCloudConstraint() const;
  // The backend client of the sync (kept alive by the caller); the shared one unless set.
  void setCloudBackend(cBackend* backend);

  void addRecord(cDBRecord* record);
  cDBRecord* findRecord(const std::string& recordId) const;
  cDBRecord* getRecord(std::size_t index) const;
  std::size_t getRecordCount() const { return _records->count(); }
  void removeAllRecords() { _records->removeAllObjects(); }

 protected:
  cDBTable();

 private:
  void onCloudSaved(engine::Array* reply);
  void onCloudRows(engine::Array* rows);
  cBackend& cloudBackend() const;

  engine::RefPtr<engine::Dictionary> _records;
  std::string _folder;
  cBackend* _cloudBackend = nullptr;  // not owned; the shared client when null
  bool _uploadPending = false;
  bool _downloadPending = false;
  CloudCallback _uploadDone;
  CloudCallback _downloadDone;
  std::vector<engine::RefPtr<cDBRecord>> _uploading;
};

// A table of one player's data: a first download takes only the rows of the player
// (the recover key holding the recover value) that are not deleted.
class cDBTablePlayerData : public cDBTable {
 public:
  void setRecoverConstraint(const std::string& key, const std::string& value) {
    _recoverKey = key;
    _recoverValue = value;
  }
  engine::RefPtr<engine::Dictionary> getFromCloudConstraint() const override;

 private:
  std::string _recoverKey;
  std::string _recoverValue;
};
