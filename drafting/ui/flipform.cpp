/*
 * Implements the mirror tool's option panel as a small frameless window kept above the others. One
 * set of controls is created once, and the two Show methods size and show or hide them for the
 * axis choice or for the mirror across a line, then both end in Place. The tool gets the panel
 * through the factory set by InstallFlipPanel and afterwards works through the IFlipPanel
 * interface, reading the choices and writing the message and point labels.
 */
#include "drafting/ui/flipform.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace kastro {

namespace {

// Each number takes at least four characters with one decimal, so 2.5 and 10 for P1 give "P1: X:
// 2.5 Y:10.0".
QString PointText(const char* name, float x, float y)
{
    return QString::asprintf("%s: X:%4.1f Y:%4.1f", name, double(x), double(y));
}

} // namespace

// The window has no Qt parent, so the unique_ptr is its sole owner. The controls hang below it as
// Qt children and are deleted with it, which is why their plain pointers need no clean-up.
TFlipForm::TFlipForm() : fForm(std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool))
{
    fForm->setObjectName("FlipForm");
    fForm->setStyleSheet("#FlipForm { background: white; }");
    fForm->setFixedHeight(62);
    fPanel = new QFrame(fForm.get());
    fPanel->setObjectName("fPanel");
    fPanel->setFrameShape(QFrame::NoFrame);
    RadioGroup1 = new QGroupBox(fPanel);
    RadioGroup1->setObjectName("RadioGroup1");
    auto* row = new QHBoxLayout(RadioGroup1);
    row->setContentsMargins(4, 2, 4, 2);
    const char* names[3] = {"Minimum", "Centar", "Maximum"};
    for (int i = 0; i < 3; ++i) {
        fItems[i] = new QRadioButton(names[i], RadioGroup1);
        fItems[i]->setObjectName(QString("RadioItem%1").arg(i));
        row->addWidget(fItems[i]);
    }
    // The middle item is preselected, so ItemIndex returns 1 until another choice is made.
    fItems[1]->setChecked(true);
    fNapraviKopiju = new QCheckBox("Napravi kopiju", fPanel);
    fNapraviKopiju->setObjectName("fNapraviKopiju");
    flabMessage = new QLabel(fPanel);
    flabMessage->setObjectName("flabMessage");
    fLabFirstPoint = new QLabel(fPanel);
    fLabFirstPoint->setObjectName("fLabFirstPoint");
    fLabSecPoint = new QLabel(fPanel);
    fLabSecPoint->setObjectName("fLabSecPoint");
}

// Defined here because the header only forward declares QWidget, and the unique_ptr needs the
// complete type to delete it.
TFlipForm::~TFlipForm() = default;

// x is the right edge of the panel, so the width must be known first: x = 800 with width 300 puts
// the left edge at 500.
void TFlipForm::Place(int x, int y, int width)
{
    fForm->setFixedWidth(width);
    fPanel->setGeometry(0, 0, width, fForm->height());
    fForm->move(x - width, y);
    fForm->show();
}

void TFlipForm::ShowVHFlipForm(int x, int y)
{
    // The three buttons at their preferred widths plus 30 pixels for margins and spacing.
    int width = 30;
    for (QRadioButton* item : fItems)
        width += item->sizeHint().width();
    RadioGroup1->setVisible(true);
    RadioGroup1->setGeometry(0, 0, width, 40);
    fNapraviKopiju->setGeometry(10, 42, width - 20, 18);
    flabMessage->hide();
    fLabFirstPoint->hide();
    fLabSecPoint->hide();
    Place(x, y, width);
}

void TFlipForm::ShowLINEFlipForm(int x, int y)
{
    int width = 30;
    for (QRadioButton* item : fItems)
        width += item->sizeHint().width();
    // At least 300 pixels keep room for the point labels, which take the right 130. Buttons of 210
    // in total give 240, then 270, which is raised to 300.
    width = std::max(width + 30, 300);
    RadioGroup1->setVisible(false);
    RadioGroup1->setGeometry(0, 0, width, 10);
    fNapraviKopiju->setGeometry(10, 10, 150, 18);
    flabMessage->setGeometry(10, 62 - 20, width - 150, 20);
    fLabFirstPoint->setGeometry(width - 130, 10, 130, 15);
    fLabSecPoint->setGeometry(width - 130, 25, 130, 15);
    flabMessage->show();
    fLabFirstPoint->show();
    fLabSecPoint->show();
    Place(x, y, width);
}

// The result is the position in fItems, from 0 for minimum to 2 for maximum, or -1 if no button is
// checked.
int TFlipForm::ItemIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (fItems[i]->isChecked())
            return i;
    return -1;
}

void TFlipForm::SetItemIndex(int index)
{
    // An index outside 0 to 2 is ignored and the choice stays. Checking one button unchecks the
    // others, since radio buttons with the same parent exclude each other.
    if (index >= 0 && index < 3)
        fItems[index]->setChecked(true);
}

bool TFlipForm::NapraviKopiju() const
{
    return fNapraviKopiju->isChecked();
}

void TFlipForm::SetMessage(const std::string& text)
{
    flabMessage->setText(QString::fromStdString(text));
}

// Returns the labels to the state before the first pick. The axis choice and the copy switch are
// kept.
void TFlipForm::ResteMessages()
{
    fLabFirstPoint->clear();
    fLabSecPoint->clear();
    SetMessage("Odaberi putanju");
}

void TFlipForm::SetFirstPoint(float x, float y)
{
    fLabFirstPoint->setText(PointText("P1", x, y));
}

void TFlipForm::SetSecondPoint(float x, float y)
{
    fLabSecPoint->setText(PointText("P2", x, y));
}

void InstallFlipPanel()
{
    // Each call builds a new panel that is already visible when returned. The caller owns it, and
    // the window disappears when that pointer is destroyed.
    FlipPanelFactory() = [](bool line, int x, int y) -> std::unique_ptr<IFlipPanel> {
        auto form = std::make_unique<TFlipForm>();
        if (line)
            form->ShowLINEFlipForm(x, y);
        else
            form->ShowVHFlipForm(x, y);
        return form;
    };
}

} // namespace kastro
