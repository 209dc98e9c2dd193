#pragma once

#include <QProxyStyle>

namespace pelmora::platform {

// The desktop's style, with the keyboard focus drawn so it can be seen: the
// menu bar's current item while the keyboard moves through the menu bar, the
// current entry of a list at 3:1 or more against the list's background, and
// the borders of text boxes, combo boxes and lists on a dark window.
class FocusMarkStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // Over the given style; the application's default style when none is given.
    explicit FocusMarkStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

} // namespace pelmora::platform
