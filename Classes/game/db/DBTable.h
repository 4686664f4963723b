#pragma once
// A table of the encrypted local store: its records in memory, keyed by "recordId" in
// insertion order, and the operations that write them to and read them from its file.
// Every operation opens the file, runs its statements and closes it again; database
// errors are caught and logged here, so none leaves this class.

#include <cstddef>
#include <string>

#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "game/db/DBRecord.h"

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

  void addRecord(cDBRecord* record);
  cDBRecord* findRecord(const std::string& recordId) const;
  cDBRecord* getRecord(std::size_t index) const;
  std::size_t getRecordCount() const { return _records->count(); }
  void removeAllRecords() { _records->removeAllObjects(); }

 protected:
  cDBTable();

 private:
  engine::RefPtr<engine::Dictionary> _records;
  std::string _folder;
};

// A table of one player's data.
class cDBTablePlayerData : public cDBTable {
 public:
  void setRecoverConstraint(const std::string& key, const std::string& value) {
    _recoverKey = key;
    _recoverValue = value;
  }

 private:
  std::string _recoverKey;
  std::string _recoverValue;
};
