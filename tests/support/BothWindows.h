#pragma once

#include "AboutDesign.h"
#include "AboutWindow.h"
#include "ChildWidget.h"
#include "ControlTable.h"
#include "MainWindow.h"
#include "MenuDriving.h"
#include "TestPalettes.h"
#include "TestSystem.h"
#include "WholeGlyphs.h"
#include "WindowStyle.h"

#include <QPointer>
#include <QtTest>

#include <memory>
#include <vector>

// A control of either window as its table designs it.
struct DesignedControl {
    const char* window; // the window's object name
    const pelmora::platform::ControlRow* row;
};

// Every control of both windows, in their tables' order.
inline std::vector<DesignedControl> designedControls()
{
    std::vector<DesignedControl> controls;
    for (const pelmora::platform::ControlRow& row : pelmora::app::controlTable)
        controls.push_back({pelmora::app::mainWindowName, &row});
    for (const pelmora::platform::ControlRow& row : pelmora::about::aboutControlTable)
        controls.push_back({pelmora::about::aboutWindowName, &row});
    return controls;
}

// A test's rows: each palette with each control of both windows that
// `wanted` takes, as the columns "scheme", "window" and "name".
template <typename Wanted> void addPaletteControlRows(Wanted wanted)
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark, Scheme::HighContrast})
        for (const DesignedControl& control : designedControls())
            if (wanted(control))
                QTest::addRow("%s %s %s", schemeName(scheme), control.window, control.row->name)
                    << int(scheme) << control.window << control.row->name;
}

// The main window with the About window opened from its menu, as a person
// sees both.
class BothWindows {
public:
    BothWindows()
    {
        // As the program does at start, for the palette in effect now.
        pelmora::platform::keepGlyphsWhole();
        pelmora::platform::useWindowStyle();
        form_ = std::make_unique<pelmora::app::MainWindow>(system_.parts());
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get()))
            qFatal("the main window did not show");
        clickMenuBarItem(form_.get(), QString::fromUtf8(pelmora::app::aboutItem.caption));
        about_ = form_->findChild<pelmora::about::AboutWindow*>();
        if (!about_ || !QTest::qWaitForWindowExposed(about_))
            qFatal("the About window did not open");
    }

    pelmora::app::MainWindow* form() const { return form_.get(); }
    pelmora::about::AboutWindow* about() const { return about_; }

    // The main window or the About window, by its name.
    QWidget* window(const QString& name) const
    {
        return name == QLatin1String(pelmora::about::aboutWindowName)
                   ? static_cast<QWidget*>(about_)
                   : static_cast<QWidget*>(form_.get());
    }

private:
    TestSystem system_;
    std::unique_ptr<pelmora::app::MainWindow> form_;
    QPointer<pelmora::about::AboutWindow> about_;
};
