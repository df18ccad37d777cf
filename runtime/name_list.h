// NameList: the one sorted list of the runtime, instantiated for instances and variables,
// with the index beside it that finds a name in constant time and an insertion place in
// logarithmic time.
//
// A circular list doubly linked through an end marker that the list owns. Invariants:
// - the elements run from end().next to end().prev in strictly ascending name order
//   (unsigned byte order of the stored, lower-cased names), no two with the same name;
// - the end marker is never an element: its name is "", and in an empty list its next and
//   prev point to itself; it stands for "none" wherever the runtime holds a record;
// - last() is end().prev, the last element, or the end marker when the list is empty;
// - lastHit is null or an element: the one most recently found or linked in;
// - once the list has held more than kLinearLimit elements (until it is cleared) it is
//   indexed: every element, and nothing else, is in the hash index, in the bucket of its
//   name's hash (kept in its links), and in the ordered tree, whose in-order walk is the
//   list's order and in which no node's hash is greater than its parent's. Before that the
//   index is empty, and searches walk the few elements;
// - the list owns its elements; a record handed to it becomes its own and lives until it
//   is removed, or the list is cleared or destroyed. Every record pointer the list hands
//   out stays valid exactly that long. Records kept for reuse are not elements.
// The list is what the object shows; the index only answers where a name is.
// Records must offer `name` (lower-cased), `next`, `prev`, `index` (IndexLinks) and
// `assign(const Record &)`; reusing records needs `reuse`, taking what the record's
// constructor takes.
#ifndef MORVEX_RUNTIME_NAME_LIST_H
#define MORVEX_RUNTIME_NAME_LIST_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvex::runtime {

// The one letter-case rule of names: A to Z read as a to z, every other byte as it is.
constexpr char lowerCaseLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr unsigned char lowerCaseByte(unsigned char c) {
  return static_cast<unsigned char>(lowerCaseLetter(static_cast<char>(c)));
}
static_assert(lowerCaseLetter('A') == 'a' && lowerCaseLetter('Z') == 'z');
static_assert(lowerCaseLetter('@') == '@' && lowerCaseLetter('[') == '[');
static_assert(lowerCaseByte(0xC1) == 0xC1 && lowerCaseByte('a') == 'a');

// Whether `stored` (which holds no zero byte) equals the lower-cased `name` (a missing name
// counts as "").
inline bool isLoweredName(const std::string &stored, const char *name) {
  if (!name) {
    return stored.empty();
  }
  const char *at = stored.data();
  const std::size_t length = stored.size();
  for (std::size_t i = 0; i < length; ++i) {
    // The end of a shorter name differs from every stored byte, so the loop stops there.
    if (name[i] != at[i] && lowerCaseLetter(name[i]) != at[i]) {
      return false;
    }
  }
  return name[length] == '\0';
}

// The hash of the lower-cased `name` (a missing name counts as ""); `length` gets its length.
std::uint32_t loweredNameHash(const char *name, std::size_t &length);

// Whether the `storedLength` bytes at `stored` equal the lower-cased `name` of `length` bytes.
bool equalsLowered(const char *stored, std::size_t storedLength, const char *name,
                   std::size_t length);

// The links a record carries for its list's index.
template <class Record>
struct IndexLinks {
  Record *left = nullptr;       // ordered tree: the subtree of smaller names
  Record *right = nullptr;      // ordered tree: the subtree of greater names
  Record *sameBucket = nullptr; // the next record of the same hash bucket
  std::uint32_t hash = 0;       // of the name; also the record's rank in the tree
};

template <class Record>
class NameList {
public:
  NameList() { end_.next = end_.prev = &end_; }
  ~NameList() {
    clear();
    dropKept();
  }
  NameList(const NameList &) = delete;
  NameList &operator=(const NameList &) = delete;

  // Walks the elements in order; an iterator stays valid while its element is in the list.
  class Iterator {
  public:
    explicit Iterator(Record *at) : at_(at) {}
    Record &operator*() const { return *at_; }
    Record *operator->() const { return at_; }
    Iterator &operator++() {
      at_ = at_->next;
      return *this;
    }
    Iterator &operator--() {
      at_ = at_->prev;
      return *this;
    }
    bool operator==(const Iterator &other) const { return at_ == other.at_; }

  private:
    Record *at_;
  };
  struct Elements {
    Iterator first;
    Iterator stop;
    Iterator begin() const { return first; }
    Iterator end() const { return stop; }
  };
  // The elements from first to last, for range loops.
  Elements elements() { return {Iterator(end_.next), Iterator(&end_)}; }

  Record *first() { return end_.next; }
  Record *end() { return &end_; }
  Record *last() { return end_.prev; }
  std::int32_t size() const { return count_; }
  Record *lastHit() const { return lastHit_; }

  // The element named `name` in any letter case, or end(). Sets lastHit when found.
  Record *find(const char *name) {
    if (lastHit_ && isLoweredName(lastHit_->name, name)) {
      return lastHit_;
    }
    if (Record *found = indexed_ ? lookup(name) : walkTo(name)) {
      lastHit_ = found;
      return found;
    }
    return &end_;
  }

  // Links `record` in at its sorted place, or, when an element has its name already, gives
  // that element the record's values and destroys the record. Returns the element that
  // now holds the name. Nothing changes when it throws.
  Record *insertOrReplace(std::unique_ptr<Record> record) {
    if (!indexed_) {
      Record *at = end_.next;
      for (; at != &end_; at = at->next) {
        const int order = at->name.compare(record->name);
        if (order == 0) {
          at->assign(*record);
          return at;
        }
        if (order > 0) {
          break;
        }
      }
      return linkUnindexed(at, std::move(record));
    }
    std::size_t length = 0;
    const std::uint32_t hash = loweredNameHash(record->name.c_str(), length);
    if (Record *existing = lookup(hash, record->name.c_str(), length)) {
      existing->assign(*record);
      return existing;
    }
    reserveFor(count_ + 1);
    Record *linked = record.release();
    linkIn(linked, indexIn(linked, hash));
    return linked;
  }

  // Links `record` in before `position` (an element or end()), where its name must belong;
  // null when either is missing. Nothing changes when it throws.
  Record *insertBefore(Record *position, std::unique_ptr<Record> record) {
    if (!position || !record) {
      return nullptr;
    }
    if (!indexed_) {
      return linkUnindexed(position, std::move(record));
    }
    reserveFor(count_ + 1);
    Record *linked = record.release();
    std::size_t length = 0;
    indexIn(linked, loweredNameHash(linked->name.c_str(), length));
    linkIn(linked, position);
    return linked;
  }

  // Unlinks `element` and hands it back to the caller; null for end() or null.
  std::unique_ptr<Record> unlink(Record *element) {
    if (!element || element == &end_) {
      return nullptr;
    }
    if (lastHit_ == element) {
      lastHit_ = nullptr;
    }
    if (indexed_) {
      indexOut(element);
    }
    element->prev->next = element->next;
    element->next->prev = element->prev;
    element->next = element->prev = nullptr;
    --count_;
    return std::unique_ptr<Record>(element);
  }

  // Unlinks and destroys `element`; returns the record that followed it, null for end().
  Record *remove(Record *element) {
    if (!element || element == &end_) {
      return nullptr;
    }
    Record *following = element->next;
    unlink(element);
    return following;
  }

  // Removes every element, from the last towards the first.
  void clear() { clearKeeping(0, buckets_.size()); }

  // Removes every element like clear(), but keeps up to `records` of them for
  // reusedRecord() and the index's table while it has at most `buckets` entries, so that
  // filling the list again allocates nothing.
  void clearKeeping(std::int32_t records, std::size_t buckets) {
    lastHit_ = nullptr;
    for (Record *at = end_.prev; at != &end_;) {
      Record *before = at->prev;
      if (keptCount_ < records) {
        if (indexed_) { // an unindexed list's elements have empty index links already
          at->index = IndexLinks<Record>{};
        }
        at->next = kept_;
        kept_ = at;
        ++keptCount_;
      } else {
        delete at;
      }
      at = before;
    }
    count_ = 0;
    end_.next = end_.prev = &end_;
    if (buckets_.size() > buckets) {
      std::vector<Bucket>().swap(buckets_);
    } else if (indexed_) { // an unindexed list's buckets are empty already
      std::fill(buckets_.begin(), buckets_.end(), Bucket{});
    }
    root_ = nullptr;
    indexed_ = false;
  }

  // A record made from `made` (a name, and what else the record is made from), its values
  // empty: one the list kept, or a new one. The caller owns it.
  template <class... Made>
  std::unique_ptr<Record> reusedRecord(const Made &...made) {
    if (!kept_) {
      return std::make_unique<Record>(made...);
    }
    Record *record = kept_;
    record->reuse(made...); // may throw: the record is still kept then
    kept_ = record->next;
    --keptCount_;
    record->next = nullptr;
    return std::unique_ptr<Record>(record);
  }

  // Keeps `record`, taken out of the list, for reusedRecord() while fewer than `limit` are
  // kept; otherwise destroys it. Never fails.
  void keep(std::unique_ptr<Record> record, std::int32_t limit) noexcept {
    if (!record || keptCount_ >= limit) {
      return;
    }
    Record *kept = record.release();
    kept->prev = nullptr;
    kept->next = kept_;
    kept_ = kept;
    ++keptCount_;
  }

  // Makes room in the index for `count` elements, so that linking them in cannot fail.
  void reserveFor(std::int32_t count) {
    const auto wanted = static_cast<std::size_t>(count);
    if (wanted <= buckets_.size()) {
      return;
    }
    std::size_t size = buckets_.empty() ? kFirstBuckets : buckets_.size();
    while (size < wanted) {
      size *= 2;
    }
    std::vector<Bucket> grown(size);
    buckets_.swap(grown);
    if (indexed_) {
      for (Record *at = end_.next; at != &end_; at = at->next) {
        bucketIn(at);
      }
    }
  }

  // The first broken invariant of those at the top of this file, or "" when all hold.
  // Walks everything: for tests and fuzzers.
  std::string brokenInvariant() const {
    const Record *end = &end_;
    std::int32_t walked = 0;
    for (const Record *at = end_.next; at != end; at = at->next, ++walked) {
      if (walked > count_ || !at->next || at->next->prev != at) {
        return "the links do not run both ways through size() elements";
      }
      if (at->next != end && !(at->name < at->next->name)) {
        return "the names are not in strictly ascending order";
      }
      std::size_t length = 0;
      if (indexed_ &&
          (at->index.hash != loweredNameHash(at->name.c_str(), length) || !inBucket(at))) {
        return "an element is not in the bucket of its name's hash";
      }
    }
    if (walked != count_ || end_.prev->next != end) {
      return "size() does not count the elements";
    }
    if (lastHit_ && !contains(lastHit_)) {
      return "lastHit is not an element";
    }
    std::int32_t inBuckets = 0;
    for (const Bucket &bucket : buckets_) {
      if (bucket.first && bucket.hash != bucket.first->index.hash) {
        return "a bucket does not hold the hash of its first record";
      }
      for (const Record *at = bucket.first; at; at = at->index.sameBucket) {
        ++inBuckets;
      }
    }
    if (inBuckets != (indexed_ ? count_ : 0)) {
      return "the hash index does not hold exactly the elements";
    }
    if (!indexed_ && (root_ || count_ > kLinearLimit)) {
      return "an unindexed list has a tree or too many elements";
    }
    const Record *expected = end_.next;
    if (indexed_ && (!treeInOrder(root_, expected, ~std::uint32_t{0}) || expected != end)) {
      return "the ordered tree does not hold the elements in list order";
    }
    return "";
  }

  // The most elements a list holds before it is indexed: fewer are found faster by a walk.
  static constexpr std::int32_t kLinearLimit = 8;

private:
  static constexpr std::size_t kFirstBuckets = 16;

  // The element named `name` in any letter case, or null: a walk of an unindexed list,
  // whose few elements are quicker to test for equality than to order.
  Record *walkTo(const char *name) const {
    for (Record *at = end_.next; at != &end_; at = at->next) {
      if (isLoweredName(at->name, name)) {
        return at;
      }
    }
    return nullptr;
  }

  // The same through the index.
  Record *lookup(const char *name) const {
    std::size_t length = 0;
    const std::uint32_t hash = loweredNameHash(name, length);
    return lookup(hash, name, length);
  }

  // Links `record` in before `position` in an unindexed list; indexes the list when it
  // grows past kLinearLimit. Nothing changes when it throws.
  Record *linkUnindexed(Record *position, std::unique_ptr<Record> record) {
    if (count_ >= kLinearLimit) {
      reserveFor(count_ + 1);
    }
    Record *linked = record.release();
    linkIn(linked, position);
    if (count_ > kLinearLimit) {
      indexed_ = true;
      for (Record *at = end_.next; at != &end_; at = at->next) {
        std::size_t length = 0;
        indexIn(at, loweredNameHash(at->name.c_str(), length));
      }
    }
    return linked;
  }

  // The element whose name is `name` lower-cased, given that name's hash and length.
  Record *lookup(std::uint32_t hash, const char *name, std::size_t length) const {
    if (buckets_.empty()) {
      return nullptr;
    }
    // The first record's hash is in the bucket: a record is read only when it may match.
    const Bucket &bucket = buckets_[hash & (buckets_.size() - 1)];
    Record *at = bucket.first;
    if (!at) {
      return nullptr;
    }
    if (bucket.hash == hash && equalsLowered(at->name.data(), at->name.size(), name, length)) {
      return at;
    }
    for (at = at->index.sameBucket; at; at = at->index.sameBucket) {
      if (at->index.hash == hash && equalsLowered(at->name.data(), at->name.size(), name, length)) {
        return at;
      }
    }
    return nullptr;
  }

  // Puts `record`, whose name has `hash`, into the index (room reserved); returns the
  // element it belongs before.
  Record *indexIn(Record *record, std::uint32_t hash) {
    record->index = IndexLinks<Record>{};
    record->index.hash = hash;
    bucketIn(record);
    return treeIn(record);
  }

  void indexOut(Record *element) {
    Bucket &bucket = buckets_[element->index.hash & (buckets_.size() - 1)];
    if (bucket.first == element) {
      bucket.first = element->index.sameBucket;
      bucket.hash = bucket.first ? bucket.first->index.hash : 0;
    } else {
      Record *at = bucket.first;
      while (at->index.sameBucket != element) {
        at = at->index.sameBucket;
      }
      at->index.sameBucket = element->index.sameBucket;
    }
    treeOut(element);
    element->index = IndexLinks<Record>{};
  }

  void bucketIn(Record *record) {
    Bucket &bucket = buckets_[record->index.hash & (buckets_.size() - 1)];
    record->index.sameBucket = bucket.first;
    bucket.first = record;
    bucket.hash = record->index.hash;
  }

  // Inserts `record` into the tree below the first node of lower rank on its search path,
  // splitting that node's subtree around it; returns the smallest greater element.
  Record *treeIn(Record *record) {
    Record *successor = &end_;
    Record **slot = &root_;
    while (*slot && (*slot)->index.hash >= record->index.hash) {
      if (record->name < (*slot)->name) {
        successor = *slot;
        slot = &(*slot)->index.left;
      } else {
        slot = &(*slot)->index.right;
      }
    }
    Record *rest = *slot;
    Record **smaller = &record->index.left;
    Record **greater = &record->index.right;
    while (rest) {
      if (rest->name < record->name) {
        *smaller = rest;
        smaller = &rest->index.right;
        rest = rest->index.right;
      } else {
        successor = rest;
        *greater = rest;
        greater = &rest->index.left;
        rest = rest->index.left;
      }
    }
    *smaller = nullptr;
    *greater = nullptr;
    *slot = record;
    return successor;
  }

  // Takes `element` out of the tree, joining its two subtrees in its place.
  void treeOut(Record *element) {
    Record **slot = &root_;
    while (*slot != element) {
      slot = element->name < (*slot)->name ? &(*slot)->index.left : &(*slot)->index.right;
    }
    Record *smaller = element->index.left;
    Record *greater = element->index.right;
    while (smaller && greater) {
      if (smaller->index.hash >= greater->index.hash) {
        *slot = smaller;
        slot = &smaller->index.right;
        smaller = smaller->index.right;
      } else {
        *slot = greater;
        slot = &greater->index.left;
        greater = greater->index.left;
      }
    }
    *slot = smaller ? smaller : greater;
  }

  void linkIn(Record *linked, Record *position) {
    linked->prev = position->prev;
    linked->next = position;
    position->prev->next = linked;
    position->prev = linked;
    lastHit_ = linked;
    ++count_;
  }

  void dropKept() {
    while (kept_) {
      Record *record = kept_;
      kept_ = record->next;
      delete record;
    }
    keptCount_ = 0;
  }

  bool contains(const Record *record) const {
    for (const Record *at = end_.next; at != &end_; at = at->next) {
      if (at == record) {
        return true;
      }
    }
    return false;
  }

  bool inBucket(const Record *record) const {
    if (buckets_.empty()) {
      return false;
    }
    for (const Record *at = buckets_[record->index.hash & (buckets_.size() - 1)].first; at;
         at = at->index.sameBucket) {
      if (at == record) {
        return true;
      }
    }
    return false;
  }

  // Whether the subtree at `node` walks in order from `expected` on (which it advances)
  // with no rank above `rank`.
  static bool treeInOrder(const Record *node, const Record *&expected, std::uint32_t rank) {
    if (!node) {
      return true;
    }
    if (node->index.hash > rank || !treeInOrder(node->index.left, expected, node->index.hash) ||
        node != expected) {
      return false;
    }
    expected = expected->next;
    return treeInOrder(node->index.right, expected, node->index.hash);
  }

  Record end_;
  std::int32_t count_ = 0;
  Record *lastHit_ = nullptr;
  Record *root_ = nullptr;
  bool indexed_ = false;
  // A chain of the hash index: its first record, and that record's hash.
  struct Bucket {
    Record *first = nullptr;
    std::uint32_t hash = 0;
  };
  std::vector<Bucket> buckets_; // empty, or a power of two of chains
  Record *kept_ = nullptr;      // records kept for reuse, chained through `next`
  std::int32_t keptCount_ = 0;
};

} // namespace morvex::runtime

#endif
