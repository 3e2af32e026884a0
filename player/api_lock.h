#pragma once
// Every entry point holds this lock: calls from several threads are served one at a time. A spin
// lock over an atomic flag, since MinGW's win32 thread model has no std::mutex.
#include <atomic>

namespace tarvolin::player {

class ApiLock {
  public:
    ApiLock();
    ~ApiLock();
    ApiLock(const ApiLock&) = delete;
    ApiLock& operator=(const ApiLock&) = delete;
};

} // namespace tarvolin::player
