/*
 * Edits the placement of one marker directly: the controls write to the marker and then call the
 * change event, so there is no separate step that applies the changes. SetSideRenderingObject
 * comes first; until then the panel is disabled and the handlers return without effect. Refresh
 * reads the marker back into the controls, ShowPressed only into the toggled buttons. The marker
 * is held by a bare pointer, so it has to be replaced or set to null here before it is destroyed.
 */
#include "editor/ui/sidedobjectedit.h"

#include "foundation/numtext.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/xyzobject.h"
#include "joints/kastro3dmodel.h"
#include "model/kastropositionobj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

namespace kastro {

namespace {

// Cuts off the padding that the width in the format adds: 18.5 with "%6.2f" is printed with a
// leading space and comes out as "18.50".
QString Formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString(text).trimmed();
}

// Null for a marker of another type and also for a null marker, since dynamic_cast passes null
// through; callers need no check of their own.
TKastro3DModel* ModelOf(TSideRenderingObject* marker)
{
    auto* wrapper = dynamic_cast<TSidedKastro3DModel*>(marker);
    return wrapper ? wrapper->GetKastro3DModel() : nullptr;
}

} // namespace

TSidedObjectEdit::TSidedObjectEdit(QWidget* parent) : QWidget(parent)
{
    setObjectName("SidedObjectEdit");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(Panel1);

    auto* offsets = new QGridLayout();
    const char* names[3][3] = {{"xedit", "X", "#c00000"}, {"yedit", "Y", "#008000"}, {"zedit", "Z", "#0000c0"}};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(names[i][1], this);
        caption->setStyleSheet(QString("color: %1; font-weight: bold;").arg(names[i][2]));
        Offsets[std::size_t(i)] = new QLineEdit(this);
        Offsets[std::size_t(i)]->setObjectName(names[i][0]);
        offsets->addWidget(caption, i, 0);
        offsets->addWidget(Offsets[std::size_t(i)], i, 1);
        // textEdited is raised by typing and not by setText. It comes with every keystroke, so the
        // marker follows while the number is still half written.
        connect(Offsets[std::size_t(i)], &QLineEdit::textEdited, this, [this, i] { OffsetEdited(i); });
    }
    layout->addLayout(offsets);

    const auto bar = [this, layout](const char* name) {
        auto* toolbar = new QToolBar(this);
        toolbar->setObjectName(name);
        layout->addWidget(toolbar);
        return toolbar;
    };
    const auto button = [this](QToolBar* toolbar, const QString& name, const QString& text, int tag) {
        auto* b = new QToolButton(toolbar);
        b->setObjectName(name);
        b->setText(text);
        b->setProperty("Tag", tag);
        toolbar->addWidget(b);
        return b;
    };
    cbUseSides = new QCheckBox("Koristi stranice", this);
    cbUseSides->setObjectName("cbUseSides");
    layout->addWidget(cbUseSides);
    connect(cbUseSides, &QCheckBox::clicked, this, [this] { UseSidesClicked(); });
    OriginToolBar = bar("OriginToolBar");
    for (int i = 0; i < 6; ++i) {
        // The object names count on from 8 here and from 15 for the corners: side 2 is
        // ToolButton10, corner 2 is ToolButton17.
        SideButtons[std::size_t(i)] = button(OriginToolBar, QString("ToolButton%1").arg(8 + i), i ? QString::number(i) : " 0 ", i);
        SideButtons[std::size_t(i)]->setCheckable(true);
        connect(SideButtons[std::size_t(i)], &QToolButton::clicked, this, [this, i] { SideClicked(i); });
    }
    coskoviToolBar = bar("coskoviToolBar");
    for (int i = 0; i < 8; ++i) {
        CornerButtons[std::size_t(i)] = button(coskoviToolBar, QString("ToolButton%1").arg(15 + i), i ? QString::number(i) : " 0 ", i);
        CornerButtons[std::size_t(i)]->setCheckable(true);
        // Corners share the handler of the sides, so their numbers 0 to 7 reach the marker through
        // the same setter.
        connect(CornerButtons[std::size_t(i)], &QToolButton::clicked, this, [this, i] { SideClicked(i); });
    }
    QToolBar* dirBar = bar("DirBar");
    const char* dirs[6] = {"X+", "X-", "Y+", "Y-", "Z+", "Z-"};
    for (int i = 0; i < 6; ++i) {
        DirButtons[std::size_t(i)] = button(dirBar, QString("tbDir%1").arg(i), dirs[i], i);
        DirButtons[std::size_t(i)]->setCheckable(true);
        connect(DirButtons[std::size_t(i)], &QToolButton::clicked, this, [this, i] { DirClicked(i); });
    }
    const float steps[3] = {90, -90, 180};
    QToolBar* rollBar = bar("ToolBar2");
    rollBar->addWidget(new QLabel("Z ", rollBar));
    QToolBar* turnBar = bar("ToolBar3");
    turnBar->addWidget(new QLabel("Y ", turnBar));
    for (int i = 0; i < 3; ++i) {
        const QString text = QString::number(steps[i]);
        RollButtons[std::size_t(i)] = button(rollBar, QString("tbRoll%1").arg(i), text, i);
        TurnButtons[std::size_t(i)] = button(turnBar, QString("tbTurn%1").arg(i), text, i);
        // The step is captured by value because the array is local to the constructor and gone by
        // the time a button is clicked.
        connect(RollButtons[std::size_t(i)], &QToolButton::clicked, this, [this, s = steps[i]] { AngleClicked(true, s); });
        connect(TurnButtons[std::size_t(i)], &QToolButton::clicked, this, [this, s = steps[i]] { AngleClicked(false, s); });
    }
    lbRoll = new QLabel("0", rollBar);
    lbRoll->setObjectName("lbRoll");
    rollBar->addWidget(lbRoll);
    lbTurn = new QLabel("0", turnBar);
    lbTurn->setObjectName("lbTurn");
    for (QLabel* angle : {lbRoll, lbTurn})
        angle->setMinimumWidth(32);
    turnBar->addWidget(lbTurn);
    QToolBar* mirrorBar = bar("ToolBar5");
    for (int i = 0; i < 3; ++i) {
        MirrorButtons[std::size_t(i)] = button(mirrorBar, QString("tbMirror%1").arg(i), QString("Mirror %1").arg(QChar('X' + i)), i);
        connect(MirrorButtons[std::size_t(i)], &QToolButton::clicked, this, [this, i] { MirrorClicked(i); });
    }
    cbUseDrill = new QCheckBox(QString::fromUtf8("Koristi bušenje modela"), this);
    cbUseDrill->setObjectName("cbUseDrill");
    // Stays hidden until Refresh runs for a marker that has a model.
    cbUseDrill->hide();
    connect(cbUseDrill, &QCheckBox::clicked, this, [this](bool on) {
        if (auto* wrapper = dynamic_cast<TSidedKastro3DModel*>(fSideRenderingObject); wrapper && fHaveDrill) {
            wrapper->SetDrillActive(on);
            Changed();
        }
    });
    layout->addWidget(cbUseDrill);
    layout->addStretch(1);
    TranslateForm(this, "SOBED");
    setEnabled(false);
}

// Null is allowed and disables the panel. The old numbers then stay in the controls, because
// Refresh returns before reading a marker, while the caption is cleared.
void TSidedObjectEdit::SetSideRenderingObject(TSideRenderingObject* marker)
{
    fSideRenderingObject = marker;
    fOriginProc = nullptr;
    // The callback keeps a bare pointer to the present parent, so a marker that moves to another
    // parent has to be set here again.
    if (marker)
        if (auto* parent = dynamic_cast<TKastroPositionObj*>(marker->Parent()))
            fOriginProc = [parent](int index) { return parent->GetPointPosition(index); };
    fHaveDrill = ModelOf(marker) != nullptr;
    // The unchecked cast holds because ModelOf has just found this very type behind the pointer.
    if (fHaveDrill)
        cbUseDrill->setChecked(static_cast<TSidedKastro3DModel*>(marker)->DrillActive());
    setEnabled(marker);
    Refresh();
    Panel1->setText(marker ? QString::fromStdString(marker->Name()) : QString());
}

void TSidedObjectEdit::Refresh()
{
    cbUseDrill->setVisible(fHaveDrill);
    if (!fSideRenderingObject)
        return;
    TSideRenderingObject& m = *fSideRenderingObject;
    cbUseSides->setChecked(m.UsePlanes());
    // While this is set OffsetEdited ignores the fields, so the rounded texts are not written back
    // to the marker.
    fShowing = true;
    // Offsets are shown a thousandfold with two decimals: 0.0184567 reads 18.46, and the marker
    // keeps the finer value until that field is edited.
    const Vec3f offset = m.ChildOffset().Vektor();
    for (int i = 0; i < 3; ++i)
        Offsets[std::size_t(i)]->setText(Formatted("%6.2f", double(offset[i]) * 1000));
    fShowing = false;
    lbRoll->setText(Formatted("%3.0f", m.RollAngleValue()));
    lbTurn->setText(Formatted("%3.0f", m.TurnAngleValue()));
    OriginToolBar->setVisible(m.UsePlanes());
    coskoviToolBar->setVisible(!m.UsePlanes());
    ShowPressed();
}

// A click toggles a checkable button by itself, so clicking the active one again would release it.
// Setting every button from the marker leaves only the matching number pressed. Needs a marker;
// the callers check for it.
void TSidedObjectEdit::ShowPressed()
{
    const TSideRenderingObject& m = *fSideRenderingObject;
    for (int i = 0; i < 6; ++i) {
        DirButtons[std::size_t(i)]->setChecked(i == m.DrillDirAsInt());
        SideButtons[std::size_t(i)]->setChecked(i == m.Side());
    }
    for (int i = 0; i < 8; ++i)
        CornerButtons[std::size_t(i)]->setChecked(i == m.OriginPoint());
}

void TSidedObjectEdit::Changed()
{
    if (fOnchange)
        fOnchange(*this);
}

void TSidedObjectEdit::OffsetEdited(int axis)
{
    if (!fSideRenderingObject || fShowing)
        return;
    double value = 0;
    // A decimal comma is accepted: "12,5" is read as 12.5 and stored as 0.0125. Text that cannot
    // be read as a number, such as a lone minus sign, counts as 0.
    if (!TextToFloat(Offsets[std::size_t(axis)]->text().replace(',', '.').toStdString(), value))
        value = 0;
    // Only the edited axis is replaced in a copy of the vector, so the other two keep their full
    // precision instead of the rounded numbers on screen.
    Vec3f offset = fSideRenderingObject->ChildOffset().Vektor();
    offset[axis] = float(value / 1000);
    fSideRenderingObject->ChildOffset().SetVektor(offset);
    Changed();
}

void TSidedObjectEdit::SideClicked(int tag)
{
    if (!fSideRenderingObject)
        return;
    fSideRenderingObject->SetSide(tag);
    // Runs after the new side is set and uses the parent's point positions; a marker whose parent
    // is no TKastroPositionObj skips it.
    if (fOriginProc)
        fSideRenderingObject->UpdateOrigin(fOriginProc);
    ShowPressed();
    Changed();
}

void TSidedObjectEdit::DirClicked(int tag)
{
    if (!fSideRenderingObject)
        return;
    // The tag counts X+, X-, Y+, Y-, Z+, Z- from 0, so 3 means Y-; ShowPressed compares the
    // marker's direction with the same numbers.
    fSideRenderingObject->SetDrillDirAsInt(tag);
    ShowPressed();
    Changed();
}

void TSidedObjectEdit::AngleClicked(bool roll, float by)
{
    if (!fSideRenderingObject)
        return;
    if (roll) {
        fSideRenderingObject->RollBy(by);
        // Read back from the marker rather than added up here, so the label shows the value the
        // marker really holds after the step.
        lbRoll->setText(Formatted("%3.0f", fSideRenderingObject->RollAngleValue()));
    } else {
        fSideRenderingObject->TurnBy(by);
        lbTurn->setText(Formatted("%3.0f", fSideRenderingObject->TurnAngleValue()));
    }
    Changed();
}

void TSidedObjectEdit::MirrorClicked(int axis)
{
    // Only a fitting's model can be mirrored.
    TKastro3DModel* model = ModelOf(fSideRenderingObject);
    if (!model)
        return;
    model->setIsMirror(axis, !model->getIsMirror(axis));
    Changed();
}

void TSidedObjectEdit::UseSidesClicked()
{
    if (!fSideRenderingObject)
        return;
    // The check box has already changed when the click arrives, so its state is the new one.
    // Refresh is not run here, which is why the two button rows are swapped by hand.
    OriginToolBar->setVisible(cbUseSides->isChecked());
    coskoviToolBar->setVisible(!cbUseSides->isChecked());
    fSideRenderingObject->SetUsePlanes(cbUseSides->isChecked());
    ShowPressed();
    Changed();
}

} // namespace kastro
