#pragma once
// A record of the local store: typed values by column, in the order in which each
// column was first set, with the flags that say whether it must still be written to
// the local file (and, for the unused cloud sync, to the backend).

#include <cstdint>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "framework/core/cDateTime.h"
#include "game/db/DBConnection.h"

namespace engine {
class Array;
}
class cDBTable;

// One parameter of a statement: a text, a whole number or a real.
using cDBValue = std::variant<std::string, int64_t, double>;

class cDBRecord : public engine::Ref {
 public:
  ~cDBRecord() override;
  virtual bool init();

  cDBTable* getOwnerTable() const { return _owner; }
  void setOwnerTable(cDBTable* table) { _owner = table; }

  // Generic setters: store the value and mark the record modified only when it differs.
  void setText(const std::string& column, const std::string& value);
  void setNumber(const std::string& column, double value);
  void setBool(const std::string& column, bool value);
  void setDateTime(const std::string& column, const cDateTime& value);

  // Missing columns read as an empty text, 0 or false.
  std::string getText(const std::string& column) const;
  double getNumber(const std::string& column) const;
  bool getBool(const std::string& column) const;
  cDateTime getDateTime(const std::string& column) const;
  engine::Array* getArray(const std::string& column) const;
  bool hasColumn(const std::string& column) const { return _values->containsKey(column); }

  // The base columns.
  std::string getRecordId() const { return getText("recordId"); }
  void setRecordId(const std::string& id) { setText("recordId", id); }
  cDateTime getModifiedDate() const { return getDateTime("modifiedDate"); }
  cDateTime getCreatedDate() const { return getDateTime("createdDate"); }
  void setCreatedDate(const cDateTime& value) { setDateTime("createdDate", value); }
  cDateTime getDeletedDate() const { return getDateTime("deletedDate"); }
  void setDeletedDate(const cDateTime& value) { setDateTime("deletedDate", value); }
  bool getIsDeleted() const { return getBool("isDeleted"); }
  void setIsDeleted(bool deleted) { setBool("isDeleted", deleted); }
  bool getIsConnectedCloudDB() const { return getBool("isConnectedCloudDB"); }
  void setIsConnectedCloudDB(bool connected) { setBool("isConnectedCloudDB", connected); }
  std::string getObjectId() const { return getText("objectId"); }
  void setObjectId(const std::string& id) { setText("objectId", id); }

  bool isDirtyForLocalDB() const { return _dirtyForLocal; }
  void setDirtyForLocalDB(bool dirty) { _dirtyForLocal = dirty; }
  bool isDirtyForCloudDB() const { return _dirtyForCloud; }
  void setDirtyForCloudDB(bool dirty) { _dirtyForCloud = dirty; }
  const cDateTime& getLastLocalSaveDate() const { return _lastLocalSave; }
  void setLastLocalSaveDate(const cDateTime& value) { _lastLocalSave = value; }

  // SQL pieces: "a,b,...,isDirtyForCloudDB"; ", PRIMARY KEY(recordId)"; the values in
  // column order followed by the cloud flag, bound as parameters, never spliced in.
  std::string toSQLiteCol() const;
  std::string toSQLitePrimaryKey() const;
  std::vector<cDBValue> toSQLiteVal() const;
  std::size_t getSQLiteColumnCount() const { return _values->count() + 1; }
  // Reads a row back by the kind of value each column already holds.
  void fromSQLite(const cDBRow& row);

  // The values in the backend's forms (dates as date objects), and back: a column the
  // record does not hold yet is taken by the form of its value; one it holds keeps its kind.
  engine::RefPtr<engine::Dictionary> toCloudValues() const;
  void fromCloudValues(const engine::Dictionary& values);
  // The same as JSON text; a text that is not a JSON object changes nothing (false).
  std::string toJSonStr() const;
  bool fromJSonStr(const std::string& text);
  // The cloud sync's place of this record in the batch being saved; -1 when none.
  int getCloudBatchIndex() const { return _cloudBatchIndex; }
  void setCloudBatchIndex(int index) { _cloudBatchIndex = index; }

 protected:
  cDBRecord();

 private:
  void store(const std::string& column, engine::Ref* value);
  void markModified();

  cDBTable* _owner = nullptr;  // the table owns its records
  engine::RefPtr<engine::Dictionary> _values;
  std::set<std::string> _keyColumns;
  bool _dirtyForLocal = false;
  bool _dirtyForCloud = false;
  cDateTime _lastLocalSave;
  int _cloudBatchIndex = -1;
};
