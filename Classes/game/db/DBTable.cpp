/*
 * Moves records between memory and one SQLite file. Each operation builds its SQL from the table
 * name and, where columns are needed, from a record, then runs it inside guarded(), which turns a
 * cDBError into a log line and false. Saving picks the records flagged dirty and clears the flag
 * batch by batch after each commit; loading creates records, fills them from rows and files them
 * by record id. createTable() has to succeed before rows can be saved or loaded.
 */
#include "game/db/DBTable.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "game/GameSettings.h"
#include "game/db/DBConnection.h"

namespace {

cDBConnection openFile(const std::string& path) {
  return cDBConnection(path, game_settings::read(game_settings::kLocalStorePassphrase));
}

// Builds the parameter list of one row: a count of 3 gives "(?,?,?)".
std::string placeholders(std::size_t count) {
  std::string text = "(";
  for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
  return text + ")";
}

void bindValues(cDBStatement& statement, const std::vector<cDBValue>& values) {
  // SQLite numbers bound parameters from 1, not 0.
  int index = 1;
  for (const cDBValue& value : values) {
    if (const auto* text = std::get_if<std::string>(&value))
      statement.bindText(index, *text);
    else if (const auto* whole = std::get_if<int64_t>(&value))
      statement.bindInt(index, *whole);
    else
      statement.bindReal(index, std::get<double>(value));
    ++index;
  }
}

// Runs one table operation, turning a database error into its log line and false.
template <class Work>
bool guarded(const char* operation, const std::string& table, Work work) {
  try {
    work();
    return true;
  } catch (const cDBError& error) {
    engine::log("cDBTable:: %s[%s] error[%d][%s]", operation, table.c_str(), error.code(), error.what());
    return false;
  }
}

}  // namespace

cDBTable::cDBTable() : _records(engine::makeRef<engine::Dictionary>()) {}

cDBTable::~cDBTable() = default;

bool cDBTable::init() { return true; }

std::string cDBTable::getFilePath() const {
  const std::string folder = _folder.empty() ? engine::FileUtils::getInstance()->getWritablePath() : _folder;
  return engine::FileUtils::joinPath(folder, getFakeName());
}

bool cDBTable::createTable() {
  const std::string table = getTableName();
  // The sample is never added to the table; it only supplies the column list, so the columns a
  // fresh record sets are the columns the file gets.
  engine::RefPtr<cDBRecord> sample(createRecord());
  const std::string sql =
      "CREATE TABLE IF NOT EXISTS " + table + " (" + sample->toSQLiteCol() + sample->toSQLitePrimaryKey() + ");";
  engine::log("cDBTable:: init[%s] - \"%s\"", table.c_str(), sql.c_str());
  return guarded("init", table, [&] { openFile(getFilePath()).exec(sql); });
}

bool cDBTable::toLocalDB() {
  const std::string table = getTableName();
  // Plain pointers are enough here because _records holds the records for the whole save.
  std::vector<cDBRecord*> dirty;
  for (const auto& entry : *_records) {
    auto* record = static_cast<cDBRecord*>(entry.value.get());
    if (record->isDirtyForLocalDB()) dirty.push_back(record);
  }
  if (dirty.empty()) {
    engine::log("cDBTable:: toLocalDB[%s] - No records need to be updated.", table.c_str());
    return true;
  }
  return guarded("toLocalDB", table, [&] {
    // Declared before the prepared statements, so those are destroyed first, while their
    // connection still exists.
    cDBConnection connection = openFile(getFilePath());
    // One prepared row statement per column list, so no statement binds more than one
    // record's columns: the library's bound-variable limit is never reached.
    std::map<std::string, std::unique_ptr<cDBStatement>> statements;
    // With 450 dirty records the batches are 0 to 199, 200 to 399 and 400 to 449, each in its own
    // transaction.
    for (std::size_t first = 0; first < dirty.size(); first += kRecordsPerBatch) {
      const std::size_t last = std::min(dirty.size(), first + kRecordsPerBatch);
      cDBTransaction transaction(connection);
      for (std::size_t i = first; i < last; ++i) {
        const std::string columns = dirty[i]->toSQLiteCol();
        // Records with the same column list share one statement; a record holding an extra column
        // gets its own, because its placeholders differ in number.
        auto& statement = statements[columns];
        if (!statement) {
          statement = std::make_unique<cDBStatement>(connection,
                                                     "INSERT OR REPLACE INTO " + table + " (" + columns + ") VALUES " +
                                                         placeholders(dirty[i]->getSQLiteColumnCount()) + ";");
        }
        bindValues(*statement, dirty[i]->toSQLiteVal());
        statement->run();
      }
      // Flags change only after this call returns. If the second batch throws, the first is saved
      // and clean, while the second and later ones stay dirty for the next save.
      transaction.commit();
      const cDateTime now;
      for (std::size_t i = first; i < last; ++i) {
        dirty[i]->setLastLocalSaveDate(now);
        dirty[i]->setDirtyForLocalDB(false);
      }
      engine::log("cDBTable:: toLocalDB[%s] - Inserted or Updated %d record(s)", table.c_str(),
                  static_cast<int>(last - first));
    }
  });
}

bool cDBTable::fromLocalDB() {
  const std::string table = getTableName();
  // Oldest first: "the last row" is the receipt filed last, whatever a replace did to
  // the rows' physical order.
  const std::string sql = "SELECT * from " + table + " ORDER BY createdDate, rowid;";
  engine::log("cDBTable:: fromLocalDB[%s] - \"%s\"", table.c_str(), sql.c_str());
  return guarded("fromLocalDB", table, [&] {
    const std::vector<cDBRow> rows = openFile(getFilePath()).query(sql);
    const cDateTime now;
    for (const cDBRow& row : rows) {
      engine::RefPtr<cDBRecord> record(createRecord());
      // The row must be read before addRecord(), which takes the key from the record's id.
      record->fromSQLite(row);
      record->setLastLocalSaveDate(now);
      // What was just read already matches the file, so the next save need not write it back.
      record->setDirtyForLocalDB(false);
      addRecord(record.get());
    }
    engine::log("cDBTable:: fromLocalDB[%s] - %d record(s) found.", table.c_str(), static_cast<int>(getRecordCount()));
  });
}

bool cDBTable::isExist() {
  const std::string table = getTableName();
  const std::string sql = "SELECT COUNT(*) from " + table + ";";
  engine::log("cDBTable:: isExist[%s] - \"%s\"", table.c_str(), sql.c_str());
  // Answers for a missing file without opening a connection to it.
  if (!engine::FileUtils::getInstance()->isFileExist(getFilePath())) return false;
  bool found = false;
  // COUNT(*) returns one row even for an empty table, so any row means the table exists. A missing
  // table raises an error instead, and found stays false.
  guarded("isExist", table, [&] { found = !openFile(getFilePath()).query(sql).empty(); });
  return found;
}

bool cDBTable::deleteLocalDB() {
  const std::string table = getTableName();
  const std::string sql = "DROP TABLE IF EXISTS " + table + ";";
  engine::log("cDBTable:: deleteLocalDB[%s] - \"%s\"", table.c_str(), sql.c_str());
  return guarded("deleteLocalDB", table, [&] { openFile(getFilePath()).exec(sql); });
}

// Files the record under the id it has at this moment; a null record is ignored.
void cDBTable::addRecord(cDBRecord* record) {
  if (!record) return;
  record->setOwnerTable(this);
  _records->setObject(record, record->getRecordId());
}

cDBRecord* cDBTable::findRecord(const std::string& recordId) const {
  return _records->objectForKeyAs<cDBRecord>(recordId);
}

// The records are keyed by id, so a position is found by walking them in order; the cost grows
// with the index. An index past the end gives null.
cDBRecord* cDBTable::getRecord(std::size_t index) const {
  if (index >= _records->count()) return nullptr;
  std::size_t position = 0;
  for (const auto& entry : *_records) {
    if (position++ == index) return static_cast<cDBRecord*>(entry.value.get());
  }
  return nullptr;
}
