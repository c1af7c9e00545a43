#include "shell/mainroutines.h"

#include "foundation/activewall.h"
#include "foundation/messagebus.h"
#include "foundation/messagetexts.h"
#include "foundation/paths.h"
#include "foundation/useralerts.h"
#include "foundation/utf8.h"
#include "shell/commandline.h"
#include "shell/linkdownload.h"
#include "shell/linksettings.h"
#include "model/elementreader.h"
#include "model/partreplacement.h"
#include "shell/projectshell.h"
#include "model/element.h"
#include "model/elementevents.h"
#include "model/holder.h"
#include "model/recalcqueue.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

namespace kastro {

namespace {

// Kinds that replace matching parts of existing elements instead of being added.
bool IsReplaceableElementType(int type)
{
    switch (type) {
    case LA: case VRE: case VRZ: case PRO: case ERuckica: case Enogica: case ECokla: return true;
    default: return false;
    }
}

} // namespace

TMainRoutines::TMainRoutines()
    : linkReceiver_(std::make_unique<TBusReceiver>([this](const TBusMessage& message) {
          if (message.Msg == kWmLinkPending)
              WMLinkPending();
      }))
{
}

TMainRoutines::~TMainRoutines() = default;

IProjectWindow* TMainRoutines::ActiveProject() const
{
    return commands_ ? commands_->ActiveProjectWindow() : nullptr;
}

void TMainRoutines::ObradiStart(int startOption)
{
    if (!commands_)
        return;
    switch (startOption) {
    case StartNothing: commands_->SetProjectCommandsEnabled(false); break;
    case StartNewProject: commands_->NewProject(); break;
    case StartLoadProject: commands_->LoadProject(); break;
    case StartCommandLineFile: OpenCommandLineFile(); break;
    default: break;
    }
}

void TMainRoutines::RefreshView()
{
    if (IProjectWindow* project = ActiveProject())
        project->RedrawAll();
}

void TMainRoutines::OpenCommandLineFile()
{
    const std::string& text = CommandLine.Text;
    if (!commands_ || !IsProjectOrElementExtension(CommandLine.Extension))
        return;
    IProjectWindow* window = commands_->NewProjectWindow();
    if (!window)
        return;
    const bool read = ReadIntoWindow(*window, text);
    // Only a project read whole keeps its name: saving an element file, or a project
    // read in part, asks for a new name instead of writing over the file.
    if (KeepsFileName(text, read)) {
        window->SetFileName(text);
        window->Holder()->ProjectName = std::filesystem::path(text).filename().string();
    }
    window->SetCaption(text);
    commands_->RefreshRoomPanel();
    window->RedrawAll();
}

void TMainRoutines::ReadElementIntoWindow(IProjectWindow& window, const std::string& fileName)
{
    TElementHolder* holder = window.Holder();
    IElementReader* reader = ElementReader();
    if (!holder || !reader)
        throw std::runtime_error(fileName + ": no element reader");
    holder->MakeCurrent();
    std::unique_ptr<TElement> element;
    {
        // Formulas wait while the file is read; they are on again however this ends.
        TRecalcSwitch reading(false);
        element = reader->LoadElementFile(fileName, fileName.substr(0, fileName.find_last_of("/\\") + 1), 0);
    }
    if (!element)
        throw std::runtime_error(fileName + ": no element in the file");
    // The element joins the project where the file put it, as a project's elements do.
    holder->InsertLoadElement(element.release());
}

bool TMainRoutines::KeepsFileName(const std::string& fileName, bool readWhole)
{
    return readWhole && UpperAscii(std::filesystem::path(fileName).extension().string()) != ".E3D";
}

bool TMainRoutines::ReadIntoWindow(IProjectWindow& window, const std::string& fileName)
{
    bool read = true;
    try {
        if (UpperAscii(std::filesystem::path(fileName).extension().string()) == ".E3D")
            ReadElementIntoWindow(window, fileName);
        else
            window.LoadProjectFile(fileName);
    } catch (const std::exception& e) {
        read = false;
        ShowMessage(M_NOCP + "\n" + e.what());
    }
    // The window shows whatever was read, also after a failure. Reading adds the
    // elements as changes, but nobody has changed anything yet: closing asks nothing,
    // and the file, bound to the window only when read whole, is as it was.
    window.UpdateAfterLoad();
    window.Holder()->Saved = true;
    return read;
}

bool TMainRoutines::FrameSizeRefused(std::uint64_t cbData)
{
    return cbData % 2 != 0 || cbData > LinkSettings.MaxFrameBytes;
}

int TMainRoutines::WMCopyData(std::uint32_t dwData, std::uint64_t cbData, std::string_view utf16leText)
{
    if (dwData != kLinkDataNumber || FrameSizeRefused(cbData) || utf16leText.size() != cbData) {
        ShowMessage("Invalid data structure passed in WM_COPYDATA");
        return 0;
    }
    std::u16string text = BytesToUtf16(utf16leText, false);
    if (const auto zero = text.find(u'\0'); zero != std::u16string::npos)
        text.resize(zero);
    pendingLink_ = Utf16ToUtf8(text);
    MessageBus().PostMessage(linkReceiver_->Wnd(), kWmLinkPending, 0, 0);
    return 1;
}

void TMainRoutines::WMLinkPending()
{
    ProcessLink(pendingLink_);
}

void TMainRoutines::ProcessLink(const std::string& link)
{
    if (!ActiveProject())
        return;
    const std::optional<std::string> bytes = OpenKastroLink(link);
    IElementReader* reader = ElementReader();
    if (!bytes || !reader)
        return;
    if (const std::unique_ptr<TElement> element = reader->LoadElementFromStream(*bytes))
        InsertLoaded(element.get());
}

void TMainRoutines::InsertLoaded(TElement* element, bool)
{
    IProjectWindow* project = ActiveProject();
    TElementHolder* holder = project ? project->Holder() : nullptr;
    if (!holder)
        return;
    if (element) {
        // Formulas wait while the copy is made; nothing to insert leaves them alone.
        RecalcEnabled = false;
        std::unique_ptr<TElement> copy = element->DuplicateElement();
        const int type = copy->TipElementa;
        if (IsReplaceableElementType(type)) {
            RecalcEnabled = true;
            ReplaceParts(*holder, std::move(copy), type);
        } else {
            copy->SetZidIndex(ActiveWall);
            // The holder owns what it is given.
            TElement* added = copy.release();
            holder->DodajElement(added);
            RecalcEnabled = true;
            added->Events().RunEvent(EonLoadEvent);
        }
    }
    project->RedrawAll();
}

void TMainRoutines::ReplaceParts(TElementHolder& holder, std::unique_ptr<TElement> copy, int type)
{
    IPartReplacement* replacement = PartReplacement();
    if (!replacement)
        return;
    replacement->Zamjeni(holder.SelEctedElementList(), std::move(copy), type, [this] { RefreshView(); });
}

} // namespace kastro
