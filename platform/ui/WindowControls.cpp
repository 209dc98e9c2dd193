#include "WindowControls.h"

#include "Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pelmora::platform {

namespace {

QLineEdit* textBox(const QString& text, QWidget* parent)
{
    auto* lineEdit = new QLineEdit(text, parent);
    // An empty box reports its first caret position only as it first takes
    // the focus, just before the focus itself, and Orca then moves to it
    // without naming it; reported now, that first focus is spoken like any.
    // Heard with Qt 6.4.2 and Orca 43.1, and only on the accessibility bus:
    // screen_reader_e2e names the first box Tab reaches.
    if (text.isEmpty())
        lineEdit->setCursorPosition(0);
    return lineEdit;
}

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* pushButton = new QPushButton(caption, parent);
    // Enter and Return press the focused button, as Space does. Where a window
    // has no default button, Enter anywhere else stays unhandled.
    pushButton->setAutoDefault(true);
    // Opaque in the window's own colour: a press repaints the button at once,
    // and the frame behind it would be repainted too, its caption laid out
    // afresh each time.
    pushButton->setBackgroundRole(QPalette::Window);
    pushButton->setAutoFillBackground(true);
    return pushButton;
}

QLabel* label(const QString& caption, QWidget* parent)
{
    auto* text = new QLabel(caption, parent);
    text->setWordWrap(true);
    return text;
}

QComboBox* comboBox(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // Editable from the start, so that its edit part follows it in the focus
    // chain. Its starting text is set once its entries are in.
    combo->setEditable(true);
    return combo;
}

QListView* listBox(QWidget* parent)
{
    auto* list = new QListView(parent);
    // One row high: a horizontal scroll bar would cover it, so a long entry is
    // cut at the right edge instead.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    return list;
}

WindowControls::Control createControl(const ControlRow& row, QWidget* parent)
{
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case ControlKind::Frame:
        return new QGroupBox(caption, parent);
    case ControlKind::TextBox:
        return textBox(caption, parent);
    case ControlKind::Button:
        return button(caption, parent);
    case ControlKind::Label:
        return label(caption, parent);
    case ControlKind::ComboBox:
        return comboBox(parent);
    case ControlKind::ListBox:
        return listBox(parent);
    }
    throw std::invalid_argument("no such kind of control");
}

QWidget* asWidget(const WindowControls::Control& control)
{
    return std::visit([](auto* widget) -> QWidget* { return widget; }, control);
}

bool takesFocus(ControlKind kind)
{
    return kind != ControlKind::Frame && kind != ControlKind::Label;
}

} // namespace

WindowControls::WindowControls(std::span<const ControlRow> table, QWidget* client)
    : table_(table)
{
    controls_.reserve(table.size());
    for (const ControlRow& row : table) {
        QWidget* parent = row.frame ? widget(row.frame) : client;
        const Control& made = controls_.emplace_back(createControl(row, parent));
        QWidget* control = asWidget(made);
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
    }
}

QWidget* WindowControls::widget(const char* name) const
{
    return asWidget(control(name));
}

const ControlRow& WindowControls::row(const char* name) const
{
    return table_[index(name)];
}

std::size_t WindowControls::index(const char* name) const
{
    const auto row = std::ranges::find_if(table_, [name](const ControlRow& candidate) {
        return std::strcmp(candidate.name, name) == 0;
    });
    const auto index = static_cast<std::size_t>(row - table_.begin());
    if (index >= controls_.size())
        throw std::out_of_range(std::string("no control ") + name);
    return index;
}

const WindowControls::Control& WindowControls::control(const char* name) const
{
    return controls_[index(name)];
}

std::vector<QWidget*> WindowControls::focusable() const
{
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (takesFocus(table_[i].kind))
            rows.push_back(i);
    }
    std::ranges::sort(rows, {}, [this](std::size_t i) { return table_[i].tabIndex; });
    std::vector<QWidget*> widgets;
    for (const std::size_t i : rows)
        widgets.push_back(asWidget(controls_[i]));
    return widgets;
}

void WindowControls::orderTabsAndFocusFirst() const
{
    const std::vector<QWidget*> inTabOrder = focusable();
    for (std::size_t i = 0; i + 1 < inTabOrder.size(); ++i)
        QWidget::setTabOrder(inTabOrder[i], inTabOrder[i + 1]);
    inTabOrder.front()->setFocus();
}

QFrame* makeLine(const LineRow& row, QColor colour, QWidget* client)
{
    auto* line = new QFrame(client);
    line->setObjectName(QString::fromLatin1(row.name));
    line->setFrameShape(row.fromY == row.toY ? QFrame::HLine : QFrame::VLine);
    line->setLineWidth(row.pixels);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, colour);
    line->setPalette(palette);
    // It takes no input, so clicks fall through to what lies beneath.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The width grows right and down from the given points, so the whole
    // width lies inside the box spanned by the two points.
    const QRect span(twipsPoint(row.fromX, row.fromY), twipsPoint(row.toX, row.toY));
    line->setGeometry(span.normalized().adjusted(0, 0, row.pixels - 1, row.pixels - 1));
    return line;
}

} // namespace pelmora::platform
