#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

// Picks an entry the way a person does: opens the drop-down with Alt+Down
// and clicks the entry.
inline void pickComboEntry(QComboBox* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = box->model()->index(box->findText(text), 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTRY_VERIFY(!view->isVisible());
}
