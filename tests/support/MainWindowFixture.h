#pragma once

#include "ChildWidget.h"
#include "MainWindow.h"
#include "SideDesign.h"
#include "TestSystem.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

#include <memory>

// The main window over a registry without keys, shown and active afresh for
// each test function, with its controls by name.
class MainWindowFixture {
protected:
    // For a test's init(): a failure there skips the test function.
    void openMainWindow()
    {
        form_ = std::make_unique<pelmora::app::MainWindow>(system_.parts());
        form_->show();
        // Under Wayland the compositor activates the window some time after
        // it shows, and Qt has no way to wait for that by itself.
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QTRY_VERIFY(form_->isActiveWindow() && QApplication::focusWidget());
    }

    void closeMainWindow() { form_.reset(); }

    template <typename Widget = QWidget> Widget* find(const QString& name) const
    {
        return childWidget<Widget>(*form_, name);
    }

    template <typename Widget = QWidget> Widget* find(const char* name) const
    {
        return find<Widget>(QString::fromLatin1(name));
    }

    QComboBox* combo() const { return find<QComboBox>(pelmora::app::comboSideDesign.list); }
    QAbstractItemView* lijst() const
    {
        return find<QAbstractItemView>(pelmora::app::listSideDesign.list);
    }

    // A click on an entry of lijst, as a person makes it.
    void clickListEntry(int row) const
    {
        QAbstractItemView* list = lijst();
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    TestSystem system_;
    std::unique_ptr<pelmora::app::MainWindow> form_;
};
