#include "AboutWindow.h"

#include "Contrast.h"
#include "KeyValueReader.h"
#include "LineWidget.h"
#include "QtMessageDialog.h"
#include "SysInfoLauncher.h"
#include "Twips.h"
#include "WorkAreaFit.h"

#include <BuildInfo.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pelmora::about {

using platform::twipsPoint;
using platform::twipsRect;

namespace {

QString applicationTitle()
{
    return QString::fromUtf8(build::applicationTitle);
}

// The black text and the grey-over-white etched rule were drawn for a light
// window. Where black would not stand out from the window (a dark palette),
// the palette's own text and shade colours take their place.
bool drawnForThisPalette(const QPalette& palette)
{
    return platform::contrastRatio(Qt::black, palette.color(QPalette::Window)) >=
           platform::readableContrast;
}

QLabel* label(const char* name, const QString& text, QRect geometry, bool black, QWidget* parent)
{
    auto* created = new QLabel(text, parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setGeometry(geometry);
    created->setWordWrap(true);
    created->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (black && drawnForThisPalette(parent->palette())) {
        QPalette palette = created->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        created->setPalette(palette);
    }
    return created;
}

QPushButton* button(const char* name, const QString& caption, QRect geometry, QWidget* parent)
{
    auto* created = new QPushButton(caption, parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setGeometry(geometry);
    return created;
}

} // namespace

AboutWindow::AboutWindow(SystemParts parts, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    const QScreen* screen = owner ? owner->screen() : QWidget::screen();
    move(screen->geometry().topLeft() + twipsPoint(2340, 1935));
    const QSize natural(platform::fontScaledPixels(5730), platform::fontScaledPixels(3555));
    auto* fit = new platform::WorkAreaFit(this, natural, natural);
    auto* clientArea = new QVBoxLayout(this);
    clientArea->setContentsMargins(QMargins());
    clientArea->addWidget(fit->scrollArea());
    QWidget* client = fit->content();

    cmdOK_ = button("cmdOK", QStringLiteral("OK"), twipsRect(4245, 2625, 1260, 345), client);
    cmdOK_->setDefault(true);
    cmdSysInfo_ = button("cmdSysInfo", QStringLiteral("&System Info..."),
                         twipsRect(4260, 3075, 1245, 345), client);
    // Two lines, grey over white, make one etched rule.
    const bool lightWindow = drawnForThisPalette(palette());
    auto* shadow = new platform::LineWidget(
        twipsPoint(90, 2445), twipsPoint(5654, 2445), 1,
        lightWindow ? QColor(0x80, 0x80, 0x80) : palette().color(QPalette::Dark), client);
    shadow->setObjectName(QStringLiteral("Line1"));
    label("lblDescription",
          QStringLiteral("i made this to help beginners understand listbox and comboboxes if you "
                         "have any comment you can mail me ") +
              QString::fromUtf8(build::contactAddress) +
              QStringLiteral(" i will reply i made this program on 3-04-2002 15 min work ;)"),
          twipsRect(1050, 1125, 3885, 1170), true, client);
    lblTitle_ = label("lblTitle", QString(), twipsRect(1050, 240, 3885, 480), true, client);
    auto* highlight = new platform::LineWidget(
        twipsPoint(105, 2460), twipsPoint(5654, 2460), 2,
        lightWindow ? QColor(0xFF, 0xFF, 0xFF) : palette().color(QPalette::Light), client);
    highlight->setObjectName(QStringLiteral("Line1"));
    lblVersion_ = label("lblVersion", QString(), twipsRect(1050, 780, 3885, 225), false, client);
    label("lblDisclaimer", QStringLiteral("Warning: use it on your own risk"),
          twipsRect(255, 2625, 3870, 825), true, client);

    setTabOrder(cmdOK_, cmdSysInfo_);
    cmdOK_->setFocus();

    reader_ = std::make_unique<sysinfo::KeyValueReader>(parts.registry);
    messages_ = std::make_unique<platform::QtMessageDialog>(this, applicationTitle());
    launcher_ = std::make_unique<sysinfo::SysInfoLauncher>(*reader_, parts.files, parts.starter,
                                                           *messages_);

    load();
    connectControls();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::load()
{
    setWindowTitle(QStringLiteral("About ") + applicationTitle());
    lblVersion_->setText(QStringLiteral("Version %1.%2.%3")
                             .arg(build::versionMajor)
                             .arg(build::versionMinor)
                             .arg(build::versionRevision));
    lblTitle_->setText(applicationTitle());
    // A screen reader reads out a dialog's name and then the labels of three
    // words or more, which the title and the version are not; so the name
    // carries them, ahead of the description and the disclaimer.
    setAccessibleName(windowTitle() + QStringLiteral(", ") + lblVersion_->text());
}

void AboutWindow::connectControls()
{
    connect(cmdOK_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSysInfo_, &QPushButton::clicked, this, [this] { launcher_->StartSysInfo(); });
}

} // namespace pelmora::about
