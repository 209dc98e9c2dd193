#include "AboutWindow.h"

#include "AboutDesign.h"
#include "Contrast.h"
#include "FocusRing.h"
#include "KeyValueReader.h"
#include "QtMessageDialog.h"
#include "SysInfoLauncher.h"
#include "Twips.h"
#include "WindowControls.h"
#include "WorkAreaFit.h"

#include <BuildInfo.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pelmora::about {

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

// Labels hold their text from the top, as the design draws them.
void alignLabel(QLabel* label, bool black)
{
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (black && drawnForThisPalette(label->parentWidget()->palette())) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
}

} // namespace

AboutWindow::AboutWindow(SystemParts parts, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QString::fromLatin1(aboutWindowName));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    const QScreen* screen = owner ? owner->screen() : QWidget::screen();
    move(screen->geometry().topLeft() + platform::twipsPoint(aboutLeft, aboutTop));
    const QSize natural(platform::fontScaledPixels(aboutWidth),
                        platform::fontScaledPixels(aboutHeight));
    auto* fit = new platform::WorkAreaFit(this, natural, natural);
    auto* clientArea = new QVBoxLayout(this);
    clientArea->setContentsMargins(QMargins());
    clientArea->addWidget(fit->scrollArea());
    QWidget* client = fit->content();

    const platform::WindowControls controls(aboutControlTable, client);
    okButton_ = controls.get<QPushButton>(aboutNames.ok);
    okButton_->setDefault(true);
    systemInfoButton_ = controls.get<QPushButton>(aboutNames.systemInfo);
    titleLabel_ = controls.get<QLabel>(aboutNames.title);
    versionLabel_ = controls.get<QLabel>(aboutNames.version);
    auto* description = controls.get<QLabel>(aboutNames.description);
    description->setText(
        QStringLiteral("i made this to help beginners understand listbox and comboboxes if you "
                       "have any comment you can mail me ") +
        QString::fromUtf8(build::contactAddress) +
        QStringLiteral(" i will reply i made this program on 3-04-2002 15 min work ;)"));
    alignLabel(description, true);
    alignLabel(titleLabel_, true);
    alignLabel(versionLabel_, false);
    alignLabel(controls.get<QLabel>(aboutNames.disclaimer), true);
    // Two lines, grey over white, make one etched rule.
    const bool lightWindow = drawnForThisPalette(palette());
    platform::makeLine(aboutEtchedRule[0],
                       lightWindow ? QColor(0x80, 0x80, 0x80) : palette().color(QPalette::Dark),
                       client);
    platform::makeLine(aboutEtchedRule[1],
                       lightWindow ? QColor(0xFF, 0xFF, 0xFF) : palette().color(QPalette::Light),
                       client);
    controls.orderTabsAndFocusFirst();
    new platform::FocusRing(controls.focusable(), client);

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
    versionLabel_->setText(QStringLiteral("Version %1.%2.%3")
                               .arg(build::versionMajor)
                               .arg(build::versionMinor)
                               .arg(build::versionRevision));
    titleLabel_->setText(applicationTitle());
    // A screen reader reads out a dialog's name and then the labels of three
    // words or more, which the title and the version are not; so the name
    // carries them, ahead of the description and the disclaimer.
    setAccessibleName(windowTitle() + QStringLiteral(", ") + versionLabel_->text());
}

void AboutWindow::connectControls()
{
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(systemInfoButton_, &QPushButton::clicked, this, [this] { launcher_->StartSysInfo(); });
}

} // namespace pelmora::about
