/*
 * Shows the launcher's start window, painted by hand with three flat buttons on top. The
 * constructor builds and connects the buttons; a click then starts the installer from folder_,
 * opens the web page through the replaceable OpenWebPage, or closes the window.
 */
#include "install/ui/startulaform.h"

#include "foundation/shellopen.h"
#include "foundation/useralerts.h"
#include "install/launcher.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace kastro::install {

// The extern declaration in the header gives this constant external linkage; a const pointer would
// otherwise be local to this file.
const char* const kMakerWebPage = "https://www.kastro.hr/";

TStartulaForm::TStartulaForm(std::string launcherFolder)
    : QWidget(nullptr, Qt::FramelessWindowHint), folder_(std::move(launcherFolder))
{
    setObjectName("StartulaForm");
    setWindowTitle("Kastro Install");
    setFixedSize(602, 508);
    OpenWebPage = [](const std::string& url) { ShellOpen(url); };
    const QString flat = "QPushButton { background: transparent; color: white; border: 1px solid #c0c0c0;"
                         " font-size: 14pt; } QPushButton:hover { background: rgba(255,255,255,40); }";
    struct Button {
        const char* name;
        const char* text;
        int y;
    } buttons[] = {{"KastroButton", "KASTRO", 300}, {"WebButton", "Internet stranice", 360}, {"ExitButton", "Izlaz", 420}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.text, this);
        button->setObjectName(b.name);
        button->setFlat(true);
        button->setStyleSheet(flat);
        // Centred: 201 pixels remain on either side of the 200 wide button in 602.
        button->setGeometry(201, b.y, 200, 40);
    }
    // findChild looks the buttons up by object name, so the names here must match those in the
    // table above.
    connect(findChild<QPushButton*>("KastroButton"), &QPushButton::clicked, this, &TStartulaForm::StartInstallerClick);
    // OpenWebPage is read at the click, not copied here, so a replacement set after construction
    // takes effect.
    connect(findChild<QPushButton*>("WebButton"), &QPushButton::clicked, this, [this] { OpenWebPage(kMakerWebPage); });
    connect(findChild<QPushButton*>("ExitButton"), &QPushButton::clicked, this, &QWidget::close);
    move(screen()->availableGeometry().center() - rect().center());
}

void TStartulaForm::StartInstallerClick()
{
    // An empty text means success; the window stays open either way.
    const std::string error = StartInstaller(folder_);
    if (!error.empty())
        ShowMessage(error);
}

void TStartulaForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    QLinearGradient glow(0, 0, 0, height());
    glow.setColorAt(0, QColor(20, 40, 70));
    glow.setColorAt(1, Qt::black);
    // The inset of 8 pixels leaves a black frame around the gradient.
    p.fillRect(rect().adjusted(8, 8, -8, -8), glow);
    QFont title = font();
    title.setPointSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(230, 230, 230));
    p.drawText(QRect(0, 90, width(), 90), Qt::AlignCenter, "KASTRO");
    QFont sub = font();
    sub.setPointSize(12);
    p.setFont(sub);
    p.setPen(QColor(170, 190, 210));
    p.drawText(QRect(0, 180, width(), 40), Qt::AlignCenter, "Instalacija");
}

} // namespace kastro::install
