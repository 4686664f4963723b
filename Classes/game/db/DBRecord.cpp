/*
 * Holds a record as a dictionary of typed column values and converts it to and from an SQLite row.
 * Setters compare first and pass real changes to store, which raises the local and cloud dirty
 * flags; loading from a row bypasses store. The type of the value already in a column decides how
 * its text is read back, so the columns must exist before fromSQLite runs. The column list and the
 * value list walk the same dictionary and rely on its order.
 */
#include "game/db/DBRecord.h"

#include <cstdlib>

#include "engine/core/Array.h"
#include "engine/core/Json.h"
#include "engine/core/Numbers.h"
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "game/db/DBValues.h"

using engine::Array;
using engine::Bool;
using engine::Dictionary;
using engine::Ref;
using engine::String;

cDBRecord::cDBRecord() : _values(engine::makeRef<Dictionary>()) {}

cDBRecord::~cDBRecord() = default;

// Creates the common columns and thereby fixes their kinds. As each one goes through a setter, a
// new record starts out dirty for both the local store and the cloud.
bool cDBRecord::init() {
  const cDateTime now;
  setRecordId(cApplication::sharedApplication()->genUUID());
  setDateTime("createdDate", now);
  setDateTime("deletedDate", now);
  setBool("isDeleted", false);
  setBool("isConnectedCloudDB", false);
  setText("objectId", "");
  setDateTime("createdAt", now);
  setDateTime("updatedAt", now);
  setDateTime("syncCloudDBDate", now);
  return true;
}

void cDBRecord::markModified() {
  // Stored directly: comparing it like other columns would mark it modified again.
  engine::RefPtr<__DateTime> now = engine::makeRef<__DateTime>(cDateTime());
  _values->setObject(now.get(), "modifiedDate");
  _dirtyForLocal = true;
  _dirtyForCloud = true;
}

void cDBRecord::store(const std::string& column, Ref* value) {
  // A set, so storing the id again does not repeat it in the primary key.
  if (column == "recordId") _keyColumns.insert(column);
  _values->setObject(value, column);
  markModified();
}

void cDBRecord::setText(const std::string& column, const std::string& value) {
  const auto* current = _values->objectForKeyAs<String>(column);
  // An equal value returns early and leaves the dirty flags and modifiedDate alone. A missing
  // column is stored even when the new text is empty, which is how init creates "objectId".
  if (current && current->getString() == value) return;
  store(column, String::create(value));
}

void cDBRecord::setNumber(const std::string& column, double value) {
  const auto* current = _values->objectForKeyAs<__Number>(column);
  if (current && current->getIntValue() == engine::saturatingInt64(value)) return;
  store(column, __Number::create(value));
}

void cDBRecord::setBool(const std::string& column, bool value) {
  const auto* current = _values->objectForKeyAs<Bool>(column);
  if (current && current->getValue() == value) return;
  store(column, Bool::create(value));
}

void cDBRecord::setDateTime(const std::string& column, const cDateTime& value) {
  const auto* current = _values->objectForKeyAs<__DateTime>(column);
  if (current && current->getDateTime() == value) return;
  store(column, __DateTime::create(value));
}

std::string cDBRecord::getText(const std::string& column) const {
  const auto* value = _values->objectForKeyAs<String>(column);
  return value ? value->getString() : std::string();
}

double cDBRecord::getNumber(const std::string& column) const {
  const auto* value = _values->objectForKeyAs<__Number>(column);
  return value ? value->getDoubleValue() : 0.0;
}

bool cDBRecord::getBool(const std::string& column) const {
  const auto* value = _values->objectForKeyAs<Bool>(column);
  return value && value->getValue();
}

cDateTime cDBRecord::getDateTime(const std::string& column) const {
  const auto* value = _values->objectForKeyAs<__DateTime>(column);
  // A missing date reads as the epoch, so comparisons in the cloud sync treat it as older than any
  // real date.
  return value ? value->getDateTime() : dateTimeFromSeconds(0);
}

// Null when the column holds no array. Editing the array in place does not pass through store, so
// it raises no dirty flag.
Array* cDBRecord::getArray(const std::string& column) const { return _values->objectForKeyAs<Array>(column); }

// Each name is followed by a comma so that the flag can close the list, as in
// "recordId,objectId,isDirtyForCloudDB". The flag is not in the dictionary, and toSQLiteVal
// appends its value last to match.
std::string cDBRecord::toSQLiteCol() const {
  std::string columns;
  for (const auto& entry : *_values) {
    columns += entry.key.toString();
    columns += ',';
  }
  return columns + "isDirtyForCloudDB";
}

// The leading comma lets the result follow a column list directly: ", PRIMARY KEY(recordId)", or
// nothing without key columns.
std::string cDBRecord::toSQLitePrimaryKey() const {
  if (_keyColumns.empty()) return {};
  std::string key = ", PRIMARY KEY(";
  bool first = true;
  for (const auto& entry : *_values) {
    if (!_keyColumns.count(entry.key.toString())) continue;
    if (!first) key += ',';
    key += entry.key.toString();
    first = false;
  }
  return key + ")";
}

// One value per name in toSQLiteCol, in the same order; skipping an entry here would shift the
// later values into the wrong columns. Booleans become 1 or 0, dates whole seconds and arrays JSON
// text, the forms that fromSQLite reads back.
std::vector<cDBValue> cDBRecord::toSQLiteVal() const {
  std::vector<cDBValue> values;
  values.reserve(getSQLiteColumnCount());
  for (const auto& entry : *_values) {
    const Ref* value = entry.value.get();
    if (const auto* text = dynamic_cast<const String*>(value)) {
      values.emplace_back(text->getString());
    } else if (const auto* number = dynamic_cast<const __Number*>(value)) {
      values.emplace_back(number->getDoubleValue());
    } else if (const auto* flag = dynamic_cast<const Bool*>(value)) {
      values.emplace_back(int64_t{flag->getValue() ? 1 : 0});
    } else if (const auto* date = dynamic_cast<const __DateTime*>(value)) {
      values.emplace_back(date->getSeconds());
    } else if (const auto* array = dynamic_cast<const Array*>(value)) {
      values.emplace_back(engine::toJson(array));
    } else {
      // Still adds an empty text, to keep values and names aligned.
      values.emplace_back(std::string());  // no column of ours holds a dictionary
    }
  }
  values.emplace_back(int64_t{_dirtyForCloud ? 1 : 0});
  return values;
}

void cDBRecord::fromSQLite(const cDBRow& row) {
  for (std::size_t i = 0; i < row.columns.size() && i < row.values.size(); ++i) {
    const std::string& column = row.columns[i];
    const std::string& text = row.values[i];
    if (column == "isDirtyForCloudDB") {
      // The flag comes from the row, so edits not uploaded before a restart are still pending
      // after loading.
      _dirtyForCloud = std::strtoll(text.c_str(), nullptr, 10) != 0;
      continue;
    }
    Ref* current = _values->objectForKey(column);
    // Columns in the file that this record does not have are ignored.
    if (!current) continue;
    engine::RefPtr<Ref> value;
    if (dynamic_cast<String*>(current)) {
      value = String::create(text);
    } else if (dynamic_cast<__Number*>(current)) {
      // Empty text, which is also how a null column arrives, reads as 0.
      value = __Number::create(std::strtod(text.c_str(), nullptr));
    } else if (dynamic_cast<Bool*>(current)) {
      // Accepts the word "true" as well as the 1 that toSQLiteVal writes.
      value = Bool::create(text == "true" || std::strtoll(text.c_str(), nullptr, 10) != 0);
    } else if (dynamic_cast<__DateTime*>(current)) {
      value = __DateTime::create(dateTimeFromSeconds(std::strtoll(text.c_str(), nullptr, 10)));
    } else if (dynamic_cast<Array*>(current)) {
      engine::JsonResult parsed = engine::parseJson(text);
      // Text that is not a JSON array gives an empty array, so the column keeps its kind.
      value = parsed.array() ? static_cast<Ref*>(parsed.array()) : Array::create();
    }
    // Written directly, because store would stamp modifiedDate and mark a record dirty that was
    // merely loaded.
    if (value) _values->setObject(value.get(), column);
  }
}
