/*
 * Serves assistive technology a line edit's text, caret, selection and edits straight from the
 * widget, keeping no copy. A property set on the box marks it, and the factory builds this
 * interface for marked boxes, leaving the others to Qt. The marking function installs the factory,
 * sets the property and then drops an interface Qt had already cached, in that order, so that the
 * next query reaches the factory.
 */
#include "LineEditAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace pelmora::platform {

namespace {

// The key of the dynamic property by which a box opts in; it is set on the box and read by the
// factory.
const char wholeRunsProperty[] = "pelmoraReportsWholeTextRuns";

class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* lineEdit)
        : QAccessibleWidget(lineEdit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The text interfaces are found only through this cast, so each one the class inherits
        // needs its branch here.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        // The value is read live from the box; name, description and the other kinds stay with the
        // base class.
        if (kind == QAccessible::Value)
            return lineEdit()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            lineEdit()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        result.editable = true;
        result.readOnly = lineEdit()->isReadOnly();
        result.selectableText = true;
        return result;
    }

    // The text interface.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = -1;
        // A line edit has at most one selection, index 0; for another index, or with nothing
        // selected, both offsets stay -1.
        if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
            return;
        *startOffset = lineEdit()->selectionStart();
        *endOffset = lineEdit()->selectionEnd();
    }

    int selectionCount() const override { return lineEdit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            lineEdit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The box takes a length where the interface gives an end offset: 1 to 4 becomes three
        // characters from 1.
        if (selectionIndex == 0)
            lineEdit()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return lineEdit()->cursorPosition(); }
    void setCursorPosition(int position) override { lineEdit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return QString();
        // The end offset is exclusive: 1 to 3 of "wrong" gives "ro".
        return lineEdit()->text().mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return int(lineEdit()->text().size()); }

    // Measured from the caret, which stands where the box has scrolled its text.
    QRect characterRect(int offset) const override
    {
        const QString all = lineEdit()->text();
        // The offset just past the last character has no character, so it gets an empty rectangle,
        // as does all of an empty box.
        if (offset < 0 || offset >= all.size())
            return QRect();
        const QFontMetrics metrics(lineEdit()->font());
        const QRect caret = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretAt = lineEdit()->cursorPosition();
        const int from = std::min(caretAt, offset);
        const int to = std::max(caretAt, offset);
        // The width of the text between caret and character is the distance to move. With the
        // caret at 5 and offset 2, characters 2 to 4 are measured and the result lies that far
        // left of the caret; at the caret itself the shift is 0.
        const int shift = metrics.horizontalAdvance(all.mid(from, to - from));
        const int x = caret.center().x() + (offset < caretAt ? -shift : shift);
        const QRect local(x, caret.top(), metrics.horizontalAdvance(all.mid(offset, 1)),
                          caret.height());
        // The rectangle was built in the box's coordinates, while the interface reports screen
        // coordinates.
        return QRect(lineEdit()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Each caret move scrolls the box to the caret. The start comes last, so it is in view
        // even when the substring is wider than the box, and the caret stays there.
        lineEdit()->setCursorPosition(endIndex);
        lineEdit()->setCursorPosition(startIndex);
    }

    // The box has no attributes of its own: one run from its start to its end.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // The run is the same whichever offset is asked for: "wrong" gives 0 to 5 each time.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override
    {
        // Removes by length, end exclusive: 1 to 3 of "wrong" leaves "wng".
        lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        lineEdit()->setText(lineEdit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* lineEdit() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* lineEditInterface(const QString& className, QObject* object)
{
    // Null passes the object on to Qt's other factories. The class name is checked before the cast
    // below, which relies on it.
    if (className != QLatin1String("QLineEdit") || !object->property(wholeRunsProperty).toBool())
        return nullptr;
    return new LineEditAccessible(static_cast<QLineEdit*>(object));
}

} // namespace

void reportWholeTextRuns(QLineEdit* lineEdit)
{
    // A function-local static, so repeated calls install the factory once; the comma gives the
    // void call a value to initialise it with.
    [[maybe_unused]] static const bool factoryInstalled =
        (QAccessible::installFactory(lineEditInterface), true);
    // Must precede the query below, which may itself call the factory.
    lineEdit->setProperty(wholeRunsProperty, true);
    // Qt may already hold its own interface for the box; drop it so that the
    // next query comes from the factory above.
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(lineEdit);
    // An interface of this class is kept, so marking a box twice does no harm to it.
    if (current && !dynamic_cast<LineEditAccessible*>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

} // namespace pelmora::platform
