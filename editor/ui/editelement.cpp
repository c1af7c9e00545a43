// The element editor window's life: creation, showing, opening on an element,
// accepting, closing (cancel writes the copy back) and the end of the window.

#include "editor/ui/editelement.h"

#include "construction/carcass/elementfactory.h"
#include "editor/editedelement.h"
#include "editor/editorview.h"
#include "editor/ui/cijenaform.h"
#include "editor/ui/editorhooks.h"
#include "editor/ui/elementeditbasicform.h"
#include "editor/ui/form11.h"
#include "editor/ui/varextraeditform.h"
#include "foundation/folders.h"
#include "foundation/nametables.h"
#include "foundation/observer.h"
#include "foundation/settings.h"
#include "foundation/tinteger.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/hints.h"
#include "foundation/ui/windowclosing.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/recalcqueue.h"
#include "model/scenedrawswitches.h"
#include "model/selection.h"
#include "render/glhelpers.h"
#include "render/glscreensqurerenderer.h"
#include "render/ui/glpanel12.h"
#include "scene/camerasetups.h"
#include "scene/mouse3d.h"
#include "scene/ui/simpleglscene.h"
#include "scene/viewactions.h"
#include "model/activeproject.h"
#include "model/mainwindowservices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace kastro {

namespace {

// A Windows colour value (0x00BBGGRR).
QColor WindowsColour(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void FillKindBox(QComboBox* box)
{
    box->clear();
    for (int i = 0; i < ElementIdKinds.Count(); ++i) {
        const auto* kind = std::any_cast<Tinteger>(&ElementIdKinds.Object(i));
        box->addItem(QString::fromStdString(ElementIdKinds[i]), kind ? kind->value : 0);
    }
}

} // namespace

Teditelement::Teditelement(QWidget* parent) : QDialog(parent)
{
    BuildWindow();
    ToolbarSetup();
    ButtonGlyphs();
    BuildCncPreviewCommands();
    // 1. The collision display follows its setting; image 0 of the state images marks hidden nodes.
    fOuterCollisionView = ElementCollisionView();
    ShowCollisionMarks(WConfig && WConfig->ShowCollisionBox);
    // 2. The price buttons only where prices are shown.
    const bool prices = !WConfig || WConfig->ShowElementCijena;
    SpeedButton7->setVisible(prices);
    SpeedButton6->setVisible(prices);
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { TForm6::EditCijena(eedit); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { TForm6::EditCijena(esel); });
    // 3. The 3D scene of the panel.
    loading = true;
    Freestyle = true;
    btnFreestyle->setChecked(true);
    SetupEditorView();
    // 4.
    fprinting = fprintSelection = false;
    Panel2->setFixedWidth(WConfig ? WConfig->EditorSidePanelWidth : 200);
    PrihvatiIzmjenu = false;
    MyElmList.clear();
    GLPanel121->SetBackgroundColor(WindowsColour(WConfig ? WConfig->EditorBckgClr : 8421504));
    ShowBoundingBox = WConfig && WConfig->BoundingBox;
    ToolButton41->setChecked(ShowBoundingBox);
    // 5.
    StatusPanels[0]->setText("CTRL + P, N, B, T = pogledi");
    // 6.
    MHint = std::make_unique<TmojHint>(GLPanel121);
    ExitOk = false;
    GLPanel121->setToolTipDuration(-1);
    GLPanel121->SelDist = 5;
    if (const auto& arrange = MainWindowServices().ArrangeMaterialsWindow)
        arrange(1);
    // 7.
    efo = DrawFilled;
    eto = DrawTextures;
    ESTO = SceneDrawSwitches().DrawLineMode;
    AddMoveUndo = false;
    // 8. No larger than the screen: the window is fitted to the screen it opens on when it shows.
    fKlikFormula = false;
    // 9. Display lists shared with the program's context; the ruler off with its font.
    GLPanel121->ShareGl = true;
    TRuler& ruler = GLPanel121->Ruler();
    ruler.SetFontBitmap(SystemFolder + "font256x256m1.tga");
    ruler.RulerEnabled = false;
    ruler.SetRulerHeight(0.05f);
    ruler.MouseMark = mmRuler;
    ruler.SetFontEnabled(true);
    // 10.
    selekcija = std::make_unique<Tselection>();
    InstallEditorContext();
    EOriginal = nullptr;
    EKopija = std::make_unique<TElement>();
    for (const auto& hide : {MainWindowServices().HideAlignTool, MainWindowServices().HideMaterialsWindow})
        if (hide)
            hide();
    GLPanel121->show();
    // 11. The docked formula editor switches formula-pick mode.
    fFormulaForm = new TForm11(Panel3);
    fFormulaForm->setObjectName("FormulaForm");
    Panel3->layout()->addWidget(fFormulaForm);
    fFormulaForm->hide();
    fFormulaForm->JaviParentu = [this](bool on, TKastroObject* object) { JaviParentu(on, object); };
    fFormulaForm->BeforeChange = [this] { AddUndoStep(); };
    // 12. The editor's own undo list.
    const bool undoOff = WConfig && WConfig->DisableUndo;
    UndoSystem = std::make_unique<TUndo>(!undoOff);
    UndoSystem->Javi = [this](int count) { ToolButton11->setEnabled(count > 0); };
    // 13.
    ToolButton14->setEnabled(true);
    ToolButton34->setEnabled(true);
    GLPanel121->OnGlMouseHit = nullptr;
    // 14.
    PageControl1->setCurrentIndex(0);
    // 15.
    TranslateForm(this, "Edit");
    // 16. The types of TipDaske.dat after the fixed ones; the element kinds in both kind boxes.
    for (int i = 0; i < BoardTypeList.Count(); ++i)
        tipd->addItem(QString::fromStdString(BoardTypeList[i]));
    if (ElementIdKinds.Count() > 0) {
        FillKindBox(EVrstaCombo);
        FillKindBox(DVrstaCombo);
    }
    // 17. The edge-banding panel at the right of the board panel.
    if (const auto& makePanel = ElementEditorHooks().NewEdgeBandPanel) {
        fKantiranjeEdit = makePanel(dbox, [this] { AddUndoStep(); }, [this] { Redraw(); });
        // Under the first label and field, so the label column keeps the labels' width.
        if (fKantiranjeEdit) {
            auto* grid = static_cast<QGridLayout*>(dbox->layout());
            grid->addWidget(fKantiranjeEdit, grid->rowCount(), 0, 1, 2, Qt::AlignLeft);
        }
    }
    // 18.
    ToolButton11->setVisible(!undoOff);
    // 19. mainVariableForm and ElementEditForm are made on first use.

    connect(ToolButton19, &QToolButton::toggled, this, [this](bool on) {
        SceneDrawSwitches().DrawEdges = on;
        first = true;
        Redraw();
    });
    connect(ToolButton41, &QToolButton::clicked, this, [this] {
        ShowBoundingBox = !ShowBoundingBox;
        if (WConfig)
            WConfig->BoundingBox = ShowBoundingBox;
        ToolButton41->setChecked(ShowBoundingBox);
        Redraw();
    });
    connect(cbXYZkordinate, &QComboBox::activated, this, [this](int row) { ApplyAxisState(row); });
    connect(btnCollision, &QToolButton::clicked, this, [this] { CollisionClicked(); });
    connect(btnShowSelectionBox, &QToolButton::clicked, this, [this] { Redraw(); });
    connect(ToolButton15, &QToolButton::clicked, this, [this] { BackgroundColourClicked(); });
    connect(ToolButton84, &QToolButton::clicked, this, [this] { LightClicked(); });
    connect(btnCollision->menu()->actions().front(), &QAction::triggered, this, [this] { CollisionSetupClicked(); });
    // A modal window takes the keyboard at once, so its keys work before a click.
    TakeKeyboardWhenShown(*this);
    connect(btnFreestyle, &QToolButton::toggled, this, [this](bool on) {
        Freestyle = on;
        zmove = !on;
    });
}

Teditelement::~Teditelement()
{
    // 1.
    ElementCollisionView() = fOuterCollisionView;
    MyElmList.clear();
    delete ElementEditForm;
    ElementEditForm = nullptr;
    // 2. A cancelled edit leaves no step in the project's undo list, when it added one.
    if (!ExitOk && fProjectUndo)
        fProjectUndo->RemoveLastEntry();
    // 3.
    MHint.reset();
    if (const auto& arrange = MainWindowServices().ArrangeMaterialsWindow)
        arrange(0);
    DrawFilled = efo;
    DrawTextures = eto;
    SceneDrawSwitches().DrawLineMode = ESTO;
    // 4.
    UndoSystem.reset();
    if (selekcija)
        selekcija->ClearList(nullptr);
    if (CurrentSelection == selekcija.get())
        CurrentSelection = nullptr;
    selekcija.reset();
    delete fFormulaForm;
    fFormulaForm = nullptr;
    EKopija.reset();
    // 5.
    TobserverData data;
    ProgramObserver().NotifyObserver(this, data, 0);
    // The context this window installed goes with it; its opener installs its own again.
    if (CurrentElementList == &MyElmList)
        CurrentElementList = nullptr;
    if (CurrentRedrawTarget == GLPanel121) {
        CurrentRedrawTarget = nullptr;
        CurrentRedraw = nullptr;
    }
    Mis3D().fOn3DSensor = nullptr;
    Mis3D().fOnKeyUp = nullptr;
    // 6.
    delete SidedObjectEdit;
    SidedObjectEdit = nullptr;
    GLPanel121->OnDraw = nullptr;
    fMouseAction = nullptr;
    fEditor3D.reset();
    fEditor2D.reset();
    fViewSetups.reset();
    SimpleGlScene.reset();
}

void Teditelement::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        screen = QApplication::primaryScreen();
    FitToScreen(screen ? screen->availableGeometry() : QRect(0, 0, 800, 600));
    QApplication::processEvents();
}

void Teditelement::FitToScreen(const QRect& desktop)
{
    setMaximumSize(desktop.size());
    if (WConfig && WConfig->EditorFullscr) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    const int w = WConfig ? WConfig->Editorw : 800, h = WConfig ? WConfig->EditorH : 600;
    resize(std::min(w, desktop.width()), std::min(h, desktop.height()));
    move(desktop.left() + (desktop.width() - width()) / 2, desktop.top() + (desktop.height() - height()) / 2);
}

void Teditelement::OpenOn(TElement* element, bool passwordOk)
{
    // 1.
    const int axis = WConfig ? WConfig->EditorAxisState : 1;
    cbXYZkordinate->setCurrentIndex(std::clamp(axis, 0, 3));
    ApplyAxisState(cbXYZkordinate->currentIndex());
    // 2.
    Ulaznipassword = passwordOk;
    // 3. The copy that a cancel writes back.
    EKopija.reset(TelementFactory::GetKopija(element, nullptr));
    EOriginal = eedit = element;
    CenterOnElement();
    // 4.
    oz = float(std::max(element->Sirina(), element->Visina()) / 1500);
    // 5.
    settree(eedit);
    // 6.
    RefreshVariables();
    // 7. The basic element editor.
    if (!ElementEditForm) {
        ElementEditForm = new TElementEditBasicForm(Panel4);
        ElementEditForm->setObjectName("ElementEditForm");
        Panel4->layout()->addWidget(ElementEditForm);
        ElementEditForm->fOnChange = [this] {
            if (QTreeWidgetItem* root = TreeView1->topLevelItem(0))
                root->setText(0, QString::fromStdString(eedit->Naziv()));
            ShowEditedState();
        };
    }
    ElementEditForm->SetElement(eedit);
    // 8.
    setWindowTitle(QString::fromStdString(eedit->Naziv()));
    SpeedButton7->setEnabled(eedit->HibridniIzracun);
    // 9. A refused password leaves only the tree and the 3D panel.
    if (!passwordOk) {
        SpeedButton4->setEnabled(false);
        PageControl1->hide();
        Panel3->hide();
        Panel2->hide();
        ShowMessage("Kriva lozinka, Izmjene onemogučene!!!");
    }
    // 10.
    MyElmList.push_back(eedit);
    UpdateFrontActions();
    eedit->SetNeedOperations(eedit->NeedOperations() | noCollision);
    eedit->DoCollisionCheck();
}

void Teditelement::GetElement(TElement* element, bool passwordOk)
{
    OpenOn(element, passwordOk);
    exec();  // 11.
}

void Teditelement::SpeedButton4Click()
{
    ExitOk = PrihvatiIzmjenu = true;
    EKopija->Kopiraj(*eedit);
    close();
}

void Teditelement::reject()
{
    // A caller that rejects the window closes it like the window's close.
    close();
}

void Teditelement::closeEvent(QCloseEvent* event)
{
    FormClose(event);
}

void Teditelement::FormClose(QCloseEvent* event)
{
    // 1.
    Mis3D().fOn3DSensor = nullptr;
    Mis3D().fOnKeyUp = nullptr;
    fprinting = fprintSelection = false;
    // 2.
    RecalcList.WaitFor();
    // 3. The formula editor is still picking names.
    if (fKlikFormula) {
        event->ignore();
        return;
    }
    // The materials window the editor opened closes with it.
    if (const auto& hide = MainWindowServices().HideMaterialsWindow)
        hide();
    // Bounds picked so far belong to this edit; a cancel frees them with the boards.
    EndBoundPicks();
    // 4.
    selekcija->ClearList(this);
    if (!EOriginal) {
        event->accept();
        return;
    }
    // 5. Not accepted: the copy of the opening state goes back, boards and children too.
    if (!PrihvatiIzmjenu) {
        esel = nullptr;
        dsel = nullptr;
        efsel = nullptr;
        TreeView1->clear();
        if (ElementEditForm)
            ElementEditForm->SetElement(nullptr);
        if (fFormulaForm)
            fFormulaForm->SetFOrmula(nullptr, -1);
        EOriginal->Kopiraj(*EKopija);
    }
    // 6.
    FinishEditedElement(*EOriginal);
    // 7.
    DrawFilled = efo;
    DrawTextures = eto;
    SceneDrawSwitches().DrawLineMode = ESTO;
    event->accept();
}

void Teditelement::InstallEditorContext()
{
    CurrentSelection = selekcija.get();
    CurrentElementList = &MyElmList;
    CurrentRedrawTarget = GLPanel121;
    CurrentRedraw = [](void* panel) { static_cast<TGLPanel12*>(panel)->ReDraw(); };
    // The project's view takes no view commands while its element is edited.
    CurrentRenderSurface = nullptr;
    Mis3D().fOn3DSensor = [this](const Vec3f& translation, const Vec3f& rotation) {
        if (!fMouseAction)
            return;
        const QPoint p = GLPanel121->mapFromGlobal(QCursor::pos());
        fMouseAction->SpaceMouseEvent(translation, rotation, p.x(), p.y());
        Redraw();
    };
    Mis3D().fOnKeyUp = [this](int key) {
        switch (key) {
        case 3: SetEditorView(1, true); break;
        case 5: SetEditorView(3, true); break;
        case 6: SetEditorView(2, true); break;
        case 9:
        case 31: SetEditorView(0, true); break;
        default: break;
        }
    };
}

void Teditelement::JaviParentu(bool on, TKastroObject* object)
{
    fKlikFormula = on;
    for (QWidget* w : {static_cast<QWidget*>(ElementEditForm), Panel4, static_cast<QWidget*>(TreeView1),
                       static_cast<QWidget*>(PageControl1)})
        if (w)
            w->setEnabled(!on);
    if (mainVariableForm) {
        if (on)
            mainVariableForm->OnVarClickCallBack = [this](const std::string& name) {
                fFormulaForm->OnVariableClick(name);
            };
        else
            mainVariableForm->OnVarClickCallBack = nullptr;
    }
    if (on)
        return;
    activateWindow();
    if (object)
        selekcija->SelectOne(object, this);
    Redraw();
}

// --- the tree as the selection sees it ---

void Teditelement::Clear()
{
    TreeView1->clear();
}

void Teditelement::RemoveNode(TKastroObject* object)
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).value<void*>() == object) {
            delete *it;
            return;
        }
}

void Teditelement::RemoveEffectNode(const Tefekt* effect)
{
    if (efsel == effect)
        efsel = nullptr;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, kEffectNodeRole).value<void*>() == effect) {
            delete *it;
            return;
        }
}

void Teditelement::Highlight(TKastroObject* object)
{
    if (!object) {
        TreeView1->clearSelection();
        return;
    }
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).value<void*>() == object) {
            TreeView1->setCurrentItem(*it);
            return;
        }
}

} // namespace kastro
