#pragma once
// One open connection to an encrypted SQLite file (SQLCipher). The cipher settings are
// pinned here rather than left to the library's defaults, so that a later SQLCipher
// with other defaults still opens files written by this one. Errors are thrown as
// cDBError; the table layer above catches every one of them.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class cDBError : public std::runtime_error {
 public:
  cDBError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}
  int code() const { return _code; }

 private:
  int _code;
};

// One row of a query: column names and their values as text (a null column reads as
// an empty text, the way the receipt table reads its untyped columns).
struct cDBRow {
  std::vector<std::string> columns;
  std::vector<std::string> values;
};

class cDBStatement;

class cDBConnection {
 public:
  static constexpr int kBusyTimeoutMs = 60000;

  // Opens (creating when missing) and keys the file. Throws cDBError.
  cDBConnection(const std::string& path, std::string_view passphrase);
  ~cDBConnection();
  cDBConnection(const cDBConnection&) = delete;
  cDBConnection& operator=(const cDBConnection&) = delete;

  // Runs statements without results.
  void exec(const std::string& sql);
  // Runs one query and returns its rows.
  std::vector<cDBRow> query(const std::string& sql);

  sqlite3* handle() const { return _db; }
  [[noreturn]] void fail(int code) const;

 private:
  sqlite3* _db = nullptr;
};

// A prepared statement with positional text, integer and real parameters (1-based).
class cDBStatement {
 public:
  cDBStatement(cDBConnection& connection, const std::string& sql);
  ~cDBStatement();
  cDBStatement(const cDBStatement&) = delete;
  cDBStatement& operator=(const cDBStatement&) = delete;

  void bindText(int index, std::string_view text);
  void bindInt(int index, int64_t value);
  void bindReal(int index, double value);
  // Steps to the end (statements without results); resets for the next binding.
  void run();

 private:
  cDBConnection& _connection;
  sqlite3_stmt* _statement = nullptr;
};

// Commits at `commit`, rolls back when left without it (an error thrown inside).
class cDBTransaction {
 public:
  explicit cDBTransaction(cDBConnection& connection);
  ~cDBTransaction();
  void commit();

 private:
  cDBConnection& _connection;
  bool _done = false;
};
