// Opens and keys an SQLCipher file, runs SQL on it and turns SQLite result codes into cDBError.
// The connection owns the handle, while statements and transactions hold a reference to it and so
// must be gone before it closes. The macro has to precede the SQLCipher header, which declares
// sqlite3_key only when it is defined.
#define SQLITE_HAS_CODEC 1
#include "game/db/DBConnection.h"

#include <sqlcipher/sqlite3.h>

namespace {

// SQLCipher 3 settings, written out so that they never change with the library. Newer
// SQLCipher releases read the two algorithm pragmas; older ones ignore them as unknown.
constexpr const char* kCipherSettings =
    "PRAGMA cipher_page_size = 1024;"
    "PRAGMA kdf_iter = 64000;"
    "PRAGMA cipher_hmac_algorithm = HMAC_SHA1;"
    "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;";

}  // namespace

cDBConnection::cDBConnection(const std::string& path, std::string_view passphrase) {
  const int opened = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    const int code = opened;
    // SQLite usually returns a handle even when opening fails, and the message belongs to it, so
    // the text is copied before closing.
    std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(opened);
    sqlite3_close(_db);
    _db = nullptr;
    throw cDBError(code, message);
  }
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);
  // The key has to be set before anything touches the file. This call does not check it: a wrong
  // key still returns SQLITE_OK.
  if (sqlite3_key(_db, passphrase.data(), static_cast<int>(passphrase.size())) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(_db);
    sqlite3_close(_db);
    _db = nullptr;
    throw cDBError(SQLITE_ERROR, message);
  }
  try {
    // The settings take effect between keying and the first read, so they cannot move below the
    // query.
    exec(kCipherSettings);
    // Reading the schema is the first access that needs the key: a wrong key or a
    // file that is not ours fails here rather than in the middle of an operation.
    query("SELECT count(*) FROM sqlite_master;");
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the handle is closed
    // here.
    sqlite3_close(_db);
    _db = nullptr;
    throw;
  }
}

cDBConnection::~cDBConnection() {
  if (_db) sqlite3_close(_db);
}

// sqlite3_errmsg describes the latest call on the connection, so call this before making another
// one.
void cDBConnection::fail(int code) const { throw cDBError(code, sqlite3_errmsg(_db)); }

void cDBConnection::exec(const std::string& sql) {
  char* error = nullptr;
  const int result = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error);
  if (result != SQLITE_OK) {
    // Copied first, because sqlite3_free releases the buffer.
    std::string message = error ? error : sqlite3_errstr(result);
    sqlite3_free(error);
    throw cDBError(result, message);
  }
}

std::vector<cDBRow> cDBConnection::query(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  // Compiles just the first statement of the text; anything after it is ignored.
  int result = sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr);
  if (result != SQLITE_OK) fail(result);
  std::vector<cDBRow> rows;
  const int columns = sqlite3_column_count(statement);
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    cDBRow row;
    for (int i = 0; i < columns; ++i) {
      row.columns.emplace_back(sqlite3_column_name(statement, i));
      const auto* text = sqlite3_column_text(statement, i);
      // Asked after sqlite3_column_text, which may convert the value and so change its length. The
      // explicit size also keeps text with embedded zero bytes whole.
      const int size = sqlite3_column_bytes(statement, i);
      row.values.emplace_back(text ? std::string(reinterpret_cast<const char*>(text), size) : std::string());
    }
    rows.push_back(std::move(row));
  }
  // Finalised before the check, since fail throws and would leave the statement open.
  sqlite3_finalize(statement);
  if (result != SQLITE_DONE) fail(result);
  return rows;
}

cDBStatement::cDBStatement(cDBConnection& connection, const std::string& sql) : _connection(connection) {
  const int result = sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &_statement, nullptr);
  if (result != SQLITE_OK) connection.fail(result);
}

cDBStatement::~cDBStatement() { sqlite3_finalize(_statement); }

void cDBStatement::bindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end right after the call.
  const int result = sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (result != SQLITE_OK) _connection.fail(result);
}

void cDBStatement::bindInt(int index, int64_t value) {
  const int result = sqlite3_bind_int64(_statement, index, value);
  if (result != SQLITE_OK) _connection.fail(result);
}

void cDBStatement::bindReal(int index, double value) {
  const int result = sqlite3_bind_double(_statement, index, value);
  if (result != SQLITE_OK) _connection.fail(result);
}

void cDBStatement::run() {
  int result;
  while ((result = sqlite3_step(_statement)) == SQLITE_ROW) {}
  // Reset and cleared before the result is checked, so the statement can be bound again even after
  // an error.
  sqlite3_reset(_statement);
  sqlite3_clear_bindings(_statement);
  if (result != SQLITE_DONE) _connection.fail(result);
}

cDBTransaction::cDBTransaction(cDBConnection& connection) : _connection(connection) {
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not halfway
  // through the work.
  _connection.exec("BEGIN IMMEDIATE;");
}

cDBTransaction::~cDBTransaction() {
  if (_done) return;
  try {
    _connection.exec("ROLLBACK;");
  } catch (const cDBError&) {
    // Nothing more can be done: the connection closes right after.
  }
}

void cDBTransaction::commit() {
  _connection.exec("COMMIT;");
  // Set after COMMIT succeeds; if that throws, the destructor still rolls back.
  _done = true;
}
