// Driving the tester from outside: its buttons, its open-file dialog and its probe log.
#pragma once

#include "driver.h"

#include <initializer_list>

namespace tester_driving {

inline constexpr DWORD firstStartMs = 60000; // a new Wine prefix takes its time on the first start
inline constexpr DWORD windowMs = 15000;
inline constexpr DWORD callMs = 30000; // play pre-renders its whole ring before it returns
inline constexpr int openId = 1000, playId = 1001, stopId = 1002;
// The open-file dialog's file name box and its file type list.
inline constexpr int fileNameComboId = 0x47C, fileNameEditId = 0x480, fileTypeId = 0x470;

inline std::string controlText(HWND control) {
    char text[1024] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_NORMAL, 5000, &length);
    return text;
}

inline HWND fileNameBox(HWND chooser) {
    if (HWND edit = GetDlgItem(chooser, fileNameEditId)) return edit;
    return GetDlgItem(chooser, fileNameComboId);
}

struct Tester {
    Program program;
    HWND dialog = nullptr;
    std::string log;
    std::vector<std::string> expectedLog;

    DWORD processId() const { return program.process.dwProcessId; }

    // Presses "Open" and returns the open-file dialog it brings up.
    HWND pressOpen() {
        postCommand(dialog, openId);
        HWND chooser = waitForWindow(processId(), "#32770", nullptr, dialog, windowMs);
        expect(chooser != nullptr, "\"Open\" brings up the open-file dialog, owned by the tester");
        return chooser;
    }

    void choose(HWND chooser, const std::string& path) {
        HWND box = fileNameBox(chooser);
        if (!expect(box != nullptr, "the open-file dialog has a file name box"))
            return describeChildren(chooser);
        SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_NORMAL,
                            5000, nullptr);
        postCommand(chooser, IDOK);
        expect(waitUntilGone(chooser, windowMs), "the open-file dialog takes " + fileNameOf(path));
    }

    HWND errorBox(DWORD timeoutMs) {
        return waitForWindow(processId(), "#32770", "Error", dialog, timeoutMs);
    }

    void press(int id, const char* name) {
        expect(sendCommand(dialog, id, callMs), std::string("\"") + name + "\" is handled");
    }

    // Appends to the expected log and compares; without a probe log there is nothing to read.
    void expectLog(std::initializer_list<const char*> added, const std::string& what) {
        if (log.empty()) return;
        for (const char* line : added)
            expectedLog.push_back(line);
        const auto actual = waitForLog(log, expectedLog.size(), windowMs);
        expect(actual == expectedLog,
               what + ": log " + joined(actual) +
                   (actual == expectedLog ? "" : ", expected " + joined(expectedLog)));
    }
};

} // namespace tester_driving
