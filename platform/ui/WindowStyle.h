#pragma once

#include <QFontMetrics>
#include <QProxyStyle>

#include <array>
#include <vector>

class QStyleOptionButton;
class QStyleOptionGroupBox;
class QStyleOptionMenuItem;

namespace pelmora::platform {

// The desktop's style with every override this program makes to it: a push
// button's caption gets a line's height, taken from the style's margins where
// a short button would leave it less; the keyboard focus is drawn so it can
// be seen: the menu bar's current item filled with the highlight while the
// keyboard moves through the menu bar or its menu is open, the current entry
// of a list at 3:1 or more against the list's background; and the edges of
// buttons, frames, text boxes, combo boxes and lists stand out 3:1 or more
// from the window, wherever the look is not the native Windows style's. The
// focus ring around the focused control (FocusRing) is drawn here as its
// focus frame, under every style, at 3:1 or more against the window and the
// edges. Each colour is worked out once for each palette, each short
// caption's letters once for each caption, and the parts of each frame once
// for each size and title.
class WindowStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // Over the given style; the application's default style when none is given.
    explicit WindowStyle(QStyle* base = nullptr);

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    struct Colours {
        std::array<QRgb, 3> key; // the palette's window, text and highlight
        QColor edge;
        QColor ring;
    };

    struct Ink {
        QString text;
        QFontMetrics metrics;
        QRect bounds;
    };

    // What a frame's part is placed by, and where it goes.
    struct FramePart {
        const QWidget* widget;
        SubControl part;
        QRect rect;
        QString title;
        QFontMetrics metrics;
        int alignment;
        int features;
        int lineWidth;
        int midLineWidth;
        int subControls;
        int state;
        Qt::LayoutDirection direction;
        QRect placed;
    };

    const Colours& colours(const QPalette& palette) const;
    QRect inkOf(const QStyleOptionButton& label) const;
    QRect framePart(const QStyleOptionGroupBox& frame, SubControl part,
                    const QWidget* widget) const;
    void drawHighlightedMenuBarItem(const QStyleOptionMenuItem& item, QPainter* painter,
                                    const QWidget* widget) const;

    bool ownEdges_;
    bool fusionFrames_;
    // Palettes are few: one for each colour group of the application's.
    mutable std::vector<Colours> colours_;
    mutable std::vector<Ink> inks_;
    mutable std::vector<FramePart> frameParts_;
};

// Sets the application's style, before the first window: WindowStyle over the
// platform's own, but over Fusion under a dark palette where the platform's
// own is the native Windows one, which draws the system's light theme
// whatever the palette.
void useWindowStyle();

} // namespace pelmora::platform
