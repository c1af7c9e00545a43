/*
 * Shows and edits one anchor mask, six bits for six sides, over all the selected boards and
 * elements. A refresh goes from the selection through `Anchored` and `Consistent` to the boxes: it
 * disables them for a selection that doesn't fit together, otherwise sets each from its bit across
 * the objects. In the other direction a clicked box changes one bit and a preset replaces the
 * whole mask, and both then refresh the window. `fUpdating` keeps box events raised during a
 * refresh from writing to the objects.
 */
#include "editor/ui/anchoreditform.h"

#include "foundation/ui/formtranslator.h"
#include "model/daska.h"
#include "model/element.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {

TAnchorEditForm* AnchorEditForm = nullptr;

namespace {

struct TAnchorPreset {
    const char* name;
    TCAnchorset mask;
};
// Each mask is 63, all six bits, less one side: 47 is 63 - 16, so `Pod` leaves bit 4 (`cbTop`)
// clear, and 62 is 63 - 1, so `Bok desno` leaves bit 0 (`cbleft`) clear.
constexpr TAnchorPreset AnchorPresets[6] = {{"Pod", 47},        {"Strop", 61}, {"Bok lijevo", 55},
                                            {"Bok desno", 62}, {"Fronta", 31}, {"Ledja", 59}};

bool IsAnchoredKind(const TKastroObject* object)
{
    return dynamic_cast<const Tdaska*>(object) || dynamic_cast<const TElement*>(object);
}

} // namespace

TAnchorEditForm::TAnchorEditForm(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("AnchorEditForm");
    setWindowTitle("Sidra");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    const struct {
        const char* name;
        const char* caption;
        const char* colour;
        int row, column;
    } boxes[6] = {{"cbleft", "Lijevo", "#c00000", 1, 0},  {"cbBottom", "Dolje", "#008000", 2, 1},
                  {"cbFront", "Naprijed", "#0000c0", 2, 2}, {"cbRight", "Desno", "#c00000", 1, 2},
                  {"cbTop", "Gore", "#008000", 0, 1},       {"cbBack", "Otraga", "#0000c0", 0, 0}};
    // The index is at once the row of the table, the bit in the mask and the place in `Boxes`, so
    // the table must stay in bit order.
    for (int bit = 0; bit < 6; ++bit) {
        auto* box = new QCheckBox(boxes[bit].caption, this);
        box->setObjectName(boxes[bit].name);
        box->setProperty("Tag", bit);
        box->setStyleSheet(QString("color: %1;").arg(boxes[bit].colour));
        grid->addWidget(box, boxes[bit].row, boxes[bit].column);
        connect(box, &QCheckBox::clicked, this, [this, bit] { BoxClicked(bit); });
        Boxes[std::size_t(bit)] = box;
    }
    layout->addLayout(grid);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    for (const TAnchorPreset& preset : AnchorPresets)
        ComboBox1->addItem(preset.name);
    ComboBox1->setCurrentIndex(-1);
    // This signal comes from a user's choice, not from `setCurrentIndex`, so setting the list from
    // code applies no preset.
    connect(ComboBox1, &QComboBox::textActivated, this, [this](const QString& text) { PresetChosen(text); });
    layout->addWidget(ComboBox1);
    TranslateForm(this, "ANCH");
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

TAnchorEditForm::~TAnchorEditForm()
{
    // The observable holds a pointer to this window, so it has to be told before the window goes;
    // it must therefore still exist at this point.
    if (fObservable)
        fObservable->UnRegisterObserver(this);
    if (AnchorEditForm == this)
        AnchorEditForm = nullptr;
}

void TAnchorEditForm::SetSelectList(const std::vector<TKastroObject*>* list)
{
    // Only the pointer is kept, so later changes to the selection are seen at the next refresh,
    // and the list must outlive its use here.
    fSelList = list;
    UpdateForm();
}

void TAnchorEditForm::SetObservable(IObservable* observable)
{
    fObservable = observable;
    if (observable)
        observable->RegisterObserver(this);
}

void TAnchorEditForm::ObservbleNotify(const void*, TobserverData&, Toperatoins)
{
    UpdateForm();
}

// Builds a new vector on each call, so the loops that set anchors don't walk the selection's own
// list while the objects change.
std::vector<TKastroObject*> TAnchorEditForm::Anchored() const
{
    std::vector<TKastroObject*> objects;
    if (fSelList)
        std::copy_if(fSelList->begin(), fSelList->end(), std::back_inserter(objects), IsAnchoredKind);
    return objects;
}

// True for boards that all share one `Smjer`, or for elements alone. The first object decides
// which test applies: a board followed by an element fails, as does an empty selection.
bool TAnchorEditForm::Consistent() const
{
    const std::vector<TKastroObject*> objects = Anchored();
    if (objects.empty())
        return false;
    const auto* first = dynamic_cast<const Tdaska*>(objects.front());
    if (!first)
        return std::none_of(objects.begin(), objects.end(),
                            [](const TKastroObject* o) { return dynamic_cast<const Tdaska*>(o); });
    return std::all_of(objects.begin(), objects.end(), [first](const TKastroObject* o) {
        const auto* board = dynamic_cast<const Tdaska*>(o);
        return board && board->Smjer() == first->Smjer();
    });
}

void TAnchorEditForm::UpdateForm()
{
    // While hidden, the window keeps its old box states until a refresh that comes after it is
    // shown.
    if (!isVisible())
        return;
    // Box events are ignored while the boxes are set, however the refresh ends.
    struct TResetOnExit {
        bool& flag;
        ~TResetOnExit() { flag = false; }
    } reset{fUpdating};
    fUpdating = true;
    const bool consistent = Consistent();
    for (QCheckBox* box : Boxes)
        box->setEnabled(consistent);
    ComboBox1->setEnabled(consistent);
    if (!consistent)
        return;
    const std::vector<TKastroObject*> objects = Anchored();
    for (int bit = 0; bit < 6; ++bit) {
        const TCAnchorset mask = TCAnchorset(1u << bit);
        const auto has = [mask](const TKastroObject* o) { return (o->Anchorset() & mask) != 0; };
        const bool all = std::all_of(objects.begin(), objects.end(), has);
        const bool none = std::none_of(objects.begin(), objects.end(), has);
        QCheckBox* box = Boxes[std::size_t(bit)];
        // With the bit set in two of three objects, both `all` and `none` are false and the box
        // turns grey. The third state is switched off again once the objects agree, so a click
        // then only goes between checked and clear.
        box->setTristate(!all && !none);
        box->setCheckState(all ? Qt::Checked : none ? Qt::Unchecked : Qt::PartiallyChecked);
    }
}

void TAnchorEditForm::BoxClicked(int bit)
{
    if (fUpdating)
        return;
    QCheckBox* box = Boxes[std::size_t(bit)];
    // A click takes a grey box to checked, so a side that some objects have is given to all of
    // them; the next click removes it from all.
    const bool on = box->checkState() != Qt::Unchecked;
    const TCAnchorset mask = TCAnchorset(1u << bit);
    // Only the clicked bit changes and each object keeps its other sides: clearing bit 2 (mask 4)
    // turns 63 into 59.
    for (TKastroObject* object : Anchored())
        object->SetAnchorset(on ? object->Anchorset() | mask : object->Anchorset() & TCAnchorset(~mask));
    UpdateForm();
}

void TAnchorEditForm::PresetChosen(const QString& text)
{
    // A typed text that names no preset changes nothing.
    const auto preset = std::find_if(std::begin(AnchorPresets), std::end(AnchorPresets),
                                     [&text](const TAnchorPreset& p) { return text == p.name; });
    if (preset == std::end(AnchorPresets))
        return;
    for (TKastroObject* object : Anchored())
        object->SetAnchorset(preset->mask);
    UpdateForm();
}

} // namespace kastro
