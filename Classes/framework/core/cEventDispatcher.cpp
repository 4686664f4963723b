/*
 * Connects dispatchers and listeners through shared records. addEvent puts one record into the
 * lists of both sides, and unregister takes it out of both and clears its pointers. The remove
 * methods and the destructors of either side go through unregister, so neither side keeps a
 * pointer to a destroyed partner. dispatchEvent finds its way by sequence number, which relies on
 * mEventList staying sorted: records are only appended, with rising numbers.
 */
#include "framework/core/cEventDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
// Starts at 1 because dispatchEvent uses 0 for "nothing called yet". One counter serves all
// dispatchers.
uint64_t nextSequence = 1;

// Does nothing when the record is not in the list. Erasing drops a reference, so the caller must
// hold its own if it still needs the record.
void eraseRecord(std::vector<engine::RefPtr<sEventObj>>& list, const sEventObj* record) {
  auto found = std::find_if(list.begin(), list.end(), [record](const auto& item) { return item.get() == record; });
  if (found != list.end()) list.erase(found);
}
}  // namespace

cEventListener::~cEventListener() {
  // Every registration goes, with or without autoRemove: a dispatcher that kept one
  // would call into a freed object.
  while (!mEventList.empty()) {
    // A copy, because unregister erases this entry from mEventList; that erasure is also what ends
    // the loop.
    engine::RefPtr<sEventObj> record = mEventList.front();
    if (record->dispatcher) {
      record->dispatcher->unregister(record.get());
    } else {
      mEventList.erase(mEventList.begin());
    }
  }
}

cEventDispatcher::cEventDispatcher() : mAlive(std::make_shared<bool>(true)) {}

// The flag is cleared first. A running dispatchEvent holds its own share of it and can still read
// it once this object is gone. Taking records from the back spares the list any shifting.
cEventDispatcher::~cEventDispatcher() {
  *mAlive = false;
  while (!mEventList.empty()) unregister(mEventList.back().get());
}

void cEventDispatcher::addEvent(int eventId, cEventListener* listener, EventHandler handler, bool autoRemove) {
  addEvent(eventId, listener, handler, autoRemove, false);
}

void cEventDispatcher::addEvent(int eventId, cEventListener* listener, EventHandler handler, bool autoRemove,
                                bool oneShot) {
  if (!listener || !handler) return;
  // The flags are not compared: adding a registered handler again as a one-time event leaves the
  // first registration as it was.
  for (const auto& record : mEventList) {
    if (record->eventId == eventId && record->listener == listener && record->handler == handler) return;
  }
  auto record = engine::makeRef<sEventObj>();
  record->eventId = eventId;
  record->dispatcher = this;
  record->listener = listener;
  record->handler = handler;
  record->autoRemove = autoRemove;
  record->oneShot = oneShot;
  record->registered = true;
  // Rising numbers and appending at the end keep the list sorted, as the binary search in
  // dispatchEvent requires.
  record->sequence = nextSequence++;
  mEventList.push_back(record);
  listener->mEventList.push_back(record);
}

void cEventDispatcher::addOneTimeEvent(int eventId, cEventListener* listener, EventHandler handler) {
  addEvent(eventId, listener, handler, true, true);
}

void cEventDispatcher::unregister(sEventObj* record) {
  engine::RefPtr<sEventObj> keep(record);  // the lists may hold the last references
  // Tells a dispatch that still holds the record not to unregister it a second time.
  record->registered = false;
  eraseRecord(mEventList, record);
  // Needs the listener pointer, so it must come before the pointers are cleared.
  if (record->listener) eraseRecord(record->listener->mEventList, record);
  // A record held by a dispatch in progress must not point at either side any more.
  record->dispatcher = nullptr;
  record->listener = nullptr;
}

void cEventDispatcher::removeEvent(int eventId, cEventListener* listener, EventHandler handler) {
  for (const auto& record : mEventList) {
    if (record->eventId == eventId && record->listener == listener && record->handler == handler) {
      // The loop must end here, since the erasure invalidates its iterator. One match is enough
      // because addEvent refuses duplicates.
      unregister(record.get());
      return;
    }
  }
}

template <class Match>
void cEventDispatcher::unregisterAll(Match match) {
  // Collected first: unregistering changes the list.
  std::vector<engine::RefPtr<sEventObj>> matching;
  for (const auto& record : mEventList) {
    if (match(*record)) matching.push_back(record);
  }
  for (const auto& record : matching) unregister(record.get());
}

void cEventDispatcher::removeAllEventsWithEventListener(cEventListener* listener) {
  unregisterAll([listener](const sEventObj& record) { return record.listener == listener; });
}

void cEventDispatcher::removeAllEventListenersWithEvent(int eventId) {
  unregisterAll([eventId](const sEventObj& record) { return record.eventId == eventId; });
}

void cEventDispatcher::removeAllEvents() {
  while (!mEventList.empty()) unregister(mEventList.back().get());
}

void cEventDispatcher::dispatchEvent(int eventId) {
  // The walk goes by registration sequence rather than by index, so handlers that add
  // or remove registrations (their own or others') neither skip nor repeat anyone.
  const std::shared_ptr<bool> alive = mAlive;
  // Null when the concrete class does not also derive from engine::Ref; handlers then receive a
  // null sender.
  engine::Ref* sender = dynamic_cast<engine::Ref*>(this);
  uint64_t lastCalled = 0;
  for (;;) {
    // Finds the first record with a number above the last one called. With records 3, 5 and 8 and
    // 5 just called, it lands on 8 even if 5 has removed itself meanwhile.
    auto next = std::upper_bound(mEventList.begin(), mEventList.end(), lastCalled,
                                 [](uint64_t sequence, const auto& record) { return sequence < record->sequence; });
    next = std::find_if(next, mEventList.end(), [eventId](const auto& record) { return record->eventId == eventId; });
    if (next == mEventList.end()) return;
    // Keeps the record alive while the handler runs, even if the handler removes it from both
    // lists.
    engine::RefPtr<sEventObj> record = *next;
    lastCalled = record->sequence;
    engine::Ref* target = dynamic_cast<engine::Ref*>(record->listener);
    if (!target) {
      engine::log("event %d: the listener is not an engine object; registration dropped", eventId);
      unregister(record.get());
      continue;
    }
    (target->*(record->handler))(sender);
    if (!*alive) return;  // the handler destroyed this dispatcher
    // The handler may have removed its own registration already; its pointers are then null and
    // there is nothing left to undo.
    if (record->oneShot && record->registered) unregister(record.get());
  }
}
