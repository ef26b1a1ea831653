#pragma once
// Ends the test with a failure if the code under test waits for ever, as it
// would on a named pipe opened for reading with no writer: a bound on one
// case, not a measure of its speed.
#include <csignal>
#include <cstring>
#include <unistd.h>

class HangAlarm {
public:
    // what: the failure's line, such as "the settings file was waited on".
    explicit HangAlarm(const char* what, unsigned seconds = 30)
    {
        failure() = what;
        std::signal(SIGALRM, hungUp);
        ::alarm(seconds);
    }
    ~HangAlarm() { ::alarm(0); }
    HangAlarm(const HangAlarm&) = delete;
    HangAlarm& operator=(const HangAlarm&) = delete;

private:
    static const char*& failure()
    {
        static const char* text = "";
        return text;
    }
    static void hungUp(int)
    {
        const char* text = failure();
        if (::write(STDERR_FILENO, "FAIL: ", 6) < 0 || ::write(STDERR_FILENO, text, std::strlen(text)) < 0
            || ::write(STDERR_FILENO, "\n", 1) < 0) {
        }
        ::_exit(3);
    }
};
