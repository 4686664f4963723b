/*
 * Holds the installed services as a plain pointer and answers with one lasting offline object
 * whenever that pointer is null.
 */
#include "framework/services/cGameServices.h"

#include "framework/services/cOfflineGameServices.h"

namespace {

cGameServices*& installed() {
  static cGameServices* services = nullptr;
  return services;
}

}  // namespace

cGameServices* cGameServices::shared() {
  static cOfflineGameServices offline;
  return installed() ? installed() : &offline;
}

void cGameServices::install(cGameServices* services) { installed() = services; }
