#pragma once

#include <QString>

namespace pelmora::app {

// Holds back Qt's messages from its construction until the end of its scope,
// which spans the start of the window system and the first window's showing.
// Qt alone decides whether a platform plugin can start; when none can, it
// gives a fatal message and would abort. Instead, this prints one line with
// Qt's reason (startFailureLine) and ends the program with exit code 1.
// Otherwise the held messages go on to the previous handler as they came.
// One at a time.
class WindowSystemStart final {
public:
    explicit WindowSystemStart(const QString& programName);
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};

} // namespace pelmora::app
