/*
 * Gives chosen combo boxes an accessible interface whose value is the current text, while the name
 * stays the one set on the widget. keepAccessibleName marks a box with a dynamic property, and the
 * factory it installs builds the interface for marked boxes alone, returning null for others. The
 * mark must be set before the next query, because the factory reads it then.
 */
#include "ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace pelmora::platform {

namespace {

const char namedProperty[] = "pelmoraKeepsAccessibleName";

// Children as Qt's own combo box interface has them: the drop-down list, then
// the edit part.
class NamedComboBoxAccessible final : public QAccessibleWidget {
public:
    explicit NamedComboBoxAccessible(QComboBox* comboBox)
        : QAccessibleWidget(comboBox, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // Only the value is answered here; the name and the other texts come from
        // QAccessibleWidget, which does not look at the edit text.
        if (kind == QAccessible::Value)
            return comboBox()->currentText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        result.editable = comboBox()->isEditable();
        result.expandable = true;
        result.expanded = comboBox()->view()->isVisible();
        return result;
    }

    // The edit part exists only while the box is editable; child() must agree with this count.
    int childCount() const override { return comboBox()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(comboBox()->view());
        if (index == 1 && comboBox()->lineEdit())
            return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* candidate) const override
    {
        for (int index = 0; index < childCount(); ++index) {
            // Comparing pointers works because Qt caches one interface per object, so repeated
            // queries return the same one.
            if (child(index) == candidate)
                return index;
        }
        return -1;
    }

    QAccessibleInterface* focusChild() const override
    {
        return comboBox()->lineEdit() ? child(1) : nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        // Both actions toggle the list: either one closes it when open and opens it when closed.
        if (actionName != showMenuAction() && actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
        } else if (comboBox()->view()->isVisible()) {
            comboBox()->hidePopup();
        } else {
            comboBox()->showPopup();
        }
    }

private:
    QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* namedComboBoxInterface(const QString& className, QObject* object)
{
    // Qt asks again with each base class name, so a marked subclass of QComboBox gets here too.
    if (className != QLatin1String("QComboBox") || !object->property(namedProperty).toBool())
        return nullptr;
    return new NamedComboBoxAccessible(static_cast<QComboBox*>(object));
}

} // namespace

void keepAccessibleName(QComboBox* comboBox)
{
    [[maybe_unused]] static const bool factoryInstalled =
        (QAccessible::installFactory(namedComboBoxInterface), true);
    comboBox->setProperty(namedProperty, true);
    // Qt may already hold its own interface for the box; drop it so that the
    // next query comes from the factory above.
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(comboBox);
    // A box marked a second time already has this interface, which the cast leaves in place.
    if (current && !dynamic_cast<NamedComboBoxAccessible*>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

} // namespace pelmora::platform
