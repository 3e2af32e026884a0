// Resource and control ids of the tester dialog, shared by the .rc script and the code.
#pragma once

#define IDD_TESTER 106
#define IDC_OPEN 1000
#define IDC_PLAY 1001
#define IDC_STOP 1002
