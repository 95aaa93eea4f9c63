/* A Windows console program for the tests: reports the console's output code
   page and the attribute of text written next, in one write, so that a test
   can run it before and after the program in the same console. */
#include <stdio.h>
#include <windows.h>

int main(void) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    char report[80];
    DWORD written;
    int length;
    if (!GetConsoleScreenBufferInfo(output, &info)) {
        return 1;
    }
    length = snprintf(report, sizeof report, "console: code page %u, attribute 0x%02X\r\n",
                      GetConsoleOutputCP(), (unsigned)info.wAttributes);
    return WriteFile(output, report, (DWORD)length, &written, NULL) ? 0 : 1;
}
