#pragma once

#include <QWidget>

namespace pelmora::platform {

// Makes a screen reader speak a text without moving the keyboard focus. Qt 6.4
// has no announcement call; a screen reader does speak a notification when it
// becomes showing, so this invisible widget is one: each announcement hides
// it, gives it the text as its name and shows it again (heard with Orca 43.1).
// Qt 6.8 brings QAccessibleAnnouncementEvent: built against it,
// toolkit_faults_test's announcement fails, and this is to give way to it.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);
};

} // namespace pelmora::platform
