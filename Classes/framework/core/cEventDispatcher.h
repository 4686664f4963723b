#pragma once
// Integer-keyed signals between game objects. A dispatcher raises an event id; every
// registration for that id on that dispatcher calls a member function of its listener
// with the dispatching object. Both sides are mix-ins added next to engine::Ref.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

class cEventDispatcher;
class cEventListener;

// A handler: a member function of the listening object taking the dispatching object.
typedef void (engine::Ref::*EventHandler)(engine::Ref* sender);
#define event_handler(_METHOD) static_cast<EventHandler>(&_METHOD)

// One registration, held by the dispatcher's list and the listener's list.
class sEventObj : public engine::Ref {
 public:
  int eventId = 0;
  cEventDispatcher* dispatcher = nullptr;
  cEventListener* listener = nullptr;
  EventHandler handler = nullptr;
  bool autoRemove = true;
  bool oneShot = false;
  bool registered = false;  // still in both lists
  uint64_t sequence = 0;    // registration order, increasing across the process
};

class cEventListener {
 public:
  cEventListener() = default;
  cEventListener(const cEventListener&) = delete;
  cEventListener& operator=(const cEventListener&) = delete;
  // Takes every registration of this listener off its dispatchers.
  virtual ~cEventListener();

 private:
  friend class cEventDispatcher;
  std::vector<engine::RefPtr<sEventObj>> mEventList;
};

class cEventDispatcher {
 public:
  cEventDispatcher();
  cEventDispatcher(const cEventDispatcher&) = delete;
  cEventDispatcher& operator=(const cEventDispatcher&) = delete;
  // Takes every registration of this dispatcher off its listeners.
  virtual ~cEventDispatcher();

  // Registers; does nothing when the same id, listener and handler are registered.
  void addEvent(int eventId, cEventListener* listener, EventHandler handler, bool autoRemove);
  void addEvent(int eventId, cEventListener* listener, EventHandler handler, bool autoRemove, bool oneShot);
  void addOneTimeEvent(int eventId, cEventListener* listener, EventHandler handler);

  void removeEvent(int eventId, cEventListener* listener, EventHandler handler);
  void removeAllEventsWithEventListener(cEventListener* listener);
  void removeAllEventListenersWithEvent(int eventId);
  void removeAllEvents();

  // Calls the handlers registered for the id, in registration order. Registrations
  // added during the dispatch are called in it; removed ones are not called, and
  // removing one never makes the walk skip another.
  void dispatchEvent(int eventId);

  // Registrations on this dispatcher (tests and diagnostics).
  std::size_t getEventCount() const { return mEventList.size(); }

 private:
  friend class cEventListener;
  void unregister(sEventObj* record);
  template <class Match>
  void unregisterAll(Match match);

  std::vector<engine::RefPtr<sEventObj>> mEventList;  // in registration order
  // Cleared when this dispatcher is destroyed, so a dispatch in progress can stop.
  std::shared_ptr<bool> mAlive;
};
