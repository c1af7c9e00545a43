/*
 * Lets the user change antialiasing and vertical sync of a running context buffer through a small
 * property tree. SetContextBuffer builds the rows from the buffer's state, and the tree's
 * callbacks pass a change to the buffer, to the context defaults and, if it exists, to WConfig.
 * One shared window is reused by ShowGraphicSetup and deletes itself on closing. CloseWith ties it
 * to an owner, so the buffer pointer is dropped when that owner is destroyed.
 */
#include "editor/ui/graphicsetupform.h"

#include "editor/ui/cvirtualpropertytree.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "render/contextbuffer.h"
#include "render/glcontext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kastro {

namespace {

// Stored in Ftag, which is how the change handlers recognise a row.
enum TGraphicRow { grAntialias, grVsync, grDepth };
constexpr const char* kCategory = "Postavke grafike";
// The chosen text goes through std::stoi, so entries must begin with a number.
const std::vector<std::string> kDepthChoices = {"16", "24", "32"};

std::unique_ptr<TPropertyDataBase> GraphicRow(TGraphicRow tag, const std::string& caption, TDataType type,
                                              const std::vector<std::string>& choices)
{
    auto row = std::make_unique<TPropertyDataBase>();
    row->Ftag = tag;
    row->FpropertyName = TranslateText(caption);
    row->FCategory = TranslateText(kCategory);
    row->FDataType = type;
    row->SetOwnPicklist(true);
    row->PickList()->SetLines(choices);
    return row;
}

} // namespace

// Returns a reference to the pointer itself, so that ShowGraphicSetup can fill it and the
// destructor can clear it.
TGraphicSetupForm*& GraphicSetupForm()
{
    static TGraphicSetupForm* form = nullptr;
    return form;
}

void ShowGraphicSetup(TContextBuffer* buffer, QObject* owner)
{
    if (!buffer)
        return;
    TGraphicSetupForm*& form = GraphicSetupForm();
    if (!form) {
        form = new TGraphicSetupForm;
        // Closing deletes the window, and its destructor resets the shared pointer; the next call
        // then builds a new one instead of using a dead one.
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    form->SetContextBuffer(buffer);
    form->CloseWith(owner);
    form->show();
    form->raise();
}

TGraphicSetupForm::TGraphicSetupForm(QWidget* parent)
    : QWidget(parent, Qt::Tool), VTS(new TCVirtualPropertyTree), BottomPanel(new QWidget), btnOK(new QPushButton("OK"))
{
    setObjectName("GraphicSetupForm");
    setWindowTitle("Postavke grafike");
    VTS->setObjectName("VTS");
    BottomPanel->setObjectName("BottomPanel");
    btnOK->setObjectName("btnOK");
    auto* column = new QVBoxLayout(this);
    column->addWidget(VTS, 1);
    auto* bottom = new QHBoxLayout(BottomPanel);
    bottom->addStretch();
    bottom->addWidget(btnOK);
    column->addWidget(BottomPanel);
    connect(btnOK, &QPushButton::clicked, this, &QWidget::close);
    VTS->OnCheckClick = [this](TCVirtualPropertyTree&, TPropertyDataBase& row) { CheckChanged(row); };
    VTS->OnComboChange = [this](TCVirtualPropertyTree&, TPropertyDataBase& row) { ListChanged(row); };
    VTS->SetCaptionRatio(0.5f);
    resize(460, 160);
    TranslateForm(this, "GraphicSetupForm");
}

TGraphicSetupForm::~TGraphicSetupForm()
{
    // A form that is not the shared one must leave the pointer alone.
    if (GraphicSetupForm() == this)
        GraphicSetupForm() = nullptr;
}

// Rows of the previous buffer are removed first. With no buffer the tree stays empty and the
// change handlers do nothing.
void TGraphicSetupForm::SetContextBuffer(TContextBuffer* value)
{
    fCtxBuffer = value;
    VTS->Clear();
    FpropCount = 0;
    if (!value)
        return;
    // A copy is translated, so AntiAliasingNames stays as it is. The order is kept because the
    // list index doubles as the TGLAntiAliasing value.
    std::vector<std::string> modes(AntiAliasingNames.begin(), AntiAliasingNames.end());
    for (std::string& mode : modes)
        mode = TranslateText(mode);
    auto antialias = GraphicRow(grAntialias, "Antialias", dtCombo, modes);
    antialias->FComboIndex = value->AntiAliasing();
    antialias->Fvalue = modes[std::size_t(value->AntiAliasing())];
    auto vsync = GraphicRow(grVsync, "Vertikalna sinhronizacija", dtCheck, {TranslateText("Ne"), TranslateText("Da")});
    vsync->fCheckValue = value->VSync() == vsmSync;
    // Index 0 is "Ne" and 1 is "Da", the same order CheckChanged uses.
    vsync->Fvalue = (*vsync->PickList())[vsync->fCheckValue ? 1 : 0];
    auto depth = GraphicRow(grDepth, "Depth buffer", dtCombo, kDepthChoices);
    depth->Fvalue = std::to_string(value->DepthBits());
    depth->Fvisible = false;
    VTS->Fields.push_back(std::move(antialias));
    VTS->Fields.push_back(std::move(vsync));
    VTS->Fields.push_back(std::move(depth));
    FpropCount = 3;
    VTS->RefreshFields();
    // The depth row is built but kept out of sight. Category rows are skipped before the tag is
    // compared, as the tags belong to property rows.
    for (TPropertyDataBase* row : VTS->AllRows())
        if (!VTS->IsCategory(row) && row->Ftag == grDepth)
            VTS->SetRowVisible(row, false);
}

void TGraphicSetupForm::CloseWith(QObject* owner)
{
    // Dropping the earlier link keeps the end of a former owner from closing a window that now
    // serves another.
    disconnect(ownerGone_);
    // With this form as context, the link also ends if the form goes first. The buffer is cleared
    // before closing, so no handler can reach it afterwards.
    ownerGone_ = connect(owner, &QObject::destroyed, this, [this] {
        SetContextBuffer(nullptr);
        close();
    });
}

// Zero shows the panel with the OK button; any other value hides it.
void TGraphicSetupForm::SetShowOptions(int value)
{
    fShowOptions = value;
    BottomPanel->setVisible(value == 0);
}

void TGraphicSetupForm::CheckChanged(TPropertyDataBase& row)
{
    if (!fCtxBuffer || row.Ftag != grVsync)
        return;
    row.Fvalue = (*row.PickList())[row.fCheckValue ? 1 : 0];
    fCtxBuffer->SetVSync(row.fCheckValue ? vsmSync : vsmNoSync);
    if (WConfig)
        WConfig->Vsync = row.fCheckValue;
    // The default is read back from the buffer, so later contexts start with the mode it really
    // holds.
    ContextDefaults().VSync = fCtxBuffer->VSync();
    VTS->RepaintRow(&row);
}

void TGraphicSetupForm::ListChanged(TPropertyDataBase& row)
{
    if (!fCtxBuffer)
        return;
    const StringList& choices = *row.PickList();
    // Guards both the list access and the cast to an enumeration value below.
    if (row.FComboIndex < 0 || row.FComboIndex >= choices.Count())
        return;
    if (row.Ftag == grAntialias) {
        row.Fvalue = choices[row.FComboIndex];
        fCtxBuffer->SetAntiAliasing(TGLAntiAliasing(row.FComboIndex));
        ContextDefaults().AntiAliasing = fCtxBuffer->AntiAliasing();
        if (WConfig)
            WConfig->FSAA = fCtxBuffer->AntiAliasing();
    } else if (row.Ftag == grDepth) {
        fCtxBuffer->SetDepthBits(std::stoi(choices[row.FComboIndex]));
        // An existing context reports the depth it actually has, which may differ from the one
        // requested; without a context the buffer's own value is used. The row and the defaults
        // take this reported number, not the chosen text.
        const int reported = fCtxBuffer->Context() ? fCtxBuffer->Context()->DepthBits : fCtxBuffer->DepthBits();
        ContextDefaults().DepthBits = reported;
        row.Fvalue = std::to_string(reported);
    }
    VTS->RepaintRow(&row);
}

void TGraphicSetupForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Set again on resizing so the caption column keeps half of the new width.
    VTS->SetCaptionRatio(0.5f);
}

} // namespace kastro
