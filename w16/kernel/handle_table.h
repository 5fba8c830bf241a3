// A table of objects addressed by 16-bit handles, as the platform hands them out. Each table owns its own
// range of handle values (handle_ranges.h), so a handle of one kind never names an object of another, and a freed slot
// is reused only after every other free slot, so a stale handle fails for as long as possible.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "w16/kernel/handle_ranges.h"

namespace w16 {

template <typename T>
class HandleTable {
public:
    // Handles are first + slot index; `first` must be nonzero so that 0 stays the null handle.
    HandleTable(uint16_t first, uint16_t capacity) : first_(first), capacity_(capacity) {}
    explicit HandleTable(handles::Range range) : HandleTable(range.first, range.count) {}

    // Stores the object and answers its handle, or 0 when the table is full.
    uint16_t Add(std::unique_ptr<T> object) {
        uint16_t slot;
        if (freeCount_ > 0) {
            slot = free_[freeHead_];
            freeHead_ = (freeHead_ + 1) % capacity_;
            --freeCount_;
        } else if (slots_.size() < capacity_) {
            slot = static_cast<uint16_t>(slots_.size());
            slots_.emplace_back();
        } else {
            return 0;
        }
        slots_[slot] = std::move(object);
        ++count_;
        return static_cast<uint16_t>(first_ + slot);
    }

    // The object of a live handle, or null for 0, a stale handle or one from another table.
    T* Find(uint16_t handle) const {
        if (handle < first_) return nullptr;
        const unsigned slot = handle - first_;
        if (slot >= slots_.size()) return nullptr;
        return slots_[slot].get();
    }

    // Removes the object and answers it; null when the handle is not live.
    std::unique_ptr<T> Remove(uint16_t handle) {
        if (!Find(handle)) return nullptr;
        const uint16_t slot = static_cast<uint16_t>(handle - first_);
        std::unique_ptr<T> object = std::move(slots_[slot]);
        // The free slots form a ring as long as the table, so freeing and reusing never allocates.
        if (free_.empty()) free_.resize(capacity_);
        free_[(freeHead_ + freeCount_) % capacity_] = slot;
        ++freeCount_;
        --count_;
        return object;
    }

    size_t Count() const { return count_; }

    // Calls fn(handle, object) for every live object, in handle order.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]) fn(static_cast<uint16_t>(first_ + i), *slots_[i]);
    }

private:
    uint16_t first_;
    uint16_t capacity_;
    std::vector<std::unique_ptr<T>> slots_;
    std::vector<uint16_t> free_;  // a ring of freeCount_ slots starting at freeHead_
    size_t freeHead_ = 0;
    size_t freeCount_ = 0;
    size_t count_ = 0;
};

}  // namespace w16
