// What a store of the profile must do beyond the file itself. A display whose files live in memory (the web
// page's, whose settings folder the browser keeps) makes each written file durable before the write counts
// as done; elsewhere the file system is durable and nothing is set.
#pragma once

#include <string>

namespace w16 {

// `keep(path, error)` makes the file at `path`, just written, durable: false, with the reason in `error`,
// when it cannot. Null: nothing to do.
using StoreKeeper = bool (*)(const std::string& path, std::string* error);
void SetStoreKeeper(StoreKeeper keep);

// Calls the keeper set, if any, after a write of `path` has gone through.
bool KeepStore(const std::string& path, std::string* error);

}  // namespace w16
