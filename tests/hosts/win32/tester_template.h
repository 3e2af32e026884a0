// The tester's dialog as it must be: resource 106, English (United States), an extended template.
#pragma once

#include <windows.h>

inline constexpr WORD testerDialogId = 106;
inline constexpr WORD testerLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
// The static_assert checks that this number is exactly the listed style flags.
inline constexpr DWORD testerStyle = 0x90CA08C4;
static_assert(testerStyle == (WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                              DS_CENTER | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK));
inline constexpr short testerWidth = 210;
inline constexpr short testerHeight = 61;
inline constexpr const wchar_t* testerCaption = L"Tarvolin Tester";
inline constexpr WORD testerFontPoints = 8;
inline constexpr const wchar_t* testerFont = L"MS Sans Serif";

// One entry of the dialog's control list, read by both the byte comparison and the live button
// check.
struct ControlTemplate {
    DWORD id;
    WORD classAtom; // 0x80 button, 0x82 static
    const wchar_t* text;
    short x, y, width, height;
    DWORD style;
    DWORD extendedStyle;
};

inline constexpr DWORD pushButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Ids 1000 to 1002 match openId, playId and stopId; the static has id 0xFFFFFFFF, which
// checkDialog skips.
inline constexpr ControlTemplate testerControls[] = {
    {1000, 0x80, L"Open", 5, 17, 61, 15, pushButtonStyle, WS_EX_STATICEDGE},
    {1001, 0x80, L"Play", 73, 17, 60, 15, pushButtonStyle, WS_EX_STATICEDGE},
    {1002, 0x80, L"Stop", 141, 17, 59, 15, pushButtonStyle, WS_EX_STATICEDGE},
    {0xFFFFFFFF, 0x82, L"Coded by Obren", 9, 43, 92, 11,
     WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_GROUP | SS_LEFT, 0},
};
