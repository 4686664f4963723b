// The local store's cloud forms and its synchronisation with the backend's data classes:
// a record's values as the backend holds them (and as JSON text), the batch upload of
// the records the cloud lacks or has older, and the download of the cloud's rows.
#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "game/GameLogic.h"
#include "game/backend/cBackend.h"
#include "game/db/DBTable.h"
#include "game/db/DBValues.h"
#include "game/flow/ReplyReading.h"

using engine::Array;
using engine::Dictionary;
using engine::Ref;
using engine::RefPtr;

namespace {

// The backend wraps a date as an object whose "__type" is "Date" and whose "iso" holds the text.
bool isDateObject(const Ref* value) {
  const auto* object = dynamic_cast<const Dictionary*>(value);
  return object && object->getString("__type") == "Date";
}

// A cloud value in the kind `current` has (or, for a new column, the kind the value's form says).
RefPtr<Ref> localValue(const Ref* current, Ref* value) {
  // An existing column decides the kind, whatever form the value has; the value's own form counts
  // only when there is no column yet. So text sent for a date column is parsed as a date, but the
  // same text for a new column stays text.
  if (dynamic_cast<const __DateTime*>(current) || (!current && isDateObject(value))) {
    if (isDateObject(value)) return RefPtr<Ref>(__DateTime::create(dynamic_cast<Dictionary*>(value)->getString("iso")));
    if (const auto* text = dynamic_cast<const engine::String*>(value))
      return RefPtr<Ref>(__DateTime::create(text->getString()));
    // Neither a date object nor text: the empty result makes fromCloudValues leave the column as
    // it was.
    return {};
  }
  if (dynamic_cast<const __Number*>(current) ||
      (!current && (dynamic_cast<engine::Integer*>(value) || dynamic_cast<engine::Double*>(value) ||
                    dynamic_cast<engine::Float*>(value))))
    return RefPtr<Ref>(__Number::create(engine::toDouble(value)));
  if (dynamic_cast<const engine::Bool*>(current) || (!current && dynamic_cast<engine::Bool*>(value)))
    return RefPtr<Ref>(engine::Bool::create(engine::toBool(value)));
  // An array is handed on as it is, without copying its elements; anything else sent for an array
  // column turns into an empty array.
  if (dynamic_cast<const Array*>(current) || (!current && dynamic_cast<Array*>(value)))
    return dynamic_cast<Array*>(value) ? RefPtr<Ref>(value) : RefPtr<Ref>(Array::create());
  if (dynamic_cast<const engine::String*>(current) || (!current && dynamic_cast<engine::String*>(value)))
    return RefPtr<Ref>(engine::String::create(engine::toText(value)));
  // Reached, for instance, by a new column holding a dictionary that is not a date; no local kind
  // fits it, so it is skipped.
  return {};
}

}  // namespace

// ---- cloud forms of a record ----

RefPtr<Dictionary> cDBRecord::toCloudValues() const {
  // A fresh dictionary, so toCloudDB can remove columns from it without touching the record.
  auto values = engine::makeRef<Dictionary>();
  for (const auto& entry : *_values) {
    Ref* value = entry.value.get();
    if (const auto* number = dynamic_cast<const __Number*>(value)) {
      const double real = number->getDoubleValue();
      // Whole numbers go out as integers and the rest as doubles: 3.0 is sent as 3, 2.5 stays 2.5.
      if (real == static_cast<double>(number->getIntValue()))
        values->setInteger(entry.key, number->getIntValue());
      else
        values->setDouble(entry.key, real);
    } else if (const auto* date = dynamic_cast<const __DateTime*>(value)) {
      values->setObject(date->toParseObj(), entry.key);
    } else {
      values->setObject(value, entry.key);
    }
  }
  return values;
}

// Merges instead of replacing: columns that the incoming values lack keep what they hold. Each
// stored change marks the record modified, so a caller that has just synchronised must clear the
// cloud flag afterwards.
void cDBRecord::fromCloudValues(const Dictionary& values) {
  for (const auto& entry : values) {
    const std::string column = entry.key.toString();
    RefPtr<Ref> value = localValue(_values->objectForKey(column), entry.value.get());
    if (!value) continue;
    // Equal values are not stored again, since store would mark the record modified for nothing. A
    // column the record lacks is stored in any case.
    if (!hasColumn(column) || !engine::valuesEqual(_values->objectForKey(column), value.get()))
      store(column, value.get());
  }
}

std::string cDBRecord::toJSonStr() const { return engine::toJson(toCloudValues().get()); }

// Text that does not parse to an object leaves the record untouched. Columns that do change go
// through store, so the record then waits for the next upload.
bool cDBRecord::fromJSonStr(const std::string& text) {
  engine::JsonResult parsed = engine::parseJson(text);
  if (!parsed.dictionary()) {
    engine::log("cDBRecord:: fromJSonStr - not a JSON object.");
    return false;
  }
  fromCloudValues(*parsed.dictionary());
  return true;
}

// ---- the table's sync ----

void cDBTable::setCloudBackend(cBackend* backend) { _cloudBackend = backend; }

cBackend& cDBTable::cloudBackend() const { return _cloudBackend ? *_cloudBackend : *cBackend::sharedBackend(); }

// Used by fromCloudDB when the table holds no records; a table with records asks by date instead.
RefPtr<Dictionary> cDBTable::getFromCloudConstraint() const {
  auto query = engine::makeRef<Dictionary>();
  query->setString("limit", "1000");
  return query;
}

RefPtr<Dictionary> cDBTablePlayerData::getFromCloudConstraint() const {
  RefPtr<Dictionary> query = cDBTable::getFromCloudConstraint();
  auto where = engine::makeRef<Dictionary>();
  // Without a recover key the filter is just {"isDeleted":false}; with one, the named column must
  // also equal the recover value.
  if (!_recoverKey.empty()) where->setString(_recoverKey, _recoverValue);
  where->setBool("isDeleted", false);
  query->setString("where", engine::toJson(where.get()));
  return query;
}

bool cDBTable::toCloudDB(CloudCallback done) {
  // One upload at a time, because _uploading and _uploadDone belong to the running one. On false,
  // `done` is neither kept nor called.
  if (_uploadPending) return false;
  _uploadPending = true;
  _uploadDone = std::move(done);
  _uploading.clear();
  auto batch = engine::makeRef<Array>();
  for (std::size_t index = 0; index < getRecordCount(); ++index) {
    cDBRecord* record = getRecord(index);
    // Clears the position left from an earlier run, so records that are skipped below carry -1.
    record->setCloudBatchIndex(-1);
    // A record the cloud has never confirmed is sent even when it is not dirty.
    if (record->getIsConnectedCloudDB() && !record->isDirtyForCloudDB()) continue;
    // The index is the record's place in both _uploading and the batch, and onCloudSaved uses it
    // to find the matching reply entry. With A clean, B dirty and C new, B gets 0 and C gets 1.
    record->setCloudBatchIndex(static_cast<int>(_uploading.size()));
    _uploading.emplace_back(record);
    RefPtr<Dictionary> values = record->toCloudValues();
    // The backend's own timestamps are not sent; onCloudSaved takes them from the reply.
    for (const char* column : {"createdAt", "updatedAt"}) values->removeObjectForKey(column);
    batch->addObject(values.get());
  }
  // With nothing to send, the callback runs before this method returns.
  if (_uploading.empty()) {
    _uploadPending = false;
    if (_uploadDone) _uploadDone(true);
    return true;
  }
  // The callback holds a reference, so the table outlives the request.
  RefPtr<cDBTable> self(this);
  cloudBackend().parseSave(
      getTableName(), batch.get(), [self](Array* reply) { self->onCloudSaved(reply); }, 3, 0);
  return true;
}

void cDBTable::onCloudSaved(Array* reply) {
  // No reply at all counts as a failure of every record.
  bool allSaved = reply != nullptr;
  for (const RefPtr<cDBRecord>& record : _uploading) {
    const int index = record->getCloudBatchIndex();
    record->setCloudBatchIndex(-1);
    // A reply shorter than the batch gives no entry for the records past its end, and these are
    // treated as failed.
    const auto* entry = reply && index >= 0 && static_cast<std::size_t>(index) < reply->count()
                            ? dynamic_cast<Dictionary*>(reply->objectAtIndex(static_cast<std::size_t>(index)))
                            : nullptr;
    const Dictionary* success = entry ? entry->getDictionary("success") : nullptr;
    // A failed record keeps its flags as they were, so the next toCloudDB picks it up again, while
    // the others in the batch are still completed.
    if (!success) {
      const Dictionary* error = entry ? entry->getDictionary("error") : nullptr;
      engine::log("cDBTable:: toCloudDB[%s] - [%s][%s] Error[Code=%d][Desc=%s]", getTableName().c_str(),
                  record->getRecordId().c_str(), record->getObjectId().c_str(),
                  error ? static_cast<int>(error->getInteger("code")) : 0,
                  error ? error->getString("error").c_str() : "no reply");
      allSaved = false;
      continue;
    }
    if (success->containsKey("objectId")) record->setObjectId(success->getString("objectId"));
    if (success->containsKey("createdAt"))
      record->setDateTime("createdAt", parseBackendDate(success->getString("createdAt")));
    // When the entry has no "updatedAt", its creation date serves as the update date.
    record->setDateTime("updatedAt",
                        parseBackendDate(success->getString("updatedAt", success->getString("createdAt"))));
    record->setIsConnectedCloudDB(true);
    record->setDateTime("syncCloudDBDate", cDateTime());
    // Must come after the setters above: setDateTime goes through store, which marks the record
    // dirty again.
    record->setDirtyForCloudDB(false);
  }
  _uploading.clear();
  _uploadPending = false;
  if (_uploadDone) _uploadDone(allSaved);
}

bool cDBTable::fromCloudDB(CloudCallback done) {
  if (_downloadPending) return false;
  _downloadPending = true;
  _downloadDone = std::move(done);
  RefPtr<Dictionary> query;
  if (getRecordCount() > 0) {
    // Starts at the epoch so that any later sync date wins. With records synchronised at 10:00 and
    // 12:00, the query asks for rows updated after 12:00.
    cDateTime newest = dateTimeFromSeconds(0);
    for (std::size_t index = 0; index < getRecordCount(); ++index)
      newest = std::max(newest, getRecord(index)->getDateTime("syncCloudDBDate"));
    auto after = engine::makeRef<Dictionary>();
    after->setObject(__DateTime::create(newest)->toParseObj(), "$gt");
    auto where = engine::makeRef<Dictionary>();
    where->setObject(after.get(), "updatedAt");
    query = engine::makeRef<Dictionary>();
    query->setString("where", engine::toJson(where.get()));
  } else {
    query = getFromCloudConstraint();
  }
  engine::log("cDBTable:: fromCloudDB[%s] - Start Query.", getTableName().c_str());
  RefPtr<cDBTable> self(this);
  cloudBackend().parseQuery(
      getTableName(), query.get(), [self](Array* rows, int) { self->onCloudRows(rows); }, 3, 0);
  return true;
}

void cDBTable::onCloudRows(Array* rows) {
  engine::log("cDBTable:: fromCloudDB[%s] - %zd record(s) found.", getTableName().c_str(),
              static_cast<ssize_t>(rows ? rows->count() : 0));
  for (const auto& value : reply_reading::elements(rows)) {
    const auto* row = dynamic_cast<const Dictionary*>(value.get());
    // recordId is what ties a row to a local record, so a row without one cannot be placed.
    if (!row || row->getString("recordId").empty()) continue;
    cDBRecord* record = findRecord(row->getString("recordId"));
    if (!record) {
      RefPtr<cDBRecord> created(createRecord());
      // Filled before it is added, so the record already carries the row's recordId when it joins
      // the table.
      created->fromCloudValues(*row);
      addRecord(created.get());
      record = created.get();
    } else if (record->getDateTime("updatedAt") < parseBackendDate(row->getString("updatedAt"))) {
      // A newer cloud row wins over local values, including edits not uploaded yet.
      record->fromCloudValues(*row);
    } else {
      // Equal dates end here too, and the record keeps its dirty flag, so its own edits can still
      // go up.
      continue;  // ours is as new
    }
    // Set after the merge, so the sync columns describe this download even if the row carried its
    // own values for them. The dirty flag is cleared last because the date setters raise it.
    record->setDateTime("updatedAt", parseBackendDate(row->getString("updatedAt")));
    record->setDateTime("createdAt", parseBackendDate(row->getString("createdAt")));
    record->setIsConnectedCloudDB(true);
    record->setDateTime("syncCloudDBDate", cDateTime());
    record->setDirtyForCloudDB(false);
  }
  _downloadPending = false;
  // An empty result is a success; only a null one reports failure.
  if (_downloadDone) _downloadDone(rows != nullptr);
}
