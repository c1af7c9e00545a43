/*
 * Lets the user choose, for the four sides of an opening, one of three edge kinds plus a depth
 * offset. The constructor builds the radio buttons from a table and checks the kinds stored in
 * WConfig; GetPolozajRuba runs the form, reads the buttons back and writes the answers to the
 * caller and to WConfig. TSide values index the panel table, the grid cells and fKinds alike, so
 * all three must keep the enum's order. RegisterRubForm hands the dialog to OpeningServices.
 */
#include "construction/ui/rubform.h"

#include "construction/openingservices.h"
#include "construction/ui/namedwidget.h"
#include "foundation/settings.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/integeredit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kastro {
namespace {

struct TSidePanel {
    const char* panel;
    const char* caption;
    std::array<const char*, 3> buttons; // kinds 1, 2 and 3
};

// The left panel numbers its buttons the other way round.
constexpr std::array<TSidePanel, 4> kPanels{{
    {"Panel1", "gore", {"RadioButton1", "RadioButton2", "RadioButton3"}},
    {"Panel4", "dolje", {"RadioButton4", "RadioButton5", "RadioButton6"}},
    {"Panel2", "lijevo", {"RadioButton9", "RadioButton8", "RadioButton7"}},
    {"Panel3", "desno", {"RadioButton10", "RadioButton11", "RadioButton12"}},
}};

constexpr std::array<const char*, 3> kKindCaptions{"do ruba", "pola", "preko"};

// Loading in the constructor and saving in GetPolozajRuba both go through this mapping, so a side
// is read from the field it was written to. Both dereference the result unchecked, so a new side
// needs a case here.
int* SettingOf(TKastroSettings& settings, TRubForm::TSide side)
{
    switch (side) {
    case TRubForm::Top: return &settings.TopPreklop;
    case TRubForm::Bottom: return &settings.BottomPreklop;
    case TRubForm::Left: return &settings.Leftpreklop;
    case TRubForm::Right: return &settings.RightPreklop;
    }
    return nullptr;
}

} // namespace

TRubForm::TRubForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("RubForm");
    setWindowTitle("Položaj rubova");
    auto* grid = new QGridLayout(this);
    // Row and column per side, in enum order, around the depth edit in cell 1, 1.
    const std::array<std::pair<int, int>, 4> cells{{{0, 1}, {2, 1}, {1, 0}, {1, 2}}};
    for (int side = 0; side < 4; ++side) {
        auto* panel = Named(new QGroupBox(kPanels[side].caption, this), kPanels[side].panel);
        auto* column = new QVBoxLayout(panel);
        // One exclusive group per panel, so a choice on one side leaves the other sides alone.
        auto* group = new QButtonGroup(panel);
        for (int kind = 0; kind < 3; ++kind) {
            auto* button = Named(new QRadioButton(kKindCaptions[kind], panel), kPanels[side].buttons[kind]);
            group->addButton(button);
            column->addWidget(button);
            fKinds[side][kind] = button;
        }
        grid->addWidget(panel, cells[side].first, cells[side].second);
    }
    auto* depthRow = new QHBoxLayout;
    depthRow->addWidget(Named(new QLabel("dubina (Z)", this), "Label1"));
    IntegerEdit1 = Named(new TIntegerEdit(this), "IntegerEdit1");
    IntegerEdit1->SetMin(-1000);
    IntegerEdit1->SetValue(0);
    depthRow->addWidget(IntegerEdit1);
    grid->addLayout(depthRow, 1, 1);
    auto* ok = Named(new QPushButton("OK", this), "BitBtn1");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 3, 2);

    // Must run after the controls have their object names, since the translator finds them by
    // name.
    TranslateForm(this, "RubFr");
    // Without settings no kind is checked and the depth stays 0.
    if (WConfig) {
        for (TSide side : {Top, Bottom, Left, Right})
            CheckKind(side, *SettingOf(*WConfig, side));
        IntegerEdit1->SetValue(WConfig->PreklopDubina);
    }
}

// Kinds count from 1 and the buttons from 0, so kind 2 checks index 1, "pola".
void TRubForm::CheckKind(TSide side, int kind)
{
    // A kind outside 1 to 3 leaves the side without a checked button.
    if (kind >= 1 && kind <= 3)
        fKinds[side][kind - 1]->setChecked(true);
}

int TRubForm::CheckedKind(TSide side) const
{
    for (int kind = 0; kind < 3; ++kind)
        if (fKinds[side][kind]->isChecked())
            return kind + 1;
    return 0;
}

void TRubForm::GetPolozajRuba(int& Left, int& Right, int& Top, int& Bottom, int& Z)
{
    // The form outlives exec, so its controls can still be read once the window has closed.
    TRubForm form;
    form.exec();
    // The parameters hide the enumerators of the same names, hence the qualified sides.
    const std::array<std::pair<TSide, int*>, 4> order{{{TRubForm::Top, &Top},
                                                      {TRubForm::Bottom, &Bottom},
                                                      {TRubForm::Left, &Left},
                                                      {TRubForm::Right, &Right}}};
    for (const auto& [side, value] : order) {
        const int kind = form.CheckedKind(side);
        if (kind == 0)
            continue;
        *value = kind;
        if (WConfig)
            *SettingOf(*WConfig, side) = kind;
    }
    // Unlike a side, the depth has no unset state, so it is written every time.
    Z = form.IntegerEdit1->Value();
    if (WConfig)
        WConfig->PreklopDubina = Z;
}

void RegisterRubForm()
{
    OpeningServices().GetPolozajRuba = TRubForm::GetPolozajRuba;
}

} // namespace kastro
