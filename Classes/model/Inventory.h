#pragma once
// An id-keyed store of records. Lookups are constant time; the first record stored
// under an id wins, so a duplicate in a data file never replaces what was read first.
// `getVector` lists records in the order they were stored, which keeps every caller
// that iterates a store (screens, the computer player) deterministic.

#include <memory>
#include <unordered_map>
#include <vector>

template <typename Record>
class Inventory {
 public:
  Inventory() {
    mItems.max_load_factor(1.0f);
    mItems.rehash(10);
  }
  virtual ~Inventory() = default;

  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;

  // The record stored under `id`, or null.
  virtual Record* find(int id) const {
    auto it = mItems.find(id);
    return it == mItems.end() ? nullptr : it->second;
  }

  // Empties the store; with `deleteItems` the records are destroyed first.
  virtual void clear(bool deleteItems) {
    if (deleteItems) {
      for (Record* item : mOrder) delete item;
    }
    mItems.clear();
    mOrder.clear();
  }

  std::vector<Record*> getVector() const { return mOrder; }
  std::size_t size() const { return mOrder.size(); }
  bool empty() const { return mOrder.empty(); }

  // Stores `item` under `id` unless the id is taken; returns whether it was stored.
  // The caller keeps ownership of an item that was refused.
  bool insert(int id, Record* item) {
    if (item == nullptr || !mItems.emplace(id, item).second) return false;
    mOrder.push_back(item);
    return true;
  }

  // Stores an owned record; a refused duplicate is destroyed here.
  bool insert(int id, std::unique_ptr<Record> item) {
    if (!insert(id, item.get())) return false;
    item.release();
    return true;
  }

 private:
  std::unordered_map<int, Record*> mItems;
  std::vector<Record*> mOrder;
};
