#include "shell/ui/mainroutine.h"

#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "catalogues/potrosnidata.h"
#include "catalogues/pricemargins.h"
#include "catalogues/ui/materialcatalogueowner.h"
#include "cnc/cncstartup.h"
#include "cnc/writers/directwriters.h"
#include "cnc/writers/dxfwriters.h"
#include "cnc/writers/generalncexporter.h"
#include "construction/carcass/carcassservices.h"
#include "costing/calcgroups.h"
#include "costing/takeoffservices.h"
#include "costing/ui/calcprogresswindow.h"
#include "costing/ui/costingwindowhooks.h"
#include "costing/ofertismodule.h"
#include "costing/pricefiles.h"
#include "model/mainwindowservices.h"
#include "shell/ui/ispisforma.h"
#include "construction/ui/rubform.h"
#include "drafting/dimensions/dimensionservices.h"
#include "editor/accessories.h"
#include "editor/ui/custonvaredit.h"
#include "editor/ui/editpotrosnog.h"
#include "editor/ui/graphicsetupform.h"
#include "drafting/sketch/sketchservices.h"
#include "drafting/walls/wallservices.h"
#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/dispatcher.h"
#include "foundation/failactionlist.h"
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/ui/qttranslations.h"
#include "foundation/useralerts.h"
#include "foundation/ui/qtdispatcher.h"
#include "joints/defaulthardwarestartup.h"
#include "joints/drillinboardchecker.h"
#include "costing/ui/catalogueandcostingwindows.h"
#include "joints/edgeprocessingstartup.h"
#include "joints/holemodel.h"
#include "joints/jointservices.h"
#include "joints/kastro3dmodelservices.h"
#include "joints/makrospojstartup.h"
#include "joints/touchdistance.h"
#include "joints/ui/dinamickispojeviform.h"
#include "model/boardmaterialcatalogue.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/modelservices.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/modelkinds.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/webfile.h"
#include "reports/helperobjects.h"
#include "reports/partlistexport.h"
#include "reports/ui/exportform.h"
#include "reports/maketemplate.h"
#include "reports/zamjenaelementa.h"
#include "reports/zamjenauelementu.h"
#include "reports/makromenuholder.h"
#include "reports/elementmenumodels.h"
#include "joints/link.h"
#include "reports/ui/replaceelementlistform.h"
#include "model/partreplacement.h"
#include "projectfiles/ui/elmloader.h"
#include "reports/reportservices.h"
#include "reports/ui/frprintentries.h"
#include "model/activeproject.h"
#include "cnc/ui/metafileplayer.h"
#include "costing/ui/backgroundoptimization.h"
#include "costing/ui/sheetpicture.h"
#include "scene/import/modelobjects.h"
#include "scene/mouse3d.h"
#include "scene/scene.h"
#include "scene/scenetools.h"
#include "scene/ui/lightwindows.h"
#include "scene/ui/targaimageformat.h"
#include "scripting/ncscripthost.h"
#include "shell/commandline.h"
#include "shell/costrowtemplatemanager.h"
#include "foundation/outlineinfo.h"
#include "shell/mainroutines.h"
#include "foundation/programfolders.h"
#include "shell/quickelement.h"
#include "shell/startupdefaults.h"
#include "shell/startupsteps.h"
#include "shell/ui/draftingregistration.h"
#include "shell/ui/brzodoavanje.h"
#include "shell/ui/constructionservices.h"
#include "shell/ui/dfaultform.h"
#include "shell/ui/elementeditorregistration.h"
#include "shell/ui/elementreaders.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"
#include "shell/ui/imagelistform.h"
#include "shell/ui/librarycommands.h"
#include "shell/ui/logoform.h"
#include "shell/ui/materialswindowregistration.h"
#include "shell/ui/ordercommands.h"
#include "shell/ui/parametergridadapter.h"
#include "shell/ui/customvariablelinks.h"
#include "shell/ui/scripthostregistration.h"
#include "shell/ui/shellwindowservices.h"
#include "shell/ui/testform.h"
#include "shell/ui/testformlinks.h"
#include "shell/ui/upitnik.h"
#include "shell/ui/useralertwindows.h"
#include "shell/ui/viewtools.h"
#include "shell/ui/worksurfaces.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>

namespace kastro {

namespace {

// The light, sun and lamp windows with the lamp elements' light; the lamp editor's
// further fields, the graphics set-up and an element's hardware through the element
// editor's dialogs.
void RegisterLightAndHardwareWindows(std::function<TForm1*()> mainWindow)
{
    RegisterLightWindows();
    SceneToolWindows().EditVarCategory = [](TEditableVarList& list, const std::string& category) {
        DoEditVarCategory(&list, category);
    };
    MainWindowServices().GraphicsSetup = [mainWindow](TscenaGL&) {
        if (TForm2* window = mainWindow() ? mainWindow()->ProjectWindow() : nullptr)
            ShowGraphicSetup(&window->Panel1->Buffer(), window->Panel1);
    };
    MainWindowServices().ElementHardware = [](TElement& element) { TEditPotrosnog::ShowFormSolo(&element); };
}

// The offer button's spreadsheet part list; the project description's model change
// replaces elements by model; one element is replaced from the one-load browser;
// parts inside elements are replaced with the choice window; the library and
// joint-macro menus.
void RegisterListTemplatesAndReplacement()
{
    SetPartReplacement(&PartReplacementService());
    RegisterPartReplacementWindows();
    RegisterCheckListChoices();
    // The library menu lists the catalogue's models; "Dodatno" the joints' [MENU] choices.
    RegisterLibraryMenuModels();
    MainWindowServices().JointMacroMenu = [](TElement& element) {
        // The holder keeps the items' makers alive until the next build.
        static std::vector<TMakroMenuItem> items;
        MakroMenuHolder().BuildMenu(&items, FindElementLinkHolder(element));
        std::vector<TExtraSubmenu> menus;
        for (const TMakroMenuItem& item : items) {
            TExtraSubmenu& sub = menus.emplace_back();
            sub.Caption = item.Caption;
            for (const TMakroMenuItem& choice : item.Items)
                sub.Choices.emplace_back(choice.Caption, choice.OnClick);
        }
        return menus;
    };
    CostingWindowHooks().ZamjenaPoModelu = [](TElementHolder&, Tmodel* former, int kinds, Tmodel* replacement) {
        TZamjenaPoModelu::CreateFromModel(former, kinds, replacement);
    };
    ReplacementBrowser() = [](const std::function<void(TElement*)>& insertLoaded) {
        TElmLoader browser(QApplication::activeWindow());
        browser.OneLoadMode = true;
        browser.StartEload([&insertLoaded](TElement* loaded, bool) { insertLoaded(loaded); }, nullptr);
    };
    CostingWindowHooks().BuildAcc = [](TElementHolder& holder, const std::vector<TElement*>&,
                                       const std::string& templateFile) {
        try {
            TMakeTemplate make;
            make.BuildAcc(holder, templateFile);
        } catch (const std::exception& e) {
            ShowMessage(e.what());
        }
    };
}

void RegisterDefaultsDialogLinks()
{
    // The defaults dialog reads files as the start-up does, and "Prihvati" writes the
    // hardware definitions back.
    TDfaultformLinks& links = DfaultformLinks();
    links.FileLinks.loadHardwareDefinitions = LoadDefaultHardware;
    links.SaveHardwareDefinitions = [] {
        try {
            SaveDefaultHardware();
        } catch (const std::exception& e) {
            ShowMessage(e.what());
        }
    };
    links.EditDynamicJoints = ShowDinamickiSpojeviEditForm;
    // The defaults name each role's material by its catalogue key; at loading the
    // names win over the stored ids, so a catalogue that grows keeps every role's decor.
    links.FileLinks.materialIdFromName = [](const std::string& name) { return Materijali().GetIdFromName(name, true); };
    links.MaterialOf = [](std::int32_t index) -> std::optional<TDefaultsMaterial> {
        const TMatTex* material = Materijali().GetMatTex(index);
        if (!material)
            return std::nullopt;
        return TDefaultsMaterial{material->Key(), material->TextureFile(), material->Materijal().Naziv};
    };
    // The materials window picks the defaults' materials; services and costing templates.
    links.MaterialsWindow = MaterialsWindowWidget;
    links.SetMaterialsMode = [](int mode) {
        SetMaterialsWindowMode(mode, [](int id) {
            if (auto* dialog = qobject_cast<TDfaultform*>(QApplication::activeModalWidget()))
                dialog->SetDefPic(id);
        });
    };
    links.EditServices = EditServicesWindow;
    links.EditCalcTemplates = EditCalcTemplatesWindow;
    links.HardwarePage = [](QWidget& page) { (new TEditPotrosnog)->ShowFormParented(page); };
    // The defaults window keeps the margins of materials and fittings in their files.
    links.SavePriceMargins = [] {
        for (TpriceDefType kind : {pdtMaterial, pdtOkov})
            if (TPriceMarginDefault* margins = PriceMarginDefaults(kind)) {
                try {
                    margins->SaveToFile(margins->FileName());
                } catch (const std::exception& e) {
                    ShowMessage(e.what());
                }
            }
    };
    links.ReloadPriceMargins = [] {
        for (TpriceDefType kind : {pdtMaterial, pdtOkov})
            if (TPriceMarginDefault* margins = PriceMarginDefaults(kind))
                margins->LoadFileIfPresent();
    };
}

} // namespace

TMainRoutine::TMainRoutine(TMainRoutineOptions options)
    : options_(std::move(options))
{
}

TMainRoutine::~TMainRoutine()
{
    if (ImageLisTForm == imageLists_.get())
        ImageLisTForm = nullptr;
}

void TMainRoutine::Start()
{
    // Work handed to the main thread (the recalculation queue's) runs in Qt's event loop.
    InstallQtDispatcher(MainDispatcher());
    // Subsystems above the cabinet model fill its entries: the hole model its hole
    // groups and drilling, the touch distances their formula words, the project
    // files its descriptions and model catalogue, the carcass construction its front
    // and handle classes; the shell reads elements through the project files and
    // builds quick elements with the carcass builder. The joints make, delete and
    // collect an element's joints; new boards get their role's default hardware and
    // their role's automatic joints; drills become holes after the curves of each
    // recalculation; imported models and fittings bring their drills, and the model
    // readers give them their meshes by the file's extension; the adders and
    // panels give the main window its work surfaces; openings ask the edge position
    // dialog; the shelves, adders and drawer wizard reach the joints, the project
    // window's room, the material list and the browser's preview; the element
    // browser and the order window give the main window its library and order
    // commands, and the shell's small windows serve theirs; element events and
    // hardware item scripts run through the script runner. The walls give each project
    // its move-and-snap tool, smart placement and the rows' dimension lines; the
    // sketch subsystem its drawing planes. The scene's view tools give the main window
    // its visibility tool, view manager, camera toolbar and align palette.
    // Boards read their materials from the program-wide material list and run the
    // material checks against it.
    RegisterBoardMaterialCatalogue();
    RegisterWallServices();
    RegisterSketchServices();
    RegisterElementDimensions();
    RegisterDraftingWindows();
    RegisterHoleModel();
    RegisterJointServices();
    RegisterAccessoryGroupCopy();
    RegisterTouchDistance();
    RegisterProjectFileServices();
    RegisterCarcassConstruction();
    RegisterElementReaders();
    RegisterQuickElementBuilder();
    RegisterDefaultHardware();
    RegisterWorkSurfaces();
    RegisterRubForm();
    RegisterDrilling();
    RegisterAutomaticJoints();
    RegisterElementModels();
    RegisterModelImporters();
    RegisterTargaImageFormat();
    RegisterParameterGridAdapter();
    RegisterConstructionServices();
    RegisterLibraryCommands();
    RegisterOrderCommands([this] { return testForm_.get(); });
    RegisterShellWindowServices();
    RegisterScriptHost();
    RegisterDefaultsDialogLinks();
    RegisterCustomVariableLinks();
    RegisterViewTools();
    RegisterElementEditor();
    RegisterLightAndHardwareWindows([this] { return form1_.get(); });
    // View pictures to files and to the page-layout plug-in when one is bound.
    RegisterPlotnikCommands();
    // The take-off prices elements by their boards and hardware.
    InstallTakeOffServices();
    // Costing items are made by class name; costing runs show their optimisations in a window.
    RegisterCalcItemClasses();
    RegisterCalcProgressWindow();
    // The catalogue and costing windows of the main window's commands.
    RegisterCatalogueAndCostingWindows();
    RegisterListTemplatesAndReplacement();
    // Spreadsheet price lists answer the elements' table prices; the offer command
    // builds its cost data and hands it to the offer plug-in.
    InstallPriceFiles();
    // Elements priced by the project (its price list by code, the price tables) ask
    // the open project.
    ModelServices().ProjectPrice = [](TElement& element, int) {
        return CurrentHolder ? CurrentHolder->GetCijena(element) : 0.0;
    };
    MainWindowServices().Offer = [this](const std::vector<TKastroObject*>& objects, int generator, int templateIndex) {
        const TElementHolder* holder = nullptr;
        for (TKastroObject* object : objects)
            if (const auto* element = dynamic_cast<const TElement*>(object); element && !holder)
                holder = element->ParentHolder;
        RunOfferCommand(form1_ ? std::uint32_t(form1_->winId()) : 0, objects, generator, templateIndex,
                        holder ? holder->ProjectOpisData() : nullptr);
    };
    // The CNC writer registry and the job record of CNC runs.
    StartCnc();
    // The drawing writers and the custom ISO writer.
    RegisterDxfWriters();
    // The woodWOP writers and the GannoMat writer.
    RegisterDirectWriters();
    // The general NC exporter and the script host of its G-code scripts.
    RegisterGeneralNcExporter();
    RegisterNcScriptHost();
    // The element-tree searches: clear openings, first fronts, macro users and the
    // project window's front openings.
    RegisterElementSearches();
    // The materials window collects kinds and current uses through the same searches
    // and paints the open project's room.
    RegisterMaterialsWindowHooks();
    // The report tables' pictures: the active view's last frame and CNC pictures as SVG.
    ReportServices().ActiveViewPicture = [] {
        auto* window = ActiveForm2();
        return window ? window->getBufferBitmap() : QImage();
    };
    ReportServices().SaveCncPicture = SaveMetafile;
    ReportServices().RunOptimisation = [](const TUtrosak& takeoff) {
        auto run = std::make_shared<TBackgroundOptimization>();
        run->Run(takeoff);
        return std::shared_ptr<TOptimizacija>(run, &run->Optimizacija());
    };
    ReportServices().SaveSheetPicture = [](const TCoCut& sheet, const QString& file) {
        const auto picture = GetLayoutPicture(sheet);
        return picture && picture->SaveSvg(file);
    };
    ReportServices().SaveSheetThumbnail = [](const TCoCut& sheet, const void* marked, int size, const QString& file) {
        const auto picture = GetSmallpic(sheet, marked, size, size);
        return picture && picture->SaveSvg(file);
    };
    // The part-list export window, and the main window's empty export and the material
    // export of the project's top elements.
    RegisterExportForm();
    MainWindowServices().EmptyExport = OpenEmptyExport;
    MainWindowServices().MaterialExport = [](TElementHolder& holder) {
        MakeExportFromUsage(holder.Elements(), &holder);
    };
    // Report printing: the element editor's print, the main window's "Ispiši ..." and
    // the final window's offer through a report template.
    RegisterReportPrinting();
    ProjectGenerationReaders().CreateImport = [](const std::string& name) {
        return CreateImportElement(nullptr, name, 0, 0, 0);
    };
    // The 3D mouse connects to its daemon once, before any view claims it.
    Mis3D();
    RunStartupSteps({
        {"B1", [] { Translator->Mode = 0; }},
        // Names, default extensions, filters and controls whose texts are data stay as they are.
        {"B2", InitTranslatorSkipLists},
        // Numbers are written with "." whatever the user's locale.
        {"B3", [] { QLocale::setDefault(QLocale::c()); }},
        {"B4", [this] { ParseCommandLine(options_.Parameters); }},
        {"B6", [this] { SetProgramFolders(options_.ProgramFolder); }},
        {"B7",
         [this] {
             splash_ = std::make_unique<TLogoForm>();
             splash_->show();
             splash_->repaint();
         }},
        {"B8", [] { SetStartupFolders(ProgramFolder); }},
        // The kinds list needs the language's names and the board types read before it.
        // The file store serves scripts from the System folder's Kocache.dat.
        {"B9",
         [] {
             LoadStartupData({{"D5", [] { LoadQtTranslations(WConfig->CurrentLang.Get()); }},
                              {"D9", RebuildVrstaList},
                              {"D12", [] { LoadCalcGroupList(CalcGroupListFileName()); }},
                              {"D13", [] { WebFileStore = std::make_unique<TWeb_File>(SystemFolder); }}});
         }},
        {"B10", [] { QCoreApplication::setApplicationName("Kastro"); }},
        {"B11", [this] { CreateWindows(); }},
        {"B12", [this] { LoadProgramDefaults(); }},
        {"B13", [] { LoadAutomaticJointsAtStart([](const std::string& message) { ShowMessage(message); }); }},
        {"B14", [] { LoadEdgeProcessingAtStart([](const std::string& message) { ShowMessage(message); }); }},
        {"B16", [this] { if (CommandLine.FileNamedCount == 0) upitnik_ = std::make_unique<TUpitnik>(form1_.get()); }},
        {"B17", [this] { splash_.reset(); }},
        {"B18", [this] { form1_->show(); }},
        {"B19", [this] { AskStartOption(); }},
        {"B20", [this] { form1_->ObradiStart(startOption_); }},
        {"B21", LoadCostRowTemplates},
    });
}

void TMainRoutine::Finish()
{
    RunStartupSteps({
        {"B23",
         [this] {
             FreeStartupData({{"F4", FreeVrstaList}, {"F7", [] { WebFileStore.reset(); }}});
             FreeCostRowTemplates();
             FreeProgramMaterialCatalogue();
             FreeCalcGroupList();
             FreePriceFiles();
             FinishCnc();
             SetPotrosniData(nullptr);
             FailActionList.reset();
             CommandLine = {};
         }},
    });
}

void TMainRoutine::CreateWindows()
{
    // The material and hardware catalogues of the program folder, before any window
    // lists their items; the materials window frees the material catalogue at the end.
    OpenProgramMaterialCatalogue(ProgramFolder);
    SetPotrosniData(std::make_unique<TPotrosniData>(ProgramFolder));
    form1_ = std::make_unique<TForm1>();
    if (options_.UserAlertWindows)
        InstallUserAlertWindows(form1_.get());
    if (!options_.LinkSocketPath.empty())
        form1_->ListenForLinks(options_.LinkSocketPath);
    testForm_ = std::make_unique<TTestForm>();
    LinkTestForm(*testForm_);
    imageLists_ = std::make_unique<TImageLisTForm>();
    ImageLisTForm = imageLists_.get();
    quickInsert_ = std::make_unique<TBrzoDoavanje>(form1_.get());
}

void TMainRoutine::LoadProgramDefaults()
{
    LoadDefaultsAtStart(ProgramFolder, ProgramDefaults, DefaultOutlineInfo(), DfaultformLinks().FileLinks,
                        [](const std::string& message) { ShowMessage(message); });
    // Wall elements hang from the top height of the defaults.
    UpperRowTopHeight = ProgramDefaults.DefOstalo.visvis;
}

void TMainRoutine::AskStartOption()
{
    if (CommandLine.FileNamedCount != 0) {
        startOption_ = StartCommandLineFile;
        return;
    }
    startOption_ = upitnik_ ? int(upitnik_->StartOpcija()) : int(StartNothing);
    upitnik_.reset();
}

} // namespace kastro
