#pragma once
// GoogleTest's Notification uses std::mutex, which MinGW's win32 thread model lacks. This one,
// on a Win32 event, stands in for it in the Windows builds of the tests (forced include).
#ifdef _WIN32
#include <windows.h>

namespace testing::internal {

class Notification {
  public:
    Notification() : event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    void Notify() { SetEvent(event); }
    void WaitForNotification() { WaitForSingleObject(event, INFINITE); }

  private:
    HANDLE event;
};

} // namespace testing::internal
#define GTEST_HAS_NOTIFICATION_ 1
#endif
