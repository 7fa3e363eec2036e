// A registry of resources by key, kept as a function-local static by each resource kind
// (strings, dialog templates, raw blocks, icon groups).
//
// Rules of use:
//   - Add() registers a key once: a second Add of the same key is a usage error naming
//     the kind and key. Find() returns null when the key is absent.
//   - Registration happens at static initialisation or start-up, before any lookup.
//
// The room platform/gui/resources/ (this is its main header). What the executable
// carries: the resource registry, raw blobs, the string table, icons and their .ico
// reader, the animation clip and its RLE8 decoder. It links base; platform/gui/README.md
// draws the rooms and their arrows.

#pragma once

#include <map>

#include "platform/gui/base/usage_check.h"

template <typename Key, typename Value>
class ResourceRegistry {
 public:
  // Adds value under key; `kind` and `describe` name it in the usage message.
  template <typename Describe>
  void Add(const Key& key, Value value, const char* kind, Describe describe) {
    auto inserted = m_entries.emplace(key, value);
    TOLVANE_REQUIRE(inserted.second, "%s %s registered twice", kind, describe(key).c_str());
  }
  const Value* Find(const Key& key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
  }

 private:
  std::map<Key, Value> m_entries;  // by key
};
