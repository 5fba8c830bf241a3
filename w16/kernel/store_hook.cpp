/*
 * Holds one process-wide keeper; while none is set, KeepStore succeeds without doing anything.
 */
#include "w16/kernel/store_hook.h"

namespace w16 {

namespace {

StoreKeeper keeper = nullptr;

}  // namespace

void SetStoreKeeper(StoreKeeper keep) { keeper = keep; }

bool KeepStore(const std::string& path, std::string* error) { return !keeper || keeper(path, error); }

}  // namespace w16
