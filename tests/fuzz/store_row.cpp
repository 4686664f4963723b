// Rows of the encrypted store read back into a purchase receipt: the values are the
// input split at byte 0x1f, in the record's column order.
#include "FuzzSupport.h"
#include "engine/core/RefPtr.h"
#include "game/db/DBConnection.h"
#include "game/db/PlayerIAPItemPaymentReceipt.h"
#include "platform/desktop/cDesktopApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  static const bool ready = [] {
    platform::desktop::cDesktopApplication::install();  // records take their dates from the core
    return true;
  }();
  (void)ready;
  engine::RefPtr<cDBRecordPlayerIAPItemPaymentReceipt> record(
      cDBRecordPlayerIAPItemPaymentReceipt::create("42", "gemlist_1", "receipt", "signature"));
  cDBRow row;
  const std::string columns = record->toSQLiteCol();
  for (std::size_t at = 0; at <= columns.size();) {
    const std::size_t comma = columns.find(',', at);
    row.columns.push_back(columns.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  const std::string text = fuzz::text(data, size);
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t mark = text.find('\x1f', at);
    row.values.push_back(text.substr(at, mark == std::string::npos ? std::string::npos : mark - at));
    if (mark == std::string::npos) break;
    at = mark + 1;
  }
  record->fromSQLite(row);
  record->getStatus();
  record->getNumber("status");
  record->getCreatedDate().getTotalSecond(true);
  record->getModifiedDate().getLocalDateTimeStr();
  record->getIsDeleted();
  record->toSQLiteVal();
  record = nullptr;
  fuzz::endRun();
  return 0;
}
