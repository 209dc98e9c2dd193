#pragma once

#include "ControlRow.h"

#include <QColor>

#include <span>
#include <utility>
#include <variant>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QWidget;

namespace pelmora::platform {

// A window's controls, made from its table into its client area, each as the
// Qt class its kind names.
class WindowControls {
public:
    using Control =
        std::variant<QGroupBox*, QLineEdit*, QPushButton*, QLabel*, QComboBox*, QListView*>;

    WindowControls(std::span<const ControlRow> table, QWidget* client);

    // The control of that row; a name missing from the table, or of another
    // kind than asked, is a fault of the window's code and throws.
    template <typename Widget> Widget* get(const char* name) const
    {
        return std::get<Widget*>(control(name));
    }
    QWidget* widget(const char* name) const;
    const ControlRow& row(const char* name) const;

    // The controls that take the focus, in the order of their tab positions.
    std::vector<QWidget*> focusable() const;

    // Tab moves through them in that order; the first one holds the focus.
    void orderTabsAndFocusFirst() const;

private:
    std::size_t index(const char* name) const;
    const Control& control(const char* name) const;

    std::span<const ControlRow> table_;
    std::vector<Control> controls_; // one for each row, in the table's order
};

// A line of the given row and colour in the client area.
QFrame* makeLine(const LineRow& row, QColor colour, QWidget* client);

} // namespace pelmora::platform
