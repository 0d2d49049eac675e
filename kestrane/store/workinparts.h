#pragma once

#include <functional>

// Runs work(0) to work(count - 1) on the calling thread and on the free
// threads of the global pool, and returns once every part is done. Parts are
// taken in turn, so a pool with no free thread leaves them all to the caller.
void RunInParts(int count, const std::function<void(int)> &work);
